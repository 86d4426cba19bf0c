#pragma once
// Whole scenes by name: "Splash" is the file "Scenes/Splash". Each loads additively under a node
// of its own, named after the scene, below the engine's root. Unloading is deferred to the end of
// the frame's updates, so a scene may unload itself from one of its own callbacks.
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/Backend.h"

namespace rt {

class Node;
class SceneLoader;

class SceneManager : public EngineModule {
public:
    SceneManager(SceneLoader& loader, Node& root);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current() { return current_; }

    // Loads the scene on top of the others; null (and the reason logged) when it cannot be read.
    Node* Load(std::string_view name);
    // Asks for the scene to go at the end of this frame's updates; false when it is not loaded.
    bool Unload(std::string_view name);
    Node* Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return Find(name) != nullptr; }

    void OnLateUpdate(Engine& engine) override;

private:
    struct Loaded {
        std::string name;
        Node* node;
        bool unloading;
    };
    static inline SceneManager* current_ = nullptr;
    SceneLoader& loader_;
    Node& root_;
    std::vector<Loaded> scenes_;
};

}  // namespace rt
