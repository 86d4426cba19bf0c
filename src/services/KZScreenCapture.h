#pragma once
// A picture of the screen as the player sees it, for a share: taken from the renderer at the end
// of a frame, once the screen is drawn. Nothing is taken without a renderer or while the game
// takes no pictures (headless runs); a failed capture is logged with `who` and leaves `into`
// as it was.
namespace rt {
struct Image;
}  // namespace rt

bool CaptureCurrentScreen(rt::Image& into, const char* who);
