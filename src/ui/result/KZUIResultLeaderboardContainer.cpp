/*
 * Fills the four rows of the weekly leaderboard from the data manager's list and pops the box in.
 * Create looks up the rows and leaves the box inactive; each Show writes the date and the rows
 * again before the scale animation starts.
 */
#include "ui/result/KZUIResultLeaderboardContainer.h"

#include <glm/vec3.hpp>
#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "ui/result/KZUIResultLeaderboardItem.h"
#include "ui/result/KZUIResultLeaderboardTitleBar.h"

void KZUIResultLeaderboardContainer::Create() {
    rt::Node* node = GetNode();
    rt::Node* items = node->Find("Items");
    if (items == nullptr) items = node;
    for (int i = 0; i < ItemCount; ++i) {
        const std::string name = "Item " + std::to_string(i);
        rt::Node* row = items->Find(name);
        arrLeaderboardItem[i] = row != nullptr ? row->GetComponent<KZUIResultLeaderboardItem>() : nullptr;
        if (arrLeaderboardItem[i] == nullptr) {
            rt::Log::Error(items->Path() + ": the weekly top four has no row \"" + name + "\"");
            // The slot stays null and the other rows keep their index, so row 2 still shows entry
            // 2 when row 1 is missing.
            continue;
        }
        arrLeaderboardItem[i]->Create();
    }
    if (titleBar == nullptr)
        rt::Log::Error(node->Path() + ": KZUIResultLeaderboardContainer.titleBar is not set in the scene");
    node->SetActive(false);
}

void KZUIResultLeaderboardContainer::Show() {
    rt::Node* node = GetNode();
    node->SetActive(true);
    if (titleBar != nullptr) titleBar->EnsureDateText();
    UpdateItemData();
    // Ends a pop-in that is still running, so that two tweens never drive the scale at once.
    rt::Tween::CancelOwner(node);
    node->SetLocalScale(glm::vec3(2.0f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetEase(rt::Ease::OutBack).SetUnscaled();
}

void KZUIResultLeaderboardContainer::Hide() {
    rt::Node* node = GetNode();
    rt::Tween::CancelOwner(node);
    // A pop-in cut short leaves the node at an in-between size, so the normal scale is put back.
    node->SetLocalScale(glm::vec3(1.0f));
    node->SetActive(false);
}

void KZUIResultLeaderboardContainer::UpdateItemData() {
    const KZDataManager* data = KZDataManager::Instance();
    // Without a data manager the list counts as empty. With two entries rows 0 and 1 are filled
    // and rows 2 and 3 turn empty; entries past the fourth are ignored.
    const size_t count = data != nullptr ? data->lLeaderboardGlobalTopUserDataWeekly.size() : 0;
    for (size_t i = 0; i < arrLeaderboardItem.size(); ++i) {
        KZUIResultLeaderboardItem* row = arrLeaderboardItem[i];
        if (row == nullptr) continue;
        if (i < count)
            row->SetUserData(data->lLeaderboardGlobalTopUserDataWeekly[i]);
        else
            row->SetEmpty();
    }
}
