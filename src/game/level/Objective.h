#pragma once
// A room's objective as the room and the get-bird-back meter see it: the one flagged primary ends
// the room. Stand-in of the level construction subsystem (11), which brings the kinds (pop the
// pigs, destroy a thing, return objects) as components deriving from it; this keeps what the room
// relies on: an objective registers with the room above it when created, Activate is overridable,
// and Complete acts once, telling the room and sending ObjectiveCompleteEventArgs.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class Room;

class IObjective {
public:
    virtual ~IObjective() = default;
    virtual bool IsPrimary() const = 0;
};

class Objective;

// An objective completed.
struct ObjectiveCompleteEventArgs {
    Objective* Sender = nullptr;
};

class Objective : public KXBehaviour, public IObjective {
public:
    bool m_isPrimary = false;

    bool IsPrimary() const override { return m_isPrimary; }
    virtual void Activate() { m_isActive = true; }
    bool IsActive() const noexcept { return m_isActive; }
    bool IsComplete() const noexcept { return m_isComplete; }
    // Once: the room's ObjectiveCompleted, then ObjectiveCompleteEventArgs.
    void Complete();
    // The room it registered with, or null.
    Room* OwnerRoom() const { return m_room.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_isPrimary", s.m_isPrimary);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Room> m_room;
    bool m_isActive = false;
    bool m_isComplete = false;
};

}  // namespace Brask::Tezra::Run
