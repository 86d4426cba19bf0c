#pragma once
// The driver's view of the stage screens, as a player sees them: `stages` (each button of the
// grid: its stage and how it shows, "clear", "playable", "locked" or "hidden") and `preview`
// (the preview's title, arrow, cycles and O/X texts), plus `stage` (the stage being played,
// "1-7", or null) and `stageClear`.
namespace rt {
class Driver;
}

void AddStageDriverCommands(rt::Driver& driver);
