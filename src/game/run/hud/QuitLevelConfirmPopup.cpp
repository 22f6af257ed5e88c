/*
 * Builds the give-up confirmation and carries the player's choice back through callbacks. The
 * launcher calls its factory function for a presenter and keeps the result;
 * QuitLevelConfirmPopupFactory makes such a presenter over a view that the popup stack owns. The
 * presenter fills the reward list, works out the subtitle and hands the view two actions. Stay
 * runs the presenter's BackToMenu, which reopens the pause menu after the closing animation, while
 * give up closes the view and calls the caller's action directly. The stay action holds a raw
 * pointer to the presenter, so the presenter has to outlive the clicks.
 */
#include "game/run/hud/QuitLevelConfirmPopup.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/EnergyCost.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/ConfirmRewardDisplay.h"
#include "rewards/core/RewardUtility.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Run {

QuitConfirmPopupData QuitConfirmPopupData::For(const IRun* run) {
    return QuitConfirmPopupData{Rewards::RewardUtility::GetRewardsToLose(run)};
}

QuitLevelConfirmPopupPresenter::QuitLevelConfirmPopupPresenter(
    std::shared_ptr<IQuitLevelConfirmPopupView> view,
    std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> rewardDisplayPresenter,
    RunScreens::OutOfBirdsConfiguration outOfBirdsConfiguration, QuitConfirmPopupData popupData, IRun* run,
    Code::System::GameState gameState, std::shared_ptr<RunScreens::IArenaOutOfBirdsConfirmationContentProvider> arena,
    QuitLevelSubtitleServices subtitleServices)
    : m_view(std::move(view)),
      m_outOfBirdsConfiguration(std::move(outOfBirdsConfiguration)),
      m_popupData(std::move(popupData)),
      m_rewardDisplayPresenter(std::move(rewardDisplayPresenter)),
      m_run(run),
      m_arenaContentProvider(std::move(arena)),
      m_gameState(gameState),
      m_subtitleServices(std::move(subtitleServices)) {
    // The event type is read once, here. Outside an event run, or when the start info is of
    // another class and the cast gives null, m_eventRunType stays empty, and an empty optional
    // never equals NewArena in Show.
    if (m_gameState == Code::System::GameState::EventRun && m_run != nullptr) {
        if (const auto* info = dynamic_cast<const GameStates::StartEventRunInfo*>(m_run->StartRunInfo().get())) {
            m_eventRunType = info->EventType;
        }
    }
}

// Both pause callbacks are stored before the view is shown, because a click on stay starts
// BackToMenu, which reads them.
void QuitLevelConfirmPopupPresenter::Show(std::function<void()> giveUp, std::function<void()> openPauseMenu,
                                          std::function<void()> fadeInPauseVignette) {
    m_view->SetLayout(m_outOfBirdsConfiguration.PopupVersion);
    m_openPauseMenu = std::move(openPauseMenu);
    m_fadeInPauseVignette = std::move(fadeInPauseVignette);
    if (m_rewardDisplayPresenter != nullptr) {
        // A missing reward list is shown as an empty one, so the arena entry below can still be
        // added to the display.
        m_rewardDisplayPresenter->Show(m_popupData.RewardsToLose.value_or(Rewards::RewardList{}));
        if (m_eventRunType == EventRunType::NewArena && m_arenaContentProvider != nullptr) {
            m_rewardDisplayPresenter->AddEntry(m_arenaContentProvider->GetArenaEntryObject());
        }
    }
    m_view->Show(
        std::move(giveUp), [this] { return BackToMenu(); }, Subtitle());
}

// Starts the vignette while the popup is still up, then suspends until the closing animation is
// over, so the pause menu does not open on top of a closing popup. Members are read again after
// the suspension, so the presenter must still exist at that point.
Runtime::Task<void> QuitLevelConfirmPopupPresenter::BackToMenu() {
    if (m_fadeInPauseVignette) m_fadeInPauseVignette();
    co_await m_view->BackAfterTweenAsync();
    if (m_openPauseMenu) m_openPauseMenu();
}

// An empty string means no subtitle. A saga run and a golden-pig challenge are exclusive here: the
// Run state returns from its own branch and never reaches the challenge check.
std::string QuitLevelConfirmPopupPresenter::Subtitle() const {
    auto& localization = m_subtitleServices.Localization;
    if (m_run == nullptr || localization == nullptr) return {};
    if (m_gameState == Code::System::GameState::Run) {
        auto& energy = m_subtitleServices.Energy;
        if (!m_run->HasFiredNonSpell() || energy == nullptr || !energy->IsSagaEnergyEnabled()) return {};
        const auto& info = m_run->StartRunInfo();
        // Without start info the cost is asked for level number 0.
        const int32_t cost = energy->GetEnergyCostForLevel(info != nullptr ? info->TotalLevelNumber : 0);
        return localization->Format("SagaEnergy-FailLevel", {Runtime::FormatArg(cost)});
    }
    if (!RunContextResolver::IsInContext(RunContext::GoldenPigChallenge, m_run)) return {};
    // Rooms left count the current one: with 5 rooms and room index 2 the text gets 3. Before
    // there is a current room the index is taken as 0, which gives all 5.
    const int32_t roomIndex = m_run->CurrentRoom() != nullptr ? m_run->CurrentRoom()->RoomIndex() : 0;
    // The adapter warns about a missing text.
    return localization->Format("Out-Of-Birds-Popup-Message-Plural",
                                {Runtime::FormatArg(m_run->NumRooms() - roomIndex)});
}

// --- view ---

void QuitLevelConfirmPopupView::SetLayout(const std::string& layoutName) {
    if (m_layoutSwitcher) m_layoutSwitcher->SetLayout(layoutName);
}

// Replaces the actions of any earlier opening and sets the click delegates again, so a view shown
// twice runs only the latest callbacks.
void QuitLevelConfirmPopupView::Show(std::function<void()> giveUp, std::function<Runtime::Task<void>()> backToPauseMenu,
                                     const std::string& subtitle) {
    UI::GUIFullscreenPopup::Show();
    if (m_subtitleLabel) m_subtitleLabel->SetText(subtitle);
    GiveUp = std::move(giveUp);
    BackToPauseMenu = std::move(backToPauseMenu);
    auto layer = GetInteractionLayer();
    // The back button and the stay button share this one delegate, so both leave the popup by the
    // same route.
    auto stay = [this]() -> std::shared_ptr<UI::UIOperation> {
        OnBackPressed();
        return nullptr;
    };
    if (UI::GUI::Button* back = BackButton()) back->SetClickDelegate(layer, stay);
    if (m_stayButton) m_stayButton->SetClickDelegate(layer, stay);
    if (m_giveUpButton) {
        m_giveUpButton->SetClickDelegate(layer, [this]() -> std::shared_ptr<UI::UIOperation> {
            GoBackToMenu();
            return nullptr;
        });
    }
}

void QuitLevelConfirmPopupView::OnBackPressed() {
    if (BackToPauseMenu) Runtime::Forget(BackToPauseMenu());
}

// Despite its name this is the give-up route; the return to the pause menu is OnBackPressed. The
// popup is closed before GiveUp runs, so whatever the caller does next starts after Back has been
// called.
void QuitLevelConfirmPopupView::GoBackToMenu() {
    Back();
    if (GiveUp) GiveUp();
}

// --- factory ---

QuitLevelConfirmPopupFactory::QuitLevelConfirmPopupFactory(
    std::shared_ptr<UI::IUICore> uiCore, IRun* run, RunScreens::OutOfBirdsConfiguration outOfBirdsConfiguration,
    std::shared_ptr<GameStates::IGameStateMachine> gameStates,
    std::shared_ptr<RunScreens::IArenaOutOfBirdsConfirmationContentProvider> arena,
    QuitLevelSubtitleServices subtitleServices)
    : m_uiCore(std::move(uiCore)),
      m_run(run),
      m_outOfBirdsConfiguration(std::move(outOfBirdsConfiguration)),
      m_gameStates(std::move(gameStates)),
      m_arena(std::move(arena)),
      m_subtitleServices(std::move(subtitleServices)) {}

// Each call makes a new view and presenter, and takes the rewards to lose and the game state as
// they are at that moment. Without a state machine or a current state it passes Null, which leaves
// only the golden-pig subtitle possible.
std::shared_ptr<QuitLevelConfirmPopupPresenter> QuitLevelConfirmPopupFactory::Create() {
    UI::IFullScreenPopupStack* stack = m_uiCore != nullptr ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return nullptr;
    QuitLevelConfirmPopupView* view = stack->CreateAndInitButDontShow<QuitLevelConfirmPopupView>();
    if (view == nullptr) return nullptr;
    view->SetLayout(m_outOfBirdsConfiguration.PopupVersion);
    const Code::System::GameState state = m_gameStates != nullptr && m_gameStates->HasCurrentState()
                                              ? m_gameStates->CurrentState()
                                              : Code::System::GameState::Null;
    // The stack owns the view; the presenter only points at it.
    std::shared_ptr<IQuitLevelConfirmPopupView> viewHandle(std::shared_ptr<IQuitLevelConfirmPopupView>(),
                                                           static_cast<IQuitLevelConfirmPopupView*>(view));
    // viewHandle shares ownership with an empty pointer, so it never deletes the view and does not
    // keep it alive either.
    return std::make_shared<QuitLevelConfirmPopupPresenter>(viewHandle, view->RewardDisplay(),
                                                            m_outOfBirdsConfiguration, QuitConfirmPopupData::For(m_run),
                                                            m_run, state, m_arena, m_subtitleServices);
}

// --- launcher ---

void QuitLevelConfirmPopupLauncher::Show(std::function<void()> giveUp, std::function<void()> openPauseMenu,
                                         std::function<void()> fadeInPauseVignette) {
    // Keeping the presenter in a member is what lets the view's stay action call it after this
    // method returns. If none can be made, nothing is shown and none of the three callbacks runs.
    m_presenter = m_factory ? m_factory() : nullptr;
    if (m_presenter != nullptr)
        m_presenter->Show(std::move(giveUp), std::move(openPauseMenu), std::move(fadeInPauseVignette));
}

}  // namespace Brask::Tezra::Run
