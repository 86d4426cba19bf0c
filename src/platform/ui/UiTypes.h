#pragma once
// Registers the UI components, their scene-set fields and their enums for scene files.
// Scene names: RectTransform, Canvas, CanvasGroup, RectMask, Image (rt::UiImage), RawImage, Text,
// Button, Toggle, ToggleGroup, ScrollRect, GridLayoutGroup. Pictures (sprites, raw textures) are
// set from code once loaded, not from scene files.
namespace rt {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace rt
