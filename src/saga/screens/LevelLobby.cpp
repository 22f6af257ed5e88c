/*
 * Drives the popup shown before a level starts, and the smaller question about going on with low
 * flock power. In both, a view holds scene references that may be empty, and a presenter fills it,
 * binds the buttons and completes a task that callers wait on. LevelLobbyFactory gathers the
 * services and makes the lobby's pair; ShowAsync must run before WaitUntilClosedAsync. The view
 * can be destroyed during an await, so the lobby's presenter looks it up again afterwards and is
 * told of the loss through a handler.
 */
#include "saga/screens/LevelLobby.h"

#include <exception>
#include <limits>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "flock/power/FlockPowerInfo.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelDefinitions.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/LevelTypeCatalogue.h"
#include "game/ports/shell/StateServices.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/LevelUpButtonAnalytics.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kLevelLobbyLogTag = "[LevelLobby] ";
constexpr const char* kLevelLobbyLoadingTipPrefix = "Loading-Tip-";

void LevelLobbySetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

// --- view ---

void LevelLobbyView::Bind(const Parts& parts) {
    m_layoutSwitcher = parts.LayoutSwitcher;
    m_levelUpButton = parts.LevelUpButton;
    m_playButtons.assign(parts.PlayButtons.begin(), parts.PlayButtons.end());
    m_disabledPlayGroup = parts.DisabledPlayGroup;
    m_headerLabel = parts.HeaderLabel;
    m_stars = parts.Stars;
    m_score = parts.Score;
    m_flockPowerInfo = parts.FlockPowerInfo;
    m_recommendedFlockPowerLabel = parts.RecommendedFlockPowerLabel;
    m_targetScoreLabel = parts.TargetScoreLabel;
    m_energyBadges.assign(parts.EnergyBadges.begin(), parts.EnergyBadges.end());
    m_footerBlockEnoughFlockPower = parts.FooterEnough;
    m_footerBlockNotEnoughFlockPower = parts.FooterNotEnough;
}

// Must run before the view is shown or given callbacks: those reach the interaction layer through
// the stored pointer. The view does not own the popup side, which has to stay alive as long as it
// is used.
void LevelLobbyView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    for (const auto& button : m_playButtons) {
        if (auto* play = button.Get()) play->SetEnabled(true, false);
    }
}

UI::IPopupView& LevelLobbyView::PopupView() const {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The level lobby view has no popup side.");
    return *m_popupView;
}

Runtime::Task<void> LevelLobbyView::ShowAsync() {
    Runtime::Task<bool> showing = PopupView().ShowAsync();
    co_await showing;
}

Runtime::Task<void> LevelLobbyView::BackAfterTweenAsync() { return PopupView().BackAfterTweenAsync(); }

void LevelLobbyView::SetScore(int32_t score, const std::string& scoreText, int32_t stars,
                              const std::shared_ptr<GameStates::IEventManager>& events) {
    if (auto* block = m_score.Get()) block->SetScore(score, scoreText);
    if (auto* block = m_stars.Get()) block->SetUnlockedStars(stars, events);
}

void LevelLobbyView::SetHeader(int32_t levelNumber, const std::string& title) {
    if (auto* label = m_headerLabel.Get()) label->SetText(Runtime::Format("{0} - {1}", levelNumber, title));
}

void LevelLobbyView::SetLayout(const std::string& layoutName) {
    if (auto* switcher = m_layoutSwitcher.Get()) switcher->SetLayout(layoutName);
}

void LevelLobbyView::SetTargetScore(const std::string& text) {
    if (auto* label = m_targetScoreLabel.Get()) label->SetText(text);
}

// Exactly one footer is active, and equality counts as enough: 500 of a recommended 500 shows the
// first block, 499 the second. ShowAsync draws the low-power warning from the same comparison, so
// the two must change together.
void LevelLobbyView::SetFlockPower(int32_t current, int32_t recommended) {
    LevelLobbySetActive(m_footerBlockEnoughFlockPower.Get(), current >= recommended);
    LevelLobbySetActive(m_footerBlockNotEnoughFlockPower.Get(), current < recommended);
    if (auto* info = m_flockPowerInfo.Get()) info->SetFlockPower(current);
    if (auto* label = m_recommendedFlockPowerLabel.Get()) label->SetText(std::to_string(recommended));
}

void LevelLobbyView::SetLowFlockPowerWarning(bool low) {
    if (auto* info = m_flockPowerInfo.Get()) info->SetLowFlockPowerWarning(low);
}

void LevelLobbyView::SetDisabledPlayGroupActive(bool active) { LevelLobbySetActive(m_disabledPlayGroup.Get(), active); }

void LevelLobbyView::SetCloseButtonCallback(UI::ClickAsyncDelegate handler) {
    PopupView().SetBackClickAsyncDelegate(std::move(handler));
}

void LevelLobbyView::SetLevelUpButtonCallback(UI::ClickAsyncDelegate handler) {
    if (auto* button = m_levelUpButton.Get()) {
        button->SetClickAsyncDelegate(PopupView().GetInteractionLayer(), std::move(handler),
                                      PopupView().GetUICoordinator());
    }
}

void LevelLobbyView::SetFlockPowerInfoButtonCallback(UI::ClickAsyncDelegate handler) {
    if (auto* info = m_flockPowerInfo.Get())
        info->SetFlockPowerInfoCallback(PopupView().GetInteractionLayer(), handler);
}

void LevelLobbyView::SetPlayButtonCallback(UI::ClickAsyncDelegate handler) {
    for (const auto& button : m_playButtons) {
        if (auto* play = button.Get()) {
            // The handler is copied, not moved, because every play button needs its own; moving it
            // would leave the buttons after the first without one.
            play->SetClickAsyncDelegate(PopupView().GetInteractionLayer(), handler, PopupView().GetUICoordinator());
        }
    }
}

void LevelLobbyView::OnDestroy() {
    for (const auto& badge : m_energyBadges) {
        // The badges are separate objects and may tick after the view has gone, so their callbacks
        // are cut here.
        if (auto* energyBadge = badge.Get()) energyBadge->OnTick = nullptr;
    }
    if (auto destroyed = std::move(m_destroyed)) destroyed();
}

// --- presenter ---

LevelLobbyPresenter::LevelLobbyPresenter(LevelLobbyView* view, LevelLobbyServices services)
    : m_view(view), m_services(std::move(services)), m_self(std::make_shared<LevelLobbyPresenter*>(this)) {
    if (view == nullptr) throw Runtime::ArgumentNullException("view");
    m_services.Common = m_services.Common.Resolved();
    m_energyProvider = m_services.Common.Energy;
    m_energyBar = m_services.EnergyBar;
    m_sagaEnergyBar = m_services.SagaEnergyBar;
    // The handler captures a shared cell holding the presenter's address, which the destructor
    // sets to null; a late call then finds null instead of a dead presenter. weak_from_this would
    // be empty here, because no shared_ptr owns the object during its constructor.
    std::shared_ptr<LevelLobbyPresenter*> self = m_self;
    view->SetDestroyedHandler([self] {
        if (LevelLobbyPresenter* presenter = *self) presenter->OnViewDestroyed();
    });
}

// The cell is cleared first, so callbacks that still hold it do nothing from here on. ReleaseBar
// has to run because the bar was given this presenter's address as a dependency.
LevelLobbyPresenter::~LevelLobbyPresenter() {
    *m_self = nullptr;
    m_advisorRun.Cancel();
    if (auto* view = m_view.Get()) view->SetDestroyedHandler({});
    ReleaseBar(false);
}

int32_t LevelLobbyPresenter::FlockPower() const {
    // A missing calculator gives 0. With a configuration that recommends 300 this reads as too
    // low; with no configuration the recommendation is 0 as well, which counts as enough.
    return m_services.FlockPower ? m_services.FlockPower->Calculate() : 0;
}

int32_t LevelLobbyPresenter::RecommendedFlockPower() const {
    if (!m_services.Configuration) return 0;
    return SagaMapConfigurationExtensions::GetRecommendedFlockPower(*m_services.Configuration, TotalLevelNumber());
}

// Turns a member function into a click handler that does not keep the presenter alive between
// clicks. A click after the presenter has gone returns a completed task.
UI::ClickAsyncDelegate LevelLobbyPresenter::Handler(Runtime::Task<void> (LevelLobbyPresenter::*method)()) {
    std::weak_ptr<LevelLobbyPresenter> weak = weak_from_this();
    return [weak, method]() -> Runtime::Task<void> {
        std::shared_ptr<LevelLobbyPresenter> self = weak.lock();
        if (!self) return Runtime::CompletedTask();
        // The inner coroutine takes its data as parameters, not captures: parameters are kept in
        // the coroutine frame, while captures belong to the lambda object, a temporary that is
        // gone once this statement ends. `keep` holds the presenter until the click has run to its
        // end.
        return [](std::shared_ptr<LevelLobbyPresenter> keep,
                  Runtime::Task<void> (LevelLobbyPresenter::*run)()) -> Runtime::Task<void> {
            Runtime::Task<void> clicked = ((*keep).*run)();
            co_await clicked;
        }(self, method);
    };
}

// Fills the view, then waits for the advisor, then opens the popup. It may be called again for
// another showing, and needs m_data and a live view. Everything up to the advisor runs without
// suspending, so SetUpLayoutAndHeader and BindHandlers can use the view without checking it again.
Runtime::Task<void> LevelLobbyPresenter::ShowAsync() {
    if (!m_data) throw Runtime::InvalidOperationException("The level lobby was shown without a level.");
    LevelLobbyView* view = m_view.Get();
    if (view == nullptr) throw Runtime::InvalidOperationException("The level lobby's view is gone.");
    // A wait still open from an earlier showing ends before it is replaced.
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(true);
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    const PreLevelPopupServices& services = m_services.Common;
    const int32_t n = TotalLevelNumber();

    SetUpLayoutAndHeader();
    UpdateEnergyBadges(n);
    const int32_t score = m_data->Score ? m_data->Score->Score : 0;
    const int32_t stars = m_data->Score ? m_data->Score->Stars : 0;
    view->SetScore(score, services.Locale ? services.Locale->ConvertNumberToString(score) : std::to_string(score),
                   stars, services.Events);
    BindHandlers();

    if (m_energyProvider && m_energyProvider->IsSagaEnergyEnabled()) {
        std::shared_ptr<LevelLobbyPresenter*> self = m_self;
        for (const auto& badge : view->EnergyBadges()) {
            if (auto* energyBadge = badge.Get()) {
                energyBadge->OnTick = [self](int32_t level) {
                    if (LevelLobbyPresenter* presenter = *self) presenter->UpdateDisabledPlayGroup(level);
                };
            }
        }
        UpdateDisabledPlayGroup(n);
        UpdateEnergyBadges(n);
    }

    Profile::IInfoBarView* bar = nullptr;
    if (m_energyProvider && m_energyProvider->IsSagaEnergyEnabled()) {
        bar = m_sagaEnergyBar.Get();
    } else {
        // The lives bar of this client keeps no owners unless its template makes it an info bar.
        bar = dynamic_cast<Profile::IInfoBarView*>(m_energyBar.Get());
    }
    // Registers once per bar: a second showing with the same bar skips this, and a different bar
    // first gives back the old one, so each AddDependency is matched by one RemoveDependency.
    if (bar != nullptr && m_keptBar.Get() != bar) {
        ReleaseBar(false);
        bar->AddDependency(this, true);
        m_keptBar = bar;
    }

    auto* proxy = m_data->LevelData.LevelProxy.get();
    // Only a score level pays for loading its definition, which holds the target score. A target
    // of 50000 appears as the localised words, a space and 50000.
    if (proxy != nullptr && proxy->Metadata().RunType == Run::RunType::ScoreLevel) {
        if (std::shared_ptr<Level::LevelDefinition> definition = proxy->LoadDefinition()) {
            view->SetTargetScore(
                Runtime::Format("{0} {1}", services.Localize(TargetScoreKey), definition->m_targetScore));
        } else {
            Engine::Debug::LogError(std::string(kLevelLobbyLogTag) + "The score level " + proxy->LevelIdentifier() +
                                    " cannot be loaded: no target score is shown.");
        }
    }
    // Also runs with saga energy off, where the block above was skipped and the group would keep
    // its earlier state.
    UpdateDisabledPlayGroup(n);
    const int32_t flockPower = FlockPower();
    const int32_t recommended = RecommendedFlockPower();
    view->SetFlockPower(flockPower, recommended);
    view->SetLowFlockPowerWarning(flockPower < recommended);

    // An earlier run is cancelled before its source is replaced, or its delay could no longer be
    // stopped and its text could appear in this showing.
    m_advisorRun.Cancel();
    m_advisorRun = Runtime::CancellationTokenSource();
    Runtime::Task<void> advisor = RunAdvisorAsync(m_advisorRun.Token());
    // The popup opens after the advisor step, so AdvisorDelay holds it back too. Cancelling ends
    // that wait early without an exception, and the popup then opens at once if the view still
    // exists.
    co_await advisor;

    // Taken down while it opened (the map left): its wait has ended already, nothing is shown.
    view = m_view.Get();
    if (view == nullptr) co_return;
    Runtime::Task<void> showing = view->ShowAsync();
    co_await showing;
    LogPopupShown();
}

// Ends when the close button's handler has closed the view, when the view is destroyed or when a
// new showing replaces the wait. The play and level-up handlers do not complete it themselves.
Runtime::Task<void> LevelLobbyPresenter::WaitUntilClosedAsync() {
    if (!m_taskCompletionSource) {
        throw Runtime::InvalidOperationException("The level lobby was not shown: there is nothing to wait for.");
    }
    Runtime::Task<bool> closed = m_taskCompletionSource->Task();
    co_await closed;
}

void LevelLobbyPresenter::SetUpLayoutAndHeader() {
    LevelLobbyView* view = m_view.Get();
    const LevelData& level = m_data->LevelData;
    // The kind is the catalogue entry's: no level file is loaded for it.
    const Level::LevelProxy* proxy = level.LevelProxy.get();
    const Run::RunType runType = proxy != nullptr ? proxy->Metadata().RunType : Run::RunType::None;
    const char* layout = LevelLobbyView::NormalLayout;
    const char* key = DefaultLevelNumberKey;
    // The order decides for levels that fit several cases: boss, then score, then hard, then hunt.
    // A hard score level gets the score layout and title. A hunt level changes only the title, and
    // a level without a proxy keeps the normal layout and default title.
    if (proxy != nullptr && proxy->IsBossLevel()) {
        layout = BossLayout;
        key = BossLevelNumberKey;
    } else if (runType == Run::RunType::ScoreLevel) {
        layout = LevelLobbyView::ScoreLayout;
        key = ScoreLevelNumberKey;
    } else if (proxy != nullptr && proxy->IsHardLevel()) {
        layout = HardLayout;
        key = HardLevelNumberKey;
    } else if (runType == Run::RunType::HuntLevel) {
        key = HuntLevelNumberKey;
    }
    view->SetLayout(layout);
    view->SetHeader(level.TotalLevelNumber, m_services.Common.Localize(key));
}

void LevelLobbyPresenter::UpdateEnergyBadges(int32_t totalLevelNumber) {
    LevelLobbyView* view = m_view.Get();
    if (view == nullptr) return;
    for (const auto& badge : view->EnergyBadges()) {
        if (auto* energyBadge = badge.Get()) {
            energyBadge->SetLevelNumber(totalLevelNumber);
            energyBadge->UpdateLabelStateBasedOnSagaEnergy();
        }
    }
}

void LevelLobbyPresenter::UpdateDisabledPlayGroup(int32_t totalLevelNumber) {
    LevelLobbyView* view = m_view.Get();
    if (view == nullptr) return;
    // No energy provider counts as enough, so the disabled group stays hidden.
    const bool enough = !m_energyProvider || m_energyProvider->HasEnoughEnergyToEnterLevel(totalLevelNumber);
    view->SetDisabledPlayGroupActive(!enough);
}

void LevelLobbyPresenter::BindHandlers() {
    LevelLobbyView* view = m_view.Get();
    view->SetCloseButtonCallback(Handler(&LevelLobbyPresenter::OnCloseButtonClicked));
    view->SetLevelUpButtonCallback(Handler(&LevelLobbyPresenter::OnLevelUpButtonClicked));
    view->SetFlockPowerInfoButtonCallback(Handler(&LevelLobbyPresenter::OnFlockPowerInfoClicked));
    view->SetPlayButtonCallback(Handler(&LevelLobbyPresenter::OnPlayButtonClicked));
}

Runtime::Task<void> LevelLobbyPresenter::RunAdvisorAsync(Runtime::CancellationToken cancellation) {
    const PreLevelPopupServices& services = m_services.Common;
    UI::GUIAdvisorCharacter* advisor = services.UICore ? services.UICore->Advisor() : nullptr;
    if (advisor == nullptr) co_return;
    if (advisor->IsOnScreenOrEntering()) advisor->ManualHide(true);
    m_advisor = advisor;
    Runtime::Task<> delay = Runtime::Delay(Runtime::TimeSpan::FromSeconds(AdvisorDelay), cancellation);
    try {
        co_await delay;
    } catch (const Runtime::OperationCanceledException&) {
        // Swallowed because ShowAsync awaits this coroutine: passing it on would end the showing
        // with an error instead of letting it go on to its view check.
        co_return;
    }
    // Read again because the advisor, a scene object, can be destroyed during the delay; the token
    // is checked too, since a cancel can come after the delay has completed.
    advisor = m_advisor.Get();
    if (cancellation.IsCancellationRequested() || advisor == nullptr || !m_data) co_return;
    const Level::LevelProxy* proxy = m_data->LevelData.LevelProxy.get();
    const Level::BossType levelBoss = proxy ? proxy->Metadata().BossType : Level::BossType::None;
    std::string character = "DarEzid";
    std::string text;
    if (levelBoss != Level::BossType::None && services.Bosses) {
        // Set first, because the character and the boss part of the tip key are asked of the
        // active boss. The setting stays in the service after this popup.
        services.Bosses->SetActiveBoss(levelBoss);
        character = services.Bosses->GetAdvisorPrefabIdForActiveBoss();
        // The key is the prefix, the boss type's name and the number from Random(1, 4) run
        // together, so a 2 ends it with the name followed by 2.
        text = services.Localize(kLevelLobbyLoadingTipPrefix + ToString(services.Bosses->ActiveBossType()) +
                                 std::to_string(services.Random(1, 4)));
    } else {
        text = services.LoadingTip ? services.LoadingTip() : std::string();
    }
    if (!text.empty())
        advisor->SetText(std::move(text), AdvisorPeriod, UI::GUIAdvisorCharacter::Side::Right, character);
}

// Each click handler calls this first, so a tip still waiting for its delay cannot appear after
// the press. Clearing m_advisor makes a repeated call skip the hiding.
void LevelLobbyPresenter::HideAdvisor() {
    m_advisorRun.Cancel();
    if (UI::GUIAdvisorCharacter* advisor = m_advisor.Get()) advisor->ManualHide(true);
    m_advisor = nullptr;
}

Runtime::Task<void> LevelLobbyPresenter::OnPlayButtonClicked() {
    HideAdvisor();
    // The handler is a local of this coroutine, so it lives across the await. Only a true result
    // is logged as leaving through play.
    GUIPreLevelPopupPlayButtonClickHandler handler(m_data, m_onStartLevel, m_services.Common);
    Runtime::Task<bool> handled = handler.HandleAsync();
    if (co_await handled) LogPopupClosed(PopupResult::Play);
}

Runtime::Task<void> LevelLobbyPresenter::OnCloseButtonClicked() {
    HideAdvisor();
    // Released with animation here. ReleaseBar clears m_keptBar, so the releases without animation
    // that follow on destruction find nothing to do.
    if (m_energyBar.Get() != nullptr || m_sagaEnergyBar.Get() != nullptr) ReleaseBar(true);
    if (LevelLobbyView* view = m_view.Get()) {
        Runtime::Task<void> closing = view->BackAfterTweenAsync();
        co_await closing;
    }
    // Completed after the tween, so a caller waiting on it does not go on while the popup is still
    // closing. If the view was destroyed meanwhile, the wait has already ended and the Try form
    // ignores that.
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(true);
    LogPopupClosed(PopupResult::Close);
}

// The lobby stays open: its view is not closed, the wait is not completed and no close is logged.
Runtime::Task<void> LevelLobbyPresenter::OnFlockPowerInfoClicked() {
    HideAdvisor();
    Runtime::Task<bool> shown =
        GUIPreLevelPopupFlockPowerInfoButtonClickHandler::HandleAsync(m_services.Common.InfoPopups);
    co_await shown;
}

Runtime::Task<void> LevelLobbyPresenter::OnLevelUpButtonClicked() {
    HideAdvisor();
    const PreLevelPopupServices& services = m_services.Common;
    if (services.UICore) {
        // Awaited before the state change is sent, so the loading screen is up when the map is
        // left.
        Runtime::Task<void> loading = services.UICore->ShowLoadingScreenAsync(nullptr, false);
        co_await loading;
    }
    if (m_services.LevelUpAnalytics) {
        m_services.LevelUpAnalytics->LogEvent(PopupName, TotalLevelNumber(), FlockPower(), RecommendedFlockPower());
    }
    if (services.Events) {
        auto info = std::make_shared<StartScreen::StartScreenStateInfo>(
            StartScreen::StartScreenEntryAction::OpenHatShop, false, 0, true, Runtime::Guid(), true);
        services.Events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, std::move(info)));
    } else {
        Engine::Debug::LogError(std::string(kLevelLobbyLogTag) +
                                "No event manager: the level-up press cannot leave the map.");
    }
    LogPopupClosed(PopupResult::LevelUp);
}

void LevelLobbyPresenter::ReleaseBar(bool animate) {
    if (Profile::IInfoBarView* bar = m_keptBar.Get()) bar->RemoveDependency(this, animate);
    m_keptBar = nullptr;
}

// Cancelling wakes a ShowAsync still waiting for the advisor, which then finds no view and stops.
// The wait is completed last, after the bar is released, so a resumed caller finds the presenter
// settled.
void LevelLobbyPresenter::OnViewDestroyed() {
    m_advisorRun.Cancel();
    ReleaseBar(false);
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(true);
}

std::string LevelLobbyPresenter::AnalyticsDescription() const {
    return HasLevelUpButton() ? AnalyticsHasLevelUp : std::string();
}

std::string LevelLobbyPresenter::PopupStatus(PopupResult result) {
    switch (result) {
        case PopupResult::Play:
            return Analytics::PopupStatus::Success;
        case PopupResult::Close:
            return Analytics::PopupStatus::Closed;
        case PopupResult::LevelUp:
            return PopupStatusLevelUp;
    }
    // Reached by a value outside the handled three, such as a cast number: 7 gives "Unimplemented
    // result 7".
    throw Runtime::InvalidOperationException(Runtime::Format("Unimplemented result {0}", static_cast<int32_t>(result)));
}

// The shown and closed records carry the same context, description and entry point, so that they
// can be matched; a change to one belongs in the other.
void LevelLobbyPresenter::LogPopupShown() {
    if (!m_services.PopupAnalytics) return;
    Analytics::PopupShownContext context;
    context.Context = PopupName;
    context.Description = AnalyticsDescription();
    context.EntryPoint = EntryPoint;
    m_services.PopupAnalytics->LogPopupShown(context);
}

void LevelLobbyPresenter::LogPopupClosed(PopupResult result) {
    if (!m_services.PopupAnalytics) return;
    Analytics::PopupClosedContext context;
    context.Context = PopupName;
    context.Description = AnalyticsDescription();
    context.EntryPoint = EntryPoint;
    context.Status = PopupStatus(result);
    m_services.PopupAnalytics->LogPopupClosed(context);
}

// --- factory ---

std::shared_ptr<LevelLobbyPresenter> LevelLobbyFactory::Create() {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    if (!core || core->GetFullScreenPopupStack() == nullptr) {
        throw Runtime::InvalidOperationException("No UI core to open the level lobby on.");
    }
    UI::LazyPopupStackAdapter popupStack;
    LevelLobbyView* view = popupStack.CreateAndInit<LevelLobbyView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("No level lobby view could be made.");

    // From here on a missing service is not an error: its member stays empty and the presenter
    // falls back, for example to a flock power of 0.
    LevelLobbyServices services;
    if (Profile::IGUIPlayerInfo* playerInfo = core->PlayerInfo()) {
        services.EnergyBar = playerInfo->EnergyBar();
        services.SagaEnergyBar = playerInfo->SagaEnergyBarView();
    }
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (gameData && gameData->GameMasterData())
        services.Configuration = gameData->GameMasterData()->SagaMapConfiguration;
    if (auto flockPower = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service()) {
        services.FlockPower = flockPower->CreateTotalFlockPowerCalculator();
    }
    services.LevelUpAnalytics =
        std::make_shared<LevelUpButtonAnalytics>(::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
                                                 ::ServiceLocator<Analytics::ISessionAnalytics>::Service(),
                                                 ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(),
                                                 ::ServiceLocator<ILevelTypeCatalogue>::Service());
    services.PopupAnalytics = Analytics::PopupAnalyticsFactory::Create();
    // Has to be owned by a shared_ptr: Handler takes weak_from_this, which would be empty
    // otherwise, and the buttons would do nothing.
    return std::make_shared<LevelLobbyPresenter>(view, std::move(services));
}

// --- low-flock-power confirmation ---

void LowFlockPowerConfirmationView::Bind(Engine::Widgets::Label* flockPower, Engine::Widgets::Label* recommended,
                                         UI::GUI::Button* continueButton, UI::GUI::Button* cancelButton) {
    m_flockPowerLabel = flockPower;
    m_recommendedFlockPowerLabel = recommended;
    m_continueButton = continueButton;
    m_cancelButton = cancelButton;
}

// The player's own power gets the warning colour once, since this question concerns a power that
// is too low; SetFlockPower changes only the text.
void LowFlockPowerConfirmationView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    if (auto* label = m_flockPowerLabel.Get()) label->SetColor(m_warningColor);
}

UI::IPopupView& LowFlockPowerConfirmationView::PopupView() const {
    if (m_popupView == nullptr) {
        throw Runtime::InvalidOperationException("The low flock power confirmation has no popup side.");
    }
    return *m_popupView;
}

Runtime::Task<void> LowFlockPowerConfirmationView::ShowAsync() {
    Runtime::Task<bool> showing = PopupView().ShowAsync();
    co_await showing;
}

Runtime::Task<void> LowFlockPowerConfirmationView::BackAfterTweenAsync() { return PopupView().BackAfterTweenAsync(); }

void LowFlockPowerConfirmationView::SetFlockPower(int32_t flockPower, int32_t recommendedFlockPower) {
    if (auto* label = m_flockPowerLabel.Get()) label->SetText(std::to_string(flockPower));
    if (auto* label = m_recommendedFlockPowerLabel.Get()) label->SetText(std::to_string(recommendedFlockPower));
}

void LowFlockPowerConfirmationView::SetContinueButtonCallback(UI::ClickAsyncDelegate handler) {
    if (auto* button = m_continueButton.Get()) {
        button->SetClickAsyncDelegate(PopupView().GetInteractionLayer(), std::move(handler),
                                      PopupView().GetUICoordinator());
    }
}

void LowFlockPowerConfirmationView::SetCancelButtonCallback(UI::ClickAsyncDelegate handler) {
    if (auto* button = m_cancelButton.Get()) {
        button->SetClickAsyncDelegate(PopupView().GetInteractionLayer(), std::move(handler),
                                      PopupView().GetUICoordinator());
    }
}

// The confirmation task is made here and not in ShowAsync, so it exists for waiters before the
// showing. It is not replaced later, so a presenter takes one answer.
LowFlockPowerConfirmationPresenter::LowFlockPowerConfirmationPresenter(
    LowFlockPowerConfirmationView* view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    UI::GUIAdvisorCharacter* advisor, std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_view(view),
      m_confirmationTask(std::make_shared<Runtime::TaskCompletionSource<bool>>()),
      m_localization(std::move(localization)),
      m_advisor(advisor),
      m_eventManager(std::move(eventManager)) {
    if (view == nullptr) throw Runtime::ArgumentNullException("view");
}

LowFlockPowerConfirmationPresenter::~LowFlockPowerConfirmationPresenter() {
    // The registered handler captures `this`, so it must be gone before the object is.
    RemoveBackButtonHandler();
    // A question nobody can answer any more counts as cancelled.
    m_confirmationTask->TrySetResult(false);
}

Runtime::Task<void> LowFlockPowerConfirmationPresenter::ShowAsync(int32_t flockPower, int32_t recommendedFlockPower) {
    LowFlockPowerConfirmationView* view = m_view.Get();
    if (view == nullptr) throw Runtime::InvalidOperationException("The low flock power confirmation's view is gone.");
    view->SetFlockPower(flockPower, recommendedFlockPower);
    // These callbacks and the back button's hold a plain `this`, so the owner must keep the
    // presenter for as long as they can be called.
    view->SetContinueButtonCallback([this] { return OnContinueClicked(); });
    view->SetCancelButtonCallback([this] { return OnCancelClicked(); });
    if (UI::GUIAdvisorCharacter* advisor = m_advisor.Get()) {
        // The infinite period keeps the text up until AnswerAsync hides the advisor. Without a
        // localization adapter the key itself is shown.
        advisor->SetText(m_localization ? m_localization->Get(AdvisorTextKey) : std::string(AdvisorTextKey),
                         std::numeric_limits<float>::infinity(), UI::GUIAdvisorCharacter::Side::Right,
                         AdvisorCharacter);
    }
    // A second ShowAsync keeps the first registration; registering again would overwrite its
    // handle, and the first could not be removed any more.
    if (m_eventManager && !m_backButtonHandler) {
        // The back button counts as Cancel; its answer runs as a let-go task because the event
        // handler returns nothing to wait on.
        m_backButtonHandler = m_eventManager->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
            std::function<void(const GameStates::AndroidBackButtonPressedEventArgs&)>(
                [this](const GameStates::AndroidBackButtonPressedEventArgs&) { Runtime::Forget(OnCancelClicked()); }));
    }
    Runtime::Task<void> showing = view->ShowAsync();
    co_await showing;
}

Runtime::Task<void> LowFlockPowerConfirmationPresenter::AnswerAsync(bool answer) {
    if (UI::GUIAdvisorCharacter* advisor = m_advisor.Get()) advisor->ManualHide(true);
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> confirmation = m_confirmationTask;
    if (LowFlockPowerConfirmationView* view = m_view.Get()) {
        Runtime::Task<void> closing = view->BackAfterTweenAsync();
        co_await closing;
    }
    RemoveBackButtonHandler();
    // Given after the tween, so the waiting caller resumes with the view closed. The first answer
    // wins: if Cancel and the back button both arrive during the tween, both runs get here, and
    // the second changes nothing.
    confirmation->TrySetResult(answer);
}

// Called after an answer and again from the destructor; the reset handle turns the second call
// into a no-op.
void LowFlockPowerConfirmationPresenter::RemoveBackButtonHandler() {
    if (m_eventManager && m_backButtonHandler) {
        m_eventManager->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backButtonHandler);
    }
    m_backButtonHandler.reset();
}

}  // namespace Brask::Tezra::Saga
