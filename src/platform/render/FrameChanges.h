#pragma once
// What a frame about to be drawn changes on screen, compared with the frame drawn last: the
// window is drawn again only there, and not at all when nothing changed (a resting screen).
//
// It compares what decides the pixels, not what the game did, so nothing has to report a
// change: the 3D view as the renderer describes it (WorldPicture) and the UI as its quads
// (corners, texture coordinates, colour, texture and its version, clip rectangle). Whatever a
// tween, a routine, a tap, a text or the 3D world moving changes shows up there. A change of
// what decides the whole 3D view (the camera, a light) draws the whole view again; a part of
// it or a UI quad that changed draws again where it was and where it is now.
#include <cstdint>
#include <vector>

#include "platform/render/DirtyRegion.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/PixelRect.h"
#include "platform/render/WorldPicture.h"

namespace rt {

class FrameChanges {
public:
    FrameChanges();
    // The next frame counts as changed everywhere (the picture it would patch is gone).
    void Invalidate() { valid_ = false; }
    // Where this frame differs from the last one, in window pixels; this frame becomes the last
    // one. `view` is the game view in window pixels.
    struct Changes {
        DirtyRegion world;        // the 3D view's changes (inside the view)
        DirtyRegion ui;           // the UI's (inside the window)
        bool all = false;         // nothing is known of the last frame, or the window changed size
        bool wholeWorld = false;  // what decides all of the 3D view changed (the camera moved)
        DirtyRegion Both() const {
            DirtyRegion both = world;
            both.Add(ui);
            return both;
        }
    };
    Changes Update(int windowWidth, int windowHeight, const PixelRect& view, const WorldPicture& world,
                   const std::vector<const DrawList2D*>& overlays);

    // Room for this many UI quads kept from the start, so the comparison allocates nothing.
    static constexpr size_t kReservedQuads = 2048;

private:
    struct QuadKey {
        Quad2D quad;
        uint32_t textureVersion = 0;
    };
    static bool Same(const QuadKey& a, const QuadKey& b);
    static PixelRect Bounds(const Quad2D& quad);
    void WorldChanges(const PixelRect& view, const WorldPicture& world, DirtyRegion& out) const;
    void QuadChanges(const PixelRect& window, DirtyRegion& out) const;

    bool valid_ = false;
    int width_ = 0, height_ = 0;
    PixelRect view_;
    WorldPicture lastWorld_;
    std::vector<QuadKey> last_, next_;
};

}  // namespace rt
