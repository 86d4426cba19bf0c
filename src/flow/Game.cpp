#include "flow/Game.h"

Game::Game(std::unique_ptr<rt::Backend> backend) : engine_(std::move(backend)) {}

Game::~Game() = default;
