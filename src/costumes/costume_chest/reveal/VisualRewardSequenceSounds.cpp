/*
 * Forwards named sound events to the UI's audio port, as a plain post or as an action on the
 * event. A delayed post goes through a routine started on the given owner; with no delay to wait
 * for, it posts within the call.
 */
#include "costumes/costume_chest/reveal/VisualRewardSequenceSounds.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::CostumeChest {

namespace {

// Takes the name by value: the routine runs on after PostAfter has returned, when a reference to
// the caller's string could dangle.
Engine::Routine VisualRewardSequenceSoundsPostLater(std::string eventName, float delaySeconds) {
    co_yield Engine::WaitForSeconds(delaySeconds);
    Audio::AudioManagerPort::PostEvent(eventName);
}

}  // namespace

void VisualRewardSequenceSounds::Post(const std::string& eventName) { Audio::AudioManagerPort::PostEvent(eventName); }

void VisualRewardSequenceSounds::StopAll(const std::string& eventName) {
    Audio::AudioManagerPort::PostEventAction(eventName, Audio::AudioEventAction::StopAll);
}

void VisualRewardSequenceSounds::PostIgnore(const std::string& eventName) {
    Audio::AudioManagerPort::PostEventAction(eventName, Audio::AudioEventAction::Ignore);
}

void VisualRewardSequenceSounds::PostAfter(Engine::Behaviour& owner, const std::string& eventName, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Post(eventName);
        return;
    }
    owner.StartCoroutine(VisualRewardSequenceSoundsPostLater(eventName, delaySeconds));
}

}  // namespace Brask::Tezra::CostumeChest
