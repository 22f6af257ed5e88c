/*
 * Covers two pieces of analytics: a handler that keeps a player's highest deck power and logs a
 * milestone, and an object that writes the flock_power_boost field. The handler tests set a total,
 * send an event on a test bus, then read the progress, the logger and the count of calculators
 * created, all of which the fixture shares with the handler. The boost test keeps one analytics
 * object and changes the fakes behind it between calls, so the field must be worked out afresh
 * from its sources each time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "flock/birds/BirdUnlockEvents.h"
#include "flock/deck/DeckChangedEvent.h"
#include "flock/ports/events/BirdFever.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "flock/power/FlockPowerAnalytics.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/document/PlayerProgress.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Flock::Testing {
namespace {

using BuildYourDeck::FlockpowerBoostAnalyticsFactory;
using BuildYourDeck::FlockPowerChangeEventHandler;

// A total calculator whose deck total a test sets; the per-bird answers are not used here.
class Total final : public ITotalFlockPowerCalculator {
public:
    // The pointer is shared with the factory that made this object, so a total set by a test later
    // is what the next Calculate returns.
    explicit Total(std::shared_ptr<int32_t> total) : m_total(std::move(total)) {}
    int32_t Calculate() override { return *m_total; }
    int32_t Calculate(const std::vector<std::string>&) override { return *m_total; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }

private:
    std::shared_ptr<int32_t> m_total;
};

// Counts the calculators it hands out, which shows how many checks ran, including those that left
// the stored maximum alone.
class Calculators final : public IFlockPowerCalculatorFactory {
public:
    std::shared_ptr<ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        ++created;
        return std::make_shared<Total>(total);
    }
    std::shared_ptr<IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    std::shared_ptr<int32_t> total = std::make_shared<int32_t>(0);
    int created = 0;
};

// Keeps ordinary events and post-install events in separate lists, in call order, so a test can
// tell which channel the milestone took. The fields of an ordinary event are dropped.
class Logger final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields&) override { events.push_back(name); }
    void LogPostInstall(const std::string& name) override { postInstalls.push_back(name); }
    std::vector<std::string> events;
    std::vector<std::string> postInstalls;
};

// Wires a handler to fakes that the test can still reach. Member initialisers run before the
// constructor body, so all of them exist when Initialize is called.
struct ChangeHandling {
    ChangeHandling() {
        FlockPowerChangeEventHandler::Services services;
        services.Events = bus;
        services.Logger = logger;
        // Reads the member at call time, so a test may swap the progress, even for null, after
        // initialisation. Because it captures this, the fixture must stay where it was built: a
        // copy would leave the lambda reading the old object.
        services.Progress = [this] { return progress; };
        handler.Initialize(std::move(services));
    }
    std::shared_ptr<TestBus> bus = std::make_shared<TestBus>();
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Calculators> calculators = std::make_shared<Calculators>();
    // Must stay below calculators: members are initialised in declaration order, and this one is
    // built from that pointer.
    FlockPowerChangeEventHandler handler{calculators};
};

// Each of the six events the handler listens for.
const std::vector<std::function<void(GameStates::IEventManager&)>> kChanges = {
    [](GameStates::IEventManager& bus) {
        // The null first argument works only while the handler does not dereference it.
        bus.Send(CardLevelChangedEventArgs{nullptr, 3});
    },
    [](GameStates::IEventManager& bus) { bus.Send(Costumes::CostumeChangedEventArgs{}); },
    [](GameStates::IEventManager& bus) { bus.Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{}); },
    [](GameStates::IEventManager& bus) { bus.Send(Cards::BirdUnlockedEventArgs{"PinkBird"}); },
    [](GameStates::IEventManager& bus) { bus.Send(GuestBirdSelectedEventArgs{}); },
    [](GameStates::IEventManager& bus) { bus.Send(BuildYourDeck::DeckChangedEventArgs{}); },
};

// The steps depend on each other, as the stored maximum carries over from one event to the next.
TEST(FlockPowerAnalyticsTests, TheMaximumOnlyGrowsAndTheMilestoneIsLoggedOnceWhenFiftyIsFirstReached) {
    ChangeHandling h;
    h.progress->MaxFlockPowerReached = 48;
    *h.calculators->total = 52;
    // The stored 48 and the new total 52 lie on either side of 50, so this one check both raises
    // the maximum and logs the milestone.
    kChanges[0](*h.bus);
    EXPECT_EQ(h.logger->postInstalls, (std::vector<std::string>{"flock_power_50"}));
    EXPECT_EQ(h.progress->MaxFlockPowerReached, 52);

    *h.calculators->total = 55;
    // From 52 to 55 the maximum grows again, but it starts above 50, so the milestone list stays
    // at one entry.
    kChanges[1](*h.bus);
    EXPECT_EQ(h.progress->MaxFlockPowerReached, 55);
    *h.calculators->total = 40;
    // 40 is below the stored 55. A calculator is still created to find that out, which makes this
    // the third.
    kChanges[5](*h.bus);
    EXPECT_EQ(h.progress->MaxFlockPowerReached, 55) << "a drop stores nothing";
    EXPECT_EQ(h.logger->postInstalls.size(), 1u);
    EXPECT_TRUE(h.logger->events.empty());
    EXPECT_EQ(h.calculators->created, 3) << "a new calculator for every check";

    // A fresh handler that has logged nothing yet. Going from 60 to 70 shows that the milestone
    // depends on crossing 50, not merely on being above it for the first time in this handler.
    ChangeHandling above;
    above.progress->MaxFlockPowerReached = 60;
    *above.calculators->total = 70;
    kChanges[2](*above.bus);
    EXPECT_EQ(above.progress->MaxFlockPowerReached, 70);
    EXPECT_TRUE(above.logger->postInstalls.empty()) << "a maximum past 50 never logs the milestone";
}

TEST(FlockPowerAnalyticsTests, EverySixEventsChecksUntilDisposeRemovesThem) {
    ChangeHandling h;
    // Each event gets a total one higher than the last, 10 up to 15, so an event that triggered no
    // check would leave the previous value and fail with its index.
    for (size_t i = 0; i < kChanges.size(); ++i) {
        *h.calculators->total = 10 + static_cast<int32_t>(i);
        kChanges[i](*h.bus);
        EXPECT_EQ(h.progress->MaxFlockPowerReached, 10 + static_cast<int32_t>(i)) << "event " << i;
    }
    h.handler.Dispose();
    // The second call checks that disposing twice is tolerated.
    h.handler.Dispose();
    *h.calculators->total = 99;
    for (const auto& change : kChanges) change(*h.bus);
    // 15 is the last total of the loop, 10 + 5. Had one subscription survived, the 99 would have
    // replaced it and the count would have passed six.
    EXPECT_EQ(h.progress->MaxFlockPowerReached, 15);
    EXPECT_EQ(h.calculators->created, 6);

    ChangeHandling noPlayer;
    // Set after initialisation, which takes effect through the fixture's lambda. The count of 0
    // means the player is looked up before a calculator is made.
    noPlayer.progress = nullptr;
    kChanges[0](*noPlayer.bus);
    EXPECT_EQ(noPlayer.calculators->created, 0) << "without a player there is nothing to compare";
}

// Refuses the multiplier without a running event, as the live event does.
class Fever final : public Events::IBirdFeverMultipliers {
public:
    bool IsEventActive() override { return active; }
    bool IsValidFeverEventIdentifier(const std::string&) override { return active; }
    // The throw makes an unguarded call fail the test: the first field is built while active is
    // still false, so the caller has to check for a running event before asking.
    int32_t GetBirdMultiplier() override {
        if (!active)
            throw Runtime::InvalidOperationException("Make sure the bird-fever-event is running before calling this!");
        return multiplier;
    }
    bool active = false;
    int32_t multiplier = 3;
};

class Hatchling final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    int32_t HatchlingScoreMultiplier() override { return multiplier; }
    // Needs a hatchling as well as a bonus. With bonus 2 and multiplier 0 this is false, yet the
    // test expects "hatchling_fever:0|2", so the field cannot depend on this answer.
    bool IsGettingFeverMultiplier() override { return bonus > 1 && multiplier > 0; }
    int32_t GetBonusScoreMultiplier() override { return bonus; }
    int32_t multiplier = 0;
    int32_t bonus = 1;
};

class LiveEvents final : public Events::IEventController {
public:
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::shared_ptr<::Brask::Tezra::Events::ITofCostumeEventData> GetTofCostumeEventData(
        const ::Brask::Tezra::Events::LiveEvent&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::IEventController> CreateEventController(
        const ::Brask::Tezra::Player::TEZRAUser&, std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider>,
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }
    std::vector<Events::LiveEventPtr> running;
    Runtime::Event<> refreshed;

protected:
    // Keeps the order of `running`, so the test's list decides which event counts as the first.
    // The flag is ignored.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool) override {
        std::vector<Events::LiveEventPtr> matching;
        for (const auto& event : running)
            if (isOfType(*event)) matching.push_back(event);
        return matching;
    }
};

// Fills both costume roles, which is why the test passes the same pointer twice.
class Hats final : public Costumes::IReadOnlyCostumeInventoryController, public Costumes::ICostumeController {
public:
    bool IsPartOwned(const Costumes::CostumePartId&) override { return false; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string& setId) override { return setId == owned; }
    float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) override {
        // Fails the test if the caller asks for a multiplier without events. Sets other than
        // PirateSet get 0.1, so picking the wrong set would show in the text.
        EXPECT_TRUE(includeEvents);
        return setId == "PirateSet" ? 1.5f : 0.1f;
    }
    std::vector<Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, Player::IPlayerController&, float, float,
        bool) override {
        return {};
    }
    bool AreAllCostumesTiersOwned() override { return false; }
    std::string GetLocalizedSetName(const std::string& setId, bool) override { return setId; }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return false; }
    std::string owned = "PirateSet";
};

// Fills in both the event type and the typed configuration, so the result can be recognised by
// either.
Events::LiveEventPtr CostumeEvent(const std::string& hatSetId) {
    using namespace GameServer::Common::Models::Events;
    auto configuration = std::make_shared<GameplayTOFCostumeEventConfiguration>();
    configuration->SetHatSetId(hatSetId);
    auto event = std::make_shared<TypedEvent<GameplayTOFCostumeEventConfiguration>>();
    event->Type = EventType::GameplayTOFCostumeEvent;
    event->SetConfiguration(configuration);
    return event;
}

TEST(FlockPowerAnalyticsTests, TheBoostFieldListsTheBoostingEventsInOrder) {
    auto fever = std::make_shared<Fever>();
    auto hatchling = std::make_shared<Hatchling>();
    auto events = std::make_shared<LiveEvents>();
    auto hats = std::make_shared<Hats>();
    auto analytics = FlockpowerBoostAnalyticsFactory::Create({fever, hatchling, events, hats, hats});
    // Starts from an empty field set on each call, so no value is left over. A missing field or
    // one without a value reads "<absent>", which keeps both apart from an empty string.
    auto field = [&] {
        Analytics::AnalyticsFields fields;
        analytics->AddFields(fields);
        const auto* value = fields.Find("flock_power_boost");
        return value != nullptr && value->has_value() ? **value : std::string("<absent>");
    };
    EXPECT_EQ(field(), "") << "present and empty while nothing boosts";

    hatchling->bonus = 2;
    EXPECT_EQ(field(), "hatchling_fever:0|2") << "the fever boosts without a hatchling";
    fever->active = true;
    // The entry reads hatchling multiplier, then bonus: 6|2. The bird fever's 3 is the fake's
    // default.
    hatchling->multiplier = 6;
    EXPECT_EQ(field(), "bird_fever:3,hatchling_fever:6|2");

    events->running = {CostumeEvent("PirateSet"), CostumeEvent("VikingSet")};
    EXPECT_EQ(field(), "bird_fever:3,hatchling_fever:6|2,tof_costume_event:1.5") << "the first running event";
    // VikingSet is now owned and its event is running, but it comes second, so it adds no entry.
    // The other two boosts are switched off in the same step.
    hats->owned = "VikingSet";
    fever->active = false;
    hatchling->bonus = 1;
    EXPECT_EQ(field(), "") << "no part of the first event's set is owned";

    // With every service left empty, the field must still be written, as an empty string.
    auto withoutServices = FlockpowerBoostAnalyticsFactory::Create({});
    Analytics::AnalyticsFields fields;
    withoutServices->AddFields(fields);
    EXPECT_EQ(fields.at("flock_power_boost"), std::optional<std::string>(""));
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Testing
