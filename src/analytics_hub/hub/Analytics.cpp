#include "analytics_hub/hub/Analytics.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <limits>
#include <unordered_map>
#include <system_error>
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
#include "competitive/pick_your_flock/PickYourFlockEvents.h"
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
#include "analytics_hub/apptracker/AppTrackers.h"
#include "analytics_hub/hub/Automation.h"
#include "analytics_hub/hub/PellickAnalyticsService.h"
#include "analytics_hub/snapshot/PlayerStateGathering.h"
#include "analytics_hub/snapshot/PlayerStateSnapshot.h"
#include "competitive/pick_your_flock/PickYourFlockAnalytics.h"
#include "game/birds/modifiers/GameplayModifiersPopup.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "game/orchestration/root/Game.h"
#include "game/ports/audio/AudioServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageProvider.h"
#include "runtime/text/Format.h"
#include "commons/system/ServiceLocator.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

using Player::Storage::StorageErrorCode;

// The whole text as a decimal int32 (an optional leading '-').
bool TryParseInt32(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

int32_t NetworkTypeNumber() {
    switch (Engine::Application::InternetReachability()) {
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return 1;
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return 2;
        default:
            return 0;
    }
}

std::string ConfigName() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (provider && provider->IsInitialized()) {
        if (auto tweak = provider->TweakData()) return tweak->ConfigName;
    }
    return Configuration::TweakDataConfiguration().ConfigName;
}

std::string ShortestText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// One held bus subscription: the key the bus gave and how to remove it.
struct Analytics::Subscription {
    GameStates::EventHandlerKey Key = 0;
    void (*Remove)(GameStates::IEventManager& events, GameStates::EventHandlerKey key) = nullptr;
};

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

Analytics::~Analytics() { Shutdown(); }

void Analytics::Init(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud) {
    m_service = std::make_unique<PellickAnalyticsService>(cloud);
    m_service->Initialize();
    LoadSessionCount();
    m_appTracker = std::make_shared<PellickAppTracker>(cloud);
    ReadAudioStartupState();
    RegisterHandlers();
}

void Analytics::ReadAudioStartupState() {
    auto audio = ::ServiceLocator<Audio::IAudioStartupState>::Service();
    if (!audio) return;
    m_headphonesConnected = audio->HeadphonesConnected();
    m_musicMuted = audio->MusicMuted();
    m_sfxMuted = audio->SfxMuted();
    m_runState.UsingHeadphonesUnmuted = m_headphonesConnected && !m_musicMuted && !m_sfxMuted;
}

void Analytics::LoadSessionCount() {
    if (!m_localStorage) return;
    m_localStorage->Load(
        SessionIdKey,
        [this](const std::string&, const std::string& value) {
            if (value.empty()) return;
            int32_t stored = 0;
            if (TryParseInt32(value, stored) && stored >= -1 && stored < std::numeric_limits<int32_t>::max()) {
                m_sessionCount = stored + 1;
            } else {
                // Only this hub writes the key, so this is damage: count the launch as the first.
                if (m_logger)
                    m_logger->LogWarning("[Analytics] Stored session id is not a number: {0}",
                                         std::vector<Runtime::FormatArg>{value});
                m_sessionCount = 0;
            }
            SaveSessionCount();
        },
        [this](const std::string&, StorageErrorCode code) {
            if (code != StorageErrorCode::NoSuchKeyError) return;
            m_sessionCount = 0;
            SaveSessionCount();
        },
        true);
}

void Analytics::SaveSessionCount() {
    if (m_sessionCount < 0 || !m_localStorage) return;
    m_localStorage->Save(
        SessionIdKey, std::to_string(m_sessionCount), [](const std::string&) {},
        [](const std::string&, StorageErrorCode, const std::string&, const std::string&) {}, true);
}

template <class T, void (Analytics::*Handler)(const T&)>
void Analytics::Subscribe() {
    auto key = m_events->RegisterHandler<T>(std::function<void(const T&)>([this](const T& e) { (this->*Handler)(e); }));
    m_subscriptions.push_back(
        {key, [](GameStates::IEventManager& events, GameStates::EventHandlerKey k) { events.RemoveHandler<T>(k); }});
}

void Analytics::RegisterHandlers() {
    if (!m_events || !m_subscriptions.empty()) return;
    Subscribe<GameStates::BeforeAssetDownloadPromptEventArgs, &Analytics::OnBeforeAssetDownloadPrompt>();
    Subscribe<GameStates::AcceptAssetDownloadPromptEventArgs, &Analytics::OnAcceptAssetDownloadPrompt>();
    Subscribe<GameStates::RejectAssetDownloadPromptEventArgs, &Analytics::OnRejectAssetDownloadPrompt>();
    Subscribe<Bootstrap::AllSystemsReadyEventArgs, &Analytics::OnAllSystemsReady>();
    Subscribe<GameStates::RunFinishedEventArgs, &Analytics::OnGameRunChange>();
    Subscribe<Run::RunStartedEventArgs, &Analytics::OnRunStarted>();
    Subscribe<Player::InventoryChangeEventArgs, &Analytics::OnInventoryChanged>();
    Subscribe<Platform::RateAppEventArgs, &Analytics::OnRateApp>();
    Subscribe<Shop::ShopScreenLifecycleEventArgs, &Analytics::OnShopScreenLifecycleChange>();
    Subscribe<Shop::GemShopTabChangeEventArgs, &Analytics::OnShopScreenTabChanged>();
    Subscribe<::GameStateChangeEventArgs, &Analytics::OnGameStateChanged>();
    Subscribe<Billing::HardCurrencyPurchaseCompletedEvent, &Analytics::OnHardCurrencyPurchaseCompleted>();
    Subscribe<Progression::AchievementReportedDoneEvent, &Analytics::OnAchievementReportedDone>();
    Subscribe<Player::ConnectedToFacebookEvent, &Analytics::OnConnectedToSocialNetworkEvent>();
    Subscribe<Platform::MuteMusicPlayerSettingChangedEventArgs, &Analytics::OnMuteMusicEventArgs>();
    Subscribe<Platform::MuteSfxPlayerSettingChangedEventArgs, &Analytics::OnMuteSfxEventArgs>();
    Subscribe<Player::CardUnlockedEventArgs, &Analytics::OnCardUnlockedEventArgs>();
    Subscribe<Ads::AdDisplayedEventArgs, &Analytics::OnAdDisplayedEventArgs>();
    Subscribe<Ads::AdClickedEventArgs, &Analytics::OnAdClickedEventArgs>();
    Subscribe<Flock::AnalyticsGainedTokensEventArgs, &Analytics::OnGainedTokensEventArgs>();
    Subscribe<Player::FeatureUnlockedEventArgs, &Analytics::OnFeatureUnlockedEventArgs>();
    Subscribe<Player::Ports::Game::GuestBirdUnlockedEventArgs, &Analytics::OnGuestBirdUnlockedEventArgs>();
    Subscribe<GameStates::TutorialStepCompletedEventArgs, &Analytics::OnTutorialStepCompleted>();
    Subscribe<Tezra::Analytics::DailyQuestClaimedEventArgs, &Analytics::OnDailyQuestClaimed>();
    Subscribe<Tezra::Analytics::DailyQuestCompletedEventArgs, &Analytics::OnDailyQuestCompleted>();
    Subscribe<Run::SpellSwapEventArgs, &Analytics::OnSpellSwapped>();
    Subscribe<RunScreens::SpellSwapButtonPressedEventArgs, &Analytics::OnSpellSwapButtonPressed>();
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
    Subscribe<Costumes::CostumeSetCompletedEventArgs, &Analytics::OnCostumeSetCompleted>();
    Subscribe<Platform::StartedFromNotificationEventArgs, &Analytics::OnStartedFromNotification>();
    Subscribe<Platform::NotificationImpressionEventArgs, &Analytics::OnNotificationImpression>();
    Subscribe<TowerOfFortune::RezidEdUrereruActionEventArgs, &Analytics::OnRezidEdUrereruAction>();
    Subscribe<Tezra::Analytics::PerformanceMonitorEvent, &Analytics::OnPerformanceMonitorEvent>();
    Subscribe<Billing::LoyaltyPointsChangedEventArgs, &Analytics::OnLoyaltyPointsChanged>();
    Subscribe<Billing::LoyaltyRewardClaimedEventArgs, &Analytics::OnLoyaltyReardClaimed>();
    Subscribe<Feats::FeatProgressEventArgs, &Analytics::OnFeatProgress>();
    Subscribe<Feats::FeatTierChangedEventArgs, &Analytics::OnFeatTierChanged>();
    Subscribe<Feats::FeatClaimedEventArgs, &Analytics::OnFeatClaimed>();
    Subscribe<Player::Storage::PlayerDataPatchedEventArgs, &Analytics::OnPlayerDataPatched>();
    Subscribe<Tezra::Analytics::DiagnosticReportEventArgs, &Analytics::OnDiagnosticsReport>();
    Subscribe<Player::Storage::PlayerDataMergeOccurredEventArgs, &Analytics::OnPlayerDataMergeOccurred>();
    Subscribe<Flock::GuestBirdSelectedEventArgs, &Analytics::OnGuestBirdSelected>();
    Subscribe<Profile::PlayerNameChangedEventArgs, &Analytics::OnPlayerNameChanged>();
    Subscribe<Tezra::Analytics::BrandedEventPopupEventArgs, &Analytics::OnBrandedEventPopup>();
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
    Subscribe<Tezra::Analytics::ClanEventScreenEnteredEventArgs, &Analytics::OnClanEventScreenEntered>();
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
    Subscribe<UI::PopupClosedEvent, &Analytics::OnPopupClosed>();
    Subscribe<UI::PopupShownEvent, &Analytics::OnPopupShown>();
    Subscribe<Events::LocalEventScheduledEventArgs, &Analytics::OnLocalEventScheduled>();
    Subscribe<Tezra::Analytics::PostInstallEventArgs, &Analytics::LogPostInstallEvent>();
    Subscribe<Shop::DailyDealsLoadedEventArgs, &Analytics::OnDailyDealsLoaded>();
    Subscribe<Billing::ConsumeOutcomeEventArgs, &Analytics::OnConsumeOutcome>();
    Subscribe<Billing::PendingPurchaseSuccessEventArgs, &Analytics::OnPendingPurchaseSuccess>();
    Subscribe<Billing::PurchaseOutcomeEventArgs, &Analytics::OnPurchaseOutcome>();
    Subscribe<Billing::PendingPurchaseTimeoutEventArgs, &Analytics::OnCancelledPendingPurchase>();
    Subscribe<Tezra::Analytics::UserTrackingStatusEvent, &Analytics::OnUserTrackingStatus>();
    Subscribe<RunScreens::PurchasedContinueEvent, &Analytics::OnPurchasedContinue>();
    Subscribe<Competitive::AQBLobbyEnteredEventArgs, &Analytics::OnAQBLobbyEntered>();
}

void Analytics::Shutdown() {
    if (!m_events) return;
    auto subscriptions = std::move(m_subscriptions);
    m_subscriptions.clear();
    for (const auto& subscription : subscriptions) subscription.Remove(*m_events, subscription.Key);
}

void Analytics::LogEvent(const std::string& eventName, const AnalyticsFields& fields) {
    AnalyticsFields parameters = fields;
    if (m_contexts) {
        // A copy: a context may set or clear contexts while it adds its fields.
        auto contexts = m_contexts->GetAllContexts();
        for (const auto& held : contexts) {
            if (held.AsContext) held.AsContext->AddContext(eventName, parameters);
        }
    }
    if (m_service) m_service->Log(eventName, parameters);
    if (m_collector) m_collector->LogEvent(eventName);
    Automation::LogEvent(eventName, parameters);
}

void Analytics::LogPostInstall(const std::string& eventId) {
    if (m_service) m_service->LogPostInstallEvent(eventId);
}

void Analytics::SetSessionData(AnalyticsFields& fields) {
    fields.Add("session_id", std::to_string(m_sessionCount));
    fields.Add("network_type", std::to_string(NetworkTypeNumber()));
    fields.Add("config_name", ConfigName());
}

void Analytics::SetPlayerState(AnalyticsFields& fields, bool hasJustNowPlayedLevel) {
    // Without a running game loop nothing is ready (and the game may not be made).
    auto* loop = Engine::EngineLoop::Current();
    if (!loop || !loop->IsRunning()) return;
    auto* game = GameStates::Game::Instance();
    if (!game || !game->AllSystemsReady()) return;

    if (m_plugins) {
        for (const auto& plugin : m_plugins->Get()) {
            if (plugin) plugin->AddFields(fields);
        }
    }
    const PlayerStateServices services =
        m_playerStateServices ? *m_playerStateServices : PlayerStateServices::FromServiceLocator();
    if (services.PickYourFlock) services.PickYourFlock->TryAddRunContextData(fields);
    if (services.GameplayModifiers) {
        std::unordered_map<std::string, std::string> modifiers;
        GameplayModifiers::Analytics::GameplayModifiersAnalytics(m_events, services.GameplayModifiers)
            .AddToPlayerState(modifiers);
        for (const auto& [key, value] : modifiers) fields.Add(key, value);
    }
    WritePlayerState(GatherPlayerState(services, m_runState, IsDestructorMeterOff()), fields, hasJustNowPlayedLevel);
}

bool Analytics::IsDestructorMeterOff() const {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    std::shared_ptr<const Configuration::TweakDataConfiguration> tweak;
    if (m_playerStateServices && m_playerStateServices->GameData) provider = m_playerStateServices->GameData;
    if (provider && provider->IsInitialized()) tweak = provider->TweakData();
    return Hub::IsDestructorMeterOff(m_runState.RunInfo.get(),
                                     tweak ? *tweak : Configuration::TweakDataConfiguration());
}

AnalyticsFields Analytics::StampedFields() {
    AnalyticsFields fields;
    SetSessionData(fields);
    SetPlayerState(fields);
    return fields;
}

void Analytics::HandleApplicationPause(bool paused) {
    if (!paused || m_sessionCount < 0) return;
    AnalyticsFields fields;
    SetSessionData(fields);
    LogEvent("app_background", fields);
}

void Analytics::ResetRunStateVariables() {
    m_deckChangesThisRun = 0;
    m_gemsSpentOnDeckChangesThisRun = 0;
}

void Analytics::SendStartingCurrencyEvent() {
    auto player = m_playerStateServices && m_playerStateServices->Player
                      ? m_playerStateServices->Player
                      : ::ServiceLocator<Player::PlayerController>::Service();
    if (!player) return;
    const auto wallet = player->GetWallet();
    Player::InventoryChangeEventArgs change;
    change.HardCurrencyDelta = wallet ? wallet->Gems : 0;
    change.Type = Player::InventoryChangeType::StartingCurrency;
    change.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
    OnInventoryChanged(change);
    const auto coreBirds = player->GetCards(Cards::CardTypes::CoreBirds);
    if (coreBirds.empty() || !coreBirds.front()) return;
    SetCardData(*coreBirds.front(), Player::Ports::Game::BirdUnlockSource::GameStart);
}

void Analytics::OnAllSystemsReady(const Bootstrap::AllSystemsReadyEventArgs&) { LogNewSessionStarted(); }

void Analytics::LogNewSessionStarted() {
    if (m_sessionCount < 0) return;
    AnalyticsFields fields = StampedFields();
    m_sessionStarted = true;
    TryAddAndClearDeferredMergeEvent(fields);
    fields.Add("class", m_playerIsChinese ? (*m_playerIsChinese ? "chinese" : "regular") : "unknown");
    LogEvent("session_started", fields);
}

void Analytics::OnPlayerDataMergeOccurred(const Player::Storage::PlayerDataMergeOccurredEventArgs& e) {
    m_deferredMerge = std::make_unique<Player::Storage::PlayerDataMergeOccurredEventArgs>(e);
    if (!m_sessionStarted) return;
    AnalyticsFields fields = StampedFields();
    TryAddAndClearDeferredMergeEvent(fields);
    LogEvent("player_data_merge", fields);
}

void Analytics::TryAddAndClearDeferredMergeEvent(AnalyticsFields& fields) {
    if (!m_deferredMerge) return;
    const auto merge = std::move(m_deferredMerge);
    fields.Add("change_type", merge->UsedRemote ? "remote" : "local");
    fields.Add("context", ToString(merge->Source));
    fields.Add("entry_point", merge->DuringFacebookConnect ? "facebook" : "startup");
    fields.Add("details", merge->MismatchPairsJson);
    fields.Add("identifier", merge->PlayerDataHash);
    fields.Add("arg0", merge->LastSaveDate);
    fields.Add("arg1", merge->SequenceNumber);
    fields.Add("arg2", merge->Secret);
    fields.Add("arg3", merge->PlayerDataId);
}

void Analytics::OnGenericDiagnostics(const ::GenericDiagnosticsEventArgs& e) {
    AnalyticsFields fields;
    const std::optional<std::string>* args[] = {&e.Arg0, &e.Arg1, &e.Arg2, &e.Arg3, &e.Arg4, &e.Arg5};
    for (size_t i = 0; i < std::size(args); ++i) {
        if (args[i]->has_value()) fields.Add("arg" + std::to_string(i), **args[i]);
    }
    SetSessionData(fields);
    SetPlayerState(fields);
    LogEvent(e.EventType, fields);
}

void Analytics::OnRezidEdUrereruBadCardShopOpened(const TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs& e) {
    m_towerOfFortuneExitFloor = e.Floor;
}

void Analytics::LogPostInstallEvent(const PostInstallEventArgs& e) { LogPostInstall(e.EventId); }

void Analytics::OnConsumeOutcome(const Billing::ConsumeOutcomeEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("purchase_id", e.PurchaseId);
    fields.Add("product_name", e.ProductName);
    fields.Add("status", ToString(e.Status));
    LogEvent("consume_outcome", fields);
}

void Analytics::OnPendingPurchaseSuccess(const Billing::PendingPurchaseSuccessEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("purchase_id", e.PurchaseId);
    fields.Add("product_name", e.ProductName);
    LogEvent("pending_purchase_success", fields);
}

void Analytics::OnPurchaseOutcome(const Billing::PurchaseOutcomeEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("purchase_id", e.PurchaseId);
    fields.Add("product_name", e.ProductName);
    fields.Add("status", ToString(e.Status));
    LogEvent("purchase_outcome", fields);
}

void Analytics::OnCancelledPendingPurchase(const Billing::PendingPurchaseTimeoutEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("purchase_id", e.PurchaseId);
    fields.Add("timeout_seconds", ShortestText(e.TimeoutSeconds));
    fields.Add("status", ToString(e.Status));
    fields.Add("product_name", e.ProductName);
    LogEvent("pending_purchase_timeout", fields);
}

void Analytics::AddProductsAsDetails(const std::optional<std::vector<Shop::ProductAnalyticsData>>& products,
                                     AnalyticsFields& parameters) {
    if (!products) return;
    nlohmann::ordered_json details = nlohmann::ordered_json::object();
    for (const auto& product : *products) {
        if (!details.contains(product.ProductType)) details[product.ProductType] = product.LocalizedPrice;
    }
    // Prices are shown text: a byte sequence that is not UTF-8 is replaced, not thrown over.
    parameters.Add("details", details.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace Brask::Tezra::Analytics::Hub
