#pragma once
// RunAudio: the sounds of a run. It picks the level's music and ambience from the theme trigger,
// loads the setting's music template into the audio hierarchy (unloading the one before), holds
// the music until the loading screen leaves, and plays the run's smaller sounds: level start,
// tower construction, pig spawns, the destruction-meter loop, the score bulbs, buying more cards.
// It pauses the music 0.2 s (unscaled) after the out-of-birds screen opens and feeds the camera
// zoom to the middleware as "ZoomRun".
//
// Main thread only. The handler lives as long as the hub; its fields carry over between levels.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/components/ThemeAudioTrigger.h"
#include "audio/handlers/AudioHandlerBase.h"
#include "engine/routines/Routine.h"

namespace Brask::Tezra::Audio::Handlers {

class RunAudio final : public QuietAudioHandler {
public:
    using Theme = ThemeAudioTrigger::Theme;
    using Setting = ThemeAudioTrigger::Setting;

    static constexpr const char* kAssetLoadPath = "AudioManager_Master_Music_Run";
    static constexpr float kOutOfBirdsPauseDelay = 0.2f;
    static constexpr const char* kScoreLoop = "Interface/DestructionMeter/ScoreLoop";

    RunAudio();
    ~RunAudio() override;

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;
    void Update(float deltaTime) override;

    // The setting-name lookups; an unmapped name logs its warning and gives the empty name.
    static std::string GetMusicEventSettingName(const std::string& settingName);
    static std::string GetAmbienceSettingName(const std::string& settingName);
    static std::string GetMusicTemplateName(const std::string& settingName);

    const std::string& QueuedMusic() const noexcept { return m_queuedMusic; }
    const std::string& LastLoadedAssetPath() const noexcept { return m_lastLoadedAssetPath; }

private:
    void OnTheme(const ThemeAudioTriggeredEventArgs& eventArgs);
    Engine::Routine LoadMusic(ThemeAudioTriggeredEventArgs eventArgs, std::weak_ptr<bool> alive);
    void ChooseMusic(const ThemeAudioTriggeredEventArgs& eventArgs);
    void ChooseAmbience(const ThemeAudioTriggeredEventArgs& eventArgs);
    static bool IsAnniversaryEventRun();

    BusRegistrations m_registrations;
    // Ends the template routine's use of this handler once the handler is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_shouldPause = false;
    float m_pauseTimer = 0.0f;
    Theme m_lastTheme = Theme::None;
    Setting m_lastSetting = Setting::None;
    bool m_isFirstTimeFTUE = false;
    // Cleared on every state change but to Arena and never set, so arena runs take their music
    // from their theme like any other run.
    bool m_arenaRun = false;
    bool m_animatingDestructionScore = false;
    float m_animateDestructionScoreTimeRemaining = 0.0f;
    std::string m_lastLoadedAssetPath;
    std::string m_queuedMusic;
    int32_t m_scoreLevelBulbCount = 0;
};

}  // namespace Brask::Tezra::Audio::Handlers
