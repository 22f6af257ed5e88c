/*
 * Drives ActionClaimLevelRewards through whole claims, with fakes for the services around it. The
 * fixture fills the action's Services with lambdas that read and count in the fixture's own
 * fields, so a test sets fields, builds an action with Action and runs it with Claim. Claim asks
 * ConditionPassed first, then starts Execute as a coroutine on a scene object and steps the engine
 * loop until it ends. Preferences, action records and recording vectors outlast a single claim, so
 * tests that claim in a loop clear what would disturb the next round. A last test outside the
 * fixture takes its Services from Resolve and checks that they reach what the service locator
 * holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/level/LevelCatalogue.h"
#include "game/ports/shell/StateServices.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "saga/ports/store/Offers.h"
#include "saga/catalogue/LevelPickups.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "shell/startup/LevelRewardStartupAction.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "shell/tutorials/FeatureUnlockedFtue.h"
#include "shell/tests/ShellFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;

// Adds nothing to Behaviour; a coroutine needs some object in the scene to be started on.
class LevelRewardActionTestsHost final : public Engine::Behaviour {};

// Wraps a routine so that a test can see when it has ended. Both parameters are taken by value
// because the coroutine goes on running after the call has returned, and the flag is shared so
// that it stays alive for whichever side finishes last.
Engine::Routine LevelRewardActionTestsRunToEnd(Engine::Routine routine, std::shared_ptr<bool> done) {
    // The flag below is reached only once the inner routine has run to its end, so a claim stuck
    // at a wait leaves it false.
    co_yield std::move(routine);
    *done = true;
}

// Has a world map button and nothing else: the other buttons are null and the enabled checks
// answer false.
class LevelRewardActionTestsButtons final : public IStartScreenButtonProvider {
public:
    explicit LevelRewardActionTestsButtons(Engine::GameObject* worldMap) : m_worldMap(worldMap) {}
    bool HasAnyEventButtons() override { return false; }
    Engine::GameObject* DailyChallengeEventButton() override { return nullptr; }
    Engine::GameObject* DailyScoreEventButton() override { return nullptr; }
    Engine::GameObject* ClansButton() override { return nullptr; }
    UI::ITutorialButton* GachasButton() override { return nullptr; }
    UI::ITutorialButton* RezidEdUrereruButton() override { return nullptr; }
    Engine::GameObject* WorldMapButton() override { return m_worldMap; }
    bool IsClanButtonEnabled() override { return false; }
    bool IsArenaButtonEnabled() override { return false; }

private:
    Engine::GameObject* m_worldMap;
};

// Stands in for the offer screen: it checks how the action opens it, notes the offer and ends at
// once, so a claim does not wait for a player to close anything. The last parameter, a callback,
// is dropped without being called.
class RecordingOffers final : public Offers::OfferPopupHandler {
public:
    Engine::Routine ShowOfferScreen(bool silent, std::shared_ptr<Offers::OfferBase> offer,
                                    Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::UIInteractionLayer>,
                                    Engine::Transform*, bool multiPopup, std::function<void()>) override {
        EXPECT_TRUE(silent);
        EXPECT_EQ(entryPoint, Shop::IAPScreenEntryPointType::SpecialOffer);
        EXPECT_FALSE(multiPopup);
        shown.push_back(offer);
        // Makes the function a coroutine; without it there would be no Routine to return.
        co_return;
    }
    std::vector<std::shared_ptr<Offers::OfferBase>> shown;
};

// Hands out a copy of the list in the order the test gave it, which matters where several offers
// compete.
class OfferList final : public Offers::IOfferController {
public:
    std::vector<std::shared_ptr<Offers::OfferBase>> ActiveOffers() override { return offers; }
    std::vector<std::shared_ptr<Offers::OfferBase>> offers;
};

// Holds the state behind the faked services. The lambdas capture this and read the fields when
// they are called, so a changed field counts even for an action built earlier. A replaced member
// of s must be in place before Action is called, since that is where s goes to the constructor.
class LevelRewardTest : public EngineTests::EngineTest {
protected:
    LevelRewardTest() {
        // Preferences are reached through static calls and not through the fixture, so the mark
        // left by an earlier test has to go for this one to start on a device that has not shown
        // the animation.
        Engine::PlayerPrefs::DeleteKey(ActionClaimLevelRewards::HasSeenStarAnimationKey);
        // The same number as in ReturnedFromLevel and in the id "level-7", so the level data and
        // the start-up state describe one level.
        level.TotalLevelNumber = 7;
        level.LevelProxy = std::make_shared<Level::LevelProxy>(metadata(), nullptr);
        s.ShouldPlaySagaLevelsFromStartScreen = [this] { return tweak; };
        s.StarsGained = [this] { return stars; };
        s.TryGetPickupForLevel = [this](int32_t) { return pickup; };
        // Gives the same level whatever number is asked for.
        s.GetLevelData = [this](int32_t n) -> std::optional<Saga::LevelData> {
            asked.push_back(n);
            return level;
        };
        s.TryGetPreviousLevelWithUnclaimedPickup = [this] { return previous; };
        s.StarLevelBar = [this] { return bar; };
        s.FocusOn = [this](Engine::Transform*) { ++focuses; };
        s.RemoveFocus = [this] { ++focusRemovals; };
        s.SaveDocument = [this] { ++saves; };
        s.Coordinator = coordinator;
        // The popups return completed tasks, so the claim goes straight on instead of waiting for
        // a player.
        s.ShowBirdUnlockPopup = [this](Cards::CardTypes, bool, Player::Ports::Game::BirdUnlockSource, std::string) {
            ++birdPopups;
            return Runtime::CompletedTask();
        };
        // Keeps the count the popup is given, which is where a token bonus shows: 5 tokens with a
        // bonus of one half arrive here as 8.
        s.ShowChestPopup = [this](LevelPickup shown, std::shared_ptr<Level::LevelProxy>) {
            chests.push_back(shown.Count);
            return Runtime::CompletedTask();
        };
        s.Costumes = [this] { return costumes; };
        s.IsSetCompleted = [](const std::string&) { return false; };
        s.ShowAdvisor = [this](const std::string& key, float) { advised.push_back(key); };
        // Joins id and count into one string, such as "level-7:0", so a single comparison checks
        // both.
        s.SendLevelPickupEvent = [this](const std::string& id, const LevelPickup& p) {
            pickupEvents.push_back(id + ":" + std::to_string(p.Count));
        };
        s.OfferController = offers;
        // Two hat sets, which a costume pickup picks by its count: 0 is the first, 1 the second,
        // and -1 lies outside the list.
        costumes->SagaCostumePickupHatSetIds = {"pirate", "knight"};
        // A fixed clock lets a recorded execution time be compared for equality.
        time.now = Runtime::DateTime(2026, 5, 1, 10, 0, 0, Runtime::DateTimeKind::Utc);
    }
    static Level::LevelDefinitionMetadata metadata() {
        Level::LevelDefinitionMetadata m;
        m.ID = "level-7";
        return m;
    }
    // The start screen as entered after completing level 7.
    std::shared_ptr<StartScreen::StartupParams> ReturnedFromLevel(bool completed = true) {
        auto params = std::make_shared<StartScreen::StartupParams>();
        // With completed false the entry action is still ReturnFromLevel, yet
        // HaveReturnedFromLevel must answer false.
        params->StartScreenStateInfo = std::make_shared<StartScreenStateInfo>(
            StartScreenEntryAction::ReturnFromLevel, completed, 7, false, Runtime::Guid(), false);
        params->StartScreenInteractionLayer = layer;
        params->StartScreenButtonProvider = std::make_shared<LevelRewardActionTestsButtons>(Make("WorldMapButton"));
        params->OfferPopupHandler = offerScreens;
        return params;
    }
    // Builds an action over the current services. Null params stand for a start without start-up
    // parameters. ReadyToTrigger hands over the records and the clock; with ready false the action
    // has no records and so offers nothing.
    std::unique_ptr<ActionClaimLevelRewards> Action(std::shared_ptr<StartScreen::StartupParams> params,
                                                    bool ready = true) {
        auto action = std::make_unique<ActionClaimLevelRewards>(s);
        action->StartupParams = std::move(params);
        action->Config.Id = ActionClaimLevelRewards::Id;
        if (ready) action->ReadyToTrigger(records, time);
        return action;
    }
    // Checks the condition and runs the action to its end.
    void Claim(ActionClaimLevelRewards& action) {
        // A failed assertion here leaves this helper but not the calling test, which goes on with
        // its own checks.
        ASSERT_TRUE(action.ConditionPassed());
        auto done = std::make_shared<bool>(false);
        host->StartCoroutine(
            LevelRewardActionTestsRunToEnd(action.Execute(std::make_shared<StartupActionContext>()), done));
        // The bound of 200 steps of 0.1, or 20 in loop time, turns a routine that never ends into
        // a failure instead of a hang.
        for (int i = 0; i < 200 && !*done; ++i) loop.Step(0.1);
        ASSERT_TRUE(*done);
    }
    // Leaving out the conditions gives an offer without a condition list, which the action may
    // choose.
    static std::shared_ptr<Offers::OfferBase> Offer(
        std::string id, std::optional<std::vector<Offers::OfferCondition>> conditions = {}) {
        return Offers::Tests::MakeOffer(std::move(id), {}, std::move(conditions));
    }

    LevelRewardActionTestsHost* host = MakeWith<LevelRewardActionTestsHost>("host");
    Profile::Testing::FakeStarLevelBar* bar = MakeWith<Profile::Testing::FakeStarLevelBar>("stars");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    std::shared_ptr<RecordingOffers> offerScreens = std::make_shared<RecordingOffers>();
    std::shared_ptr<Flock::CostumeConfiguration> costumes = std::make_shared<Flock::CostumeConfiguration>();
    // The action records, shared by the actions a test builds. An offer shown by one claim is
    // therefore known to the next unless the test clears it.
    ShellTests::HeldSection<Player::StartupData> records;
    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
    ActionClaimLevelRewards::Services s;
    // With these defaults there are no stars and no earlier pickup, so a completed return from a
    // level is what lets the claim apply.
    bool tweak = true;
    int32_t stars = 0;
    Saga::LevelPickupResult pickup;
    Saga::LevelData level;
    std::optional<Saga::LevelData> previous;
    std::shared_ptr<OfferList> offers = std::make_shared<OfferList>();
    std::vector<int32_t> asked, chests;
    std::vector<std::string> advised, pickupEvents;
    int focuses = 0, focusRemovals = 0, saves = 0, birdPopups = 0;
};

TEST_F(LevelRewardTest, TheClaimAppliesWithTheTweakAndStarsOrARewardableLevel) {
    struct Case {
        bool tweak;
        int32_t stars;
        bool returned;
        bool previousPickup;
        bool applies;
    };
    // The first case has no reason to claim. The second has all three reasons but the tweak is
    // off, which outweighs them. The last three have the tweak and one reason each: stars, a
    // return from a level, or an earlier level with an unclaimed pickup.
    for (const Case& c :
         {Case{true, 0, false, false, false}, Case{false, 3, true, true, false}, Case{true, 2, false, false, true},
          Case{true, 0, true, false, true}, Case{true, 0, false, true, true}}) {
        tweak = c.tweak;
        stars = c.stars;
        // The fixture is shared by the cases, so a level set by one of them must not reach the
        // next.
        previous.reset();
        if (c.previousPickup) previous = level;
        auto action = Action(c.returned ? ReturnedFromLevel() : nullptr);
        EXPECT_EQ(action->ConditionPassed(), c.applies)
            << c.tweak << " " << c.stars << " " << c.returned << " " << c.previousPickup;
    }
    // A return without completing the level is no return from a level.
    EXPECT_FALSE(Action(ReturnedFromLevel(false))->HaveReturnedFromLevel());
}

TEST_F(LevelRewardTest, TheWorldMapFocusHappensOncePerDeviceAndTheStarsAreAddedWhileTheScreenIsBlocked) {
    stars = 2;
    // The layer has to be on the coordinator before its interaction can be asked about below.
    coordinator->PushLayer(layer);
    auto first = Action(ReturnedFromLevel());
    // Does by hand what Claim does, because the blocked screen has to be seen in the middle of the
    // run.
    ASSERT_TRUE(first->ConditionPassed());
    auto done = std::make_shared<bool>(false);
    host->StartCoroutine(
        LevelRewardActionTestsRunToEnd(first->Execute(std::make_shared<StartupActionContext>()), done));
    // Checked before the first loop step, so the block must be set while the coroutine is being
    // started and not a frame later.
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get())) << "the start screen is blocked by the meter";
    for (int i = 0; i < 30 && !*done; ++i) loop.Step(0.1);
    ASSERT_TRUE(*done);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(focusRemovals, 1);
    // One particle per star gained, here 2; the second claim adds 2 more and brings the total to
    // 4.
    EXPECT_EQ(bar->StarParticlesPlayed(), 2);
    EXPECT_EQ(saves, 1) << "the document is saved once the stars are in";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ActionClaimLevelRewards::HasSeenStarAnimationKey), 1);

    // The temporary action lives until the end of this statement, and Claim returns only after the
    // routine has ended or the steps have run out.
    Claim(*Action(ReturnedFromLevel()));
    EXPECT_EQ(focuses, 1) << "once per device";
    EXPECT_EQ(bar->StarParticlesPlayed(), 4) << "the particles play every time";

    // Without start-up parameters the first animation only marks the preference.
    Engine::PlayerPrefs::DeleteKey(ActionClaimLevelRewards::HasSeenStarAnimationKey);
    // Still applies without parameters because stars is 2. There is no screen to focus on, so the
    // focus count stays at 1 while the preference is set again.
    Claim(*Action(nullptr));
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ActionClaimLevelRewards::HasSeenStarAnimationKey), 1);
}

TEST_F(LevelRewardTest, OnlyPickupsThatKeepThePlayerOnTheStartScreenLeadToTheOfferStep) {
    ::TestSupport::ExpectLoggedErrors expected;  // the bird keys find no reward system here
    // The first two types take the player away from the start screen and end without an offer; the
    // last two go on to the offer step.
    for (LevelPickupType type :
         {LevelPickupType::Card, LevelPickupType::GuestBirdKey, LevelPickupType::Token, LevelPickupType::Spell}) {
        // The assertions of Claim sit in a helper, so the trace is what tells the failing type.
        SCOPED_TRACE(static_cast<int>(type));
        offerScreens->shown.clear();
        // The Token round records "spring" as shown. Without this the Spell round would find that
        // record and skip the offer.
        records.value->ActionsData.clear();
        offers->offers = {Offer("spring")};
        pickup = LevelPickup{type, "", 1};
        Claim(*Action(ReturnedFromLevel()));
        const bool leaves = type == LevelPickupType::Card || type == LevelPickupType::GuestBirdKey;
        EXPECT_EQ(offerScreens->shown.size(), leaves ? 0u : 1u);
    }
}

TEST_F(LevelRewardTest, AnOfferWithAStartupConditionOrARecordIsNeverChosenAndTheChosenOneIsRecorded) {
    // Thirty days old, to show that an offer is ruled out by having a record at all, however old.
    records.value->ActionsData.push_back({"ActionShowOfferPopup_recorded", time.now.AddDays(-30)});
    using Offers::OfferCondition;
    // The Startup condition rules the offer out even next to a condition that the chosen offer has
    // too.
    auto startup = Offer("startup", std::vector{OfferCondition::UnlockedWrenna, OfferCondition::Startup});
    auto chosen = Offer("chosen", std::vector{OfferCondition::UnlockedWrenna});
    // The offer to be chosen stands last, so the action must pass over both others to reach it.
    offers->offers = {startup, Offer("recorded"), chosen};
    Claim(*Action(ReturnedFromLevel()));
    ASSERT_EQ(offerScreens->shown.size(), 1u);
    EXPECT_EQ(offerScreens->shown[0], chosen);
    // The record from the start of the test plus the new one at the end.
    ASSERT_EQ(records.value->ActionsData.size(), 2u);
    EXPECT_EQ(records.value->ActionsData[1].Id, "ActionShowOfferPopup_chosen");
    EXPECT_EQ(records.value->ActionsData[1].LastTimeExecuted, time.now);
    EXPECT_EQ(ActionClaimLevelRewards::GetActionIdForOffer("x"), "ActionShowOfferPopup_x");

    // Without ReadyToTrigger (the queue never calls it) there are no records to read: no offer.
    offerScreens->shown.clear();
    // This offer has neither a record nor a condition, so the missing ReadyToTrigger is the one
    // thing that can keep it from being shown.
    offers->offers = {Offer("fresh")};
    Claim(*Action(ReturnedFromLevel(), false));
    EXPECT_TRUE(offerScreens->shown.empty());
}

TEST_F(LevelRewardTest, AFeatureUnlockShowsItsPopupThenPlaysEveryQueuedTutorialOverTheStartScreensButtons) {
    using Feature = FeatureUnlock::FeatureUnlock;
    // Starts with two queued tutorials, of which the action can play Clans but reports GuestBirds
    // as unsupported.
    auto tutorials = std::make_shared<ShellTests::QueuedTutorials>();
    tutorials->queue = {Feature::Clans, Feature::GuestBirds};
    s.FeatureUnlockTutorials.Tutorials = tutorials;
    std::vector<std::shared_ptr<IStartScreenButtonProvider>> tutorialButtons;
    // Notes the buttons it is given and returns no handler, so the claim must also get to its end
    // without one.
    s.FeatureUnlockTutorials.CreateFtueHandler = [&](std::shared_ptr<IStartScreenButtonProvider> buttons) {
        tutorialButtons.push_back(std::move(buttons));
        return std::shared_ptr<FeatureUnlocked::FTUE::FeatureUnlockFtueHandler>();
    };
    int unlocks = 0;
    s.UnlockFeature = [&](LevelPickup, std::shared_ptr<Level::LevelProxy>) {
        ++unlocks;
        // Checked inside the popup call, since the order could no longer be told once the claim is
        // over.
        EXPECT_TRUE(tutorials->seen.empty()) << "the unlock popup comes first";
        return Runtime::CompletedTask();
    };
    pickup = LevelPickup{LevelPickupType::FeatureUnlock, "", 1};
    // Kept in a variable so that its button provider can be compared with the one the handler was
    // asked for.
    std::shared_ptr<StartScreen::StartupParams> params = ReturnedFromLevel();
    ::TestSupport::ExpectLoggedErrors unsupported("Feature unlock type not supported: GuestBirds");
    Claim(*Action(params));
    EXPECT_EQ(unlocks, 1);
    // The unsupported tutorial counts as seen as well: it does not stay in the queue to come up
    // again.
    EXPECT_EQ(tutorials->seen, (std::vector<Feature>{Feature::Clans, Feature::GuestBirds}));
    EXPECT_TRUE(tutorials->queue.empty());
    // One entry although two tutorials were queued, and it is the very provider from the start-up
    // parameters.
    EXPECT_EQ(tutorialButtons, std::vector{params->StartScreenButtonProvider});
    EXPECT_EQ(unsupported.Count(), 1u);
}

TEST_F(LevelRewardTest, AHatPickupAnnouncesOnlyTheFirstHatAndAlwaysSendsThePickupEvent) {
    ::TestSupport::ExpectLoggedErrors expected;  // the hat set index -1 is logged
    // The count is the index of the hat set. Index 0 is announced, index 1 is not, and -1 names no
    // set and is logged, yet the event goes out in all three rounds.
    for (int32_t count : {0, 1, -1}) {
        advised.clear();
        pickupEvents.clear();
        pickup = LevelPickup{LevelPickupType::Costume, "red", count};
        Claim(*Action(ReturnedFromLevel()));
        EXPECT_EQ(advised.size(), count == 0 ? 1u : 0u) << count;
        if (count == 0) {
            EXPECT_EQ(advised[0], "Slingshot-Window-Header");
        }
        EXPECT_EQ(pickupEvents, std::vector<std::string>{"level-7:" + std::to_string(count)});
    }
    // The 2 is the number of hat sets the fixture configures.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "names hat set -1 of 2"));
}

TEST_F(LevelRewardTest, TheTokenBonusIsTakenInSinglePrecisionWithTiesToEven) {
    struct Case {
        int32_t count;
        float bonus;
        int32_t tokens;
    };
    // Each result is the count times one plus the bonus. 3 gives 4.5 and 10 gives 12.5, which go
    // down to the even 4 and 12, while 5 gives 7.5 and goes up to the even 8. Rounding halves up
    // would give 5 and 13 instead. 4 gives exactly 6, and no bonus leaves 3 as it is.
    for (const Case& c :
         {Case{3, 0.5f, 4}, Case{5, 0.5f, 8}, Case{4, 0.5f, 6}, Case{10, 0.25f, 12}, Case{3, 0.0f, 3}}) {
        EXPECT_EQ(ActionClaimLevelRewards::TokensWithBonus(c.count, c.bonus), c.tokens) << c.count << " " << c.bonus;
    }
    // Only with the extra-tokens bonus unlocked.
    s.PercentExtraTokensFromPickups = [] { return 0.5f; };
    // The bonus is one half in both rounds; while it is locked the 5 tokens must stay 5.
    for (bool bonus : {false, true}) {
        s.HasExtraTokensBonus = [bonus] { return bonus; };
        chests.clear();
        pickup = LevelPickup{LevelPickupType::Token, "", 5};
        Claim(*Action(ReturnedFromLevel()));
        EXPECT_EQ(chests, std::vector<int32_t>{bonus ? 8 : 5});
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen

namespace Brask::Tezra::StartScreen {
namespace {

// An event bus that keeps the level pickup events sent through it and ignores other types.
class PickupEvents final : public GameStates::IEventManager {
public:
    std::vector<Player::Ports::Game::LevelPickupEventArgs> sent;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The event arrives as an untyped pointer, so the cast below is valid only after the type
        // has matched. Comparing addresses relies on TypeOf giving the same object for the same
        // type. The event is stored as a copy, so the test can read it after the sender is done.
        if (&type == &Runtime::TypeOf<Player::Ports::Game::LevelPickupEventArgs>())
            sent.push_back(*static_cast<const Player::Ports::Game::LevelPickupEventArgs*>(event));
    }
    // Handlers are not kept, so nobody is told of an event; the test reads the list instead.
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 0; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey) override {}
};

// The resolved action reaches the game's own services: the key controller of the pickup provider
// and the event bus for the hat pickup.
TEST(LevelRewardResolveTest, TheKeyClaimGoesToThePickupProvidersControllerAndThePickupEventToTheBus) {
    auto birdUnlock = std::make_shared<ShellTests::HeldSection<Player::BirdUnlockData>>();
    auto progress = std::make_shared<ShellTests::HeldSection<Player::PlayerProgress>>();
    Saga::SagaPickupProvider::Services services;
    services.BirdUnlockData = birdUnlock;
    services.Progress = progress;
    // Level 2 is the unlock level whose key is claimed below.
    services.BirdUnlocks.CoreBirdUnlockLevels = {2};
    auto pickups = std::make_shared<Saga::SagaPickupProvider>(std::move(services));
    auto events = std::make_shared<PickupEvents>();
    ::ServiceLocator<Saga::SagaPickupProvider>::SetService(pickups);
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    // Both services are in the locator before this call and stay there until the claims are done,
    // so it does not matter whether they are looked up here or at the claim.
    ActionClaimLevelRewards::Services s = ActionClaimLevelRewards::Resolve(nullptr);

    // Calling an empty std::function throws, so a service left unset is reported here first.
    ASSERT_TRUE(s.ClaimBirdKey);
    s.ClaimBirdKey(2);
    // The claim must land in the section held by the registered provider, which shows that the
    // action does not keep a list of its own.
    EXPECT_EQ(birdUnlock->value->ClaimedCoreBirdSagaLevelUnlocks, std::vector<int32_t>{2});

    ASSERT_TRUE(s.SendLevelPickupEvent);
    s.SendLevelPickupEvent("Level7", LevelPickup{LevelPickupType::Costume, "DarEzid", 1});
    ASSERT_EQ(events->sent.size(), 1u);
    EXPECT_EQ(events->sent[0].LevelID, "Level7");
    // The pickup is reached through a pointer, so it is checked before it is read.
    ASSERT_TRUE(events->sent[0].Pickup);
    EXPECT_EQ(events->sent[0].Pickup->Value, "DarEzid");

    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    ::ServiceLocator<Saga::SagaPickupProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
