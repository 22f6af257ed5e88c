#include "game/level/Objective.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "game/run/Room.h"

namespace Brask::Tezra::Run {

void Objective::Awake() {
    if (Room* room = GameObject()->GetComponentInParent<Room>(true)) {
        m_room = room;
        room->AddObjective(this);
    }
}

void Objective::Complete() {
    if (m_isComplete) return;
    m_isComplete = true;
    if (Room* room = m_room.Get()) room->ObjectiveCompleted(this);
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(ObjectiveCompleteEventArgs{this});
}

}  // namespace Brask::Tezra::Run
