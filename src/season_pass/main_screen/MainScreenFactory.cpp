/*
 * Assembles the season-pass main screen from container services, global ServiceLocator services
 * and the view found in the scene. The presenter factory's constructor only collects what the
 * container can give and stores a failure; Create rethrows it, or builds the end-chest launcher,
 * both tab presenters, the starting-tab rule and finally the screen presenter, and hooks its
 * callbacks. Small adapters in between turn the concrete services into the interfaces the
 * presenters work with. Missing services either fail Create through Required or are left out where
 * the screen can open without them. InitializeAsync is left to the caller.
 */
#include "season_pass/main_screen/MainScreenFactory.h"

#include <exception>
#include <optional>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Object.h"
#include "backend/vantor/ISessionManager.h"
#include "player/controller/RootPlayerServices.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "analytics/core/PopupAnalytics.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/end_chest/ConfirmationView.h"
#include "season_pass/end_chest/EndChestPopup.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/main_screen/MainScreen.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/rewards/SeasonPassRewardsClaimer.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/screens/QuestTab.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "season_pass/services/BackButtonHandler.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "flock/ports/social/InfoPopups.h"
#include "server/client/status/IConnectionChecker.h"
#include "store/billing/IAPDisable.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

namespace {

// Passes a service through or throws with its name in the message: a null with "IServerTime" gives
// "[SeasonPass] The main screen needs IServerTime.". In Create the throw ends the opening; in
// MakeEndChestLauncher it is caught and costs only the popup.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service)
        throw Runtime::InvalidOperationException(std::string("[SeasonPass] The main screen needs ") + name + ".");
    return service;
}

// The tab's reads and actions over the season-pass services.
class ServicesRewardsTabSource final : public IRewardsTabSource {
public:
    ServicesRewardsTabSource(RewardsTabPresenterFactory::Services services, Blueprints::SeasonPtr season,
                             std::shared_ptr<EndChest::EndChestPopupLauncher> endChest)
        : m_services(std::move(services)), m_season(std::move(season)), m_endChest(std::move(endChest)) {
        // The claimer's signal is passed on as an event without a value, so the bool is dropped
        // and either value raises it. The lambda captures a raw this, so the subscription must not
        // outlive this object.
        m_lastTier =
            m_services.RewardsClaimer->ReachedLastTier().Subscribe([this](bool) { m_reachedLastTier.Raise(); });
    }

    // Read from the cache without asking the server. An empty list can mean no cached pass or a
    // pass with nothing claimed; TryReadServerClaimsAsync tells such cases apart.
    std::vector<Runtime::Guid> ClaimedRewards() override {
        std::shared_ptr<Players::PlayerSeasonPass> pass;
        if (!m_services.Cache->TryGetPlayerSeasonPass(pass) || !pass) return {};
        return pass->ClaimedRewards;
    }
    // The score is worked out by the tier controller from the player's resources and the cached
    // pass, so it is only as fresh as those two.
    int64_t SeasonPoints() override {
        return m_services.TierController->GetCurrentSeasonScore(*m_services.PlayerResources, *m_services.Cache);
    }
    // The index refers to this season's Tiers list, the same list ShowHandoutAsync passes on with
    // its milestone index.
    int32_t MilestoneIndex(int64_t points) override {
        return m_services.TierController->GetCurrentMilestoneIndex(points, m_season->Tiers);
    }
    bool IsPremiumAvailable() override { return m_services.ClaimableRewards->IsPremiumAvailable(); }
    // Builds the full list just to test it; a caller that also needs the ids can call
    // ClaimableRewards once instead.
    bool HasClaimableRewards() override { return !m_services.ClaimableRewards->Get().empty(); }
    std::vector<Runtime::Guid> ClaimableRewards() override { return m_services.ClaimableRewards->Get(); }
    // No value means the claims are unknown (offline or no answer), while an empty list means the
    // server reported no claims. Callers must keep the two apart.
    Runtime::Task<std::optional<std::vector<Runtime::Guid>>> TryReadServerClaimsAsync(
        Runtime::CancellationToken token) override {
        // Offline the reader answers the empty pass without asking: that is no read of the claims.
        if (m_services.OfflineMode && m_services.OfflineMode->IsOfflineMode()) co_return std::nullopt;
        // A local owner keeps the reader alive while its request runs. After the await only the
        // answer is used, and no member is read.
        std::shared_ptr<ApiGateway::IPlayerSeasonPassReader> reader = m_services.Reader;
        std::optional<Players::PlayerSeasonPassResponse> answer =
            co_await reader->TryGetAsync(m_season->Id(), std::move(token));
        if (!answer) co_return std::nullopt;
        co_return std::move(answer->SeasonPass.ClaimedRewards);
    }
    void SaveDocument() override {
        // A supplied save function takes precedence; otherwise the global player data controller
        // saves, and with neither present the call does nothing.
        if (m_services.SaveDocument) {
            m_services.SaveDocument();
        } else if (auto data = ::ServiceLocator<Player::IPlayerDataController>::Service()) {
            data->SaveToLocalStorage();
        }
    }
    std::vector<Tiers::RewardTierElement> TierElements() override {
        return m_services.TierController->GetRewardTierElements(*m_season);
    }
    int32_t TotalSeasonRewardsCount() override {
        return Blueprints::SeasonPassBlueprintExtensions::GetTotalSeasonRewardsCount(*m_season);
    }
    // Claims for the season of the cached pass, not for m_season. This is not a coroutine, so
    // without a cached pass the exception leaves the call itself and not the returned task.
    Runtime::Task<std::vector<Runtime::Guid>> ClaimAllAsync() override {
        std::shared_ptr<Players::PlayerSeasonPass> pass = m_services.Cache->GetPlayerSeasonPass();
        if (!pass) throw Runtime::InvalidOperationException("[SeasonPass] No cached season pass to claim from.");
        return m_services.RewardsClaimer->GetClaimedRewardsAsync(pass->SeasonId);
    }
    Runtime::Task<void> ShowHandoutAsync(int32_t milestoneIndex, bool isPremium,
                                         std::vector<Runtime::Guid> newIds) override {
        return m_services.RewardsClaimer->ShowHandoutAsync(milestoneIndex, m_season->Tiers, isPremium,
                                                           std::move(newIds));
    }
    Runtime::Task<void> RefreshCacheAsync(Runtime::CancellationToken token) override {
        return m_services.Cache->RefreshAsync(std::move(token));
    }
    // The same strict comparison as MainScreenPresenter::IsSeasonOver, so the tab and the screen
    // agree at the exact end time.
    bool IsSeasonOver() override { return m_services.ServerTime->Now() > m_season->EndTime; }
    bool TryBlockIap() override { return m_services.IapDisable->TryBlockIap(); }
    Runtime::Task<bool> LaunchEndChestAsync(bool isFeaturedUnlocked) override {
        // Null when MakeEndChestLauncher failed. The caller then gets a completed false, so the
        // rest of the tab goes on working.
        if (!m_endChest) {
            m_services.Logger->LogError("[SeasonPass] The end chest popup cannot be opened here.");
            return Runtime::FromResult(false);
        }
        return m_endChest->Launch(isFeaturedUnlocked);
    }
    // The reference points into this object and is valid only while the source lives.
    Runtime::EventSource<>& ReachedLastTier() override { return m_reachedLastTier; }

private:
    RewardsTabPresenterFactory::Services m_services;
    Blueprints::SeasonPtr m_season;
    std::shared_ptr<EndChest::EndChestPopupLauncher> m_endChest;
    // Declared before m_lastTier: members are destroyed in reverse order, so the connection goes
    // before the event its callback raises.
    Runtime::Event<> m_reachedLastTier;
    Runtime::Connection m_lastTier;
};

// Both parameters are taken by value because a coroutine keeps its parameters in its frame;
// references to the caller's variables could dangle after the first suspension.
Runtime::Task<std::optional<Assets::SeasonSkinConfiguration>> FindSkinAsync(
    std::shared_ptr<Assets::SeasonPassAssetProvider> assets, std::string skin) {
    std::pair<bool, std::shared_ptr<const Assets::SeasonSkinConfiguration>> found =
        co_await assets->TryGetSeasonSkinConfig(std::move(skin));
    // The flag and the pointer must both be good; a found entry with a null configuration counts
    // as not found, which the presenter logs before keeping the template's decorations.
    if (!found.first || !found.second) co_return std::nullopt;
    // Returns a copy, so the presenter does not depend on the provider's shared object.
    co_return *found.second;
}

class QuestTabAdapter final : public IMainScreenTab {
public:
    explicit QuestTabAdapter(std::shared_ptr<Screens::QuestTabPresenter> presenter)
        : m_presenter(std::move(presenter)) {}
    // Only the quest tab needs this override; the rewards tab adapter keeps the interface's empty
    // default, and the presenter calls it on the quest tab alone.
    void InitNotificationBadges() override { m_presenter->InitNotificationBadges(); }
    void Initialize() override { m_presenter->Initialize(); }
    void Refresh() override { m_presenter->Refresh(true); }
    // Replaces the stored callback, so passing an empty function, as the presenter does on close,
    // removes it.
    void SetUpdateEndChestPoints(std::function<void()> callback) override {
        m_presenter->UpdateEndChestPoints = std::move(callback);
    }

private:
    std::shared_ptr<Screens::QuestTabPresenter> m_presenter;
};

}  // namespace

// SaveDocument and OfflineMode are not checked because the tab source tests both before use:
// without the first it falls back to the global controller, without the second it counts as
// online.
RewardsTabPresenterFactory::RewardsTabPresenterFactory(Services services) : m_services(std::move(services)) {
    if (!m_services.Cache) throw Runtime::ArgumentNullException("cache");
    if (!m_services.TierController) throw Runtime::ArgumentNullException("tierController");
    if (!m_services.PlayerResources) throw Runtime::ArgumentNullException("playerResources");
    if (!m_services.ClaimableRewards) throw Runtime::ArgumentNullException("claimableRewards");
    if (!m_services.RewardsClaimer) throw Runtime::ArgumentNullException("rewardsClaimer");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_services.IapDisable) throw Runtime::ArgumentNullException("iapDisable");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
    if (!m_services.Reader) throw Runtime::ArgumentNullException("reader");
}

std::shared_ptr<RewardsTabPresenter> RewardsTabPresenterFactory::Create(
    std::shared_ptr<IRewardsTabView> view, Blueprints::SeasonPtr season,
    std::shared_ptr<Screens::IPassPurchasePopupFactory> purchases, std::shared_ptr<SeasonPassData> data,
    std::shared_ptr<EndChest::EndChestPopupLauncher> endChest,
    std::shared_ptr<Frameworks::Localization::ILocale> locale,
    std::shared_ptr<Badges::INotificationBadgeStateResolver> endChestBadge) const {
    RewardsTabPresenter::Services services;
    services.RewardBadgeResolver =
        std::make_shared<Badges::RewardNotificationBadgeStateResolver>(m_services.ClaimableRewards);
    // May be null: the main factory passes null when the container has no badge provider.
    services.EndChestBadgeResolver = std::move(endChestBadge);
    services.View = std::move(view);
    // The season is copied here because it is moved into the presenter below. The source also gets
    // its own copy of the services, so it does not depend on this factory's lifetime.
    services.Source = std::make_shared<ServicesRewardsTabSource>(m_services, season, std::move(endChest));
    services.PassPurchasePopupFactory = std::move(purchases);
    services.Data = std::move(data);
    services.Locale = std::move(locale);
    services.Logger = m_services.Logger;
    auto presenter = std::make_shared<RewardsTabPresenter>(std::move(services), std::move(season));
    // Called after make_shared has returned, so a shared_ptr already owns the presenter while it
    // subscribes.
    presenter->Subscribe();
    return presenter;
}

// What the constructor took from the container, kept between Create calls. A member stays null
// when its service is not registered, so code using one must test it or go through Required.
struct MainScreenPresenterFactory::Parts {
    std::shared_ptr<Services::IBackButtonHandler> BackButton;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> Cache;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> Blueprints;
    std::shared_ptr<Screens::QuestTabPresenterFactory> QuestTabs;
    std::shared_ptr<RewardsTabPresenterFactory> RewardsTabs;
    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> TimeLabels;
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> ClaimableRewards;
    std::shared_ptr<EndChest::EndChestStateProvider> EndChestState;
    std::shared_ptr<EndChest::CollectedEndSeasonPointsProvider> EndChestPoints;
    std::shared_ptr<EndChest::NotificationBadgeStateResolverProvider> EndChestBadges;
    std::shared_ptr<EndChest::EndChestRewardsClaimer> EndChestClaimer;
    std::shared_ptr<Assets::SeasonPassAssetProvider> Assets;
    std::shared_ptr<Assets::SpriteMapProvider> SpriteMaps;
    std::shared_ptr<Quests::SeasonPassLocalizationProvider> Localization;
    std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> Configuration;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SeasonPassData>> Data;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Social::IInfoPopupLauncher> InfoPopups;
    std::shared_ptr<Screens::DailyReminderPopupFactory> Reminders;
    // A maker and not a finished factory: Create calls it for each screen and shares the result
    // between the end-chest popup and the rewards tab.
    std::function<std::shared_ptr<Screens::PassPurchasePopupFactory>()> MakePurchases;
    // Set when resolving threw; Create then rethrows it before touching any other member.
    std::exception_ptr Failure;
};

MainScreenPresenterFactory::MainScreenPresenterFactory(Runtime::DI::IObjectResolver& resolver)
    : m_parts(std::make_shared<Parts>()) {
    Parts& p = *m_parts;
    // A service that cannot be made fails Create (logged by the launcher), not the state's start-up.
    try {
        // The results of these calls are ignored, because a service that is not there leaves its
        // pointer null and Create decides whether that matters. A throw is different: it skips the
        // remaining lines and is stored as Failure.
        resolver.TryResolve(p.BackButton);
        resolver.TryResolve(p.Cache);
        resolver.TryResolve(p.Blueprints);
        resolver.TryResolve(p.QuestTabs);
        resolver.TryResolve(p.RewardsTabs);
        resolver.TryResolve(p.TimeLabels);
        resolver.TryResolve(p.ClaimableRewards);
        resolver.TryResolve(p.EndChestState);
        resolver.TryResolve(p.EndChestPoints);
        resolver.TryResolve(p.EndChestBadges);
        resolver.TryResolve(p.EndChestClaimer);
        resolver.TryResolve(p.Assets);
        resolver.TryResolve(p.SpriteMaps);
        resolver.TryResolve(p.Localization);
        resolver.TryResolve(p.Configuration);
        resolver.TryResolve(p.Data);
        resolver.TryResolve(p.ServerTime);
        resolver.TryResolve(p.InfoPopups);
        // Built from the container now, because the resolver is not kept for later use.
        p.Reminders = Screens::DailyReminderPopupFactory::FromContainer(resolver);
        p.MakePurchases = Screens::PassPurchasePopupFactory::MakerFromContainer(resolver);
    } catch (...) {
        p.Failure = std::current_exception();
    }
}

// The end chest popup over the full-screen popup stack; none (logged) when its services are missing.
std::shared_ptr<EndChest::EndChestPopupLauncher> MainScreenPresenterFactory::MakeEndChestLauncher(
    Parts& p, const Blueprints::SeasonPtr& season,
    const std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SeasonPassData>>& data,
    const std::shared_ptr<Screens::IPassPurchasePopupFactory>& purchases,
    const std::shared_ptr<Frameworks::Localization::ILocale>& locale,
    const std::shared_ptr<Commons::Logging::IDebugLogger>& logger) {
    // The whole assembly is inside the try, so one missing piece drops the popup but not the
    // screen: the rewards tab source then answers false when asked to open the end chest.
    try {
        auto badges = Required(p.EndChestBadges, "NotificationBadgeStateResolverProvider");
        // The provider outlives a single screen, so a later Create finds it initialised already.
        // Create reads the resolver from the same provider after this call, which is why the
        // launcher is made before the rewards tab.
        if (!badges->HasInitialized()) badges->Initialize(data);
        // One stack serves both the end-chest popup and its confirmation popup, so the two are
        // layered together.
        auto stack = std::make_shared<UI::LazyPopupStackAdapter>();
        EndChest::EndChestPopupPresenter::Services chest;
        chest.Season = season;
        chest.Confirmation = std::make_shared<EndChest::ConfirmationPopup::ConfirmationPopupLauncher>(
            std::make_shared<EndChest::ConfirmationPopup::ConfirmationPresenterFactory>(stack, locale));
        // Get comes after Initialize above, which gives the provider its data.
        chest.BadgeResolver = badges->Get();
        chest.Points = Required(p.EndChestPoints, "CollectedEndSeasonPointsProvider");
        chest.Claimer = Required(p.EndChestClaimer, "EndChestRewardsClaimer");
        // Passed on unchecked, as is the cache below; Create puts both through Required before it
        // finishes, so a missing one still fails the screen.
        chest.ClaimableRewards = p.ClaimableRewards;
        chest.PassPurchase = purchases;
        // Analytics is mandatory here: if one of the three loggers is absent, Required throws and
        // the popup is not offered.
        chest.Analytics = std::make_shared<Reporting::SeasonPassEndChestPopupAnalytics>(
            Required(::ServiceLocator<Analytics::IAnalyticsLogger>::Service(), "IAnalyticsLogger"),
            Required(::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(), "IPlayerStateAnalytics"),
            Required(::ServiceLocator<Analytics::ISessionAnalytics>::Service(), "ISessionAnalytics"));
        chest.Cache = p.Cache;
        chest.Locale = locale;
        // Neither this service nor the event manager goes through Required, so a missing one is
        // handed over as null and does not stop the popup from being built.
        chest.Interaction = ::ServiceLocator<UI::UICore>::Service();
        chest.EventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
        chest.Logger = logger;
        return std::make_shared<EndChest::EndChestPopupLauncher>(std::make_shared<EndChest::EndChestPopupFactory>(
            std::move(chest), EndChest::EndChestPopupViewMaker(stack)));
    } catch (...) {
        // The logger itself was already required by Create, so it can be used here without a test.
        logger->LogException(std::current_exception());
        return nullptr;
    }
}

std::shared_ptr<Screens::IMainScreenPresenter> MainScreenPresenterFactory::Create(bool forcedQuestTabLaunch) {
    // A local owner keeps the parts alive for the whole call, whatever happens to the factory
    // meanwhile.
    std::shared_ptr<Parts> parts = m_parts;
    Parts& p = *parts;
    // The stored failure is not cleared, so later calls on this factory throw the same exception.
    if (p.Failure) std::rethrow_exception(p.Failure);
    auto logger = Required(::ServiceLocator<Commons::Logging::IDebugLogger>::Service(), "IDebugLogger");
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // Two separate checks: the provider may be missing, or it may be there but have no current
    // season. The season read here is then used for the whole screen, even if the provider's
    // current one changes later.
    Blueprints::SeasonPtr season = Required(p.Blueprints, "SeasonalBlueprintProvider")->GetCurrent();
    if (!season) throw Runtime::InvalidOperationException("[SeasonPass] The main screen needs a current season.");

    // The player info bar of the screen; leaving the state removes it. A bar that cannot be made
    // is logged and the screen opens without it.
    if (auto core = ::ServiceLocator<UI::IUICore>::Service()) {
        try {
            core->CreatePlayerInfo(Profile::GUIPlayerInfoState::SeasonPass,
                                   std::make_shared<UI::UIInteractionLayer>("SeasonPass"));
        } catch (...) {
            logger->LogException(std::current_exception());
        }
    }

    // The view is part of the loaded scene and is not created here, so the scene must be up before
    // Create is called.
    MainScreenView* component = Engine::Object::FindObjectOfType<MainScreenView>(true);
    if (!component) throw Runtime::InvalidOperationException("[SeasonPass] The scene holds no main screen view.");
    std::shared_ptr<MainScreenViewAdapter> view = MainScreenViewAdapter::Create(component);

    auto dataProvider = Required(p.Data, "the season pass data");
    // The same data object goes to the rewards tab and to StartingTabEvaluator, so what the tab
    // records is visible to the evaluator without a reload.
    std::shared_ptr<SeasonPassData> data = Required(dataProvider->Value(), "the season pass data");
    std::shared_ptr<Screens::IPassPurchasePopupFactory> purchases = p.MakePurchases();

    // May come back null; the rewards tab accepts that and only loses the popup.
    std::shared_ptr<EndChest::EndChestPopupLauncher> endChest =
        MakeEndChestLauncher(p, season, dataProvider, purchases, locale, logger);

    // The view's rewards tab is owned by the view adapter, which the presenter holds.
    std::shared_ptr<IRewardsTabView> rewardsView(view, &view->RewardsTabView());
    // Must follow MakeEndChestLauncher, which initialises the badge provider whose resolver is
    // read in this call.
    std::shared_ptr<RewardsTabPresenter> rewardsTab =
        Required(p.RewardsTabs, "RewardsTabPresenterFactory")
            ->Create(rewardsView, season, purchases, data, endChest, locale,
                     p.EndChestBadges ? p.EndChestBadges->Get() : nullptr);
    // The quest tab does not get the purchase factory, the season pass data or the end-chest
    // launcher; those belong to the rewards tab.
    std::shared_ptr<Screens::QuestTabPresenter> questTab =
        Required(p.QuestTabs, "QuestTabPresenterFactory")->Create(view->QuestsTabView(), season);

    // Create returns a pair, of which only the first element, the presenter, is used. Its popup is
    // shown by the season-end flow, and the presenter is destroyed with the screen.
    auto reminder = Required(p.Reminders, "DailyReminderPopupFactory")->Create().first;
    auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
    // One handler is shared by the launcher and the screen presenter, so leaving at the season's
    // end and going back use the same object.
    auto backButton = Required(p.BackButton, "IBackButtonHandler");
    // The advisor is optional: without its factory the launcher gets null. The locator services
    // are handed over without a check as well.
    auto launcher = std::make_shared<Screens::DailyReminderSeasonPassLauncher>(
        advisors ? advisors->Create() : nullptr, ::ServiceLocator<Online::IConnectionChecker>::Service(),
        ::ServiceLocator<GameStates::IGameStateMachine>::Service(),
        ::ServiceLocator<GameStates::IEventManager>::Service(), backButton);

    const bool rewardTabDefault = Required(p.Configuration, "the season pass configuration")->Get().IsRewardTabDefault;
    const bool premium = Required(p.ClaimableRewards, "SeasonPassClaimableRewardsProvider")->IsPremiumAvailable();
    // The configuration flag and premium are fixed at this moment, whereas the rule itself is
    // evaluated when the presenter sets up its tabs. A purchase made in between does not change
    // the starting tab.
    StartingTabEvaluator startingTab(forcedQuestTabLaunch, rewardTabDefault, premium, data, season);

    MainScreenPresenter::Services services;
    services.View = view;
    services.RewardsTab = std::make_shared<RewardsTabAdapter>(rewardsTab);
    services.QuestTab = std::make_shared<QuestTabAdapter>(questTab);
    // With this fallback the presenter built here has an info launcher even when the container
    // offers none, so the info button still works.
    services.InfoPopupLauncher =
        p.InfoPopups ? p.InfoPopups : std::make_shared<StoreScreens::SeasonPassInfoPopupLauncher>();
    services.DailyReminderPresenter = reminder;
    services.SeasonPassLauncher = launcher;
    services.BackButtonHandler = backButton;
    services.ServerTime = Required(p.ServerTime, "IServerTime");
    auto timeLabels = Required(p.TimeLabels, "TimeLabelPresenterFactory");
    std::weak_ptr<MainScreenViewAdapter> weakView = view;
    // Called by the presenter while it opens. A closed view or one without a timer gives null,
    // which SetTimer turns into an exception, and the screen then goes back.
    services.MakeTimer = [timeLabels, weakView]() -> std::shared_ptr<UI::Components::ITimeLabelPresenter> {
        auto adapter = weakView.lock();
        UI::ITimeLabelView* timer = adapter ? adapter->TimerView() : nullptr;
        if (!timer) return nullptr;
        return timeLabels->Create(*timer);
    };
    auto assets = Required(p.Assets, "SeasonPassAssetProvider");
    // The lambdas from here on capture shared pointers by value, not the parts, because they run
    // long after Create has returned.
    services.FindSkin = [assets](std::string skin) { return FindSkinAsync(assets, std::move(skin)); };
    auto localization = Required(p.Localization, "SeasonPassLocalizationProvider");
    // A function and not a finished text, so the title is looked up when the screen opens.
    services.Title = [localization] { return localization->GetMainScreenTitleLocalization(); };
    auto chestState = p.EndChestState;
    auto chestPoints = p.EndChestPoints;
    // No value means there is no end chest to show points for: a service is missing or the
    // season's chest is not available. With the chest available and nothing collected yet, the
    // provider's count is passed on, so a 0 reaches the label as 0.
    services.EndSeasonPoints = [chestState, chestPoints, season]() -> std::optional<int32_t> {
        if (!chestState || !chestPoints || !chestState->IsCurrentSeasonAvailable(*season)) return std::nullopt;
        return chestPoints->GetPointsCollected(*season);
    };
    auto cache = Required(p.Cache, "PlayerSeasonPassCacheController");
    // The token is the view's own, passed in by the season-end flow, so closing the screen can
    // cancel the refresh.
    services.RefreshCache = [cache](Runtime::CancellationToken token) { return cache->RefreshAsync(std::move(token)); };
    auto spriteMaps = p.SpriteMaps;
    // Runs once per screen, since DisposePresenter returns early on a second call. Without a
    // sprite map provider there is nothing to release.
    services.OnDisposed = [spriteMaps] {
        if (spriteMaps) spriteMaps->Dispose();
    };
    services.Logger = logger;

    // The services are moved, so nothing below may read them; the season is copied.
    auto presenter = std::make_shared<MainScreenPresenter>(std::move(services), season, std::move(startingTab));
    // Has to wait until make_shared has returned: in the constructor weak_from_this is still
    // empty, and the hooked callbacks would do nothing.
    presenter->SubscribeCallbacks();
    view->Hold(presenter);
    return presenter;
}

}  // namespace Brask::Tezra::SeasonPass::MainScreen
