// The pickup point between two levels: its visual, the delayed collection on arrival, the handout
// of each pickup type and where the avatar goes afterwards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Enum.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMapPickup.h"
#include "saga/map/tests/MapTestSupport.h"
#include "saga/ports/social/FeatureUnlocker.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/testing/OperationFrames.h"

namespace Brask::Tezra::Saga {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;
using RewardType = Rewards::RewardModels::RewardType;
using RewardSource = Rewards::RewardModels::RewardSource;

// Keeps integers only: string writes are dropped and string reads return nothing or the fallback.
// The tests fill `ints` directly to make a feature's popup count as already shown.
class ChapterScreenPickupPointTestsMemoryStore final : public ::IObjectStore {
public:
    std::map<std::string, int32_t> ints;
    void SetString(const std::string&, const std::string&) override {}
    std::string GetString(const std::string&) override { return {}; }
    std::string GetString(const std::string&, const std::string& fallback) override { return fallback; }
    // The count check comes first because operator[] would insert a zero for a missing key, and
    // HasKey would then report it as stored.
    int32_t GetInt(const std::string& key, int32_t fallback) override { return ints.count(key) ? ints[key] : fallback; }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; }
    bool HasKey(const std::string& key) override { return ints.count(key) > 0; }
    void Persist() override {}
    void DeleteKey(const std::string& key) override { ints.erase(key); }
};

// Builds plain rewards from a description or a type and amount; the other forms are not used.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> ChapterScreenPickupPointTestsFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // An entry form other than Data or Typed throws, so a handout that builds its reward in
    // another way shows up as an error instead of passing with a plain reward.
    factory->build = [](const Fake::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Fake::Entry::Data && call.entry != Fake::Entry::Typed)
            throw Runtime::NotImplementedException();
        return std::make_shared<Cards::Testing::PlainReward>(call.type, call.amount);
    };
    factory->buildList = [](const std::vector<Rewards::RewardData>&, RewardSource) -> Rewards::RewardList {
        throw Runtime::NotImplementedException();
    };
    return factory;
}

// Every reward built, as "Type amount" (with the identifier of the metadata when there is one).
std::vector<std::string> ChapterScreenPickupPointTestsCreated(const Rewards::Testing::FakeRewardFactory& factory) {
    std::vector<std::string> created;
    for (const auto& call : factory.calls) {
        std::string entry = Runtime::EnumToString(call.type) + " " + std::to_string(call.amount);
        // Metadata is looked at for typed calls only. Feathers for a bird become "Feathers 20
        // RedBird", while a typed call without an identifier stays at type and amount, such as
        // "BirdKey 1".
        if (call.entry == Rewards::Testing::FakeRewardFactory::Entry::Typed && call.data.count("Identifier"))
            entry += " " + Rewards::ValueText(call.data.at("Identifier"));
        created.push_back(entry);
    }
    return created;
}

// An empty coroutine for the interface members that must return a routine but play no part in
// these tests.
Engine::Routine ChapterScreenPickupPointTestsNothing() { co_return; }

// Hands out at once, consuming each reward successfully.
class ChapterScreenPickupPointTestsRecordingRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = RewardSource;
    // Counts calls of the first GiveRewardsAsync overload only; the other ways to hand out rewards
    // leave it unchanged.
    int handouts = 0;

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source source,
                                         Rewards::RewardCallbackData callbackData, int32_t renderQueue,
                                         Rewards::RewardSourceInfoPtr, bool registration) override {
        // These expectations sit in the fake, so they hold for each test whose pickup reaches this
        // overload: the source is the level pickup, the render queue is -1 and registration is on.
        EXPECT_EQ(source, Source::LevelPickup);
        EXPECT_EQ(renderQueue, -1);
        EXPECT_TRUE(registration);
        ++handouts;
        // Each reward is reported as consumed before the finished task is returned, so whatever
        // the caller does on consumption has already happened when it resumes.
        for (const auto& reward : rewards) {
            if (callbackData.OnConsume) callbackData.OnConsume(reward, true);
        }
        return Runtime::CompletedTask();
    }
    // Grants nothing and reports no consumption. A handout that came this way would leave
    // `handouts` at 0 and never call OnConsume.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return ChapterScreenPickupPointTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return ChapterScreenPickupPointTestsNothing();
    }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return ChapterScreenPickupPointTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return ChapterScreenPickupPointTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return ChapterScreenPickupPointTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return ChapterScreenPickupPointTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return ChapterScreenPickupPointTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }
};

// The base gets no launchers, so the only answer that matters is the switch. It starts off; tests
// turn it on before the avatar arrives to take the path of a launchable feature.
class ChapterScreenPickupPointTestsPods final : public FeaturePodLaunchService {
public:
    ChapterScreenPickupPointTestsPods() : FeaturePodLaunchService(nullptr, Launchers{}) {}
    bool IsConfigEnabled() override { return enabled; }
    bool enabled = false;
};

// Writes the creation of an unlocker and its use into one list, so a test can check the order of
// the two and whether a completion callback was passed along.
class RecordingUnlockers final : public Social::IFeatureUnlockerFactory {
public:
    class Unlocker final : public Social::IFeatureUnlocker {
    public:
        explicit Unlocker(RecordingUnlockers& owner) : m_owner(owner) {}
        Runtime::Task<void> UnlockFeature(std::function<void()> onEnd) override {
            // The two texts tell apart the calls with and without an end callback; the callback
            // then runs at once, before the task is returned.
            m_owner.calls.push_back(onEnd ? "unlock with end" : "unlock");
            if (onEnd) onEnd();
            return Runtime::CompletedTask();
        }

    private:
        // A plain reference back to the factory, which must therefore outlive the unlockers it
        // made.
        RecordingUnlockers& m_owner;
    };
    std::shared_ptr<Social::IFeatureUnlocker> Create(std::shared_ptr<Level::LevelProxy>, LevelPickup pickup) override {
        calls.push_back("create " + pickup.Value);
        return std::make_shared<Unlocker>(*this);
    }
    std::vector<std::string> calls;
};

// Wires a pickup point to recording fakes. What happens on arrival ends up in plain lists: claims
// in `levelPickups`, built rewards in `factory`, popups in `popups` and pickup events in
// `announced`. Tests change the shared configuration objects before they build or enter a point,
// and those with several cases clear the lists between rounds.
class ChapterScreenPickupPointTest : public EngineTests::EngineTest {
protected:
    ChapterScreenPickupPointTest() {
        // The map's shared state is reset here and again in the destructor, so a test neither
        // inherits anything from the one before nor leaves anything to the next.
        ResetSagaMapSharedState();
        // Records the level id and the pickup type, as in "Level4 HardCurrency"; an event without
        // a pickup leaves the type out instead of reading through an empty value.
        events->RegisterHandler<Player::Ports::Game::LevelPickupEventArgs>(
            [this](const Player::Ports::Game::LevelPickupEventArgs& e) {
                announced.push_back(e.LevelID + " " + (e.Pickup ? Runtime::EnumToString(e.Pickup->Type) : ""));
            });
        MapTests::LevelTraits traits;
        traits.id = "Level4";
        proxy = MapTests::MakeProxy(traits);
        next = MakeWith<ChapterScreenLevelPoint>("Next");
    }
    ~ChapterScreenPickupPointTest() override { ResetSagaMapSharedState(); }

    // Each call returns a new struct over the same shared fakes, so a test can replace single
    // services for one point. The callbacks capture the fixture and read its fields when called: a
    // change to `ownedBird` reaches points that already exist.
    PickupPointServices Services() {
        PickupPointServices s;
        s.Events = events;
        s.LevelPickups = levelPickups;
        s.RewardFactory = factory;
        s.RewardSystem = rewards;
        s.FeaturePods = pods;
        s.Progress = progress;
        s.TweakData = tweaks;
        s.FeatureUnlocks = featureUnlocks;
        s.Preferences = store;
        s.FeatureUnlockers = unlockers;
        // Both bird checks always say yes, so in these tests the popup of a bird key does not
        // depend on which birds are left to unlock.
        s.CanUnlockRegularBird = [] { return true; };
        s.HasUnlockableGuestBird = [] { return true; };
        s.HasCard = [this](const std::string& id) { return id == ownedBird; };
        // The popup callbacks record their call and return a finished task, so an arrival is never
        // held up waiting for a popup to close.
        s.ShowBirdUnlockPopup = [this](Cards::CardTypes types, std::string id) {
            popups.push_back("bird " + std::to_string(static_cast<int>(types)) + " " + id);
            return Runtime::CompletedTask();
        };
        s.ShowSpellPopup = [this](LevelPickup pickup, std::shared_ptr<Level::LevelProxy>) {
            popups.push_back("spell " + pickup.Value);
            return Runtime::CompletedTask();
        };
        s.ShowOpenChestPopup = [this](LevelPickup pickup, std::shared_ptr<Level::LevelProxy> level) {
            popups.push_back("chest " + std::to_string(pickup.Count) + " " + level->LevelIdentifier());
            return Runtime::CompletedTask();
        };
        s.ShowFeatureUnlockPopup = [this](LevelPickup pickup, std::shared_ptr<Level::LevelProxy>) {
            popups.push_back("feature " + pickup.Value);
            return Runtime::CompletedTask();
        };
        return s;
    }

    // Templates and services are set before Initialize, which makes the visual from the templates.
    // The pickup is taken by value, so the caller's copy stays as it was. The 4 passed to
    // Initialize is the number that later appears in `levelPickups->claimed`.
    ChapterScreenPickupPoint* MakePoint(LevelPickup pickup) {
        auto* point = MakeWith<ChapterScreenPickupPoint>("Pickup");
        point->m_pickupTemplates = templates->m_pickupTemplates;
        point->SetServices(Services());
        point->Initialize(4, proxy, pickup, next, nullptr);
        return point;
    }

    // Arrives and runs frames until the arrival has ended (or 3 s have passed).
    std::shared_ptr<UI::UIOperation> Arrive(ChapterScreenPickupPoint* point) {
        // A frame is 0.02 s, so 150 frames make the 3 s. Running out of frames is not reported
        // here: the operation comes back unfinished, and a test that cares has to check
        // HasFinished itself.
        auto operation = point->PlayerEntersPoint(MovePlayerContext{{}, true, true});
        UI::Testing::FramesUntilFinished(*operation, 150, loop, kFrame);
        return operation;
    }

    void HandMovesTo(std::vector<ChapterScreenPoint*>& moves) {
        // The handler is static and holds the caller's vector by reference, so it must not be
        // called after that vector is gone. Tests that loop declare a new vector and install the
        // handler again in each round.
        ChapterScreenPickupPoint::MovePlayerForward = [&moves](const MovePlayerContext& context) {
            moves.push_back(context.PointToMoveTo.Get());
            EXPECT_TRUE(context.AnimatePlayerJump);
            EXPECT_TRUE(context.ShowPreLevelPopup);
            // The move counts as finished at once, so the arrival that waits for it can end within
            // the frames a test runs.
            return std::make_shared<UI::FinishedOperation>();
        };
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<MapTests::FakeLevelPickups> levelPickups = std::make_shared<MapTests::FakeLevelPickups>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = ChapterScreenPickupPointTestsFactory();
    std::shared_ptr<ChapterScreenPickupPointTestsRecordingRewardSystem> rewards =
        std::make_shared<ChapterScreenPickupPointTestsRecordingRewardSystem>();
    std::shared_ptr<ChapterScreenPickupPointTestsPods> pods = std::make_shared<ChapterScreenPickupPointTestsPods>();
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Player::FeatureUnlockConfiguration> featureUnlocks =
        std::make_shared<Player::FeatureUnlockConfiguration>();
    std::shared_ptr<ChapterScreenPickupPointTestsMemoryStore> store =
        std::make_shared<ChapterScreenPickupPointTestsMemoryStore>();
    std::shared_ptr<RecordingUnlockers> unlockers = std::make_shared<RecordingUnlockers>();
    std::shared_ptr<Level::LevelProxy> proxy;
    // Null until the constructor body makes it; it is the level point that the avatar is expected
    // to move on to.
    ChapterScreenLevelPoint* next = nullptr;
    ChapterScreenPickupPoint* templates = MapTests::MakePickupPointTemplate();
    std::string ownedBird;
    std::vector<std::string> announced;
    std::vector<std::string> popups;
};

TEST_F(ChapterScreenPickupPointTest, TheVisualOfThePickupsTypeIsMadeOnThePoint) {
    auto* point = MakeWith<ChapterScreenPickupPoint>("Pickup");
    auto* coins = Make("CoinsVisual")->AddComponent<WorldMapPickup>();
    auto* chest = Make("ChestVisual")->AddComponent<WorldMapPickupChest>();
    // Token is listed twice on purpose: the first matching entry, the chest, has to win over the
    // later coins.
    point->m_pickupTemplates = {
        {LevelPickupType::HardCurrency, coins}, {LevelPickupType::Token, chest}, {LevelPickupType::Token, coins}};
    point->Initialize(4, proxy, LevelPickup{LevelPickupType::Token, "", 3}, next, nullptr);
    ASSERT_NE(point->PickupGui(), nullptr);
    // The cast tells the chest's copy from a plain pickup, since both are reached through the same
    // base type. The parent check that follows shows that the visual hangs on the point itself.
    EXPECT_NE(dynamic_cast<WorldMapPickupChest*>(point->PickupGui()), nullptr);
    EXPECT_EQ(point->PickupGui()->Transform()->Parent(), point->Transform());
    // A pickup point counts as unlocked and completed straight after Initialize, before the avatar
    // arrives and before anything is collected.
    EXPECT_TRUE(point->Unlocked());
    EXPECT_TRUE(point->Completed());

    // The expectation has to exist before Initialize runs, because the error is logged there.
    // Without a template the point is still built, only without a visual.
    TestSupport::ExpectLoggedErrors missing("No visual template for the pickup type Spell");
    auto* bare = MakeWith<ChapterScreenPickupPoint>("Bare");
    bare->Initialize(4, proxy, LevelPickup{LevelPickupType::Spell, "Chili", 1}, next, nullptr);
    EXPECT_EQ(bare->PickupGui(), nullptr);
}

TEST_F(ChapterScreenPickupPointTest, ArrivalClaimsAfterAQuarterSecondAndMovesTheAvatarToTheNextLevel) {
    std::vector<ChapterScreenPoint*> moves;
    HandMovesTo(moves);
    ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::HardCurrency, "", 50});
    auto operation = point->PlayerEntersPoint(MovePlayerContext{{}, true, true});
    // The claim is due after 0.25 s. Twelve frames reach 0.24 s, just short of it; two more reach
    // 0.28 s, just past it. A change to kFrame or to the delay means choosing both counts anew.
    loop.RunFrames(12, kFrame);  // 0.24 s
    EXPECT_TRUE(levelPickups->claimed.empty());
    EXPECT_FALSE(point->Collected());
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(levelPickups->claimed, std::vector<int32_t>{4});
    EXPECT_TRUE(UI::Testing::FramesUntilFinished(*operation, 10, loop, kFrame));
    // Comparing the whole list also proves that the avatar is sent on exactly once.
    EXPECT_EQ(moves, std::vector<ChapterScreenPoint*>{next});
    EXPECT_EQ(ChapterScreenPickupPointTestsCreated(*factory), std::vector<std::string>{"HardCurrency 50"});
    EXPECT_EQ(factory->Sources(), std::vector<RewardSource>{RewardSource::LevelPickup});
    EXPECT_EQ(announced, std::vector<std::string>{"Level4 HardCurrency"});
    // The saved position is already the next level's number, not that of the level the pickup
    // belongs to.
    EXPECT_EQ(progress->LevelPlayerIsAt(), next->TotalLevelNumber());
}

TEST_F(ChapterScreenPickupPointTest, CollectPickupClaimsAtOnceWithoutMovingTheAvatar) {
    std::vector<ChapterScreenPoint*> moves;
    HandMovesTo(moves);
    ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::SagaEnergy, "", 2});
    // The routine runs up to its first wait inside StartCoroutine, so the point is collected and
    // the pickup claimed before a single frame. The frames below let the rest of the handout run;
    // moving the avatar belongs to the arrival, not to this routine.
    point->StartCoroutine(point->CollectPickup());
    EXPECT_TRUE(point->Collected());
    EXPECT_EQ(levelPickups->claimed, std::vector<int32_t>{4});
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(ChapterScreenPickupPointTestsCreated(*factory), std::vector<std::string>{"SagaEnergy 2"});
    EXPECT_TRUE(moves.empty());
}

TEST_F(ChapterScreenPickupPointTest, TheTokenBonusRoundsHalvesToEvenOnTheCopyOfTheLevelsPickup) {
    struct Case {
        int32_t count;
        bool bonus;
        int32_t opened;
    };
    tweaks->PercentExtraTokensFromPickups = 0.5f;
    // The total is rounded, not the bonus. 5 tokens give 7.5, which goes to 8; 3 give 4.5, which
    // goes to 4. Rounding the bonus alone would give 5 + 2 = 7 and 3 + 2 = 5. The last case shows
    // that the percentage does nothing while the player lacks the bonus.
    for (const Case& c : std::vector<Case>{{5, true, 8}, {3, true, 4}, {5, false, 5}}) {
        SCOPED_TRACE(c.count);
        popups.clear();
        // The progress object is shared by all rounds, so a bonus left over from the one before
        // would also raise the last case.
        progress->UnlockedFeatureBonuses.clear();
        if (c.bonus) progress->UnlockedFeatureBonuses.push_back(Player::FeatureBonus::ExtraTokensFromPickups);
        const LevelPickup metadata{LevelPickupType::Token, "", c.count};
        ChapterScreenPickupPoint* point = MakePoint(metadata);
        Arrive(point);
        EXPECT_EQ(popups, std::vector<std::string>{"chest " + std::to_string(c.opened) + " Level4"});
        EXPECT_EQ(metadata.Count, c.count);
        ChapterScreenPickupPoint* again = MakePoint(metadata);
        // Checked before this second point is entered, while the bonus is still active: the raised
        // count lives in the first point only, so bonuses do not pile up from one map build to the
        // next.
        EXPECT_EQ(again->LevelPickup()->Count, c.count);  // a new map build starts from the level's count
    }
}

TEST_F(ChapterScreenPickupPointTest, EachTypeHasItsHandout) {
    struct Case {
        LevelPickup pickup;
        std::vector<std::string> rewards;
        std::vector<std::string> popups;
        bool announced;
    };
    // The popup texts hold the card type as a number, so the expected texts are built from the
    // same cast.
    const int core = static_cast<int>(Cards::CardTypes::CoreBirds);
    const int guest = static_cast<int>(Cards::CardTypes::GuestBirds);
    // Each row gives the pickup, the rewards built, the popups shown and whether the pickup event
    // goes out. Spell and Costume send no event. A bird unlock builds no reward: its popup gets
    // the bird's id, whereas the popups for the two keys name no bird, so their texts end in a
    // blank.
    const std::vector<Case> cases = {
        {{LevelPickupType::Card, "", 1}, {"BirdKey 1"}, {"bird " + std::to_string(core) + " "}, true},
        {{LevelPickupType::Spell, "Chili", 0}, {}, {"spell Chili"}, false},
        {{LevelPickupType::GuestBirdKey, "", 1}, {"ExtraBirdKey 1"}, {"bird " + std::to_string(guest) + " "}, true},
        {{LevelPickupType::InfiniteHearts, "", 30}, {"InfiniteHearts 30"}, {}, true},
        {{LevelPickupType::Costume, "", 0}, {}, {}, false},
        {{LevelPickupType::Feathers, "RedBird", 20}, {"Feathers 20 RedBird"}, {}, true},
        {{LevelPickupType::FreeBirdToken, "", 2}, {"FreeBirdToken 2"}, {}, true},
        {{LevelPickupType::RainbowFeathers, "", 3}, {"RainbowFeathers 3"}, {}, true},
        {{LevelPickupType::BlackPearl, "", 4}, {"BlackPearl 4"}, {}, true},
        {{LevelPickupType::BirdUnlock, Flock::CardNames::ZoruDevu, 0},
         {},
         {"bird " + std::to_string(core) + " " + Flock::CardNames::ZoruDevu},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.pickup.Type));
        // The recording lists belong to the fixture and grow from round to round; without the
        // clearing, a case would be compared with the results of all the cases before it.
        factory->calls.clear();
        popups.clear();
        announced.clear();
        std::vector<ChapterScreenPoint*> moves;
        HandMovesTo(moves);
        auto operation = Arrive(MakePoint(c.pickup));
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(ChapterScreenPickupPointTestsCreated(*factory), c.rewards);
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(announced.size(), c.announced ? 1u : 0u);
        // Whatever the pickup gives, with or without a popup or an event, the avatar moves on to
        // the next level exactly once.
        EXPECT_EQ(moves, std::vector<ChapterScreenPoint*>{next});
    }
}

TEST_F(ChapterScreenPickupPointTest, TheBirdKeyPopupWaitsForTheTuningSwitch) {
    // The switch holds back the popup only. The key is still built and handed out once, so the
    // player loses nothing.
    tweaks->ShowBirdUnlockOnSagaMap = false;
    ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::Card, "", 1});
    Arrive(point);
    EXPECT_EQ(ChapterScreenPickupPointTestsCreated(*factory), std::vector<std::string>{"BirdKey 1"});
    EXPECT_TRUE(popups.empty());  // the popup waits for the tuning switch
    EXPECT_EQ(rewards->handouts, 1);
}

TEST_F(ChapterScreenPickupPointTest, ConfigurationErrorsGrantNothingAndTheAvatarMovesOn) {
    struct Case {
        LevelPickup pickup;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{LevelPickupType::MysteryCard, "", 1}, "Must handle logic for the pickup type MysteryCard"},
        {{LevelPickupType::Arena, "", 1}, "Must handle logic for the pickup type Arena"},
        {{LevelPickupType::BirdUnlock, "NoSuchBird", 0}, "Unlocking invalid bird ID: NoSuchBird"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        factory->calls.clear();
        popups.clear();
        std::vector<ChapterScreenPoint*> moves;
        HandMovesTo(moves);
        // Declared before the point is built, so it covers errors from Initialize as well as from
        // the arrival.
        TestSupport::ExpectLoggedErrors expected(c.error);
        auto operation = Arrive(MakePoint(c.pickup));
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_TRUE(factory->calls.empty());
        EXPECT_TRUE(popups.empty());
        // A pickup that cannot be handed out must not stop the player: the operation finishes and
        // the avatar still moves on.
        EXPECT_EQ(moves, std::vector<ChapterScreenPoint*>{next});
    }
}

TEST_F(ChapterScreenPickupPointTest, AnOwnedBirdGivesNothingAndWithoutAHandlerTheArrivalEndsAfterTheCollection) {
    // The HasCard service compares with this field, so the pickup's bird counts as owned already.
    ownedBird = Flock::CardNames::ZoruDevu;
    ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::BirdUnlock, ownedBird, 0});
    auto operation = point->PlayerEntersPoint(MovePlayerContext{{}, true, true});
    // Fourteen frames are 0.28 s, just past the delay before the claim. No move handler is
    // installed here, so the operation has to finish without one. The event is still sent for an
    // owned bird, although no popup appears.
    loop.RunFrames(14, kFrame);
    EXPECT_TRUE(point->Collected());
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ChapterScreenPickupPointTest, ALaunchableFeatureKeepsTheAvatarAndShowsItsPopupUntilShown) {
    pods->enabled = true;
    for (int shownBefore = 0; shownBefore < 2; ++shownBefore) {
        SCOPED_TRACE(shownBefore);
        popups.clear();
        // The key is a fixed prefix followed by the feature name in the pickup. With it at 1 the
        // popup stays away, but the avatar still remains on the point.
        if (shownBefore) store->ints["HAS_UNLOCKED_SHOWNHatchling"] = 1;
        std::vector<ChapterScreenPoint*> moves;
        HandMovesTo(moves);
        ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::FeatureUnlock, "Hatchling", 0});
        auto operation = Arrive(point);
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_TRUE(moves.empty());
        // Staying on the point goes with not saving the next one, so both are checked in both
        // rounds.
        EXPECT_FALSE(point->SaveNextPointInProgress());
        EXPECT_EQ(popups, shownBefore ? std::vector<std::string>{} : std::vector<std::string>{"feature Hatchling"});
    }
}

TEST_F(ChapterScreenPickupPointTest, OtherFeaturesUnlockThroughTheUnlockerAndTheAvatarMovesOn) {
    struct Case {
        bool podsOn;
        std::string feature;
        std::vector<std::string> calls;
    };
    featureUnlocks->StayOnSagaMapAfterUnlock = true;
    // Two ways lead to the unlocker. Hatchling goes there when the pods are off and gets an end
    // callback; Arena goes there even with the pods on, and gets none. In both cases the avatar
    // moves on although StayOnSagaMapAfterUnlock is set.
    for (const Case& c : std::vector<Case>{{false, "Hatchling", {"create Hatchling", "unlock with end"}},
                                           {true, "Arena", {"create Arena", "unlock"}}}) {
        SCOPED_TRACE(c.feature);
        unlockers->calls.clear();
        pods->enabled = c.podsOn;
        std::vector<ChapterScreenPoint*> moves;
        HandMovesTo(moves);
        ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::FeatureUnlock, c.feature, 0});
        Arrive(point);
        EXPECT_EQ(unlockers->calls, c.calls);
        EXPECT_EQ(moves, std::vector<ChapterScreenPoint*>{next});
        // The point is hidden by a scale of zero, not destroyed, so it can still be read here.
        EXPECT_EQ(point->Transform()->LocalScale(), Engine::Vector3::Zero());  // hidden after the unlock
    }
}

TEST_F(ChapterScreenPickupPointTest, AFeatureNamedWronglyIsLoggedAndTheAvatarMovesOn) {
    pods->enabled = true;
    std::vector<ChapterScreenPoint*> moves;
    HandMovesTo(moves);
    TestSupport::ExpectLoggedErrors expected("names no feature");
    // One letter more than the real name is enough to match no feature. The result is a logged
    // error and no popup, but the arrival still ends and the avatar goes on.
    auto operation = Arrive(MakePoint(LevelPickup{LevelPickupType::FeatureUnlock, "Hatchlings", 0}));
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(moves, std::vector<ChapterScreenPoint*>{next});
}

TEST_F(ChapterScreenPickupPointTest, ThePointDestroyedDuringTheArrivalStillFinishesIt) {
    ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::HardCurrency, "", 1});
    auto operation = point->PlayerEntersPoint(MovePlayerContext{{}, true, true});
    loop.Step(kFrame);
    // Destroyed after one frame, well inside the quarter second before the claim. Whoever waits
    // for the arrival must still be released, so a finished operation does not prove that the
    // pickup was collected.
    Engine::Object::Destroy(point->GameObject());
    loop.Step(kFrame);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(levelPickups->claimed.empty());
}

TEST_F(ChapterScreenPickupPointTest, TheSlingshotMessageShowsForAnUnfinishedHatSetOfACountBelowOne) {
    auto costumes = std::make_shared<Flock::CostumeConfiguration>();
    costumes->SagaCostumePickupHatSetIds = {"PirateSet"};
    auto* advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
    struct Case {
        int32_t count;
        bool completed;
        bool shown;
    };
    // Only the first case meets both conditions, a count below one and an unfinished set. The
    // second fails on the finished set, the third on the count.
    for (const Case& c : std::vector<Case>{{0, false, true}, {0, true, false}, {1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.count) + (c.completed ? " completed" : ""));
        // The advisor is shared by all rounds. Clearing its text and putting it on the left means
        // that the text and the right side found below can only come from this round.
        advisor->SetCurrentState("", 0.0f, UI::GUIAdvisorCharacter::Side::Left, "");
        PickupPointServices services = Services();
        services.Costumes = costumes;
        // Refers to this round's case, so these services must not be asked again once the round is
        // over.
        services.IsSetCompleted = [&c](const std::string& id) { return id == "PirateSet" && c.completed; };
        // The brackets show that the text went through localization and is not the bare key.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.Advisor = [advisor] { return advisor; };
        ChapterScreenPickupPoint* point = MakePoint(LevelPickup{LevelPickupType::Costume, "", c.count});
        // Replaces the services MakePoint installed, after Initialize has already run with the
        // default ones; the message reads the new set.
        point->SetServices(services);
        // No frame runs before the check, so the routine has to set the text, side and character
        // before its first wait.
        Engine::Coroutine message = point->StartCoroutine(point->ShowSlingshotMessage());
        EXPECT_EQ(advisor->CurrentText(), c.shown ? "<Slingshot-Window-Header>" : "");
        if (c.shown) {
            EXPECT_EQ(advisor->CurrentSide(), UI::GUIAdvisorCharacter::Side::Right);
            EXPECT_EQ(advisor->CurrentCharacter(), "DarEzid");
        }
        (void)message;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Saga
