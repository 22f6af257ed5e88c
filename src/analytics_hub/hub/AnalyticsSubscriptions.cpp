// The hub's life on the event bus: what it hears and for how long. Kept apart from the
// handlers' logic: each subscription instantiates the event type's registry entry.
#include "analytics_hub/hub/Analytics.h"

#include <utility>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/consent/UserTrackingStatusEvent.h"
#include "analytics/events/AnalyticsHubEvents.h"
#include "analytics/telemetry/TelemetryEvents.h"
#include "audio/events/AudioEvents.h"
#include "costumes/CostumeEvents.h"
#include "game/screens/PurchasedContinueEvent.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "pet/CustomRunEvents.h"
#include "platform/events/MuteEvents.h"
#include "platform/events/NewsEvents.h"
#include "platform/events/NotificationEvents.h"
#include "platform/events/RateAppEvents.h"
#include "profile/events/ProfileEvents.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "social/clans/ClanEvents.h"
#include "pet/HatchlingEvents.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "progression/AchievementEvents.h"
#include "store/billing/LoyaltyEvents.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "backend/partners/AdEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/hand/HandEvents.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/RunEvents.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageController.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "rewards/ports/flock/CardServices.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferEvents.h"
#include "store/shop/ShopEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/player/PlayerEvents.h"
#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "competitive/pick_your_flock/PickYourFlockAnalytics.h"
#include "game/birds/modifiers/GameplayModifiersPopup.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "game/orchestration/root/Game.h"
#include "game/ports/audio/AudioServices.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageProvider.h"
#include "commons/system/ServiceLocator.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub {

// One held bus subscription: the key the bus gave and the event type it was given for.
struct Analytics::Subscription {
    // Connects the hub to the event bus and disconnects it again. RegisterHandlers calls Subscribe
    // for each event type, which wraps a member function in an untyped handler, registers it and
    // records the key with its type. Shutdown hands those records back to the bus, and the
    // destructor calls it, because the registered handlers refer to the hub itself. Construction
    // subscribes to nothing, so events arrive only after RegisterHandlers. The type given to the
    // bus and the type the handler casts to must be the same, and Subscribe takes both from one
    // template argument.
    GameStates::EventHandlerKey Key = 0;
    // Kept beside the key because the bus needs both to remove a handler. It points at the type's
    // registry entry, which the hub does not own and which must stay valid until Shutdown.
    const Runtime::TypeInfo* Type = nullptr;
};

namespace {

// The bus's untyped registration, reached through its forwarding calls: the hub's
// hundred-odd subscriptions then share one handler type instead of making two
// std::function types (and their managers) per event type.
// Never made (it stays abstract): it only reaches the bus's protected forwarding calls.
struct UntypedSubscriptions : GameStates::IEventManager {
    // The handler gets a bare pointer, so nothing at this level checks that it fits the type. The
    // caller must pass the entry of the very type its handler casts to.
    static GameStates::EventHandlerKey Add(IEventManager& bus, const Runtime::TypeInfo& type,
                                           std::function<void(const void*)> handler) {
        return ForwardAddHandler(bus, type, std::move(handler));
    }
    // Takes the same type and key that Add was given and returned; Shutdown reads both from one
    // Subscription record.
    static void Remove(IEventManager& bus, const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) {
        ForwardRemoveHandler(bus, type, key);
    }
};

using HubHandler = void (*)(Analytics& hub, const void* event);

// Captures the hub by reference and the plain function by value. The result does not keep the hub
// alive, so it must be removed from the bus before the hub goes away, which is what the destructor
// sees to.
std::function<void(const void*)> BindHandler(Analytics& hub, HubHandler handler) {
    return [&hub, handler](const void* event) { handler(hub, event); };
}

}  // namespace

// Stores its collaborators and does nothing with the bus, so a hub can be built before it should
// hear anything. A missing entry-point controller is replaced with a new one, private to this hub
// unless shared later, so that member is never null after construction; the other pointers are
// stored as given, null included.
Analytics::Analytics(std::shared_ptr<Player::Storage::StorageProvider> localStorage,
                     std::shared_ptr<Frameworks::Diagnostics::Crashes::Analytics::AnalyticsMetadataCollector> collector,
                     std::shared_ptr<IAnalyticsContextService> contexts,
                     std::shared_ptr<IPlayerStateAnalyticsPluginProvider> plugins,
                     std::shared_ptr<GameStates::IEventManager> events,
                     std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                     std::shared_ptr<Shop::IAPLastEntryPointController> lastIAPEntryPoint)
    : m_localStorage(std::move(localStorage)),
      m_collector(std::move(collector)),
      m_contexts(std::move(contexts)),
      m_plugins(std::move(plugins)),
      m_events(std::move(events)),
      m_logger(std::move(logger)),
      m_lastIAPEntryPointController(lastIAPEntryPoint ? std::move(lastIAPEntryPoint)
                                                      : std::make_shared<Shop::IAPLastEntryPointController>()) {}

// Without this the bus would go on holding handlers that refer to a destroyed hub. A Shutdown
// called earlier does no harm, as the list is then empty.
Analytics::~Analytics() { Shutdown(); }

// Per event type only the type's registry entry and a plain function that calls the member.
template <class T, void (Analytics::*Handler)(const T&)>
void Analytics::Subscribe() {
    // The member is a template argument, so the lambda captures nothing and converts to a plain
    // function pointer, which is what lets all event types share HubHandler. The cast undoes the
    // bus's erasure of the type and is valid because T also picks the registry entry on the next
    // line.
    const HubHandler handler = [](Analytics& hub, const void* event) { (hub.*Handler)(*static_cast<const T*>(event)); };
    const Runtime::TypeInfo& type = Runtime::TypeOf<T>();
    // The record stores the key that Add returns. Losing it would leave a handler that Shutdown
    // could not remove.
    m_subscriptions.push_back({UntypedSubscriptions::Add(*m_events, type, BindHandler(*this, handler)), &type});
}

// Does nothing without a bus, and nothing while subscriptions are held, so a second call does not
// make events arrive twice. After Shutdown the list is empty and the hub can register again. To
// hear another event, add one line here with the event type and a member taking it by const
// reference; removal needs no matching line.
void Analytics::RegisterHandlers() {
    if (!m_events || !m_subscriptions.empty()) return;
    Subscribe<GameStates::BeforeAssetDownloadPromptEventArgs, &Analytics::OnBeforeAssetDownloadPrompt>();
    Subscribe<GameStates::AcceptAssetDownloadPromptEventArgs, &Analytics::OnAcceptAssetDownloadPrompt>();
    Subscribe<GameStates::RejectAssetDownloadPromptEventArgs, &Analytics::OnRejectAssetDownloadPrompt>();
    Subscribe<Bootstrap::AllSystemsReadyEventArgs, &Analytics::OnAllSystemsReady>();
    // The event type decides what is heard, not the member's name: a finished run is delivered to
    // OnGameRunChange, while the start of a run has a handler of its own.
    Subscribe<GameStates::RunFinishedEventArgs, &Analytics::OnGameRunChange>();
    Subscribe<Run::RunStartedEventArgs, &Analytics::OnRunStarted>();
    Subscribe<Player::InventoryChangeEventArgs, &Analytics::OnInventoryChanged>();
    Subscribe<Platform::RateAppEventArgs, &Analytics::OnRateApp>();
    Subscribe<Shop::ShopScreenLifecycleEventArgs, &Analytics::OnShopScreenLifecycleChange>();
    Subscribe<Shop::GemShopTabChangeEventArgs, &Analytics::OnShopScreenTabChanged>();
    // The leading colons name a type in the global namespace, as they do for
    // GenericDiagnosticsEventArgs further down.
    Subscribe<::GameStateChangeEventArgs, &Analytics::OnGameStateChanged>();
    Subscribe<Billing::HardCurrencyPurchaseCompletedEvent, &Analytics::OnHardCurrencyPurchaseCompleted>();
    Subscribe<Progression::AchievementReportedDoneEvent, &Analytics::OnAchievementReportedDone>();
    Subscribe<Player::ConnectedToFacebookEvent, &Analytics::OnConnectedToSocialNetworkEvent>();
    // This and the effects setting below just report a changed setting. The music toggle
    // subscribed further down is the one that updates the hub's mute flag.
    Subscribe<Platform::MuteMusicPlayerSettingChangedEventArgs, &Analytics::OnMuteMusicEventArgs>();
    Subscribe<Platform::MuteSfxPlayerSettingChangedEventArgs, &Analytics::OnMuteSfxEventArgs>();
    Subscribe<Player::CardUnlockedEventArgs, &Analytics::OnCardUnlockedEventArgs>();
    Subscribe<Ads::AdDisplayedEventArgs, &Analytics::OnAdDisplayedEventArgs>();
    Subscribe<Ads::AdClickedEventArgs, &Analytics::OnAdClickedEventArgs>();
    Subscribe<Flock::AnalyticsGainedTokensEventArgs, &Analytics::OnGainedTokensEventArgs>();
    Subscribe<Player::FeatureUnlockedEventArgs, &Analytics::OnFeatureUnlockedEventArgs>();
    Subscribe<Player::Ports::Game::GuestBirdUnlockedEventArgs, &Analytics::OnGuestBirdUnlockedEventArgs>();
    Subscribe<GameStates::TutorialStepCompletedEventArgs, &Analytics::OnTutorialStepCompleted>();
    // The Tezra prefix is needed: inside this namespace a bare Analytics means the hub class, so
    // the event types of the surrounding Analytics namespace could not be found through it.
    Subscribe<Tezra::Analytics::DailyQuestClaimedEventArgs, &Analytics::OnDailyQuestClaimed>();
    Subscribe<Tezra::Analytics::DailyQuestCompletedEventArgs, &Analytics::OnDailyQuestCompleted>();
    Subscribe<Run::SpellSwapEventArgs, &Analytics::OnSpellSwapped>();
    Subscribe<RunScreens::SpellSwapButtonPressedEventArgs, &Analytics::OnSpellSwapButtonPressed>();
    // Together with the music toggle on the next line, this feeds the flags that
    // EvaluateHeadphoneUsage combines. Dropping either would leave the run state's headphone value
    // out of date.
    Subscribe<Audio::HeadphoneJackEventArgs, &Analytics::OnHeadphoneConnectionChange>();
    Subscribe<Platform::UserMuteMusicToggleEventArgs, &Analytics::OnUserMusicMuteStateChange>();
    Subscribe<Offers::OfferWasShownEventArgs, &Analytics::OnOfferWasShown>();
    Subscribe<Saga::GachaOpenedEventArgs, &Analytics::OnGachaOpened>();
    Subscribe<Rewards::Screens::RepeatBuyPremiumGachas, &Analytics::OnRepeatBuyPremiumGachas>();
    Subscribe<Player::GachaClaimedEventArgs, &Analytics::OnGachaClaimed>();
    Subscribe<TowerOfFortune::RezidEdUrereruOpenedEventArgs, &Analytics::OnRezidEdUrereruOpened>();
    Subscribe<Platform::NewsShownEventArgs, &Analytics::OnNewsShown>();
    Subscribe<Run::ShuffleDeckToggledEventArgs, &Analytics::OnShuffleDeckToggled>();
    Subscribe<RunScreens::ShuffleDeckEventArgs, &Analytics::OnShuffleDeck>();
    Subscribe<GameStates::ReloadRoomToggledEventArgs, &Analytics::OnReloadRoomToggled>();
    // Completing a set is an event of its own, separate from the costume rewards below, and it is
    // the one that can log the milestone for completed sets.
    Subscribe<Costumes::CostumeSetCompletedEventArgs, &Analytics::OnCostumeSetCompleted>();
    Subscribe<Platform::StartedFromNotificationEventArgs, &Analytics::OnStartedFromNotification>();
    Subscribe<Platform::NotificationImpressionEventArgs, &Analytics::OnNotificationImpression>();
    Subscribe<TowerOfFortune::RezidEdUrereruActionEventArgs, &Analytics::OnRezidEdUrereruAction>();
    Subscribe<Tezra::Analytics::PerformanceMonitorEvent, &Analytics::OnPerformanceMonitorEvent>();
    Subscribe<Billing::LoyaltyPointsChangedEventArgs, &Analytics::OnLoyaltyPointsChanged>();
    Subscribe<Billing::LoyaltyRewardClaimedEventArgs, &Analytics::OnLoyaltyReardClaimed>();
    // The three feat events carry the same id and tier fields but go out under different names, so
    // each has its own handler and subscription.
    Subscribe<Feats::FeatProgressEventArgs, &Analytics::OnFeatProgress>();
    Subscribe<Feats::FeatTierChangedEventArgs, &Analytics::OnFeatTierChanged>();
    Subscribe<Feats::FeatClaimedEventArgs, &Analytics::OnFeatClaimed>();
    Subscribe<Player::Storage::PlayerDataPatchedEventArgs, &Analytics::OnPlayerDataPatched>();
    Subscribe<Tezra::Analytics::DiagnosticReportEventArgs, &Analytics::OnDiagnosticsReport>();
    Subscribe<Player::Storage::PlayerDataMergeOccurredEventArgs, &Analytics::OnPlayerDataMergeOccurred>();
    Subscribe<Flock::GuestBirdSelectedEventArgs, &Analytics::OnGuestBirdSelected>();
    Subscribe<Profile::PlayerNameChangedEventArgs, &Analytics::OnPlayerNameChanged>();
    Subscribe<Tezra::Analytics::BrandedEventPopupEventArgs, &Analytics::OnBrandedEventPopup>();
    // The clan events from here to the promotions and demotions end in LogClanChange. Start-up,
    // the clan-event changes and the clan-event completion after them send events of their own.
    Subscribe<Social::CreatedClanEventArgs, &Analytics::OnCreatedClan>();
    Subscribe<Social::JoinedClanEventArgs, &Analytics::OnJoinClan>();
    Subscribe<Social::LeftClanEventArgs, &Analytics::OnLeaveClan>();
    Subscribe<Social::KickedFromClanEventArgs, &Analytics::OnKickedFromClan>();
    Subscribe<Social::KickingFromClanEventArgs, &Analytics::OnKickingFromClan>();
    Subscribe<Social::PromotedClanEventArgs, &Analytics::OnPromoteClan>();
    Subscribe<Social::DemotedClanEventArgs, &Analytics::OnDemoteClan>();
    Subscribe<Social::ClanStartupEventArgs, &Analytics::OnClanStartup>();
    Subscribe<Social::ClanEventChangedArgs, &Analytics::OnClanEventChanged>();
    Subscribe<Social::ClanEventCompletedArgs, &Analytics::OnClanEventCompleted>();
    Subscribe<Frameworks::Diagnostics::Crashes::Analytics::CrashReportedEventArgs, &Analytics::OnCrashReported>();
    Subscribe<Platform::RateApplicationCalledEventArgs, &Analytics::OnRateApplicationCalled>();
    // Besides reporting, this handler remembers the clan event last entered in the run state, so
    // removing the line would affect more than one telemetry event.
    Subscribe<Tezra::Analytics::ClanEventScreenEnteredEventArgs, &Analytics::OnClanEventScreenEntered>();
    // First rewards and upgrades are heard separately but logged under one event name, whereas
    // duplicates get a name of their own.
    Subscribe<Tezra::Analytics::CostumeRewardedEventArgs, &Analytics::OnCostumeRewarded>();
    Subscribe<Tezra::Analytics::CostumeDuplicateRewardedEventArgs, &Analytics::OnCostumeDuplicateRewarded>();
    Subscribe<Tezra::Analytics::CostumeUpgradedEventArgs, &Analytics::OnCostumeUpgraded>();
    Subscribe<Run::ShootableFiredEventArgs, &Analytics::OnShootableFired>();
    Subscribe<Run::ActivateSlingshotEventArgs, &Analytics::OnActivateSlingshot>();
    Subscribe<Competitive::EnteredDailyScoreChallengeShopEventArgs, &Analytics::OnEnteredDailyScoreChallengeShop>();
    Subscribe<Offers::OfferClaimedEventArgs, &Analytics::OnOfferClaimed>();
    Subscribe<Offers::OfferUnlockedEventArgs, &Analytics::OnOfferUnlocked>();
    Subscribe<GameStates::UnrecoverableOfflinePopupShown, &Analytics::OnUnrecoverableOfflinePopupShown>();
    Subscribe<Competitive::FlockPickedEventArgs, &Analytics::OnFlockPicked>();
    Subscribe<Player::PlayerMuteEventArgs, &Analytics::OnPlayerMuted>();
    Subscribe<Audio::AudioSessionEventArgs, &Analytics::OnAudioSessionDataFlushed>();
    Subscribe<Tezra::Analytics::GmsPlayerStatsEventArgs, &Analytics::OnGmsPlayerStatsResponse>();
    Subscribe<::GenericDiagnosticsEventArgs, &Analytics::OnGenericDiagnostics>();
    // Despite its general name, OnErrorInitiated hears clan-war errors and nothing else.
    Subscribe<Tezra::Analytics::ClanWarErrorEventArgs, &Analytics::OnErrorInitiated>();
    Subscribe<TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs,
              &Analytics::OnRezidEdUrereruBadCardShopOpened>();
    Subscribe<Pet::HatchlingPopupEventArgs, &Analytics::OnHatchlingPopupEvent>();
    Subscribe<Pet::HatchlingFedEventArgs, &Analytics::OnHatchlingFed>();
    Subscribe<Rewards::JackpotEggCollectedEventArgs, &Analytics::OnEggCollected>();
    Subscribe<Player::PurchaseAbove4ReferencePriceEventArgs, &Analytics::OnPurchaseAbove4ReferencePrice>();
    Subscribe<Player::SpenderMadePurchaseEventArgs, &Analytics::OnSpenderMadePurchase>();
    Subscribe<Pet::CustomRunPopupOpenedEventArgs, &Analytics::OnCustomRunPopupOpened>();
    Subscribe<Pet::CustomRunTutorialStartedEventArgs, &Analytics::OnCustomRunTutorialStarted>();
    Subscribe<Pet::CustomRunTutorialFinishedEventArgs, &Analytics::OnCustomRunTutorialFinished>();
    Subscribe<Pet::CustomRunLevelStartedEventArgs, &Analytics::OnCustomRunLevelStarted>();
    Subscribe<Pet::CustomRunLevelFinishedEventArgs, &Analytics::OnCustomRunLevelFinished>();
    // Closing and showing are two event types with separate subscriptions, so the order of these
    // two lines does not set the order in which they are heard.
    Subscribe<UI::PopupClosedEvent, &Analytics::OnPopupClosed>();
    Subscribe<UI::PopupShownEvent, &Analytics::OnPopupShown>();
    Subscribe<Events::LocalEventScheduledEventArgs, &Analytics::OnLocalEventScheduled>();
    // Lets a post-install event arrive over the bus, beside the direct LogPostInstall calls the
    // hub makes for its own clan and costume milestones.
    Subscribe<Tezra::Analytics::PostInstallEventArgs, &Analytics::LogPostInstallEvent>();
    Subscribe<Shop::DailyDealsLoadedEventArgs, &Analytics::OnDailyDealsLoaded>();
    // Consumption, pending purchases and purchase outcomes arrive as separate types. The timeout
    // of a pending purchase is the one delivered to OnCancelledPendingPurchase.
    Subscribe<Billing::ConsumeOutcomeEventArgs, &Analytics::OnConsumeOutcome>();
    Subscribe<Billing::PendingPurchaseSuccessEventArgs, &Analytics::OnPendingPurchaseSuccess>();
    Subscribe<Billing::PurchaseOutcomeEventArgs, &Analytics::OnPurchaseOutcome>();
    Subscribe<Billing::PendingPurchaseTimeoutEventArgs, &Analytics::OnCancelledPendingPurchase>();
    Subscribe<Tezra::Analytics::UserTrackingStatusEvent, &Analytics::OnUserTrackingStatus>();
    Subscribe<RunScreens::PurchasedContinueEvent, &Analytics::OnPurchasedContinue>();
    Subscribe<Competitive::AQBLobbyEnteredEventArgs, &Analytics::OnAQBLobbyEntered>();
}

// Can be called more than once: the first call empties the list, and later ones loop over nothing.
// Without a bus there can be no subscriptions, since RegisterHandlers then adds none.
void Analytics::Shutdown() {
    if (!m_events) return;
    // The records are moved to a local list before the bus is called, so the member is already
    // empty during removal. A call back into Shutdown at that point would find nothing to remove a
    // second time.
    auto subscriptions = std::move(m_subscriptions);
    m_subscriptions.clear();
    // Each record gives the bus the type and key of one earlier registration. The bus itself is
    // kept, so RegisterHandlers can be called again afterwards.
    for (const auto& subscription : subscriptions)
        UntypedSubscriptions::Remove(*m_events, *subscription.Type, subscription.Key);
}

}  // namespace Brask::Tezra::Analytics::Hub
