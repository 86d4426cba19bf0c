/*
 * Keeps one entry per loaded scene, with its name and root node. Load builds the tree at once,
 * while Unload only marks the entry; OnLateUpdate then destroys the marked nodes and drops their
 * entries. Find skips marked entries, so a scene counts as gone as soon as Unload returns true.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"

namespace rt {

SceneManager::SceneManager(SceneLoader& loader, Node& root) : loader_(loader), root_(root) {
    if (current_) Log::Error("a second scene manager was made while one is live; the newest one is current");
    current_ = this;
}

SceneManager::~SceneManager() {
    // A newer manager may have taken over current_, and its pointer must survive this one's end.
    if (current_ == this) current_ = nullptr;
}

Node* SceneManager::Load(std::string_view name) {
    // An entry marked for unloading does not count, so the same name can be loaded again in that
    // frame, beside the old tree.
    if (Find(name)) {
        Log::Warning("scene \"" + std::string(name) + "\" is already loaded; it is not loaded twice");
        return Find(name);
    }
    Node* node = loader_.Instantiate("Scenes/" + std::string(name), &root_);
    if (!node) {
        Log::Error("scene \"" + std::string(name) + "\" could not be loaded");
        return nullptr;
    }
    node->SetName(std::string(name));
    scenes_.push_back({std::string(name), node, false});
    return node;
}

bool SceneManager::Unload(std::string_view name) {
    for (auto& scene : scenes_)
        if (scene.name == name && !scene.unloading) {
            scene.unloading = true;
            return true;
        }
    return false;
}

Node* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene.name == name && !scene.unloading) return scene.node;
    return nullptr;
}

void SceneManager::OnLateUpdate(Engine&) {
    for (auto& scene : scenes_)
        if (scene.unloading) scene.node->Destroy();
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](const Loaded& s) { return s.unloading; }),
                  scenes_.end());
}

}  // namespace rt
