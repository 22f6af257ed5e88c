/*
 * Declares the trackers on two foundations: IdfaTrackerBase, which forwards ids to the dispatcher,
 * and EventTracker, which adds registration for a fixed list of event types. For an EventTracker,
 * an incoming event goes to the derived class's ShouldSend, and a true answer sends the class's
 * single id. SagaLevelCompleted and TimeSpent manage themselves, the first because its id depends
 * on the event, the second because it is driven by time. Trackers do not remember what they have
 * sent, so a condition that stays true asks the dispatcher again.
 */
#pragma once
// The post-install milestone trackers: each listens to game events and asks
// the dispatcher to send its milestone; the dispatcher stops repeats and
// milestones after the window.
//
// Threads: main thread only; the play-time counter continues on the main
// thread after each delay.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/backend/IdfaServices.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Backend::IdfaAnalytics::Trackers {

// Gives trackers their one way out: ids go through the dispatcher and not straight to the event
// manager, so its window and repeat checks apply.
class IdfaTrackerBase : public IIdfaTracker {
public:
    explicit IdfaTrackerBase(std::shared_ptr<IIdfaEventDispatcher> eventDispatcher)
        : m_eventDispatcher(std::move(eventDispatcher)) {}

protected:
    void TrackEvent(const std::string& eventId) { m_eventDispatcher->TrySendAnalyticsAndSyncWithCloud(eventId); }
    // Requires a non-empty EventIds, as front() on an empty vector is undefined. The trackers that
    // call it return exactly one id.
    std::string FirstEventId() const { return EventIds().front(); }

    std::shared_ptr<IIdfaEventDispatcher> m_eventDispatcher;
};

// Listens to nothing and never sends.
class DailyChallengeCompleted final : public IdfaTrackerBase {
public:
    using IdfaTrackerBase::IdfaTrackerBase;
    // The id is still reported here, although this tracker does not send it.
    std::vector<std::string> EventIds() const override { return {"idfa_dc_completed"}; }
    void AddListeners() override {}
    void RemoveListeners() override {}
};

// A tracker that sends its one milestone on events of the given types when
// ShouldSend says so.
template <class Derived, class... Events>
class EventTracker : public IdfaTrackerBase {
public:
    // Registers nothing yet; handlers exist only after AddListeners.
    EventTracker(std::shared_ptr<IIdfaEventDispatcher> dispatcher, std::shared_ptr<GameStates::IEventManager> events)
        : IdfaTrackerBase(std::move(dispatcher)), m_eventManager(std::move(events)) {}
    // The handlers hold a raw this and must not outlive the tracker. Derived members are already
    // destroyed at this point, so the removal uses only members of this class.
    ~EventTracker() override { RemoveListeners(); }

    void AddListeners() override {
        // Drops earlier registrations first, so calling AddListeners twice does not double the
        // handlers.
        RemoveListeners();
        (m_keys.push_back({&Runtime::TypeOf<Events>(), m_eventManager->template RegisterHandler<Events>(
                                                           std::function<void(const Events&)>([this](const Events& e) {
                                                               // Resolved at compile time: Derived needs an
                                                               // accessible ShouldSend for each type in Events, as
                                                               // an overload or a template, and must be the class
                                                               // that really inherits from this one.
                                                               if (static_cast<Derived*>(this)->ShouldSend(e)) {
                                                                   TrackEvent(FirstEventId());
                                                               }
                                                           }))}),
         ...);
    }
    void RemoveListeners() override {
        (RemoveKeysOf<Events>(), ...);
        // Cleared only after the pass over all event types, since each pass searches the whole
        // list.
        m_keys.clear();
    }

private:
    template <class E>
    void RemoveKeysOf() {
        // RemoveHandler needs the event type at compile time, while the keys are stored in one
        // list for all types. Each call therefore picks out the keys of E by the address of its
        // TypeInfo; with four event types the list is walked four times.
        for (const auto& [type, key] : m_keys) {
            if (type == &Runtime::TypeOf<E>()) m_eventManager->template RemoveHandler<E>(key);
        }
    }

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    // One entry per event type while listening, empty otherwise.
    std::vector<std::pair<const Runtime::TypeInfo*, GameStates::EventHandlerKey>> m_keys;
};

// Listens to four changes that can move the flock power. The event's content is ignored; the power
// is calculated afresh each time.
class FlockPowerReached final
    : public EventTracker<FlockPowerReached, Costumes::CostumeChangedEventArgs, Flock::CardLevelChangedEventArgs,
                          Hatchling::HatchlingScoreMultiplierUpdatedEvent, Flock::GuestBirdSelectedEventArgs> {
public:
    FlockPowerReached(std::shared_ptr<IdfaConfigurationProvider> configuration,
                      std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator,
                      std::shared_ptr<IIdfaEventDispatcher> dispatcher,
                      std::shared_ptr<GameStates::IEventManager> events)
        : EventTracker(std::move(dispatcher), std::move(events)),
          m_configuration(std::move(configuration)),
          m_calculator(std::move(calculator)) {}
    std::vector<std::string> EventIds() const override { return {"idfa_flockpower_reached"}; }

    // Without a calculator there is no flock power to reach.
    template <class E>
    bool ShouldSend(const E&) {
        // Reaching the requirement is enough: with 500 required, 500 sends and 499 does not. The
        // null test comes first and guards the call after it.
        return m_calculator && m_calculator->Calculate() >= m_configuration->GetConfiguration().FlockpowerRequired;
    }

private:
    std::shared_ptr<IdfaConfigurationProvider> m_configuration;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_calculator;
};

class IapPurchased final : public EventTracker<IapPurchased, Billing::PurchaseOutcomeEventArgs> {
public:
    using EventTracker::EventTracker;
    std::vector<std::string> EventIds() const override { return {"idfa_iap_purchased"}; }
    bool ShouldSend(const Billing::PurchaseOutcomeEventArgs& e) {
        // The outcome event arrives for every answer of the store, so other statuses have to be
        // filtered out here.
        return e.Status == Billing::PurchaseStatus::Succeeded;
    }
};

// The visit count is kept in the persistent data and not in the tracker, so a new tracker
// continues the old count.
class ShopVisited final : public EventTracker<ShopVisited, Shop::ShopScreenLifecycleEventArgs> {
public:
    ShopVisited(std::shared_ptr<IdfaConfigurationProvider> configuration,
                std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                std::shared_ptr<IIdfaEventDispatcher> dispatcher, std::shared_ptr<GameStates::IEventManager> events)
        : EventTracker(std::move(dispatcher), std::move(events)),
          m_configuration(std::move(configuration)),
          m_persistentData(std::move(persistentData)) {}
    std::vector<std::string> EventIds() const override { return {"idfa_shop_visited"}; }
    // Counts a visit on entering from anywhere but the main menu's shop button
    // and autopop, also once the milestone went or the window passed.
    bool ShouldSend(const Shop::ShopScreenLifecycleEventArgs& e);

private:
    std::shared_ptr<IdfaConfigurationProvider> m_configuration;
    std::shared_ptr<IdfaPersistentDataProvider> m_persistentData;
};

// One tracker for several milestones, one per configured level. It registers its own handler
// because EventTracker can only send the first id.
class SagaLevelCompleted final : public IdfaTrackerBase {
public:
    SagaLevelCompleted(std::shared_ptr<IdfaConfigurationProvider> configuration,
                       std::shared_ptr<IIdfaEventDispatcher> dispatcher,
                       std::shared_ptr<GameStates::IEventManager> events);
    ~SagaLevelCompleted() override;
    // "PlayerProgress" and each configured level number.
    std::vector<std::string> EventIds() const override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    void OnRunFinished(const SagaRunFinishedEventArgs& e);

    std::shared_ptr<IdfaConfigurationProvider> m_configuration;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    // Must stay declared after m_configuration: members are initialised in declaration order, and
    // the constructor fills this list from that one.
    std::vector<int32_t> m_levels;
    // Holds a key exactly while the handler is registered; AddListeners and RemoveListeners both
    // test it.
    std::optional<GameStates::EventHandlerKey> m_handler;
};

class SpenderMadePurchase final : public EventTracker<SpenderMadePurchase, Player::SpenderMadePurchaseEventArgs> {
public:
    using EventTracker::EventTracker;
    std::vector<std::string> EventIds() const override { return {"SpenderMadePurchase"}; }
    // The event itself is the milestone, so there is nothing more to check. Every occurrence asks,
    // and the dispatcher holds back repeats.
    bool ShouldSend(const Player::SpenderMadePurchaseEventArgs&) { return true; }
};

class PurchaseAbove4ReferencePrice final
    : public EventTracker<PurchaseAbove4ReferencePrice, Player::PurchaseAbove4ReferencePriceEventArgs> {
public:
    using EventTracker::EventTracker;
    std::vector<std::string> EventIds() const override { return {"PurchaseAbove4ReferencePrice"}; }
    // As with SpenderMadePurchase, the sender has already applied the condition; the event has no
    // fields to test.
    bool ShouldSend(const Player::PurchaseAbove4ReferencePriceEventArgs&) { return true; }
};

// Counts play time in steps of the configured interval while the application
// runs and sends "idfa_time_spent" once the configured minutes are reached.
// The first step is always waited. Destroying the tracker stops the count.
class TimeSpent final : public IdfaTrackerBase {
public:
    // Stands in when the configured interval is zero or negative.
    static constexpr int32_t DefaultIntervalInSeconds = 30;

    TimeSpent(std::shared_ptr<IdfaConfigurationProvider> configuration,
              std::shared_ptr<IdfaPersistentDataProvider> persistentData,
              std::shared_ptr<IIdfaEventDispatcher> dispatcher);
    ~TimeSpent() override;
    std::vector<std::string> EventIds() const override { return {"idfa_time_spent"}; }
    // Starts the counter (once).
    void AddListeners() override;
    // Does not pause the counter, which runs on until the milestone, the end of play or the
    // destructor.
    void RemoveListeners() override {}

private:
    // The token is taken by value so that the coroutine keeps its own copy, readable after the
    // tracker is gone.
    Runtime::Task<void> CountPlayTime(Runtime::CancellationToken token);

    std::shared_ptr<IdfaConfigurationProvider> m_configuration;
    std::shared_ptr<IdfaPersistentDataProvider> m_persistentData;
    int32_t m_intervalInSeconds = DefaultIntervalInSeconds;
    // Running total including earlier sessions, loaded in AddListeners and written back after each
    // step.
    int32_t m_secondsPlayed = 0;
    // Starts true even when the stored total already suffices; it is worked out only after a step,
    // so such a player's milestone is asked for after one interval.
    bool m_hasNotPlayedEnough = true;
    // Never set back, so there is at most one counter per tracker.
    bool m_started = false;
    Runtime::CancellationTokenSource m_stop;
};

}  // namespace Brask::Tezra::Backend::IdfaAnalytics::Trackers
