/*
 * Decides at start-up whether a season pass popup appears and which one, and opens the season pass
 * from a deep link. The reminder action tests its conditions and its cadence; its routine then
 * waits for the connection check, takes a presenter from the provider and stays until that
 * presenter's flow ends. The provider lets the controller choose between the purchase popup and
 * the daily reminder by pass ownership, grace period and a random draw. The deep link path is
 * separate: it compares the unlocked level with a configured threshold and hands over to a
 * launcher made per call.
 */
#include "season_pass/screens/SeasonPassStartup.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/time/TimeSpan.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/services/BackButtonHandler.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::Screens {

ReminderPopupController::ReminderPopupController(
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider,
    std::shared_ptr<Grace::GracePeriodRewardsController> gracePeriodRewardsController)
    : m_claimableRewardsProvider(std::move(claimableRewardsProvider)),
      m_gracePeriodRewardsController(std::move(gracePeriodRewardsController)) {
    if (!m_claimableRewardsProvider) throw Runtime::ArgumentNullException("claimableRewardsProvider");
    if (!m_gracePeriodRewardsController) throw Runtime::ArgumentNullException("gracePeriodRewardsController");
}

bool ReminderPopupController::ShouldInitializePassPurchase(const SeasonPassConfiguration& configuration,
                                                           Commons::Stagebind::IRandom& random) const {
    // The tests short-circuit, so a pass owner or a running grace period uses up no random number.
    // The test for a chance above 0 is needed because RandomizeChance compares with <=: a draw of
    // exactly 0.0 would otherwise pass at a chance of 0.
    return !m_claimableRewardsProvider->IsPremiumAvailable() &&
           !m_gracePeriodRewardsController->IsPreviousSeasonInGracePeriod() &&
           configuration.DailyReminderPurchasePopupChance > 0.0f && RandomizeChance(configuration, random);
}

bool ReminderPopupController::RandomizeChance(const SeasonPassConfiguration& configuration,
                                              Commons::Stagebind::IRandom& random) {
    // At a chance of 0.25, draws of 0.1 and 0.25 pass and 0.3 fails; at 1 or more every draw in
    // the range passes.
    return random.Range(0.0f, 1.0f) <= configuration.DailyReminderPurchasePopupChance;
}

ReminderPopupProvider::ReminderPopupProvider(Services services) : m_services(std::move(services)) {
    if (!m_services.Controller) throw Runtime::ArgumentNullException("reminderPopupController");
    if (!m_services.Configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_services.CreateDailyReminder) throw Runtime::ArgumentNullException("createDailyReminder");
    if (!m_services.CreatePassPurchase) throw Runtime::ArgumentNullException("createPassPurchase");
    if (!m_services.Random) m_services.Random = std::make_shared<Commons::Stagebind::RandomAdapter>();
}

std::shared_ptr<IDailyReminderPresenter> ReminderPopupProvider::Create() {
    // Read at each call rather than kept, so the draw uses the chance the configuration gives now.
    SeasonPassConfiguration configuration = m_services.Configuration->Get();
    if (m_services.Controller->ShouldInitializePassPurchase(configuration, *m_services.Random)) {
        return m_services.CreatePassPurchase(PASS_PURCHASE_ENTRYPOINT);
    }
    return m_services.CreateDailyReminder();
}

ActionDailyReminder::ActionDailyReminder(Services services) : m_services(std::move(services)) {}

ActionDailyReminder::Services ActionDailyReminder::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    if (resolver != nullptr) {
        resolver->TryResolve(s.Configuration);
        resolver->TryResolve(s.Seasons);
        resolver->TryResolve(s.PassData);
        resolver->TryResolve(s.PopupProvider);
    }
    // The connection checker is not asked of the container, so it can be found even with a null
    // resolver. The other services stay empty then, and ConditionPassed answers false.
    if (!s.ConnectionChecker) s.ConnectionChecker = ::ServiceLocator<Online::IConnectionChecker>::Service();
    return s;
}

bool ActionDailyReminder::ConditionPassed() {
    // Without its popups the action would use up the day's showing on nothing.
    if (!m_services.PopupProvider) return false;
    if (!m_services.Configuration || !m_services.Configuration->Get().IsEnabled) return false;
    if (!m_services.Seasons) return false;
    return !Blueprints::SeasonalBlueprintProvider::IsNull(m_services.Seasons->GetCurrent());
}

bool ActionDailyReminder::ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                                         Commons::ServerTime::IServerTime& time) {
    // A cadence of 0 means no waiting: the stored record is not even read.
    if (Config.CadenceInMinutes == 0) return true;
    std::shared_ptr<Player::StartupData> data = playerData.Value();
    const Player::StartupActionData* record = nullptr;
    if (data) {
        for (const auto& entry : data->ActionsData) {
            if (entry.Id == Config.Id) {
                record = &entry;
                break;
            }
        }
    }
    // No stored data, or none under this id, counts as never executed, so the first showing waits
    // for nothing, whatever the cadence.
    if (record == nullptr) return true;
    // A negative cadence allows that first showing alone: once a record exists, neither elapsed
    // time nor a grace period makes the action ready again.
    if (Config.CadenceInMinutes < 0) return false;
    if (!m_services.Seasons) return false;
    if (Blueprints::SeasonalBlueprintProvider::IsNull(m_services.Seasons->GetCurrent())) return false;

    Runtime::DateTime now = time.Now();
    // Strictly later: with a cadence of 1440 minutes and a last execution on Monday at 10:00,
    // Tuesday at 10:00 is still too early and any moment after it is ready.
    if (now > record->LastTimeExecuted + Runtime::TimeSpan::FromMinutes(Config.CadenceInMinutes)) return true;

    // Within the cadence, the previous season's grace period is the one remaining way to be ready.
    // An end time equal to now counts as over.
    Blueprints::SeasonPtr previous = m_services.Seasons->GetPreviousSeason();
    if (Blueprints::SeasonalBlueprintProvider::IsNull(previous)) return false;
    if (!(previous->GracePeriodEndTime > now)) return false;
    std::shared_ptr<SeasonPassData> passData = m_services.PassData ? m_services.PassData->Value() : nullptr;
    // Without pass data nothing tells that the grace popup was seen, so the action is ready.
    return !passData || Grace::GracePeriodRewardsController::CanTriggerGracePopupForSeasonId(*passData, *previous);
}

Engine::Routine ActionDailyReminder::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    // The routine holds what it uses: the queue may drop the action while the popup is open.
    std::shared_ptr<Online::IConnectionChecker> checker = m_services.ConnectionChecker;
    std::shared_ptr<ReminderPopupProvider> provider = m_services.PopupProvider;
    if (!checker || !provider) {
        Engine::Debug::LogWarning(
            "[SeasonPass] The daily reminder has no connection checker or popups: nothing shown.");
        co_return;
    }
    Runtime::Task<bool> connection = checker->CheckConnectionAsync(true, false, false);
    while (!connection.IsCompleted()) co_yield nullptr;
    // The result is read only after a fault and a cancellation are ruled out; both count as
    // offline.
    if (connection.IsFaulted() || connection.IsCanceled() || !connection.Result()) co_return;

    // Declared outside the try block so that its fault can still be read below. The presenter
    // lives inside the block, so the routine keeps it alive across the yields until the flow
    // completes.
    Runtime::Task<void> flow;
    try {
        std::shared_ptr<IDailyReminderPresenter> presenter = provider->Create();
        flow = presenter->InitializeAsync();
        while (!flow.IsCompleted()) co_yield nullptr;
    } catch (...) {
        // Catches what Create or the call to InitializeAsync throws directly. It is logged and the
        // routine ends normally, so the failure does not reach whoever runs the routine.
        Engine::Debug::LogException(std::current_exception());
        co_return;
    }
    if (flow.IsFaulted()) Engine::Debug::LogException(flow.Exception());
}

SeasonPassDeeplinkLauncher::SeasonPassDeeplinkLauncher(Services services) : m_services(std::move(services)) {
    if (!m_services.Configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_services.CreateLauncher) {
        // The services are located when a launcher is made, not here, so they may be registered
        // after this constructor. A missing advisor factory passes a null advisor on.
        m_services.CreateLauncher = []() -> std::shared_ptr<DailyReminderSeasonPassLauncher> {
            auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
            return std::make_shared<DailyReminderSeasonPassLauncher>(
                advisors ? advisors->Create() : nullptr, ::ServiceLocator<Online::IConnectionChecker>::Service(),
                ::ServiceLocator<GameStates::IGameStateMachine>::Service(),
                ::ServiceLocator<GameStates::IEventManager>::Service(),
                ::ServiceLocator<::Brask::Tezra::SeasonPass::Services::IBackButtonHandler>::Service());
        };
    }
}

bool SeasonPassDeeplinkLauncher::CanLaunch() {
    int32_t lastLevelUnlocked = 0;
    if (m_services.Player)
        if (std::shared_ptr<Player::PlayerProgress> progress = m_services.Player->GetProgress())
            lastLevelUnlocked = progress->LastLevelUnlocked();
    // A missing player or progress counts as level 0. With a threshold of 30, level 29 is refused
    // and level 30 launches.
    return lastLevelUnlocked >= m_services.Configuration->Get().SagaLevelCompletedForDeeplinkFlow;
}

Runtime::Task<void> SeasonPassDeeplinkLauncher::Launch() {
    // The local keeps the launcher alive across the wait, and no member is touched after it. The
    // level test of CanLaunch is not repeated here.
    std::shared_ptr<DailyReminderSeasonPassLauncher> launcher = m_services.CreateLauncher();
    bool canLaunch = co_await launcher->CanLaunchAsync();
    if (canLaunch) launcher->Launch();
}

}  // namespace Brask::Tezra::SeasonPass::Screens
