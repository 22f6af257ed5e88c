// The hub's events of the player's things and of the device: the asset-download prompt, the
// notifications, the costumes, the loyalty programme, the guest birds, the feats, the patched
// player document, the storage diagnostics and the unrecoverable start-up.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/telemetry/TelemetryEvents.h"
#include "platform/events/NotificationEvents.h"
#include "analytics_hub/hub/Analytics.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeEvents.h"
#include "events/core/analytics/LiveEventAnalytics.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/GameStateBase.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/controller/PlayerDataController.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/storage/StorageController.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// Turns player, costume, loyalty, feat, notification and device events into named telemetry
// records. A handler fills an AnalyticsFields, mostly one begun by StampedFields, with its event's
// values as text and passes it to LogEvent. What the event itself lacks is fetched through
// EventServices, which gives either the injected set or a fresh one from the service locator, so a
// handler tests a service before it uses it. The patched-document, diagnostics and start-up
// handlers begin from empty fields instead. Costume handlers also rewrite context and source for
// season-pass rewards, and a completed set can lead to a post-install milestone.
std::string Lowered(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives the suffix that OnCostumeUpgraded puts on the set id, apart from the tier name that
// ToString yields. A value outside the three cases gives empty text, so the id would then end in
// its underscore.
const char* TierText(CostumeEvolutionTier tier) {
    switch (tier) {
        case CostumeEvolutionTier::Basic:
            return "tier1";
        case CostumeEvolutionTier::Upgraded:
            return "tier2";
        case CostumeEvolutionTier::Final:
            return "tier3";
    }
    return "";
}

}  // namespace

// Leaves Popups and LocalNow unset as well as the live-event callbacks, so LogNotification reads
// the device's clock when this set is in use.
PlayerEventServices PlayerEventServices::FromServiceLocator() {
    PlayerEventServices s;
    s.Loyalty = ::ServiceLocator<LoyaltyProgram::LoyaltyProgramController>::Service();
    s.CostumeSets = ::ServiceLocator<Costumes::ICostumeSetController>::Service();
    s.PlayerDocument = ::ServiceLocator<Player::PlayerDataController>::Service();
    return s;
}

// An injected set is used whole: a service missing from it is not filled in from the locator.
// Without one, the set is built anew on each call. Its two callbacks hold a bare pointer to this
// hub, so the returned copy must not outlive it.
PlayerEventServices Analytics::EventServices() {
    if (m_playerEventServices) return *m_playerEventServices;
    PlayerEventServices s = PlayerEventServices::FromServiceLocator();
    // The running events' ids come from the hub's own live-event analytics, as the play events' do.
    s.FeatureLiveEventIds = [this](AnalyticsFields& fields, FeatureUnlock::FeatureUnlock feature) {
        // The live-event analytics are asked for when the callback runs, not when it is made; if
        // there are none, the fields stay as they are.
        if (auto live = LiveEvents()) live->SetLiveEventIds(fields, feature);
    };
    s.EventTypeLiveEventIds = [this](AnalyticsFields& fields, GameServer::Common::Models::Events::EventType type) {
        if (auto live = LiveEvents()) live->SetLiveEventIds(fields, type);
    };
    return s;
}

void Analytics::OnBeforeAssetDownloadPrompt(const GameStates::BeforeAssetDownloadPromptEventArgs&) {
    LogEvent("download_popup_showed", StampedFields());
}

void Analytics::OnAcceptAssetDownloadPrompt(const GameStates::AcceptAssetDownloadPromptEventArgs&) {
    LogEvent("download_popup_clicked", StampedFields());
}

void Analytics::OnRejectAssetDownloadPrompt(const GameStates::RejectAssetDownloadPromptEventArgs&) {
    LogEvent("download_popup_rejected", StampedFields());
}

void Analytics::LogNotification(const std::string& eventName, const std::string& type,
                                const Runtime::DateTime& fireDate) {
    const auto services = EventServices();
    // One reading of the clock serves the whole event, and an injected clock goes before the
    // device's.
    const Runtime::DateTime now = services.LocalNow ? services.LocalNow() : Runtime::DateTime::Now();
    AnalyticsFields fields = StampedFields();
    fields.Add("notification_type", type);
    fields.Add("notification_firedate", fireDate.ToString());
    // Whole seconds until the fire date, cut toward zero: 90.7 seconds ahead gives 90, and a date
    // 12.9 seconds past gives -12. A negative value therefore means the notification was already
    // due.
    fields.Add("notification_timeleft",
               std::to_string(static_cast<int64_t>(std::trunc((fireDate - now).TotalSeconds()))));
    LogEvent(eventName, fields);
}

void Analytics::OnStartedFromNotification(const Platform::StartedFromNotificationEventArgs& e) {
    LogNotification("notification_start", e.Type, e.FireDate);
}

void Analytics::OnNotificationImpression(const Platform::NotificationImpressionEventArgs& e) {
    LogNotification("notification_impression", e.Type, e.FireDate);
}

void Analytics::OnCostumeSetCompleted(const Costumes::CostumeSetCompletedEventArgs& e) {
    // A negative session count drops both the event and the milestone check below.
    if (m_sessionCount < 0) return;
    AnalyticsFields fields = StampedFields();
    fields.Add("completed_set", e.SetId);
    LogEvent("costumeset_completed", fields);
    LogCostumeSetsCompletedAttributionInfo();
}

void Analytics::LogCostumeSetsCompletedAttributionInfo() {
    const auto sets = EventServices().CostumeSets;
    if (!sets) return;
    constexpr int32_t Milestone = 5;
    // Tested for equality, so a count of 4 or 6 logs nothing and a count of 5 logs
    // "hat_completed_5". The count is read from the controller, not from the event, so it must
    // already include the set just completed.
    if (sets->GetCompletedSetsCount() == Milestone) LogPostInstall("hat_completed_" + std::to_string(Milestone));
}

// Swaps the two texts for season-pass rewards: source "SeasonPass" with context "free_3" is sent
// as context "SeasonPass" and source "free_3". It has to run after the handler's own context and
// source are added, so that its values are the last written. Other sources leave the fields
// untouched.
void Analytics::SetSeasonPassCostumeParams(const std::string& source, const std::string& context,
                                           AnalyticsFields& parameters) {
    if (source != "SeasonPass") return;
    parameters.Set("context", source);
    parameters.Set("source", context);
}

void Analytics::OnCostumeRewarded(const Tezra::Analytics::CostumeRewardedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("costume_birdid", e.PartId.BirdId);
    fields.Add("costume_setid", e.PartId.SetId);
    // An explicit context wins; next comes the source joined with a saga level of 1 or more, so
    // "Chest" at level 12 gives "Chest_12"; a level of 0 or below leaves the bare source.
    if (!e.Context.empty()) fields.Add("context", e.Context);
    else if (e.SagaLevel >= 1) fields.Add("context", e.Source + "_" + std::to_string(e.SagaLevel));
    else fields.Add("context", e.Source);
    // The tier is fixed to Basic here, while OnCostumeUpgraded sends the tier its event carries.
    fields.Add("costume_tiertype", Lowered(ToString(CostumeEvolutionTier::Basic)));
    // A repick reports where the reward first came from, and its details replace the event's own.
    // Missing parts are sent as empty text, so both fields are still present.
    if (!e.RepickInfo) {
        fields.Add("details", e.Details);
    } else {
        fields.Add("source", e.RepickInfo->OriginalSource.value_or(""));
        fields.Add("details", e.RepickInfo->RepickSourceAndAmount.value_or(""));
    }
    SetSeasonPassCostumeParams(e.Source, e.Context, fields);
    LogEvent("costume_rewarded", fields);
}

void Analytics::OnCostumeDuplicateRewarded(const Tezra::Analytics::CostumeDuplicateRewardedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("costume_birdid", e.PartId.BirdId);
    fields.Add("costume_setid", e.PartId.SetId);
    fields.Add("context", e.Source);
    LogEvent("costume_duplicate_rewarded", fields);
}

void Analytics::OnCostumeUpgraded(const Tezra::Analytics::CostumeUpgradedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("costume_birdid", e.PartId.BirdId);
    // Upgrades share the "costume_rewarded" event with first rewards. The suffix tells them apart:
    // set "pirate" at the Upgraded tier is sent as "pirate_tier2", while OnCostumeRewarded sends
    // the plain id.
    fields.Add("costume_setid", e.PartId.SetId + "_" + TierText(e.Tier));
    fields.Add("context", e.Context.empty() ? e.Source : e.Context);
    fields.Add("costume_tiertype", Lowered(ToString(e.Tier)));
    fields.Add("details", e.Details);
    SetSeasonPassCostumeParams(e.Source, e.Context, fields);
    LogEvent("costume_rewarded", fields);
}

// The points delta and source are sent even without the loyalty controller; the two tier fields
// are then left out.
void Analytics::OnLoyaltyPointsChanged(const Billing::LoyaltyPointsChangedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("loyalty_points_delta", std::to_string(e.PointsDelta));
    if (const auto loyalty = EventServices().Loyalty) {
        const int32_t points = loyalty->CurrentLoyaltyPoints();
        const int32_t tier = loyalty->NextLoyaltyProgramRewardIndex(points);
        // Works out the earlier tier by taking the delta back off the current points, which must
        // already include it. With 120 points and a delta of 30 it looks up 90; if the index there
        // is 1 and is 2 at 120, the tier delta is 1.
        const int32_t tierBefore = loyalty->NextLoyaltyProgramRewardIndex(points - e.PointsDelta);
        fields.Add("loyalty_tier_delta", std::to_string(tier - tierBefore));
        fields.Add("loyalty_tier", std::to_string(tier));
    }
    fields.Add("loyalty_source", e.Source);
    LogEvent("loyalty_points_earned", fields);
}

void Analytics::OnLoyaltyReardClaimed(const Billing::LoyaltyRewardClaimedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    // The event counts tiers from zero and the report from one, so tier 0 is sent as "1".
    fields.Add("loyalty_reward_tier", std::to_string(static_cast<int64_t>(e.RewardTier) + 1));
    LogEvent("loyalty_reward_claimed", fields);
}

void Analytics::OnGuestBirdSelected(const Flock::GuestBirdSelectedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("details", e.SelectedGuestBird);
    const auto services = EventServices();
    if (services.EventTypeLiveEventIds)
        services.EventTypeLiveEventIds(fields, GameServer::Common::Models::Events::EventType::GameplayGuestBirdsEvent);
    LogEvent("guest_bird_picked", fields);
}

void Analytics::OnFeatClaimed(const Feats::FeatClaimedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("feat_id", e.FeatId);
    fields.Add("feat_tier", std::to_string(e.FeatTier));
    LogEvent("feat_claimed", fields);
}

void Analytics::OnFeatTierChanged(const Feats::FeatTierChangedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("feat_id", e.FeatId);
    fields.Add("feat_tier", std::to_string(e.FeatTier));
    LogEvent("feat_tier_changed", fields);
}

void Analytics::OnFeatProgress(const Feats::FeatProgressEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("feat_id", e.FeatId);
    fields.Add("feat_tier", std::to_string(e.FeatTier));
    fields.Add("feat_value", std::to_string(e.FeatProgress));
    fields.Add("feat_completed", e.FeatCompleted ? "1" : "0");
    LogEvent("feat_progress", fields);
}

void Analytics::OnPlayerDataPatched(const Player::Storage::PlayerDataPatchedEventArgs& e) {
    AnalyticsFields fields;
    fields.Add("patched_from", e.FromVersion);
    fields.Add("patched_to", e.ToVersion);
    LogEvent("player_data_patched", fields);
}

void Analytics::OnDiagnosticsReport(const Tezra::Analytics::DiagnosticReportEventArgs& e) {
    // The total is summed before anything is sent because every event carries it: reports of 100
    // and 50 bytes give two events, both with context "150". An empty list sends none.
    int64_t total = 0;
    for (const auto& report : e.Reports) total += report.SizeInBytes;
    for (const auto& report : e.Reports) {
        nlohmann::ordered_json details = {{"Name", report.Name}, {"SizeInBytes", report.SizeInBytes}};
        AnalyticsFields fields;
        // Directory names come from the device: bytes that are not UTF-8 are replaced, not thrown over.
        fields.Add("details", details.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        fields.Add("context", std::to_string(total));
        LogEvent("io_diagnostics", fields);
    }
}

void Analytics::OnUnrecoverableOfflinePopupShown(const GameStates::UnrecoverableOfflinePopupShown& e) {
    AnalyticsFields fields;
    fields.Add("context", e.Reason);
    fields.Add("details", e.Details);
    LogEvent("unrecoverable_startup", fields);
}

}  // namespace Brask::Tezra::Analytics::Hub
