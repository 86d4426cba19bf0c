/*
 * Turns the character textures into a catalogue and shows one kind at a time in a grid of reused
 * buttons. Create() sizes the cells, counts the characters, makes the buttons and lets
 * AddCharacters() fill dicCharacterData and the name list of each kind. Show() walks one name list
 * and gives button i the entry of name i, so a button belongs to no kind. The buttons receive
 * pointers into dicCharacterData, and the purchase setters write to those same entries. Which
 * character is worn is read from KZDataManager.
 */
#include "daily/KZUICharacterScrollView.h"

#include <algorithm>

#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterPanel.h"
#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/render/MeshBuilder.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "world/KZTDCharacterTextures.h"

namespace {
constexpr float MinScreenRatio = 4.0f / 3.0f;
constexpr float MaxScreenRatio = 2.0f;
// The cube side whose cell of a face or flag picture is the character's icon.
constexpr int IconCubeSide = 1;
}  // namespace

// Clamps height / width to the range 4:3 to 2:1 and blends between the two sides. A 1080 x 1920
// view has ratio 1.778, so t = 0.444 / 0.667 = 0.667 and the side is 240 - 60 * 0.667 = 200, with
// a spacing of 20. A width of 0 counts as the tallest view and gives 180, which avoids a division
// by zero.
float KZUICharacterScrollView::GridCellSizeFor(int width, int height) {
    const float ratio = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : MaxScreenRatio;
    const float r = std::clamp(ratio, MinScreenRatio, MaxScreenRatio);
    const float t = (r - MinScreenRatio) / (MaxScreenRatio - MinScreenRatio);
    return WideScreenCellSize + (TallScreenCellSize - WideScreenCellSize) * t;
}

void KZUICharacterScrollView::Create() {
    rt::Node* node = GetNode();
    // 1. The grid's cells fit the view: larger on a tablet, smaller on a tall phone.
    rt::Node* content = node->Find("Viewport/Content");
    gridLayout = content != nullptr ? content->GetComponent<rt::GridLayoutGroup>() : nullptr;
    // Leaving here also skips the totals, the buttons and the catalogue, since the buttons are
    // made as children of this content node.
    if (gridLayout == nullptr) {
        rt::Log::Error(node->Path() +
                       ": the character grid has no child \"Viewport/Content\" with a GridLayoutGroup");
        return;
    }
    const rt::Screen& screen = rt::Screen::Current();
    const float cell = GridCellSizeFor(screen.width, screen.height);
    gridLayout->cellSize = glm::vec2(cell);
    gridLayout->spacing = glm::vec2(cell * SpacingShare);

    // 2. and 3. The sprites of the three folders, and the size of each kind.
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    if (loader == nullptr) {
        rt::Log::Error("KZUICharacterScrollView.Create: no resource loader; the catalogue stays empty");
        return;
    }
    rt::Resources& resources = loader->GetResources();
    auto list = [&resources](KZCharacterType kind) {
        return resources.ListFolder(KZTDCharacterTextures::FolderOf(kind), rt::Resources::kTextureExtensions);
    };
    const std::vector<std::string> patternSprites = list(KZCharacterType::Pattern);
    const std::vector<std::string> faceSprites = list(KZCharacterType::Face);
    const std::vector<std::string> flagSprites = list(KZCharacterType::Flag);
    // Whole characters only: 7 pattern sprites give 3 patterns, and AddCharacters() leaves out the
    // seventh in the same way. The divisors have to agree with FramesPerCharacter(), by which
    // AddCharacters() steps, or the totals and the button count no longer match the name lists.
    const int patterns = static_cast<int>(patternSprites.size()) / 2;
    const int faces = static_cast<int>(faceSprites.size()) / 4;
    const int flags = static_cast<int>(flagSprites.size());
    if (KZGameManager* game = KZGameManager::Instance()) {
        game->totalCharacterPatternCount = patterns;
        game->totalCharacterFaceCount = faces;
        game->totalCharacterFlagCount = flags;
    }
    for (const auto& [kind, sprites] : {std::pair{KZCharacterType::Pattern, &patternSprites},
                                        std::pair{KZCharacterType::Face, &faceSprites}}) {
        const std::size_t per = static_cast<std::size_t>(KZTDCharacterTextures::FramesPerCharacter(kind));
        if (sprites->size() % per != 0)
            rt::Log::Warning("KZUICharacterScrollView.Create: \"" + KZTDCharacterTextures::FolderOf(kind) +
                             "\" has " + std::to_string(sprites->size()) +
                             " sprites, not a whole number of characters of " + std::to_string(per) +
                             "; the last " + std::to_string(sprites->size() % per) + " are left out");
    }

    // 4. The buttons, as many as the largest kind needs.
    const int buttons = std::max({patterns, faces, flags});
    arrItemBtn.clear();
    for (int i = 0; i < buttons; ++i) {
        rt::Node* made = loader->Instantiate(ItemBtnTemplate, content);
        KZUICharacterItemBtn* button = made != nullptr ? made->GetComponent<KZUICharacterItemBtn>() : nullptr;
        // Stopping early leaves a shorter grid that still works, because Show() is bounded by the
        // number of buttons as well as by the names. The node is destroyed so that no cell without
        // a button stays behind.
        if (button == nullptr) {
            rt::Log::Error("KZUICharacterScrollView.Create: \"" + std::string(ItemBtnTemplate) +
                           "\" made no KZUICharacterItemBtn; the grid has " + std::to_string(i) + " buttons");
            if (made != nullptr) made->Destroy();
            break;
        }
        made->SetLocalScale(glm::vec3(1.0f));
        button->Create();
        arrItemBtn.push_back(button);
    }

    // 5. The characters: patterns, then faces, then flags.
    dicCharacterData.clear();
    arrPatternCharacterName.clear();
    arrFaceCharacterName.clear();
    arrFlagCharacterName.clear();
    AddCharacters(KZCharacterType::Pattern, patternSprites);
    AddCharacters(KZCharacterType::Face, faceSprites);
    AddCharacters(KZCharacterType::Flag, flagSprites);
}

// Needs a current SceneLoader, which Create() checks before calling. Frames are grouped purely by
// their place in the list: with 4 per face, sprites 0 to 3 are the first face and 4 to 7 the
// second. A single file missing from the middle of a folder therefore shifts the frames of the
// characters after it.
void KZUICharacterScrollView::AddCharacters(KZCharacterType kind, const std::vector<std::string>& sprites) {
    rt::Resources& resources = rt::SceneLoader::Current()->GetResources();
    KZDataManager* data = KZDataManager::Instance();
    const std::size_t per = static_cast<std::size_t>(KZTDCharacterTextures::FramesPerCharacter(kind));
    std::vector<std::string>& names = kind == KZCharacterType::Pattern ? arrPatternCharacterName
                                      : kind == KZCharacterType::Face  ? arrFaceCharacterName
                                                                       : arrFlagCharacterName;
    for (std::size_t first = 0; first + per <= sprites.size(); first += per) {
        const std::string name = std::string(KZTDCharacterTextures::KindWord(kind)) +
                                 std::string(KZTDCharacterTextures::SpriteName(sprites[first]));
        KZCharacterData entry;
        entry.characterType = kind;
        for (std::size_t i = first; i < first + per; ++i) {
            std::string why;
            // Pixel art: every texel a crisp square on the cube and in the grid.
            rt::TexturePtr texture = rt::TextureCache::Load(resources, sprites[i], true, &why);
            // A frame that fails to load is skipped and the character is kept, so arrTexture can
            // hold fewer frames than the kind has, or none.
            if (!texture) {
                rt::Log::Error("KZUICharacterScrollView.Create: character \"" + name + "\": \"" + sprites[i] +
                               "\" cannot be loaded (" + why + ")");
                continue;
            }
            entry.arrTexture.push_back(std::move(texture));
        }
        // The icon is the first frame that did load, which need not be the first sprite of the
        // group.
        if (!entry.arrTexture.empty()) {
            entry.sprite.texture = entry.arrTexture.front();
            // Faces and flags are pictures of the whole cube; their icon is the front side.
            if (kind != KZCharacterType::Pattern)
                rt::MeshBuilder::WholePictureCell(IconCubeSide, entry.sprite.uvMin, entry.sprite.uvMax);
        }
        entry.isPurchased = data != nullptr && data->IsCharacterPurchased(name);
        // emplace() leaves an existing entry alone, so the first character of a name wins. The
        // name is listed only after a successful insert, so each listed name has an entry and
        // appears once.
        if (!dicCharacterData.emplace(name, std::move(entry)).second) {
            rt::Log::Warning("KZUICharacterScrollView.Create: the character name \"" + name +
                             "\" is there twice; the second is left out");
            continue;
        }
        names.push_back(name);
    }
}

const std::vector<std::string>& KZUICharacterScrollView::NamesOf(KZCharacterType characterType) const {
    switch (characterType) {
        case KZCharacterType::Pattern:
            return arrPatternCharacterName;
        case KZCharacterType::Face:
            return arrFaceCharacterName;
        default:
            return arrFlagCharacterName;
    }
}

void KZUICharacterScrollView::Show(KZCharacterType characterType) {
    if (characterType != KZCharacterType::Pattern && characterType != KZCharacterType::Face &&
        characterType != KZCharacterType::Flag) {
        rt::Log::Warning(
            "\n\n ********* KAZEMO Error ********** \n KZUICharacterScrollView.Show: characterType " +
            std::to_string(static_cast<int>(characterType)) + " is none of the three kinds");
        return;
    }
    // The buttons are about to change character, so the old tick has to go first; otherwise it
    // could sit on whatever character that button shows next.
    if (selectedItemBtn != nullptr) selectedItemBtn->Unselected();
    const int price = KZUICharacterPanel::GetCharacterPrice(characterType);
    KZDataManager* data = KZDataManager::Instance();
    const std::string last = data != nullptr ? data->GetLastSelectedCharacter() : std::string();
    const std::vector<std::string>& names = NamesOf(characterType);
    std::size_t i = 0;
    for (; i < names.size() && i < arrItemBtn.size(); ++i) {
        KZUICharacterItemBtn* button = arrItemBtn[i];
        // AddCharacters() fills the lists together with the map, so operator[] finds an entry here
        // and creates none. A std::map does not move its elements when others are added, so the
        // pointer given to the button holds until the entry is erased.
        button->Show(&dicCharacterData[names[i]], names[i], price);
        if (names[i] == last) {
            selectedItemBtn = button;
            button->Selected();
        }
    }
    for (; i < arrItemBtn.size(); ++i)
        arrItemBtn[i]->Hide();
    if (gridLayout != nullptr) gridLayout->Layout();
    // Each kind's grid starts from its first row.
    if (rt::ScrollRect* scroll = GetNode()->GetComponent<rt::ScrollRect>()) {
        // Stopped first, so that a fling still running cannot carry the new grid away from the
        // top.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// A null itemBtn only takes away the old tick. After a purchase the catalogue entry is marked as
// owned before Selected() is called, so the change is already in place when the button updates.
void KZUICharacterScrollView::SetSelectedItem(KZUICharacterItemBtn* itemBtn, bool isJustPurchased) {
    if (selectedItemBtn != nullptr && selectedItemBtn != itemBtn) selectedItemBtn->Unselected();
    if (itemBtn == nullptr) return;
    if (isJustPurchased) {
        const auto entry = dicCharacterData.find(itemBtn->GetCharacterName());
        if (entry != dicCharacterData.end()) entry->second.isPurchased = true;
    }
    selectedItemBtn = itemBtn;
    itemBtn->Selected();
}

// Changes only the catalogue entry and makes no call to a button; an unknown name is ignored.
void KZUICharacterScrollView::SetDataPurchase(const std::string& characterName, bool isPurchased) {
    const auto entry = dicCharacterData.find(characterName);
    if (entry != dicCharacterData.end()) entry->second.isPurchased = isPurchased;
}

// Goes by the stored name and not by selectedItemBtn, so it works whichever kind the grid shows.
// The catalogue has to be built first. The list is returned by value, so a caller can change its
// copy without touching the entry.
std::vector<rt::TexturePtr> KZUICharacterScrollView::GetSelectedCharacterTexture() const {
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return {};
    const std::string name = data->GetLastSelectedCharacter();
    const auto entry = dicCharacterData.find(name);
    if (entry == dicCharacterData.end()) {
        rt::Log::Warning("KZUICharacterScrollView.GetSelectedCharacterTexture: the selected character \"" +
                         rt::Resources::Printable(name) + "\" is not in the catalogue; no textures");
        return {};
    }
    return entry->second.arrTexture;
}
