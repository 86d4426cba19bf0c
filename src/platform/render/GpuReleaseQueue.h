#pragma once
// GL objects whose owners (textures, meshes, render targets) died. An owner may die anywhere,
// with no GL context current, so it only leaves the name here; the renderer of that context
// deletes the names at the start of its next frame. Names of a context that has ended are
// dropped, since they went with it.
#include <cstdint>
#include <vector>

namespace rt {

enum class GpuObject : uint8_t { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };

class GpuReleaseQueue {
public:
    struct Entry {
        uint64_t context;
        GpuObject kind;
        uint32_t name;
    };

    // A new GL context: returns its serial (never 0).
    static uint64_t BeginContext();
    // The context is gone; its pending names are dropped.
    static void EndContext(uint64_t context);
    static bool IsLive(uint64_t context);

    static void Release(uint64_t context, GpuObject kind, uint32_t name);
    // Moves the pending names of one context into `out` (cleared first).
    static void Take(uint64_t context, std::vector<Entry>& out);
};

}  // namespace rt
