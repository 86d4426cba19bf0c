#pragma once
// Sharing a moment of the game: a post composed for one of the two social networks, or the
// platform's general share sheet. Each share carries a text, a web link and a picture; when the
// composer or sheet closes, the caller hears how it went.
//
// The live service is the one the game made (Instance()); without one nothing is shared.
#include <functional>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/render/Image.h"

namespace rt {

enum class ShareTarget { Twitter, Facebook, Sheet };
enum class ShareResult { Done, Cancelled, Failed };

struct ShareContent {
    std::string text;
    std::string link;
    Image image;  // may be empty (no picture could be taken)
};

class ShareService : public Singleton<ShareService> {
public:
    using Finished = std::function<void(ShareResult)>;

    virtual ~ShareService() = default;
    // Whether this device can share to `target` (asked once, when a share button is made).
    virtual bool CanShare(ShareTarget target) const = 0;
    // Opens the composer or the sheet; `finished` runs once it closes, whatever the result. The
    // sheet opens as a popover at `anchorX`, `anchorY` (view pixels) where the platform does that.
    virtual void Share(ShareTarget target, const ShareContent& content, float anchorX, float anchorY,
                       Finished finished) = 0;
};

}  // namespace rt
