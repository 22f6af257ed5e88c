/*
 * Checks how the price and size of a continue are worked out and how it is then paid. Cost
 * providers turn the counters of the run's progress into an index into a price ladder, and ask a
 * card amount provider for the refill size; the purchase handler takes the resulting cost from the
 * wallet, records gem spends on the run and raises the events that update the shown balance. The
 * fakes share one wallet, so a withdrawal changes the balance that other services see. The
 * purchase fixture builds on the cost fixture and adds a room, a shop and an event manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/RunProgress.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/PurchaseHandler.h"
#include "game/tests/FakeRoom.h"
#include "player/account/Wallets.h"
#include "player/config/GameMasterData.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "player/sections/saga/config/DeckLimitConfiguration.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Testing::FakeGemShop;
using Testing::FakePlayer;
using Testing::ProgressRun;

// Holds the run as a plain pointer without owning it. Tests set it to null to stand outside a run.
struct FixedRun final : Run::ICurrentRunProvider {
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run = nullptr;
};

// Works on the wallet it is given instead of a copy, so tokens taken here are missing from the
// player's balance too.
struct FakeTokens final : Player::IPlayerFreeBirdTokens {
    explicit FakeTokens(std::shared_ptr<Player::Wallet> walletIn) : wallet(std::move(walletIn)) {}
    Player::PurchaseStatus RequestFreeBirdTokenWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                          const std::string& details) override {
        // Logged before the balance check, so a refused withdrawal leaves its details in the list
        // as well.
        detailTexts.push_back(details);
        if (wallet->FreeBirdTokens < amount) return Player::PurchaseStatus::Failed;
        wallet->FreeBirdTokens -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet;
    std::vector<std::string> detailTexts;
};

// Doubling reveals where the overrider sits in the chain. For a refill of 3 and a deck limit of 2,
// doubling last gives 2 * 2 = 4, while doubling before the limit would give 2.
struct Doubler final : IOutOfBirdsAmountOverrider {
    int32_t Get(int32_t amount) override { return amount * 2; }
};

class ContinueCostTest : public ::testing::Test {
protected:
    ContinueCostTest() {
        gameData->masterData = std::make_shared<Player::GameMasterData>();
        gameData->masterData->DeckLimitConfiguration = std::make_shared<Saga::DeckLimitConfiguration>();
        currentRun->run = &run;
        // Deck limits are keyed by the level number as text, so the limits set under "12" apply to
        // this run.
        run.Info->TotalLevelNumber = 12;
    }
    // Builds the real card amount provider from a paid and a free refill list. Without an
    // overrider the result depends on the lists and the deck limit alone.
    std::shared_ptr<OutOfBirdsCardAmountProvider> Amounts(std::vector<int32_t> paid, std::vector<int32_t> free,
                                                          std::shared_ptr<IOutOfBirdsAmountOverrider> over = nullptr) {
        auto configuration = std::make_shared<Run::RunConfiguration>();
        configuration->RedrawCardAmount = std::move(paid);
        configuration->FreeRedrawCardAmount = std::move(free);
        return std::make_shared<OutOfBirdsCardAmountProvider>(configuration, std::move(over), gameData, currentRun);
    }

    std::shared_ptr<Run::Testing::FakeGameData> gameData = std::make_shared<Run::Testing::FakeGameData>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FixedRun> currentRun = std::make_shared<FixedRun>();
    ProgressRun run;
};

TEST_F(ContinueCostTest, TheGemLadderClimbsByContinuesBoughtAndRepeatsItsLastPrice) {
    ContinueCostProvider provider(gameData, player, Amounts({3}, {3}));
    Run::RunProgress progress;
    // Pairs of continues bought and expected gem price. Counts of 4, 5 and 40 give 1440 alike, so
    // a count far past the ladder neither runs off its end nor raises the price further.
    const std::vector<std::pair<int32_t, int32_t>> cases{{0, 60}, {1, 180}, {4, 1440}, {5, 1440}, {40, 1440}};
    for (const auto& [bought, price] : cases) {
        progress.TimesExtraBirdsWasBought = bought;
        const ContinueCost cost = provider.GetCost(progress);
        EXPECT_EQ(cost.CurrencyType, CurrencyType::Gems) << bought;
        EXPECT_EQ(cost.CurrencyAmount, price) << bought;
        EXPECT_EQ(cost.RefillBirdsAmount, 3);
    }
}

TEST_F(ContinueCostTest, AFreeTokenIsOfferedFirstAndTheTwoCountersIndexTheirOwnLists) {
    // The entries around the expected ones differ, so the amount tells which list and index were
    // used. One token used plus one free refill gives index 2 of the free list, 7; one continue
    // bought gives index 1 of the paid list, 4.
    ContinueCostProvider provider(gameData, player, Amounts({3, 4, 5, 6}, {1, 2, 7, 8}));
    Run::RunProgress progress;
    progress.TimesFreeBirdTokensUsed = 1;
    progress.TimesExtraBirdsWasReceivedForFree = 1;
    progress.TimesExtraBirdsWasBought = 1;

    // A single token is enough to switch the offer from gems to tokens, and the price is then one
    // token whatever the ladder says.
    player->wallet->FreeBirdTokens = 1;
    ContinueCost cost = provider.GetCost(progress);
    EXPECT_EQ(cost.CurrencyType, CurrencyType::FreeBirdToken);
    EXPECT_EQ(cost.CurrencyAmount, 1);
    EXPECT_EQ(cost.RefillBirdsAmount, 7) << "token refills count tokens used plus free refills";

    // The same provider is asked again after the wallet has changed, so it must read the balance
    // on each request and not keep the one it saw first.
    player->wallet->FreeBirdTokens = 0;
    cost = provider.GetCost(progress);
    EXPECT_EQ(cost.CurrencyType, CurrencyType::Gems);
    EXPECT_EQ(cost.CurrencyAmount, 180);
    EXPECT_EQ(cost.RefillBirdsAmount, 4) << "gem refills count only the gem continues";
}

TEST_F(ContinueCostTest, RefillSizeTakesTheLastEntryThenTheDeckLimitThenTheOverrider) {
    // Index 7 is past the end of a two-entry list, so its last entry is used. No limit for level
    // 12 exists yet.
    EXPECT_EQ(Amounts({3, 5}, {3})->Get(7, false), 5);

    auto& limits = gameData->masterData->DeckLimitConfiguration->LevelCards;
    // Pairs of deck limit and expected size for a refill of 3. A limit of 2 cuts it to 2, a limit
    // of 0 counts as no limit, and a limit of 4 is above the refill and leaves it at 3.
    const std::vector<std::pair<int32_t, int32_t>> cases{{2, 2}, {0, 3}, {4, 3}};
    for (const auto& [limit, expected] : cases) {
        limits["12"] = limit;
        EXPECT_EQ(Amounts({3}, {3})->Get(0, false), expected) << "limit " << limit;
    }
    // Puts a limit back that would cut the refill to 2, so the 3 expected next can only come from
    // the absent run.
    limits["12"] = 2;
    currentRun->run = nullptr;
    EXPECT_EQ(Amounts({3}, {3})->Get(0, false), 3) << "outside a run no limit is looked up";
    currentRun->run = &run;
    EXPECT_EQ(Amounts({3}, {3}, std::make_shared<Doubler>())->Get(0, false), 4) << "the overrider has the last say";
}

TEST_F(ContinueCostTest, EmptyListsFallBackToTheBuiltInOnesWithAnError) {
    ::TestSupport::ExpectLoggedErrors expected("is empty; the built-in one is used");
    // The price ladder and both refill lists are empty here. The built-in ones still answer: the
    // price after two continues is 360 and the refill is 3 cards.
    gameData->tweak->RedrawCardCostSequence.clear();
    ContinueCostProvider provider(gameData, player, Amounts({}, {}));
    Run::RunProgress progress;
    progress.TimesExtraBirdsWasBought = 2;
    const ContinueCost cost = provider.GetCost(progress);
    EXPECT_EQ(cost.CurrencyAmount, 360);
    EXPECT_EQ(cost.RefillBirdsAmount, 3);

    auto runConfiguration = std::make_shared<Run::RunConfiguration>();
    runConfiguration->SelectBirdsCostSequence.clear();
    // With the shared ladder switched off and its own list empty, the select-birds provider falls
    // back to a built-in ladder of its own. One purchase gives 160 there, not the 180 that the gem
    // ladder gives for the same count.
    runConfiguration->UseSharedPriceLadderForSelectBirds = false;
    progress.TimesSelectExtraBirdsWasBought = 1;
    EXPECT_EQ(SelectBirdsContinueCostProvider(runConfiguration).GetCost(progress).CurrencyAmount, 160);
}

TEST_F(ContinueCostTest, SelectBirdsGoldenPigAndArenaPriceInGemsOnly) {
    // Tokens are in the wallet to show that a select-birds continue is still priced in gems.
    player->wallet->FreeBirdTokens = 5;
    Run::RunProgress progress;
    progress.TimesExtraBirdsWasBought = 1;
    // The two counters differ, so the price shows which one is read. The 9 leads to 1440, the top
    // price.
    progress.TimesSelectExtraBirdsWasBought = 9;
    auto runConfiguration = std::make_shared<Run::RunConfiguration>();
    runConfiguration->SelectBirdsCardAmount = 4;
    const ContinueCost select = SelectBirdsContinueCostProvider(runConfiguration).GetCost(progress);
    EXPECT_EQ(select.CurrencyType, CurrencyType::Gems);
    EXPECT_EQ(select.CurrencyAmount, 1440) << "the select-birds purchases index its own ladder";
    EXPECT_EQ(select.RefillBirdsAmount, 4);

    auto goldenPig = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
    goldenPig->RedrawCardCostSequence = {10, 20};
    goldenPig->BirdCount = 6;
    goldenPig->BirdIdentifier = "PinkBird";
    // Below the ladder's start the index is held at 0, which gives 10 from {10, 20}.
    progress.TimesExtraBirdsWasBought = -3;
    const ContinueCost golden = GoldenPigChallengeContinueCostProvider(goldenPig).GetCost(progress);
    EXPECT_EQ(golden.CurrencyAmount, 10) << "a negative count gives the first price";
    EXPECT_EQ(golden.RefillBirdsAmount, 6);
    // The golden pig's bird count answers for whatever is asked: index 99 and the free flag still
    // give 6.
    EXPECT_EQ(GoldenPigChallengeOutOfBirdsCardAmountProvider(goldenPig).Get(99, true), 6);
    // The sprite name is the identifier in lower case behind "hud_".
    EXPECT_EQ(GoldenPigChallengeOutOfBirdsBirdIdProvider(goldenPig).Get(), "hud_pinkbird");

    auto arena = std::make_shared<Competitive::ArenaConfiguration>();
    arena->RestartMatchCostSequence = {30, 50};
    gameData->masterData->ArenaConfiguration = arena;
    // The 1 is the number of restarts used. It picks index 1 in both lists, 50 from {30, 50} and 4
    // from {3, 4}. The progress passed in plays no part, as its bought counter is still -3 and
    // would give the first entries.
    const ContinueCost restart = ArenaContinueCostProvider(gameData, 1, Amounts({3, 4}, {3})).GetCost(progress);
    EXPECT_EQ(restart.CurrencyAmount, 50);
    EXPECT_EQ(restart.RefillBirdsAmount, 4) << "the restarts used index the paid refill list";
    ::TestSupport::ExpectLoggedErrors expected("has no entry for restart 2");
    // Index 2 is past both the two prices and the single refill entry. The price falls back to 50,
    // and the overrun is reported in the log.
    EXPECT_EQ(ArenaContinueCostProvider(gameData, 2, Amounts({3}, {3})).GetCost(progress).CurrencyAmount, 50)
        << "a restart past the ladder is clamped to its last price";
}

TEST_F(ContinueCostTest, AnArenaRestartWithoutItsOwnCardAmountsReadsTheRefillListOfTheMoment) {
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    auto arena = std::make_shared<Competitive::ArenaConfiguration>();
    arena->RestartMatchCostSequence = {30, 50};
    gameData->masterData->ArenaConfiguration = arena;
    auto before = std::make_shared<Run::RunConfiguration>();
    before->RedrawCardAmount = {3, 4};
    gameData->masterData->RunConfiguration = before;
    // Built without a card amount provider, so the refill list has to come from the game data in
    // the service locator. That is why the service is published at the start of the test.
    ArenaContinueCostProvider provider(gameData, 1);
    Run::RunProgress progress;
    EXPECT_EQ(provider.GetCost(progress).RefillBirdsAmount, 4);

    // The whole configuration object is replaced, so a list kept from the first request would
    // still answer 4. Restart 1 is past the end of {7}, hence its last entry, 7.
    auto after = std::make_shared<Run::RunConfiguration>();
    after->RedrawCardAmount = {7};
    gameData->masterData->RunConfiguration = after;
    EXPECT_EQ(provider.GetCost(progress).RefillBirdsAmount, 7) << "each restart asks a new card-amount provider";
    ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
}

TEST_F(ContinueCostTest, TheDailyChallengePricesFromTheLadderOfItsLevelAndMode) {
    gameData->dailyChallenge = std::make_shared<Events::DailyChallengeConfiguration>();
    auto& ladders = *gameData->dailyChallenge;
    // The first prices all differ, so a result names the ladder it came from. The third level's
    // ladder has a second entry to show that the count of continues is still used as an index.
    ladders.DCLevel01ContinueCost = {11};
    ladders.DCLevel02ContinueCost = {12};
    ladders.DCLevel03ContinueCost = {13, 23};
    ladders.GRXLevel01ContinueCost = {31};
    ladders.GRXLevel02ContinueCost = {32};
    ladders.GRXLevel03ContinueCost = {33};
    struct Case {
        int32_t level;
        bool gruntharPanic;
        int32_t price;
    };
    // One continue is bought, so index 1 is asked for. Level 3 has a second price, 23, while the
    // one-entry ladders repeat the price they have. Level 7 has no ladder of its own and uses that
    // of level 3 in both modes.
    const std::vector<Case> cases{{1, false, 11}, {2, false, 12}, {3, false, 23}, {7, false, 23},
                                  {1, true, 31},  {2, true, 32},  {7, true, 33}};
    Run::RunProgress progress;
    progress.TimesExtraBirdsWasBought = 1;
    for (const Case& c : cases) {
        // Level and mode are fixed at construction, so each case needs its own provider.
        DailyChallengeContinueCostProvider provider(gameData, player, Amounts({3}, {3}), c.level, c.gruntharPanic);
        const ContinueCost cost = provider.GetCost(progress);
        EXPECT_EQ(cost.CurrencyType, CurrencyType::Gems);
        EXPECT_EQ(cost.CurrencyAmount, c.price) << c.level << " " << c.gruntharPanic;
    }
}

TEST(BirdSpriteNameResolverTest, ResolvesExactIdsAndAnUnknownOneShowsNoBird) {
    EXPECT_EQ(BirdSpriteNameResolver::Resolve("DarEzid"), "hud_darezid");
    EXPECT_EQ(BirdSpriteNameResolver::Resolve("SnortleyBird"), "hud_snortleybird");
    try {
        BirdSpriteNameResolver::Resolve("darezid");
        // Without this line a lookup that returns normally would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "a lower-case id must not resolve";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "birdIdentifier");
        // Looks for the message as a part of what(), which leaves the text around it free.
        EXPECT_NE(std::string(error.what()).find("Unknown bird identifier: darezid"), std::string::npos);
    }
    auto goldenPig = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
    // The golden pig provider must not pass the unknown identifier on as an exception. It logs an
    // error and returns an empty sprite name instead.
    goldenPig->BirdIdentifier = "darezid";
    ::TestSupport::ExpectLoggedErrors expected("shows no sprite");
    EXPECT_EQ(GoldenPigChallengeOutOfBirdsBirdIdProvider(goldenPig).Get(), "");
}

TEST(OutOfBirdsConfigurationTest, LayoutSwitchesCompareCaseSensitively) {
    OutOfBirdsConfiguration configuration;
    EXPECT_FALSE(OutOfBirdsConfigurationExtension::UsesAlternativeLayout(configuration));
    // The provider gets a copy of the configuration, so a later change of PopupVersion needs a new
    // provider to show.
    EXPECT_EQ(DefaultContinueButtonPathProvider(std::make_shared<OutOfBirdsConfiguration>(configuration)).Get(),
              "Run/EndOfRun/ContinueButton");
    // In lower case the name isn't taken for the second layout, yet it still counts as an
    // alternative one. The two checks therefore can't stand in for each other.
    configuration.PopupVersion = "abtest_v2";
    EXPECT_FALSE(OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV2(configuration));
    EXPECT_TRUE(OutOfBirdsConfigurationExtension::UsesAlternativeLayout(configuration));
    configuration.PopupVersion = "ABTest_V2";
    EXPECT_TRUE(OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV2(configuration));
    EXPECT_FALSE(OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV1(configuration));
    EXPECT_EQ(DefaultContinueButtonPathProvider(std::make_shared<OutOfBirdsConfiguration>(configuration)).Get(),
              "Run/EndOfRun/OOB_AB_Test/ContinueButton_AB_Test");
}

// Wires the handler's services to the fakes and records the balance updates it raises. Gems and
// tokens go into separate lists, so an update of the wrong kind is noticed.
class PurchaseHandlerTest : public ContinueCostTest {
protected:
    PurchaseHandlerTest() {
        run.currentRoom = &room;
        services.Player = player;
        services.FreeBirdTokens = tokens;
        services.Events = events;
        services.GemShop = shop;
        services.CurrentRun = currentRun;
        events->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
            [this](const Core::Player::Wallets::UpdateGemsVisually& e) {
                gemUpdates.push_back({e.From, e.To});
            });
        events->RegisterHandler<Profile::UpdateFreeBirdTokenVisually>(
            [this](const Profile::UpdateFreeBirdTokenVisually& e) {
                // The old token balance is optional in this event. If it is absent, -1 is
                // recorded, which matches no expected balance.
                tokenUpdates.push_back({e.From.value_or(-1), e.To});
            });
    }
    // Reports a task that is still pending before its result is read; this fixture has no engine
    // loop to step it to an end.
    static bool Result(Runtime::Task<bool> task) {
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    Run::Testing::FakeRoom room{1};
    // Uses player from the base class, which is fully constructed before this initialiser runs.
    std::shared_ptr<FakeTokens> tokens = std::make_shared<FakeTokens>(player->wallet);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeGemShop> shop = std::make_shared<FakeGemShop>();
    PurchaseHandler::Services services;
    std::vector<std::pair<int32_t, int32_t>> gemUpdates;
    std::vector<std::pair<int32_t, int32_t>> tokenUpdates;
};

TEST_F(PurchaseHandlerTest, AGemContinueBooksRoomPurchaseAndSelectBirdsAndRecordsTheSpend) {
    player->wallet->Gems = 500;
    PurchaseHandler handler(services, Player::InventoryChangeType::BuyMoreCardsInRun);
    // The booked details are room, purchase and select-birds flag. The earlier count of 2 makes
    // this the third purchase and true is written as 1, so the text ends in "3;1".
    EXPECT_TRUE(Result(handler.Buy(ContinueCost{CurrencyType::Gems, 120, 3}, 2, true)));
    ASSERT_EQ(player->withdrawals.size(), 1u);
    EXPECT_EQ(player->withdrawals[0], "120 BuyMoreCardsInRun 2;3;1");
    ASSERT_EQ(run.progress.GemsSpent.size(), 1u);
    // The select-birds flag adds "_Selected" to the category of the spend record; the withdrawal
    // itself keeps the plain name.
    EXPECT_EQ(run.progress.GemsSpent[0].Category, "BuyMoreCardsInRun_Selected");
    EXPECT_EQ(run.progress.GemsSpent[0].GemCost, 120);
    EXPECT_EQ(run.progress.GemsSpent[0].RoomNumber, 2);
    EXPECT_EQ(gemUpdates, (std::vector<std::pair<int32_t, int32_t>>{{500, 380}}));
    EXPECT_TRUE(shop->entryPoints.empty());
}

TEST_F(PurchaseHandlerTest, ShortOfGemsOpensTheShopAndYieldsFalseWithNothingRecorded) {
    player->wallet->Gems = 10;
    PurchaseHandler handler(services, Player::InventoryChangeType::BuyRestartMatchInRun);
    Runtime::Task<bool> task = handler.Buy(ContinueCost{CurrencyType::Gems, 60, 3}, 0, false);
    // The withdrawal is tried before the shop opens and is refused, as 10 gems don't cover 60. A
    // count of 0 is booked as purchase 1.
    EXPECT_EQ(player->withdrawals.at(0), "60 BuyRestartMatchInRun 2;1;0");
    ASSERT_EQ(shop->entryPoints,
              (std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::ConfirmationPopup}));
    EXPECT_FALSE(task.IsCompleted()) << "the purchase waits for the shop";
    // Closing the shop ends the wait. The answer is false because nothing was paid, so the caller
    // must not grant the cards.
    shop->closed.SetResult();
    EXPECT_FALSE(Result(task));
    EXPECT_TRUE(run.progress.GemsSpent.empty());
    EXPECT_TRUE(gemUpdates.empty());
}

TEST_F(PurchaseHandlerTest, TokensAreTakenAtOnceAndAShortWalletFailsSilently) {
    player->wallet->FreeBirdTokens = 1;
    PurchaseHandler handler(services, Player::InventoryChangeType::BuyMoreCardsInRun);
    EXPECT_TRUE(Result(handler.Buy(ContinueCost{CurrencyType::FreeBirdToken, 1, 3}, 0, false)));
    // Token withdrawals carry no room or purchase details, unlike those in gems.
    EXPECT_EQ(tokens->detailTexts, std::vector<std::string>{""});
    EXPECT_EQ(tokenUpdates, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
    // The first purchase took the single token, so this one finds none. It gives false without a
    // balance update and, unlike a lack of gems, without opening the shop.
    EXPECT_FALSE(Result(handler.Buy(ContinueCost{CurrencyType::FreeBirdToken, 1, 3}, 1, false)));
    EXPECT_EQ(tokenUpdates.size(), 1u);
    EXPECT_TRUE(shop->entryPoints.empty());
}

TEST_F(PurchaseHandlerTest, AnotherCurrencyFaultsTheTaskAndTakesNothing) {
    PurchaseHandler handler(services, Player::InventoryChangeType::BuyMoreCardsInRun);
    // The value 3 is neither gems nor tokens. Buy itself returns normally and the error is carried
    // by the task, so a caller that ignores the task won't notice it.
    Runtime::Task<bool> task = handler.Buy(ContinueCost{static_cast<CurrencyType>(3), 1, 3}, 0, false);
    ASSERT_TRUE(task.IsFaulted());
    try {
        // The task wraps its error in an aggregate, so the inner exception is rethrown in turn to
        // reach its type and message. An exception of another type would pass both handlers and
        // fail the test.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        try {
            std::rethrow_exception(error.InnerExceptions()[0]);
        } catch (const Runtime::ArgumentException& inner) {
            EXPECT_EQ(inner.Message(), "Cannot handle purchase of 3");
        }
    }
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_TRUE(tokens->detailTexts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
