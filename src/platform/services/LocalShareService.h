#pragma once
// The share service of a desktop: every share saves the picture (PNG) and the text beside it in
// the player's pictures folder ("road-trot" under $XDG_PICTURES_DIR, else ~/Pictures) and puts
// the text and link on the clipboard; the two social networks also open their web share address
// in the browser (through OpenUrl, which takes http(s) only). Which networks count as available
// is a setting ("share.twitterAvailable", "share.facebookAvailable", both true by default).
#include <string>

#include "platform/services/ShareService.h"

namespace rt {

class LocalShareService final : public ShareService {
public:
    // `picturesFolder` empty: the player's pictures folder as above.
    explicit LocalShareService(std::string picturesFolder = "");

    bool CanShare(ShareTarget target) const override;
    void Share(ShareTarget target, const ShareContent& content, float anchorX, float anchorY,
               Finished finished) override;

    // The web address that composes a post of `content` on `target`; empty for the sheet.
    static std::string WebShareUrl(ShareTarget target, const ShareContent& content);
    static std::string DefaultPicturesFolder();
    const std::string& PicturesFolder() const { return folder_; }
    // The files of the last share (empty when none was saved).
    const std::string& LastPicture() const { return lastPicture_; }
    const std::string& LastText() const { return lastText_; }

private:
    // Saves the picture and the text; false (logged) when the folder or a file cannot be written.
    bool Save(ShareTarget target, const ShareContent& content);

    std::string folder_;
    std::string lastPicture_;
    std::string lastText_;
    int shareCount_ = 0;
};

}  // namespace rt
