#pragma once
// One replay from its first frame to its last, in a game of its own.
#include <memory>
#include <string>

#include "bot/BotReport.h"
#include "flow/Game.h"
#include "platform/loop/Backend.h"
#include "replay/ReplayFile.h"

struct ReplayOutcome {
    bool same = false;       // the game came to every state the recording holds
    std::string difference;  // else the first that differed: the file, the frame, what
    std::string writeError;  // a re-recording that could not be written
    BotReport report;
};

// Plays `file` back in a new game made on `backend` with `options` (their folders should be
// fresh). The game starts as the recording's did: its seed, its calendar clock, its language and
// the desktop's motion preference, and shows no desktop notification. With `rerecordPath` the
// same input is recorded again there, with the checks of the game as it plays now (differences
// are then warnings, not failures).
ReplayOutcome PlayReplay(const ReplayFile& file, const std::string& fileName,
                         std::unique_ptr<rt::Backend> backend, GameOptions options,
                         const std::string& rerecordPath = {});
