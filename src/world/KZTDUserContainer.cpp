/*
 * Sets up what surrounds the player's cube (the shadow, the footprints and the two death bursts),
 * dresses the cube in the selected character and passes the game's state hooks on to it. Create
 * finds or makes the parts once and logs those it can't get; the later methods test for null, so a
 * missing effect costs only that effect. The cube calls back in during play: a completed roll asks
 * for footprints, and a hit asks for the death effect. Footprints share a ring of reusable
 * effects, with footprintPSIndex marking the slot to use next.
 */
#include "world/KZTDUserContainer.h"
#include "ui/settings/AccessOptions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "daily/KZUICharacterPanel.h"
#include "daily/KZUICharacterScrollView.h"
#include "daily/KZUICharacterTab.h"
#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "stage/KZTDCanvasHitFlash.h"
#include "world/KZTDCameraShake.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDCharacterTextures.h"
#include "world/KZTDPS.h"

namespace {
constexpr glm::vec4 ShadowPlayColor{0.0f, 0.0f, 0.0f, 1.0f};
// A white shadow multiplies the road by one: it shows nothing once the cube is gone.
constexpr glm::vec4 ShadowDeadColor{1.0f, 1.0f, 1.0f, 1.0f};

// The child must exist and carry the component. Otherwise the result is null, and each use of the
// two death effects tests for that.
KZTDPS* FindDeathEffect(rt::Node& container, const char* childName) {
    rt::Node* child = container.Find(childName);
    KZTDPS* effect = child != nullptr ? child->GetComponent<KZTDPS>() : nullptr;
    if (effect == nullptr)
        rt::Log::Error("KZTDUserContainer.Create: \"" + container.Path() + "\" has no child \"" + childName +
                       "\" with a KZTDPS; that death effect is left out");
    return effect;
}

// Room for the biggest burst now, so that no print grows its particle store during play.
void ReserveParticles(KZTDPS* effect, int count) {
    if (effect == nullptr) return;
    // The larger of the two counts is taken, so a count of 0 reserves the system's own maximum.
    if (rt::ParticleSystem* system = effect->ps()) system->Reserve(std::max(count, system->maxParticles));
}
}  // namespace

void KZTDUserContainer::Create() {
    rt::Node* node = GetNode();
    deadEffectFromLeftCarPS = FindDeathEffect(*node, "Dead From Left PS");
    deadEffectFromRightCarPS = FindDeathEffect(*node, "Dead From Right PS");
    ReserveParticles(deadEffectFromLeftCarPS, 0);
    ReserveParticles(deadEffectFromRightCarPS, 0);

    // The ring of prints, made once: nothing is created while playing.
    arrFootprintPS.fill(nullptr);
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    // A failure ends the loop and leaves the remaining slots null, which ShowFootstepPS passes
    // over. Without a loader the body does not run at all, and the error is logged after the loop.
    for (int i = 0; i < FootprintPSCount && loader != nullptr; ++i) {
        rt::Node* print = loader->Instantiate(FootprintPSPath, node);
        if (print == nullptr) {
            rt::Log::Error(std::string("KZTDUserContainer.Create: the footprint effect \"") +
                           FootprintPSPath + "\" could not be made; the cube leaves no prints");
            break;
        }
        print->SetName("Footprint PS " + std::to_string(i));
        KZTDPS* effect = print->GetComponent<KZTDPS>();
        if (effect == nullptr) {
            rt::Log::Error(std::string("KZTDUserContainer.Create: \"") + FootprintPSPath +
                           "\" has no KZTDPS on its root; the cube leaves no prints");
            break;
        }
        ReserveParticles(effect, MaxFootprintPSRunCount);
        arrFootprintPS[static_cast<std::size_t>(i)] = effect;
    }
    if (loader == nullptr)
        rt::Log::Error("KZTDUserContainer.Create: no scene loader to copy the footprint effect with");
    footprintPSIndex = 0;

    shadowDrawTargetObject = node->Find("Shadow");
    shadowTextureRenderer =
        shadowDrawTargetObject != nullptr ? shadowDrawTargetObject->GetComponent<rt::BlobShadow>() : nullptr;
    if (shadowTextureRenderer == nullptr) {
        rt::Log::Error("KZTDUserContainer.Create: \"" + node->Path() +
                       "\" has no child \"Shadow\" with a BlobShadow; the cube casts no shadow");
    } else {
        shadowDrawTargetObject->SetActive(true);
    }

    rt::Node* characterNode = node->Find("Character");
    character = characterNode != nullptr ? characterNode->GetComponent<KZTDCharacter>() : nullptr;
    if (character == nullptr) {
        rt::Log::Error("KZTDUserContainer.Create: \"" + node->Path() +
                       "\" has no child \"Character\" with a KZTDCharacter; there is no cube to play");
        // Leaves character null, so the shadow gets nothing to follow and the state hooks below
        // skip the cube.
        return;
    }
    character->Create();
    if (shadowTextureRenderer != nullptr) shadowTextureRenderer->follow = characterNode;
}

void KZTDUserContainer::FinishStartSplashPanel() {
    if (deadEffectFromLeftCarPS != nullptr) deadEffectFromLeftCarPS->Stop();
    if (deadEffectFromRightCarPS != nullptr) deadEffectFromRightCarPS->Stop();
}

void KZTDUserContainer::StartHomeBeginState() {
    if (character == nullptr) return;
    character->StartHomeBeginState();
    KZDataManager* data = KZDataManager::Instance();
    // Comes after the character's own hook, which activates the node: SetTexture starts the frame
    // animation only on an active cube. Once a play has been counted in this session, going home
    // leaves the look as it is.
    if (data != nullptr && data->GetPlayCountThisSession() == 0) DressAsSelectedCharacter();
}

// Expects character to be set; StartHomeBeginState checks that before the call.
void KZTDUserContainer::DressAsSelectedCharacter() {
    // The character screen's catalogue hands over the frames and the kind of its selected tab;
    // without that screen they come straight from the character folders, by the same naming rule.
    KZDataManager* data = KZDataManager::Instance();
    const KZUICharacterScrollView* catalogue = KZUICharacterScrollView::Instance();
    const KZUICharacterPanel* screen = KZUICharacterPanel::Instance();
    if (catalogue != nullptr && screen != nullptr && screen->selectedCharacterTab != nullptr) {
        const std::vector<rt::TexturePtr> frames = catalogue->GetSelectedCharacterTexture();
        // An empty list keeps the present look. The return below applies either way, so the
        // character folders are not tried once the screen has a selected tab.
        if (!frames.empty()) character->SetTexture(frames, screen->selectedCharacterTab->characterType);
        return;
    }
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    if (data == nullptr || loader == nullptr) return;
    std::vector<rt::TexturePtr> frames;
    KZCharacterType kind = KZCharacterType::None;
    // A failed load has already logged its reason, and the cube stays as it was.
    if (KZTDCharacterTextures::Load(loader->GetResources(), data->GetLastSelectedCharacter(), frames, kind))
        character->SetTexture(frames, kind);
}

void KZTDUserContainer::StartPlayBeginState() {
    if (character != nullptr) character->StartPlayBeginState();
    // Brings back the shadow that a death in the run before turned white.
    if (shadowTextureRenderer != nullptr) shadowTextureRenderer->color = ShadowPlayColor;
}

void KZTDUserContainer::StartPlayDeadBeginState() {
    if (shadowTextureRenderer != nullptr) shadowTextureRenderer->color = ShadowDeadColor;
    if (character != nullptr) character->StartPlayDeadBeginState();
}

void KZTDUserContainer::StartResultBeginState() {
    // Puts the cube back on the start sidewalk now, because the next run takes its first pivot
    // from that position.
    if (character != nullptr) character->InitTrans();
}

// One roll leaves a left and a right print, so it uses up two slots of the ring.
void KZTDUserContainer::ShowFootstepPS(bool isForward, const glm::vec3& vec3CharacterPos) {
    ShowFootstepPS(isForward, true, vec3CharacterPos);
    ShowFootstepPS(isForward, false, vec3CharacterPos);
}

void KZTDUserContainer::ShowFootstepPS(bool isForward, bool isLeft, const glm::vec3& vec3CharacterPos) {
    // Read at the moment of the call, which CompleteRoll makes before a finished crossing turns
    // Slow into Walk. Without a cube the walking look is used.
    const KZCharacterMoveState state =
        character != nullptr ? character->moveState() : KZCharacterMoveState::Walk;
    switch (state) {
        case KZCharacterMoveState::Run:
            footprintPSMinColor = MinFootprintPSRunColor;
            footprintPSMaxColor = MaxFootprintPSRunColor;
            footprintPSMaxCount = MaxFootprintPSRunCount;
            break;
        case KZCharacterMoveState::Walk:
            footprintPSMinColor = MinFootprintPSWalkColor;
            footprintPSMaxColor = MaxFootprintPSWalkColor;
            footprintPSMaxCount = MaxFootprintPSWalkCount;
            break;
        default:  // Slow and Brake
            footprintPSMinColor = MinFootprintPSSlowColor;
            footprintPSMaxColor = MaxFootprintPSSlowColor;
            footprintPSMaxCount = MaxFootprintPSSlowCount;
            break;
    }

    const glm::vec3& offset = isForward
                                  ? (isLeft ? vec3FootprintPSRelativePos_FL : vec3FootprintPSRelativePos_FR)
                                  : (isLeft ? vec3FootprintPSRelativePos_BL : vec3FootprintPSRelativePos_BR);
    const glm::vec3& euler = isForward
                                 ? (isLeft ? vec3FootprintPSEulerAngles_FL : vec3FootprintPSEulerAngles_FR)
                                 : (isLeft ? vec3FootprintPSEulerAngles_BL : vec3FootprintPSEulerAngles_BR);
    // The next slot holds the oldest print, so a print is reused only after the ring has gone all
    // the way round. An empty slot shows nothing, but the index moves on all the same.
    if (KZTDPS* print = arrFootprintPS[static_cast<std::size_t>(footprintPSIndex)]) {
        // Turned before Play, so that the burst starts out at the right angle.
        print->GetNode()->SetLocalEulerAngles(euler);
        print->Play(vec3CharacterPos + offset, footprintPSMinColor, footprintPSMaxColor, footprintPSMaxCount);
    }
    // The remainder keeps the index within 0 to FootprintPSCount - 1; after the last slot comes
    // slot 0 again.
    footprintPSIndex = (footprintPSIndex + 1) % FootprintPSCount;
}

void KZTDUserContainer::PlayDeadEffect(bool isLeft2Right) {
    // Reduced motion: the hit neither shakes the view nor flashes the screen.
    if (isHitShakeAndFlashEnabled && !AccessOptions::Current().ReducedMotion()) {
        if (KZTDCameraShake* shake = KZTDCameraShake::Instance())
            shake->Shake(KZTDCameraShake::HitAmplitude, KZTDCameraShake::HitDurationSeconds);
        if (KZTDCanvasHitFlash* flash = KZTDCanvasHitFlash::Instance())
            flash->Flash(KZTDCanvasHitFlash::HitAlpha, KZTDCanvasHitFlash::HitDurationSeconds);
    }
    // Cars in lanes 0 to 3 drive towards +x and so come from the left: a hit in lane 2 plays the
    // left burst, one in lane 6 the right.
    KZTDPS* effect = isLeft2Right ? deadEffectFromLeftCarPS : deadEffectFromRightCarPS;
    // A missing burst loses only the particles; the shake and the flash above have already been
    // started.
    if (effect == nullptr || character == nullptr) return;
    effect->Play(character->GetNode()->Position());
}
