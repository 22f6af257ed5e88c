#pragma once
// Whether the player may use an event feature at all (the age-consent gate), whether an event can
// be played now (the Tower of Fortune carries the gameplay events), which running event applies to
// the run being played, and the feather-frenzy multiplier.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "backend/compliance/FeatureAccess.h"
#include "events/core/controller/EventController.h"
#include "game/ports/events/PickYourFlockEventQueries.h"
#include "player/sections/game/run/EventRunType.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
}

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Events::Access {

class IEventFeatureAccessProvider {
public:
    virtual ~IEventFeatureAccessProvider() = default;
    virtual bool IsAccessible() = 0;
};

// The age-consent gate of one event feature.
class EventFeatureAccessProvider final : public IEventFeatureAccessProvider {
public:
    EventFeatureAccessProvider(std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccessController,
                               Backend::Compliance::EventFeatureAccess feature);
    // Without a controller no feature is open.
    bool IsAccessible() override;

private:
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccessController;
    Backend::Compliance::EventFeatureAccess m_feature;
};

// Over the service locator's feature-access controller.
class MiniMetaAccessProviderFactory {
public:
    static std::shared_ptr<IEventFeatureAccessProvider> Create();
};

class BracketTournamentAccessProviderFactory {
public:
    static std::shared_ptr<IEventFeatureAccessProvider> Create();
};

class IEventAccessibilityProvider {
public:
    virtual ~IEventAccessibilityProvider() = default;
    virtual bool IsAccessible(const GameServer::Common::Models::Events::Event& event) = 0;
};

// A gameplay event is played inside the Tower of Fortune, so it is accessible only while the tower
// is playable (without a tower controller, never); every other event always is.
class EventAccessibilityProvider final : public IEventAccessibilityProvider {
public:
    explicit EventAccessibilityProvider(std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> controller);
    bool IsAccessible(const GameServer::Common::Models::Events::Event& event) override;

private:
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> m_controller;
};

// Whether the run-type names of an extra-bird or pick-your-flock event name `runType` (case aside;
// names that are no run type never match). ArgumentException "Trying to get compatible run types
// for unsupported event type: {0}" for an event of any other kind.
bool AppliesToRunType(const GameServer::Common::Models::Events::Event& event, Run::EventRunType runType);

class IRunDependentEventProvider {
public:
    virtual ~IRunDependentEventProvider() = default;
    virtual TypedEventPtr<GameServer::Common::Models::Events::PickYourFlockEventConfiguration>
    GetRunningPickYourFlockEvent(Run::EventRunType runType) = 0;
    virtual TypedEventPtr<GameServer::Common::Models::Events::ExtraBirdChallengeEventConfiguration>
    GetRunningExtraBirdChallengeEvent(Run::EventRunType runType) = 0;
};

// The first running event of a configuration class, in the controller's order, that applies to the
// run type. Also the run entry's view of the running pick-your-flock event.
class RunDependentEventProvider final : public IRunDependentEventProvider, public IRunningPickYourFlockEvents {
public:
    explicit RunDependentEventProvider(std::shared_ptr<EventController> eventController);

    // T is PickYourFlockEventConfiguration or ExtraBirdChallengeEventConfiguration; null when none.
    template <class T>
    TypedEventPtr<T> GetRunningEvent(Run::EventRunType runType) {
        for (const TypedEventPtr<T>& event : m_eventController->GetRunningEvents<T>())
            if (AppliesToRunType(*event, runType)) return event;
        return nullptr;
    }
    template <class T>
    bool IsEventRunning(Run::EventRunType runType) {
        return GetRunningEvent<T>(runType) != nullptr;
    }

    TypedEventPtr<GameServer::Common::Models::Events::PickYourFlockEventConfiguration> GetRunningPickYourFlockEvent(
        Run::EventRunType runType) override;
    TypedEventPtr<GameServer::Common::Models::Events::ExtraBirdChallengeEventConfiguration>
    GetRunningExtraBirdChallengeEvent(Run::EventRunType runType) override;
    std::optional<int32_t> BirdCountFor(Run::EventRunType eventRunType) override;

private:
    std::shared_ptr<EventController> m_eventController;
};

class FeatherFrenzyExtensions {
public:
    // The sum of the running feather frenzies' multipliers, or the tuning's global feather
    // multiplier when none runs, rounded half to even. `gameDataProvider` may be null (the
    // built-in tuning).
    static int32_t GetFeatherFrenzyMultiplier(IEventController& eventController,
                                              std::shared_ptr<Player::IGameDataProvider> gameDataProvider);
};

}  // namespace Brask::Tezra::Events::Access
