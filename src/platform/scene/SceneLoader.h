#pragma once
// Builds node trees from JSON scene and template files ("Scenes/Main", "Prefabs/TD/Car/Lv3").
// Scenes and templates share one format; a scene is just the template the game loads first.
//
// File format. A file holds one node, the root of the tree. A node is an object:
//
//   {
//     // comments are allowed
//     "name": "Car Lv3",               // default: the last part of the resource path (children: "Node")
//     "active": true,                  // default true
//     "position": [0, 0.5, 0],         // local, world units; default [0, 0, 0]
//     "rotation": [0, 90, 0],          // local Euler angles in degrees (z, then x, then y); default 0
//     "scale": [1, 1, 1],              // or one number for all three; default 1
//     "components": [
//       {"type": "KZTDCar", "moveSpeedMultiplier": 1.2, "shadowTrans": "Shadow"},
//       {"type": "KZTDCarLaneChange", "enabled": false}
//     ],
//     "children": [
//       {"name": "Shadow", "position": [0, 0.01, 0]},
//       {"template": "Prefabs/PS/Car Smoke", "name": "Smoke L", "position": [-0.3, 0.2, -1]}
//     ]
//   }
//
// A component names its registered type ("type"); its other keys are the type's scene-set fields
// (TypeRegistry.h, FieldCodec.h for the value forms); "enabled" (behaviours only) starts it
// disabled. A child with "template" is an instance of another file, given by resource path; it
// may override only "name", "active", "position", "rotation" and "scale" of that file's root.
//
// Node paths in reference fields: "Body/Shadow" walks children from the component's own node,
// "." is that node, ".." its parent; a path starting with "/" starts at the root of the file the
// component is written in ("/" alone is that root). A path never climbs above that root, so a
// template means the same wherever it is instantiated. null leaves a reference empty.
//
// Loading. The whole tree is built inactive, then every field is set and every reference resolved,
// and only then is the tree placed under its parent and activated, so a behaviour's OnEnable
// already sees its fields. Mistakes are logged with the file, the node path, the type and the
// field, and loading goes on: an unknown type is left out, an unknown or mistyped field keeps its
// default, a reference that does not resolve stays null. Only a file that cannot be read or parsed,
// whose root is not an object, or that includes itself (directly or through other templates) is
// refused as a whole.
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

class SceneLoader {
public:
    // Deeper trees (nested templates counted) are cut off with an error.
    static constexpr int kMaxDepth = 64;

    SceneLoader(Resources& resources, const TypeRegistry& registry)
        : resources_(resources), registry_(registry) {
        current_ = this;
    }
    ~SceneLoader() {
        if (current_ == this) current_ = nullptr;
    }
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The loader made last (the running game's), for objects that copy templates at their
    // Create (a ring of effects, a pool of cars); null when there is none.
    static SceneLoader* Current() { return current_; }
    Resources& GetResources() const { return resources_; }

    // Instantiates a template (or a scene) under `parent`; a null parent means the engine's root.
    // Returns the new root, or null with the reason logged.
    Node* Instantiate(std::string_view path, Node* parent);
    Node* LoadScene(std::string_view path, Node* parent) { return Instantiate(path, parent); }

    // The same tree, owned by nobody yet (pools, tests). It is active unless its file says not.
    std::unique_ptr<Node> Build(std::string_view path);
    // From a parsed document; `origin` names it in messages. Its templates come from the resources.
    std::unique_ptr<Node> BuildFromJson(const nlohmann::json& document, std::string_view origin);

    // Problems logged by the last load (0 = it loaded exactly as written).
    int LastErrorCount() const { return lastErrorCount_; }

    // The child paths ("Bg", "Content/Yes Btn") that do not exist under `root`, in the given order;
    // for tests that check every child a screen looks up in its Create.
    static std::vector<std::string> MissingChildren(const Node& root,
                                                    std::span<const std::string_view> childPaths);
    static std::vector<std::string> MissingChildren(const Node& root,
                                                    std::initializer_list<std::string_view> childPaths) {
        return MissingChildren(root,
                               std::span<const std::string_view>(childPaths.begin(), childPaths.size()));
    }

private:
    class Builder;
    std::unique_ptr<Node> BuildInactive(std::string_view path, const nlohmann::json* document,
                                        std::string_view origin, bool& rootActive);

    static inline SceneLoader* current_ = nullptr;
    Resources& resources_;
    const TypeRegistry& registry_;
    int lastErrorCount_ = 0;
};

}  // namespace rt
