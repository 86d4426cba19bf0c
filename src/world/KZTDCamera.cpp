#include "world/KZTDCamera.h"

#include <algorithm>

#include "flow/KZGameManager.h"
#include "platform/loop/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "stage/KZStageManager.h"
#include "world/KZTDCameraLens.h"

namespace {
constexpr float SquarishRatio = 4.0f / 3.0f;
constexpr float TallRatio = 16.0f / 9.0f;

constexpr KZTDCamera::PlayPoseFit SquarishFit{1.3f, 10.0f, {-5.0f, 12.5f, -5.0f}, {65.0f, 40.0f, -5.0f}};
constexpr KZTDCamera::PlayPoseFit TallFit{3.0f, 5.0f, {-4.0f, 15.0f, -4.5f}, {70.0f, 40.0f, -12.0f}};

template <class T>
T Blend(const T& squarish, const T& tall, float t) {
    return squarish + (tall - squarish) * t;
}
}  // namespace

KZTDCamera::PlayPoseFit KZTDCamera::FitForRatio(float heightToWidth) {
    // A ratio that is not a number (a zero-sized view) frames like a tall phone.
    float t = (heightToWidth - SquarishRatio) / (TallRatio - SquarishRatio);
    t = t == t ? std::clamp(t, 0.0f, 1.0f) : 1.0f;
    return {Blend(SquarishFit.oneDirPosX, TallFit.oneDirPosX, t),
            Blend(SquarishFit.oneDirEulerZ, TallFit.oneDirEulerZ, t),
            Blend(SquarishFit.bothDirPos, TallFit.bothDirPos, t),
            Blend(SquarishFit.bothDirEulerAngles, TallFit.bothDirEulerAngles, t)};
}

void KZTDCamera::Create() {
    // The world root sits at the origin without rotation, so the local pose is the world pose;
    // the angles are kept as the scene wrote them, so tweens never take the long way round.
    rt::Node* node = GetNode();
    vec3HomePos = node->LocalPosition();
    vec3HomeEulerAngles = node->LocalEulerAngles();

    const rt::Screen& screen = rt::Screen::Current();
    const float ratio =
        screen.width > 0 ? static_cast<float>(screen.height) / static_cast<float>(screen.width) : TallRatio;
    const PlayPoseFit fit = FitForRatio(ratio);
    vec3PlayOneDirPos.x = fit.oneDirPosX;
    vec3PlayOneDirEulerAngles.z = fit.oneDirEulerZ;
    vec3PlayBothDirPos = fit.bothDirPos;
    vec3PlayBothDirEulerAngles = fit.bothDirEulerAngles;

    lens = node->GetComponent<rt::Camera>();
    if (lens != nullptr) sceneFieldOfView = lens->fieldOfView;
    FitLens();
}

void KZTDCamera::FitLens() {
    if (lens == nullptr) return;
    // The view may change shape at any time (a resized window, fullscreen); the poses keep the
    // fit of start-up, the lens follows.
    const rt::Screen& screen = rt::Screen::Current();
    const float ratio = screen.width > 0
                            ? static_cast<float>(screen.height) / static_cast<float>(screen.width)
                            : KZTDCameraLens::ReferenceRatio;
    const rt::Node* node = GetNode();
    lens->fieldOfView =
        KZTDCameraLens::FieldOfViewFor(sceneFieldOfView, ratio, node->WorldRotation(), node->Position());
}

void KZTDCamera::StartHomeBeginState() {
    rt::Tween::CancelOwner(GetNode());
    isBothDir = false;
    MoveTo(vec3HomePos, vec3HomeEulerAngles, HomeMoveDuration);
}

void KZTDCamera::StartPlayBeginState() {
    // In the stage mode the chosen stage's rule decides (the chosen stage is the current one by
    // now); in the endless mode the pose stays as the waves left it.
    const KZGameManager* game = KZGameManager::Instance();
    if (game != nullptr && !game->IsInfinity())
        if (KZStageManager* stages = KZStageManager::Instance())
            if (const KZStageConditionData* condition =
                    stages->GetStageConditionData(game->nextStageLevel, game->nextStageNum))
                isBothDir = condition->isBothDir;
    if (isBothDir) {
        MoveTo(vec3PlayBothDirPos, vec3PlayBothDirEulerAngles, PlayMoveDuration);
    } else {
        MoveTo(vec3PlayOneDirPos, vec3PlayOneDirEulerAngles, PlayMoveDuration);
    }
}

void KZTDCamera::StartResultBeginState() {
    MoveTo(vec3HomePos, vec3HomeEulerAngles, HomeMoveDuration);
}

void KZTDCamera::ChangePOVForBothDirection() {
    isBothDir = true;
    MoveTo(vec3PlayBothDirPos, vec3PlayBothDirEulerAngles, PlayMoveDuration);
}

void KZTDCamera::MoveTo(const glm::vec3& position, const glm::vec3& eulerAngles, float durationSeconds) {
    rt::Node* node = GetNode();
    // A new move replaces one still under way, so two tweens never pull the camera at once.
    rt::Tween::CancelOwner(node);
    rt::Tween::MoveLocal(node, position, durationSeconds).SetEase(rt::Ease::InOutQuad);
    rt::Tween::Rotate(node, eulerAngles, durationSeconds).SetEase(rt::Ease::InOutQuad);
}
