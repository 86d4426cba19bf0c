/*
 * Keeps a tree of scene objects in which parents own their children, and works out world
 * transforms and effective active flags down that tree. The local position, angles and scale are
 * the stored truth; the world matrix and world rotation are caches, marked stale down the subtree
 * by a change and rebuilt on the next read through the parents. Attaching and detaching mark both
 * caches and refresh the active flags, because both depend on the parent. Active changes reach a
 * node's components before its children.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace rt {
namespace {
// Starts at 1, so 0 is free to mean no node. The counter is not atomic, so nodes have to be made
// on one thread.
uint64_t nextNodeId = 1;

glm::mat4 LocalMatrix(const glm::vec3& position, const glm::vec3& euler, const glm::vec3& scale) {
    glm::mat4 m(EulerToMatrix(euler));
    // Scaling the columns puts the scale before the rotation: a point is scaled, then rotated,
    // then moved.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}
}  // namespace

glm::mat3 EulerToMatrix(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::mat4 ry = glm::rotate(glm::mat4(1.0f), r.y, glm::vec3(0, 1, 0));
    const glm::mat4 rx = glm::rotate(glm::mat4(1.0f), r.x, glm::vec3(1, 0, 0));
    const glm::mat4 rz = glm::rotate(glm::mat4(1.0f), r.z, glm::vec3(0, 0, 1));
    return glm::mat3(ry * rx * rz);
}

glm::vec3 MatrixToEuler(const glm::mat3& m) {
    // m = Ry * Rx * Rz; m[col][row]. Row 1, column 2 holds -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same axis and only
    // their combination is known. z becomes 0 and y takes it all: (90, 30, 10) comes back as (90,
    // 20, 0), the same rotation.
    if (sx > 0.99999f || sx < -0.99999f) {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles wrap upwards, so -90 is returned as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

Node::Node(std::string name) : name_(std::move(name)), id_(nextNodeId++) {}

Node::~Node() {
    // Children first, so the deepest objects go before the ones they may point at.
    while (!children_.empty())
        children_.pop_back();
    while (!components_.empty())
        components_.pop_back();
    // Children have reported themselves by now, and this node's lists are empty.
    if (Engine* engine = Engine::Current()) engine->OnNodeDestroyed(this);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Children depend on this node only through activeInHierarchy_, so an unchanged value ends the
// walk. Switching a node on under an inactive parent therefore notifies nobody.
void Node::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexing with a fresh size each turn keeps the loop valid when a callback appends a
    // component and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->OnHierarchyActiveChanged(now);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActiveInHierarchy();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->MarkWorldDirty();
    raw->RefreshActiveInHierarchy();
    return raw;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership moves out before the erase, which would otherwise delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    MarkWorldDirty();
    RefreshActiveInHierarchy();
    return self;
}

// newParent must lie outside this node's subtree, or the branch would end up owning itself.
void Node::SetParent(Node* newParent, bool keepWorldTransform) {
    if (newParent == nullptr && Engine::Current()) newParent = &Engine::Current()->Root();
    if (newParent == parent_ || newParent == nullptr) return;
    if (parent_ == nullptr) {
        Log::Error("Node::SetParent: \"" + name_ +
                   "\" has no parent, so nobody owns it to hand over; use AddChild");
        return;
    }
    // Copied before Detach, after which the matrix no longer includes the old parent.
    const glm::mat4 world = WorldMatrix();
    newParent->AddChild(Detach());
    if (keepWorldTransform) {
        // With the new parent at x = 10 and the node at world x = 12, local x becomes 2. Skew is
        // dropped, since a local transform cannot hold it.
        const glm::mat4 local = glm::inverse(newParent->WorldMatrix()) * world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        glm::decompose(local, scale, rotation, translation, skew, perspective);
        localPosition_ = translation;
        localScale_ = scale;
        localEuler_ = MatrixToEuler(glm::mat3_cast(rotation));
        MarkWorldDirty();
    }
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

// An empty path gives this node. There is no backtracking: with two children named A, "A/B" looks
// only in the first.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        // npos + 1 wraps to 0, so without this break the last part would be searched for again.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(node);
}

Node* Node::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& child : children_)
        if (Node* found = child->FindDeep(name)) return found;
    return nullptr;
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// A node without a parent deletes itself, so it must come from new and have no other owner, such
// as a unique_ptr.
void Node::Destroy() {
    if (parent_) {
        Detach();  // the returned owner deletes us here
    } else {
        delete this;
    }
}

void Node::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    localEuler_ = degrees;
    MarkWorldDirty();
}

void Node::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

// Reading a child's cache first refreshes the same cache in its parent, which is why two stale
// caches here prove the children stale. With just one stale, a child may still hold a fresh copy
// of the other, so the walk goes on.
void Node::MarkWorldDirty() {
    // A node whose two caches are both stale has stale children too.
    if (worldDirty_ && worldRotationDirty_) return;
    worldDirty_ = true;
    worldRotationDirty_ = true;
    for (const auto& child : children_)
        child->MarkWorldDirty();
}

// The reference points at the cache, which a later read may overwrite; copy it to keep a value
// across changes.
const glm::mat4& Node::WorldMatrix() const {
    if (worldDirty_) {
        const glm::mat4 local = LocalMatrix(localPosition_, localEuler_, localScale_);
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Node::Position() const {
    return glm::vec3(WorldMatrix()[3]);
}

// Under a parent at x = 10 with scale 2, world x = 14 is stored as local x = 2. A zero scale in
// the parent chain leaves no inverse to use.
void Node::SetPosition(const glm::vec3& worldPosition) {
    SetLocalPosition(parent_
                         ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(worldPosition, 1.0f))
                         : worldPosition);
}

// Built from rotations alone, so scale never enters and the transpose is the inverse, as
// SetEulerAngles needs.
glm::mat3 Node::WorldRotation() const {
    if (worldRotationDirty_) {
        const glm::mat3 local = EulerToMatrix(localEuler_);
        worldRotation_ = parent_ ? parent_->WorldRotation() * local : local;
        worldRotationDirty_ = false;
    }
    return worldRotation_;
}

glm::vec3 Node::EulerAngles() const {
    return MatrixToEuler(WorldRotation());
}

void Node::SetEulerAngles(const glm::vec3& worldDegrees) {
    const glm::mat3 world = EulerToMatrix(worldDegrees);
    // With the parent turned 90 about y, a world y of 120 is stored as local 30.
    SetLocalEulerAngles(parent_ ? MatrixToEuler(glm::transpose(parent_->WorldRotation()) * world)
                                : worldDegrees);
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

// The component has its node and its place in the list before OnAttached runs, so that callback
// can already use both.
Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    raw->OnAttached();
    return raw;
}

}  // namespace rt
