// The board of a gameplay event: which reward a tile gives (a hat the player cannot use is
// replaced), how the row is laid out for fewer or more tiles than it holds, what a tile shows,
// and the food registration of a claimed tile that the server keeps refusing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/async/BraskTask.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/gameplay_event/GUIGameplayEventTile.h"
#include "events/content/gameplay_event/GUIGameplayEventTileManager.h"
#include "events/content/gameplay_event/GameplayTileCostumeAvailability.h"
#include "events/content/gameplay_event/GameplayTileRewardProvider.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/controller/PlayerBirdQueries.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/screens/HandoutServices.h"
#include "server/client/rest/PlayerServices.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Events::GameplayEvent::Testing {
namespace {

namespace TilesModels = ::Brask::Tezra::GameServer::Common::Models;
using TilesModels::Rewards::RewardType;

// A reward as the converter makes it; a hat names its part by its data (set id, bird id).
class TilesTestsReward final : public Rewards::IReward, public Rewards::ICostumeReward {
public:
    explicit TilesTestsReward(const TilesModels::Rewards::Reward& record) : record(record) {}
    TilesModels::Rewards::RewardType RewardType() const override { return record.Type; }
    int32_t Amount() const override { return record.Quantity; }
    std::string RewardName() const override { return "name"; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return ""; }
    Rewards::RewardData ToDictionary() const override { return {}; }
    // A hat record carries {set id, bird id}, so {"new", "Red"} gives SetId "new" and BirdId
    // "Red". With fewer than two strings the part stays default made, and the indexing below is
    // never reached.
    Costumes::CostumePartId CostumePartId() const override {
        Costumes::CostumePartId part;
        if (record.RewardData.size() >= 2) {
            part.SetId = record.RewardData[0];
            part.BirdId = record.RewardData[1];
        }
        return part;
    }
    // Null here keeps the two sources of a replacement apart: the replacement the tests expect is
    // the ReplacementReward record on the tile, not something the hat offers itself.
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }
    // Held by value, so a reward stays usable after the tile settings it was made from are gone.
    TilesModels::Rewards::Reward record;
};

class TilesTestsConverter final : public Rewards::IBackendRewardConverter {
public:
    // Makes a reward from whatever record it gets and never returns null. A null from the provider
    // is therefore the provider's own decision and not a failed conversion.
    Rewards::RewardPtr Convert(const TilesModels::Rewards::Reward& reward, TilesModels::Rewards::RewardSource source,
                               const Events::ExcludeEventConfiguration&) override {
        sources.push_back(source);
        return std::make_shared<TilesTestsReward>(reward);
    }
    // One entry per conversion, in call order, so a test can check the source of conversions whose
    // reward was dropped later.
    std::vector<TilesModels::Rewards::RewardSource> sources;
};

class TilesTestsBirds final : public Player::IPlayerUnlockedBirds {
public:
    // A bird counts as locked unless a test has put its id in the set; "Blue" is locked in these
    // tests simply because nobody adds it.
    bool UnlockedBird(const std::string& birdId) override { return unlocked.contains(birdId); }
    std::set<std::string> unlocked;
};

class TilesTestsInventory final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    // Ownership goes by set id alone and ignores the bird: with "owned" in the set, {"owned",
    // "Red"} and {"owned", "Blue"} are both owned.
    bool IsPartOwned(const Costumes::CostumePartId& part) override { return owned.contains(part.SetId); }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    std::set<std::string> owned;
};

TilesModels::Rewards::Reward TilesTestsRecord(RewardType type, int32_t quantity, std::vector<std::string> data = {}) {
    TilesModels::Rewards::Reward reward;
    reward.Type = type;
    reward.Quantity = quantity;
    reward.RewardData = std::move(data);
    return reward;
}

// Leaves RunSettings and ReplacementReward untouched. A test that wants a hat to be replaced has
// to set ReplacementReward on the result.
TilesModels::Events::GameplayTileSettings TilesTestsRewardTile(TilesModels::Rewards::Reward reward) {
    TilesModels::Events::GameplayTileSettings tile;
    tile.Reward = std::move(reward);
    return tile;
}

// An engaged RunSettings with default contents is what sets a level apart from the reward tiles
// here; its Reward stays default made.
TilesModels::Events::GameplayTileSettings TilesTestsLevelTile() {
    TilesModels::Events::GameplayTileSettings tile;
    tile.RunSettings.emplace();
    return tile;
}

// The fakes and the provider under test, wired together. The fakes stay reachable, so a test can
// change what is unlocked or owned and read back what was converted.
struct TilesTestsRewards {
    TilesTestsRewards()
        : provider(converter, std::make_shared<CostumeReplacementCriteria>(
                                  std::make_shared<CostumeAvailabilityProvider>(birds, inventory))) {
        // The provider already exists at this point. It sees these values because the criteria
        // share the same bird and inventory objects through shared pointers.
        birds->unlocked = {"Red"};
        inventory->owned = {"owned"};
    }
    std::shared_ptr<TilesTestsConverter> converter = std::make_shared<TilesTestsConverter>();
    std::shared_ptr<TilesTestsBirds> birds = std::make_shared<TilesTestsBirds>();
    std::shared_ptr<TilesTestsInventory> inventory = std::make_shared<TilesTestsInventory>();
    // Must stay the last member. Members are initialised in declaration order, and the constructor
    // passes converter, birds and inventory to it; placed higher, it would read pointers that are
    // not constructed yet.
    GameplayTileRewardProvider provider;
};

TEST(GameplayTileRewardProviderTest, AHatThePlayerCannotUseGivesTheReplacementAndNothingWithoutOne) {
    struct Case {
        const char* name;
        TilesModels::Rewards::Reward reward;
        bool withReplacement;
        // Has to hold a value in each row of the table, since the loop dereferences it without
        // asking.
        std::optional<RewardType> expected;
    };
    const std::vector<Case> cases = {
        {"a hat to use", TilesTestsRecord(RewardType::Costume, 1, {"new", "Red"}), true, RewardType::Costume},
        {"a hat of a locked bird", TilesTestsRecord(RewardType::Costume, 1, {"new", "Blue"}), true,
         RewardType::HardCurrency},
        {"an owned hat", TilesTestsRecord(RewardType::Costume, 1, {"owned", "Red"}), true, RewardType::HardCurrency},
        {"feathers are never replaced", TilesTestsRecord(RewardType::Feathers, 50), true, RewardType::Feathers},
    };
    for (const Case& c : cases) {
        // A new set of fakes per case, so the sources checked below come from this case's
        // conversions and not from earlier rows.
        TilesTestsRewards world;
        TilesModels::Events::GameplayTileSettings tile = TilesTestsRewardTile(c.reward);
        // Hard currency appears in none of the cases as the main reward, so seeing it proves that
        // the replacement was taken.
        if (c.withReplacement) tile.ReplacementReward = TilesTestsRecord(RewardType::HardCurrency, 20);
        Rewards::RewardPtr reward = world.provider.GetRewardForTile(tile);
        // Asserted rather than expected because the next line dereferences the reward. A null ends
        // the whole test, and the case name tells which row it was.
        ASSERT_TRUE(reward) << c.name;
        EXPECT_EQ(reward->RewardType(), *c.expected) << c.name;
        for (auto source : world.converter->sources)
            EXPECT_EQ(source, TilesModels::Rewards::RewardSource::GameplayEvent) << c.name;
    }

    TilesTestsRewards world;
    EXPECT_EQ(world.provider.GetRewardForTile(TilesTestsLevelTile()), nullptr);
    // Created after the level tile was asked for, so the count of one below belongs to the locked
    // hat alone. That tile has no replacement, which is the situation that gets logged.
    TestSupport::ExpectLoggedErrors expected("Tried replacing reward, but replacement reward was null.");
    EXPECT_EQ(world.provider.GetRewardForTile(
                  TilesTestsRewardTile(TilesTestsRecord(RewardType::Costume, 1, {"new", "Blue"}))),
              nullptr);
    EXPECT_EQ(expected.Count(), 1u);
}

TEST(GameplayTileCostumeAvailabilityTest, TheAdventureTabIsLitByAUsableHatUntilTheIntroductionIsSeen) {
    RegisterEventDataComponents();
    TilesTestsRewards world;
    // A second provider is built because the one in TilesTestsRewards is a plain member, while the
    // availability object takes a shared one. Both work on the same converter, birds and
    // inventory.
    auto provider = std::make_shared<GameplayTileRewardProvider>(
        world.converter, std::make_shared<CostumeReplacementCriteria>(
                             std::make_shared<CostumeAvailabilityProvider>(world.birds, world.inventory)));
    auto tiles = std::make_shared<GameplayTileCostumeAvailability>(
        std::make_shared<CostumeAvailabilityProvider>(world.birds, world.inventory), provider);
    const auto usable = TilesTestsRewardTile(TilesTestsRecord(RewardType::Costume, 1, {"new", "Red"}));
    const auto locked = TilesTestsRewardTile(TilesTestsRecord(RewardType::Costume, 1, {"new", "Blue"}));
    EXPECT_TRUE(tiles->TileHasAnyAvailableCostume(usable));
    EXPECT_TRUE(tiles->TileHasAvailableCostume(usable, Costumes::CostumePartId{"new", "Red"}));
    // Same bird but another set id: the part has to match the tile's hat, it is not enough that
    // the tile has some usable hat.
    EXPECT_FALSE(tiles->TileHasAvailableCostume(usable, Costumes::CostumePartId{"other", "Red"}));
    EXPECT_FALSE(tiles->TileHasAnyAvailableCostume(TilesTestsLevelTile()));

    Events::Testing::ContentEvents events;
    // Adds a new event on each call, so the seen flag of one check can't leak into the next. The
    // level tile comes first, so the resolver has to look past a tile without a reward to find the
    // hat.
    auto badge = [&](const TilesModels::Events::GameplayTileSettings& tile, bool seen) {
        auto configuration = std::make_shared<TilesModels::Events::GameplayTOFEvolutionEventConfiguration>();
        configuration->Tiles = {TilesTestsLevelTile(), tile};
        auto added = events.Add(TilesModels::Events::EventType::GameplayTOFEvolutionEvent);
        auto event = added->ToEvent<TilesModels::Events::GameplayEventConfiguration>();
        event.SetConfiguration(configuration);
        // The component hands out a reference to its stored flag, so this assignment changes the
        // event's data. It must happen before the resolver is asked in the next line.
        events.controller->GetEventDataComponent<IGameplayChallengeEventData>(event)->HasSeenAdventureFtue() = seen;
        return AdventureTabNotificationResolver(events.controller, tiles, event).GetNotificationState().Result();
    };
    EXPECT_TRUE(badge(usable, false));
    EXPECT_FALSE(badge(usable, true));
    // A hat for a locked bird without a replacement gives nothing (logged) and lights nothing.
    TestSupport::ExpectLoggedErrors replaced("Tried replacing reward");
    // Not seen yet, exactly as in the first check, so the dark badge can come only from the locked
    // hat.
    EXPECT_FALSE(badge(locked, false));
}

// Made reward art: an object named after the container kind.
class TilesTestsArt final : public Rewards::Screens::IRewardArt {
public:
    // Notes size and kind at the same index of the two vectors, which is where tests read them;
    // the object itself is called "art" whatever was asked for.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t,
                                                       const std::string&) override {
        sizes.push_back(size);
        types.push_back(type);
        return Engine::GameObject::Create("art");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool, int32_t queue,
                                                       const std::string& locale, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        // Forwards to the shorter overload, so a container is recorded exactly once whichever of
        // the two the tile calls. The extra arguments are dropped.
        return CreateContainerWithAmountLabel(std::move(reward), size, type, queue, locale);
    }
    std::vector<Rewards::Size> sizes;
    std::vector<Rewards::RewardContainerType> types;
};

// The co_return makes this a coroutine that ends without yielding, so it can stand in wherever a
// routine is expected and adds no waiting frames of its own.
Engine::Routine TilesTestsNothing() { co_return; }

class TilesTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = TilesModels::Rewards::RewardSource;
    // Not a coroutine itself: the rewards are recorded at the moment of the call, before the
    // returned routine is run. The expectations fix how a claimed tile must hand out: event
    // source, render queue -1 and registration switched on.
    Engine::Routine GiveRewards(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                int32_t renderQueue, Rewards::RewardSourceInfoPtr, bool registration) override {
        for (auto& reward : rewards) given.push_back(reward);
        EXPECT_EQ(source, Source::GameplayEvent);
        EXPECT_EQ(renderQueue, -1);
        EXPECT_TRUE(registration);
        return TilesTestsNothing();
    }
    // Records nothing. A claim that went through the async overloads would leave the given list
    // empty and fail the tests that count it.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return TilesTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return TilesTestsNothing(); }
    Engine::Routine ClaimUnclaimedRewards() override { return TilesTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return TilesTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return TilesTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return TilesTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(TilesModels::Rewards::RewardType) override { return {}; }
    Rewards::RewardList given;
};

class TilesTestsFoodService final : public Online::IEventService {
public:
    // Answers with a finished task, so an attempt never waits for a server. A refusal is a normal
    // response whose Error is engaged, not an exception.
    Online::RestTask<int32_t> AddEventFood(Runtime::Guid, Runtime::Guid) override {
        ++calls;
        Online::HttpResponse<int32_t> response;
        if (fail) response.Error.emplace();
        return BraskTask<Online::HttpResponse<int32_t>>::FromResult(response);
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse>>
    RefreshScheduledEvents() override {
        return Runtime::FromResult(Online::HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse>{});
    }
    // Refusing is the default; a test that wants the registration to succeed clears this before it
    // claims.
    bool fail = true;
    int calls = 0;
};

class TilesTestsInternet final : public Platform::IInternetRetryPrompt {
public:
    // Counts the checks and pins the arguments: connecting popup shown, session restore skipped,
    // prompt not closable. The answer is ready at once, so a retry costs no real time.
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool showConnectingPopup, bool skipSessionRestore,
                                                           bool closable) override {
        ++checks;
        EXPECT_TRUE(showConnectingPopup);
        EXPECT_TRUE(skipSessionRestore);
        EXPECT_FALSE(closable);
        return Runtime::FromResult(reachable);
    }
    bool reachable = true;
    int checks = 0;
};

class GameplayEventTilesTest : public EngineTests::EngineTest {
protected:
    using Configuration = TilesModels::Events::GameplayEventConfiguration;

    // The food service is already built here, as members are initialised before the constructor
    // body. It goes into the locator before any tile exists.
    GameplayEventTilesTest() {
        RegisterEventDataComponents();
        ::ServiceLocator<Online::IEventService>::SetService(food);
        manager = MakeWith<GUIGameplayEventTileManager>("board");
        manager->m_tileParent = Make("row")->Transform();
        // Chosen for easy sums with tiles 100 apart: a hidden span of 100 adds 100 * 0.01 = 1 to
        // the row's scale.
        manager->m_sizeScaleFactor = 0.01f;
    }
    // The locator is global, so it is cleared here; otherwise the next test would still find this
    // fixture's food service.
    ~GameplayEventTilesTest() override { ::ServiceLocator<Online::IEventService>::SetService(nullptr); }

    // `count` tile objects 100 apart, each with a level label, a sprite and a display parent.
    void MakeRow(int count) {
        for (int i = 0; i < count; ++i) {
            auto* tile = MakeWith<GUIGameplayEventTile>("tile" + std::to_string(i));
            tile->Transform()->SetParent(manager->m_tileParent.Get(), false);
            tile->Transform()->SetLocalPosition(Engine::Vector3(100.0f * float(i), 0.0f, 0.0f));
            tile->m_levelIndicator = MakeWith<Engine::Widgets::Label>("level");
            tile->m_artSprite = MakeWith<Engine::Widgets::Sprite>("sprite");
            tile->m_displayTransform = Make("display")->Transform();
            tile->m_travellingTransform = Make("stand")->Transform();
            // The green of 0.1 is low on purpose for the claimed colour: darkening would push it
            // below zero, so the clamp becomes visible.
            tile->m_lootTintColor = Engine::Color(0.5f, 0.1f, 0.9f, 0.8f);
            tile->SetServices({events.controller, rewardSystem, art, internet});
            manager->m_allTiles.emplace_back(tile);
        }
    }

    // Tiles of the layout: 'L' a level, 'R' coins, 'F' food, 'H' a hat the player can use.
    void Open(const std::string& layout, int32_t claimed = 0) {
        auto configuration = std::make_shared<TilesModels::Events::GameplayTOFEvolutionEventConfiguration>();
        // Tiles is optional and starts empty; it has to be engaged before the loop pushes into it.
        configuration->Tiles.emplace();
        for (char c : layout) {
            if (c == 'L') configuration->Tiles->push_back(TilesTestsLevelTile());
            if (c == 'R')
                configuration->Tiles->push_back(TilesTestsRewardTile(TilesTestsRecord(RewardType::Feathers, 3)));
            if (c == 'F') configuration->Tiles->push_back(TilesTestsRewardTile(TilesTestsRecord(RewardType::Food, 1)));
            if (c == 'H')
                configuration->Tiles->push_back(
                    TilesTestsRewardTile(TilesTestsRecord(RewardType::Costume, 1, {"new", "Red"})));
        }
        auto added = events.Add(TilesModels::Events::EventType::GameplayTOFEvolutionEvent);
        event = added->ToEvent<Configuration>();
        event.SetConfiguration(configuration);
        events.Update();
        // Set before Init, because the tiles are expected to look claimed right after Open, with
        // no further refresh.
        events.controller->GetEventDataComponent<IGameplayChallengeEventData>(event)->ClaimedLevels() = claimed;
        manager->Init(event, std::make_shared<GameplayTileRewardProvider>(
                                 rewards.converter,
                                 std::make_shared<CostumeReplacementCriteria>(
                                     std::make_shared<CostumeAvailabilityProvider>(rewards.birds, rewards.inventory))));
    }

    // Counts objects in the row, not tiles of the board. On a short board the two differ: with
    // five objects and three tiles, board tile 0 is Tile(2).
    GUIGameplayEventTile* Tile(int i) { return manager->m_allTiles[size_t(i)].Get(); }
    Engine::Transform* Row() { return manager->m_tileParent.Get(); }

    Events::Testing::ContentEvents events;
    TilesTestsRewards rewards;
    std::shared_ptr<TilesTestsArt> art = std::make_shared<TilesTestsArt>();
    std::shared_ptr<TilesTestsRewardSystem> rewardSystem = std::make_shared<TilesTestsRewardSystem>();
    std::shared_ptr<TilesTestsInternet> internet = std::make_shared<TilesTestsInternet>();
    std::shared_ptr<TilesTestsFoodService> food = std::make_shared<TilesTestsFoodService>();
    GUIGameplayEventTile::TypedGameplayEvent event;
    GUIGameplayEventTileManager* manager = nullptr;
};

TEST_F(GameplayEventTilesTest, AFullRowKeepsItsPlaceAndNumbersOnlyTheLevelTiles) {
    MakeRow(3);
    Open("LRL");
    EXPECT_EQ(manager->ActiveTileCount(), 3);
    // Nothing is hidden, so the span is 0 and the scale is its base, 0 * 0.01 + 0.75.
    EXPECT_FLOAT_EQ(Row()->LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(Row()->LocalPosition().x, 0.0f);
    EXPECT_TRUE(Tile(0)->m_levelIndicator.Get()->GameObject()->ActiveSelf());
    EXPECT_EQ(Tile(0)->m_levelIndicator.Get()->Text(), "1");
    EXPECT_FALSE(Tile(1)->m_levelIndicator.Get()->GameObject()->ActiveSelf());
    // The reward in the middle takes no number, so the third tile is level 2 and not 3.
    EXPECT_EQ(Tile(2)->m_levelIndicator.Get()->Text(), "2");
    // Three coins: the art with the shrinking side number, medium size.
    ASSERT_EQ(art->types.size(), 1u);
    EXPECT_EQ(art->types[0], Rewards::RewardContainerType::WithArtAndShrinkingSideNumberFurtherAway);
    EXPECT_EQ(art->sizes[0], Rewards::Size::Medium);
    EXPECT_EQ(GameplayEventTileRewardContainer::ContainerTypeFor(1),
              static_cast<int32_t>(Rewards::RewardContainerType::WithArt));
}

TEST_F(GameplayEventTilesTest, AShortBoardHidesTheFirstTilesAndScalesAndShiftsTheRow) {
    MakeRow(5);
    Open("LRL");
    // Three tiles on five objects leave 5 - 3 = 2 over, and these are taken from the front of the
    // row. They stand at x = 0 and 100, which gives the span used below.
    EXPECT_FALSE(Tile(0)->GameObject()->ActiveSelf());
    EXPECT_FALSE(Tile(1)->GameObject()->ActiveSelf());
    EXPECT_TRUE(Tile(2)->GameObject()->ActiveSelf());
    // Span 100 of the hidden tiles: b = 100 * 0.01 + 0.75, shift -b*100/2 - 32*b.
    EXPECT_FLOAT_EQ(Row()->LocalScale().x, 1.75f);
    // With b = 1.75 the two parts are 1.75 * 100 / 2 = 87.5 and 32 * 1.75 = 56, together a shift
    // of -143.5.
    EXPECT_FLOAT_EQ(Row()->LocalPosition().x, -87.5f - 56.0f);
    EXPECT_EQ(manager->GetTileTravelingPoint(0), Tile(2)->TravellingTransform());
}

TEST_F(GameplayEventTilesTest, MoreTilesThanTheRowShowTheFirstOnesAndClampTheIndex) {
    MakeRow(3);
    {
        // Kept in its own scope so that this expectation has ended before the one for the missing
        // tile begins.
        TestSupport::ExpectLoggedErrors expected("only the first 3 are shown");
        Open("LRLLR");
        EXPECT_EQ(expected.Count(), 1u);
    }
    EXPECT_EQ(manager->ActiveTileCount(), 3);
    EXPECT_FLOAT_EQ(Row()->LocalScale().x, 0.75f);
    // An index past the end falls back to the last shown tile, but a negative one gives null and
    // is not pulled up to 0.
    EXPECT_EQ(manager->GetTileTravelingPoint(4), Tile(2)->TravellingTransform());
    EXPECT_EQ(manager->GetTileTravelingPoint(-1), nullptr);
    TestSupport::ExpectLoggedErrors expected("no tile 4");
    // Claiming doesn't clamp as the travelling point does: tile 4 is logged and hands out nothing,
    // so the reward of the last shown tile is not given by mistake.
    Engine::Routine claim = manager->ClaimTile(4);
    manager->StartCoroutine(std::move(claim));
    EXPECT_TRUE(rewardSystem->given.empty());
}

TEST_F(GameplayEventTilesTest, AClaimedTileShowsNoRewardAndTheDarkenedColour) {
    MakeRow(2);
    Open("RR", 1);
    EXPECT_FALSE(Tile(0)->HasRewardContainer());
    EXPECT_TRUE(Tile(1)->HasRewardContainer());
    const Engine::Color claimed = Tile(0)->m_artSprite.Get()->Color();
    // Each colour channel loses 0.2 and stops at zero: 0.5 to 0.3, 0.1 to 0 and 0.9 to 0.7. Alpha
    // keeps its 0.8.
    EXPECT_NEAR(claimed.r, 0.3f, 1e-5);
    EXPECT_NEAR(claimed.g, 0.0f, 1e-5);
    EXPECT_NEAR(claimed.b, 0.7f, 1e-5);
    EXPECT_NEAR(claimed.a, 0.8f, 1e-5);
    EXPECT_NEAR(Tile(1)->m_artSprite.Get()->Color().r, 0.5f, 1e-5);
}

TEST_F(GameplayEventTilesTest, AHatStaysHiddenUntilTheBoardIsShown) {
    MakeRow(1);
    Open("H");
    ASSERT_TRUE(Tile(0)->HasRewardContainer());
    Engine::GameObject* display = Tile(0)->RewardContainer()->Display();
    ASSERT_NE(display, nullptr);
    // Init has already made the container, so the hat exists but is inactive; Show is what
    // switches it on.
    EXPECT_FALSE(display->ActiveSelf());
    manager->Show();
    EXPECT_TRUE(display->ActiveSelf());
}

TEST_F(GameplayEventTilesTest, AFoodTileThatTheServerKeepsRefusingIsHandedOutAfterThreeAttempts) {
    MakeRow(1);
    Open("F");
    TestSupport::ExpectLoggedErrors expected("could not be registered after 3 attempts");
    manager->StartCoroutine(manager->ClaimTile(0));
    // More frames than the claim should need. The exact call counts below also prove that no
    // fourth attempt follows while the loop keeps running.
    loop.RunFrames(20, kFrame);
    EXPECT_EQ(food->calls, 3);
    // The connection is checked between attempts and not after the last one: three calls, two
    // checks.
    EXPECT_EQ(internet->checks, 2);
    // The player still gets the food although no registration succeeded; the failure is only
    // logged.
    ASSERT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(rewardSystem->given[0]->RewardType(), RewardType::Food);
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_FALSE(Tile(0)->HasRewardContainer());
}

TEST_F(GameplayEventTilesTest, AFoodTileIsHandedOutOnceRegisteredOrWithoutConnection) {
    MakeRow(2);
    Open("FF");
    food->fail = false;
    manager->StartCoroutine(manager->ClaimTile(0));
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(food->calls, 1);
    // An accepted first call never asks about the connection.
    EXPECT_EQ(internet->checks, 0);
    food->fail = true;
    // The first refusal leads to one check, and the negative answer ends the retries, so this tile
    // adds a single call.
    internet->reachable = false;
    manager->StartCoroutine(manager->ClaimTile(1));
    loop.RunFrames(5, kFrame);
    // Counters run on from the first claim: one accepted call plus one refused call.
    EXPECT_EQ(food->calls, 2);
    EXPECT_EQ(internet->checks, 1);
    // Both claims handed out their food, the second one without a successful registration.
    EXPECT_EQ(rewardSystem->given.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GameplayEvent::Testing
