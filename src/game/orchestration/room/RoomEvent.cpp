/*
 * Plays timed lists of animation and sound cues as coroutines. Start switches the cues' animators
 * off after one frame, and Fire switches an entry's animators on again when its time comes. The
 * public sequences share one shape: announce the beginning, wait, announce the completion. Sounds
 * are not played here but sent as events over the same bus as the announcements.
 */
#include "game/orchestration/room/RoomEvent.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::GameStates {

namespace {

constexpr const char* kFunctionalType = "FunctionalEvent_Type";
constexpr const char* kFunctionalChanged = "FunctionalEvent_HasChanged";

template <class T>
void RoomEventSend(const T& event) {
    // Without a registered event manager the event is dropped and the sequence carries on.
    if (auto bus = ::ServiceLocator<IEventManager>::Service()) bus->Send(event);
}

std::vector<Engine::Animator*> AnimatorsOf(const Engine::GameObject* owner) {
    if (owner == nullptr) return {};
    return owner->GetComponentsInChildren<Engine::Animator>(true);
}

}  // namespace

void CopyField(std::vector<RoomEventEntry>& destination, const std::vector<RoomEventEntry>& source,
               const Engine::Detail::CloneMap& map) {
    // The plain assignment brings over delays, names and types, but its references still need
    // mapping to the clone's objects, which the loop does index by index.
    destination = source;
    for (size_t i = 0; i < source.size(); ++i) {
        Engine::Detail::CopyField(destination[i].m_animatorOwner, source[i].m_animatorOwner, map);
        Engine::Detail::CopyField(destination[i].m_soundSource, source[i].m_soundSource, map);
    }
}

void RoomEventEntry::EnableAllAnimators() const {
    for (Engine::Animator* animator : AnimatorsOf(m_animatorOwner.Get())) animator->SetEnabled(true);
}

float RoomEvent::Now() { return Engine::Time::TimeSinceLevelLoad(); }

void RoomEvent::Start() { StartCoroutine(DisableAnimatorsNextFrame()); }

Engine::Routine RoomEvent::DisableAnimatorsNextFrame() {
    // Lets one frame pass before the animators are switched off.
    co_yield nullptr;
    for (const std::vector<RoomEventEntry>* entries :
         {&m_preContructionEntries, &m_postContructionEntries, &m_roomCompletedEntries}) {
        for (const RoomEventEntry& entry : *entries) {
            for (Engine::Animator* animator : AnimatorsOf(entry.m_animatorOwner.Get())) animator->SetEnabled(false);
        }
    }
}

void RoomEvent::Announce(Run::RoomEventSequence sequence, Run::RoomEventSequencePhase phase) {
    Run::RoomEventSequenceEventArgs args;
    args.RoomEvent = this;
    args.Sequence = sequence;
    args.Phase = phase;
    RoomEventSend(args);
}

// Enables every animator below the owner but drives only the first one found. A trigger name takes
// precedence over the functional type, which is used only when the name is empty. The sound is
// independent of both, so an entry without an owner can still be heard.
void RoomEvent::Fire(const RoomEventEntry& entry) {
    std::vector<Engine::Animator*> animators = AnimatorsOf(entry.m_animatorOwner.Get());
    if (!animators.empty()) {
        entry.EnableAllAnimators();
        Engine::Animator* animator = animators.front();
        if (!entry.m_triggerName.empty()) {
            animator->SetTrigger(entry.m_triggerName);
        } else if (entry.m_functionalEventType != Run::FunctionalPigsBehaviour::None) {
            // The type is set before the trigger, so it is already in place when the animator
            // reacts to the change.
            animator->SetInteger(kFunctionalType, static_cast<int32_t>(entry.m_functionalEventType));
            animator->SetTrigger(kFunctionalChanged);
        }
    }
    if (!entry.m_soundEventName.empty()) {
        RoomEventSoundEventArgs sound;
        sound.SoundSource = entry.m_soundSource.Get();
        sound.EventName = entry.m_soundEventName;
        RoomEventSend(sound);
    }
}

// Delays add up, as each counts from the moment the previous entry fired: delays of 1 and 2 s with
// an end time of 3 s fire at about 1 and 3 s and finish at about 6 s. The entries are taken by
// value because the coroutine lives on across frames and needs its own copy. An empty list just
// waits for the end time.
Engine::Routine RoomEvent::RunEntries(std::vector<RoomEventEntry> entries, float endTime) {
    for (const RoomEventEntry& entry : entries) {
        const float fireTime = Now() + entry.m_delay;
        while (Now() < fireTime) co_yield nullptr;
        Fire(entry);
    }
    const float endAt = Now() + endTime;
    while (Now() < endAt) co_yield nullptr;
}

Engine::Routine RoomEvent::WaitSeconds(float seconds) {
    const float until = Now() + seconds;
    while (Now() < until) co_yield nullptr;
}

Engine::Routine RoomEvent::RunPreConstructionSequence() {
    Announce(Run::RoomEventSequence::PreConstructionSequence, Run::RoomEventSequencePhase::SequenceBegan);
    // Started alongside rather than awaited, so completion depends on the tower delay alone. With
    // that delay at 2 s, an entry due at 3 s fires after completion has been announced, and the
    // end time only prolongs the background routine.
    StartCoroutine(RunEntries(m_preContructionEntries, m_preConstructionSequenceEndTime));
    co_yield WaitSeconds(m_towerConstructionDelay);
    Announce(Run::RoomEventSequence::PreConstructionSequence, Run::RoomEventSequencePhase::SequenceCompleted);
}

Engine::Routine RoomEvent::RunPostConstructionSequence() {
    Announce(Run::RoomEventSequence::PostConstructionSequence, Run::RoomEventSequencePhase::SequenceBegan);
    // Awaited, unlike the pre-construction entries, so completion is announced after the last
    // entry and the end time.
    co_yield RunEntries(m_postContructionEntries, m_postConstructionSequenceEndTime);
    Announce(Run::RoomEventSequence::PostConstructionSequence, Run::RoomEventSequencePhase::SequenceCompleted);
}

Engine::Routine RoomEvent::WaitForShowBossDelay() {
    Announce(Run::RoomEventSequence::WaitForShowBossDelay, Run::RoomEventSequencePhase::SequenceBegan);
    co_yield WaitSeconds(m_showBossDelay);
    Announce(Run::RoomEventSequence::WaitForShowBossDelay, Run::RoomEventSequencePhase::SequenceCompleted);
}

Engine::Routine RoomEvent::RunRoomCompletedSequence() {
    Announce(Run::RoomEventSequence::RoomCompletedSequence, Run::RoomEventSequencePhase::SequenceBegan);
    co_yield RunEntries(m_roomCompletedEntries, m_roomCompletedSequenceEndTime);
    Announce(Run::RoomEventSequence::RoomCompletedSequence, Run::RoomEventSequencePhase::SequenceCompleted);
}

}  // namespace Brask::Tezra::GameStates
