#pragma once
// Something attached to a node: a mesh, a collider, a UI element, a game behaviour.
#include <string_view>

namespace rt {

class Node;

class Component {
public:
    virtual ~Component() = default;
    Node* GetNode() const { return node_; }
    // The registered type name (what scene files call it); empty for unregistered types.
    virtual std::string_view TypeName() const { return {}; }
    // Called by the scene loader once every field the file sets is set and every reference is
    // resolved, before the tree is placed and activated (also for nodes that stay inactive).
    virtual void OnLoaded() {}

protected:
    // The node's active-in-hierarchy flag changed (behaviours turn this into enable/disable).
    virtual void OnHierarchyActiveChanged(bool active) {}
    // Called once right after the node has been given this component.
    virtual void OnAttached() {}

private:
    friend class Node;
    Node* node_ = nullptr;
};

}  // namespace rt
