/*
 * Drops a texture's pixels once they can be fetched again, brings them back on demand, and queues
 * its GPU copy for release when the object dies.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/GpuReleaseQueue.h"

namespace rt {

void Texture::ReleasePixels() {
    if (!reload) return;
    // The swap frees the memory, which clear() would keep as capacity.
    std::vector<uint8_t>().swap(image.pixels);
}

bool Texture::RestorePixels() {
    if (HasPixels()) return true;
    if (!reload) return false;
    // A source that fails once is not asked again: the texture draws white from then on, said once.
    Image again;
    // The source fills a separate image, so a failed or mismatched result leaves the old size and
    // format untouched.
    if (!reload(again)) {
        reload = nullptr;
        return false;
    }
    if (again.width != image.width || again.height != image.height || again.format != image.format ||
        !again.HasPixels()) {
        Log::Error("texture \"" + name + "\" came back as a picture of " + std::to_string(again.width) +
                   " x " + std::to_string(again.height) + " pixels, not the " + std::to_string(image.width) +
                   " x " + std::to_string(image.height) + " it had; it is drawn white");
        reload = nullptr;
        return false;
    }
    image = std::move(again);
    return true;
}

Texture::~Texture() {
    // A copied texture carries the same gpuId while gpuSelf still points at the original, so this
    // test stops a second release.
    if (gpuId != 0 && gpuSelf == this) GpuReleaseQueue::Release(gpuContext, GpuObject::Texture, gpuId);
}

}  // namespace rt
