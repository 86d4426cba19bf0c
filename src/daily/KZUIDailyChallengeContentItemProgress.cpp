/*
 * Draws a challenge's goal, value and state with one bar, two texts and the rewarded mark. The
 * goal text is set by InitChallengeValues and is read again when the state becomes Success, so the
 * goal has to be set first. The state chooses the colour and the mark, while
 * SetChallengeOngoingValue sets the fill and the progress number.
 */
#include "daily/KZUIDailyChallengeContentItemProgress.h"

#include <algorithm>
#include <string>

#include "daily/DailyFind.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {
constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void KZUIDailyChallengeContentItemProgress::Create() {
    barImg = daily::FindPart<rt::UiImage>(GetNode(), "Bar");
    ongoingValueText = daily::FindPart<rt::Text>(GetNode(), "Ongoing Value");
    targetValueText = daily::FindPart<rt::Text>(GetNode(), "Target Value");
    rewardedObj = daily::FindChild(GetNode(), "Rewarded");
    daily::SetActive(rewardedObj, false);
}

void KZUIDailyChallengeContentItemProgress::InitChallengeValues(KZChallengeType challengeType,
                                                                int goalValue) {
    if (targetValueText == nullptr) return;
    // A goal in seconds follows the language ("30 sec", "30 Sek."); a count is a bare number.
    rt::LocalizedText* localized = targetValueText->GetNode()->GetComponent<rt::LocalizedText>();
    const std::string target = std::to_string(goalValue);
    // The two daily totals are times: a goal of 30 passes \"30 \" as the prefix of the localised
    // seconds term. Other types take the branch below and show just \"30\".
    if (challengeType == KZChallengeType::AccelDailyTotal ||
        challengeType == KZChallengeType::BrakeDailyTotal) {
        if (localized == nullptr) localized = targetValueText->GetNode()->AddComponent<rt::LocalizedText>();
        localized->SetTerm(SecondsTerm, target + " ");
        return;
    }
    // The text node is reused from day to day, so a seconds term left by an earlier challenge is
    // cleared before the bare number is written.
    if (localized != nullptr) localized->SetTerm({});
    targetValueText->SetText(target);
}

void KZUIDailyChallengeContentItemProgress::SetChallengeState(KZChallengeState challengeState) {
    switch (challengeState) {
        case KZChallengeState::End:
            if (barImg) barImg->color = EndColor;
            daily::SetActive(rewardedObj, true);
            break;
        case KZChallengeState::Success:
            if (ongoingValueText && targetValueText) {
                // Takes the target text as it is displayed, so a count goal of 5 gives \"5 / \" in
                // front of the target's own \"5\".
                ongoingValueText->SetText(targetValueText->text + " / ");
                ongoingValueText->color = Black;
                targetValueText->color = Black;
            }
            if (barImg) barImg->color = SuccessColor;
            daily::SetActive(rewardedObj, false);
            break;
        case KZChallengeState::Ongoing:
            if (barImg) barImg->color = OngoingColor;
            daily::SetActive(rewardedObj, false);
            break;
        case KZChallengeState::None:
            break;
    }
}

void KZUIDailyChallengeContentItemProgress::SetChallengeOngoingValue(int ongoingValue, int goalValue) {
    // Progress past the goal is capped: 45 of 30 shows \"30 / \" and a full bar, while 12 of 30
    // shows \"12 / \" and fills 0.4 of it.
    const int shown = std::min(ongoingValue, goalValue);
    if (ongoingValueText) ongoingValueText->SetText(std::to_string(shown) + " / ");
    // A goal of zero or less counts as reached and fills the bar, which also avoids dividing by
    // zero.
    if (barImg)
        barImg->fillAmount = goalValue > 0 ? static_cast<float>(shown) / static_cast<float>(goalValue) : 1.0f;
}
