#pragma once
// Sounds of popups, buttons and animated screens:
// - PopupAudio, a domain handler of the audio hub: the whoosh of popups opening (WhooshMid) and
//   closing (WhooshLow), none for a silent popup, and the news feed's tab sounds.
// - Components placed on screens in the content, whose operations animation events or controls
//   call: some play a sound on the audio manager's own object, some send a message that the GUI
//   audio handler turns into sound.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "audio/hub/AudioDomainHandlers.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "ui/core/Button.h"

namespace Engine {
class ParticleSystem;
}

namespace Brask::Tezra::UI {
struct PopupAudioEventArgs;
}

namespace Brask::Tezra::Audio {

// The news feed showed a tab ("None", "Game", "Merch", "CrossPromo").
struct TabContentEventArgs {
    std::string TabContent;
};

struct WinningStreakAudioEventArgs {
    std::string AudioEventName;
    std::optional<int32_t> NodeNumber;
    // The instance id of the sending component's object.
    int32_t InstanceId = 0;
};

namespace Handlers {

class PopupAudio final : public QuietAudioHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    static void OnPopupAudio(const UI::PopupAudioEventArgs& eventArgs);
    static void OnTabContent(const TabContentEventArgs& eventArgs);
    // The tab's sound; empty for "None" and for tabs it does not know.
    static std::string TabSound(const std::string& tabContent);

private:
    GameStates::EventHandlerKey m_popupKey = 0;
    GameStates::EventHandlerKey m_tabKey = 0;
};

}  // namespace Handlers

class PlayClaimButtonSound final : public Engine::Behaviour {
public:
    PlayClaimButtonSound();
    void PlaySound();
};

class RainbowFeatherEventPopupAudio final : public Engine::Behaviour {
public:
    RainbowFeatherEventPopupAudio();
    void PlayPopup();
    void PlayWhooshLow();
    void PlayWhooshMid();
    void PlayWhooshHigh();
};

// Sends the click of its sound and then of its sweetener, both always (Silent too).
class UIButtonAudio final : public Engine::Behaviour {
public:
    UIButtonAudio();
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonSound", s.m_buttonSound);
        v("m_buttonSoundSweetener", s.m_buttonSoundSweetener);
    }
    void SetSounds(UI::GUI::ButtonSound sound, UI::GUI::ButtonSound sweetener) {
        m_buttonSound = sound;
        m_buttonSoundSweetener = sweetener;
    }
    void PlayButtonSound();

private:
    UI::GUI::ButtonSound m_buttonSound = UI::GUI::ButtonSound::Silent;
    UI::GUI::ButtonSound m_buttonSoundSweetener = UI::GUI::ButtonSound::Silent;
};

class StartScreenAudioEventListener final : public Engine::Behaviour {
public:
    StartScreenAudioEventListener();
    void OnFeatureUnlockEvent(Engine::AnimationEvent animationEvent);
};

class WinningStreakAudioEventListener final : public Engine::Behaviour {
public:
    WinningStreakAudioEventListener();
    void Init(int32_t streakLength) { m_streakLength = streakLength; }
    void OnWinningStreakAnimationEvent(Engine::AnimationEvent animationEvent);
    void OnNodeNumber(int32_t nodeNumber);
    void OnEndNode(int32_t nodeNumber);

private:
    [[maybe_unused]] int32_t m_streakLength = 0;
};

class SlingshotUpgradeAudioEventListener final : public Engine::Behaviour {
public:
    SlingshotUpgradeAudioEventListener();
    void OnSlingshotUpgradeAnimation(std::string eventName);
};

// While enabled with the whoosh muted, the mixer preset "MuteWhooshes" is on.
class MutePopupAudio final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_isWhooshMuted", s.m_isWhooshMuted);
    }
    void SetWhooshMuted(bool muted) noexcept { m_isWhooshMuted = muted; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_isWhooshMuted = false;
};

// Plays the seasonal sound once in every frame its particle system lost particles.
class SeasonParticleAudioListener final : public Engine::Behaviour {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::ParticleSystem> m_particles;
    int32_t m_lastCount = 0;
};

class ShopOfferBundleParticleAudioListener final : public Engine::Behaviour {
protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::ParticleSystem> m_particles;
};

}  // namespace Brask::Tezra::Audio
