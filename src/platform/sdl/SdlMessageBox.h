#pragma once
// A message box of the desktop, for an error the player must see before any game window opens
// (the line on standard error stays the record).
#include <string>

namespace rt {

// Shows `message` under `title` and waits for the player to close it; does nothing where no
// desktop can show one.
void ShowErrorMessageBox(const std::string& title, const std::string& message);

}  // namespace rt
