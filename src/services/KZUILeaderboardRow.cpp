/*
 * Binds the four children of a row by name and paints a score into them. Create must run before
 * SetScore, which leaves out a part that was not found, so an incomplete row still shows the rest.
 */
#include "services/KZUILeaderboardRow.h"

#include "flow/KZGlobalFunctions.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {
template <class T>
T* KZUILeaderboardRowPart(rt::Node* row, const char* name) {
    rt::Node* child = row->Find(name);
    T* part = child != nullptr ? child->GetComponent<T>() : nullptr;
    // Covers both a missing child and one without the wanted component; either way the caller gets
    // null.
    if (part == nullptr)
        rt::Log::Error(row->Path() + ": the leaderboard row has no usable child \"" + name + "\"");
    return part;
}
}  // namespace

void KZUILeaderboardRow::Create() {
    rt::Node* node = GetNode();
    bgImg = KZUILeaderboardRowPart<rt::UiImage>(node, "Bg");
    rankText = KZUILeaderboardRowPart<rt::Text>(node, "Rank");
    nameText = KZUILeaderboardRowPart<rt::Text>(node, "Name");
    scoreText = KZUILeaderboardRowPart<rt::Text>(node, "Score");
}

std::string KZUILeaderboardRow::RankText(int64_t rank) {
    // Ranks go through the same number formatter as scores, so both columns follow one style.
    return KZGlobalFunctions::GetModifiedNumberText(rank);
}

std::string KZUILeaderboardRow::ScoreText(int64_t value) {
    return KZGlobalFunctions::GetModifiedNumberText(value);
}

void KZUILeaderboardRow::SetScore(const rt::GameServiceScore& score, bool isOwn) {
    const glm::vec4& ink = isOwn ? ownTextColor : textColor;
    // Both colours are set on each call because rows are reused: one that was highlighted for the
    // player must turn plain again for someone else's score.
    if (bgImg != nullptr) bgImg->color = isOwn ? ownRowColor : rowColor;
    for (rt::Text* text : {rankText, nameText, scoreText})
        if (text != nullptr) text->color = ink;
    if (rankText != nullptr) rankText->SetText(RankText(score.rank));
    if (nameText != nullptr) nameText->SetText(score.displayName);
    if (scoreText != nullptr) scoreText->SetText(ScoreText(score.value));
}
