#pragma once
// Templates: builds object trees from object templates, JSON files under the
// resource root (read through Engine::Resources, by path without extension).
//
// A template is one root object:
//
//     {
//       "name": "Button", "tag": "Untagged", "layer": 5, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//       "components": [
//         {"type": "Button", "enabled": true, "fields": {"m_label": "Panel/Label"}}
//       ],
//       "children": [ {"name": "Panel", "children": [ {"name": "Label"} ]} ]
//     }
//
// Every object needs a name; everything else is optional (tag "Untagged",
// layer 0, active, identity pose). "rotation" takes Euler angles in degrees
// or a quaternion [x, y, z, w]. Components are named as registered with
// ComponentRegistry; "enabled" applies to behaviours only; "fields" sets the
// component's declared scene fields (see SceneFieldReader.h for the forms),
// references being paths inside the template.
//
// Order: every object and component is created first, on a tree that is kept
// inactive; then every component's fields are set and references resolved;
// then the tree is placed under the parent and activated, so components are
// awoken (and enabled) only once the whole tree is complete and wired, as
// with Object::Instantiate. A template whose root says "active": false stays
// inactive and unawoken.
//
// Errors: a missing template raises FileNotFoundException; malformed JSON,
// arrays and objects nested more than 256 deep (about 127 levels of
// children), an unknown member, component name or field, a value of the wrong
// kind or a reference path that leads nowhere raise FormatException naming the
// template and the place in it. Whatever had been built is destroyed at once, before
// any of it was awoken, so the scene is left as it was.
//
// Threads: main thread only, with an EngineLoop.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;
class Transform;

class Templates {
public:
    // Builds the template at `path` in the active scene (or the scene being
    // built), or under `parent` keeping the template's local pose. Answers
    // the root, or null when its own components destroyed it while waking.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // The same from JSON text; `templateName` names it in errors.
    static GameObject* InstantiateText(std::string_view text, const std::string& templateName,
                                       Transform* parent = nullptr);

    // Builds the template and answers its root's first T. A template whose
    // root has no T raises FormatException and leaves nothing built.
    template <class T>
    static T* InstantiateComponent(const std::string& path, Transform* parent = nullptr) {
        return static_cast<T*>(BuildFromResource(path, parent, RootRequirement{&CastTo<T>, &typeid(T)}));
    }

    // The template at `path` built once and kept as a prototype to copy with Object::Instantiate:
    // it lies under a switched-off holder that survives scene loads, so its components never wake,
    // and every caller naming the path shares it. One that was destroyed is built again. Errors are
    // Instantiate's; a template that fails is not kept, so the next call reads it again.
    static GameObject* Prototype(const std::string& path);
    // The same for template text read elsewhere (an asset loader), kept under `templateName`: a
    // later call with that name answers the kept prototype without reading `text`.
    static GameObject* PrototypeText(std::string_view text, const std::string& templateName);

    // Registers the scene `sceneName` (SceneManager::RegisterScene) with a
    // builder that instantiates the template at `templatePath` when the scene
    // loads. A template that fails then is logged (by the scene loader) and
    // the scene stays empty.
    static void RegisterScene(std::string sceneName, std::string templatePath);

private:
    using Caster = void* (*)(Component*);
    struct RootRequirement {
        Caster cast = nullptr;
        const std::type_info* type = nullptr;
    };

    template <class T>
    static void* CastTo(Component* component) {
        return static_cast<void*>(dynamic_cast<T*>(component));
    }

    // Answers the root's component that the requirement accepts.
    static void* BuildFromResource(const std::string& path, Transform* parent, RootRequirement requirement);
};

}  // namespace Engine
