#pragma once
// Keeps a room's pigs alive one at a time: on timers that depend on how many pigs the room has it
// picks one idle pig to play a random animation, to talk, to sleep for a while or to jump for a
// while, and it makes the idle pigs sing on the pig song's vocal cues.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

class AIControllerPig;
class IRoom;
struct PigSongKickInEventArgs;

// Element count-1 of a table by pig count; the last element when the table is shorter or the
// count below 1; 0 for an empty table.
float LookupByPigCount(const std::vector<float>& table, int32_t pigCount);

class PigBehaviourMediator : public KXBehaviour {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<float> m_minDelayUntilRandomAnimationArray;
    std::vector<float> m_maxDelayUntilRandomAnimationArray;
    std::vector<float> m_minDelayUntilTalkingAnimationArray;
    std::vector<float> m_maxDelayUntilTalkingAnimationArray;
    std::vector<float> m_minDelayUntilSleepingArray;
    std::vector<float> m_maxDelayUntilSleepingArray;
    float m_minTimeSleeping = 0.0f;
    float m_maxTimeSleeping = 0.0f;
    bool m_disableSleepingForBoss = false;
    std::vector<float> m_minDelayUntilJumpingArray;
    std::vector<float> m_maxDelayUntilJumpingArray;
    float m_minTimeJumping = 0.0f;
    float m_maxTimeJumping = 0.0f;
    bool m_disableJumpingForBoss = false;

    float TimeUntilRandomAnimation() const noexcept { return m_timeUntilRandomAnimation; }
    float TimeUntilTalkingAnimation() const noexcept { return m_timeUntilTalkingAnimation; }
    float TimeUntilSleeping() const noexcept { return m_timeUntilSleeping; }
    float TimeUntilJumping() const noexcept { return m_timeUntilJumping; }
    size_t PigCount() const noexcept { return m_allAiControllers.size(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_minDelayUntilRandomAnimationArray", s.m_minDelayUntilRandomAnimationArray);
        v("m_maxDelayUntilRandomAnimationArray", s.m_maxDelayUntilRandomAnimationArray);
        v("m_minDelayUntilTalkingAnimationArray", s.m_minDelayUntilTalkingAnimationArray);
        v("m_maxDelayUntilTalkingAnimationArray", s.m_maxDelayUntilTalkingAnimationArray);
        v("m_minDelayUntilSleepingArray", s.m_minDelayUntilSleepingArray);
        v("m_maxDelayUntilSleepingArray", s.m_maxDelayUntilSleepingArray);
        v("m_minTimeSleeping", s.m_minTimeSleeping);
        v("m_maxTimeSleeping", s.m_maxTimeSleeping);
        v("m_disableSleepingForBoss", s.m_disableSleepingForBoss);
        v("m_minDelayUntilJumpingArray", s.m_minDelayUntilJumpingArray);
        v("m_maxDelayUntilJumpingArray", s.m_maxDelayUntilJumpingArray);
        v("m_minTimeJumping", s.m_minTimeJumping);
        v("m_maxTimeJumping", s.m_maxTimeJumping);
        v("m_disableJumpingForBoss", s.m_disableJumpingForBoss);
    }

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void OnPigSong(const PigSongKickInEventArgs& args);
    float Draw(const std::vector<float>& min, const std::vector<float>& max) const;
    // A random pig in state Safe, or null.
    AIControllerPig* PickPig();
    static bool IsBoss(const AIControllerPig& pig);

    float m_timeUntilRandomAnimation = 0.0f;
    float m_timeUntilTalkingAnimation = 0.0f;
    float m_timeUntilSleeping = 0.0f;
    float m_timeLeftSleeping = 0.0f;
    float m_timeUntilJumping = 0.0f;
    float m_timeLeftJumping = 0.0f;
    std::vector<Engine::Ref<AIControllerPig>> m_allAiControllers;
    std::vector<AIControllerPig*> m_nonBusyAiControllers;
    IRoom* m_room = nullptr;
    bool m_listening = false;
};

}  // namespace Brask::Tezra::Run
