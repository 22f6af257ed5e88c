/*
 * Gives each Object its id and liveness token, and forwards destroying, copying and searching to
 * the current world. Destroy and Instantiate calls go to its object store, type searches to its
 * component lifecycle. The Instantiate overloads differ only in the parent, the worldPositionStays
 * flag and the pose they pass, a null pointer meaning no pose.
 */
#include "engine/scene/Object.h"

#include "engine/detail/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "runtime/Check.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {

// Ids count up from 1 and are not handed back on destruction, so an id repeats only if the counter
// wraps.
std::atomic<int32_t> g_nextInstanceId{1};

}  // namespace

namespace Detail {

// Reached from Ref's operator-> when Get() is null; a handle never set and one whose object died
// look alike there, hence the one message.
void ThrowEmptyRef() {
    throw Runtime::NullReferenceException("The object of this handle has been destroyed or was never set.");
}

}  // namespace Detail

Object::Object(std::string name)
    : m_life(std::make_shared<Detail::ObjectLife>()), m_instanceId(g_nextInstanceId++), m_name(std::move(name)) {}

// Handles co-own the token, so they can still read this flag after the object's memory is gone.
Object::~Object() { m_life->alive = false; }

void Object::Destroy(Object* object, float delaySeconds) {
    TEZRA_CHECK_MAIN_THREAD();
    Detail::World::Require().Objects().Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    TEZRA_CHECK_MAIN_THREAD();
    Detail::World::Require().Objects().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* target) { Detail::World::Require().Objects().DontDestroyOnLoad(target); }

GameObject* Object::Instantiate(const GameObject* original) {
    return Detail::World::Require().Objects().Instantiate(original, nullptr, false, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return Detail::World::Require().Objects().Instantiate(original, parent, worldPositionStays, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation) {
    std::pair<Vector3, Quaternion> pose{position, rotation};
    return Detail::World::Require().Objects().Instantiate(original, nullptr, false, &pose);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    std::pair<Vector3, Quaternion> pose{position, rotation};
    return Detail::World::Require().Objects().Instantiate(original, parent, false, &pose);
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays,
                                        const std::pair<Vector3, Quaternion>* pose) {
    if (original == nullptr)
        throw Runtime::ArgumentException("The Object you want to instantiate is null.", "original");
    const Engine::GameObject* source = original->GameObject();
    GameObject* copy = Detail::World::Require().Objects().Instantiate(source, parent, worldPositionStays, pose);
    if (copy == nullptr) return nullptr;
    // The counterpart is the component at the same place on the copy.
    std::vector<Component*> originals = source->GetComponents<Component>();
    size_t index = static_cast<size_t>(std::find(originals.begin(), originals.end(), original) - originals.begin());
    std::vector<Component*> copies = copy->GetComponents<Component>();
    // An index past the copy's list, or a different type there, yields null, which keeps the
    // static_cast in the Instantiate templates from turning a component into the wrong class.
    if (index < copies.size() && copies[index]->Type() == original->Type()) return copies[index];
    return nullptr;
}

void* Object::FindComponent(Detail::ComponentCaster caster, bool includeInactive) {
    return Detail::World::Require().Lifecycle().FindComponent(caster, includeInactive, nullptr);
}

std::vector<void*> Object::FindComponents(Detail::ComponentCaster caster, bool includeInactive) {
    std::vector<void*> found;
    // With a list to fill, the matches arrive through `found` and the returned pointer is ignored.
    Detail::World::Require().Lifecycle().FindComponent(caster, includeInactive, &found);
    return found;
}

}  // namespace Engine
