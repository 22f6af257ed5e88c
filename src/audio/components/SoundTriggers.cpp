/*
 * Turns calls made by name from animations, and the enabling of components, into posts of sound
 * events. Each constructor registers its operations under strings; content depends on those
 * strings, so they must stay the same even if a method is renamed. Plain posts go through two
 * helpers, one immediate and one delayed, and neither passes a scene object. Stopping a sound
 * takes one of two forms: a stop action on the event that started it, or a separate event that
 * does the stopping.
 */
#include "audio/components/SoundTriggers.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Audio {

namespace {

// The manager instance is used directly, so it has to exist before a trigger fires, including
// triggers that fire as their component is enabled.
void SoundTriggersPlay(EventName name) { AudioManager::Instance()->PostEvent(name); }
// The wait is handed to the audio manager with the post, so the components need no timers of their
// own.
void SoundTriggersPlayAfter(EventName name, float seconds) {
    AudioManager::Instance()->PostEvent(name, Delay(seconds));
}

}  // namespace

BracketTournamentAnimationAudio::BracketTournamentAnimationAudio() {
    using T = BracketTournamentAnimationAudio;
    RegisterInvokable("PlayPutDown", &T::PlayPutDown);
    RegisterInvokable("PlayWinning", &T::PlayWinning);
    RegisterInvokable("PlayLosing", &T::PlayLosing);
    RegisterInvokable("PlaySmoke", &T::PlaySmoke);
    RegisterInvokable("PlayCross", &T::PlayCross);
    RegisterInvokable("PlayFuse", &T::PlayFuse);
    RegisterInvokable("StopFuse", &T::StopFuse);
    RegisterInvokable("PlayWhooshLow", &T::PlayWhooshLow);
    RegisterInvokable("PlayWhooshMid", &T::PlayWhooshMid);
    RegisterInvokable("PlayWhooshHigh", &T::PlayWhooshHigh);
}

// The card sound is posted at once and the drop 0.15 s later, so the two are heard as one
// movement.
void BracketTournamentAnimationAudio::PlayPutDown() {
    SoundTriggersPlay("Cards/Draw");
    SoundTriggersPlayAfter("Interface/Popup/BracketTournament/Drop", 0.15f);
}

// The trumpet and the lead sound are posted together; the confetti follows half a second after
// them.
void BracketTournamentAnimationAudio::PlayWinning() {
    SoundTriggersPlay("Interface/Trumpet");
    SoundTriggersPlay("Interface/Arena/PlayerLead");
    SoundTriggersPlayAfter("Interface/Clans/ClanChest/Confetti", 0.5f);
}

void BracketTournamentAnimationAudio::PlayLosing() { SoundTriggersPlay("Interface/Arena/OpponentLead"); }
void BracketTournamentAnimationAudio::PlaySmoke() { SoundTriggersPlay("Interface/Smoke"); }
void BracketTournamentAnimationAudio::PlayCross() { SoundTriggersPlay("Interface/Hearts/Break"); }
void BracketTournamentAnimationAudio::PlayFuse() { SoundTriggersPlay("Interface/Popup/BracketTournament/Fuse"); }

void BracketTournamentAnimationAudio::StopFuse() {
    SoundTriggersPlay("Interface/Popup/BracketTournament/Fuse/Stop");
    // This is the same drop that ends PlayPutDown, here posted without a delay.
    SoundTriggersPlay("Interface/Popup/BracketTournament/Drop");
}

void BracketTournamentAnimationAudio::PlayWhooshLow() { SoundTriggersPlay("Misc/WhooshLow"); }
void BracketTournamentAnimationAudio::PlayWhooshMid() { SoundTriggersPlay("Misc/WhooshMid"); }
void BracketTournamentAnimationAudio::PlayWhooshHigh() { SoundTriggersPlay("Misc/WhooshHigh"); }

AudioClanChestCardSequence::AudioClanChestCardSequence() {
    using T = AudioClanChestCardSequence;
    RegisterInvokable("PlayChestExplosion", &T::PlayChestExplosion);
    RegisterInvokable("PlayCardFlip", &T::PlayCardFlip);
    RegisterInvokable("PlayChestFall", &T::PlayChestFall);
    RegisterInvokable("PlayChestChimes", &T::PlayChestChimes);
    RegisterInvokable("StopChestChimes", &T::StopChestChimes);
    RegisterInvokable("PlayMediumChestOpen", &T::PlayMediumChestOpen);
    RegisterInvokable("PlayLargeChestOpen", &T::PlayLargeChestOpen);
    RegisterInvokable("PremiumChestDrop", &T::PremiumChestDrop);
}

void AudioClanChestCardSequence::PlayChestExplosion() {
    SoundTriggersPlay("Interface/Clans/ClanChest/ChestExplosionSmall");
}
void AudioClanChestCardSequence::PlayCardFlip() { SoundTriggersPlay("Interface/Clans/ClanChest/CardSequence"); }
void AudioClanChestCardSequence::PlayChestFall() { SoundTriggersPlay("Interface/Chest/In"); }
void AudioClanChestCardSequence::PlayChestChimes() { SoundTriggersPlay("Interface/Chest/Loop"); }
void AudioClanChestCardSequence::StopChestChimes() {
    // The helpers can only start events, so the stop goes to the manager directly. The name must
    // stay equal to the one in PlayChestChimes, and the object is null because that post gave none
    // either.
    AudioManager::Instance()->PostEvent("Interface/Chest/Loop", AudioEventAction::Stop, nullptr);
}
void AudioClanChestCardSequence::PlayMediumChestOpen() {
    SoundTriggersPlay("Interface/Clans/ClanChest/MediumChestOpen");
}
void AudioClanChestCardSequence::PlayLargeChestOpen() { SoundTriggersPlay("Interface/Clans/ClanChest/LargeChestOpen"); }
void AudioClanChestCardSequence::PremiumChestDrop() { SoundTriggersPlay("Interface/Clans/ClanChest/PremiumChestDrop"); }

FeatherFrenzyRewardAudio::FeatherFrenzyRewardAudio() {
    RegisterInvokable("PlayWhooshLow", &FeatherFrenzyRewardAudio::PlayWhooshLow);
    RegisterInvokable("PlayExplosion", &FeatherFrenzyRewardAudio::PlayExplosion);
}

void FeatherFrenzyRewardAudio::PlayWhooshLow() { SoundTriggersPlay("Misc/WhooshLow"); }
// Both sounds are posted in the same call and so are layered, not played one after the other.
void FeatherFrenzyRewardAudio::PlayExplosion() {
    SoundTriggersPlay("Interface/Chest/Open");
    SoundTriggersPlay("Interface/LegendaryGacha/Supernova");
}

// The sound is posted on each enabling, so an object that is switched off and on again plays it
// again.
void BringTheAngerPigsPopAudio::OnEnable() { SoundTriggersPlay("Interface/BringTheAnger/PigPop"); }

void AudioTrigger::OnEnable() {
    if (!m_audioEvent.empty()) SoundTriggersPlay(m_audioEvent);
}

AnimationEventAudio::AnimationEventAudio() { RegisterInvokable("PlaySound", &AnimationEventAudio::PlaySound); }

// The event name comes from the caller, so one component can serve many sounds. An empty name
// posts nothing.
void AnimationEventAudio::PlaySound(std::string eventName) {
    if (!eventName.empty()) SoundTriggersPlay(eventName);
}

ExtraCardAudio::ExtraCardAudio() { RegisterInvokable("PlaySound", &ExtraCardAudio::PlaySound); }

// Unlike AnimationEventAudio, this passes the name on as it is, even when empty, so the animation
// has to supply one.
void ExtraCardAudio::PlaySound(std::string eventName) { SoundTriggersPlay(eventName); }

BirdCageAudioEventListener::BirdCageAudioEventListener() {
    RegisterInvokable("OnBirdCageAudioEvent", &BirdCageAudioEventListener::OnBirdCageAudioEvent);
}

void BirdCageAudioEventListener::OnBirdCageAudioEvent(Engine::AnimationEvent animationEvent) {
    // The animation supplies only the last part of the event name: a parameter of "Open" posts
    // "Interface/StartScreen/Open". Sounds outside that folder cannot be reached by a plain name
    // from here.
    SoundTriggersPlay("Interface/StartScreen/" + animationEvent.stringParameter);
    // The log shows the parameter without the prefix, so it differs from the full name that was
    // posted.
    Engine::Debug::Log("OnBirdCageAudioEvent event Name is [ " + animationEvent.stringParameter + " ]");
}

}  // namespace Brask::Tezra::Audio
