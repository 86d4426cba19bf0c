/*
 * Draws on the running engine's renderer and returns true only when the capture succeeded. A
 * missing engine, game or renderer gives false without a log.
 */
#include "services/KZScreenCapture.h"

#include <string>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

bool CaptureCurrentScreen(rt::Image& into, const char* who) {
    rt::Engine* engine = rt::Engine::Current();
    const KZGameManager* game = KZGameManager::Instance();
    // Tested before the renderer is acquired, so a run without pictures never asks the backend for
    // one.
    if (engine == nullptr || game == nullptr || !game->captureScreenshots) return false;
    rt::Renderer* renderer = engine->GetBackend().AcquireRenderer();
    if (renderer == nullptr) return false;
    std::string why;
    if (renderer->CaptureFrame(engine->Root(), rt::Screen::Current(), into, &why)) return true;
    rt::Log::Warning(std::string(who) + ": no picture for the share: " + why);
    return false;
}
