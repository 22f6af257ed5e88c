#pragma once
// A room's scripted little scenes: four timed sequences of entries, each firing an animation
// trigger (or a pig behaviour) and/or a sound at its time. The room runs them at its stages and
// waits for their ends; every sequence announces its begin and end on the event bus.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoomEventSequences.h"
#include "game/run/RoomEvents.h"

namespace Brask::Tezra::GameStates {

// A sound a room event's entry asks for.
struct RoomEventSoundEventArgs {
    Engine::GameObject* SoundSource = nullptr;
    std::string EventName;
};

struct RoomEventEntry {
    float m_delay = 0.0f;
    Engine::Ref<Engine::GameObject> m_animatorOwner;
    Run::FunctionalPigsBehaviour m_functionalEventType = Run::FunctionalPigsBehaviour::None;
    std::string m_triggerName;
    Engine::Ref<Engine::GameObject> m_soundSource;
    std::string m_soundEventName;

    // Enables every animator below the owner.
    void EnableAllAnimators() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_delay", s.m_delay);
        v("m_animatorOwner", s.m_animatorOwner);
        v("m_functionalEventType", s.m_functionalEventType);
        v("m_triggerName", s.m_triggerName);
        v("m_soundSource", s.m_soundSource);
        v("m_soundEventName", s.m_soundEventName);
    }
};

// A copy of a room's entries points at the copy's own owners and sound sources.
void CopyField(std::vector<RoomEventEntry>& destination, const std::vector<RoomEventEntry>& source,
               const Engine::Detail::CloneMap& map);

class RoomEvent : public KXBehaviour, public Run::IRoomEventSequences {
public:
    // The clock of all entry times: scaled time since the level's scene loaded.
    static float Now();

    void Start() override;

    Engine::Routine RunPreConstructionSequence() override;
    Engine::Routine RunPostConstructionSequence() override;
    Engine::Routine WaitForShowBossDelay() override;
    Engine::Routine RunRoomCompletedSequence() override;

    std::vector<RoomEventEntry> m_preContructionEntries;
    float m_towerConstructionDelay = 0.0f;
    float m_preConstructionSequenceEndTime = 0.0f;
    std::vector<RoomEventEntry> m_postContructionEntries;
    float m_showBossDelay = 0.0f;
    float m_postConstructionSequenceEndTime = 0.0f;
    std::vector<RoomEventEntry> m_roomCompletedEntries;
    float m_roomCompletedSequenceEndTime = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_preContructionEntries", s.m_preContructionEntries);
        v("m_towerConstructionDelay", s.m_towerConstructionDelay);
        v("m_preConstructionSequenceEndTime", s.m_preConstructionSequenceEndTime);
        v("m_postContructionEntries", s.m_postContructionEntries);
        v("m_showBossDelay", s.m_showBossDelay);
        v("m_postConstructionSequenceEndTime", s.m_postConstructionSequenceEndTime);
        v("m_roomCompletedEntries", s.m_roomCompletedEntries);
        v("m_roomCompletedSequenceEndTime", s.m_roomCompletedSequenceEndTime);
    }

private:
    void Announce(Run::RoomEventSequence sequence, Run::RoomEventSequencePhase phase);
    static Engine::Routine RunEntries(std::vector<RoomEventEntry> entries, float endTime);
    static void Fire(const RoomEventEntry& entry);
    Engine::Routine DisableAnimatorsNextFrame();
    Engine::Routine WaitSeconds(float seconds);
};

}  // namespace Brask::Tezra::GameStates
