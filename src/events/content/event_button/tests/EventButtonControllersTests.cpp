// Which running events get a start-screen button, the dates it counts between and its overlay
// text, per event kind; and the mini-meta badge date, scheduled once however often the list builds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/aqb_coin_rush/AQBCoinRushAccess.h"
#include "events/content/access/EventAccess.h"
#include "events/content/event_button/EventButtonControllers.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventNotificationService.h"
#include "flock/ports/events/BirdFever.h"
#include "game/ports/pet/RunPackPetServices.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "runtime/time/TimeSpan.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

namespace ButtonTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using ButtonTestsModels::EventType;
using Runtime::TimeSpan;

// Puts the button controllers made by the factory through their event kinds, with stub services
// standing in for the game. A case fills a setup struct; Create turns it into services, registers
// the fever and feather meter stubs in the ServiceLocator, and asks the factory for a controller
// around an event placed on the fixture's clock. The tests then query that controller for
// visibility, dates and overlay text. The mini-meta test builds its own factory instead, because
// it must reuse one event and change access, power and leaderboard data between builds.
class ButtonControllersTestsTower final : public RezidEdUrereru::IRezidEdUrereruController {
public:
    bool IsFeaturePlayable(std::string& reason) override {
        if (!playable) reason = "locked";
        return playable;
    }
    bool HasFreeEntryAvailable() override { return false; }
    bool IsFeaturePlayable() override {
        std::string reason;
        // Delegates to the overload with a reason, so the playable flag is the single source of
        // every answer this stub gives about the tower. The reason text is written when the tower
        // is locked and is dropped here.
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    bool playable = false;
};

class ButtonControllersTestsFood final : public Pet::IHatchlingRunFood {
public:
    bool IsFoodGiveawayDisabled() const override { return disabled; }
    // Starts as true, like foodGiveawayDisabled in the setup, so a hatchling without further
    // settings hands out no food.
    bool disabled = true;
};

class ButtonControllersTestsAccess final : public Access::IEventFeatureAccessProvider {
public:
    explicit ButtonControllersTestsAccess(bool accessible) : accessible(accessible) {}
    bool IsAccessible() override { return accessible; }
    // Fixed when the provider is built. A test that flips access between checks therefore has to
    // hand out a new provider on each request, as the mini-meta test does.
    bool accessible;
};

class ButtonControllersTestsFlockPower final : public Flock::ITotalFlockPowerCalculator {
public:
    // The three overloads return the same number, so a case holds whether the controller asks for
    // the whole flock, a list of birds or one bird.
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return power; }
    int32_t Calculate(const std::string&) override { return power; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    int32_t power = 0;
};

class ButtonControllersTestsFever final : public IBirdFeverMultipliers {
public:
    bool IsEventActive() override { return active; }
    bool IsValidFeverEventIdentifier(const std::string&) override { return active; }
    // The source of the "x3" expected as overlay text for a bird fever button.
    int32_t GetBirdMultiplier() override { return 3; }
    bool active = false;
};

// A feather-meter event runs for the bird "red" only.
class ButtonControllersTestsFeatherMeter final : public IFeatherMeterEventController {
public:
    bool HasRunningEvent(const std::string& birdId) override { return birdId == "red"; }
    bool HasParticipatedExpiredEvent(const std::string&) override { return false; }
    // The running event and its data stay null for the red bird too, so the two feather meter
    // cases differ just in what HasRunningEvent answers.
    std::shared_ptr<const ::Brask::Tezra::Events::FeatherMeterEvent> GetRunningEvent(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::Content::FeatherMeterEventData> GetEventData(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::Content::FeatherMeterEventData> SetEventSeen(
        const ::Brask::Tezra::Events::FeatherMeterEvent&) override {
        return nullptr;
    }
};

// The switches every case starts from: locked features do not hide events, the tower is locked, the
// hatchling hands out no food, currency events and bird fever are off.
struct ButtonControllersTestsSetup {
    bool disableLocked = false;
    bool towerPlayable = false;
    bool foodGiveawayDisabled = true;
    bool allowCurrency = false;
    bool birdFeverActive = false;
    // Becomes LastRunUnlocked in the player's progress, which the tower climb cases set against
    // MinimumSagaLevel from the event's data.
    int32_t lastUnlockedLevel = 1;
    // The event's JSON payload. An empty object suits kinds whose button needs no field from it;
    // the rainbow, feather meter and tower climb cases replace it.
    std::string data = "{}";
};

class EventButtonControllersTest : public ::testing::Test {
protected:
    // The ServiceLocator slots are static and outlive the fixture, so both are cleared here;
    // otherwise a later test would find this test's stubs. Clearing is harmless for a test that
    // never called Create.
    ~EventButtonControllersTest() override {
        ::ServiceLocator<IBirdFeverMultipliers>::SetService(nullptr);
        ::ServiceLocator<IFeatherMeterEventController>::SetService(nullptr);
    }

    // Returns what the factory returns, which is null for a kind without a button, so callers that
    // expect one check the pointer first. Each call also replaces the two registered services: a
    // test holding several controllers has the stubs of its latest Create call in the locator, not
    // one pair per controller.
    std::shared_ptr<UI::EventButtonControllerBase> Create(EventType type, const ButtonControllersTestsSetup& setup) {
        auto tower = std::make_shared<ButtonControllersTestsTower>();
        tower->playable = setup.towerPlayable;
        auto food = std::make_shared<ButtonControllersTestsFood>();
        food->disabled = setup.foodGiveawayDisabled;
        auto progress = std::make_shared<Player::PlayerProgress>();
        progress->LastRunUnlocked = setup.lastUnlockedLevel;

        EventButtonControllerServices services;
        // The setup is captured by value because callers pass temporaries such as {} that die at
        // the end of the Create expression, while the controller and its services are used later.
        // A reference capture would dangle.
        services.DisableEventsForLockedFeatures = [setup] { return setup.disableLocked; };
        services.AllowCurrencyEvent = [setup] { return setup.allowCurrency; };
        services.TowerOfFortune = tower;
        services.HatchlingFood = food;
        // Shares the fixture's clock, so moving events.time->now after creation moves time for
        // controllers that already exist.
        services.ServerTime = events.time;
        services.Progress = [progress] { return progress; };
        // The bird fever and feather meter services are the registered ones.
        auto fever = std::make_shared<ButtonControllersTestsFever>();
        fever->active = setup.birdFeverActive;
        ::ServiceLocator<IBirdFeverMultipliers>::SetService(fever);
        ::ServiceLocator<IFeatherMeterEventController>::SetService(
            std::make_shared<ButtonControllersTestsFeatherMeter>());
        // The coin rush is granted access and the bracket tournament below is refused it, which
        // gives the table one kind of each outcome. No provider is set for the arena coin rush,
        // and its case depends on that gap.
        services.AQBCoinRushAccess = [](const ButtonEventPtr&) {
            return std::make_shared<ButtonControllersTestsAccess>(true);
        };
        services.BracketTournamentAccess = [] { return std::make_shared<ButtonControllersTestsAccess>(false); };
        EventButtonControllerFactory factory(notifications, events.controller, nullptr, services);

        auto event = MakeEvent(type, setup.data);
        return factory.CreateController(event);
    }

    // Builds an event that started an hour ago and ends in five hours, the last two of them grace.
    // With now at 12:00 it starts at 11:00, play ends at 15:00 and the event ends at 17:00.
    std::shared_ptr<const ButtonTestsModels::Event> MakeEvent(EventType type, std::string data = "{}") {
        auto event = Events::Testing::MakeEvent(events.time->now - TimeSpan::FromHours(1),
                                                events.time->now + TimeSpan::FromHours(5), type);
        event.GracePeriod = TimeSpan::FromHours(2);
        event.Data = std::move(data);
        return std::make_shared<const ButtonTestsModels::Event>(std::move(event));
    }

    Events::Testing::ContentEvents events;
    // Initialised from events, so it must stay declared after it: members are constructed in
    // declaration order.
    std::shared_ptr<EventNotificationService> notifications =
        std::make_shared<EventNotificationService>(events.time, events.provider);
};

// Runs one table over the kinds; a row gives the kind, the switches that differ from the defaults,
// and whether the button shows. Rows for one kind differ in a single condition where possible, so
// a failing name points at the rule that broke.
TEST_F(EventButtonControllersTest, EachKindDecidesWhetherItsButtonIsShown) {
    struct Case {
        const char* name;
        EventType type;
        ButtonControllersTestsSetup setup;
        bool shown;
    };
    ButtonControllersTestsSetup locking;
    // Has an effect only in combination with a locked feature. The tower stays locked in the
    // default setup too, yet its costume button shows there because this switch is off.
    locking.disableLocked = true;
    // Copied after disableLocked is set, so this setup and lockingFood below keep the switch on
    // and each unlock one feature.
    ButtonControllersTestsSetup lockingPlayable = locking;
    lockingPlayable.towerPlayable = true;
    ButtonControllersTestsSetup lockingFood = locking;
    lockingFood.foodGiveawayDisabled = false;
    ButtonControllersTestsSetup rainbow;
    // Without this field the same kind counts as a normal swap and its button stays hidden.
    rainbow.data = R"({"IsRainbowFeather":true})";
    ButtonControllersTestsSetup currency;
    currency.allowCurrency = true;
    ButtonControllersTestsSetup fever;
    fever.birdFeverActive = true;
    ButtonControllersTestsSetup meterRed;
    meterRed.data = R"({"BirdIdentifier":"red"})";
    ButtonControllersTestsSetup meterBlue;
    meterBlue.data = R"({"BirdIdentifier":"blue"})";
    ButtonControllersTestsSetup towerClimbLow;
    towerClimbLow.data = R"({"MinimumSagaLevel":40})";
    // One level short of the 40 in the data. The next setup copies it and raises the level to
    // exactly 40, which must show the button, so the minimum is inclusive.
    towerClimbLow.lastUnlockedLevel = 39;
    ButtonControllersTestsSetup towerClimbReached = towerClimbLow;
    towerClimbReached.lastUnlockedLevel = 40;

    // An empty setup means all defaults. The costume chest and the super streak run with locking
    // on purpose, to show that hiding locked features leaves kinds without such a feature alone.
    const std::vector<Case> cases = {
        {"tower costume, locked features shown", EventType::GameplayTOFCostumeEvent, {}, true},
        {"tower evolution, locked tower hides", EventType::GameplayTOFEvolutionEvent, locking, false},
        {"tower costume, playable tower", EventType::GameplayTOFCostumeEvent, lockingPlayable, true},
        {"hatchling fever, locked features shown", EventType::HatchlingFever, {}, true},
        {"hatchling fever, no food giveaway", EventType::HatchlingFever, locking, false},
        {"hatchling fever, food giveaway", EventType::HatchlingFever, lockingFood, true},
        {"normal feather swap", EventType::FeatherSwapEvent, {}, false},
        {"rainbow feather swap", EventType::FeatherSwapEvent, rainbow, true},
        {"bracket tournament without access", EventType::BracketTournament, {}, false},
        {"currency event not allowed", EventType::CurrencyEvent, {}, false},
        {"currency event allowed", EventType::CurrencyEvent, currency, true},
        {"coin rush with access", EventType::AQBCoinRushEvent, {}, true},
        {"arena coin rush without an access provider", EventType::ArenaCoinRush, {}, false},
        {"bird fever off", EventType::BirdFever, {}, false},
        {"bird fever on", EventType::BirdFever, fever, true},
        {"feather meter running for its bird", EventType::GamePlayFeatherMeter, meterRed, true},
        {"feather meter not running for its bird", EventType::GamePlayFeatherMeter, meterBlue, false},
        {"costume chest", EventType::CostumeChestEvent, locking, true},
        {"tower climb below its level", EventType::PowerGrind, towerClimbLow, false},
        {"tower climb at its level", EventType::PowerGrind, towerClimbReached, true},
        {"any other kind", EventType::SuperStreakEvent, locking, true},
    };
    for (const Case& c : cases) {
        auto controller = Create(c.type, c.setup);
        // Ends the test before the null pointer would be used on the next line, and names the row
        // that failed.
        ASSERT_NE(controller, nullptr) << c.name;
        EXPECT_EQ(controller->CanDisplayEventButton(), c.shown) << c.name;
    }
    // Kept out of the table because the loop requires a controller for each row, while here the
    // null result is the expected answer.
    EXPECT_EQ(Create(EventType::PickYourFlockEvent, {}), nullptr) << "a pick-your-flock event gets no button";
}

TEST(EventButtonControllerServicesTest, TheBootcampCoinRushDefaultsToItsOwnAccessRule) {
    // Starts from services with nothing set, so whatever access rule is present afterwards was
    // filled in by Resolved.
    EventButtonControllerServices resolved = EventButtonControllerServices{}.Resolved();
    ASSERT_TRUE(resolved.AQBCoinRushAccess) << "without it the coin rush's button never shows";
    // Checks the concrete type of the provider, not its verdict, so a null event is enough to ask
    // for it.
    EXPECT_NE(std::dynamic_pointer_cast<::Brask::Tezra::Events::AQBCoinRush::AQBCoinRushAccessProvider>(
                  resolved.AQBCoinRushAccess(nullptr)),
              nullptr);
}

TEST_F(EventButtonControllersTest, DatesAndOverlayTextFollowTheKind) {
    ButtonControllersTestsSetup fever;
    fever.birdFeverActive = true;
    auto feverButton = Create(EventType::BirdFever, fever);
    EXPECT_EQ(feverButton->OptionalOverlayingText(), "x3");

    auto other = Create(EventType::SuperStreakEvent, {});
    // A reference into the event held by the controller, so other must stay alive for as long as
    // the dates are compared.
    const ButtonTestsModels::Event& event = other->Event();
    EXPECT_EQ(other->OptionalOverlayingText(), "");
    EXPECT_EQ(other->ButtonStartDate(), event.StartDate);
    // Play ends where the grace period begins: five hours ahead less two hours of grace gives
    // three hours from now.
    EXPECT_EQ(other->ButtonCompletedDate(), event.EndDate - event.GracePeriod);
    EXPECT_EQ(other->ButtonEndDate(), event.EndDate) << "others keep their button through the grace period";

    ButtonControllersTestsSetup currency;
    currency.allowCurrency = true;
    auto currencyButton = Create(EventType::CurrencyEvent, currency);
    // Compares with the super streak's event although the currency button has its own. Both were
    // made from the same unmoved clock with the same offsets, so their dates agree; moving the
    // clock before this point would break the check.
    EXPECT_EQ(currencyButton->ButtonEndDate(), event.EndDate - event.GracePeriod)
        << "a currency event's button ends with play";

    ButtonControllersTestsSetup towerClimb;
    // Level 1 equals the default unlocked level, so the level rule is met and the later hiding can
    // come from the time alone.
    towerClimb.data = R"({"MinimumSagaLevel":1})";
    auto towerClimbButton = Create(EventType::PowerGrind, towerClimb);
    EXPECT_TRUE(towerClimbButton->CanDisplayEventButton());
    EXPECT_EQ(towerClimbButton->ButtonEndDate(),
              towerClimbButton->Event().EndDate - towerClimbButton->Event().GracePeriod)
        << "the tower climb's button ends with play";
    // Lands exactly on the end of play, three hours after creation, so the check below also fixes
    // the boundary: the first instant of grace already hides the button.
    events.time->now = events.time->now + TimeSpan::FromHours(3);
    EXPECT_FALSE(towerClimbButton->CanDisplayEventButton()) << "the tower climb hides in its grace period";
}

// Changes one condition at a time with the others met, then checks scheduling. The data, power and
// access flag are shared with the services, so a change shows up in the next controller that make
// builds.
TEST_F(EventButtonControllersTest, AMiniMetaButtonNeedsAccessFlockPowerAndALeaderboardAndSchedulesItsBadgeOnce) {
    auto data = std::make_shared<MiniMetaEventData>();
    auto power = std::make_shared<ButtonControllersTestsFlockPower>();
    bool accessible = true;
    // One event across every build of the list, as the fetcher hands it out.
    auto event = MakeEvent(EventType::MiniMetaEvent, R"({"MinimumFlockPower":100})");
    // Captures by reference, so assigning a new event further down changes what later calls build
    // for. Each call makes a new factory and controller, but they all use the fixture's one
    // notification service.
    auto make = [&] {
        EventButtonControllerServices services;
        services.MiniMetaAccess = [&accessible] { return std::make_shared<ButtonControllersTestsAccess>(accessible); };
        services.TotalFlockPower = [power] { return power; };
        services.MiniMetaData = [data](const ButtonTestsModels::Event&) { return data; };
        EventButtonControllerFactory factory(notifications, events.controller, nullptr, services);
        return factory.CreateController(event);
    };

    // Well above the required 100, which leaves the leaderboard key as the one unmet condition in
    // the next two checks.
    power->power = 150;
    EXPECT_FALSE(make()->CanDisplayEventButton()) << "no leaderboard key";
    data->LeaderboardDetails().LeaderboardKey = "";
    EXPECT_FALSE(make()->CanDisplayEventButton()) << "an empty leaderboard key";
    data->LeaderboardDetails().LeaderboardKey = "board";
    EXPECT_TRUE(make()->CanDisplayEventButton());
    power->power = 99;
    EXPECT_FALSE(make()->CanDisplayEventButton()) << "too little flock power";
    // Exactly the minimum, so the missing access is meant to be the reason for hiding here.
    power->power = 100;
    accessible = false;
    EXPECT_FALSE(make()->CanDisplayEventButton()) << "no access";

    // Three builds of the list: one saved date, at the end of play.
    std::shared_ptr<UI::EventButtonControllerBase> controller;
    // Access is still false from the check above, and the date is expected all the same:
    // scheduling does not wait for the button to be displayable.
    for (int build = 0; build < 3; ++build) {
        controller = make();
        controller->ScheduleBadgeNotifications();
    }
    std::optional<std::vector<Runtime::DateTime>> dates =
        events.data->GetEventNotificationData(controller->Event().Id());
    ASSERT_TRUE(dates.has_value());
    // Comparing the whole list catches duplicates: if each of the three builds added its date,
    // there would be three equal entries instead of one.
    EXPECT_EQ(*dates, std::vector<Runtime::DateTime>{controller->ButtonCompletedDate()});

    data->HasCollectedReward = true;
    // A new event is needed because the previous one already has a date saved under its id, which
    // would hide whether this controller scheduled anything.
    event = MakeEvent(EventType::MiniMetaEvent, R"({"MinimumFlockPower":100})");
    auto collected = make();
    collected->ScheduleBadgeNotifications();
    EXPECT_FALSE(events.data->GetEventNotificationData(collected->Event().Id()).has_value())
        << "a collected reward schedules nothing";
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
