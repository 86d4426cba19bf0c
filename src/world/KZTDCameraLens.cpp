#include "world/KZTDCameraLens.h"

#include <algorithm>
#include <cmath>

namespace {
// Points closer than this in front of the camera cannot be brought into view by the lens.
constexpr float KZTDCameraLensMinDepth = 0.01f;

float KZTDCameraLensRatio(float heightToWidth) {
    // A view with no shape (zero-sized, not a number) frames like the reference phone.
    return heightToWidth > 0.0f && std::isfinite(heightToWidth) ? heightToWidth
                                                                : KZTDCameraLens::ReferenceRatio;
}
}  // namespace

float KZTDCameraLens::KeepAcross(float sceneFieldOfView, float heightToWidth) {
    const float ratio = KZTDCameraLensRatio(heightToWidth);
    if (ratio <= ReferenceRatio) return sceneFieldOfView;
    // tan(horizontal / 2) = tan(vertical / 2) / ratio stays what it is at the reference ratio.
    const float tanHalf = std::tan(glm::radians(sceneFieldOfView) * 0.5f) * ratio / ReferenceRatio;
    return std::min(glm::degrees(2.0f * std::atan(tanHalf)), MaxFieldOfView);
}

float KZTDCameraLens::FieldOfViewFor(float sceneFieldOfView, float heightToWidth, const glm::mat3& rotation,
                                     const glm::vec3& position) {
    const float ratio = KZTDCameraLensRatio(heightToWidth);
    float tanHalf = std::tan(glm::radians(KeepAcross(sceneFieldOfView, ratio)) * 0.5f);
    const glm::mat3 cameraFromWorld = glm::transpose(rotation);
    const float inside = 1.0f - EdgeMargin;
    const float half = CubeSize * 0.5f;
    for (const float kerbZ : {-KerbZ, KerbZ}) {
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 world{corner & 1 ? half : -half, corner & 2 ? CubeSize : 0.0f,
                                  kerbZ + (corner & 4 ? half : -half)};
            const glm::vec3 eye = cameraFromWorld * (world - position);
            if (eye.z < KZTDCameraLensMinDepth) continue;
            // Vertically the corner needs tan(vertical / 2) >= |y| / z; across it needs
            // tan(horizontal / 2) >= |x| / z, and tan(vertical / 2) = ratio x tan(horizontal / 2).
            tanHalf = std::max(tanHalf, std::abs(eye.y) / eye.z / inside);
            tanHalf = std::max(tanHalf, std::abs(eye.x) / eye.z / inside * ratio);
        }
    }
    return std::min(glm::degrees(2.0f * std::atan(tanHalf)), MaxFieldOfView);
}
