/*
 * Keeps a table from event kind to requirement and answers a question by looking up the kind and
 * asking its requirement. The constructor checks both services and then fills the table once;
 * IsEligible only reads it, and the requirements do the real work on each call. A kind left out of
 * the table counts as eligible, so a new kind with a condition needs an entry here.
 */
#include "events/core/eligibility/LiveEventEligibilityHandler.h"

#include "events/core/eligibility/EventRequirements.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

LiveEventEligibilityHandler::LiveEventEligibilityHandler(
    std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider, std::shared_ptr<IEventFetcher> eventFetcher,
    PlayerStatus playerStatusContainer)
    : m_featureUnlockDataProvider(std::move(featureUnlockDataProvider)) {
    // Both checks come before the first table entry, so no requirement is ever built on a null
    // service.
    if (!m_featureUnlockDataProvider) throw Runtime::ArgumentNullException("featureUnlockDataProvider");
    if (!eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
    using Type = GameServer::Common::Models::Events::EventType;
    using Feature = FeatureUnlock::FeatureUnlock;
    const auto& features = m_featureUnlockDataProvider;
    const PlayerStatus& status = playerStatusContainer;
    // Captures by reference, which works because the lambda is used only inside this constructor.
    // Each call makes a separate requirement that shares the one provider.
    auto unlocks = [&](std::vector<Feature> list) {
        return std::make_unique<FeatureUnlockRequirement>(features, std::move(list));
    };
    m_eligibility[Type::ArenaCoinRush] = unlocks({Feature::Arena});
    m_eligibility[Type::BirdFever] = std::make_unique<BirdFeverRequirement>(eventFetcher, status);
    m_eligibility[Type::BracketTournament] = std::make_unique<BracketTournamentRequirement>(eventFetcher, status);
    // The order of the list is the order of asking: with `DailyChallenge` locked, `RezidEdUrereru`
    // is not asked about.
    m_eligibility[Type::CurrencyEvent] = unlocks({Feature::DailyChallenge, Feature::RezidEdUrereru});
    m_eligibility[Type::ExtraBirdChallenge] = std::make_unique<ExtraBirdChallengeRequirement>(status);
    m_eligibility[Type::GameplayCostumeEvent] = std::make_unique<GameplayCostumeEventRequirement>(eventFetcher, status);
    m_eligibility[Type::GamePlayFeatherMeter] = std::make_unique<GamePlayFeatherMeterRequirement>(eventFetcher, status);
    m_eligibility[Type::GameplayGoldenPigEvent] =
        std::make_unique<GameplayGoldenPigEventRequirement>(eventFetcher, status);
    m_eligibility[Type::GameplayGuestBirdsEvent] = std::make_unique<GameplayGuestBirdsEventRequirement>(status);
    m_eligibility[Type::GameplaySingleBirdEvent] =
        std::make_unique<GameplaySingleBirdEventRequirement>(eventFetcher, status);
    m_eligibility[Type::GameplayTOFCostumeEvent] =
        std::make_unique<GameplayTofCostumeEventRequirement>(features, eventFetcher, status);
    m_eligibility[Type::GameplayTOFEvolutionEvent] =
        std::make_unique<GameplayTofEvolutionEventRequirement>(features, eventFetcher, status);
    m_eligibility[Type::HatchlingFever] = std::make_unique<HatchlingFeverRequirement>(status);
    m_eligibility[Type::GruntharEvent] = unlocks({Feature::DailyChallenge});
    m_eligibility[Type::AQBCoinRushEvent] = unlocks({Feature::AquilorsBootcamp});
    m_eligibility[Type::PickYourFlockEvent] = std::make_unique<PickYourFlockEventRequirement>(eventFetcher, status);
    m_eligibility[Type::TOFCostumeEvent] = std::make_unique<TofCostumeEventRequirement>(features, eventFetcher, status);
    m_eligibility[Type::TowerMania] = unlocks({Feature::RezidEdUrereru});
    // Services and status are passed on as copies, not moved, since earlier entries use the same
    // objects.
    m_eligibility[Type::PowerGrind] = std::make_unique<PowerGrindEventRequirement>(eventFetcher, status);
}

bool LiveEventEligibilityHandler::IsEligible(GameServer::Common::Models::Events::EventType eventType) {
    // Uses find, because operator[] would insert a null requirement for an unlisted kind and the
    // call would then dereference it. Stored entries are never null, as make_unique filled them
    // all.
    auto found = m_eligibility.find(eventType);
    return found == m_eligibility.end() || found->second->IsPlayerEligible();
}

}  // namespace Brask::Tezra::Events
