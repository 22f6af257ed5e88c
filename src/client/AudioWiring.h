#pragma once
// The audio manager as the game states control it (Audio::IAudioManagerControl) and as the
// first-time run replaces it (Audio::IAudioManagerInstaller), over the installed audio manager and
// the audio installer. Until the audio subsystem installs a real
// manager, the installed one is the silent manager, whose components count as installed, so the
// run states never wait. Replacing the manager follows the launch's audio step: with the tuning
// value UseNullAudioManager on, the silent manager is installed again instead of the bundled one.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/audio/AudioServices.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Wirework {

class AudioManagerControl final : public Audio::IAudioManagerControl, public Audio::IAudioManagerInstaller {
public:
    using Interfaces = std::tuple<Audio::IAudioManagerControl, Audio::IAudioManagerInstaller>;

    using Dependencies = std::tuple<std::shared_ptr<Player::IGameDataProvider>>;

    // Without game data the bundled manager is always the one installed.
    explicit AudioManagerControl(std::shared_ptr<Player::IGameDataProvider> gameData = nullptr);

    void RemovePreset(const std::string& presetName) override;
    // The installed manager's flag; also true once installing into this manager has failed (the
    // error is logged), so that a run never waits for components that cannot come.
    bool IsAudioManagerComponentsInstalled() const override;
    // Runs the installer's components routine on the shared routine host; nothing while one runs.
    void InstallAudioManagerComponents() override;

    // The installer's flag: the default manager came from its bundle.
    bool HasLoadedTutorialAudio() const override;
    void KillAudioManager() override;
    // Installs the silent manager when the tuning value UseNullAudioManager is on; otherwise runs
    // the installer's routine on the shared routine host, where a failure is logged and ends it.
    Runtime::Task<void> InstallAudioManager() override;

private:
    struct State {
        bool installing = false;
        Engine::Ref<Audio::AudioManager> failedFor;
    };

    static Engine::Routine Install(std::shared_ptr<State> state);
    static Engine::Routine InstallManager();

    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    std::shared_ptr<State> m_state;
};

}  // namespace Brask::Tezra::Wirework
