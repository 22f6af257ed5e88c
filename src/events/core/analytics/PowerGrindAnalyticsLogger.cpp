/*
 * Reports what happens in the tower-climb event through three routes. Start and end go to the
 * live-event analytics with a timestamp, opening and leaving go to the feature tracking, and
 * player actions go through LogAction as "event_action" records. LogAction joins a fresh snapshot
 * from GetActionData with the action's own fields, then adds the player state and logs.
 * EnterContext installs the context that supplies bird and floor, so it should precede the actions
 * that need them and be paired with LeaveContext. The factory combines its own collaborators with
 * services from the locator.
 */
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"

#include <optional>
#include <utility>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/FeatureType.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/analytics/PowerGrindAnalyticsContext.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "events/tower_climb/states/BirdState.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::PowerGrind::Analytics {

namespace {

namespace PowerGrindAnalyticsCore = ::Brask::Tezra::Analytics;
using GameServer::Common::Models::Rewards::RewardSource;

// Used both as the event name of the start and end reports and as "event_name" in the action
// records.
constexpr const char* kPowerGrindAnalyticsEventName = "PowerGrind";

// "{identifier}{type}:{amount}" joined with ";", the identifier only for a reward that names something.
std::string PowerGrindAnalyticsFormatRewards(const Rewards::RewardList& rewards) {
    std::string text;
    for (const Rewards::RewardPtr& reward : rewards) {
        // Every reward writes at least a colon, so a non-empty text means that one came before. An
        // empty list gives an empty string.
        if (!text.empty()) text += ';';
        // The identifier goes directly before the type with nothing between them: identifier x,
        // type T and amount 5 give "xT:5", and a reward without an identifier gives "T:5".
        if (const auto* named = dynamic_cast<const Rewards::IRewardWithIdentifier*>(reward.get()))
            text += named->Identifier();
        text += ToString(reward->RewardType()) + ":" + std::to_string(reward->Amount());
    }
    return text;
}

// Passes the pointer through or throws with the argument's name. It is used in the initializer
// list, so a constructed logger holds no null collaborator and the methods below use them
// unchecked.
template <class T>
std::shared_ptr<T> PowerGrindAnalyticsRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

PowerGrindAnalyticsLogger::PowerGrindAnalyticsLogger(
    std::shared_ptr<PowerGrindAnalyticsCore::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<PowerGrindAnalyticsCore::IFeatureAccessTrackingService> featureAccessTrackingService,
    std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> liveEventAnalytics,
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> timeService,
    std::shared_ptr<PowerGrindAnalyticsCore::IAnalyticsContextService> contextService,
    std::shared_ptr<IBirdStateProvider> birdStateProvider, std::shared_ptr<const PowerGrindEvent> event,
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<PowerGrindAnalyticsCore::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<IRewardsProvider> rewardsProvider)
    : m_analyticsLogger(PowerGrindAnalyticsRequired(std::move(analyticsLogger), "analyticsLogger")),
      m_featureAccessTrackingService(
          PowerGrindAnalyticsRequired(std::move(featureAccessTrackingService), "featureAccessTrackingService")),
      m_liveEventAnalytics(PowerGrindAnalyticsRequired(std::move(liveEventAnalytics), "liveEventAnalytics")),
      m_timeService(PowerGrindAnalyticsRequired(std::move(timeService), "timeService")),
      m_contextService(PowerGrindAnalyticsRequired(std::move(contextService), "contextService")),
      m_birdStateProvider(PowerGrindAnalyticsRequired(std::move(birdStateProvider), "birdStateProvider")),
      m_event(PowerGrindAnalyticsRequired(std::move(event), "event")),
      m_progressionController(PowerGrindAnalyticsRequired(std::move(progressionController), "progressionController")),
      m_rewardMapper(PowerGrindAnalyticsRequired(std::move(rewardMapper), "rewardMapper")),
      m_playerStateAnalytics(PowerGrindAnalyticsRequired(std::move(playerStateAnalytics), "playerStateAnalytics")),
      m_rewardsProvider(PowerGrindAnalyticsRequired(std::move(rewardsProvider), "rewardsProvider")) {}

// The context follows the controller passed here, while GetActionData reads the one from the
// constructor; both describe the same progress only if the caller passes the same controller. A
// null controller or configuration makes the context's constructor throw before SetContext is
// reached.
void PowerGrindAnalyticsLogger::EnterContext(std::shared_ptr<IPowerGrindProgressionController> progressionController) {
    m_contextService->SetContext(std::make_shared<PowerGrindAnalyticsContext>(
        std::move(progressionController), m_event->Configuration(), m_birdStateProvider));
}

// The context is named by its type, so the logger does not have to keep the instance made in
// EnterContext.
void PowerGrindAnalyticsLogger::LeaveContext() { m_contextService->ClearContext<PowerGrindAnalyticsContext>(); }

// The id comes from the caller and not from m_event, and the time is taken from the server time
// service at the moment of the call. No action snapshot is sent on this route.
void PowerGrindAnalyticsLogger::LogEventStarted(const std::string& eventId) {
    m_liveEventAnalytics->SendEvent(::Brask::Tezra::Events::LiveEventAction::Start, kPowerGrindAnalyticsEventName,
                                    eventId, m_timeService->Now());
}

void PowerGrindAnalyticsLogger::LogEventEnded(const std::string& eventId) {
    m_liveEventAnalytics->SendEvent(::Brask::Tezra::Events::LiveEventAction::End, kPowerGrindAnalyticsEventName,
                                    eventId, m_timeService->Now());
}

void PowerGrindAnalyticsLogger::LogFeatureAccessed() {
    m_featureAccessTrackingService->FeatureAccessed(PowerGrindAnalyticsCore::FeatureType::PowerGrind);
}

// Unlike the access call, this one names no feature.
void PowerGrindAnalyticsLogger::LogFeatureExited() { m_featureAccessTrackingService->FeatureExited(); }

// "source" is the bird passed by the caller. The selected bird comes from the context as
// "event_bird_id", read from the progress when the record is logged.
void PowerGrindAnalyticsLogger::LogBirdChanged(const std::string& sourceBird) {
    LogAction("changed_bird", {{"source", sourceBird}});
}

// The context has no special case for "play", so the record names the floor after bird.Level:
// Level 4 is reported as floor 5.
void PowerGrindAnalyticsLogger::LogPlayButtonPressed(const Rewards::RewardList& levelRewards, float featherMultiplier) {
    LogAction("play", {{"feather_multiplier", Runtime::ToStringInvariant(featherMultiplier)},
                       {"event_rewards_change", PowerGrindAnalyticsFormatRewards(levelRewards)}});
}

// Carries the same own fields as "play", but the context reports bird.Level itself for this
// action: with Level 5 it names floor 5, where "play" would name 6.
void PowerGrindAnalyticsLogger::LogLevelWon(const Rewards::RewardList& levelRewards, float featherMultiplier) {
    LogAction("level_won", {{"feather_multiplier", Runtime::ToStringInvariant(featherMultiplier)},
                            {"event_rewards_change", PowerGrindAnalyticsFormatRewards(levelRewards)}});
}

// The context places this action on the floor after LastPlayedLevel. The action texts here and
// below must match the strings it compares with, or the record falls back to the floor after
// bird.Level.
void PowerGrindAnalyticsLogger::LogCooldown() { LogAction("cooldown", {}); }

void PowerGrindAnalyticsLogger::LogCollect() { LogAction("collect", {}); }

void PowerGrindAnalyticsLogger::LogChapterCompleted() { LogAction("chapter_completed", {}); }

// Like "collect" and "chapter_completed", this is reported on bird.Level and has no fields of its
// own.
void PowerGrindAnalyticsLogger::LogEventCompleted() { LogAction("event_completed", {}); }

// Reads everything anew at each call, so a record shows the stash and chapter as they are when the
// action is logged, and callers decide by their timing whether a change is included.
PowerGrindAnalyticsActionData PowerGrindAnalyticsLogger::GetActionData() const {
    PowerGrindAnalyticsActionData data;
    data.EventId = m_event->Id().ToString();
    const std::shared_ptr<const ::Brask::Tezra::Events::PowerGrindEventData> progression =
        m_progressionController->GetCurrentProgression();
    // Either the progress or its stash may be missing; the list then stays empty and is sent as an
    // empty text.
    if (progression && progression->StashedRewards) {
        for (const auto& stashed : *progression->StashedRewards) {
            // A stash entry holds a plain id and a quantity, so the id is wrapped as a RewardId
            // first. The chapter rewards below are passed to the mapper whole.
            data.StashedRewards.push_back(m_rewardMapper->Map(GameServer::Common::Models::Rewards::RewardId(stashed.Id),
                                                              RewardSource::PowerGrind, stashed.Quantity));
        }
    }
    if (const auto chapter = m_progressionController->GetSelectedBirdChapter()) {
        // A chapter without a floor list counts as 0 levels, but its rewards are still collected.
        data.TotalChapterLevels = chapter->Floors ? static_cast<int32_t>(chapter->Floors->size()) : 0;
        for (const auto& quantity : m_rewardsProvider->GetAllChapterRewards(*chapter))
            data.TotalChapterRewards.push_back(m_rewardMapper->Map(quantity, RewardSource::PowerGrind));
    }
    return data;
}

void PowerGrindAnalyticsLogger::LogAction(const std::string& action, OwnFields ownFields) {
    // Taken before any field is written, so the common fields all come from one snapshot.
    const PowerGrindAnalyticsActionData data = GetActionData();
    PowerGrindAnalyticsCore::AnalyticsFields fields;
    fields.Add("event_name", kPowerGrindAnalyticsEventName);
    // The context picks the floor by this field, so it has to be in place before the event is
    // logged.
    fields.Add("action", action);
    fields.Add("live_ops_ids", data.EventId);
    fields.Add("event_rewards_accumulated", PowerGrindAnalyticsFormatRewards(data.StashedRewards));
    fields.Add("chapter_total_levels", std::to_string(data.TotalChapterLevels));
    fields.Add("chapter_total_rewards", PowerGrindAnalyticsFormatRewards(data.TotalChapterRewards));
    // The own keys used in this class, "source", "feather_multiplier" and "event_rewards_change",
    // do not clash with the common ones above. "event_rewards_change" is the level's share,
    // "event_rewards_accumulated" the whole stash.
    for (const auto& [key, value] : ownFields) fields.Add(key, value);
    m_playerStateAnalytics->SetPlayerState(fields);
    // The context compares against this exact event name before it looks at the action. Logging
    // comes last so that the player-state fields are included.
    m_analyticsLogger->LogEvent("event_action", fields);
}

// Nothing is checked here: a null collaborator shows up only in Create, when the logger's
// constructor throws.
PowerGrindAnalyticsLoggerFactory::PowerGrindAnalyticsLoggerFactory(
    std::shared_ptr<IBirdStateProvider> birdStateProvider,
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper, std::shared_ptr<const PowerGrindEvent> event,
    std::shared_ptr<IRewardsProvider> rewardsProvider)
    : m_birdStateProvider(std::move(birdStateProvider)),
      m_progressionController(std::move(progressionController)),
      m_rewardMapper(std::move(rewardMapper)),
      m_event(std::move(event)),
      m_rewardsProvider(std::move(rewardsProvider)) {}

// The services are looked up at each call and not when the factory is built, so they need to be
// registered by then; a null one raises ArgumentNullException. The members are copied rather than
// moved, so the factory can make several loggers that share the same collaborators.
std::shared_ptr<IPowerGrindAnalyticsLogger> PowerGrindAnalyticsLoggerFactory::Create() const {
    return std::make_shared<PowerGrindAnalyticsLogger>(
        ::ServiceLocator<PowerGrindAnalyticsCore::IAnalyticsLogger>::Service(),
        ::ServiceLocator<PowerGrindAnalyticsCore::IFeatureAccessTrackingService>::Service(),
        ::ServiceLocator<::Brask::Tezra::Events::ILiveEventAnalytics>::Service(),
        ::ServiceLocator<::Brask::Tezra::Commons::ServerTime::IServerTime>::Service(),
        ::ServiceLocator<PowerGrindAnalyticsCore::IAnalyticsContextService>::Service(), m_birdStateProvider, m_event,
        m_progressionController, m_rewardMapper,
        ::ServiceLocator<PowerGrindAnalyticsCore::IPlayerStateAnalytics>::Service(), m_rewardsProvider);
}

}  // namespace Brask::Tezra::PowerGrind::Analytics
