#pragma once
// Internal: the world's component registry and the lifecycle calls of its
// components (Awake, OnEnable, Start, the update passes, OnDisable, the
// application calls). Owned by the World; only engine sources include it.
//
// Contract:
// - The registry holds every registered component in creation order. Only
//   Register (a component has been added) and Unregister (it is going) change
//   who is in it; both count a change of structure (StructureVersion).
// - Passes reach the registry only through ForEachRunning, FindComponent and
//   DeliverToAwoken. ForEachRunning(pass) calls the pass's callback on each
//   component that was registered when the pass began and is still
//   registered, started and running, in creation order; components
//   registered during the pass join from the next pass on.
// - Each frame pass has a list of slots in creation order, one per
//   component whose class overrides the pass's callback
//   (ComponentType::Passes), kept in two parallel arrays: `members` (the
//   component of each slot) and `running` (the component where it runs, i.e.
//   started and running, else null). Register appends a slot; every change
//   of m_started or m_running goes through SetRunning or MarkStarted, which
//   keep `running` current; Unregister empties the slot in both. A pass reads
//   only its `running` array, one pointer per slot, as a plain loop over a
//   pointer array does: it takes the array's size when it begins (so slots
//   added during it wait for the next pass), skips null slots and makes the
//   virtual call directly, each call in its own exception guard; a long pass
//   (more components than the caches hold) fetches the component a few slots
//   ahead into the cache. A frame allocates nothing for its passes.
// - Unregister leaves a gap where the component was, in the registry and in
//   its pass lists; Compact closes the gaps (at the end of each frame and at
//   teardown), and Component::m_registryIndex and m_passSlots are the
//   component's places between two compactions.
// - Sync brings one component's awake and running state into line with its
//   object's activity and its own enabled flag, making the calls that takes
//   (Awake, OnEnable and the queued Start, OnDisable). While an activation
//   Hold is held, it records the object instead and syncs its subtree when
//   the outermost hold ends, so a copied tree or a scene under construction
//   awakes only once it is complete.
// - Every call into a component goes through Notify, which logs what the call
//   throws; a call may destroy anything, so callers keep the ObjectLife of
//   what they visit and skip what has died.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/detail/Logged.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace Engine::Detail {

class World;

using ObjectEntry = std::pair<GameObject*, std::shared_ptr<ObjectLife>>;
using ComponentEntry = std::pair<Component*, std::shared_ptr<ObjectLife>>;

class ComponentLifecycle {
public:
    explicit ComponentLifecycle(World& world) : m_world(world) {}
    ComponentLifecycle(const ComponentLifecycle&) = delete;
    ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

    // While held, activation changes are recorded and carried out when the
    // outermost hold ends.
    class Hold {
    public:
        explicit Hold(ComponentLifecycle& lifecycle);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ComponentLifecycle& m_lifecycle;
    };

    template <class... Args>
    void Notify(Component* component, void (Component::*callback)(Args...), Args... args) {
        try {
            (component->*callback)(args...);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }

    void Sync(Component* component);
    void SyncObject(GameObject* gameObject);
    void SyncSubtree(GameObject* gameObject);
    // Syncs the object's subtree when the outermost hold ends.
    void Defer(GameObject* gameObject);

    enum class Pass : uint8_t { FixedUpdate, Update, LateUpdate };

    void RunStarts();
    void ForEachRunning(Pass pass);
    // Calls `call` on each awoken component of an active object that is not
    // being destroyed, as they were before the first call.
    template <class Call>
    void DeliverToAwoken(Call call) {
        std::vector<ComponentEntry> targets;
        for (Component* component : m_components) {
            if (component == nullptr || !component->m_awoken || component->m_destroying) continue;
            if (!component->m_gameObject->ActiveInHierarchy()) continue;
            targets.emplace_back(component, component->Life());
        }
        for (auto& [component, life] : targets) {
            if (life->alive) call(component);
        }
    }
    // The first component (in creation order) that `caster` accepts, or, with
    // `all`, every one of them. A search asked again before anything that can
    // change its answer has changed (SearchVersion) is answered from the last
    // time.
    void* FindComponent(ComponentCaster caster, bool includeInactive, std::vector<void*>* all);

    void Register(Component* component);
    // Marks the component dead, stops its routines and takes it out.
    void Unregister(Component* component);
    void Compact();
    // Counts a change of parent as a change of structure.
    void ParentChanged() noexcept { ++m_structureVersion; }
    // Counts additions and removals of components and changes of parent, so
    // caches of "who is on this object" can tell that they are stale.
    uint64_t StructureVersion() const noexcept { return m_structureVersion; }
    // Counts what else changes the answer of a search over the registry: an
    // object's own activity (its components' activity in the hierarchy) and
    // components marked as being destroyed.
    void SearchesChanged() noexcept { ++m_searchChanges; }
    // Changes whenever a search over the registry may answer differently.
    uint64_t SearchVersion() const noexcept { return m_structureVersion + m_searchChanges; }

    // Forgets queued Starts and deferred syncs (the world is torn down).
    void Clear();

private:
    static constexpr size_t kPassCount = 3;
    // A pass of at least kFetchAheadFrom slots fetches the component
    // kFetchAhead slots on into the cache: about a memory access's latency of
    // idle calls ahead.
    static constexpr size_t kFetchAheadFrom = 16384;
    static constexpr size_t kFetchAhead = 48;
    struct PassList {
        // Null: unregistered since the last compaction.
        std::vector<Component*> members;
        // The member where it runs (started and running), else null.
        std::vector<Component*> running;
    };

    template <void (Component::*Callback)()>
    void RunPass(const std::vector<Component*>& running);
    void QueueStart(Component* component);
    void SetRunning(Component* component, bool running);
    void MarkStarted(Component* component);
    void UpdateRuns(Component* component);
    void ReleaseHold();

    World& m_world;
    std::vector<Component*> m_components;
    std::array<PassList, kPassCount> m_passes;
    bool m_registryHasGaps = false;
    std::vector<ComponentEntry> m_pendingStarts;
    int32_t m_holds = 0;
    std::vector<ObjectEntry> m_deferred;
    uint64_t m_structureVersion = 0;
    uint64_t m_searchChanges = 0;
    // The last answer of each search (caster, inactive ones too, all of them),
    // valid while SearchVersion is the one it was found at.
    struct SearchKey {
        ComponentCaster caster;
        bool includeInactive;
        bool all;
        bool operator==(const SearchKey&) const = default;
    };
    struct SearchKeyHash {
        size_t operator()(const SearchKey& key) const noexcept {
            return std::hash<std::uintptr_t>()(reinterpret_cast<std::uintptr_t>(key.caster)) ^
                   (static_cast<size_t>(key.includeInactive) << 1) ^ static_cast<size_t>(key.all);
        }
    };
    struct SearchAnswer {
        uint64_t version = 0;
        void* first = nullptr;
        std::vector<void*> found;
    };
    std::unordered_map<SearchKey, SearchAnswer, SearchKeyHash> m_searches;
};

}  // namespace Engine::Detail
