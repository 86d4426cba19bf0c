#pragma once
// The GL 3.3 core renderer (kept to what GLES 3.0 has too). One per GL context; it must be made,
// used and destroyed while that context is current.
//
// A frame, in order: the view rectangle cleared to the main camera's background (the bars
// around a pillarboxed view black); opaque meshes; blob shadows (multiplying the ground); the
// transparent meshes from back to front; billboard particles; then the 2D overlays (the UI's
// draw lists) in window pixels. Lighting is flat: each triangle takes its normal from its
// corners and gets ambient + directional light; unlit materials keep their colour.
//
// A window frame may be drawn only where it differs from the frame drawn before it
// (RenderChangedFrame, FrameChanges), in one pass cut to that rectangle: the rest of the
// window's framebuffer, when the window keeps it, still holds the right picture. A frame that
// changes nothing draws nothing, and the window need not show it; a still screen costs next to
// nothing, and a small animation only its own rectangle. While the 3D view rests (or changes
// in a small part only), its picture is kept in a target of its own, drawn again (into the
// window, then copied over) only where it changed, and copied under the UI where that changes.
//
// Textures and meshes are uploaded when first drawn and again whenever their `version` moves,
// so a changed picture shows on the next frame on every user.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DirtyRegion.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/Image.h"
#include "platform/render/PixelRect.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/WorldPicture.h"

namespace rt {

class BlobShadow;
class Camera;
class DrawList2D;
class Light;
class Mesh;
class MeshRenderer;
class Node;
struct Material;
struct Screen;
struct Texture;

// One particle as the renderer draws it: a square facing the camera.
struct Billboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world units, edge length
    glm::vec4 color{1.0f};
};

class Renderer {
public:
    struct Stats {
        int meshes = 0;
        int shadows = 0;
        int particles = 0;
        int quads = 0;
        int drawCalls = 0;
        // Of a window frame: around what was drawn again, and its pixels (0: nothing changed).
        PixelRect redrawn;
        long long redrawnPixels = 0;
        long long worldCachePixels = 0;  // of the kept picture of the resting 3D view, drawn again
    };

    // Compiles the shaders; `context` is the GpuReleaseQueue serial of the current GL context.
    static std::unique_ptr<Renderer> Create(uint64_t context, std::string& why);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    uint64_t Context() const { return context_; }

    // The frame as the player sees it into the current framebuffer (framebufferWidth x
    // framebufferHeight pixels): the main camera's view of `root` in the view rectangle of
    // `screen`, then the overlays (window pixels). Draws all of it.
    void RenderFrame(Node& root, const Screen& screen, int framebufferWidth, int framebufferHeight);
    // The same frame, drawn only where needed (window pixels, from the top): `changed` is where
    // it differs from the frame drawn last (by either call; empty: nowhere, and nothing is
    // drawn). It is drawn there when the framebuffer still holds the last frame
    // (`framebufferKept`), else whole.
    struct DrawnFrame {
        DirtyRegion changed;
        bool whole = false;
    };
    DrawnFrame RenderChangedFrame(Node& root, const Screen& screen, int framebufferWidth,
                                  int framebufferHeight, bool framebufferKept);
    // The next frame counts as changed everywhere (the window lost what it showed).
    void ForgetLastFrame() { changes_.Invalidate(); }
    // The scene as `camera` sees it into `target` (no overlays). False, with the reason, when the
    // target cannot be made.
    bool RenderCamera(Node& root, const Camera& camera, RenderTarget& target, std::string* why = nullptr);
    // The current frame (scene, particles, overlays) as a picture of the game view's size.
    bool CaptureFrame(Node& root, const Screen& screen, Image& out, std::string* why = nullptr);
    // The target's pixels, rows from the top.
    bool ReadPixels(RenderTarget& target, Image& out, std::string* why = nullptr);
    // The window's back buffer as the frame left it (before the swap), rows from the top.
    void ReadWindowPixels(int width, int height, Image& out);

    const Stats& LastStats() const { return stats_; }

private:
    struct DrawItem {
        const MeshRenderer* renderer;
        Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float depth;
        int order;  // in the scene, within its list
    };

    Renderer(uint64_t context) : context_(context) {}
    bool Init(std::string& why);
    void FreeReleased();
    void Collect(Node& node);
    void CollectScene(Node& root);
    static glm::mat4 ViewProjection(const Camera& camera, int width, int height);
    // Scissor rectangles are given from the top, as window pixels are.
    static void SetScissor(const PixelRect& rect, int framebufferHeight);
    // Colour and depth (far) of a part of the bound framebuffer.
    void ClearRect(const PixelRect& rect, int framebufferWidth, int framebufferHeight,
                   const glm::vec4& color);
    // The collected scene in `view` (from the top) of the bound framebuffer, only inside `limit`.
    void DrawCollected(const Camera* camera, const PixelRect& view, int framebufferWidth,
                       int framebufferHeight, const PixelRect& limit);
    // What decides the collected scene's pixels, part by part with where each draws.
    void DescribeWorld(const Camera* camera, const PixelRect& view, WorldPicture& out) const;
    static void UpdateMeshBounds(Mesh& mesh);
    // The kept picture of the resting 3D view (colour only, the view's size); false when no
    // target can be had (the view is then drawn directly).
    bool PrepareWorldCache(const PixelRect& view);
    // Copies a part of the window's framebuffer (window pixels, inside the view), where the world
    // was just drawn, into the cache; and a part of the cache back into the window.
    void KeepWorld(const PixelRect& view, const PixelRect& rect, int framebufferHeight);
    void CopyWorldCache(const PixelRect& view, const PixelRect& rect, int framebufferHeight);
    void DrawMeshes(const std::vector<DrawItem>& items, const glm::mat4& viewProjection);
    void DrawShadows(const glm::mat4& viewProjection);
    void DrawBillboards(const Camera& camera, const glm::mat4& viewProjection);
    // Fills the UI's lists and sends their quads to the GPU; then draws them, inside `limit`.
    size_t PrepareOverlays();
    void DrawPreparedOverlays(int framebufferWidth, int framebufferHeight, glm::vec2 shift,
                              const PixelRect& limit);
    bool PrepareTarget(RenderTarget& target, std::string* why);
    uint32_t TextureName(const Texture* texture);
    void UploadMesh(Mesh& mesh);

    uint64_t context_;
    GlShader meshShader_, shadowShader_, particleShader_, overlayShader_, fillShader_;
    uint32_t whiteTexture_ = 0;
    uint32_t quadArray_ = 0, quadBuffer_ = 0;                                       // unit quad, shadows
    uint32_t particleArray_ = 0, particleBuffer_ = 0;                               // instances
    uint32_t overlayArray_ = 0, overlayBuffer_ = 0, overlayIndexBuffer_ = 0;        // UI quads
    size_t particleCapacity_ = 0, overlayCapacity_ = 0, overlayIndexCapacity_ = 0;  // in items
    int maxTextureSize_ = 0;

    // Reused every frame, so drawing allocates nothing once they have grown.
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<const BlobShadow*> shadows_;
    std::vector<Billboard> billboards_;
    std::vector<float> overlayVertices_;
    std::vector<GpuReleaseQueue::Entry> released_;
    size_t preparedQuads_ = 0;
    const Light* light_ = nullptr;
    RenderTarget captureTarget_;
    WorldPicture world_;
    FrameChanges changes_;
    RenderTarget worldCache_{0, 0, 0};  // the resting 3D view, the view's size, no depth
    bool worldCacheValid_ = false;
    int framesWithoutCache_ = 0;
    Stats stats_;
    bool warnedNoCamera_ = false;
    bool warnedTextureSize_ = false;
};

}  // namespace rt
