#pragma once
// The audio manager as the game states control it (Audio::IAudioManagerControl) and as the
// first-time run replaces it (Audio::IAudioManagerInstaller), over the installed audio manager and
// the audio installer. Until the audio subsystem installs a real
// manager, the installed one is the silent manager, whose components count as installed, so the
// run states never wait.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/audio/AudioServices.h"

namespace Brask::Tezra::Wirework {

class AudioManagerControl final : public Audio::IAudioManagerControl, public Audio::IAudioManagerInstaller {
public:
    using Interfaces = std::tuple<Audio::IAudioManagerControl, Audio::IAudioManagerInstaller>;

    AudioManagerControl();

    void RemovePreset(const std::string& presetName) override;
    // The installed manager's flag; also true once installing into this manager has failed (the
    // error is logged), so that a run never waits for components that cannot come.
    bool IsAudioManagerComponentsInstalled() const override;
    // Runs the installer's components routine on the shared routine host; nothing while one runs.
    void InstallAudioManagerComponents() override;

    // The installer's flag: the default manager came from its bundle.
    bool HasLoadedTutorialAudio() const override;
    void KillAudioManager() override;
    // Runs the installer's routine on the shared routine host; a failure is logged and ends it.
    Runtime::Task<void> InstallAudioManager() override;

private:
    struct State {
        bool installing = false;
        Engine::Ref<Audio::AudioManager> failedFor;
    };

    static Engine::Routine Install(std::shared_ptr<State> state);
    static Engine::Routine InstallManager();

    std::shared_ptr<State> m_state;
};

}  // namespace Brask::Tezra::Wirework
