/*
 * Queues a texture's GPU copy for release when the texture is destroyed.
 */
#include "platform/render/Texture.h"

#include "platform/render/GpuReleaseQueue.h"

namespace rt {

Texture::~Texture() {
    if (gpuId != 0 && gpuSelf == this) GpuReleaseQueue::Release(gpuContext, GpuObject::Texture, gpuId);
}

}  // namespace rt
