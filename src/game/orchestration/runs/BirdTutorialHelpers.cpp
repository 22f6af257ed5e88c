/*
 * Ends a bird tutorial run by covering the screen and then sending one state change event, and
 * drives the pause button and swap-bird panel through the HUD animator. On leaving, OnLeaveAsync
 * hands the run info to the Leave coroutine, which waits for the UI before it touches the event
 * manager. The HUD controller reacts to direct calls and to the slingshot event, which reaches it
 * only between RegisterHandlers and RemoveHandlers.
 */
#include "game/orchestration/runs/BirdTutorialHelpers.h"

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/screens/HUDAnimator.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::GameStates {

BirdTutorialLeaveHandler::BirdTutorialLeaveHandler(Code::System::GameState afterTutorialGameState,
                                                   std::shared_ptr<IEventManager> eventManager,
                                                   std::shared_ptr<UI::IUICore> uiCore,
                                                   std::shared_ptr<const ::StateInfo> stateInfo)
    : m_afterTutorialGameState(afterTutorialGameState),
      m_eventManager(std::move(eventManager)),
      m_uiCore(std::move(uiCore)),
      m_stateInfo(std::move(stateInfo)) {}

std::optional<Runtime::Task<void>> BirdTutorialLeaveHandler::OnLeaveAsync(
    std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // A task is returned on every call, never an empty optional. The coroutine works on this
    // object's members, so the handler must stay alive until the task ends.
    return Leave(std::move(startRunInfo));
}

Runtime::Task<void> BirdTutorialLeaveHandler::Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // A null run info is accepted: the loading screen is then asked for with a null chapter.
    std::shared_ptr<const Saga::ChapterDefinition> chapter =
        startRunInfo != nullptr ? startRunInfo->ChapterSettings : nullptr;
    // The wait comes before either Send, so the state does not change while the old screen is
    // still uncovered. Without a UI core the event is sent with no wait.
    if (m_uiCore != nullptr) co_await m_uiCore->ShowLoadingScreenAsync(chapter, false);
    if (m_afterTutorialGameState == Code::System::GameState::StartScreen) {
        m_eventManager->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, m_stateInfo));
        co_return;
    }
    // Every target other than StartScreen ends here, so a handler built with some third state
    // still goes to Menu. m_stateInfo is not used on this path.
    m_eventManager->Send(GameStateChangeEventArgs(
        Code::System::GameState::Menu,
        std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::None, false, 0, false, true)));
}

SwapBirdHUDController::SwapBirdHUDController(std::shared_ptr<IEventManager> eventManager,
                                             Profile::IGUIPlayerInfo* playerInfo, Cardgame::ICardDealer* cardDealer,
                                             HandOutOfCards hand, std::shared_ptr<RunScreens::IHUDAnimator> animator,
                                             std::shared_ptr<Run::StartRunInfo> runInfo)
    : m_eventManager(std::move(eventManager)),
      m_playerInfo(playerInfo),
      m_cardDealer(cardDealer),
      m_hand(std::move(hand)),
      m_animator(std::move(animator)),
      m_runInfo(std::move(runInfo)) {}

SwapBirdHUDController::~SwapBirdHUDController() { RemoveHandlers(); }

bool SwapBirdHUDController::ShouldInitialize() const {
    // The cast gives null both for a null run info and for a run of another kind, so one test
    // covers the two.
    const auto* info = dynamic_cast<const StartEventRunInfo*>(m_runInfo.get());
    if (info == nullptr || info->EventType != EventRunType::Battle) return false;
    const bool* enabled = TryGetMetadata<bool>(info->Metadata, SWAP_BIRD_ENABLED);
    return enabled != nullptr && *enabled;
}

void SwapBirdHUDController::RegisterHandlers() {
    // The flag keeps a second call from registering again and overwriting m_fireKey, the only key
    // kept for removal.
    if (m_listening || m_eventManager == nullptr) return;
    m_listening = true;
    // The lambda holds a raw this, which is why the destructor calls RemoveHandlers.
    m_fireKey = m_eventManager->RegisterHandler<Run::FireSlingshotEventArgs>(
        [this](const Run::FireSlingshotEventArgs&) { OnFireSlingshot(); });
}

void SwapBirdHUDController::RemoveHandlers() {
    // Repeated calls do nothing, so End followed by the destructor removes the handler once. A set
    // flag also implies a non-null event manager, because RegisterHandlers returns before setting
    // it otherwise.
    if (!m_listening) return;
    m_listening = false;
    m_eventManager->RemoveHandler<Run::FireSlingshotEventArgs>(m_fireKey);
}

void SwapBirdHUDController::End() {
    if (ShouldInitialize()) RemoveHandlers();
}

void SwapBirdHUDController::OnButtonPressed() {
    if (m_animator != nullptr) m_animator->SetPauseButtonHidden(true, true);
}

void SwapBirdHUDController::ResetLayout() {
    if (m_animator != nullptr) m_animator->SetPauseButtonHidden(false, true);
}

void SwapBirdHUDController::HideAndLockPanelOnSwapPress() {
    if (m_animator == nullptr) return;
    m_animator->SetSwapBirdPanelHidden(true, true);
    // No method of this class releases the lock; ResetLayout brings back the pause button only.
    m_animator->LockAnimation(RunScreens::IHUDAnimator::Lock::SwapBirdPanel);
}

void SwapBirdHUDController::OnCardPanelStartedTweening() {
    if (m_animator != nullptr) m_animator->SetSwapBirdPanelHidden(true, true);
}

void SwapBirdHUDController::OnFireSlingshot() {
    // An unset hand function counts as cards remaining, so the panel is locked only when the
    // function exists and answers true. Unlike the swap press, this locks without hiding.
    if (m_animator != nullptr && m_hand && m_hand()) {
        m_animator->LockAnimation(RunScreens::IHUDAnimator::Lock::SwapBirdPanel);
    }
}

}  // namespace Brask::Tezra::GameStates
