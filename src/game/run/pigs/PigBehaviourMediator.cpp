/*
 * Gives the pigs of one room their idle life: random and talking animations, naps, jumps and
 * singing. Activation of the room collects its enabled pigs and draws the first delays; Update
 * then counts the timers down and hands each due action to a random pig in the Safe state.
 * Sleeping and jumping each alternate between two timers, one until the start and one until the
 * end, and each arms the other when it runs out. Singing comes from an event instead and goes to
 * all Safe pigs at once.
 */
#include "game/run/pigs/PigBehaviourMediator.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/pigs/PigSong.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kTalkingAfterRandomAnimation = 3.0f;
constexpr const char* kJumpAnimation = "Jump";

IRoom* RoomOn(const Engine::GameObject* object) {
    for (Engine::Component* component : object->GetComponents<Engine::Component>()) {
        if (auto* room = dynamic_cast<IRoom*>(component)) return room;
    }
    return nullptr;
}

// Counts a positive timer down; true in the frame it runs out.
bool RunsOut(float& timer) {
    // Zero or less means stopped, so a timer that has run out does not fire again until it is
    // given a new positive value.
    if (timer <= 0.0f) return false;
    timer -= Engine::Time::DeltaTime();
    return timer <= 0.0f;
}

}  // namespace

// Entry 0 is for one pig, and counts beyond the table use the last entry: with 10, 8, 5, two pigs
// give 8 and seven give 5. A count of 0 also gets the last entry, and an empty table gives 0.
float LookupByPigCount(const std::vector<float>& table, int32_t pigCount) {
    if (table.empty()) return 0.0f;
    if (pigCount >= 1 && table.size() >= static_cast<size_t>(pigCount)) return table[static_cast<size_t>(pigCount) - 1];
    return table.back();
}

void PigBehaviourMediator::Awake() {
    m_room = RoomOn(GameObject());
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RegisterHandler(GameStates::MakeHandler<&PigBehaviourMediator::OnRoomEvent>(this));
        bus->RegisterHandler(GameStates::MakeHandler<&PigBehaviourMediator::OnPigSong>(this));
        // Remembers that the handlers were registered, so OnDestroy removes them only in that
        // case.
        m_listening = true;
    }
}

void PigBehaviourMediator::OnDestroy() {
    if (m_listening) {
        if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
            bus->RemoveHandler(GameStates::MakeHandler<&PigBehaviourMediator::OnRoomEvent>(this));
            bus->RemoveHandler(GameStates::MakeHandler<&PigBehaviourMediator::OnPigSong>(this));
        }
        m_listening = false;
    }
    m_room = nullptr;
}

// The count is that of the listed pigs, so the delays move to other table entries as PickPig drops
// pigs that are gone.
float PigBehaviourMediator::Draw(const std::vector<float>& min, const std::vector<float>& max) const {
    const auto count = static_cast<int32_t>(m_allAiControllers.size());
    return Engine::Random::Range(LookupByPigCount(min, count), LookupByPigCount(max, count));
}

void PigBehaviourMediator::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || m_room == nullptr || args.Room != m_room) {
        return;
    }
    // The list is rebuilt at each activation; pigs that are added or enabled later are not in it
    // until the next one.
    m_allAiControllers.clear();
    for (AIControllerPig* pig : GameObject()->GetComponentsInChildren<AIControllerPig>()) {
        if (pig->IsActiveAndEnabled()) m_allAiControllers.emplace_back(pig);
    }
    if (m_allAiControllers.empty()) return;
    m_timeUntilRandomAnimation = Draw(m_minDelayUntilRandomAnimationArray, m_maxDelayUntilRandomAnimationArray);
    m_timeUntilTalkingAnimation = Draw(m_minDelayUntilTalkingAnimationArray, m_maxDelayUntilTalkingAnimationArray);
    // Empty tables give a delay of 0 here, which RunsOut takes as stopped, so no nap follows from
    // it. The same holds for jumping.
    m_timeUntilSleeping = Draw(m_minDelayUntilSleepingArray, m_maxDelayUntilSleepingArray);
    m_timeUntilJumping = Draw(m_minDelayUntilJumpingArray, m_maxDelayUntilJumpingArray);
}

void PigBehaviourMediator::OnPigSong(const PigSongKickInEventArgs& args) {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    // The event names no room, so the current room decides whether these pigs are meant.
    if (m_room == nullptr || !runInfo || runInfo->CurrentRoom() != m_room) return;
    for (const Engine::Ref<AIControllerPig>& listed : m_allAiControllers) {
        AIControllerPig* pig = listed.Get();
        if (pig != nullptr && pig->State() == AIState::Safe) pig->Sing(args.Vocals);
    }
}

// Drops pigs that no longer exist, then chooses evenly among those in the Safe state; returns null
// when there is none. The pruning also lets the loop below it use the entries without a null
// check.
AIControllerPig* PigBehaviourMediator::PickPig() {
    m_nonBusyAiControllers.clear();
    for (size_t i = m_allAiControllers.size(); i-- > 0;) {
        if (!m_allAiControllers[i])
            m_allAiControllers.erase(m_allAiControllers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const Engine::Ref<AIControllerPig>& listed : m_allAiControllers) {
        if (listed->State() == AIState::Safe) m_nonBusyAiControllers.push_back(listed.Get());
    }
    if (m_nonBusyAiControllers.empty()) return nullptr;
    return m_nonBusyAiControllers[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(m_nonBusyAiControllers.size())))];
}

bool PigBehaviourMediator::IsBoss(const AIControllerPig& pig) {
    const auto* body = pig.GetComponent<Pig>();
    return body != nullptr && body->IsBossPig();
}

void PigBehaviourMediator::Update() {
    // Covers the time before the room's first activation and the case where PickPig has removed
    // the last pig.
    if (m_allAiControllers.empty()) return;
    const float dt = Engine::Time::DeltaTime();
    m_timeUntilRandomAnimation -= dt;
    m_timeUntilTalkingAnimation -= dt;
    if (m_timeUntilRandomAnimation <= 0.0f) {
        m_timeUntilRandomAnimation = Draw(m_minDelayUntilRandomAnimationArray, m_maxDelayUntilRandomAnimationArray);
        // Keeps talk from following at once: with 1 s left it becomes 4 s, and an overdue timer
        // becomes 3 s. The talking branch below therefore cannot run in the same frame.
        m_timeUntilTalkingAnimation = std::max(m_timeUntilTalkingAnimation, 0.0f) + kTalkingAfterRandomAnimation;
        if (AIControllerPig* pig = PickPig()) pig->PlayRandomAnimation(false);
    }
    if (m_timeUntilTalkingAnimation <= 0.0f) {
        m_timeUntilTalkingAnimation = Draw(m_minDelayUntilTalkingAnimationArray, m_maxDelayUntilTalkingAnimationArray);
        if (AIControllerPig* pig = PickPig()) pig->PlayTalkingAnimation();
    }
    if (RunsOut(m_timeLeftSleeping)) {
        m_timeUntilSleeping = Draw(m_minDelayUntilSleepingArray, m_maxDelayUntilSleepingArray);
        // Wakes every listed pig that is asleep, not just the one sent to sleep by this timer.
        for (const Engine::Ref<AIControllerPig>& listed : m_allAiControllers) {
            if (AIControllerPig* pig = listed.Get(); pig != nullptr && pig->State() == AIState::Sleeping) {
                pig->ResetBehaviour();
            }
        }
    }
    if (RunsOut(m_timeUntilSleeping)) {
        // Armed before a pig is chosen, so the cycle goes on even if no pig falls asleep. A chosen
        // pig that fails the conditions is not replaced by another; the turn simply passes.
        m_timeLeftSleeping = Engine::Random::Range(m_minTimeSleeping, m_maxTimeSleeping);
        AIControllerPig* pig = PickPig();
        if (pig != nullptr && pig->IsStandingUpRight() && !(m_disableSleepingForBoss && IsBoss(*pig)) &&
            !pig->NeverSleep()) {
            pig->FallAsleep();
        }
    }
    if (RunsOut(m_timeLeftJumping)) {
        m_timeUntilJumping = Draw(m_minDelayUntilJumpingArray, m_maxDelayUntilJumpingArray);
        // Jumping pigs are recognised by the clip now playing, not by their state, so the constant
        // must match the clip's name exactly.
        for (const Engine::Ref<AIControllerPig>& listed : m_allAiControllers) {
            if (AIControllerPig* pig = listed.Get();
                pig != nullptr && pig->GetCurrentAnimationName() == kJumpAnimation) {
                pig->ResetBehaviour();
            }
        }
    }
    if (RunsOut(m_timeUntilJumping)) {
        // As with sleeping, the end timer is armed whether or not a pig jumps, because its running
        // out draws the next delay.
        m_timeLeftJumping = Engine::Random::Range(m_minTimeJumping, m_maxTimeJumping);
        AIControllerPig* pig = PickPig();
        if (pig != nullptr && pig->IsStandingUpRight() && !pig->NeverJump() &&
            !(m_disableJumpingForBoss && IsBoss(*pig))) {
            pig->Jump();
        }
    }
}

}  // namespace Brask::Tezra::Run
