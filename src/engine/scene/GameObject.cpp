/*
 * Searches the object tree for components and hands everything that changes shared state to the
 * world. Creation, activation, adding components, tag lookups and messages go to the world's
 * object store or message router, fetched anew on each call. Component searches run here, over the
 * object's own m_components and along the child links of Transform or the m_parent chain. They all
 * end in the two single-object searches, which decide what counts as a match; the wider ones only
 * choose which objects to ask and when to stop.
 */
#include "engine/scene/GameObject.h"

#include "engine/detail/CastCache.h"
#include "engine/detail/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// Depth first, this object first; inactive subtrees skipped unless asked.
template <class Visit>
bool VisitSubtree(const GameObject* root, bool includeInactive, Visit visit) {
    // An explicit stack replaces recursion, so a deep tree cannot exhaust the call stack. A
    // visitor that answers true ends the walk, and the function then answers true as well.
    std::vector<const GameObject*> pending{root};
    while (!pending.empty()) {
        const GameObject* current = pending.back();
        pending.pop_back();
        // Skipping before the children are pushed drops the whole subtree, which is right because
        // nothing below an inactive object is active in the hierarchy. If the root itself is
        // inactive, nothing is visited.
        if (!includeInactive && !current->ActiveInHierarchy()) continue;
        if (visit(current)) return true;
        Transform* transform = current->Transform();
        // Children are pushed last to first so that the first child is popped next. For a root
        // with children A and B, where A has a child A1, the stack holds B, A and the visits run
        // root, A, A1, B.
        for (int32_t i = transform->ChildCount() - 1; i >= 0; --i)
            pending.push_back(transform->GetChild(i)->GameObject());
    }
    return false;
}

}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    TEZRA_CHECK_MAIN_THREAD();
    return Detail::World::Require().Objects().CreateGameObject(std::move(name));
}

Engine::Scene GameObject::Scene() const {
    return Engine::Scene::FromHandle(Detail::World::Require().Objects().SceneOf(this).handle);
}

void GameObject::SetLayer(int32_t layer) {
    // The check comes before the assignment, so a rejected value leaves the old layer in place: 31
    // is accepted, while 32 and -1 throw.
    if (layer < 0 || layer > 31) {
        throw Runtime::ArgumentOutOfRangeException("layer",
                                                   "A game object can only be in one layer. The layer needs to be in "
                                                   "the range [0...31]");
    }
    m_layer = layer;
}

// Worked out on each call by climbing to the root, so the cost grows with depth. One object
// switched off anywhere on the way makes the answer false, even if this object's own flag is set.
bool GameObject::ActiveInHierarchy() const noexcept {
    for (const GameObject* current = this; current != nullptr; current = current->m_parent) {
        if (!current->m_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) { Detail::World::Require().Objects().SetActive(this, active); }

Component* GameObject::AddComponent(const ComponentType& type) {
    TEZRA_CHECK_MAIN_THREAD();
    return Detail::World::Require().Objects().AddComponent(this, type);
}

void* GameObject::FindComponent(Detail::ComponentCaster caster) const {
    for (const auto& component : m_components) {
        // A component that has received OnDestroy can still be in the list and must not be handed
        // out. One whose destruction has begun but whose OnDestroy is still to come is found as
        // usual.
        if (component->m_destroyed) continue;
        if (void* found = Detail::CachedCast(caster, component.get())) return found;
    }
    return nullptr;
}

std::vector<void*> GameObject::FindComponents(Detail::ComponentCaster caster) const {
    std::vector<void*> found;
    for (const auto& component : m_components) {
        if (component->m_destroyed) continue;
        if (void* cast = Detail::CachedCast(caster, component.get())) found.push_back(cast);
    }
    return found;
}

void* GameObject::FindComponentInChildren(Detail::ComponentCaster caster, bool includeInactive) const {
    void* result = nullptr;
    VisitSubtree(this, includeInactive, [&](const GameObject* current) {
        result = current->FindComponent(caster);
        // True stops the walk at the first match, so later objects are not searched.
        return result != nullptr;
    });
    return result;
}

std::vector<void*> GameObject::FindComponentsInChildren(Detail::ComponentCaster caster, bool includeInactive) const {
    std::vector<void*> result;
    VisitSubtree(this, includeInactive, [&](const GameObject* current) {
        std::vector<void*> found = current->FindComponents(caster);
        result.insert(result.end(), found.begin(), found.end());
        // False keeps the walk going, so matches from the whole subtree are gathered, in visiting
        // order.
        return false;
    });
    return result;
}

void* GameObject::FindComponentInParent(Detail::ComponentCaster caster, bool includeInactive) const {
    for (const GameObject* current = this; current != nullptr; current = current->m_parent) {
        // An inactive object is passed over, but the climb goes on, since a parent can be active
        // above a child that is switched off. With an inactive child under an active parent, the
        // child's components are ignored and the parent's are searched.
        if (!includeInactive && !current->ActiveInHierarchy()) continue;
        if (void* found = current->FindComponent(caster)) return found;
    }
    return nullptr;
}

std::vector<void*> GameObject::FindComponentsInParent(Detail::ComponentCaster caster, bool includeInactive) const {
    std::vector<void*> result;
    for (const GameObject* current = this; current != nullptr; current = current->m_parent) {
        if (!includeInactive && !current->ActiveInHierarchy()) continue;
        std::vector<void*> found = current->FindComponents(caster);
        // Matches are appended per object, so those on this object come first and those nearest
        // the root last.
        result.insert(result.end(), found.begin(), found.end());
    }
    return result;
}

void GameObject::SendMessage(const std::string& methodName, SendMessageOptions options) const {
    // A null argument means the message carries none; a receiver that needs a value of a given
    // type then logs an error instead of running.
    Detail::World::Require().Messages().SendMessage(this, methodName, nullptr, options, Detail::MessageScope::Self);
}

void GameObject::SendMessage(const std::string& methodName, const std::any& argument,
                             SendMessageOptions options) const {
    // Passes the address of the caller's value, which is non-null even when that std::any is
    // empty. This is what tells the two overloads apart for the receivers.
    Detail::World::Require().Messages().SendMessage(this, methodName, &argument, options, Detail::MessageScope::Self);
}

void GameObject::SendMessageUpwards(const std::string& methodName, SendMessageOptions options) const {
    Detail::World::Require().Messages().SendMessage(this, methodName, nullptr, options, Detail::MessageScope::Upwards);
}

void GameObject::SendMessageUpwards(const std::string& methodName, const std::any& argument,
                                    SendMessageOptions options) const {
    Detail::World::Require().Messages().SendMessage(this, methodName, &argument, options,
                                                    Detail::MessageScope::Upwards);
}

void GameObject::BroadcastMessage(const std::string& methodName, SendMessageOptions options) const {
    Detail::World::Require().Messages().SendMessage(this, methodName, nullptr, options,
                                                    Detail::MessageScope::Broadcast);
}

void GameObject::BroadcastMessage(const std::string& methodName, const std::any& argument,
                                  SendMessageOptions options) const {
    Detail::World::Require().Messages().SendMessage(this, methodName, &argument, options,
                                                    Detail::MessageScope::Broadcast);
}

GameObject* GameObject::Find(std::string_view name) { return Detail::World::Require().Objects().FindGameObject(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // The store answers a list in either case; only its first entry is used here, and an empty
    // list becomes null.
    std::vector<GameObject*> found = Detail::World::Require().Objects().FindGameObjectsWithTag(tag, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Detail::World::Require().Objects().FindGameObjectsWithTag(tag, false);
}

}  // namespace Engine
