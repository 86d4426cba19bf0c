/*
 * Turns JSON scene documents into node trees in two phases. FillNode first walks the JSON,
 * creating nodes and components and expanding templates in place, while each component's fields
 * are only queued. ResolveFields then reads the queued fields, when every node a path may name
 * exists, and calls OnLoaded on the components. The root stays inactive throughout and gets its
 * wanted active state only at the end, from Instantiate, Build or BuildFromJson. Errors are logged
 * and counted and the load goes on, except when a template includes itself, which drops the whole
 * tree.
 */
#include "platform/scene/SceneLoader.h"

#include <cmath>
#include <deque>
#include <limits>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Behaviour.h"

namespace rt {

namespace {
using fieldcodec::Expected;
using nlohmann::json;

constexpr const char* kNodeKeys = "name, active, position, rotation, scale, components, children, template";
constexpr const char* kInstanceKeys = "template, name, active, position, rotation, scale";

// Gives the default name of a node made from a file: "ui/Home" becomes "Home", and a path without
// a slash is taken whole.
std::string LastPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Node lookup for reference fields: from the component's node, or ("/...") from its file's root.
class ReferenceContext : public FieldContext {
public:
    ReferenceContext(const TypeRegistry& registry, Resources& resources, Node& node, Node& fileRoot)
        : registry_(registry), resources_(resources), node_(node), fileRoot_(fileRoot) {}

    const TypeRegistry& Registry() const override { return registry_; }
    Resources* GetResources() const override { return &resources_; }

    Node* FindNode(std::string_view path, std::string& why) const override {
        // An empty path is an error rather than the component's own node; "." names that node and
        // "/" alone names the file's root.
        if (path.empty()) {
            why = "empty node path (use null for no node)";
            return nullptr;
        }
        Node* at = &node_;
        std::string_view rest = path;
        if (rest.front() == '/') {
            at = &fileRoot_;
            rest.remove_prefix(1);
        }
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            if (part == "..") {
                // Stopping at the file's root keeps a template's paths inside the template, so
                // they mean the same wherever it is placed. From Root/Panel/Icon, "../Title" finds
                // Root/Panel/Title, while "../../.." is refused.
                if (at == &fileRoot_ || at->Parent() == nullptr) {
                    why = "node path \"" + std::string(path) + "\" climbs above \"" + fileRoot_.Name() +
                          "\", the root of its file";
                    return nullptr;
                }
                // Empty parts and "." are skipped here, so "A//B" and "A/./B" both mean "A/B".
                at = at->Parent();
            } else if (!part.empty() && part != ".") {
                // The part holds no slash and is not empty, so Find looks only at direct children
                // and takes the first of that name.
                Node* next = at->Find(part);
                if (next == nullptr) {
                    why = "node path \"" + std::string(path) + "\" does not resolve: \"" + at->Name() +
                          "\" has no child \"" + std::string(part) + "\"";
                    return nullptr;
                }
                at = next;
            }
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        return at;
    }

private:
    const TypeRegistry& registry_;
    Resources& resources_;
    Node& node_;
    Node& fileRoot_;
};
}  // namespace

// One load: the files it reads, the components whose fields wait for the whole tree.
class SceneLoader::Builder {
public:
    struct File {
        std::string resource;  // resource path, or the origin of a document given directly
        std::string path;      // the file on disk (empty for a document given directly)
        Node* root = nullptr;
    };

    Builder(Resources& resources, const TypeRegistry& registry, Node& outerRoot)
        : resources_(resources), registry_(registry), outerRoot_(outerRoot) {}

    // The returned reference stays valid while more files are added, since push_back on a deque
    // does not move its elements. The include stack and the pending fields rely on that.
    const File& AddFile(std::string resource, std::string path, Node* root) {
        files_.push_back(File{std::move(resource), std::move(path), root});
        return files_.back();
    }

    // The outermost file must be opened before FillNode runs, or a template that leads back to it
    // would not be recognised at once as including itself.
    void Open(const File& file) { includeStack_.push_back(&file); }

    void FillNode(Node& node, const json& object, const File& file, int depth) {
        // Children and template expansions share one depth count. AddChildren checks the depth
        // before it descends, so this limit is met through templates, for example a long chain of
        // files that each name the next.
        if (depth > kMaxDepth) {
            Error(
                file, node,
                "templates nest deeper than " + std::to_string(kMaxDepth) + " levels; this one is left out");
            return;
        }
        const auto templatePath = object.find("template");
        if (templatePath != object.end()) {
            ExpandTemplate(node, *templatePath, file, depth);
            if (fatal) return;
            // Applied after the template's own content, so the instance's values win: a template
            // at scale 2 placed with "scale": 3 ends up at 3.
            ApplyNodeKeys(node, object, file, depth, true);
        } else {
            ApplyNodeKeys(node, object, file, depth, false);
        }
    }

    // Sets every field of every component made, once the whole tree exists.
    void ResolveFields() {
        // Fields wait until here because a reference may name a node that comes later in the file,
        // or a component on it. Each entry gets a context with its own node and its own file's
        // root, so "/..." resolves within the file that wrote it.
        for (const Pending& p : pending_) {
            ReferenceContext context(registry_, resources_, *p.node, *p.file->root);
            for (const auto& [key, value] : p.object->items()) {
                // These two were already handled by AddComponents and are not fields.
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* field = p.type->FindField(key);
                const std::string where = "component " + p.type->name + ": ";
                if (field == nullptr) {
                    Error(
                        *p.file, *p.node,
                        where + "unknown field \"" + key + "\" (known fields: " + p.type->FieldNames() + ")");
                    continue;
                }
                std::string why;
                // A failed field is reported and the loop goes on, so one bad value does not cost
                // the component its other fields.
                const FieldRead read = field->read(*p.component, value, context, why);
                if (read == FieldRead::Ok) continue;
                Error(*p.file, *p.node,
                      where + "field \"" + key + "\" (" + field->describe(registry_) + "): " + why +
                          (read == FieldRead::Failed ? "; the field keeps its default"
                                                     : "; those items stay empty"));
            }
        }
        // A second pass, so that in OnLoaded() a component can rely on the fields of the others
        // having been read too, whatever their order in the file.
        for (const Pending& p : pending_)
            p.component->OnLoaded();
    }

    // Set only when a template includes itself. The callers up the recursion then return without
    // further work, and BuildInactive gives null.
    bool fatal = false;
    bool rootActive = true;
    int errors = 0;

private:
    // Holds plain pointers, so what they point at must outlive ResolveFields: the tree owns the
    // component and node, files_ the file, and the loaded document or the caller the JSON object.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const json* object;
        Node* node;
        const File* file;
    };

    void Error(const File& file, const Node& node, const std::string& message) {
        ++errors;
        std::string label = "\"" + file.resource + "\"";
        if (!file.path.empty()) label += " (" + file.path + ")";
        Log::Error(label + ", node \"" + PathInFile(node, file) + "\": " + message);
    }

    // Climbs from the node to the file's root and puts each name in front, giving for example
    // "Home/Row/Icon". For a node inside a template the path starts at the template's root,
    // matching the file named in the message.
    static std::string PathInFile(const Node& node, const File& file) {
        std::string path = node.Name();
        for (const Node* at = &node; at != file.root && at->Parent() != nullptr;) {
            at = at->Parent();
            path = at->Name() + "/" + path;
        }
        return path;
    }

    void ExpandTemplate(Node& node, const json& value, const File& file, int depth) {
        if (!value.is_string()) {
            Error(file, node, "\"template\": " + Expected("a resource path (string)", value));
            return;
        }
        const auto& path = value.get_ref<const std::string&>();
        // The lowest-ranking name: the template's own "name" replaces it, and then the instance's.
        // A template that fails to load still leaves a node that can be recognised.
        node.SetName(LastPart(path));
        std::shared_ptr<const json> document = resources_.LoadJson(path);
        if (!document) {
            Error(file, node,
                  "template \"" + Resources::Printable(path) +
                      "\" cannot be loaded (see above); the node stays empty");
            return;
        }
        const std::string filePath = resources_.ResolveJsonPath(path).string();
        // Compares files on disk, so two spellings of one resource path still match. The stack
        // holds only files being expanded right now, so using the same template twice side by side
        // is fine. If A includes B and B includes A, the stack is A, B and the message reads "A ->
        // B -> A".
        for (std::size_t i = 0; i < includeStack_.size(); ++i) {
            if (includeStack_[i]->path != filePath) continue;
            std::string chain;
            for (std::size_t j = i; j < includeStack_.size(); ++j)
                chain += includeStack_[j]->resource + " -> ";
            Error(
                file, node,
                "template \"" + path + "\" includes itself (" + chain + path + "); nothing is instantiated");
            fatal = true;
            return;
        }
        if (!document->is_object()) {
            Error(file, node,
                  "template \"" + path + "\": its root must be a node (JSON object); the node stays empty");
            return;
        }
        documents_.push_back(document);
        // This node becomes the root of the inner file, which is where that file's "/..." paths
        // start and its ".." paths end.
        const File& inner = AddFile(path, filePath, &node);
        includeStack_.push_back(&inner);
        FillNode(node, *document, inner, depth + 1);
        includeStack_.pop_back();
    }

    // Returns true only when out holds a complete value. A missing key gives false without an
    // error and a bad one gives false with an error; in both cases the caller leaves the transform
    // as it was.
    bool ReadVec3(const File& file, Node& node, const json& object, const char* key, glm::vec3& out) {
        const auto it = object.find(key);
        if (it == object.end()) return false;
        std::string why;
        // Only "scale" may be a single number: 2 means (2, 2, 2). The range is checked as a double
        // because a value such as 1e39 does not fit a float.
        if (std::string_view(key) == "scale" && it->is_number()) {
            const double uniform = it->get<double>();
            if (std::isfinite(uniform) && std::fabs(uniform) <= std::numeric_limits<float>::max()) {
                out = glm::vec3(static_cast<float>(uniform));
                return true;
            }
            why = Expected("a number in a float's range", *it);
        } else if (fieldcodec::ReadFloats(*it, &out[0], 3, why)) {
            return true;
        }
        Error(file, node, "\"" + std::string(key) + "\": " + why + "; it keeps its default");
        return false;
    }

    void ApplyNodeKeys(Node& node, const json& object, const File& file, int depth, bool instance) {
        // A fixed order, whatever the order in the file: the node's own components register with the
        // engine (and so update) before those of its children.
        if (const auto name = object.find("name"); name != object.end()) {
            if (!name->is_string()) {
                Error(file, node, "\"name\": " + Expected("a string", *name));
            } else {
                node.SetName(name->get<std::string>());
                if (node.Name().find('/') != std::string::npos)
                    Error(file, node, "the name contains \"/\", so no path can reach this node");
            }
        }
        // A root that is itself a template instance passes here once for the template and once for
        // the outer document, so the outer "active" is the one that remains.
        if (const auto active = object.find("active"); active != object.end()) {
            if (!active->is_boolean()) {
                Error(file, node, "\"active\": " + Expected("true or false", *active));
            } else if (&node == &outerRoot_) {
                rootActive = active->get<bool>();  // the root stays inactive until the tree is complete
            } else {
                node.SetActive(active->get<bool>());
            }
        }
        // One variable serves the three keys, which works because it is used only after ReadVec3
        // returned true.
        glm::vec3 v(0.0f);
        if (ReadVec3(file, node, object, "position", v)) node.SetLocalPosition(v);
        if (ReadVec3(file, node, object, "rotation", v)) node.SetLocalEulerAngles(v);
        if (ReadVec3(file, node, object, "scale", v)) node.SetLocalScale(v);

        // A pass for reporting only: a misspelt key such as "postion" gets an error instead of
        // being dropped silently, and the rest of the node is still built.
        for (const auto& [key, value] : object.items()) {
            const bool known = key == "name" || key == "active" || key == "position" || key == "rotation" ||
                               key == "scale" || key == "template";
            if (known) continue;
            if (key == "components" || key == "children") {
                if (instance)
                    Error(file, node,
                          "\"" + key + "\" is ignored: a template instance takes only " + kInstanceKeys);
                continue;
            }
            Error(file, node, "unknown key \"" + key + "\" (a node takes " + kNodeKeys + ")");
        }
        // The template has already supplied the components and children, so an instance changes
        // only the name, the active flag and the transform.
        if (instance) return;
        if (const auto components = object.find("components"); components != object.end())
            AddComponents(node, *components, file);
        if (const auto children = object.find("children"); children != object.end())
            AddChildren(node, *children, file, depth);
    }

    void AddComponents(Node& node, const json& list, const File& file) {
        if (!list.is_array()) {
            Error(file, node, "\"components\": " + Expected("a list (JSON array)", list));
            return;
        }
        // A faulty entry is reported and skipped, so the components after it are still made.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& item = list[i];
            const std::string which = "component " + std::to_string(i);
            if (!item.is_object()) {
                Error(file, node, which + ": " + Expected("an object with a \"type\"", item));
                continue;
            }
            const auto type = item.find("type");
            if (type == item.end() || !type->is_string()) {
                Error(file, node, which + " has no \"type\" (a string naming a registered component type)");
                continue;
            }
            const auto& typeName = type->get_ref<const std::string&>();
            const TypeInfo* info = registry_.Find(typeName);
            if (info == nullptr) {
                Error(file, node,
                      "unknown component type \"" + typeName + "\" (known types: " + registry_.TypeNames() +
                          "); it is left out");
                continue;
            }
            if (!info->create) {
                Error(file, node,
                      "component type \"" + typeName +
                          "\" cannot be created from a scene file (abstract or "
                          "no default constructor); it is left out");
                continue;
            }
            // Attaching calls OnAttached() right away, when the component still has its default
            // field values; code that needs the scene's values belongs in OnLoaded().
            Component* component = node.AddComponent(info->create());
            if (const auto enabled = item.find("enabled"); enabled != item.end()) {
                auto* behaviour = dynamic_cast<Behaviour*>(component);
                if (!enabled->is_boolean())
                    Error(file, node,
                          "component " + typeName + ": \"enabled\": " + Expected("true or false", *enabled));
                else if (behaviour == nullptr)
                    Error(file, node, "component " + typeName + ": \"enabled\" applies to behaviours only");
                else
                    behaviour->SetEnabled(enabled->get<bool>());
            }
            // The address of item stays good because list[i] refers into the JSON document itself,
            // not to a copy.
            pending_.push_back(Pending{component, info, &item, &node, &file});
        }
    }

    void AddChildren(Node& node, const json& list, const File& file, int depth) {
        if (!list.is_array()) {
            Error(file, node, "\"children\": " + Expected("a list (JSON array)", list));
            return;
        }
        // Checked once for the whole list, so a level that is too deep gives one error instead of
        // one per child.
        if (depth + 1 > kMaxDepth) {
            Error(
                file, node,
                "nodes nest deeper than " + std::to_string(kMaxDepth) + " levels; the children are left out");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_object()) {
                Error(file, node,
                      "child " + std::to_string(i) + ": " + Expected("a node (JSON object)", list[i]));
                continue;
            }
            // A placeholder name, used when the child has neither a "name" nor a template to take
            // one from.
            Node* child = node.CreateChild("Node");
            FillNode(*child, list[i], file, depth + 1);
            if (fatal) return;
        }
    }

    Resources& resources_;
    const TypeRegistry& registry_;
    Node& outerRoot_;
    std::deque<File> files_;  // a deque: the pending fields point at their file
    std::vector<const File*> includeStack_;
    std::vector<std::shared_ptr<const json>> documents_;  // kept alive until the fields are read
    std::vector<Pending> pending_;
};

// Takes either a path to load or, when document is not null, a ready document with origin as its
// label in messages. Gives null if the file does not load, its root is not an object or a template
// includes itself. Other errors still give a tree, so callers that care must look at the error
// count as well. rootActive is written only on success.
std::unique_ptr<Node> SceneLoader::BuildInactive(std::string_view path, const json* document,
                                                 std::string_view origin, bool& rootActive) {
    lastErrorCount_ = 0;
    // Keeps the outermost document alive to the end of this function, because the pending fields
    // point into it.
    std::shared_ptr<const json> loaded;
    std::string filePath;
    if (document == nullptr) {
        loaded = resources_.LoadJson(path);
        if (!loaded) {
            lastErrorCount_ = 1;
            Log::Error("template \"" + Resources::Printable(path) + "\" not instantiated");
            return nullptr;
        }
        document = loaded.get();
        filePath = resources_.ResolveJsonPath(path).string();
        origin = path;
    }
    if (!document->is_object()) {
        lastErrorCount_ = 1;
        Log::Error(
            "\"" + Resources::Printable(origin) + "\"" + (filePath.empty() ? "" : " (" + filePath + ")") +
            ": the root must be a node (JSON object), not " + document->type_name() + "; not instantiated");
        return nullptr;
    }
    auto root = std::make_unique<Node>(LastPart(origin));
    root->SetActive(false);  // nothing is enabled before every field is set
    Builder builder(resources_, registry_, *root);
    const auto& file = builder.AddFile(std::string(origin), filePath, root.get());
    builder.Open(file);
    builder.FillNode(*root, *document, file, 0);
    if (!builder.fatal) builder.ResolveFields();
    lastErrorCount_ = builder.errors;
    // Leaving here destroys root and with it the nodes and components built so far.
    if (builder.fatal) return nullptr;
    rootActive = builder.rootActive;
    return root;
}

Node* SceneLoader::Instantiate(std::string_view path, Node* parent) {
    if (parent == nullptr) {
        Engine* engine = Engine::Current();
        if (engine == nullptr) {
            lastErrorCount_ = 1;
            Log::Error("template \"" + Resources::Printable(path) +
                       "\" not instantiated: no parent was given and no engine is running (Build() makes a "
                       "free tree)");
            return nullptr;
        }
        parent = &engine->Root();
    }
    bool active = true;
    std::unique_ptr<Node> root = BuildInactive(path, nullptr, {}, active);
    if (!root) return nullptr;
    // Placed while still inactive and activated afterwards, so components are told of becoming
    // active only once they stand under their final parent. The parent owns the node; the returned
    // pointer is only for use.
    Node* placed = parent->AddChild(std::move(root));
    placed->SetActive(active);
    return placed;
}

// The tree belongs to the caller and has no parent, so its root's own flag alone decides whether
// it becomes active here.
std::unique_ptr<Node> SceneLoader::Build(std::string_view path) {
    bool active = true;
    std::unique_ptr<Node> root = BuildInactive(path, nullptr, {}, active);
    if (root) root->SetActive(active);
    return root;
}

// The document has to live only for the duration of this call, since its fields are read before
// the tree is returned. The last part of origin serves as the root's name unless the document
// gives one.
std::unique_ptr<Node> SceneLoader::BuildFromJson(const json& document, std::string_view origin) {
    bool active = true;
    std::unique_ptr<Node> root = BuildInactive({}, &document, origin, active);
    if (root) root->SetActive(active);
    return root;
}

// Lists the paths that do not resolve, in the order given and with repeats kept. Paths go through
// Node::Find, so ".." and a leading "/" have no special meaning here, unlike in reference fields.
std::vector<std::string> SceneLoader::MissingChildren(const Node& root,
                                                      std::span<const std::string_view> childPaths) {
    std::vector<std::string> missing;
    for (std::string_view path : childPaths)
        if (root.Find(path) == nullptr) missing.emplace_back(path);
    return missing;
}

}  // namespace rt
