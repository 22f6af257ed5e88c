#include "audio/components/SoundTriggers.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Audio {

namespace {

void Play(EventName name) { AudioManager::Instance()->PostEvent(name); }
void PlayAfter(EventName name, float seconds) { AudioManager::Instance()->PostEvent(name, Delay(seconds)); }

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

void BracketTournamentAnimationAudio::PlayPutDown() {
    Play("Cards/Draw");
    PlayAfter("Interface/Popup/BracketTournament/Drop", 0.15f);
}

void BracketTournamentAnimationAudio::PlayWinning() {
    Play("Interface/Trumpet");
    Play("Interface/Arena/PlayerLead");
    PlayAfter("Interface/Clans/ClanChest/Confetti", 0.5f);
}

void BracketTournamentAnimationAudio::PlayLosing() { Play("Interface/Arena/OpponentLead"); }
void BracketTournamentAnimationAudio::PlaySmoke() { Play("Interface/Smoke"); }
void BracketTournamentAnimationAudio::PlayCross() { Play("Interface/Hearts/Break"); }
void BracketTournamentAnimationAudio::PlayFuse() { Play("Interface/Popup/BracketTournament/Fuse"); }

void BracketTournamentAnimationAudio::StopFuse() {
    Play("Interface/Popup/BracketTournament/Fuse/Stop");
    Play("Interface/Popup/BracketTournament/Drop");
}

void BracketTournamentAnimationAudio::PlayWhooshLow() { Play("Misc/WhooshLow"); }
void BracketTournamentAnimationAudio::PlayWhooshMid() { Play("Misc/WhooshMid"); }
void BracketTournamentAnimationAudio::PlayWhooshHigh() { Play("Misc/WhooshHigh"); }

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

void AudioClanChestCardSequence::PlayChestExplosion() { Play("Interface/Clans/ClanChest/ChestExplosionSmall"); }
void AudioClanChestCardSequence::PlayCardFlip() { Play("Interface/Clans/ClanChest/CardSequence"); }
void AudioClanChestCardSequence::PlayChestFall() { Play("Interface/Chest/In"); }
void AudioClanChestCardSequence::PlayChestChimes() { Play("Interface/Chest/Loop"); }
void AudioClanChestCardSequence::StopChestChimes() {
    AudioManager::Instance()->PostEvent("Interface/Chest/Loop", AudioEventAction::Stop, nullptr);
}
void AudioClanChestCardSequence::PlayMediumChestOpen() { Play("Interface/Clans/ClanChest/MediumChestOpen"); }
void AudioClanChestCardSequence::PlayLargeChestOpen() { Play("Interface/Clans/ClanChest/LargeChestOpen"); }
void AudioClanChestCardSequence::PremiumChestDrop() { Play("Interface/Clans/ClanChest/PremiumChestDrop"); }

FeatherFrenzyRewardAudio::FeatherFrenzyRewardAudio() {
    RegisterInvokable("PlayWhooshLow", &FeatherFrenzyRewardAudio::PlayWhooshLow);
    RegisterInvokable("PlayExplosion", &FeatherFrenzyRewardAudio::PlayExplosion);
}

void FeatherFrenzyRewardAudio::PlayWhooshLow() { Play("Misc/WhooshLow"); }
void FeatherFrenzyRewardAudio::PlayExplosion() {
    Play("Interface/Chest/Open");
    Play("Interface/LegendaryGacha/Supernova");
}

void BringTheAngerPigsPopAudio::OnEnable() { Play("Interface/BringTheAnger/PigPop"); }

void AudioTrigger::OnEnable() {
    if (!m_audioEvent.empty()) Play(m_audioEvent);
}

AnimationEventAudio::AnimationEventAudio() { RegisterInvokable("PlaySound", &AnimationEventAudio::PlaySound); }

void AnimationEventAudio::PlaySound(std::string eventName) {
    if (!eventName.empty()) Play(eventName);
}

ExtraCardAudio::ExtraCardAudio() { RegisterInvokable("PlaySound", &ExtraCardAudio::PlaySound); }

void ExtraCardAudio::PlaySound(std::string eventName) { Play(eventName); }

BirdCageAudioEventListener::BirdCageAudioEventListener() {
    RegisterInvokable("OnBirdCageAudioEvent", &BirdCageAudioEventListener::OnBirdCageAudioEvent);
}

void BirdCageAudioEventListener::OnBirdCageAudioEvent(Engine::AnimationEvent animationEvent) {
    Play("Interface/StartScreen/" + animationEvent.stringParameter);
    Engine::Debug::Log("OnBirdCageAudioEvent event Name is [ " + animationEvent.stringParameter + " ]");
}

}  // namespace Brask::Tezra::Audio
