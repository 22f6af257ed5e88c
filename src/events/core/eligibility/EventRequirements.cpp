/*
 * Decides, kind by kind, whether a player meets the conditions of a live event. Constructors only
 * store what they are given; IsPlayerEligible does the whole check afresh, so its answer follows
 * the running events and feature unlocks of that moment. Requirements bound to a configuration
 * fetch it first, answer false without one, and then compare its values with the player status, in
 * part through the helpers of the unnamed namespace. Three requirements read the status alone, and
 * FeatureUnlockRequirement asks only the unlock provider.
 */
#include "events/core/eligibility/EventRequirements.h"

#include <algorithm>
#include <unordered_set>

#include "game/deck/ports/social/FeatureUnlocks.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace Brask::Tezra::Events {

namespace {

namespace EventRequirementsModels = GameServer::Common::Models::Events;
using EventRequirementsType = EventRequirementsModels::EventType;

// The empty vector is static because a reference is returned: a local one would be gone before the
// caller could read it. For a non-null list the reference points into the list itself, so it is
// good only while that list lives.
const std::vector<std::string>& EventRequirementsList(const PlayerStatus::IdList& list) {
    static const std::vector<std::string> empty;
    return list ? *list : empty;
}

// A linear search with exact string equality: "darezid" does not match "DarEzid". A null list
// holds nothing, so the answer is false.
bool EventRequirementsContains(const PlayerStatus::IdList& list, const std::string& id) {
    const auto& ids = EventRequirementsList(list);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A guest bird counts as much as an owned one; the guest list is searched only when the first list
// has no match.
bool EventRequirementsOwnsBird(const PlayerStatus& status, const std::string& birdId) {
    return EventRequirementsContains(status.BirdsIds, birdId) || EventRequirementsContains(status.GuestBirdsId, birdId);
}

// The distinct entries of `wanted` that `list` holds.
size_t EventRequirementsDistinctFound(const std::vector<std::string>& wanted, const PlayerStatus::IdList& list) {
    // A set, so that an id repeated in `wanted` counts once: {"A", "A"} against a list holding "A"
    // gives 1, not 2. Repeats inside `list` make no difference either, as each wanted id is only
    // tested for presence.
    std::unordered_set<std::string> found;
    for (const std::string& id : wanted) {
        if (EventRequirementsContains(list, id)) found.insert(id);
    }
    return found.size();
}

// Works for a configuration class with a `BirdIdentifier`. The lookup has to stay on the left of
// the &&: when it fails the pointer is null, and the right side dereferences it.
template <class Configuration>
bool EventRequirementsSingleBird(const EventConfigurationFetcher& fetcher, const PlayerStatus& status) {
    std::shared_ptr<Configuration> configuration;
    return fetcher.TryGetConfiguration(configuration) &&
           EventRequirementsOwnsBird(status, configuration->BirdIdentifier);
}

// Shared by the three requirements that need both an unlocked feature and a hat set; the
// configuration class must offer `HatSetId()`.
template <class Configuration>
bool EventRequirementsTofHatSet(const EventConfigurationFetcher& fetcher, Saga::IFeatureUnlockData& features,
                                const PlayerStatus& status) {
    std::shared_ptr<Configuration> configuration;
    if (!fetcher.TryGetConfiguration(configuration)) return false;
    // Asked only once a configuration was found, so without a running event the provider is not
    // consulted at all. The tests check this order.
    if (!features.IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock::RezidEdUrereru)) return false;
    // Owning one part of the set is enough, since the list has an entry for each owned part and
    // one match ends the search.
    return EventRequirementsContains(status.HatSetsIds, configuration->HatSetId());
}

}  // namespace

FeatureUnlockRequirement::FeatureUnlockRequirement(std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider,
                                                   std::vector<FeatureUnlock::FeatureUnlock> featureUnlock)
    : m_featureUnlockDataProvider(std::move(featureUnlockDataProvider)), m_featureUnlock(std::move(featureUnlock)) {
    // Tests the member, because the parameter is empty after the move in the initializer list.
    if (!m_featureUnlockDataProvider) throw Runtime::ArgumentNullException("featureUnlockDataProvider");
}

bool FeatureUnlockRequirement::IsPlayerEligible() {
    for (FeatureUnlock::FeatureUnlock feature : m_featureUnlock) {
        if (!m_featureUnlockDataProvider->IsFeatureAlreadyUnlocked(feature)) return false;
    }
    return true;
}

// Keeps the event fetcher itself and not an EventConfigurationFetcher, which would stop at the
// first event of a kind, while this check has to see them all.
PowerGrindEventRequirement::PowerGrindEventRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                       PlayerStatus playerStatusContainer)
    : m_eventFetcher(std::move(eventFetcher)), m_playerStatusContainer(std::move(playerStatusContainer)) {
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
}

bool PowerGrindEventRequirement::IsPlayerEligible() {
    using Configuration = EventRequirementsModels::PowerGrindEventConfiguration;
    // Events are selected here by configuration class; their `Type` is not compared.
    for (const LiveEventPtr& event : m_eventFetcher->GetRunningEvents<Configuration>()) {
        if (!event) continue;
        std::shared_ptr<Configuration> configuration;
        // The bound is inclusive. With events asking for levels 40 and 30, a player at level 30
        // fails the first, passes the second and is eligible; at level 29 both fail and the loop
        // runs out.
        if (event->TryGetConfiguration(*event, configuration) &&
            configuration->MinimumSagaLevel <= m_playerStatusContainer.LastLevelUnlocked) {
            return true;
        }
    }
    return false;
}

// The base hands the event fetcher to an EventConfigurationFetcher, whose constructor throws on
// null, so the requirements on this base need no check of their own.
BirdFeverRequirement::BirdFeverRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                           PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::BirdFever) {}

bool BirdFeverRequirement::IsPlayerEligible() {
    std::shared_ptr<EventRequirementsModels::BirdFeverEventConfiguration> configuration;
    if (!m_eventConfigurationFetcher.TryGetConfiguration(configuration)) return false;
    const auto& birds = configuration->BirdIdentifiers;
    // Adds the distinct matches among owned and guest birds and compares the sum with the full
    // length of the wanted list. Wanted {"DarEzid", "VudariZizu"}, with the first owned and the
    // second a guest, gives 1 + 1 == 2 and passes. Wanted {"DarEzid", "DarEzid"} with that bird
    // owned gives 1 against 2 and fails. An empty wanted list gives 0 == 0 and passes.
    return EventRequirementsDistinctFound(birds, m_playerStatusContainer.BirdsIds) +
               EventRequirementsDistinctFound(birds, m_playerStatusContainer.GuestBirdsId) ==
           birds.size();
}

BracketTournamentRequirement::BracketTournamentRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                           PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::BracketTournament) {}

bool BracketTournamentRequirement::IsPlayerEligible() {
    std::shared_ptr<EventRequirementsModels::BracketTournamentEventConfiguration> configuration;
    // The && protects the dereference below it. Flock power equal to the minimum is enough: 500
    // passes a minimum of 500, 499 does not.
    return m_eventConfigurationFetcher.TryGetConfiguration(configuration) &&
           m_playerStatusContainer.FlockPower >= configuration->MinRequiredFlockPower;
}

GameplayCostumeEventRequirement::GameplayCostumeEventRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                                 PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::GameplayCostumeEvent) {}

// Needs the running event and the hat set only; unlike the requirements built on
// EventRequirementsTofHatSet, it asks for no feature unlock.
bool GameplayCostumeEventRequirement::IsPlayerEligible() {
    std::shared_ptr<EventRequirementsModels::GameplayCostumeEventConfiguration> configuration;
    return m_eventConfigurationFetcher.TryGetConfiguration(configuration) &&
           EventRequirementsContains(m_playerStatusContainer.HatSetsIds, configuration->HatSetId());
}

GamePlayFeatherMeterRequirement::GamePlayFeatherMeterRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                                 PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::GamePlayFeatherMeter) {}

// The template argument has to fit the kind given to the base constructor: the event is picked by
// kind first and then asked for this class, so a mismatch shows up only as a constant false, not
// as an error.
bool GamePlayFeatherMeterRequirement::IsPlayerEligible() {
    return EventRequirementsSingleBird<EventRequirementsModels::GamePlayFeatherMeterEventConfiguration>(
        m_eventConfigurationFetcher, m_playerStatusContainer);
}

GameplayGoldenPigEventRequirement::GameplayGoldenPigEventRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                                     PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::GameplayGoldenPigEvent) {}

bool GameplayGoldenPigEventRequirement::IsPlayerEligible() {
    return EventRequirementsSingleBird<EventRequirementsModels::GameplayGoldenPigEventConfiguration>(
        m_eventConfigurationFetcher, m_playerStatusContainer);
}

GameplaySingleBirdEventRequirement::GameplaySingleBirdEventRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                                       PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::GameplaySingleBirdEvent) {}

// A running event of another single-bird kind does not help here, because the fetcher filters by
// `GameplaySingleBirdEvent` before the configuration is read.
bool GameplaySingleBirdEventRequirement::IsPlayerEligible() {
    return EventRequirementsSingleBird<EventRequirementsModels::GameplaySingleBirdEventConfiguration>(
        m_eventConfigurationFetcher, m_playerStatusContainer);
}

PickYourFlockEventRequirement::PickYourFlockEventRequirement(std::shared_ptr<IEventFetcher> eventFetcher,
                                                             PlayerStatus playerStatusContainer)
    : EventConfigurationRequirementBase(std::move(eventFetcher), std::move(playerStatusContainer),
                                        EventRequirementsType::PickYourFlockEvent) {}

bool PickYourFlockEventRequirement::IsPlayerEligible() {
    std::shared_ptr<EventRequirementsModels::PickYourFlockEventConfiguration> configuration;
    if (!m_eventConfigurationFetcher.TryGetConfiguration(configuration)) return false;
    // Counts list entries, not distinct ids: three owned and two guest birds make 5. Null lists
    // add 0.
    const size_t count = EventRequirementsList(m_playerStatusContainer.BirdsIds).size() +
                         EventRequirementsList(m_playerStatusContainer.GuestBirdsId).size();
    // The cast keeps the comparison signed; comparing the raw size_t with a signed `BirdCount`
    // could turn a negative count into a huge one. A count of 0 is met even by a player without
    // birds.
    return static_cast<int64_t>(count) >= configuration->BirdCount;
}

// The provider must not be null, as IsPlayerEligible dereferences it; LiveEventEligibilityHandler
// checks it before it builds this requirement.
GameplayTofCostumeEventRequirement::GameplayTofCostumeEventRequirement(
    std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider, std::shared_ptr<IEventFetcher> eventFetcher,
    PlayerStatus playerStatusContainer)
    : EventRequirementBase(std::move(featureUnlockDataProvider), std::move(eventFetcher),
                           std::move(playerStatusContainer), EventRequirementsType::GameplayTOFCostumeEvent) {}

bool GameplayTofCostumeEventRequirement::IsPlayerEligible() {
    return EventRequirementsTofHatSet<EventRequirementsModels::GameplayTOFCostumeEventConfiguration>(
        m_eventConfigurationFetcher, *m_featureUnlockDataProvider, m_playerStatusContainer);
}

GameplayTofEvolutionEventRequirement::GameplayTofEvolutionEventRequirement(
    std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider, std::shared_ptr<IEventFetcher> eventFetcher,
    PlayerStatus playerStatusContainer)
    : EventRequirementBase(std::move(featureUnlockDataProvider), std::move(eventFetcher),
                           std::move(playerStatusContainer), EventRequirementsType::GameplayTOFEvolutionEvent) {}

bool GameplayTofEvolutionEventRequirement::IsPlayerEligible() {
    return EventRequirementsTofHatSet<EventRequirementsModels::GameplayTOFEvolutionEventConfiguration>(
        m_eventConfigurationFetcher, *m_featureUnlockDataProvider, m_playerStatusContainer);
}

TofCostumeEventRequirement::TofCostumeEventRequirement(
    std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider, std::shared_ptr<IEventFetcher> eventFetcher,
    PlayerStatus playerStatusContainer)
    : EventRequirementBase(std::move(featureUnlockDataProvider), std::move(eventFetcher),
                           std::move(playerStatusContainer), EventRequirementsType::TOFCostumeEvent) {}

// Differs from the two requirements above only in the configuration class and the kind, so each
// one compares the player's hat sets with the set named by its own kind's event.
bool TofCostumeEventRequirement::IsPlayerEligible() {
    return EventRequirementsTofHatSet<EventRequirementsModels::TOFCostumeEventConfiguration>(
        m_eventConfigurationFetcher, *m_featureUnlockDataProvider, m_playerStatusContainer);
}

ExtraBirdChallengeRequirement::ExtraBirdChallengeRequirement(PlayerStatus playerStatusContainer)
    : PlayerDataContainerRequirementBase(std::move(playerStatusContainer)) {}

// One guest bird is enough. No event is looked up, so the answer can be true while no event of the
// kind runs.
bool ExtraBirdChallengeRequirement::IsPlayerEligible() {
    return !EventRequirementsList(m_playerStatusContainer.GuestBirdsId).empty();
}

GameplayGuestBirdsEventRequirement::GameplayGuestBirdsEventRequirement(PlayerStatus playerStatusContainer)
    : PlayerDataContainerRequirementBase(std::move(playerStatusContainer)) {}

// The same test as ExtraBirdChallengeRequirement, registered under a different kind.
bool GameplayGuestBirdsEventRequirement::IsPlayerEligible() {
    return !EventRequirementsList(m_playerStatusContainer.GuestBirdsId).empty();
}

HatchlingFeverRequirement::HatchlingFeverRequirement(PlayerStatus playerStatusContainer)
    : PlayerDataContainerRequirementBase(std::move(playerStatusContainer)) {}

// Reads the flag of the copy taken at construction, so a later change to the caller's status does
// not show here.
bool HatchlingFeverRequirement::IsPlayerEligible() { return m_playerStatusContainer.HasHatchlingHatched; }

}  // namespace Brask::Tezra::Events
