/*
 * Runs the season pass button on the start screen, from its countdown and badge to the press that
 * opens the pass. The factory checks what the button needs and builds a controller, whose
 * Initialize must then be called to connect the click, start the countdown and fill the badge.
 * When the countdown ends, a flow hides the button and may bring it back for the next season. The
 * button and the controller can go in either order, so each end clears its link to the other, and
 * the season-end flow checks both after its waits.
 */
#include "season_pass/start_screen/StartScreenButton.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/core/SeasonTiers.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::StartScreen {

// --- view ---

void StartScreenButton::OnDestroy() {
    // This is how the controller learns that its raw button pointer must be dropped.
    if (ViewDisposed) ViewDisposed();
}

void StartScreenButton::Show(bool isPremiumActive) {
    GameObject()->SetActive(true);
    SetVisualEffects(isPremiumActive);
}

void StartScreenButton::SetVisualEffects(bool isPremiumActive) {
    for (const auto& effect : particleEffects) {
        Engine::GameObject* object = effect.Get();
        if (object == nullptr)
            throw Runtime::NullReferenceException(
                "There are null elements on the VFX list, please check the hierarchy");
        // The flag is inverted: with the pass active (true) the effects are switched off,
        // otherwise on.
        object->SetActive(!isPremiumActive);
    }
}

void StartScreenButton::SetClickListener(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickAsyncDelegate onClick,
                                         std::shared_ptr<UI::UICoordinator> coordinator) {
    // An unset button reference is skipped here, unlike an empty effect entry, which throws.
    if (UI::GUI::Button* target = button.Get())
        target->SetClickAsyncDelegate(std::move(layer), std::move(onClick), std::move(coordinator));
}

void StartScreenButton::SetButtonInteraction(bool enabled) {
    if (UI::GUI::Button* target = button.Get()) target->SetEnabled(enabled);
}

void StartScreenButton::SetNotificationBadge(Badges::BadgeResolvers resolvers) {
    if (Badges::NotificationBadgeWidget* widget = m_questsBadgeWidget.Get()) widget->Initialize(std::move(resolvers));
}

// --- controller ---

StartScreenButtonController::StartScreenButtonController(StartScreenButton* seasonPassButton,
                                                         std::shared_ptr<UI::UIInteractionLayer> interactionLayer,
                                                         Services services)
    : m_seasonPassButton(seasonPassButton),
      m_interactionLayer(std::move(interactionLayer)),
      m_services(std::move(services)) {
    if (m_seasonPassButton == nullptr) throw Runtime::ArgumentNullException("seasonPassButton");
    // The token is taken while the button surely exists; the season-end flow later uses the stored
    // copy, even if the button has gone by then.
    m_buttonLifetime = m_seasonPassButton->DestroyCancellationToken();
    // The callback captures this controller, so the destructor has to clear it if the button
    // outlives the controller.
    m_seasonPassButton->ViewDisposed = [this] { m_seasonPassButton = nullptr; };
}

StartScreenButtonController::~StartScreenButtonController() {
    *m_alive = false;
    if (m_seasonPassButton != nullptr) m_seasonPassButton->ViewDisposed = nullptr;
    // The countdown's callback also captures this controller, so it is stopped before the members
    // go.
    if (m_services.TimeLabelPresenter) m_services.TimeLabelPresenter->StopUpdate();
}

void StartScreenButtonController::Initialize() {
    m_seasonPassButton->SetClickListener(
        m_interactionLayer, [this] { return OnSeasonPassButtonClicked(); }, m_services.UICoordinator);
    m_currentSeason = m_services.SeasonalBlueprints->GetCurrent();
    // Remembered now and not looked up again: at the season's end this blueprint is the only
    // candidate to follow.
    m_nextSeason = m_services.SeasonalBlueprints->GetNextSeason();
    UpdateSeasonPassCountdownTimer();

    m_services.QuestBadges->Initialize();
    Badges::BadgeResolvers badges;
    badges.push_back(std::make_shared<Badges::RewardNotificationBadgeStateResolver>(m_services.ClaimableRewards));
    // With the old quest UI only quests of the Epic kind feed the badge; otherwise all quests do.
    if (m_services.DailyQuestLayout->IsOldQuestUIEnabled()) {
        for (auto& badge : m_services.QuestBadges->GetQuestsByKind(Blueprints::SeasonPassQuestKind::Epic).ToResolvers())
            badges.push_back(std::move(badge));
    } else {
        for (const auto& badge : *m_services.QuestBadges->GetAll()) badges.push_back(badge);
    }
    badges.push_back(std::make_shared<Badges::FTUENotificationBadgeStateResolver>(m_services.Director));
    AddEndChestNotification(badges);
    m_seasonPassButton->SetNotificationBadge(std::move(badges));
}

void StartScreenButtonController::AddEndChestNotification(Badges::BadgeResolvers& badges) {
    // The end chest is optional: with no provider, or one that cannot provide, the badge is built
    // from the other sources alone.
    if (!m_services.EndChestBadges || !m_services.EndChestBadges->CanProvide()) return;
    // The provider is given the season pass data before it is asked for its resolver, which may
    // still be null and is then left out.
    m_services.EndChestBadges->Initialize(m_services.SeasonPassData);
    if (auto badge = m_services.EndChestBadges->Get()) badges.push_back(std::move(badge));
}

// Needs m_currentSeason to be set, since its end time is read here. Initialize and the season-end
// flow both set it first.
void StartScreenButtonController::UpdateSeasonPassCountdownTimer() {
    const bool buyable = m_services.PassAvailability->Get();
    // Buyable means not yet premium: a buyable pass calls Show(false), which turns the effects on.
    m_seasonPassButton->Show(!buyable);
    m_services.TimeLabelPresenter->StartUpdate(m_currentSeason->EndTime, [this] {
        // The task is stored so that SeasonEndFlow can hand it out, then forgotten so that the
        // countdown goes on without waiting.
        m_seasonEndFlow = RunSeasonEndAsync();
        Runtime::Forget(*m_seasonEndFlow);
    });
}

// The countdown does not wait for the season-end flow; its failure is logged here.
Runtime::Task<void> StartScreenButtonController::RunSeasonEndAsync() {
    // The logger is copied into the coroutine because the controller may be destroyed during the
    // wait; the handler below must not reach through m_services.
    const std::shared_ptr<Commons::Logging::IDebugLogger> logger = m_services.Logger;
    try {
        co_await OnCurrentRunningSeasonExpiredAsync();
    } catch (const Runtime::OperationCanceledException&) {
    } catch (...) {
        if (logger) logger->LogException(std::current_exception());
    }
}

Runtime::Task<void> StartScreenButtonController::OnCurrentRunningSeasonExpiredAsync() {
    // A shared copy of the flag outlives the controller, so it can still be read after a wait when
    // the members no longer can.
    const std::shared_ptr<bool> alive = m_alive;
    // The countdown stops and the button hides before the first wait, so an expired season is not
    // on show during the connection check.
    m_services.TimeLabelPresenter->StopUpdate();
    if (m_seasonPassButton != nullptr) m_seasonPassButton->GameObject()->SetActive(false);
    const bool connected = co_await m_services.ConnectionChecker->CheckConnectionAsync(true, true, false);
    // This comes before any member is touched again, as the controller may have been destroyed
    // meanwhile.
    if (!*alive) co_return;
    // The null test must precede IsBlueprintActive, which gets the dereferenced season. Returning
    // here leaves the button hidden.
    if (!connected || Blueprints::SeasonalBlueprintProvider::IsNull(m_nextSeason) ||
        !m_services.SeasonalBlueprints->IsBlueprintActive(*m_nextSeason))
        co_return;
    m_currentSeason = m_nextSeason;
    // The player's cache is refreshed before the button returns, so it does not reappear ahead of
    // the new season's data.
    co_await m_services.SeasonPassCache->RefreshAsync(m_buttonLifetime);
    // The button can be destroyed while the controller lives on, so both are checked before Show
    // is called on it.
    if (!*alive || m_seasonPassButton == nullptr) co_return;
    UpdateSeasonPassCountdownTimer();
}

Runtime::Task<void> StartScreenButtonController::OnSeasonPassButtonClicked() {
    if (m_services.OfflineAccessBlock) {
        Runtime::Task<bool> block = m_services.OfflineAccessBlock();
        const bool blocked = co_await block;
        // A blocked press ends before anything changes, so the button stays enabled for another
        // try.
        if (blocked) co_return;
    }
    // Switched off before the state change is sent, so a second press does not ask for it again.
    // The controller does not switch it back on.
    if (m_seasonPassButton != nullptr) m_seasonPassButton->SetButtonInteraction(false);
    // Written only the first time; later visits leave the stored value alone.
    if (!m_services.Director->GetValue(FTUE_KEY)) m_services.Director->SetValue(FTUE_KEY, true);
    GoToSeasonPass();
}

void StartScreenButtonController::GoToSeasonPass() {
    m_services.Events->Send(::GameStateChangeEventArgs(::Code::System::GameState::SeasonPass, nullptr));
}

// --- factory ---

StartScreenButtonControllerFactory::StartScreenButtonControllerFactory(
    std::shared_ptr<GameStates::IEventManager> events,
    std::shared_ptr<Purchases::SeasonPassPurchaseAvailabilityProvider> passAvailability,
    std::shared_ptr<Online::IConnectionChecker> connectionChecker,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprints,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Badges::QuestNotificationBadgeProvider> questBadges,
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> seasonPassCache,
    std::shared_ptr<EndChest::NotificationBadgeStateResolverProvider> endChestBadges,
    std::shared_ptr<EndChest::SeasonPassDataProvider> seasonPassData,
    std::shared_ptr<Badges::DailyQuestLayoutHandler> dailyQuestLayout,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_serverTime(std::move(serverTime)) {
    // Only the services shared by every button are filled in here. The Director, coordinator,
    // offline block and countdown presenter stay empty until Create.
    m_services.Events = std::move(events);
    m_services.PassAvailability = std::move(passAvailability);
    m_services.ConnectionChecker = std::move(connectionChecker);
    m_services.SeasonalBlueprints = std::move(seasonalBlueprints);
    m_services.QuestBadges = std::move(questBadges);
    m_services.ClaimableRewards = std::move(claimableRewards);
    m_services.SeasonPassCache = std::move(seasonPassCache);
    m_services.EndChestBadges = std::move(endChestBadges);
    m_services.SeasonPassData = std::move(seasonPassData);
    m_services.DailyQuestLayout = std::move(dailyQuestLayout);
    m_services.Logger = std::move(logger);
}

std::unique_ptr<StartScreenButtonController> StartScreenButtonControllerFactory::Create(
    StartScreenButton* button, std::shared_ptr<UI::UIInteractionLayer> interactionLayer,
    std::shared_ptr<UI::UICoordinator> coordinator, std::function<Runtime::Task<bool>()> offlineAccessBlock) const {
    if (button == nullptr) throw Runtime::ArgumentNullException("button");
    // Works on a copy, so the factory's own set stays unchanged and Create can be called again for
    // another button.
    StartScreenButtonController::Services services = m_services;
    // Located at each call and checked here, because Initialize and the click handler use it
    // without a test.
    services.Director = ::ServiceLocator<GameStates::Director>::Service();
    if (!services.Director) throw Runtime::InvalidOperationException("The Director is not available");
    services.UICoordinator = std::move(coordinator);
    services.OfflineAccessBlock = std::move(offlineAccessBlock);
    UI::Components::TimeLabelView* label = button->TimeLabelView();
    // The presenter below takes the label by reference, so a missing one has to be caught first.
    if (label == nullptr) throw Runtime::InvalidOperationException("The season pass button has no countdown label");
    services.TimeLabelPresenter = UI::Components::TimeLabelPresenterFactory(
                                      m_serverTime, std::make_shared<Frameworks::Localization::LocalizationAdapter>())
                                      .Create(*label, true);
    // The caller owns the controller and still has to call Initialize. All checks have passed by
    // now, so a failed one leaves the button with no callback attached.
    return std::make_unique<StartScreenButtonController>(button, std::move(interactionLayer), std::move(services));
}

}  // namespace Brask::Tezra::SeasonPass::StartScreen
