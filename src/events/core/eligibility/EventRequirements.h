#pragma once
// The requirements behind LiveEventEligibilityHandler, one class per event kind that has one.
// Each holds its own copy of the player status (the lists shared) and reads the running events
// when asked. "Such an event runs" means the first running event of the requirement's own kind
// has a configuration of the requirement's class; identifiers compare exactly.
//
// Main thread only.

#include <memory>
#include <vector>

#include "events/core/eligibility/EventConfigurationFetcher.h"
#include "events/core/eligibility/LiveEventEligibilityHandler.h"
#include "events/core/eligibility/PlayerStatus.h"
#include "player/document/FeatureUnlock.h"

namespace Brask::Tezra::Events {

// Every listed feature unlocked, checked in order (false at the first locked one); an empty list
// is met.
class FeatureUnlockRequirement final : public IPlayerEligibilityHandler {
public:
    FeatureUnlockRequirement(std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider,
                             std::vector<FeatureUnlock::FeatureUnlock> featureUnlock);
    bool IsPlayerEligible() override;

private:
    std::shared_ptr<Saga::IFeatureUnlockData> m_featureUnlockDataProvider;
    std::vector<FeatureUnlock::FeatureUnlock> m_featureUnlock;
};

// Some running power-grind event (not only the first) asks for a saga level the player has
// unlocked.
class PowerGrindEventRequirement final : public IPlayerEligibilityHandler {
public:
    PowerGrindEventRequirement(std::shared_ptr<IEventFetcher> eventFetcher, PlayerStatus playerStatusContainer);
    bool IsPlayerEligible() override;

private:
    std::shared_ptr<IEventFetcher> m_eventFetcher;
    PlayerStatus m_playerStatusContainer;
};

class EventConfigurationRequirementBase : public IPlayerEligibilityHandler {
protected:
    EventConfigurationRequirementBase(std::shared_ptr<IEventFetcher> eventFetcher, PlayerStatus playerStatusContainer,
                                      GameServer::Common::Models::Events::EventType eventType)
        : m_playerStatusContainer(std::move(playerStatusContainer)),
          m_eventConfigurationFetcher(std::move(eventFetcher), eventType) {}

    PlayerStatus m_playerStatusContainer;
    EventConfigurationFetcher m_eventConfigurationFetcher;
};

class EventRequirementBase : public IPlayerEligibilityHandler {
protected:
    EventRequirementBase(std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider,
                         std::shared_ptr<IEventFetcher> eventFetcher, PlayerStatus playerStatusContainer,
                         GameServer::Common::Models::Events::EventType eventType)
        : m_featureUnlockDataProvider(std::move(featureUnlockDataProvider)),
          m_playerStatusContainer(std::move(playerStatusContainer)),
          m_eventConfigurationFetcher(std::move(eventFetcher), eventType) {}

    std::shared_ptr<Saga::IFeatureUnlockData> m_featureUnlockDataProvider;
    PlayerStatus m_playerStatusContainer;
    EventConfigurationFetcher m_eventConfigurationFetcher;
};

class PlayerDataContainerRequirementBase : public IPlayerEligibilityHandler {
protected:
    explicit PlayerDataContainerRequirementBase(PlayerStatus playerStatusContainer)
        : m_playerStatusContainer(std::move(playerStatusContainer)) {}

    PlayerStatus m_playerStatusContainer;
};

#define TEZRA_EVENT_CONFIGURATION_REQUIREMENT(Name)                                            \
    class Name final : public EventConfigurationRequirementBase {                              \
    public:                                                                                    \
        Name(std::shared_ptr<IEventFetcher> eventFetcher, PlayerStatus playerStatusContainer); \
        bool IsPlayerEligible() override;                                                      \
    };
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(BirdFeverRequirement)
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(BracketTournamentRequirement)
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(GameplayCostumeEventRequirement)
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(GamePlayFeatherMeterRequirement)
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(GameplayGoldenPigEventRequirement)
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(GameplaySingleBirdEventRequirement)
TEZRA_EVENT_CONFIGURATION_REQUIREMENT(PickYourFlockEventRequirement)
#undef TEZRA_EVENT_CONFIGURATION_REQUIREMENT

// The three Tower of Fortune hat-set requirements check, in order, the running event, the
// Tower of Fortune unlock and the hat set.
#define TEZRA_EVENT_REQUIREMENT(Name)                                                          \
    class Name final : public EventRequirementBase {                                           \
    public:                                                                                    \
        Name(std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider,              \
             std::shared_ptr<IEventFetcher> eventFetcher, PlayerStatus playerStatusContainer); \
        bool IsPlayerEligible() override;                                                      \
    };
TEZRA_EVENT_REQUIREMENT(GameplayTofCostumeEventRequirement)
TEZRA_EVENT_REQUIREMENT(GameplayTofEvolutionEventRequirement)
TEZRA_EVENT_REQUIREMENT(TofCostumeEventRequirement)
#undef TEZRA_EVENT_REQUIREMENT

#define TEZRA_PLAYER_DATA_REQUIREMENT(Name)                        \
    class Name final : public PlayerDataContainerRequirementBase { \
    public:                                                        \
        explicit Name(PlayerStatus playerStatusContainer);         \
        bool IsPlayerEligible() override;                          \
    };
TEZRA_PLAYER_DATA_REQUIREMENT(ExtraBirdChallengeRequirement)
TEZRA_PLAYER_DATA_REQUIREMENT(GameplayGuestBirdsEventRequirement)
TEZRA_PLAYER_DATA_REQUIREMENT(HatchlingFeverRequirement)
#undef TEZRA_PLAYER_DATA_REQUIREMENT

}  // namespace Brask::Tezra::Events
