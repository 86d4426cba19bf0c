#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlays.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

// The window's frames drawn only where they changed, and the kept picture of the resting world.
namespace rt {
namespace {
// The 3D view counts as moving, and is drawn straight into the window instead of into its kept
// picture, when more than 1 / kMovingWorldShare of it changes in a frame.
constexpr long long kMovingWorldShare = 2;
// The kept picture of the 3D view is let go after this many frames of a moving world (play).
constexpr int kCacheUnusedFrames = 300;
}  // namespace

void Renderer::DescribeWorld(const Camera* camera, const PixelRect& view, WorldPicture& out) const {
    out.Clear();
    out.Put(camera);
    if (!camera) {
        out.Finish();
        return;
    }
    const glm::mat4 viewProjection = ViewProjection(*camera, view.Width(), view.Height());
    out.Put(viewProjection);
    out.Put(camera->backgroundColor);
    out.Put(RenderSettings::Current().ambientLight);
    out.Put(light_);
    if (light_) {
        out.Put(light_->color);
        out.Put(light_->intensity);
        out.Put(light_->Direction());
    }
    // Where world points land in the window; a shape reaching behind the camera may land
    // anywhere in the view.
    auto bounds = [&](const glm::vec3* points, int count) {
        glm::vec2 lo(0.0f), hi(0.0f);
        for (int i = 0; i < count; ++i) {
            const glm::vec4 clip = viewProjection * glm::vec4(points[i], 1.0f);
            if (!(clip.w > 1e-4f)) return view;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixel(
                static_cast<float>(view.x0) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(view.Width()),
                static_cast<float>(view.y0) + (0.5f - ndc.y * 0.5f) * static_cast<float>(view.Height()));
            lo = i == 0 ? pixel : glm::min(lo, pixel);
            hi = i == 0 ? pixel : glm::max(hi, pixel);
        }
        constexpr float kFar = 1e7f;
        if (!(lo.x > -kFar && lo.y > -kFar && hi.x < kFar && hi.y < kFar)) return view;
        // A pixel more all round: edges and filtering.
        const PixelRect r{static_cast<int>(std::floor(lo.x)) - 2, static_cast<int>(std::floor(lo.y)) - 2,
                          static_cast<int>(std::ceil(hi.x)) + 2, static_cast<int>(std::ceil(hi.y)) + 2};
        return r.Intersect(view);
    };
    for (const std::vector<DrawItem>* items : {&opaque_, &transparent_}) {
        for (const DrawItem& item : *items) {
            const Mesh& mesh = *item.mesh;
            const glm::vec3 lo = mesh.gpu.boundsMin, hi = mesh.gpu.boundsMax;
            glm::vec3 corners[8];
            for (int c = 0; c < 8; ++c)
                corners[c] = glm::vec3(item.model * glm::vec4((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y,
                                                              (c & 4) ? hi.z : lo.z, 1.0f));
            out.BeginPart(bounds(corners, 8));
            out.Put(item.mesh);
            out.Put(mesh.version);
            out.Put(item.renderer->color);
            out.Put(item.model);
            out.Put(item.material);
            if (!item.material) continue;
            const Texture* texture = item.material->texture.get();
            out.Put(item.material->color);
            out.Put(item.material->lit);
            out.Put(item.material->transparent);
            out.Put(texture);
            if (texture) out.Put(texture->version);
        }
    }
    for (const BlobShadow* shadow : shadows_) {
        const glm::vec3 centre = shadow->Centre(), x = shadow->AxisX(), z = shadow->AxisZ();
        const glm::vec3 corners[4] = {centre - x - z, centre + x - z, centre + x + z, centre - x + z};
        out.BeginPart(bounds(corners, 4));
        out.Put(centre);
        out.Put(x);
        out.Put(z);
        out.Put(shadow->color);
        out.Put(shadow->opacity);
        out.Put(shadow->softness);
    }
    const glm::mat3 rotation = camera->GetNode() ? camera->GetNode()->WorldRotation() : glm::mat3(1.0f);
    for (const Billboard& b : billboards_) {
        const glm::vec3 right = rotation[0] * (b.size * 0.5f), up = rotation[1] * (b.size * 0.5f);
        const glm::vec3 corners[4] = {b.position - right - up, b.position + right - up,
                                      b.position + right + up, b.position - right + up};
        out.BeginPart(bounds(corners, 4));
        out.Put(b);
    }
    out.Finish();
}

void Renderer::RenderFrame(Node& root, const Screen& screen, int framebufferWidth, int framebufferHeight) {
    changes_.Invalidate();
    RenderChangedFrame(root, screen, framebufferWidth, framebufferHeight, false);
}

Renderer::DrawnFrame Renderer::RenderChangedFrame(Node& root, const Screen& screen, int framebufferWidth,
                                                  int framebufferHeight, bool framebufferKept) {
    stats_ = Stats();
    FreeReleased();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Camera* camera = Camera::FindMain(root);
    // A screen of UI alone (the splash) needs no camera; 3D objects with nobody to see them do.
    if (!camera && !warnedNoCamera_ && root.GetComponentInChildren<MeshRenderer>() != nullptr) {
        Log::Warning("no active main camera in the scene: only the UI is drawn");
        warnedNoCamera_ = true;
    }
    const PixelRect view{screen.offsetX, screen.offsetY, screen.offsetX + screen.width,
                         screen.offsetY + screen.height};
    CollectScene(root);
    for (const std::vector<DrawItem>* items : {&opaque_, &transparent_})
        for (const DrawItem& item : *items)
            UpdateMeshBounds(*item.mesh);
    DescribeWorld(camera, view, world_);
    PrepareOverlays();
    const FrameChanges::Changes changes =
        changes_.Update(framebufferWidth, framebufferHeight, view, world_, Overlays::Current().Lists());

    DrawnFrame frame;
    frame.changed = changes.Both();
    // While the 3D view rests, its picture is kept (worldCache_) and copied where the UI changes:
    // drawing the world again costs every layer of it, copying it one read a pixel.
    const bool worldRests =
        camera != nullptr && !changes.wholeWorld && changes.world.Area() * kMovingWorldShare <= view.Area();
    if (!worldRests) {
        worldCacheValid_ = false;
        if (++framesWithoutCache_ == kCacheUnusedFrames) worldCache_.ReleaseGpu();
    }
    if (frame.changed.Empty()) return frame;
    frame.whole = !framebufferKept;
    DirtyRegion region;
    if (frame.whole) {
        region.Add(PixelRect{0, 0, framebufferWidth, framebufferHeight});
    } else {
        region = frame.changed;
    }

    if (worldRests && PrepareWorldCache(view)) {
        // The world is drawn into the window itself (where its depth buffer is) only where it
        // changed, and kept from there; each changed rectangle then gets it back from the cache
        // and the UI over it. A new cache takes all of the view, so all of the frame is drawn.
        if (!worldCacheValid_) {
            region.Clear();
            region.Add(PixelRect{0, 0, framebufferWidth, framebufferHeight});
            frame.whole = true;
        }
        const PixelRect patch = worldCacheValid_ ? changes.world.Bounds() : view;
        // The world is drawn over all of the patch, so all of it gets its UI again too.
        region.Add(patch);
        if (!patch.Empty()) {
            DrawCollected(camera, view, framebufferWidth, framebufferHeight, patch);
            KeepWorld(view, patch, framebufferHeight);
            stats_.worldCachePixels = patch.Area();
        }
        worldCacheValid_ = true;
        for (int i = 0; i < region.Count(); ++i) {
            const PixelRect& area = region[i];
            const PixelRect inView = view.Intersect(area);
            // The bars around a pillarboxed view are black.
            if (inView != area) ClearRect(area, framebufferWidth, framebufferHeight, glm::vec4(0, 0, 0, 1));
            CopyWorldCache(view, inView, framebufferHeight);
            DrawPreparedOverlays(framebufferWidth, framebufferHeight, glm::vec2(0.0f), area);
            stats_.redrawnPixels += area.Area();
        }
    } else {
        // One pass around them all: each pass would cost the whole scene's vertices again.
        const PixelRect area = region.Bounds();
        const PixelRect inView = view.Intersect(area);
        if (inView != area) ClearRect(area, framebufferWidth, framebufferHeight, glm::vec4(0, 0, 0, 1));
        if (!inView.Empty()) DrawCollected(camera, view, framebufferWidth, framebufferHeight, area);
        DrawPreparedOverlays(framebufferWidth, framebufferHeight, glm::vec2(0.0f), area);
        stats_.redrawnPixels += area.Area();
    }
    stats_.redrawn = region.Bounds();
    return frame;
}

bool Renderer::PrepareWorldCache(const PixelRect& view) {
    framesWithoutCache_ = 0;
    worldCache_.SetSize(view.Width(), view.Height());
    const bool made = worldCache_.gpu.context == context_ && worldCache_.gpu.width == view.Width() &&
                      worldCache_.gpu.height == view.Height();
    if (!made) worldCacheValid_ = false;
    const bool ok = PrepareTarget(worldCache_, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) worldCacheValid_ = false;
    return ok;
}

void Renderer::KeepWorld(const PixelRect& view, const PixelRect& rect, int framebufferHeight) {
    const int height = worldCache_.gpu.height;
    // GL rows from the bottom: of the window, and of the cache (whose corner is the view's).
    const int sx = rect.x0, sy = framebufferHeight - rect.y1;
    const int dx = rect.x0 - view.x0, dy = height - (rect.y1 - view.y0);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, worldCache_.gpu.framebuffer);
    glBlitFramebuffer(sx, sy, sx + rect.Width(), sy + rect.Height(), dx, dy, dx + rect.Width(),
                      dy + rect.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::CopyWorldCache(const PixelRect& view, const PixelRect& rect, int framebufferHeight) {
    if (rect.Empty()) return;
    const int height = worldCache_.gpu.height;
    // GL rows from the bottom: of the cache, and of the window.
    const int sx = rect.x0 - view.x0, sy = height - (rect.y1 - view.y0);
    const int dx = rect.x0, dy = framebufferHeight - rect.y1;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldCache_.gpu.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(sx, sy, sx + rect.Width(), sy + rect.Height(), dx, dy, dx + rect.Width(),
                      dy + rect.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::UpdateMeshBounds(Mesh& mesh) {
    if (mesh.gpu.boundsVersion == mesh.version && mesh.gpu.boundsKnown) return;
    mesh.gpu.boundsMin = mesh.BoundsMin();
    mesh.gpu.boundsMax = mesh.BoundsMax();
    mesh.gpu.boundsVersion = mesh.version;
    mesh.gpu.boundsKnown = true;
}

}  // namespace rt
