/*
 * Runs the completion logic of a room's objectives. Each one registers with its room in Awake and
 * reports its end through CompleteMission. Destroying the thing is driven by a death listener,
 * while popping pigs and returning objects are polled in Update.
 */
#include "game/level/Objective.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "game/level/objects/SnapAttractor.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"
#include "game/run/Room.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void ObjectiveSend(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

void Objective::Awake() {
    if (Room* room = GameObject()->GetComponentInParent<Room>(true)) {
        m_room = room;
        room->AddObjective(this);
    }
    // Activation counts only from here on: an Activate call made before Awake is undone.
    m_activated = false;
}

void Objective::CompleteMission() {
    if (m_completed) return;
    // Set before the room and the listeners are told, so a call that comes back in from either of
    // them returns at once.
    m_completed = true;
    if (Room* room = m_room.Get()) room->ObjectiveCompleted(this);
    ObjectiveSend(ObjectiveCompleteEventArgs{this});
}

void DestroyTheThing::Activate() {
    Objective::Activate();
    // Drops the listener of an earlier activation, so activating twice never leaves two listeners
    // behind.
    StopFollowing();
    m_destructible = GetComponent<Destructible>();
    if (Destructible* destructible = m_destructible.Get()) {
        // The listener captures this object, which is why OnDestroy has to unsubscribe it.
        m_deathToken = destructible->AddOnDieListener([this](bool) { CompleteMission(); });
    }
}

void DestroyTheThing::OnDestroy() {
    StopFollowing();
    Objective::OnDestroy();
}

void DestroyTheThing::StopFollowing() {
    if (Destructible* destructible = m_destructible.Get()) destructible->RemoveOnDieListener(m_deathToken);
    m_destructible = nullptr;
}

void PopThePigs::Start() {
    if (m_StartAutomatically) Activate();
}

void PopThePigs::Activate() {
    Objective::Activate();
    m_pigs.clear();
    for (Pig* pig : GameObject()->GetComponentsInChildren<Pig>(true)) {
        if (pig->GetPigType() == PigType::Golden) {
            ObjectiveSend(GoldenPigAppearsEventArgs(pig->GameObject()));
            continue;
        }
        m_pigs.emplace_back(pig);
    }
}

// A pig taken off the list no longer holds up completion, even while it still exists; an unlisted
// pig changes nothing.
void PopThePigs::RemovePig(Pig* pig) {
    auto found = std::find_if(m_pigs.begin(), m_pigs.end(), [pig](const auto& entry) { return entry.Get() == pig; });
    if (found != m_pigs.end()) m_pigs.erase(found);
}

void PopThePigs::Update() {
    if (!IsActive() || Completed()) return;
    // Entries are weak references that read null once the pig is gone. With two pigs listed,
    // losing one changes nothing and losing both completes the objective; an empty list completes
    // on the first active update.
    if (std::any_of(m_pigs.begin(), m_pigs.end(), [](const auto& pig) { return pig.Get() != nullptr; })) return;
    CompleteMission();
}

void ReturnTheObjects::Update() {
    if (Completed()) return;
    const bool allSnapped = std::all_of(m_targets.begin(), m_targets.end(), [](const auto& target) {
        const SnapAttractable* live = target.Get();
        // A piece that no longer exists counts as returned, so losing one cannot block the room.
        return live == nullptr || live->SnappedToAttractor();
    });
    if (allSnapped) CompleteMission();
}

}  // namespace Brask::Tezra::Run
