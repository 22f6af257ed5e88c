/*
 * Turns the JSON text of an object template into a live tree of game objects. Text is parsed under
 * a nesting limit, then a builder creates the objects and components depth-first, reads component
 * fields in a second pass, checks what the caller requires of the root, places it under the parent
 * and activates it last. A failure in any of these build steps destroys the partial tree and
 * passes the exception on. Prototypes take the same route but are kept by name under an inactive
 * holder and handed out again, while the Instantiate calls build a fresh tree each time.
 */
#include "engine/content/Templates.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFieldReader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// The message in CreateObject spells the range out as 0..31, so the two must change together.
constexpr int32_t kLayerCount = 32;

// What an object node says of the object itself, read through the same
// visitor as component fields so that values take the same forms.
struct ObjectProperties {
    // These initial values are what an object gets for members its node leaves out, because the
    // reader does not touch a field that is not mentioned. The name is the exception: CreateObject
    // insists on it.
    std::string name;
    std::string tag = "Untagged";
    int32_t layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    // Each name visited here counts as claimed, so the reader's Finish accepts it. A member
    // handled elsewhere needs an Ignore call in CreateObject instead.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("name", s.name);
        v("tag", s.tag);
        v("layer", s.layer);
        v("active", s.active);
        v("position", s.position);
        v("rotation", s.rotation);
        v("scale", s.scale);
    }
};

// A component whose fields still wait to be read. The fields pointer leads into the parsed
// document, which must therefore outlive the entry; it is null when the node has no "fields".
struct PendingComponent {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const Json* fields;
    std::string objectPath;
};

// The root's own name never appears in a path: "." and "Panel" give "Panel", then "Panel" and
// "Label" give "Panel/Label".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath == "." ? name : parentPath + "/" + name;
}

// Builds one instance of a parsed template. The tree stays inactive until it
// is complete, so a failure part-way destroys objects nobody has woken.
class TemplateBuilder {
public:
    TemplateBuilder(const std::string& templateName, const Json& document)
        : m_templateName(templateName), m_document(document) {}

    // May return null, and may set *required to null, when waking the finished tree destroys what
    // was built. The required type is dereferenced once the cast matches nothing, so a cast must
    // come with a type.
    GameObject* Build(Transform* parent, const std::type_info* requiredType, void* (*requiredCast)(Component*),
                      void** required) {
        bool rootActive = true;
        Ref<Component> requiredComponent;
        try {
            GameObject* root = CreateObject(m_document, nullptr, ".", &rootActive);
            // Fields are read only after the whole tree stands, so a reference may lead to an
            // object or component that comes later in the document.
            for (const PendingComponent& pending : m_pending) {
                SceneFieldReader reader(pending.fields, root, m_templateName, pending.objectPath, pending.entry->name);
                pending.entry->readFields(*pending.component, reader);
                // Must follow readFields: it raises for members that were not claimed during that
                // call.
                reader.Finish();
            }
            // Only components on the root itself count, not those of its children; the first one
            // the cast accepts is taken.
            if (requiredCast != nullptr) {
                for (Component* component : root->GetComponents<Component>()) {
                    if (requiredCast(component) != nullptr) {
                        requiredComponent = component;
                        break;
                    }
                }
                if (!requiredComponent) {
                    Fail(".", "the root has no component that is a " + Detail::ReadableTypeName(*requiredType) + ".");
                }
            }
            if (parent != nullptr) {
                root->Transform()->SetParent(parent, false);
                // The parent is read back to find out whether the placement took effect.
                if (root->Transform()->Parent() != parent) Fail(".", "the root could not be placed under the parent.");
            }
        } catch (...) {
            // The handle is still null when the failure came before the root was created, and then
            // there is nothing to destroy.
            if (GameObject* partial = m_root.Get()) Object::DestroyImmediate(partial);
            throw;
        }
        GameObject* root = m_root.Get();
        // A root written with "active": false simply stays in the inactive state it was built in.
        if (rootActive) root->SetActive(true);
        // Both results are fetched through their handles again, since activation can run component
        // code that destroys them.
        if (required != nullptr) {
            Component* component = requiredComponent.Get();
            *required = component != nullptr ? requiredCast(component) : nullptr;
        }
        return m_root.Get();
    }

private:
    // Creates one object, then its components, then its children by recursion, so a parent always
    // exists before its child. Only the root call writes *rootActive; the others just pass it
    // along.
    GameObject* CreateObject(const Json& node, GameObject* parent, const std::string& path, bool* rootActive) {
        if (!node.is_object()) {
            Fail(path, std::string("an object is written as a JSON object, found ") + node.type_name() + ".");
        }
        ObjectProperties properties;
        {
            // No root is needed for resolving references because ObjectProperties has no reference
            // fields. The empty component name makes errors speak of the object itself.
            SceneFieldReader reader(&node, nullptr, m_templateName, path, std::string());
            ObjectProperties::SceneFields(reader, properties);
            reader.Ignore("components");
            reader.Ignore("children");
            reader.Finish();
        }
        if (!node.contains("name")) Fail(path, "every object needs a \"name\".");
        if (properties.layer < 0 || properties.layer >= kLayerCount) {
            Fail(path, "layer " + std::to_string(properties.layer) + " is outside 0..31.");
        }

        GameObject* object = GameObject::Create(properties.name);
        if (parent == nullptr) {
            // Stored before any later step can raise, so that the cleanup in Build finds the tree.
            m_root = object;
            // Inactive while it is built; activated by Build once complete.
            object->SetActive(false);
            *rootActive = properties.active;
        } else {
            object->Transform()->SetParent(parent->Transform(), false);
            if (object->Transform()->Parent() != parent->Transform()) {
                // This object is not attached to the tree, so destroying the root would miss it;
                // it has to go before Fail raises.
                Object::DestroyImmediate(object);
                Fail(path, "the object could not be placed under its parent.");
            }
            // A child can take its own flag at once: the inactive root above keeps it from waking.
            object->SetActive(properties.active);
        }
        object->SetTag(properties.tag);
        object->SetLayer(properties.layer);
        Transform* transform = object->Transform();
        transform->SetLocalPosition(properties.position);
        transform->SetLocalRotation(properties.rotation);
        transform->SetLocalScale(properties.scale);

        if (auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) Fail(path, "\"components\" must be an array.");
            for (const Json& component : *components) AddComponent(object, component, path);
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) Fail(path, "\"children\" must be an array.");
            for (const Json& child : *children) {
                // The name is needed for the path before the child has been checked. A nameless
                // child of "Panel" is reported as "Panel/?" by its own CreateObject call.
                std::string childName = child.is_object() && child.contains("name") && child["name"].is_string()
                                            ? child["name"].get<std::string>()
                                            : std::string("?");
                CreateObject(child, object, ChildPath(path, childName), rootActive);
            }
        }
        return object;
    }

    // Checks the node's shape and finds the registered type before adding anything to the object.
    // Field values are left for Build's second pass.
    void AddComponent(GameObject* object, const Json& node, const std::string& objectPath) {
        if (!node.is_object()) {
            Fail(objectPath, std::string("a component is written as a JSON object, found ") + node.type_name() + ".");
        }
        // Refusing unknown keys turns a misspelt "enabled" or "fields" into an error instead of a
        // silently ignored setting.
        for (const auto& [key, value] : node.items()) {
            if (key != "type" && key != "enabled" && key != "fields") {
                Fail(objectPath,
                     "a component has no member '" + key + "' (it takes \"type\", \"enabled\", \"fields\").");
            }
        }
        auto type = node.find("type");
        if (type == node.end() || !type->is_string()) Fail(objectPath, "a component needs a \"type\" name.");
        const std::string name = type->get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(name);
        if (entry == nullptr) Fail(objectPath, "no component is registered as '" + name + "'.");

        const Json* fields = nullptr;
        if (auto found = node.find("fields"); found != node.end()) {
            if (!found->is_object()) Fail(objectPath, "the \"fields\" of '" + name + "' must be an object.");
            fields = &*found;
        }
        // Kept optional to tell a missing member from false: without it the component's own
        // enabled state is left alone.
        std::optional<bool> enabled;
        if (auto found = node.find("enabled"); found != node.end()) {
            if (!found->is_boolean()) Fail(objectPath, "\"enabled\" of '" + name + "' must be true or false.");
            enabled = found->get<bool>();
        }

        Component* component = object->AddComponent(*entry->type);
        if (component == nullptr) Fail(objectPath, "the component '" + name + "' could not be added.");
        if (enabled.has_value()) {
            // Only a Behaviour can be switched, so "enabled" on any other component is an error
            // even when it is true.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour == nullptr) Fail(objectPath, "'" + name + "' is not a behaviour and has no \"enabled\".");
            behaviour->SetEnabled(*enabled);
        }
        m_pending.push_back({component, entry, fields, objectPath});
    }

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& problem) const {
        throw Runtime::FormatException("Object template '" + m_templateName + "': object '" + objectPath +
                                       "': " + problem);
    }

    // Both references are borrowed: the name and the document must outlive the builder.
    const std::string& m_templateName;
    const Json& m_document;
    Ref<GameObject> m_root;
    // In creation order, an object's components before those of its children; fields are read in
    // the same order.
    std::vector<PendingComponent> m_pending;
};

// Arrays and objects nested deeper than this are refused while the text is read, before the
// recursive build sees them (an object of the tree takes two: itself and its "children").
constexpr int kMaxNesting = 256;

Json Parse(std::string_view text, const std::string& templateName) {
    // The outermost container starts at depth 0, so 256 nested containers pass and the 257th is
    // refused. Objects linked through "children" sit at depths 0, 2, 4 up to 254, which allows 128
    // levels.
    const Json::parser_callback_t depthLimit = [&templateName](int depth, Json::parse_event_t event, Json&) {
        // `depth` counts the containers around the one that starts.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxNesting) {
            throw Runtime::FormatException("Object template '" + templateName + "' nests deeper than " +
                                           std::to_string(kMaxNesting) + " arrays and objects.");
        }
        // True keeps the value; false would make the parser drop it from the document.
        return true;
    };
    try {
        return Json::parse(text, depthLimit);
    } catch (const Json::exception& error) {
        throw Runtime::FormatException("Object template '" + templateName + "' is not valid JSON: " + error.what());
    }
}

GameObject* Build(std::string_view text, const std::string& templateName, Transform* parent,
                  const std::type_info* requiredType, void* (*requiredCast)(Component*), void** required) {
    // Declared before the builder because the builder and its pending entries point into it until
    // the build ends.
    Json document = Parse(text, templateName);
    TemplateBuilder builder(templateName, document);
    return builder.Build(parent, requiredType, requiredCast, required);
}

// A missing resource raises FileNotFoundException, which lets callers tell it from a template with
// bad content (FormatException).
std::string LoadTemplate(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text.has_value()) throw Runtime::FileNotFoundException("The object template '" + path + "' was not found.");
    return std::move(*text);
}

// The prototypes by template name, under one switched-off holder that survives scene loads.
class PrototypeStore {
public:
    // Calls readText only when no live prototype has the name, so a hit loads and parses nothing.
    // The name alone is the key: different text under a name already built returns the earlier
    // prototype.
    template <class ReadText>
    GameObject* Get(const std::string& templateName, ReadText readText) {
        // An entry whose object has since been destroyed tests false; the prototype is then built
        // again and the entry replaced.
        if (const auto found = m_built.find(templateName); found != m_built.end() && found->second) {
            return found->second.Get();
        }
        if (!m_holder) {
            GameObject* holder = GameObject::Create("TemplatePrototypes");
            holder->SetActive(false);
            Object::DontDestroyOnLoad(holder);
            m_holder = holder;
        }
        // Under the switched-off holder nothing wakes, so nothing can destroy the build.
        GameObject* built = Build(readText(), templateName, m_holder->Transform(), nullptr, nullptr, nullptr);
        // Reached only after a successful build, so a template that raised is tried afresh on the
        // next call.
        m_built[templateName] = built;
        return built;
    }

private:
    Ref<GameObject> m_holder;
    std::unordered_map<std::string, Ref<GameObject>> m_built;
};

PrototypeStore& Prototypes() {
    static PrototypeStore store;
    return store;
}

}  // namespace

// Hands out the one shared object, not a copy: a change made to it is seen by later callers for
// the same path.
GameObject* Templates::Prototype(const std::string& path) {
    return Prototypes().Get(path, [&path] { return LoadTemplate(path); });
}

// Shares its names with Prototype, so a template name equal to a resource path refers to the same
// entry. The captured view is used only before Get returns.
GameObject* Templates::PrototypeText(std::string_view text, const std::string& templateName) {
    return Prototypes().Get(templateName, [text] { return text; });
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    return Build(LoadTemplate(path), path, parent, nullptr, nullptr, nullptr);
}

GameObject* Templates::InstantiateText(std::string_view text, const std::string& templateName, Transform* parent) {
    return Build(text, templateName, parent, nullptr, nullptr, nullptr);
}

// The pointer is whatever requirement.cast returned for the root's component, so it must be
// converted back to that same type. A root without such a component raises instead of giving null.
void* Templates::BuildFromResource(const std::string& path, Transform* parent, RootRequirement requirement) {
    void* required = nullptr;
    Build(LoadTemplate(path), path, parent, requirement.type, requirement.cast, &required);
    return required;
}

// The callback owns its copy of the path and loads the template each time it runs, so a missing or
// malformed template shows up then and not at registration.
void Templates::RegisterScene(std::string sceneName, std::string templatePath) {
    SceneManager::RegisterScene(std::move(sceneName),
                                [templatePath = std::move(templatePath)](Scene) { Instantiate(templatePath); });
}

}  // namespace Engine
