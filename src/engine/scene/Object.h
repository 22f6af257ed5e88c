#pragma once
// The base of everything that lives in a scene: game objects and their
// components. An Object has a name and an instance id unique in the process,
// and a liveness token that handles (Ref<T>) share, so a handle reads empty
// once its object has been destroyed.
//
// Ownership: a Scene owns its root GameObjects; a GameObject owns its
// components and its child GameObjects. Nothing else owns scene objects; code
// that must remember one stores a Ref<T>, never a raw pointer (a raw pointer
// returned by the engine is for use within the current call).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

class GameObject;
class Component;
class Transform;

namespace Detail {

// Shared by an object and every handle to it; `alive` turns false when the
// object is destroyed, before its memory goes.
struct ObjectLife {
    bool alive = true;
};

using ComponentCaster = void* (*)(Component*);
class World;
class ComponentLifecycle;
class ObjectStore;
class RootList;
class SceneStore;
class MessageRouter;

}  // namespace Detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its game object's name.
    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    int32_t GetInstanceID() const noexcept { return m_instanceId; }
    // The token handles observe. For Ref<T>; nothing else needs it.
    const std::shared_ptr<Detail::ObjectLife>& Life() const noexcept { return m_life; }

    // Destroys a game object (with its children) or a component at the end of
    // the current frame (after its end-of-frame routines), or once
    // `delaySeconds` of scaled time have passed.
    // Its components receive OnDisable (when enabled) and then OnDestroy (when
    // they have been awoken). A Transform cannot be destroyed on its own.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // The same at once: handles read empty when this returns.
    static void DestroyImmediate(Object* object);
    // Keeps a root game object (or the game object of a component) across
    // scene loads by moving it to the scene kept for that purpose.
    static void DontDestroyOnLoad(Object* target);

    // Copies a game object with its children and components into the active
    // scene (or under `parent`). Components copy their declared scene fields
    // (see ComponentType.h); references that lead into the copied tree are
    // pointed at the copy. The copy's root is named "<name>(Clone)". Without a
    // pose the copy keeps the original's world position and rotation, or, under
    // a parent, its local ones (unless worldPositionStays). Every component of
    // the copy is awoken only once the whole copy exists.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent);
    // Copies the component's game object and answers the copy's counterpart.
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original) {
        return static_cast<T*>(InstantiateComponent(original, nullptr, false, nullptr));
    }
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false) {
        return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays, nullptr));
    }

    // The first (in creation order) component of type T on an active game
    // object of a loaded scene; inactive ones too when asked. Transforms are
    // not searched (reach them through their objects).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        return static_cast<T*>(FindComponent(&CastTo<T>, includeInactive));
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> result;
        for (void* found : FindComponents(&CastTo<T>, includeInactive)) result.push_back(static_cast<T*>(found));
        return result;
    }

protected:
    explicit Object(std::string name = {});

    template <class T>
    static void* CastTo(Component* component);

private:
    friend class Detail::World;
    friend class Detail::ComponentLifecycle;
    friend class Detail::ObjectStore;
    friend class Detail::SceneStore;
    friend class Detail::MessageRouter;
    static Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays,
                                           const std::pair<Vector3, Quaternion>* pose);
    static void* FindComponent(Detail::ComponentCaster caster, bool includeInactive);
    static std::vector<void*> FindComponents(Detail::ComponentCaster caster, bool includeInactive);

    std::shared_ptr<Detail::ObjectLife> m_life;
    int32_t m_instanceId;
    std::string m_name;
};

}  // namespace Engine
