#pragma once
// A scene object: a name, an active flag, a parent and children, a local transform and components.
// Rotations are Euler angles in degrees applied z first, then x, then y; positions are in world units.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"

namespace rt {

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flags: the node's own, and whether it and all its parents are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. A node owns its children; AddChild takes ownership, DetachChild gives it back.
    Node* Parent() const { return parent_; }
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name);
    std::unique_ptr<Node> Detach();
    // Moves this node under another parent, keeping the local transform (or the world one).
    void SetParent(Node* newParent, bool keepWorldTransform = false);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // "Child/Grandchild": each part names a direct child; the first match is taken.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this node included) for a name.
    Node* FindDeep(std::string_view name);
    // The path from the root, "Root/Canvas/Home Panel", for messages.
    std::string Path() const;
    // Removes the node from its parent and deletes it with its subtree.
    void Destroy();

    // Local transform.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::vec3& LocalEulerAngles() const { return localEuler_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalScale(const glm::vec3& scale);

    // World transform.
    const glm::mat4& WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& worldPosition);
    // World rotation as a matrix (no scale) and as Euler angles in the same convention.
    glm::mat3 WorldRotation() const;
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& worldDegrees);
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : children_)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        for (const auto& child : children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Every node ever made gets a number; handy for owner keys and debugging.
    uint64_t Id() const { return id_; }

private:
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void MarkWorldDirty();

    std::string name_;
    uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat3 worldRotation_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool worldRotationDirty_ = true;
};

// Rotation matrix of Euler angles in degrees (z, then x, then y) and back.
glm::mat3 EulerToMatrix(const glm::vec3& degrees);
glm::vec3 MatrixToEuler(const glm::mat3& rotation);

}  // namespace rt
