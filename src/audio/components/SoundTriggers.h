#pragma once
// Sound triggers: small components of screens, popups and objects whose operations (called by
// animation events or by the component being enabled) post fixed sound events through the audio
// manager, on its own object, heard off screen. None keeps state or listens on the bus.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Audio {

// A daily-challenge sound for the GUI audio handler.
struct DailyChallengeAudioEventArgs {
    explicit DailyChallengeAudioEventArgs(std::string audioEventName) : AudioEventName(std::move(audioEventName)) {}
    std::string AudioEventName;
};

class BracketTournamentAnimationAudio final : public Engine::Behaviour {
public:
    BracketTournamentAnimationAudio();
    void PlayPutDown();
    void PlayWinning();
    void PlayLosing();
    void PlaySmoke();
    void PlayCross();
    void PlayFuse();
    // Plays the fuse's own stop event (the content stops the fuse with it), then the drop.
    void StopFuse();
    void PlayWhooshLow();
    void PlayWhooshMid();
    void PlayWhooshHigh();
};

class AudioClanChestCardSequence final : public Engine::Behaviour {
public:
    AudioClanChestCardSequence();
    void PlayChestExplosion();
    void PlayCardFlip();
    void PlayChestFall();
    void PlayChestChimes();
    void StopChestChimes();
    void PlayMediumChestOpen();
    void PlayLargeChestOpen();
    void PremiumChestDrop();
};

class FeatherFrenzyRewardAudio final : public Engine::Behaviour {
public:
    FeatherFrenzyRewardAudio();
    void PlayWhooshLow();
    void PlayExplosion();
};

class BringTheAngerPigsPopAudio final : public Engine::Behaviour {
protected:
    void OnEnable() override;
};

// Posts its event each time it is enabled; nothing when the name is empty.
class AudioTrigger final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_audioEvent", s.m_audioEvent);
    }
    void SetAudioEvent(std::string name) { m_audioEvent = std::move(name); }

protected:
    void OnEnable() override;

private:
    std::string m_audioEvent;
};

class AnimationEventAudio final : public Engine::Behaviour {
public:
    AnimationEventAudio();
    void PlaySound(std::string eventName);
};

class ExtraCardAudio final : public Engine::Behaviour {
public:
    ExtraCardAudio();
    void PlaySound(std::string eventName);
};

class BirdCageAudioEventListener final : public Engine::Behaviour {
public:
    BirdCageAudioEventListener();
    void OnBirdCageAudioEvent(Engine::AnimationEvent animationEvent);
};

// Markers without behaviour.
class AudioClipCleanup final : public Engine::Behaviour {};
class ChallengePopupAnimationEventListener final : public KXBehaviour {};

}  // namespace Brask::Tezra::Audio
