/*
 * Runs a minigame scene from request to exit as a chain of frame routines. Begin checks the
 * request and starts Load, which raises the loading screen, readies the audio, loads the scene and
 * passes control to the root found in CustomRun. The minigame then calls StartCustomRun to lift
 * the screen and EndCustomRun to raise it again and request the next state.
 */
#include "game/orchestration/states/CustomRunState.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

// A non-owning pointer. Load reads it only after the scene has loaded.
ICustomRun* CustomRunState::CustomRun = nullptr;

namespace {

// A missing audio service counts as installed; otherwise Load would wait for it forever.
bool CustomRunStateAudioComponentsInstalled() {
    auto audio = ::ServiceLocator<Audio::IAudioManagerControl>::Service();
    return !audio || audio->IsAudioManagerComponentsInstalled();
}

}  // namespace

CustomRunState::CustomRunState(std::shared_ptr<IEventManager> eventManager)
    : State(GameStateKey::CustomRun), m_eventManager(std::move(eventManager)) {}

// The began event goes out before the request is checked, so listeners receive it even when Begin
// throws.
void CustomRunState::_Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) {
    m_eventManager->Send(GameStateBeganEventArgs{GameStateKey::CustomRun});
    Begin(eventArgs, previousStateKey);
}

void CustomRunState::Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) {
    // Null arguments, a null StateInfo and one of another type all end up as null here and share
    // the first exception.
    m_stateInfo =
        eventArgs != nullptr ? std::dynamic_pointer_cast<const CustomRunStateInfo>(eventArgs->StateInfo()) : nullptr;
    if (!m_stateInfo) throw Runtime::ArgumentException("eventArgs.StateInfo is not of type CustomRunStateInfo");
    if (m_stateInfo->StateKey.empty()) throw Runtime::ArgumentException("CustomRunStateInfo.StateKey is not set");
    m_customRunStateKey = m_stateInfo->StateKey;
    m_previousGameState = previousStateKey;
    RoutineHelper::RunRoutine(Load());
}

// Without this, the next Load could take the finished minigame's root for the one in its new
// scene.
void CustomRunState::End(State<GameStateKey>*) { CustomRun = nullptr; }

Engine::Routine CustomRunState::Load() {
    auto screens = IStateScreens::Screens();
    if (screens && !screens->IsLoadingScreenShowing()) co_yield ShowLoadingScreen({});
    if (screens) screens->GarbageCollectLowEndDevice();
    if (!CustomRunStateAudioComponentsInstalled()) {
        if (auto audio = ::ServiceLocator<Audio::IAudioManagerControl>::Service())
            audio->InstallAudioManagerComponents();
        co_yield nullptr;
    }
    if (auto load = Engine::SceneManager::LoadSceneAsync(m_stateInfo->Scene)) co_yield load;
    while (!CustomRunStateAudioComponentsInstalled()) co_yield nullptr;
    if (screens) screens->GarbageCollectLowEndDevice();
    // EndCustomRun starts a routine of its own, so Load has to return here or it would go on to
    // call through the null pointer.
    if (CustomRun == nullptr) {
        EndCustomRun(m_previousGameState, std::make_shared<StartScreen::StartScreenStateInfo>(
                                              StartScreen::StartScreenEntryAction::ReturnFromEventRun, false, 0, false,
                                              Runtime::Guid(), false));
        co_return;
    }
    co_yield CustomRun->Initialize(*this);
}

Engine::Routine CustomRunState::ShowLoadingScreen(std::function<void()> onDone) {
    if (auto screens = IStateScreens::Screens()) {
        // The flag is shared with the callback, so it stays valid whichever of the routine and the
        // callback is released last.
        auto shown = std::make_shared<bool>(false);
        screens->ShowLoadingScreen([shown] { *shown = true; });
        while (!*shown) co_yield nullptr;
    }
    // Also reached when there is no screens service, so the state change in EndCustomRun still
    // happens.
    if (onDone) onDone();
}

Engine::Routine CustomRunState::HideLoadingScreen() {
    co_yield nullptr;
    if (auto screens = IStateScreens::Screens()) {
        auto hidden = std::make_shared<bool>(false);
        screens->HideLoadingScreen([hidden] { *hidden = true; });
        while (!*hidden) co_yield nullptr;
    }
}

void CustomRunState::StartCustomRun() { RoutineHelper::RunRoutine(HideLoadingScreen()); }

void CustomRunState::EndCustomRun(GameStateKey state, std::shared_ptr<const ::StateInfo> stateInfo) {
    auto events = m_eventManager;
    RoutineHelper::RunRoutine(ShowLoadingScreen([events, state, stateInfo] {
        // Time scale is global; resetting it keeps a paused or slowed minigame from affecting the
        // next state. Both steps wait until the loading screen is up.
        Engine::Time::SetTimeScale(1.0f);
        events->Send(GameStateChangeEventArgs(state, stateInfo));
    }));
}

}  // namespace Brask::Tezra::GameStates
