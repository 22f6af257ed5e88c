#include "engine/detail/ComponentLifecycle.h"

#include "engine/detail/CastCache.h"
#include "engine/detail/World.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Check.h"

#include <algorithm>

namespace Engine::Detail {

ComponentLifecycle::Hold::Hold(ComponentLifecycle& lifecycle) : m_lifecycle(lifecycle) { ++m_lifecycle.m_holds; }

ComponentLifecycle::Hold::~Hold() {
    if (--m_lifecycle.m_holds == 0) m_lifecycle.ReleaseHold();
}

void ComponentLifecycle::Sync(Component* component) {
    if (m_holds > 0 && !component->m_destroying) {
        Defer(component->m_gameObject);
        return;
    }
    GameObject* gameObject = component->m_gameObject;
    std::shared_ptr<ObjectLife> life = component->Life();
    auto objectActive = [&] { return !component->m_destroying && gameObject->ActiveInHierarchy(); };

    if (objectActive() && !component->m_awoken) {
        component->m_awoken = true;
        Notify(component, &Component::Awake);
        if (!life->alive) return;
    }
    bool shouldRun = objectActive() && component->m_awoken && component->WantsToRun();
    if (shouldRun && !component->m_running) {
        SetRunning(component, true);
        QueueStart(component);
        Notify(component, &Component::OnEnable);
        if (!life->alive) return;
    } else if (!shouldRun && component->m_running) {
        SetRunning(component, false);
        Notify(component, &Component::OnDisable);
        if (!life->alive) return;
    }
    if (!objectActive()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) m_world.Routines().StopAll(behaviour);
    }
}

void ComponentLifecycle::SyncObject(GameObject* gameObject) {
    std::vector<ComponentEntry> components;
    components.reserve(gameObject->m_components.size());
    for (size_t i = 1; i < gameObject->m_components.size(); ++i) {
        Component* component = gameObject->m_components[i].get();
        components.emplace_back(component, component->Life());
    }
    for (auto& [component, life] : components) {
        if (life->alive) Sync(component);
    }
}

void ComponentLifecycle::SyncSubtree(GameObject* gameObject) {
    std::vector<ObjectEntry> objects;
    std::vector<GameObject*> pending{gameObject};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        objects.emplace_back(current, current->Life());
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it)
            pending.push_back(it->get());
    }
    for (auto& [object, life] : objects) {
        if (life->alive) SyncObject(object);
    }
}

void ComponentLifecycle::Defer(GameObject* gameObject) { m_deferred.emplace_back(gameObject, gameObject->Life()); }

void ComponentLifecycle::ReleaseHold() {
    std::vector<ObjectEntry> deferred;
    deferred.swap(m_deferred);
    for (auto& [object, life] : deferred) {
        if (life->alive) SyncSubtree(object);
    }
}

void ComponentLifecycle::QueueStart(Component* component) {
    if (component->m_started || component->m_startQueued) return;
    component->m_startQueued = true;
    m_pendingStarts.emplace_back(component, component->Life());
}

void ComponentLifecycle::RunStarts() {
    if (m_pendingStarts.empty()) return;
    std::vector<ComponentEntry> batch;
    batch.swap(m_pendingStarts);
    for (auto& [component, life] : batch) {
        if (!life->alive) continue;
        component->m_startQueued = false;
        // One disabled before its Start is queued again when it runs again.
        if (component->m_started || !component->m_running) continue;
        MarkStarted(component);
        Notify(component, &Component::Start);
    }
}

void ComponentLifecycle::SetRunning(Component* component, bool running) {
    component->m_running = running;
    UpdateRuns(component);
}

void ComponentLifecycle::MarkStarted(Component* component) {
    component->m_started = true;
    UpdateRuns(component);
}

void ComponentLifecycle::UpdateRuns(Component* component) {
    Component* const runs = component->m_started && component->m_running ? component : nullptr;
    for (size_t pass = 0; pass < kPassCount; ++pass) {
        uint32_t slot = component->m_passSlots[pass];
        if (slot != UINT32_MAX) m_passes[pass].running[slot] = runs;
    }
}

template <void (Component::*Callback)()>
void ComponentLifecycle::RunPass(const std::vector<Component*>& running) {
    // Components added during the pass join from the next one on; a call may
    // add slots (so the array is indexed afresh each time) or empty later
    // ones.
    auto call = [](Component* component) {
        if (component == nullptr) return;
        try {
            (component->*Callback)();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    };
    const size_t count = running.size();
    size_t i = 0;
    // With more components than the caches hold, the pass would wait on each
    // one's memory in turn: it fetches the component a few slots ahead.
    if (count >= kFetchAheadFrom) {
        for (; i + kFetchAhead < count; ++i) {
            __builtin_prefetch(running[i + kFetchAhead]);
            call(running[i]);
        }
    }
    for (; i < count; ++i) call(running[i]);
}

void ComponentLifecycle::ForEachRunning(Pass pass) {
    switch (pass) {
        case Pass::FixedUpdate:
            RunPass<&Component::FixedUpdate>(m_passes[0].running);
            break;
        case Pass::Update:
            RunPass<&Component::Update>(m_passes[1].running);
            break;
        case Pass::LateUpdate:
            RunPass<&Component::LateUpdate>(m_passes[2].running);
            break;
    }
}

void* ComponentLifecycle::FindComponent(ComponentCaster caster, bool includeInactive, std::vector<void*>* all) {
    const uint64_t version = SearchVersion();
    SearchAnswer& answer = m_searches[SearchKey{caster, includeInactive, all != nullptr}];
    if (answer.version != version) {
        // Nothing below calls out of the engine, so the registry stands still during the walk. The
        // answer is current only once the walk is through (a walk that throws leaves it stale).
        answer.version = 0;
        answer.first = nullptr;
        answer.found.clear();
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* component = m_components[i];
            if (component == nullptr || component->m_destroying) continue;
            // The cast first: most components are of other types, and the activity walks up the
            // hierarchy.
            void* found = CachedCast(caster, component);
            if (found == nullptr) continue;
            if (!includeInactive && !component->m_gameObject->ActiveInHierarchy()) continue;
            if (all == nullptr) {
                answer.first = found;
                break;
            }
            answer.found.push_back(found);
        }
        answer.version = version;
    }
    if (all == nullptr) return answer.first;
    all->insert(all->end(), answer.found.begin(), answer.found.end());
    return nullptr;
}

void ComponentLifecycle::Register(Component* component) {
    component->m_registryIndex = m_components.size();
    m_components.push_back(component);
    const uint8_t passes = component->m_type != nullptr ? component->m_type->Passes() : 0xFF;
    for (size_t pass = 0; pass < kPassCount; ++pass) {
        if ((passes & (1u << pass)) == 0) continue;
        PassList& list = m_passes[pass];
        component->m_passSlots[pass] = static_cast<uint32_t>(list.members.size());
        list.members.push_back(component);
        list.running.push_back(component->m_started && component->m_running ? component : nullptr);
    }
    ++m_structureVersion;
}

void ComponentLifecycle::Unregister(Component* component) {
    component->Life()->alive = false;
    ++m_structureVersion;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) m_world.Routines().StopAll(behaviour);
    // A registered component sits at its index until the next compaction.
    TEZRA_CHECK(component->m_registryIndex == SIZE_MAX || (component->m_registryIndex < m_components.size() &&
                                                           m_components[component->m_registryIndex] == component),
                "a component is not where the registry put it");
    if (component->m_registryIndex < m_components.size() && m_components[component->m_registryIndex] == component) {
        m_components[component->m_registryIndex] = nullptr;
        m_registryHasGaps = true;
    }
    component->m_registryIndex = SIZE_MAX;
    for (size_t pass = 0; pass < kPassCount; ++pass) {
        uint32_t& slot = component->m_passSlots[pass];
        PassList& list = m_passes[pass];
        if (slot < list.members.size() && list.members[slot] == component) {
            list.members[slot] = nullptr;
            list.running[slot] = nullptr;
        }
        slot = UINT32_MAX;
    }
}

void ComponentLifecycle::Compact() {
    if (!m_registryHasGaps) return;
    std::erase(m_components, nullptr);
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_registryIndex = i;
    for (size_t pass = 0; pass < kPassCount; ++pass) {
        PassList& list = m_passes[pass];
        size_t kept = 0;
        for (size_t i = 0; i < list.members.size(); ++i) {
            Component* member = list.members[i];
            if (member == nullptr) continue;
            member->m_passSlots[pass] = static_cast<uint32_t>(kept);
            list.members[kept] = member;
            list.running[kept] = list.running[i];
            ++kept;
        }
        list.members.resize(kept);
        list.running.resize(kept);
    }
    m_registryHasGaps = false;
}

void ComponentLifecycle::Clear() {
    m_pendingStarts.clear();
    m_deferred.clear();
    m_searches.clear();
}

}  // namespace Engine::Detail
