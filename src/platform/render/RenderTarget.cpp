/*
 * Records the wanted size and, on release or destruction, queues the GL names for deletion in
 * their context.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/GpuReleaseQueue.h"

namespace rt {

RenderTarget::~RenderTarget() {
    ReleaseGpu();
}

void RenderTarget::SetSize(int width, int height) {
    // Nothing in gpu changes here, so its size can differ from the wanted one until the target is
    // remade.
    width_ = width;
    height_ = height;
}

void RenderTarget::ReleaseGpu() {
    GpuReleaseQueue::Release(gpu.context, GpuObject::Framebuffer, gpu.framebuffer);
    GpuReleaseQueue::Release(gpu.context, GpuObject::Texture, gpu.colorTexture);
    GpuReleaseQueue::Release(gpu.context, GpuObject::Renderbuffer, gpu.depthBuffer);
    gpu = Gpu();
}

}  // namespace rt
