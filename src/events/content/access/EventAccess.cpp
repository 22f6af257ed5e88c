/*
 * Answers three kinds of question about live events: whether a feature or event is open to the
 * player, which running event fits a run type, and what the feather multiplier is. The access
 * checks ask their controller on every call and treat a missing one as closed. The run-dependent
 * lookups walk the event controller's running events and filter them through AppliesToRunType,
 * which reads the run-type names in each event's configuration.
 */
#include "events/content/access/EventAccess.h"

#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "rewards/classes/RewardClasses.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"

namespace Brask::Tezra::Events::Access {

namespace EventAccessModels = GameServer::Common::Models::Events;

EventFeatureAccessProvider::EventFeatureAccessProvider(
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccessController,
    Backend::Compliance::EventFeatureAccess feature)
    : m_featureAccessController(std::move(featureAccessController)), m_feature(feature) {}

bool EventFeatureAccessProvider::IsAccessible() {
    // The null test comes first, so a missing controller yields false and is never dereferenced.
    return m_featureAccessController && m_featureAccessController->HasAccess(m_feature);
}

// The service locator is read here, once. A provider made before the controller is registered
// keeps its null and stays closed, so a new one has to be created afterwards.
std::shared_ptr<IEventFeatureAccessProvider> MiniMetaAccessProviderFactory::Create() {
    return std::make_shared<EventFeatureAccessProvider>(
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service(),
        Backend::Compliance::EventFeatureAccess::EventMiniMeta);
}

std::shared_ptr<IEventFeatureAccessProvider> BracketTournamentAccessProviderFactory::Create() {
    return std::make_shared<EventFeatureAccessProvider>(
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service(),
        Backend::Compliance::EventFeatureAccess::EventBracketTournament);
}

EventAccessibilityProvider::EventAccessibilityProvider(
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> controller)
    : m_controller(std::move(controller)) {}

bool EventAccessibilityProvider::IsAccessible(const EventAccessModels::Event& event) {
    // Decided by configuration class, before the controller is looked at, so other events are
    // accessible even with a null controller.
    if (!event.Is<EventAccessModels::GameplayEventConfiguration>()) return true;
    // Only filled because the call requires it; the text is dropped and callers get just the yes
    // or no.
    std::string reason;
    return m_controller && m_controller->IsFeaturePlayable(reason);
}

bool AppliesToRunType(const EventAccessModels::Event& event, Run::EventRunType runType) {
    std::vector<std::string> names;
    // An event whose configuration is null leaves the list empty and so applies to no run type.
    // Supporting another event kind needs a case here, or GetRunningEvent will throw on the first
    // running event of that kind.
    switch (event.Type) {
        case EventAccessModels::EventType::ExtraBirdChallenge:
            if (auto configuration =
                    event.ToEvent<EventAccessModels::ExtraBirdChallengeEventConfiguration>().Configuration())
                names = configuration->EventRunTypesWhereActive;
            break;
        case EventAccessModels::EventType::PickYourFlockEvent:
            if (auto configuration =
                    event.ToEvent<EventAccessModels::PickYourFlockEventConfiguration>().Configuration())
                names = configuration->EventRunTypesWhereActive;
            break;
        default:
            throw Runtime::ArgumentException(
                Runtime::Format("Trying to get compatible run types for unsupported event type: {0}",
                                Runtime::EnumToString(event.Type)));
    }
    for (const std::string& name : names) {
        Run::EventRunType parsed{};
        // The parse result is tested before the value, because a name that fails to parse could
        // leave `parsed` at its zero value and match a run type by accident.
        if (Runtime::EnumTryParse(name, parsed, true) && parsed == runType) return true;
    }
    return false;
}

RunDependentEventProvider::RunDependentEventProvider(std::shared_ptr<EventController> eventController)
    : m_eventController(std::move(eventController)) {
    // Rejected at construction because the lookups dereference the controller without a check.
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
}

TypedEventPtr<EventAccessModels::PickYourFlockEventConfiguration>
RunDependentEventProvider::GetRunningPickYourFlockEvent(Run::EventRunType runType) {
    return GetRunningEvent<EventAccessModels::PickYourFlockEventConfiguration>(runType);
}

TypedEventPtr<EventAccessModels::ExtraBirdChallengeEventConfiguration>
RunDependentEventProvider::GetRunningExtraBirdChallengeEvent(Run::EventRunType runType) {
    return GetRunningEvent<EventAccessModels::ExtraBirdChallengeEventConfiguration>(runType);
}

std::optional<int32_t> RunDependentEventProvider::BirdCountFor(Run::EventRunType eventRunType) {
    auto event = GetRunningPickYourFlockEvent(eventRunType);
    // No applicable event and an event without a configuration give the same nullopt, so callers
    // can't tell them apart.
    if (!event) return std::nullopt;
    auto configuration = event->Configuration();
    if (!configuration) return std::nullopt;
    return configuration->BirdCount;
}

int32_t FeatherFrenzyExtensions::GetFeatherFrenzyMultiplier(
    IEventController& eventController, std::shared_ptr<Player::IGameDataProvider> gameDataProvider) {
    Rewards::Classes::GameDataRewardTuning tuning(std::move(gameDataProvider));
    return Rewards::Classes::FeatherFrenzyMultiplier(eventController, tuning);
}

}  // namespace Brask::Tezra::Events::Access
