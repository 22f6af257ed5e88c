#pragma once
// AudioEventHandler: the audio event hub. It makes the game audible from what the rest of the
// game sends on the event bus:
// - plain events: a table from the exact run-time type of a GameBaseEventArgs (a subclass of a
//   listed type does not match) to one sound event, posted on the event's object;
// - sixteen domain handlers, registered with Init in their fixed order and removed with ShutDown.
//   The list is filled only by the constructor and emptied by ShutDown, so a hub initialised again
//   after ShutDown registers no domain handler (kept as the game always did it);
// - the player's mute: the mute controller's states add or remove "MuteMusic" and "MuteSfx", and
//   the listener waits at the origin while both channels are muted;
// - the headphone-only filters, on exactly while headphones are connected and no loading screen
//   shows; on Android a loading screen also mutes the music.
// Bus registrations and mute callbacks are held by their keys and tokens. From Init to ShutDown the
// UI's posts by name (AudioManagerPort) go to the installed audio manager.
//
// Main thread only.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "audio/components/PopupSounds.h"
#include "audio/hub/AudioDomainHandlers.h"
#include "game/ports/audio/LaunchAudioEventHandler.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/audio/AudioServices.h"
#include "platform/mute/MuteController.h"

namespace Engine {
class Behaviour;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::UI {
struct GUILoadingScreenEventArgs;
}

namespace Brask::Tezra::Audio {

class HeadphoneDetector;
struct HeadphoneJackEventArgs;

// Where the custom audio filters (the stereo spreaders) register to be switched on and off.
class IAudioFilterController {
public:
    virtual ~IAudioFilterController() = default;
    // The filter takes the current state at once.
    virtual void RegisterCustomAudioFilter(Engine::Behaviour* filter) = 0;
    // Its enabled state is left as it is.
    virtual void UnregisterCustomAudioFilter(Engine::Behaviour* filter) = 0;
};

class AudioEventHandler final : public IAudioFilterController,
                                public IAudioEventHandler,
                                public IAudioStartupState,
                                public ILaunchAudioEventHandler {
public:
    // `rootObject` receives the headphone detector. The bus and the store must outlive the hub.
    AudioEventHandler(GameStates::IEventManager& eventManager, Engine::GameObject* rootObject,
                      Platform::IMuteStateStore& devicePreferences);
    ~AudioEventHandler() override;
    AudioEventHandler(const AudioEventHandler&) = delete;
    AudioEventHandler& operator=(const AudioEventHandler&) = delete;

    void Init();
    void ShutDown() override;
    void Update(float deltaTime) override;

    // Posts "Dummy", waits a frame, then has the mute controller apply the stored states.
    std::shared_ptr<Engine::IEnumerator> InitAudioMute() override;
    void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) override;

    Platform::MusicMuteState GetMusicMuteState() const { return m_muteController->GetMusicMuteState(); }
    Platform::SfxMuteState GetSfxMuteState() const { return m_muteController->GetSfxMuteState(); }
    bool GetHeadphonesConnected() const;
    bool HeadphonesConnected() const override { return GetHeadphonesConnected(); }
    bool MusicMuted() const override { return GetMusicMuteState() == Platform::MusicMuteState::Muted; }
    bool SfxMuted() const override { return GetSfxMuteState() == Platform::SfxMuteState::Muted; }

    void RegisterCustomAudioFilter(Engine::Behaviour* filter) override;
    void UnregisterCustomAudioFilter(Engine::Behaviour* filter) override;

    // The plain-event table's sound for an event of exactly that type, or null.
    const std::string* SoundFor(std::type_index type) const;
    size_t DomainHandlerCount() const noexcept { return m_audioEventHandlers.size(); }
    bool FiltersCurrentlyActive() const noexcept { return m_filtersCurrentlyActive; }
    bool InLoadingScreen() const noexcept { return m_inLoadingScreen; }
    Handlers::MenuAudio& Menu() noexcept { return *m_menuAudio; }
    HeadphoneDetector* Detector() const;
    Platform::MuteController& MuteController() noexcept { return *m_muteController; }

    void OnSfxMute(Platform::SfxMuteState state);
    void OnMusicMute(Platform::MusicMuteState state);

private:
    void MapSoundEvents();
    void OnBaseEventTriggered(const GameStates::GameBaseEventArgs& eventArgs);
    void OnLoadingScreen(const UI::GUILoadingScreenEventArgs& eventArgs);
    void OnHeadphoneConnectionEvent(const HeadphoneJackEventArgs& eventArgs);
    void SetCustomFilterState();
    Engine::Routine ApplyStoredMuteStates();

    GameStates::IEventManager& m_eventManager;
    Engine::Ref<HeadphoneDetector> m_headphoneDetector;
    std::unique_ptr<Platform::MuteController> m_muteController;
    std::unordered_map<std::type_index, std::string> m_soundEventMappings;
    std::vector<std::unique_ptr<Handlers::IAudioEventHandler>> m_ownedHandlers;
    std::vector<Handlers::IAudioEventHandler*> m_audioEventHandlers;
    std::vector<Engine::Ref<Engine::Behaviour>> m_customAudioFilters;
    Handlers::MenuAudio* m_menuAudio = nullptr;
    Handlers::ShootableAudio* m_shootableAudio = nullptr;
    Handlers::RunAudio* m_runAudio = nullptr;
    Handlers::BossBlimpAudio* m_bossBlimpAudio = nullptr;
    Handlers::SlideAudio* m_slideAudio = nullptr;
    bool m_filtersCurrentlyActive = false;
    bool m_headphonesConnected = false;
    bool m_inLoadingScreen = false;
    bool m_registered = false;
    GameStates::EventHandlerKey m_baseKey = 0;
    GameStates::EventHandlerKey m_musicToggleKey = 0;
    GameStates::EventHandlerKey m_sfxToggleKey = 0;
    GameStates::EventHandlerKey m_loadingKey = 0;
    GameStates::EventHandlerKey m_headphoneKey = 0;
    Platform::MuteCallbacks<Platform::MusicMuteState>::Token m_musicToken = 0;
    Platform::MuteCallbacks<Platform::SfxMuteState>::Token m_sfxToken = 0;
};

}  // namespace Brask::Tezra::Audio
