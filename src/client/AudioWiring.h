#pragma once
// The audio manager as the game states control it (Audio::IAudioManagerControl), over the
// installed audio manager and the audio installer. Until the audio subsystem installs a real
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

class AudioManagerControl final : public Audio::IAudioManagerControl {
public:
    using Interfaces = std::tuple<Audio::IAudioManagerControl>;

    AudioManagerControl();

    void RemovePreset(const std::string& presetName) override;
    // The installed manager's flag; also true once installing into this manager has failed (the
    // error is logged), so that a run never waits for components that cannot come.
    bool IsAudioManagerComponentsInstalled() const override;
    // Runs the installer's components routine on the shared routine host; nothing while one runs.
    void InstallAudioManagerComponents() override;

private:
    struct State {
        bool installing = false;
        Engine::Ref<Audio::AudioManager> failedFor;
    };

    static Engine::Routine Install(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};

}  // namespace Brask::Tezra::Wirework
