#pragma once
// A room's objectives: components on the room object of a terrain scene. An objective registers
// with the Room above it when created and is activated when the room's construction is finished;
// the one flagged primary ends the room. CompleteMission acts once: it tells the room, then sends
// ObjectiveCompleteEventArgs. The kinds: pop the pigs (every pig under the objective, golden pigs
// aside, is gone), destroy the thing (the destructible on the same object dies, silently or not)
// and return the objects (every listed piece that still exists has snapped onto its attractor).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

class Room;
class Pig;
class Destructible;
class SnapAttractable;

enum class LevelMissionType : int32_t { PopThePigs = 0, ReturnTheObjects = 1, HiddenPickups = 2, DestroyTheThing = 3 };
TEZRA_ENUM(LevelMissionType, PopThePigs, ReturnTheObjects, HiddenPickups, DestroyTheThing)

class IObjective {
public:
    virtual ~IObjective() = default;
    virtual bool IsPrimary() const = 0;
};

class Objective;

// An objective completed.
struct ObjectiveCompleteEventArgs {
    Tezra::Run::Objective* Objective = nullptr;
};

// A pop-the-pigs objective found a golden pig (SceneObject: the pig's object).
struct GoldenPigAppearsEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

class Objective : public KXBehaviour, public IObjective {
public:
    LevelMissionType m_missionType = LevelMissionType::PopThePigs;
    bool m_isPrimary = false;

    LevelMissionType MissionType() const noexcept { return m_missionType; }
    bool IsPrimary() const override { return m_isPrimary; }
    virtual void Activate() { m_activated = true; }
    bool IsActive() const noexcept { return m_activated; }
    bool Completed() const noexcept { return m_completed; }
    // Once: the room's ObjectiveCompleted, then ObjectiveCompleteEventArgs.
    void CompleteMission();
    // The room it registered with, or null.
    Room* OwnerRoom() const { return m_room.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_missionType", s.m_missionType);
        v("m_isPrimary", s.m_isPrimary);
    }

protected:
    // Finds the room, registers with it and clears the activated flag.
    void Awake() override;
    void OnDestroy() override { m_room = nullptr; }

private:
    Engine::Ref<Room> m_room;
    bool m_activated = false;
    bool m_completed = false;
};

class DestroyTheThing : public Objective {
public:
    // Takes the destructible on the same object and follows its death.
    void Activate() override;

protected:
    void OnDestroy() override;

private:
    void StopFollowing();

    Engine::Ref<Destructible> m_destructible;
    int32_t m_deathToken = 0;
};

class PopThePigs : public Objective {
public:
    bool m_StartAutomatically = true;

    // A new list of every pig under the objective's object; golden pigs stay out and are
    // announced.
    void Activate() override;
    void RemovePig(Pig* pig);
    const std::vector<Engine::Ref<Pig>>& Pigs() const noexcept { return m_pigs; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Objective::SceneFields(v, s);
        v("m_StartAutomatically", s.m_StartAutomatically);
    }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Pig>> m_pigs;
};

class ReturnTheObjects : public Objective {
public:
    std::vector<Engine::Ref<SnapAttractable>> m_targets;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Objective::SceneFields(v, s);
        v("m_targets", s.m_targets);
    }

protected:
    void Update() override;
};

}  // namespace Brask::Tezra::Run
