/*
 * Writes one leaderboard entry, or placeholders, into three texts that Create looks up by child
 * name. Create has to run first, since both setters skip a text that is still null.
 */
#include "ui/result/KZUIResultLeaderboardItem.h"

#include <string>

#include "flow/KZGlobalFunctions.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace {
// A missing child and a child without a Text end the same way: one error line and a null result.
rt::Text* KZUIResultLeaderboardItemText(rt::Node* row, const char* name) {
    rt::Node* child = row->Find(name);
    rt::Text* text = child != nullptr ? child->GetComponent<rt::Text>() : nullptr;
    if (text == nullptr) rt::Log::Error(row->Path() + ": the leaderboard row has no text \"" + name + "\"");
    return text;
}
}  // namespace

void KZUIResultLeaderboardItem::Create() {
    rt::Node* node = GetNode();
    rankText = KZUIResultLeaderboardItemText(node, "Rank");
    nameText = KZUIResultLeaderboardItemText(node, "Name");
    scoreText = KZUIResultLeaderboardItemText(node, "Score");
}

void KZUIResultLeaderboardItem::SetUserData(const KZLeaderboardUserData& userData) {
    if (rankText != nullptr) rankText->SetText(KZGlobalFunctions::GetModifiedNumberText(userData.rank));
    if (nameText != nullptr) nameText->SetText(userData.name);
    if (scoreText != nullptr)
        scoreText->SetText(KZGlobalFunctions::GetModifiedNumberText(userData.score) + " points");
}

// Overwrites all three texts, so a row that held a player at an earlier showing keeps nothing of
// that entry.
void KZUIResultLeaderboardItem::SetEmpty() {
    if (rankText != nullptr) rankText->SetText("-");
    if (nameText != nullptr) nameText->SetText("Unknown");
    if (scoreText != nullptr) scoreText->SetText("??? points");
}
