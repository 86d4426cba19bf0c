/*
 * Gives the loop a constant frame length and, when asked to, holds each frame back until the audio
 * device has mixed that far. The graphics object is made on the first request for a renderer and
 * reused after that.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/headless/OffscreenGraphics.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace rt {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::HeadlessBackend(double frameSeconds) : frameSeconds_(frameSeconds) {}
HeadlessBackend::~HeadlessBackend() = default;

double HeadlessBackend::BeginFrame() {
    // Counted even when the audio clock is not followed, so the target below covers all frames so
    // far. With 1/60 s frames and a frequency of 48000, frame 61 would wait for 48000 sound
    // frames.
    ++frames_;
    if (!followAudioClock_ || !AudioDevice::IsOpen()) return frameSeconds_;
    // The frame's start in sound frames; a device that stops mixing is given up after a while.
    const int64_t target =
        std::llround(static_cast<double>(frames_ - 1) * frameSeconds_ * AudioDevice::kFrequency);
    constexpr auto kGiveUp = std::chrono::seconds(2);
    const auto start = std::chrono::steady_clock::now();
    while (AudioDevice::MixedFrames() < target) {
        if (std::chrono::steady_clock::now() - start > kGiveUp) {
            Log::Warning("headless: the audio device stopped mixing; frames no longer follow its clock");
            // Without this, each later frame would wait out the full limit again.
            followAudioClock_ = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frameSeconds_;
}

Renderer* HeadlessBackend::AcquireRenderer() {
    if (!graphics_) graphics_ = std::make_unique<OffscreenGraphics>();
    return graphics_->Acquire();
}

std::string HeadlessBackend::RendererProblem() const {
    return graphics_ ? graphics_->LastError() : std::string("no picture has been asked for yet");
}

}  // namespace rt
