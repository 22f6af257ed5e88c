/*
 * Runs the launch counter and the common path every event takes. Init builds the service and the
 * app tracker, loads the counter and only then subscribes the handlers. A typical handler collects
 * the stamped fields (session, then player state), adds its own and calls LogEvent, which lets the
 * contexts extend a copy and passes that on. The counter stays at -1 until the store's callback
 * sets it, and both the session start and the pause event wait for it. Data merges that come
 * before the session start are held and sent with that event.
 */
#include "analytics_hub/hub/Analytics.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "analytics_hub/apptracker/AppTrackers.h"
#include "analytics_hub/hub/Automation.h"
#include "analytics_hub/hub/PellickAnalyticsService.h"
#include "analytics_hub/snapshot/PlayerStateGathering.h"
#include "analytics_hub/snapshot/PlayerStateSnapshot.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/pick_your_flock/PickYourFlockAnalytics.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "game/birds/modifiers/GameplayModifiersPopup.h"
#include "game/orchestration/root/Game.h"
#include "game/ports/audio/AudioServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageProvider.h"
#include "runtime/text/Format.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

using Player::Storage::StorageErrorCode;

// The whole text as a decimal int32 (an optional leading '-').
bool TryParseInt32(const std::string& text, int32_t& value) {
    // The comparison of end with last rejects trailing text: for "12a" the parse stops at the 'a',
    // so the result is false even though value already holds 12. from_chars also accepts no
    // leading space or '+', and reports a number outside int32 as an error.
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

// 0 covers both no connection and any value not named here. The numbers go out as "network_type",
// so changing one changes what that field means to whoever reads the events.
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

// Falls back to the name in a default-built configuration while the game data is absent, not
// initialised or without tuning, so "config_name" is present on early events too.
std::string ConfigName() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (provider && provider->IsInitialized()) {
        if (auto tweak = provider->TweakData()) return tweak->ConfigName;
    }
    return Configuration::TweakDataConfiguration().ConfigName;
}

// to_chars without a format gives the shortest text that reads back as the same float: 2.5 becomes
// "2.5" and 30 becomes "30", where std::to_string would give "30.000000". A failed conversion
// gives an empty string.
std::string ShortestText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// RegisterHandlers stays last: a bus message handled earlier would find no service, no tracker and
// the audio flags still at their defaults.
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
    // Headphones count only while nothing is muted: connected with the music muted gives false.
    // Without the audio service this line is not reached and the flag keeps its earlier value.
    m_runState.UsingHeadphonesUnmuted = m_headphonesConnected && !m_musicMuted && !m_sfxMuted;
}

// The count arrives through the callbacks, so code after this call must not assume that it is
// known. Both callbacks write to this hub's members, so the hub must still exist when the store
// calls them.
void Analytics::LoadSessionCount() {
    if (!m_localStorage) return;
    m_localStorage->Load(
        SessionIdKey,
        [this](const std::string&, const std::string& value) {
            // An empty stored value leaves the counter at -1 and writes nothing back.
            if (value.empty()) return;
            int32_t stored = 0;
            // The lower bound lets a stored -1 through, which becomes 0; the upper bound keeps
            // stored + 1 from overflowing. A stored "41" makes this launch 42, and 42 is saved at
            // once for the next launch to build on.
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
            // Only a missing key means a first launch. After any other error the stored number may
            // still be there, so it is not overwritten with 0 and the counter stays at -1.
            if (code != StorageErrorCode::NoSuchKeyError) return;
            m_sessionCount = 0;
            SaveSessionCount();
        },
        true);
}

void Analytics::SaveSessionCount() {
    // The guard keeps the "unknown" value -1 out of the store. The result of the save is ignored;
    // the count in memory serves this launch either way.
    if (m_sessionCount < 0 || !m_localStorage) return;
    m_localStorage->Save(
        SessionIdKey, std::to_string(m_sessionCount), [](const std::string&) {},
        [](const std::string&, StorageErrorCode, const std::string&, const std::string&) {}, true);
}

void Analytics::LogEvent(const std::string& eventName, const AnalyticsFields& fields) {
    AnalyticsFields parameters = fields;
    if (m_contexts) {
        // A copy: a context may set or clear contexts while it adds its fields.
        auto contexts = m_contexts->GetAllContexts();
        for (const auto& held : contexts) {
            // Contexts run before all three receivers, so the service and the automation log see
            // the same extended fields, while the collector gets the name alone.
            if (held.AsContext) held.AsContext->AddContext(eventName, parameters);
        }
    }
    // The service is null before Init, but the collector and the automation log still hear the
    // event.
    if (m_service) m_service->Log(eventName, parameters);
    if (m_collector) m_collector->LogEvent(eventName);
    Automation::LogEvent(eventName, parameters);
}

// Goes straight to the service: no contexts, no crash metadata and no automation log, and it is
// dropped before Init.
void Analytics::LogPostInstall(const std::string& eventId) {
    if (m_service) m_service->LogPostInstallEvent(eventId);
}

// Writes whatever the counter holds, so an event stamped before the count is known carries "-1".
// Callers that need a real number check the counter first.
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
    // Services set through SetPlayerStateServices replace the whole set; the locator is asked only
    // when none were set, and again on each call.
    const PlayerStateServices services =
        m_playerStateServices ? *m_playerStateServices : PlayerStateServices::FromServiceLocator();
    if (services.PickYourFlock) services.PickYourFlock->TryAddRunContextData(fields);
    if (services.GameplayModifiers) {
        // The modifiers are gathered in an unordered map and then copied over, so the order of
        // their keys among the fields is not fixed.
        std::unordered_map<std::string, std::string> modifiers;
        GameplayModifiers::Analytics::GameplayModifiersAnalytics(m_events, services.GameplayModifiers)
            .AddToPlayerState(modifiers);
        for (const auto& [key, value] : modifiers) fields.Add(key, value);
    }
    WritePlayerState(GatherPlayerState(services, m_runState, IsDestructorMeterOff(), m_arenaCoins), fields,
                     hasJustNowPlayedLevel);
}

bool Analytics::IsDestructorMeterOff() const {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    std::shared_ptr<const Configuration::TweakDataConfiguration> tweak;
    // Game data set through SetPlayerStateServices wins over the locator's; a set without game
    // data leaves the locator's in use.
    if (m_playerStateServices && m_playerStateServices->GameData) provider = m_playerStateServices->GameData;
    if (provider && provider->IsInitialized()) tweak = provider->TweakData();
    // The held tuning is read where it is: a conditional expression with the default's temporary
    // would copy the whole tuning for each analytics event.
    if (tweak) return Hub::IsDestructorMeterOff(m_runState.RunInfo.get(), *tweak);
    return Hub::IsDestructorMeterOff(m_runState.RunInfo.get(), Configuration::TweakDataConfiguration());
}

// The session fields come first and are there at any time. The player state adds nothing until all
// systems are ready, so an early event carries just the three session fields.
AnalyticsFields Analytics::StampedFields() {
    AnalyticsFields fields;
    SetSessionData(fields);
    SetPlayerState(fields);
    return fields;
}

void Analytics::HandleApplicationPause(bool paused) {
    // Resuming logs nothing, and neither does a pause while the counter is still -1.
    if (!paused || m_sessionCount < 0) return;
    AnalyticsFields fields;
    SetSessionData(fields);
    LogEvent("app_background", fields);
}

void Analytics::ResetRunStateVariables() {
    m_deckChangesThisRun = 0;
    m_gemsSpentOnDeckChangesThisRun = 0;
}

// Keeps no record of having run, so calling it once per launch is up to the caller. The gems are
// reported by calling the inventory handler directly, as if a change had come over the bus.
void Analytics::SendStartingCurrencyEvent() {
    auto player = m_playerStateServices && m_playerStateServices->Player
                      ? m_playerStateServices->Player
                      : ::ServiceLocator<Player::PlayerController>::Service();
    if (!player) return;
    const auto wallet = player->GetWallet();
    Player::InventoryChangeEventArgs change;
    // The whole balance is reported as the change: a wallet with 250 gems gives a delta of 250,
    // and a missing wallet gives 0.
    change.HardCurrencyDelta = wallet ? wallet->Gems : 0;
    change.Type = Player::InventoryChangeType::StartingCurrency;
    change.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
    OnInventoryChanged(change);
    const auto coreBirds = player->GetCards(Cards::CardTypes::CoreBirds);
    if (coreBirds.empty() || !coreBirds.front()) return;
    SetCardData(*coreBirds.front(), Player::Ports::Game::BirdUnlockSource::GameStart);
}

void Analytics::OnAllSystemsReady(const Bootstrap::AllSystemsReadyEventArgs&) { LogNewSessionStarted(); }

// With the counter at -1 the session is never marked as started, so a merge stays held instead of
// being logged on its own.
void Analytics::LogNewSessionStarted() {
    if (m_sessionCount < 0) return;
    AnalyticsFields fields = StampedFields();
    m_sessionStarted = true;
    TryAddAndClearDeferredMergeEvent(fields);
    // "unknown" means that InitRegion had not been called by the time the session started.
    fields.Add("class", m_playerIsChinese ? (*m_playerIsChinese ? "chinese" : "regular") : "unknown");
    LogEvent("session_started", fields);
}

void Analytics::OnPlayerDataMergeOccurred(const Player::Storage::PlayerDataMergeOccurredEventArgs& e) {
    // A copy is held because it may be needed long after this call. There is one slot: a second
    // merge before the session start replaces the first.
    m_deferredMerge = std::make_unique<Player::Storage::PlayerDataMergeOccurredEventArgs>(e);
    // Before the session start the merge waits for LogNewSessionStarted to add it to
    // "session_started"; afterwards it gets its own event here.
    if (!m_sessionStarted) return;
    AnalyticsFields fields = StampedFields();
    TryAddAndClearDeferredMergeEvent(fields);
    LogEvent("player_data_merge", fields);
}

void Analytics::TryAddAndClearDeferredMergeEvent(AnalyticsFields& fields) {
    if (!m_deferredMerge) return;
    // Moving the pointer out empties the slot, so one merge is reported on one event and never
    // repeated on a later one.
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

// The message names its own event. Its arguments go in ahead of the session and player-state
// fields, whereas the handlers built on StampedFields add theirs after them.
void Analytics::OnGenericDiagnostics(const ::GenericDiagnosticsEventArgs& e) {
    AnalyticsFields fields;
    const std::optional<std::string>* args[] = {&e.Arg0, &e.Arg1, &e.Arg2, &e.Arg3, &e.Arg4, &e.Arg5};
    for (size_t i = 0; i < std::size(args); ++i) {
        // The key keeps the argument's position: with Arg0 and Arg2 set and Arg1 not, the event
        // has "arg0" and "arg2". An argument that is set but empty is still added.
        if (args[i]->has_value()) fields.Add("arg" + std::to_string(i), **args[i]);
    }
    SetSessionData(fields);
    SetPlayerState(fields);
    LogEvent(e.EventType, fields);
}

// Logs nothing; it only keeps the floor for TowerOfFortuneExitFloor to return.
void Analytics::OnRezidEdUrereruBadCardShopOpened(const TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs& e) {
    m_towerOfFortuneExitFloor = e.Floor;
}

void Analytics::LogPostInstallEvent(const PostInstallEventArgs& e) { LogPostInstall(e.EventId); }

void Analytics::LogScreenEnteredEvent(const std::string& name) {
    AnalyticsFields fields = StampedFields();
    fields.Add("screen_entered_name", name);
    LogEvent("screen_entered", fields);
}

void Analytics::OnEnteredDailyScoreChallengeShop(const Competitive::EnteredDailyScoreChallengeShopEventArgs&) {
    LogScreenEnteredEvent("vauntyshop");
}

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
    // ordered_json keeps the order of insertion, where the plain json type would sort the keys.
    // Starting from an object makes a present but empty list give "{}" instead of "null"; an
    // absent list adds no key at all.
    nlohmann::ordered_json details = nlohmann::ordered_json::object();
    for (const auto& product : *products) {
        // The first price wins: gems "4.99", gems "9.99", coins "1.99" gives
        // {"gems":"4.99","coins":"1.99"}.
        if (!details.contains(product.ProductType)) details[product.ProductType] = product.LocalizedPrice;
    }
    // Prices are shown text: a byte sequence that is not UTF-8 is replaced, not thrown over.
    parameters.Add("details", details.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace Brask::Tezra::Analytics::Hub
