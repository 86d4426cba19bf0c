#pragma once
// Whether the desktop asks applications for less motion: GNOME's
// org.gnome.desktop.interface enable-animations set to false, read through GSettings. False when
// the schema or the key is not installed (another desktop, a bare machine), so the game never
// aborts over a missing schema. Only the game's own start-up reads it; tests never do.
namespace rt {

bool DesktopAsksForReducedMotion();

}  // namespace rt
