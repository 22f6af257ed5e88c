/*
 * Turns season pass happenings into analytics events and supplies the season pass's share of the
 * player state. Each handler hooks a callback into the tier controller or a claimer in Initialize
 * and takes it out in Dispose; the callback filters what it is told, builds text fields and hands
 * them on until they reach SendSeasonPassEvent. One claimed reward goes to three handlers that
 * choose by reward type, so sparkles from a tier give both "reward_claimed" and "resource_gained".
 * The popup classes only fill a context and leave the sending to PopupAnalytics. The appender at
 * the end sends nothing itself: it writes its fields into the set it is given.
 */
#include "season_pass/analytics/SeasonPassAnalytics.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/core/RewardData.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Enum.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"

namespace Brask::Tezra::SeasonPass::Reporting {

namespace {

using TezraAnalytics::AnalyticsFields;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// The reward's value under `key` as text; empty when the reward has no such value.
std::string RewardValue(const ::Brask::Tezra::Rewards::IReward& reward, const std::string& key) {
    // Kept in a local because the iterator below points into it and must stay valid until the
    // value has been turned into text.
    const ::Brask::Tezra::Rewards::RewardData data = reward.ToDictionary();
    const auto found = data.find(key);
    return found != data.end() ? ::Brask::Tezra::Rewards::ValueText(found->second) : std::string();
}

// Leaves a field out when its value is empty.
void AddUnlessEmpty(AnalyticsFields& fields, const std::string& key, std::string value) {
    if (!value.empty()) fields.Add(key, std::move(value));
}

// Looks the services up once, at the call. SeasonPassInfoPopupAnalytics calls this in its
// constructor, so the services must be registered before that object is built, whereas
// SendLocatedSeasonPassEvent looks them up again for each event.
TezraAnalytics::PopupAnalytics LocatedPopupAnalytics() {
    return TezraAnalytics::PopupAnalytics(::ServiceLocator<TezraAnalytics::IAnalyticsLogger>::Service(),
                                          ::ServiceLocator<TezraAnalytics::IPlayerStateAnalytics>::Service(),
                                          ::ServiceLocator<TezraAnalytics::ISessionAnalytics>::Service());
}

}  // namespace

// Takes `fields` by value, so the state and session entries land in this call's own set and the
// caller's is untouched unless it was moved in. The pointers are only borrowed for the call; the
// caller keeps the services alive.
void SendSeasonPassEvent(TezraAnalytics::IAnalyticsLogger* logger, TezraAnalytics::IPlayerStateAnalytics* playerState,
                         TezraAnalytics::ISessionAnalytics* session, const std::string& eventId,
                         AnalyticsFields fields) {
    if (logger == nullptr) return;
    // The order decides who wins a shared key, since a key already present is kept: the event's
    // own field first, then the player state, then the session. Swapping these two lines would let
    // session data take precedence over player state.
    if (playerState != nullptr) playerState->SetPlayerState(fields);
    if (session != nullptr) session->SetSessionData(fields);
    logger->LogEvent(eventId, fields);
}

void SendLocatedSeasonPassEvent(const std::string& eventId, AnalyticsFields fields) {
    // The three locals own the services until the call below returns; it receives bare pointers,
    // which could dangle if they were taken from temporaries.
    auto logger = ::ServiceLocator<TezraAnalytics::IAnalyticsLogger>::Service();
    auto playerState = ::ServiceLocator<TezraAnalytics::IPlayerStateAnalytics>::Service();
    auto session = ::ServiceLocator<TezraAnalytics::ISessionAnalytics>::Service();
    SendSeasonPassEvent(logger.get(), playerState.get(), session.get(), eventId, std::move(fields));
}

// --- base ---

SeasonPassEventHandler::SeasonPassEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                                               std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger)
    : m_sessionAnalytics(std::move(sessionAnalytics)), m_analyticsLogger(std::move(analyticsLogger)) {}

void SeasonPassEventHandler::LogEvent(const std::string& eventId, AnalyticsFields eventParams) const {
    // Held in a local for the length of the call, as only a bare pointer is passed on. The logger
    // and the session need no such local because the members keep them alive.
    auto playerState = ::ServiceLocator<TezraAnalytics::IPlayerStateAnalytics>::Service();
    SendSeasonPassEvent(m_analyticsLogger.get(), playerState.get(), m_sessionAnalytics.get(), eventId,
                        std::move(eventParams));
}

// --- progress ---

SeasonPassProgressEventHandler::SeasonPassProgressEventHandler(
    std::shared_ptr<Tiers::SeasonPassTierController> tierController)
    : m_tierController(std::move(tierController)) {}

// Covers an owner that drops the handler without disposing it: the callback sits in the shared
// tier controller, which may live longer, and would go on sending progress events.
SeasonPassProgressEventHandler::~SeasonPassProgressEventHandler() { Dispose(); }

void SeasonPassProgressEventHandler::Initialize() {
    // Assignment replaces whatever callback was set before. The lambda captures nothing and
    // locates its services when it runs, so it does not depend on this object. Tier 7 is reported
    // as "pass_progress" = "7".
    m_tierController->TierChanged = [](int32_t tier) {
        SendLocatedSeasonPassEvent("season_pass_progress", {{"pass_progress", std::to_string(tier)}});
    };
    m_subscribed = true;
}

void SeasonPassProgressEventHandler::Dispose() {
    // Lets Dispose run twice, as it does when an explicit call is followed by the destructor. It
    // also keeps a handler that was not initialized, or is already disposed, from wiping a
    // callback that somebody else has assigned.
    if (!m_subscribed) return;
    m_subscribed = false;
    m_tierController->TierChanged = nullptr;
}

// --- tier rewards ---

SeasonPassRewardClaimingEventHandler::SeasonPassRewardClaimingEventHandler(
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer)
    : m_seasonPassRewardsClaimer(std::move(seasonPassRewardsClaimer)) {}

void SeasonPassRewardClaimingEventHandler::Initialize() {
    // "reward_type" is the fixed text "SeasonPass", not the type of the reward. A premium reward
    // of tier 12 handed out in the grace period gives "reward_tier" = "12", "details" = "paid" and
    // "description" = "auto"; a free one claimed outside it gives "free" and "button".
    m_rewardClaimed = m_seasonPassRewardsClaimer->RewardClaimed().Subscribe(
        [](const EndChest::SeasonPassRewardClaimedContext& context) {
            // Season points are left to SeasonPassResourceGainedEventHandler, which listens to the
            // same claimer, so they are reported as a gained resource and not as a claimed reward
            // too.
            if (!context.Reward || context.Reward->RewardType() == RewardType::SeasonPassPoints) return;
            SendLocatedSeasonPassEvent("reward_claimed",
                                       {{"reward_type", "SeasonPass"},
                                        {"reward_tier", std::to_string(context.Tier)},
                                        {"details", context.IsPremium ? "paid" : "free"},
                                        {"description", context.GivenOnGracePeriod ? "auto" : "button"}});
        });
}

void SeasonPassRewardClaimingEventHandler::Dispose() { m_rewardClaimed.Disconnect(); }

// --- resources ---

SeasonPassResourceGainedEventHandler::SeasonPassResourceGainedEventHandler(
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider)
    : m_seasonPassRewardsClaimer(std::move(seasonPassRewardsClaimer)),
      m_blueprintProvider(std::move(blueprintProvider)) {}

void SeasonPassResourceGainedEventHandler::Initialize() {
    // The callback uses `this`, so the subscription must not outlast the handler; Dispose ends it.
    m_rewardClaimed = m_seasonPassRewardsClaimer->RewardClaimed().Subscribe(
        [this](const EndChest::SeasonPassRewardClaimedContext& context) { OnRewardClaimed(context); });
}

void SeasonPassResourceGainedEventHandler::Dispose() { m_rewardClaimed.Disconnect(); }

void SeasonPassResourceGainedEventHandler::OnRewardClaimed(
    const EndChest::SeasonPassRewardClaimedContext& context) const {
    // The reward is dereferenced from here on, so a context without one ends here and sends
    // nothing.
    if (!context.Reward) return;
    const RewardType type = context.Reward->RewardType();
    AnalyticsFields fields;
    if (type == RewardType::SeasonPassPoints) {
        std::string source;
        // Searches every season the provider returns, not just the current one, so points from a
        // quest of another season still find their source. The first quest with a matching id
        // decides.
        for (const Blueprints::SeasonPtr& season : m_blueprintProvider->GetAll()) {
            for (const auto& quest : season->Quests) {
                if (quest.Id() != context.QuestId) continue;
                source = Runtime::EnumToString(quest.Kind);
                break;
            }
            // The `break` above leaves only the quest loop; a filled `source` is the sign that
            // ends the season loop as well.
            if (!source.empty()) break;
        }
        fields.Add("details", "SeasonPassPoints");
        // An unknown quest costs the event only this field; it is still sent, and "quest_id" below
        // still names the quest.
        AddUnlessEmpty(fields, "source", std::move(source));
        const int32_t amount = context.Reward->Amount();
        // A zero or negative amount leaves "delta_points" out and the event still goes; an amount
        // of 50 is sent as "50".
        if (amount > 0) fields.Add("delta_points", std::to_string(amount));
        fields.Add("quest_id", context.QuestId.ToString());
    } else if (type == RewardType::Sparkles) {
        fields.Add("details", "Sparkles");
        // For sparkles the source is the tier and not a quest: tier 7 gives "tier_7".
        fields.Add("source", "tier_" + std::to_string(context.Tier));
        AddUnlessEmpty(fields, "description",
                       RewardValue(*context.Reward, "PackName") + "_" + RewardValue(*context.Reward, "BirdId"));
    } else {
        // Any other reward type leaves before the send below, so no event with empty fields goes
        // out.
        return;
    }
    SendLocatedSeasonPassEvent("resource_gained", std::move(fields));
}

// --- avatar ---

SeasonPassAvatarGainedEventHandler::SeasonPassAvatarGainedEventHandler(
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer)
    : m_seasonPassRewardsClaimer(std::move(seasonPassRewardsClaimer)) {}

void SeasonPassAvatarGainedEventHandler::Initialize() {
    // "avatar_old_id" carries the literal text "null" in each event; the previous avatar is not
    // looked up. An avatar from tier 5 has the source "SeasonPass_Tier_5". The same claim also
    // gives a "reward_claimed" event from the handler for tier rewards.
    m_rewardClaimed = m_seasonPassRewardsClaimer->RewardClaimed().Subscribe(
        [](const EndChest::SeasonPassRewardClaimedContext& context) {
            if (!context.Reward || context.Reward->RewardType() != RewardType::Avatar) return;
            SendLocatedSeasonPassEvent(
                "avatar_change",
                {{"avatar_new_id", RewardValue(*context.Reward, ::Brask::Tezra::Rewards::RewardDataKeys::Identifier)},
                 {"avatar_old_id", "null"},
                 {"source", "SeasonPass_Tier_" + std::to_string(context.Tier)}});
        });
}

void SeasonPassAvatarGainedEventHandler::Dispose() { m_rewardClaimed.Disconnect(); }

// --- end chest ---

SeasonPassEndChestUnlockEventHandler::SeasonPassEndChestUnlockEventHandler(
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> seasonPassRewardsClaimer,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider)
    : SeasonPassEventHandler(std::move(sessionAnalytics), std::move(analyticsLogger)),
      m_seasonPassRewardsClaimer(std::move(seasonPassRewardsClaimer)),
      m_blueprintProvider(std::move(blueprintProvider)) {}

void SeasonPassEndChestUnlockEventHandler::Initialize() {
    // The season is read when the notification arrives, not at subscription, so a season change in
    // between is respected. The event is sent for both values of `reached`; "description" tells
    // them apart as "TRUE" or "FALSE".
    m_reachedLastTier = m_seasonPassRewardsClaimer->ReachedLastTier().Subscribe([this](bool reached) {
        if (m_blueprintProvider->GetCurrent()->SeasonEndChests.empty()) return;
        LogEvent("end_chest_unlocked", {{"description", reached ? "TRUE" : "FALSE"}});
    });
}

void SeasonPassEndChestUnlockEventHandler::Dispose() { m_reachedLastTier.Disconnect(); }

SeasonPassEndChestClaimingEventHandler::SeasonPassEndChestClaimingEventHandler(
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<EndChest::EndChestRewardsClaimer> endChestRewardsClaimer)
    : SeasonPassEventHandler(std::move(sessionAnalytics), std::move(analyticsLogger)),
      m_endChestRewardsClaimer(std::move(endChestRewardsClaimer)) {}

// Needed because the callback stored in the shared claimer captures `this`. If the claimer
// outlived the handler with the callback still set, the next claim would call into a destroyed
// object.
SeasonPassEndChestClaimingEventHandler::~SeasonPassEndChestClaimingEventHandler() { Dispose(); }

void SeasonPassEndChestClaimingEventHandler::Initialize() {
    // Replaces any callback set earlier on the claimer. A premium claim worth 500 points is
    // reported with "details" = "paid" and "description" = "500".
    m_endChestRewardsClaimer->EndChestClaimed = [this](const EndChest::SeasonPassEndChestClaimedContext& context) {
        // A claim that carries no points is not reported at all.
        if (context.SeasonPoints <= 0) return;
        LogEvent("end_chest_claimed", {{"context", "SeasonPassPoints"},
                                       {"details", context.IsPremium ? "paid" : "free"},
                                       {"description", std::to_string(context.SeasonPoints)}});
    };
    m_subscribed = true;
}

void SeasonPassEndChestClaimingEventHandler::Dispose() {
    // Same guard as in the progress handler: only a handler that is currently hooked in may clear
    // the claimer's callback.
    if (!m_subscribed) return;
    m_subscribed = false;
    m_endChestRewardsClaimer->EndChestClaimed = nullptr;
}

// --- popups ---

SeasonPassDailyPopupAnalytics::SeasonPassDailyPopupAnalytics(
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> logger,
    std::shared_ptr<TezraAnalytics::IPlayerStateAnalytics> playerState,
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> session)
    : m_popupAnalytics(std::move(logger), std::move(playerState), std::move(session)) {}

void SeasonPassDailyPopupAnalytics::LogPopupShown(bool claimRewards) {
    TezraAnalytics::PopupShownContext context;
    context.Context = "SeasonPassDaily";
    context.Details = "";
    // Must be chosen as in LogPopupClosed, so that the shown and closed events of one popup carry
    // the same description.
    context.Description = claimRewards ? "claim" : "go";
    context.EntryPoint = "start_screen";
    m_popupAnalytics.LogPopupShown(context);
}

void SeasonPassDailyPopupAnalytics::LogPopupClosed(bool claimRewards, bool goToSeasonPass) {
    TezraAnalytics::PopupClosedContext context;
    context.Context = "SeasonPassDaily";
    context.Details = "SeasonPassDaily";
    context.Description = claimRewards ? "claim" : "go";
    context.EntryPoint = "start_screen";
    // Success means that the player went on to the season pass, whatever `claimRewards` says.
    // Closing a popup that offered rewards without going there gives the description "claim" with
    // the status Closed.
    context.Status = goToSeasonPass ? TezraAnalytics::PopupStatus::Success : TezraAnalytics::PopupStatus::Closed;
    m_popupAnalytics.LogPopupClosed(context);
}

SeasonPassEndChestPopupAnalytics::SeasonPassEndChestPopupAnalytics(
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> logger,
    std::shared_ptr<TezraAnalytics::IPlayerStateAnalytics> playerState,
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> session)
    : m_popupAnalytics(std::move(logger), std::move(playerState), std::move(session)) {}

void SeasonPassEndChestPopupAnalytics::LogPopupShown() {
    TezraAnalytics::PopupShownContext context;
    context.Context = "SeasonPassEndChest";
    context.Details = "";
    context.Description = "";
    context.EntryPoint = "season_pass_screen";
    m_popupAnalytics.LogPopupShown(context);
}

void SeasonPassEndChestPopupAnalytics::LogPopupClosed(const std::string& action) {
    TezraAnalytics::PopupClosedContext context;
    context.Context = "SeasonPassEndChest";
    context.Details = action;
    context.Description = "";
    context.EntryPoint = "season_pass_screen";
    // Three outcomes: no action leaves the status empty, "upgrade" counts as Success, and any
    // other text, such as "claim" or "closed", counts as Closed. The match is exact and
    // case-sensitive, so a renamed upgrade action would be reported as Closed without any error.
    // The action itself stays readable in `Details`.
    context.Status = action.empty()        ? std::string()
                     : action == "upgrade" ? std::string(TezraAnalytics::PopupStatus::Success)
                                           : std::string(TezraAnalytics::PopupStatus::Closed);
    m_popupAnalytics.LogPopupClosed(context);
}

SeasonPassInfoPopupAnalytics::SeasonPassInfoPopupAnalytics(std::shared_ptr<Social::IInfoPopupPageTracker> pageTracker)
    : m_pageTracker(std::move(pageTracker)), m_popupAnalytics(LocatedPopupAnalytics()) {}

// The flag is ignored, so a first-time showing is reported like any other.
void SeasonPassInfoPopupAnalytics::LogPopupShown(bool) {
    TezraAnalytics::PopupShownContext context;
    context.Context = "SeasonPassInfo";
    context.Details = "";
    context.Description = "";
    context.EntryPoint = "season_pass_screen";
    m_popupAnalytics.LogPopupShown(context);
}

void SeasonPassInfoPopupAnalytics::LogPopupClosed(bool) {
    TezraAnalytics::PopupClosedContext context;
    context.Context = "SeasonPassInfo";
    context.Details = "SeasonPassInfo";
    // Reports the highest page index the tracker has recorded, so 2 is sent as "2". Without a
    // tracker it is "0", which looks the same as a tracker whose highest index is 0.
    context.Description = m_pageTracker ? std::to_string(m_pageTracker->MaxPageIndex()) : std::string("0");
    context.EntryPoint = "season_pass_screen";
    context.Status = "";
    m_popupAnalytics.LogPopupClosed(context);
}

// --- player state ---

SeasonPassPlayerStateAppender::SeasonPassPlayerStateAppender(
    std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<EndChest::PlayerResources> playerResourcesCache,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
    std::shared_ptr<Tiers::SeasonPassTierController> seasonPassTierController,
    std::shared_ptr<Configuration::SeasonPassProductIdProvider> productIdProvider)
    : m_configurationProvider(std::move(configurationProvider)),
      m_playerResourcesCache(std::move(playerResourcesCache)),
      m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)),
      m_seasonPassTierController(std::move(seasonPassTierController)),
      m_seasonPassProductIdProvider(std::move(productIdProvider)) {}

// A resource the cache does not hold counts as zero, so callers need not tell "absent" from "none
// left".
int64_t SeasonPassPlayerStateAppender::AmountOf(const std::string& resourceId) const {
    auto resource = m_playerResourcesCache->Get(resourceId);
    return resource ? resource->Amount() : 0;
}

// Starts from the values for "no season" and overwrites them only when the pass is enabled and a
// current season exists. Otherwise the fields are an empty season, an empty pass and a progress of
// "-1".
void SeasonPassPlayerStateAppender::AddFields(AnalyticsFields& data) {
    std::string activeSeason;
    std::string activePass;
    std::string progress = "-1";
    if (m_configurationProvider->GetConfiguration().IsEnabled) {
        const Blueprints::SeasonPtr season = m_seasonalBlueprintProvider->GetCurrent();
        // Asks the provider's own test and not just for a null pointer; the season may be
        // dereferenced only after it.
        if (!Blueprints::SeasonalBlueprintProvider::IsNull(season)) {
            activeSeason = season->Id().ToString();
            // The pass counts as active once the player holds at least one unit of this season's
            // premium resource. With none, `activePass` stays empty while the season and progress
            // are still filled in.
            if (AmountOf(Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(season->Id())) >= 1)
                activePass = m_seasonPassProductIdProvider->Get();
            const int64_t points = AmountOf(Resources::SeasonPassResourceIdHelper::GetPointsResourceId(season->Id()));
            // The index is worked out from the points held now and this season's tiers, not taken
            // from the last TierChanged notification, so it does not depend on the progress
            // handler having been initialized.
            progress = std::to_string(m_seasonPassTierController->GetCurrentMilestoneIndex(points, season->Tiers));
        }
    }
    // All three are added on every path, so a disabled pass is reported by its default values and
    // not by absent fields.
    data.Add("active_season", activeSeason);
    data.Add("active_pass", activePass);
    data.Add("sp_progress", progress);
}

}  // namespace Brask::Tezra::SeasonPass::Reporting
