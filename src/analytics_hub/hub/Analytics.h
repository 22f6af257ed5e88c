#pragma once
// The analytics hub: the one object through which the whole system logs
// analytics events. It keeps the launch counter, stamps events with the
// session fields, hears the game's messages on the event bus and turns them
// into named events, and hands every event to the analytics service, the
// crash-metadata collector and the test-automation log.
//
// Before Init no event reaches an analytics service (and none is kept for
// later) and the counter is -1. The counter is this installation's launch
// number, stored as decimal text (enciphered) under "Session_ID"; it stays -1
// for the launch when the store cannot answer, and then no session event is
// logged.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/AnalyticsLifecycle.h"
#include "analytics/core/IAnalyticsService.h"
#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "analytics/ports/StartingCurrencyReport.h"
#include "analytics_hub/hub/AnalyticsPlayerServices.h"
#include "analytics_hub/snapshot/LastKnownResource.h"
#include "analytics_hub/snapshot/PlayerStateServices.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Fwd.h"
#include "game/orchestration/runs/Metadata.h"
#include "game/ports/analytics_hub/RunStateChangeAnalytics.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "store/shop/IAPLastEntryPointController.h"

namespace Brask::Tezra::Commons::Vantor {
class TEZRACloud;
}
namespace Brask::Tezra::Cards {
class Card;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Player::Ports::Game {
enum class BirdUnlockSource : int32_t;
}  // namespace Brask::Tezra::Player::Ports::Game
namespace Brask::Tezra::Player::Storage {
struct PlayerDataMergeOccurredEventArgs;
}  // namespace Brask::Tezra::Player::Storage
struct GenericDiagnosticsEventArgs;
namespace Brask::Tezra::Bootstrap {
struct AllSystemsReadyEventArgs;
}
namespace Brask::Tezra::Billing {
struct ConsumeOutcomeEventArgs;
struct PendingPurchaseSuccessEventArgs;
struct PurchaseOutcomeEventArgs;
struct PendingPurchaseTimeoutEventArgs;
}  // namespace Brask::Tezra::Billing
namespace Brask::Tezra::TowerOfFortune {
struct RezidEdUrereruBadCardShopOpenedEventArgs;
struct RezidEdUrereruOpenedEventArgs;
struct RezidEdUrereruActionEventArgs;
}

namespace Brask::Tezra::Analytics {
struct PostInstallEventArgs;
}
namespace Brask::Tezra::GameStates {
struct BeforeAssetDownloadPromptEventArgs;
struct AcceptAssetDownloadPromptEventArgs;
struct RejectAssetDownloadPromptEventArgs;
struct RunFinishedEventArgs;
struct TutorialStepCompletedEventArgs;
struct ReloadRoomToggledEventArgs;
struct UnrecoverableOfflinePopupShown;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Run {
struct RunStartedEventArgs;
struct SpellSwapEventArgs;
struct ShuffleDeckToggledEventArgs;
struct ShootableFiredEventArgs;
struct ActivateSlingshotEventArgs;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Player {
struct InventoryChangeEventArgs;
struct ConnectedToFacebookEvent;
struct CardUnlockedEventArgs;
struct FeatureUnlockedEventArgs;
struct GachaClaimedEventArgs;
struct PlayerMuteEventArgs;
struct PurchaseAbove4ReferencePriceEventArgs;
struct SpenderMadePurchaseEventArgs;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Shop {
struct ShopScreenLifecycleEventArgs;
}  // namespace Brask::Tezra::Shop
class GameStateChangeEventArgs;
namespace Brask::Tezra::Ads {
struct AdDisplayedEventArgs;
struct AdClickedEventArgs;
}  // namespace Brask::Tezra::Ads
namespace Brask::Tezra::Flock {
struct AnalyticsGainedTokensEventArgs;
struct GuestBirdSelectedEventArgs;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Saga {
struct GachaOpenedEventArgs;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Feats {
struct FeatClaimedEventArgs;
}  // namespace Brask::Tezra::Feats
namespace Brask::Tezra::Player::Storage {
struct PlayerDataPatchedEventArgs;
}  // namespace Brask::Tezra::Player::Storage
namespace Brask::Tezra::Social {
struct ClanStartupEventArgs;
}  // namespace Brask::Tezra::Social
namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics {
struct CrashReportedEventArgs;
}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics
namespace Brask::Tezra::Analytics {
struct CostumeUpgradedEventArgs;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Rewards {
struct JackpotEggCollectedEventArgs;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Shop {
struct GemShopTabChangeEventArgs;
struct DailyDealsLoadedEventArgs;
}  // namespace Brask::Tezra::Shop
namespace Brask::Tezra::Offers {
struct OfferWasShownEventArgs;
struct OfferUnlockedEventArgs;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::Progression {
struct AchievementReportedDoneEvent;
}
namespace Brask::Tezra::Billing {
struct LoyaltyPointsChangedEventArgs;
struct LoyaltyRewardClaimedEventArgs;
}  // namespace Brask::Tezra::Billing
namespace Brask::Tezra::Feats {
struct FeatProgressEventArgs;
struct FeatTierChangedEventArgs;
}  // namespace Brask::Tezra::Feats
namespace Brask::Tezra::Competitive {
struct AQBLobbyEnteredEventArgs;
struct EnteredDailyScoreChallengeShopEventArgs;
struct FlockPickedEventArgs;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::Events {
struct LocalEventScheduledEventArgs;
}
namespace Brask::Tezra::Player::Ports::Game {
struct GuestBirdUnlockedEventArgs;
}
namespace Brask::Tezra::Pet {
struct HatchlingFedEventArgs;
}
namespace Brask::Tezra::UI {
struct PopupClosedEvent;
struct PopupShownEvent;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Platform {
struct RateAppEventArgs;
struct RateApplicationCalledEventArgs;
class MuteMusicPlayerSettingChangedEventArgs;
class MuteSfxPlayerSettingChangedEventArgs;
struct UserMuteMusicToggleEventArgs;
struct NewsShownEventArgs;
struct StartedFromNotificationEventArgs;
struct NotificationImpressionEventArgs;
}  // namespace Brask::Tezra::Platform
namespace Brask::Tezra::Audio {
struct HeadphoneJackEventArgs;
class AudioSessionEventArgs;
}  // namespace Brask::Tezra::Audio
namespace Brask::Tezra::Profile {
struct PlayerNameChangedEventArgs;
}
namespace Brask::Tezra::Analytics {
struct DailyQuestClaimedEventArgs;
struct DailyQuestCompletedEventArgs;
struct PerformanceMonitorEvent;
struct DiagnosticReportEventArgs;
struct BrandedEventPopupEventArgs;
struct ClanEventScreenEnteredEventArgs;
struct CostumeRewardedEventArgs;
struct CostumeDuplicateRewardedEventArgs;
struct GmsPlayerStatsEventArgs;
struct ClanWarErrorEventArgs;
struct UserTrackingStatusEvent;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Billing {
struct HardCurrencyPurchaseCompletedEvent;
}
namespace Brask::Tezra::RunScreens {
struct SpellSwapButtonPressedEventArgs;
struct ShuffleDeckEventArgs;
struct PurchasedContinueEvent;
}  // namespace Brask::Tezra::RunScreens
namespace Brask::Tezra::Rewards::Screens {
struct RepeatBuyPremiumGachas;
}
namespace Brask::Tezra::Costumes {
struct CostumeSetCompletedEventArgs;
}
namespace Brask::Tezra::Social {
struct CreatedClanEventArgs;
struct JoinedClanEventArgs;
struct LeftClanEventArgs;
struct KickedFromClanEventArgs;
struct KickingFromClanEventArgs;
struct PromotedClanEventArgs;
struct DemotedClanEventArgs;
struct ClanEventChangedArgs;
struct ClanEventCompletedArgs;
}  // namespace Brask::Tezra::Social
namespace Brask::Tezra::Offers {
struct OfferClaimedEventArgs;
}
namespace Brask::Tezra::Pet {
struct HatchlingPopupEventArgs;
struct CustomRunPopupOpenedEventArgs;
struct CustomRunTutorialStartedEventArgs;
struct CustomRunTutorialFinishedEventArgs;
struct CustomRunLevelStartedEventArgs;
struct CustomRunLevelFinishedEventArgs;
}  // namespace Brask::Tezra::Pet
namespace Brask::Tezra::Shop {
struct ProductAnalyticsData;
}
namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
}
namespace Brask::Tezra::Run {
class RunProgress;
}
namespace Brask::Tezra::Level {
struct RoomDefinition;
}
namespace Brask::Tezra::FeatureUnlock {
enum class FeatureUnlock;
}
namespace Brask::Tezra::Rewards {
class IReward;
}
namespace Brask::Tezra::Events {
class LiveEventAnalytics;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
enum class EventType : int32_t;
}

namespace Brask::Tezra::Analytics::Hub {

class AppTracker;

class Analytics : public IAnalyticsLogger,
                  public ISessionAnalytics,
                  public IPlayerStateAnalytics,
                  public IApplicationLifecycleAnalytics,
                  public IStartingCurrencyReport,
                  public GameStates::IRunStateChangeAnalytics {
public:
    using Interfaces = std::tuple<IAnalyticsLogger, ISessionAnalytics, IPlayerStateAnalytics,
                                  IApplicationLifecycleAnalytics, IStartingCurrencyReport>;
    using Dependencies =
        std::tuple<std::shared_ptr<Player::Storage::LocalClientStorageProvider>,
                   std::shared_ptr<Frameworks::Diagnostics::Crashes::Analytics::AnalyticsMetadataCollector>,
                   std::shared_ptr<IAnalyticsContextService>, std::shared_ptr<IPlayerStateAnalyticsPluginProvider>,
                   std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<Commons::Logging::IDebugLogger>,
                   std::shared_ptr<Shop::IAPLastEntryPointController>>;

    static constexpr const char* SessionIdKey = "Session_ID";

    Analytics(std::shared_ptr<Player::Storage::StorageProvider> localStorage,
              std::shared_ptr<Frameworks::Diagnostics::Crashes::Analytics::AnalyticsMetadataCollector> collector,
              std::shared_ptr<IAnalyticsContextService> contexts,
              std::shared_ptr<IPlayerStateAnalyticsPluginProvider> plugins,
              std::shared_ptr<GameStates::IEventManager> events,
              std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr,
              std::shared_ptr<Shop::IAPLastEntryPointController> lastIAPEntryPoint = nullptr);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Brings the hub up once: the analytics service over `cloud`, the launch
    // counter, the app tracker, the audio start-up state, then the bus subscriptions.
    void Init(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud);

    // Subscribes each handler once; a second call before Shutdown adds nothing.
    virtual void RegisterHandlers();
    // Removes exactly the subscriptions RegisterHandlers made; idempotent.
    void Shutdown() override;

    // Contexts, service, crash metadata and automation, in that order. The
    // contexts add to a copy of `fields`; a context that throws stops the
    // event there.
    void LogEvent(const std::string& eventName, const AnalyticsFields& fields) override;
    void LogPostInstall(const std::string& eventId) override;

    // "session_id", "network_type", "config_name", in that order.
    void SetSessionData(AnalyticsFields& fields) override;
    int SessionCount() const override { return m_sessionCount; }
    // The shop entry point the shop handlers keep for the next purchase report.
    Shop::IAPLastEntryPointController& LastIAPEntryPoint() { return *m_lastIAPEntryPointController; }
    // The player-state snapshot, once all systems are ready; nothing before.
    void SetPlayerState(AnalyticsFields& fields) override { SetPlayerState(fields, false); }
    // `hasJustNowPlayedLevel` (the level-end events) counts a saga level
    // without a saved score as one attempt.
    void SetPlayerState(AnalyticsFields& fields, bool hasJustNowPlayedLevel);
    // False without run information or chapter settings.
    bool IsDestructorMeterOff() const;

    // Replaces the services the snapshot reads; until then it reads the service locator's.
    void SetPlayerStateServices(PlayerStateServices services) { m_playerStateServices = std::move(services); }
    PlayerStateRunState& RunState() { return m_runState; }

    void InitRegion(bool playerIsChinese) { m_playerIsChinese = playerIsChinese; }
    // A pause logs "app_background" (session fields only) once the counter is known.
    void HandleApplicationPause(bool paused) override;
    void OnSessionEnded() override {}
    void ResetRunStateVariables();
    // Once per launch for a player who has not finished level zero: the wallet's gems as a
    // starting-currency inventory change, then the first core bird card (source: game start).
    // A player without a core bird card gets the currency report alone.
    void SendStartingCurrencyEvent() override;

    // The exit floor of the last Tower of Fortune run left through the bad-card shop; -1 before.
    int32_t TowerOfFortuneExitFloor() const { return m_towerOfFortuneExitFloor; }
    bool SessionStarted() const { return m_sessionStarted; }
    const std::shared_ptr<AppTracker>& GetAppTracker() const { return m_appTracker; }

    void OnAllSystemsReady(const Bootstrap::AllSystemsReadyEventArgs& e);
    void OnPlayerDataMergeOccurred(const Player::Storage::PlayerDataMergeOccurredEventArgs& e);
    void OnGenericDiagnostics(const ::GenericDiagnosticsEventArgs& e);
    void OnRezidEdUrereruBadCardShopOpened(const TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs& e);
    void LogPostInstallEvent(const PostInstallEventArgs& e);
    void OnConsumeOutcome(const Billing::ConsumeOutcomeEventArgs& e);
    void OnPendingPurchaseSuccess(const Billing::PendingPurchaseSuccessEventArgs& e);
    void OnPurchaseOutcome(const Billing::PurchaseOutcomeEventArgs& e);
    void OnCancelledPendingPurchase(const Billing::PendingPurchaseTimeoutEventArgs& e);

    // The handlers of the messages it hears, each writing its event (or nothing where the message carries none).
    void OnBeforeAssetDownloadPrompt(const GameStates::BeforeAssetDownloadPromptEventArgs& e);
    void OnAcceptAssetDownloadPrompt(const GameStates::AcceptAssetDownloadPromptEventArgs& e);
    void OnRejectAssetDownloadPrompt(const GameStates::RejectAssetDownloadPromptEventArgs& e);
    void OnGameRunChange(const GameStates::RunFinishedEventArgs& e);
    void OnRunStarted(const Run::RunStartedEventArgs& e);
    void OnInventoryChanged(const Player::InventoryChangeEventArgs& e);
    void SetCardData(const ::Brask::Tezra::Cards::Card& card, Player::Ports::Game::BirdUnlockSource source);
    void OnShopScreenLifecycleChange(const Shop::ShopScreenLifecycleEventArgs& e);
    void OnShopScreenTabChanged(const Shop::GemShopTabChangeEventArgs& e);
    void OnGameStateChanged(const ::GameStateChangeEventArgs& e);
    void OnConnectedToSocialNetworkEvent(const Player::ConnectedToFacebookEvent& e);
    void OnCardUnlockedEventArgs(const Player::CardUnlockedEventArgs& e);
    void OnAdDisplayedEventArgs(const Ads::AdDisplayedEventArgs& e);
    void OnAdClickedEventArgs(const Ads::AdClickedEventArgs& e);
    void OnGainedTokensEventArgs(const Flock::AnalyticsGainedTokensEventArgs& e);
    void OnFeatureUnlockedEventArgs(const Player::FeatureUnlockedEventArgs& e);
    void OnTutorialStepCompleted(const GameStates::TutorialStepCompletedEventArgs& e);
    void OnSpellSwapped(const Run::SpellSwapEventArgs& e);
    void OnOfferWasShown(const Offers::OfferWasShownEventArgs& e);
    void OnGachaOpened(const Saga::GachaOpenedEventArgs& e);
    void OnGachaClaimed(const Player::GachaClaimedEventArgs& e);
    void OnRezidEdUrereruOpened(const TowerOfFortune::RezidEdUrereruOpenedEventArgs& e);
    void OnShuffleDeckToggled(const Run::ShuffleDeckToggledEventArgs& e);
    void OnReloadRoomToggled(const GameStates::ReloadRoomToggledEventArgs& e);
    void OnRezidEdUrereruAction(const TowerOfFortune::RezidEdUrereruActionEventArgs& e);
    void OnFeatClaimed(const Feats::FeatClaimedEventArgs& e);
    void OnPlayerDataPatched(const Player::Storage::PlayerDataPatchedEventArgs& e);
    void OnGuestBirdSelected(const Flock::GuestBirdSelectedEventArgs& e);
    void OnClanStartup(const Social::ClanStartupEventArgs& e);
    void OnCrashReported(const Frameworks::Diagnostics::Crashes::Analytics::CrashReportedEventArgs& e);
    void OnCostumeUpgraded(const Tezra::Analytics::CostumeUpgradedEventArgs& e);
    void OnShootableFired(const Run::ShootableFiredEventArgs& e);
    void OnActivateSlingshot(const Run::ActivateSlingshotEventArgs& e);
    void OnOfferUnlocked(const Offers::OfferUnlockedEventArgs& e);
    void OnUnrecoverableOfflinePopupShown(const GameStates::UnrecoverableOfflinePopupShown& e);
    void OnPlayerMuted(const Player::PlayerMuteEventArgs& e);
    void OnEggCollected(const Rewards::JackpotEggCollectedEventArgs& e);
    void OnPurchaseAbove4ReferencePrice(const Player::PurchaseAbove4ReferencePriceEventArgs& e);
    void OnSpenderMadePurchase(const Player::SpenderMadePurchaseEventArgs& e);
    void OnPopupClosed(const UI::PopupClosedEvent& e);
    void OnPopupShown(const UI::PopupShownEvent& e);
    void OnDailyDealsLoaded(const Shop::DailyDealsLoadedEventArgs&) {}
    void OnGuestBirdUnlockedEventArgs(const Player::Ports::Game::GuestBirdUnlockedEventArgs& e);
    void OnHatchlingFed(const Pet::HatchlingFedEventArgs& e);
    void OnAchievementReportedDone(const Progression::AchievementReportedDoneEvent& e);
    void OnLoyaltyPointsChanged(const Billing::LoyaltyPointsChangedEventArgs& e);
    void OnLoyaltyReardClaimed(const Billing::LoyaltyRewardClaimedEventArgs& e);
    void OnFeatProgress(const Feats::FeatProgressEventArgs& e);
    void OnFeatTierChanged(const Feats::FeatTierChangedEventArgs& e);
    // Reported as the screen "vauntyshop".
    void OnEnteredDailyScoreChallengeShop(const Competitive::EnteredDailyScoreChallengeShopEventArgs&);
    // "screen_entered" with the session fields, the player state and "screen_entered_name".
    void LogScreenEnteredEvent(const std::string& name);
    void OnFlockPicked(const Competitive::FlockPickedEventArgs& e);
    void OnLocalEventScheduled(const Events::LocalEventScheduledEventArgs& e);
    void OnAQBLobbyEntered(const Competitive::AQBLobbyEnteredEventArgs& e);
    void OnRateApp(const Platform::RateAppEventArgs& e);
    void OnHardCurrencyPurchaseCompleted(const Billing::HardCurrencyPurchaseCompletedEvent& e);
    void OnMuteMusicEventArgs(const Platform::MuteMusicPlayerSettingChangedEventArgs& e);
    void OnMuteSfxEventArgs(const Platform::MuteSfxPlayerSettingChangedEventArgs& e);
    void OnDailyQuestClaimed(const Tezra::Analytics::DailyQuestClaimedEventArgs& e);
    void OnDailyQuestCompleted(const Tezra::Analytics::DailyQuestCompletedEventArgs& e);
    void OnSpellSwapButtonPressed(const RunScreens::SpellSwapButtonPressedEventArgs& e);
    void OnHeadphoneConnectionChange(const Audio::HeadphoneJackEventArgs& e);
    void OnUserMusicMuteStateChange(const Platform::UserMuteMusicToggleEventArgs& e);
    void OnRepeatBuyPremiumGachas(const Rewards::Screens::RepeatBuyPremiumGachas& e);
    void OnNewsShown(const Platform::NewsShownEventArgs& e);
    void OnShuffleDeck(const RunScreens::ShuffleDeckEventArgs& e);
    void OnCostumeSetCompleted(const Costumes::CostumeSetCompletedEventArgs& e);
    void OnStartedFromNotification(const Platform::StartedFromNotificationEventArgs& e);
    void OnNotificationImpression(const Platform::NotificationImpressionEventArgs& e);
    void OnPerformanceMonitorEvent(const Tezra::Analytics::PerformanceMonitorEvent& e);
    void OnDiagnosticsReport(const Tezra::Analytics::DiagnosticReportEventArgs& e);
    void OnPlayerNameChanged(const Profile::PlayerNameChangedEventArgs& e);
    void OnBrandedEventPopup(const Tezra::Analytics::BrandedEventPopupEventArgs& e);
    void OnCreatedClan(const Social::CreatedClanEventArgs& e);
    void OnJoinClan(const Social::JoinedClanEventArgs& e);
    void OnLeaveClan(const Social::LeftClanEventArgs& e);
    void OnKickedFromClan(const Social::KickedFromClanEventArgs& e);
    void OnKickingFromClan(const Social::KickingFromClanEventArgs& e);
    void OnPromoteClan(const Social::PromotedClanEventArgs& e);
    void OnDemoteClan(const Social::DemotedClanEventArgs& e);
    void OnClanEventChanged(const Social::ClanEventChangedArgs& e);
    void OnClanEventCompleted(const Social::ClanEventCompletedArgs& e);
    void OnRateApplicationCalled(const Platform::RateApplicationCalledEventArgs& e);
    void OnClanEventScreenEntered(const Tezra::Analytics::ClanEventScreenEnteredEventArgs& e);
    void OnCostumeRewarded(const Tezra::Analytics::CostumeRewardedEventArgs& e);
    void OnCostumeDuplicateRewarded(const Tezra::Analytics::CostumeDuplicateRewardedEventArgs& e);
    void OnOfferClaimed(const Offers::OfferClaimedEventArgs& e);
    void OnAudioSessionDataFlushed(const Audio::AudioSessionEventArgs& e);
    void OnGmsPlayerStatsResponse(const Tezra::Analytics::GmsPlayerStatsEventArgs& e);
    void OnErrorInitiated(const Tezra::Analytics::ClanWarErrorEventArgs& e);
    void OnHatchlingPopupEvent(const Pet::HatchlingPopupEventArgs& e);
    void OnCustomRunPopupOpened(const Pet::CustomRunPopupOpenedEventArgs& e);
    void OnCustomRunTutorialStarted(const Pet::CustomRunTutorialStartedEventArgs& e);
    void OnCustomRunTutorialFinished(const Pet::CustomRunTutorialFinishedEventArgs& e);
    void OnCustomRunLevelStarted(const Pet::CustomRunLevelStartedEventArgs& e);
    void OnCustomRunLevelFinished(const Pet::CustomRunLevelFinishedEventArgs& e);
    void OnUserTrackingStatus(const Tezra::Analytics::UserTrackingStatusEvent& e);
    void OnPurchasedContinue(const RunScreens::PurchasedContinueEvent& e);

    // The shop products as one compact JSON object under "details", each product type to its
    // localized price in order (a repeated type keeps its first price); nothing without products.
    static void AddProductsAsDetails(const std::optional<std::vector<Shop::ProductAnalyticsData>>& products,
                                     AnalyticsFields& parameters);

protected:
    // The session and player-state fields, then the event's own.
    AnalyticsFields StampedFields();

    // The player, clan, settings, funnel and diagnostics events: their services and steps.
public:
    // Replaces the services those handlers read; until then they read the service locator's.
    void SetPlayerEventServices(PlayerEventServices services) {
        m_playerEventServices = std::make_unique<PlayerEventServices>(std::move(services));
    }
    // "tutorial_step": "context" the step's number, "details" its name; the session and
    // player-state fields first when `includeState`.
    void LogFtueFunnelStep(int32_t step, bool includeState);
    // "tutorial_step_reject" with "details" the reject type's name.
    void LogFtueFunnelRejection(Social::FtueFunnelRejectType rejectType);
    // Whether headphones are in with neither music nor sound effects muted, as last heard.
    bool UsingHeadphonesUnmuted() const { return m_runState.UsingHeadphonesUnmuted; }

private:
    // The services set for a test, else the service locator's and the hub's own live-event ids.
    PlayerEventServices EventServices();
    IPopupAnalytics& Popups();
    void LogCostumeSetsCompletedAttributionInfo();
    static void SetSeasonPassCostumeParams(const std::string& source, const std::string& context,
                                           AnalyticsFields& parameters);
    void LogNotification(const std::string& eventName, const std::string& type, const Runtime::DateTime& fireDate);
    void LogClanJoinedAttributionInfo();
    void EvaluateHeadphoneUsage();
    void LogClanChange(AnalyticsFields fields);

    std::unique_ptr<PlayerEventServices> m_playerEventServices;
    std::shared_ptr<IPopupAnalytics> m_ownPopupAnalytics;

private:
    struct Subscription;

    void LoadSessionCount();
    // Headphones and mute states as the audio subsystem knows them at start-up; without
    // it the hub assumes no headphones and nothing muted.
    void ReadAudioStartupState();
    void SaveSessionCount();
    void LogNewSessionStarted();
    void TryAddAndClearDeferredMergeEvent(AnalyticsFields& fields);
    template <class T, void (Analytics::*Handler)(const T&)>
    void Subscribe();

    std::shared_ptr<Player::Storage::StorageProvider> m_localStorage;
    std::shared_ptr<Frameworks::Diagnostics::Crashes::Analytics::AnalyticsMetadataCollector> m_collector;
    std::shared_ptr<IAnalyticsContextService> m_contexts;
    std::shared_ptr<IPlayerStateAnalyticsPluginProvider> m_plugins;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    // Never null: one of the hub's own when none is given.
    std::shared_ptr<Shop::IAPLastEntryPointController> m_lastIAPEntryPointController;

    int32_t m_sessionCount = -1;
    bool m_sessionStarted = false;
    std::unique_ptr<Player::Storage::PlayerDataMergeOccurredEventArgs> m_deferredMerge;
    std::optional<bool> m_playerIsChinese;
    std::unique_ptr<IAnalyticsService> m_service;
    std::shared_ptr<AppTracker> m_appTracker;
    int32_t m_towerOfFortuneExitFloor = -1;
    bool m_headphonesConnected = false;
    bool m_musicMuted = false;
    bool m_sfxMuted = false;
    int32_t m_deckChangesThisRun = 0;
    int32_t m_gemsSpentOnDeckChangesThisRun = 0;
    std::vector<Subscription> m_subscriptions;
    std::optional<PlayerStateServices> m_playerStateServices;
    PlayerStateRunState m_runState;
    // The snapshot's arena coins, read without waiting for the server.
    LastKnownResource m_arenaCoins{"ArenaCoins"};

    // ---- Play and purchase analytics (run flow, level ends, currency, commerce, progression) ----
public:
    // The run-state fields and the start events of a requested state; also told by the run
    // entry point when it reuses the current run state (a restart) without a state change.
    void NotifyGameStateChange(::Code::System::GameState requestedState,
                               const std::shared_ptr<const GameStates::RunStateInfo>& stateInfo) override;
    // The run-context fields of the current game state (level, arena or bracket information).
    void TrySendContextualData(AnalyticsFields& fields);
    void TryAddBracketInfo(AnalyticsFields& fields);
    void TryAddClanBattleInfo(AnalyticsFields& fields);
    void TryAddArenaInfo(AnalyticsFields& fields);
    void TryAddLevelInfo(AnalyticsFields& fields);
    // "branded_spell" when the finished run's metadata says the branded spell was given.
    void SendBrandedSpellEventIfValid(const GameStates::Metadata* runMetadata);
    // The session fields and the player-state snapshot.
    AnalyticsFields CreateBaseAnalyticsData() { return StampedFields(); }
    void EnterAQBLobby();
    void ExitAQBLobby();

    // Level-end builders: each adds its group of keys to `parameters`.
    void SetCommonLevelEndData(AnalyticsFields& parameters, const GameStates::RunFinishedEventArgs& runEnd);
    static void SetRoomTerrainData(AnalyticsFields& parameters, const std::vector<Level::RoomDefinition>& rooms);
    static void SetArenaLevelEndData(AnalyticsFields& parameters, const GameStates::RunFinishedEventArgs& runEnd);
    static void SetStartTimeData(AnalyticsFields& parameters, const GameStates::RunFinishedEventArgs& runEnd);
    static void AddArenaRestartAndReloadCounts(AnalyticsFields& parameters,
                                               const GameStates::RunFinishedEventArgs& runEnd);
    void SetNormalLevelEndData(AnalyticsFields& parameters, const GameStates::RunFinishedEventArgs& runEnd);
    void SetDailyChallengeLevelEndData(AnalyticsFields& parameters, const GameStates::RunFinishedEventArgs& runEnd);
    // The boss's current health in the current scene; 0 without a boss.
    static int32_t CalculateBossHealth();
    // The truncated mean of the rooms' maximum difficulty; 0 without rooms.
    static float CalculateAverageRoomDifficulty(const Run::RunProgress& runProgress);
    void SetLevelFinishedEnergyCostData(AnalyticsFields& parameters, int32_t levelNumber);
    void SetLevelScoreData(AnalyticsFields& parameters, const Run::StartRunInfo& runInfo);
    void SetRecommendedFlockPower(AnalyticsFields& parameters, int32_t levelNumber);
    // Without seeds (or a level) the seed keys are left out.
    static void SetCommonLevelSeedData(AnalyticsFields& parameters, const Run::StartRunInfo& runInfo);
    static void SetExtendedLevelSeedData(AnalyticsFields& parameters, const Run::StartRunInfo& runInfo);
    static void SetLevelGemsSpentData(AnalyticsFields& parameters, const Run::RunProgress& runProgress,
                                      const Run::StartRunInfo* runInfo);
    static void TryAddBoosterRunData(AnalyticsFields& parameters, const Run::StartRunInfo* runInfo);
    static std::string GetAvailableBoostersString(const Level::LevelDefinition* levelDefinition);
    void TryAddGoldenPigChallengeRunData(AnalyticsFields& parameters, const Run::StartRunInfo* runInfo);
    static void TryAddAdventureRunData(AnalyticsFields& parameters, const Run::StartRunInfo* runInfo);

    // The run end's routine on the shared routine runner; it logs after the frame's end.
    Engine::Routine HandleGameRunChange(GameStates::RunFinishedEventArgs runEnd);
    void HandleArenaRunEnded(const GameStates::RunFinishedEventArgs& runEnd);
    void ClearRunContext();
    void ClearRunEndedContext();

    // "frame_unlocked" for the card.
    void SetCardData(const std::string& cardId, bool isSpell, const std::string& cardLevelIdentifier,
                     Player::Ports::Game::BirdUnlockSource source);
    void LogBirdUnlockAttributionInfo(const Player::CardUnlockedEventArgs& e);
    static std::string GetRewardAnalytics(const Rewards::IReward& reward);
    static void TryAddArenaRewards(const std::vector<std::shared_ptr<Rewards::IReward>>& rewards,
                                   AnalyticsFields& parameters);
    static void SetDetailsForRewardVideoInterstitial(const Player::InventoryChangeEventArgs& change,
                                                     std::string& details);
    // Replaces the app tracker that Init made.
    void SetAppTracker(std::shared_ptr<AppTracker> tracker) { m_appTracker = std::move(tracker); }

private:
    PlayerStateServices CurrentServices() const;
    void LogLevelStarted(const Run::StartRunInfo& runInfo);
    void LogShortLevelStarted(const Run::StartRunInfo* runInfo);
    void LogEventRunLevelStarted(const GameStates::StartEventRunInfo& runInfo);
    void LogLevelEnd(const GameStates::RunFinishedEventArgs& runEnd, bool daily);
    void LogEventResultEnd(const GameStates::RunFinishedEventArgs& runEnd);
    void LogAllContentPlayedIfLast(const GameStates::RunFinishedEventArgs& runEnd);
    void AddLiveEventIds(AnalyticsFields& fields, GameServer::Common::Models::Events::EventType eventType);
    void AddLiveEventIds(AnalyticsFields& fields, FeatureUnlock::FeatureUnlock feature);
    std::shared_ptr<Events::LiveEventAnalytics> LiveEvents();

    std::shared_ptr<Events::LiveEventAnalytics> m_lazyLiveEventAnalytics;
    // Read by the run-end routine: it stops once the hub is gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace Brask::Tezra::Analytics::Hub
