#include "platform/headless/HeadlessBackend.h"

#include "platform/headless/OffscreenGraphics.h"

namespace rt {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

Renderer* HeadlessBackend::AcquireRenderer() {
    if (!graphics_) graphics_ = std::make_unique<OffscreenGraphics>();
    return graphics_->Acquire();
}

std::string HeadlessBackend::RendererProblem() const {
    return graphics_ ? graphics_->LastError() : std::string("no picture has been asked for yet");
}

}  // namespace rt
