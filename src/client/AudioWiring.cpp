/*
 * Forwards the game states' audio requests to the installed audio manager and runs the installer's
 * routines for them. Both installing paths wrap the installer's routine in CatchFailure, which
 * turns an exception into a message; the path then logs it and ends normally. The progress of a
 * components install lives in a shared state, which the routine holds on its own and
 * IsAudioManagerComponentsInstalled reads.
 */
#include "client/AudioWiring.h"

#include <exception>
#include <utility>

#include "backend/config/AudioHelper.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Wirework {

namespace {

// Runs `routine` to its end; what it fails with goes to `failure` instead of further up.
Engine::Routine CatchFailure(Engine::Routine routine, std::shared_ptr<std::string> failure) {
    // The inner routine is yielded inside the try, so that what it throws surfaces here. The
    // callers read an empty string as success.
    try {
        co_yield std::move(routine);
    } catch (const Runtime::Exception& error) {
        *failure = error.Message();
    } catch (const std::exception& error) {
        *failure = error.what();
    }
}

}  // namespace

AudioManagerControl::AudioManagerControl(std::shared_ptr<Player::IGameDataProvider> gameData)
    : m_gameData(std::move(gameData)), m_state(std::make_shared<State>()) {}

void AudioManagerControl::RemovePreset(const std::string& presetName) {
    Audio::AudioManager::Instance()->RemovePreset(presetName);
}

bool AudioManagerControl::IsAudioManagerComponentsInstalled() const {
    Audio::AudioManager* manager = Audio::AudioManager::Instance();
    // The failure counts for one manager only. If installing failed for manager A and B has
    // replaced it, the comparison is false and B's own flag decides.
    return manager->IsAudioManagerComponentsInstalled() || m_state->failedFor.Get() == manager;
}

void AudioManagerControl::InstallAudioManagerComponents() {
    if (m_state->installing) return;
    // Set before the routine is started, so that even a routine that ended at once would leave the
    // flag cleared and not stuck.
    m_state->installing = true;
    // The routine is static and is given the state, not this object, so it can finish after the
    // control has been destroyed.
    RoutineHelper::RunRoutine(Install(m_state));
}

bool AudioManagerControl::HasLoadedTutorialAudio() const { return Commons::Vantor::AudioHelper::bLoadedTutorial; }

void AudioManagerControl::KillAudioManager() { Audio::AudioManager::Instance()->Kill(); }

Runtime::Task<void> AudioManagerControl::InstallAudioManager() {
    const auto tweak = m_gameData ? m_gameData->TweakData() : nullptr;
    // Missing game data or tuning data counts as the value being off, which leads to the bundled
    // manager.
    if (tweak && tweak->UseNullAudioManager) {
        // No bundled manager is wanted: as the launch's audio step does, the silent one is
        // installed (unless it still is, the first run having kept it).
        Audio::AudioManager* current = Audio::AudioManager::Instance();
        // Both the type and the object's name must match. A silent manager living under another
        // name is replaced by the installer's own.
        const bool silentInstalled = dynamic_cast<Audio::NullAudioManager*>(current) != nullptr &&
                                     current->GameObject()->Name() == Commons::Vantor::AudioHelper::ManagerObjectName;
        if (!silentInstalled) Commons::Vantor::AudioHelper::InstallNullAudioManager();
        co_return;
    }
    co_await RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(InstallManager()));
}

Engine::Routine AudioManagerControl::InstallManager() {
    auto failure = std::make_shared<std::string>();
    Engine::Routine install = CatchFailure(Commons::Vantor::AudioHelper::InstallAudioManager(false), failure);
    co_yield std::move(install);
    if (failure->empty()) co_return;
    Engine::Debug::LogError("The audio manager could not be installed; the game goes on without its sound: " +
                            *failure);
}

Engine::Routine AudioManagerControl::Install(std::shared_ptr<State> state) {
    // Taken before the wait, so a failure is charged to the manager that was installed at the
    // start, even if another has replaced it since.
    Engine::Ref<Audio::AudioManager> manager(Audio::AudioManager::Instance());
    auto failure = std::make_shared<std::string>();
    Engine::Routine install =
        CatchFailure(Commons::Vantor::AudioHelper::InstallAudioManagerComponentsRoutine(), failure);
    co_yield std::move(install);
    // Cleared after success and failure alike, so a failed install can be asked for again.
    state->installing = false;
    if (failure->empty()) co_return;
    state->failedFor = manager;
    Engine::Debug::LogError("The audio manager's components could not be installed; the runs go on without them: " +
                            *failure);
}

}  // namespace Brask::Tezra::Wirework
