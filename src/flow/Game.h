#pragma once
// The whole game: owns the engine, the scene and, as they arrive, every manager, container and
// panel. Each test builds a fresh Game, so nothing leaks from one test to the next.
#include <memory>

#include "platform/loop/Backend.h"
#include "platform/loop/Engine.h"

class Game {
public:
    explicit Game(std::unique_ptr<rt::Backend> backend);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    rt::Engine& GetEngine() { return engine_; }

private:
    rt::Engine engine_;
};
