/*
 * Binds the names used in scene files to C++ types, enumerators and data members, so that scene
 * data can set up UI components without code for each one. Everything goes into the caller's
 * TypeRegistry through one function, which keeps no state of its own. Enums are entered first,
 * then plain components, then the two base types, each ahead of the types that inherit its fields.
 * The strings are the scene format and the member pointers are the code's side, so either can
 * differ from the other.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/SpriteField.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiImage.h"

namespace rt {

// A C++ member can be renamed here without touching scenes, since the compiler checks the pointer,
// but changing a string changes what scene files must say. A new component member stays out of
// reach of scene data until it gets a Field line.
void RegisterUiTypes(TypeRegistry& registry) {
    // Each name is paired with its enumerator explicitly, so reordering the enumerators in the
    // header does not change what a scene name means. A new enumerator needs its own pair here.
    registry.Enum<Alignment>("Alignment", {{"UpperLeft", Alignment::UpperLeft},
                                           {"UpperCenter", Alignment::UpperCenter},
                                           {"UpperRight", Alignment::UpperRight},
                                           {"MiddleLeft", Alignment::MiddleLeft},
                                           {"MiddleCenter", Alignment::MiddleCenter},
                                           {"MiddleRight", Alignment::MiddleRight},
                                           {"LowerLeft", Alignment::LowerLeft},
                                           {"LowerCenter", Alignment::LowerCenter},
                                           {"LowerRight", Alignment::LowerRight}});
    // Enums nested in a class are entered under a bare name without that class, so this one is
    // "ImageType" rather than "Type". Pick a name that stays distinct among all enums.
    registry.Enum<UiImage::Type>("ImageType",
                                 {{"Simple", UiImage::Type::Simple}, {"Filled", UiImage::Type::Filled}});
    registry.Enum<UiImage::FillOrigin>(
        "FillOrigin", {{"Left", UiImage::FillOrigin::Left}, {"Right", UiImage::FillOrigin::Right}});
    registry.Enum<ScrollRect::MovementType>("MovementType",
                                            {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                             {"Elastic", ScrollRect::MovementType::Elastic},
                                             {"Clamped", ScrollRect::MovementType::Clamped}});
    registry.Enum<GridLayoutGroup::Corner>("Corner", {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                      {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                      {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                      {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    registry.Enum<GridLayoutGroup::Constraint>(
        "Constraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                       {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                       {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});

    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // The sort order settles both drawing and touches: a canvas drawn later is also hit first.
    registry.Register<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder);
    // The fields combine in hit testing: with alpha 0 and interactable false the subtree takes no
    // touches, while alpha 0 with interactable true still does, unless blocksRaycasts is false.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Has no fields to set: its presence on a node is enough to clip the drawing and the touches
    // below it.
    registry.Register<RectMask>("RectMask");

    // Shared base of the three drawable types below. As raycastTarget sits here, a Text can catch
    // a finger just as an Image can; the press then goes to the first handler from it up through
    // its parents.
    registry.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // The scene name is "Image" while the class is UiImage, and "imageType" sets the member called
    // type.
    registry.Register<UiImage>("Image")
        .Inherit<Graphic>()
        .Field("sprite", &UiImage::sprite)
        .Field("imageType", &UiImage::type)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("preserveAspect", &UiImage::preserveAspect);
    registry.Register<RawImage>("RawImage")
        .Inherit<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvMin", &RawImage::uvMin)
        .Field("uvMax", &RawImage::uvMax);
    registry.Register<Text>("Text")
        .Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontFile", &Text::fontFile)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("followsTextSize", &Text::followsTextSize)
        .Field("shadow", &Text::shadow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);

    // Base of Button and Toggle, which take these four fields through Inherit instead of listing
    // them again.
    registry.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor);
    registry.Register<Button>("Button").Inherit<Selectable>().Field("onClick", &Button::onClickHandler);
    registry.Register<LocalizedText>("Localize").Field("term", &LocalizedText::term);
    registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // A toggle has two separate graphic fields: targetGraphic, inherited from Selectable, and its
    // own graphic. "onValueChanged" fills onValueChangedHandler, as "onClick" fills onClickHandler
    // on Button.
    registry.Register<Toggle>("Toggle")
        .Inherit<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("group", &Toggle::group)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChangedHandler);

    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // These values only describe the grid. Cells are placed when UiSystem walks the elements, so
    // code that needs positions before the next walk calls UiSystem::LayOut first.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("padding", &GridLayoutGroup::padding)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("fitWidth", &GridLayoutGroup::fitWidth)
        .Field("fitHeight", &GridLayoutGroup::fitHeight);
}

}  // namespace rt
