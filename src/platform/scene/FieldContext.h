#pragma once
// What a field needs while it is read from a scene file: the registry (enum and type names,
// handlers) and the lookup of nodes by scene path, from the component's node or ("/...") from the
// root of the file being read.
#include <string>
#include <string_view>

namespace rt {

class Node;
class Resources;
class TypeRegistry;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual const TypeRegistry& Registry() const = 0;
    // The node at a scene path, or null with `why` saying where the path broke off.
    virtual Node* FindNode(std::string_view path, std::string& why) const = 0;
    // Where resource fields (textures) are looked up; null when the scene has no resources.
    virtual Resources* GetResources() const { return nullptr; }
};

}  // namespace rt
