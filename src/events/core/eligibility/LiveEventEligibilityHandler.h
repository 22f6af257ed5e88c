#pragma once
// Whether the player can take part in the live event of a kind: one requirement per kind (the
// feature unlocked, the birds or hats owned, flock power or saga progress high enough); a kind
// without a requirement is eligible. The requirements read the running events through the event
// fetcher each time they are asked, and the player facts of the status given at construction.
//
// Built for one report and dropped after it. Main thread only.

#include <memory>
#include <unordered_map>

#include "events/core/eligibility/PlayerStatus.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Saga {
class IFeatureUnlockData;
}

namespace Brask::Tezra::Events {

class IEventFetcher;

class IPlayerEligibilityHandler {
public:
    virtual ~IPlayerEligibilityHandler() = default;
    virtual bool IsPlayerEligible() = 0;
};

class ILiveEventEligibilityHandler {
public:
    virtual ~ILiveEventEligibilityHandler() = default;
    virtual bool IsEligible(GameServer::Common::Models::Events::EventType eventType) = 0;
};

class LiveEventEligibilityHandler final : public ILiveEventEligibilityHandler {
public:
    // Every requirement gets its own copy of `playerStatusContainer` (the lists stay shared).
    // The services must not be null.
    LiveEventEligibilityHandler(std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider,
                                std::shared_ptr<IEventFetcher> eventFetcher, PlayerStatus playerStatusContainer);

    bool IsEligible(GameServer::Common::Models::Events::EventType eventType) override;

private:
    std::unordered_map<GameServer::Common::Models::Events::EventType, std::unique_ptr<IPlayerEligibilityHandler>>
        m_eligibility;
    std::shared_ptr<Saga::IFeatureUnlockData> m_featureUnlockDataProvider;
};

}  // namespace Brask::Tezra::Events
