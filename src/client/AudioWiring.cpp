#include "client/AudioWiring.h"

#include <exception>

#include "backend/config/AudioHelper.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Wirework {

AudioManagerControl::AudioManagerControl() : m_state(std::make_shared<State>()) {}

void AudioManagerControl::RemovePreset(const std::string& presetName) {
    Audio::AudioManager::Instance()->RemovePreset(presetName);
}

bool AudioManagerControl::IsAudioManagerComponentsInstalled() const {
    Audio::AudioManager* manager = Audio::AudioManager::Instance();
    return manager->IsAudioManagerComponentsInstalled() || m_state->failedFor.Get() == manager;
}

void AudioManagerControl::InstallAudioManagerComponents() {
    if (m_state->installing) return;
    m_state->installing = true;
    RoutineHelper::RunRoutine(Install(m_state));
}

Engine::Routine AudioManagerControl::Install(std::shared_ptr<State> state) {
    Engine::Ref<Audio::AudioManager> manager(Audio::AudioManager::Instance());
    std::string failure;
    try {
        co_yield Commons::Vantor::AudioHelper::InstallAudioManagerComponentsRoutine();
    } catch (const Runtime::Exception& error) {
        failure = error.Message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    state->installing = false;
    if (failure.empty()) co_return;
    state->failedFor = manager;
    Engine::Debug::LogError("The audio manager's components could not be installed; the runs go on without them: " +
                            failure);
}

}  // namespace Brask::Tezra::Wirework
