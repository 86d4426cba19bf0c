/*
 * Runs a coin from its entry to its end with tweens for the motion and a routine that times the
 * hops. Show starts the rise, whose completion starts both the settling and the hop routine. A
 * trigger contact with a car or the character stops the motion, reports to the coin container and
 * deactivates the node.
 */
#include "traffic/KZTDCoin.h"

#include "data/KZDataManager.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZGameState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "services/KZSoundFXManager.h"
#include "traffic/KZTDCoinContainer.h"
#include "ui/navi/KZUINaviCoinContainer.h"

namespace {
// Seconds of the entry: up out of the road, settle to rest, and grow to full size.
constexpr float ShowRiseDuration = 0.3f;
constexpr float ShowSettleDuration = 0.5f;
constexpr float ShowGrowDuration = 0.8f;

KZGameState CurrentState() {
    const KZGameManager* game = KZGameManager::Instance();
    return game != nullptr ? game->currGameState : KZGameState::None;
}
}  // namespace

// Must run while the node still has its authored scale: Show and a take by the character set the
// scale to zero, and every later size is derived from the one read here.
void KZTDCoin::Create(int _coinCount) {
    coinCount = _coinCount;
    rt::Node* node = GetNode();
    vec3ShowScale = node->LocalScale();
    // The stretched and squashed shapes are relative to the authored scale, so a scale of 2 gives
    // 1, 3, 1 at the top and 3, 1, 3 at the bottom.
    vec3JumpTopScale = vec3ShowScale * glm::vec3(0.5f, 1.5f, 0.5f);
    vec3JumpBottomScale = vec3ShowScale * glm::vec3(1.5f, 0.5f, 1.5f);
    vec3Pos = glm::vec3(0.0f, HidePosY, 0.0f);
    node->SetLocalPosition(vec3Pos);
    node->SetActive(false);
}

void KZTDCoin::StopMoving() {
    StopRoutine("EnuCross");
    rt::Tween::CancelOwner(GetNode());
}

void KZTDCoin::Show() {
    rt::Node* node = GetNode();
    node->SetActive(true);
    // Old tweens are cancelled before new ones are made, since CancelOwner covers every tween of
    // this node.
    StopMoving();
    vec3EulerAngles = node->LocalEulerAngles();
    vec3Pos.y = HidePosY;
    vec3Pos.z = ShowPosZ;
    node->SetLocalPosition(vec3Pos);
    // The rise takes 0.3 s and the first hop waits a further 1.6 s, so it comes about 1.9 s after
    // Show, well after the settling and the growth have ended at 0.8 s.
    rt::Tween::MoveLocalY(node, ShowPosY, ShowRiseDuration).SetEase(rt::Ease::OutQuad).OnComplete([this] {
        rt::Tween::MoveLocalY(GetNode(), IdlePosY, ShowSettleDuration).SetEase(rt::Ease::InCirc);
        StartEnuCross();
    });
    node->SetLocalScale(vec3HideScale);
    rt::Tween::Scale(node, vec3ShowScale, ShowGrowDuration).SetEase(rt::Ease::OutBack);
}

void KZTDCoin::StartEnuCross() {
    StartRoutine("EnuCross", EnuCross());
}

rt::Routine KZTDCoin::EnuCross() {
    for (;;) {
        co_await rt::Wait(JumpInterval);
        Hop();
    }
}

// The delays chain the halves: up for 0.3 s, down for 0.3 s, then 0.3 s back to normal size. That
// is 0.9 s in all, so a hop finishes before the next one 1.6 s later.
void KZTDCoin::Hop() {
    rt::Node* node = GetNode();
    rt::Tween::MoveLocalY(node, JumpTopPosY, JumpHalfDuration).SetEase(rt::Ease::OutQuad);
    rt::Tween::MoveLocalY(node, IdlePosY, JumpHalfDuration)
        .SetDelay(JumpHalfDuration)
        .SetEase(rt::Ease::InQuad);
    // The target is taken from the z at the start of the hop, so the first goes from 5 to 4 over
    // both halves.
    rt::Tween::MoveLocalZ(node, node->LocalPosition().z - JumpDistanceZ, 2.0f * JumpHalfDuration);
    rt::Tween::Scale(node, vec3JumpTopScale, JumpHalfDuration).SetEase(rt::Ease::OutQuad);
    rt::Tween::Scale(node, vec3JumpBottomScale, JumpHalfDuration)
        .SetDelay(JumpHalfDuration)
        .SetEase(rt::Ease::InQuad);
    rt::Tween::Scale(node, vec3ShowScale, JumpHalfDuration).SetDelay(2.0f * JumpHalfDuration);
}

void KZTDCoin::Update() {
    if (CurrentState() != KZGameState::Play) return;
    rt::Node* node = GetNode();
    if (node->LocalScale().x <= 0.0f) return;
    vec3EulerAngles.y += EulerAngleSpeed * GetTime().deltaTime;
    node->SetLocalEulerAngles(vec3EulerAngles);
}

void KZTDCoin::OnTriggerEnter(rt::BoxCollider& other) {
    const KZGameState state = CurrentState();
    // Contacts still count in PlayDeadBegin, as a hop under way then runs to its end.
    if (state != KZGameState::Play && state != KZGameState::PlayDeadBegin) return;
    rt::Node* node = GetNode();
    KZTDCoinContainer* container = KZTDCoinContainer::Instance();
    if (other.layer == KZConst::LayerCar) {
        StopMoving();
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundTDBreackCoin();
        const rt::Node* car = other.GetNode();
        if (container != nullptr) container->CoinIsCollidedWithCar(node->Position(), car->Position().x);
        node->SetActive(false);
    } else if (other.layer == KZConst::LayerCharacter) {
        StopMoving();
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundTDCoin();
        if (KZDataManager* data = KZDataManager::Instance()) {
            data->AddCoin(coinCount);
            if (KZUINaviCoinContainer* coins = KZUINaviCoinContainer::Instance())
                coins->SetCoinCount(data->GetCurrCoin(), coinCount);
        }
        // Reported before the node is moved below the road, so the effect plays where the coin was
        // taken.
        if (container != nullptr) container->CoinIsCollidedWithCharacter(node->Position());
        vec3Pos = node->LocalPosition();
        vec3Pos.y = HidePosY;
        node->SetLocalPosition(vec3Pos);
        node->SetLocalScale(vec3HideScale);
        node->SetActive(false);
    }
}

void KZTDCoin::StartPlayDeadBeginState() {
    // Only further hops are stopped; running tweens are left to finish.
    if (GetNode()->ActiveInHierarchy()) StopRoutine("EnuCross");
}

void KZTDCoin::StartResultBeginState() {
    rt::Node* node = GetNode();
    if (!node->ActiveSelf()) return;
    rt::Tween::CancelOwner(node);
    node->SetActive(false);
}
