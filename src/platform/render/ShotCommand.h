#pragma once
// The driver's `shot FILE.png`: renders the current frame (scene, particles, UI) at the game
// view's size and saves it as a PNG. Headless, the picture comes from a hidden GL context made
// on the first shot; with a window, from the window's renderer into an off-screen target.
// Replies {"ok":true,"file":"FILE.png"}, or {"ok":false,"error":"..."} when the name does not
// end in ".png", no GL context can be had, or the file cannot be written.
namespace rt {

class Driver;
class Engine;

void AddShotCommand(Driver& driver, Engine& engine);

}  // namespace rt
