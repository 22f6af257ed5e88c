/*
 * Checks how the food controller keeps the daily food list and the player's amount through
 * updates, claims, the internet check and purchases. The world's service holds an answer back
 * until the test completes it, so a test calls the controller, completes the answer and then reads
 * the outcome through the getters. A completed answer cannot serve twice, so a test that repeats
 * the same kind of claim puts a fresh one in place first. The list and the amount are kept apart:
 * several failures hide the list while the amount stays as it was.
 */
#include <gtest/gtest.h>

#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

std::vector<int32_t> FoodControllerTestsAmounts(const std::vector<Models::HatchlingDailyFoodEntry>& entries) {
    std::vector<int32_t> amounts;
    for (const auto& entry : entries) amounts.push_back(entry.Amount);
    return amounts;
}

TEST(FoodControllerTests, BeforeAnyDataThereIsNoFood) {
    PetWorld world;
    auto& food = *world.food;
    // Before any data the amount is -1, which keeps "not known yet" apart from a real amount of 0.
    EXPECT_EQ(food.PlayerFood(), -1);
    EXPECT_FALSE(food.DailyFood());
    EXPECT_EQ(food.GetTodayTotalFoodAmountBySource(Source::Run), 0);
    EXPECT_EQ(food.GetTodayAvailableFoodAmountBySource(Source::Run), 0);
    EXPECT_FALSE(food.GetFoodBySource(Source::Run));
    // Starts at 7 so that the 0 below proves the out parameter is written even when there is no
    // list.
    int32_t returned = 7;
    EXPECT_TRUE(food.GetFoodBySource(Source::Run, 3, returned).empty());
    EXPECT_EQ(returned, 0);
}

TEST(FoodControllerTests, TheDailyListIsReadPerSource) {
    PetWorld world;
    auto& food = *world.food;
    // The run entries add up to 2 + 3 + 5 = 10. The one flagged true drops out of the available
    // amount, which leaves 8, and the 50 of the other source counts in neither.
    food.UpdateDailyFood(DailyList(
        {Entry(Source::Run, 2, true), Entry(Source::Gachas, 50), Entry(Source::Run, 3), Entry(Source::Run, 5)}));
    EXPECT_EQ(food.GetTodayTotalFoodAmountBySource(Source::Run), 10);
    EXPECT_EQ(food.GetTodayAvailableFoodAmountBySource(Source::Run), 8);
    ASSERT_TRUE(food.GetFoodBySource(Source::Run));
    EXPECT_EQ(food.GetFoodBySource(Source::Run)->Amount, 3);
    EXPECT_EQ(FoodControllerTestsAmounts(food.GetAllFoodBySource(Source::Run)), (std::vector<int32_t>{3, 5}));
    // Whole entries are taken in list order until their sum reaches the request. For 4 the first
    // entry (3) is too little, so 5 is added and 8 comes back, more than was asked; for 20 the
    // list runs out at 8.
    const struct {
        int32_t requested;
        std::vector<int32_t> taken;
        int32_t returned;
    } cases[] = {{4, {3, 5}, 8}, {3, {3}, 3}, {20, {3, 5}, 8}, {0, {}, 0}};
    for (const auto& c : cases) {
        // No case expects -1, so the request for 0 also has to write the out parameter.
        int32_t returned = -1;
        EXPECT_EQ(FoodControllerTestsAmounts(food.GetFoodBySource(Source::Run, c.requested, returned)), c.taken)
            << c.requested;
        EXPECT_EQ(returned, c.returned) << c.requested;
    }
}

TEST(FoodControllerTests, TheFoodBarAnimatesOnlyForAChangeWithUpdatesOn) {
    PetWorld world;
    std::vector<std::pair<int32_t, int32_t>> bar;
    std::vector<int32_t> seenDuringEvent;
    world.bus->RegisterHandler<Profile::UpdateFoodVisually>(
        std::function<void(const Profile::UpdateFoodVisually&)>([&](const Profile::UpdateFoodVisually& e) {
            // A missing From is recorded as -1, the same number as the amount before any data, so
            // the two look alike in this list.
            bar.emplace_back(e.From.value_or(-1), e.To);
            seenDuringEvent.push_back(world.food->PlayerFood());
        }));
    auto& food = *world.food;
    // Only this first call sends an event. The second brings no change, the third passes true,
    // which keeps the bar still, and the last comes with updates switched off; each new amount is
    // stored all the same.
    food.UpdatePlayerFood(10, false);
    food.UpdatePlayerFood(10, false);
    food.UpdatePlayerFood(12, true);
    food.SetUpdateFoodVisuallyEnabled(false);
    food.UpdatePlayerFood(20, false);
    EXPECT_EQ(food.PlayerFood(), 20);
    EXPECT_EQ(bar, (std::vector<std::pair<int32_t, int32_t>>{{-1, 10}}));
    EXPECT_EQ(seenDuringEvent, std::vector<int32_t>{-1}) << "listeners still read the old amount";
}

TEST(FoodControllerTests, AFailedExchangeHidesTheListUntilTheNextSuccess) {
    PetWorld world;
    auto& food = *world.food;
    food.UpdateDailyFood(DailyList({Entry(Source::Run, 3)}));
    food.UpdatePlayerFood(9, true);
    food.ClaimFood(Runtime::Guid::NewGuid());
    Fail(world.service->claim);
    EXPECT_FALSE(food.DailyFood()) << "after a failed claim";
    EXPECT_FALSE(food.GetFoodBySource(Source::Run));
    EXPECT_EQ(food.PlayerFood(), 9);

    bool listStoredBeforeCompletion = false;
    auto fetch = food.FetchDailyFoodList();
    // The continuation runs while the answer is being delivered, so it sees the list only if the
    // controller stores it before completing the task.
    fetch->ContinueWith([&](const auto&) { listStoredBeforeCompletion = food.DailyFood().has_value(); });
    Succeed(world.service->daily, DailyList({Entry(Source::Gachas, 4)}));
    EXPECT_TRUE(listStoredBeforeCompletion);
    EXPECT_EQ(world.service->groups, std::vector<std::string>{"apples"});

    const auto id = Runtime::Guid::NewGuid();
    // The earlier pending claim has already failed, so the next claim needs a new one.
    world.service->claim = Pending<Http::ClaimDailyFoodResponse>();
    food.ClaimFood(id);
    Http::ClaimDailyFoodResponse claimed;
    claimed.UpdatedPlayerFood = 13;
    claimed.DailyFood = DailyList({});
    Succeed(world.service->claim, claimed);
    EXPECT_EQ(world.service->claimed, std::vector<Runtime::Guid>{id});
    EXPECT_EQ(food.PlayerFood(), 13);
    // An empty list is still a list: it counts as data received, unlike the hidden list after a
    // failure.
    EXPECT_TRUE(food.DailyFood());
}

TEST(FoodControllerTests, TheTaskClaimAnswersWhetherItSucceeded) {
    PetWorld world;
    auto& food = *world.food;
    food.UpdateDailyFood(DailyList({Entry(Source::Run, 3)}));
    auto failed = food.TryClaimFoodAsync(Runtime::Guid::NewGuid());
    Online::HttpResponse<Http::ClaimDailyFoodResponse> refused;
    // An Error that holds a value, even a default one, is what makes the response a failure.
    refused.Error = Online::DetailedErrorResponse{};
    world.service->claimAsync.SetResult(refused);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_FALSE(failed.Result());
    EXPECT_TRUE(food.DailyFood()) << "a failed task claim changes nothing";

    world.service->claimAsync = {};
    auto claimed = food.TryClaimFoodAsync(Runtime::Guid::NewGuid());
    Online::HttpResponse<Http::ClaimDailyFoodResponse> answer;
    answer.Response.UpdatedPlayerFood = 6;
    answer.Response.DailyFood = DailyList({});
    world.service->claimAsync.SetResult(answer);
    EXPECT_TRUE(claimed.Result());
    EXPECT_EQ(food.PlayerFood(), 6);
    EXPECT_EQ(food.GetTodayTotalFoodAmountBySource(Source::Run), 0);
}

TEST(FoodControllerTests, TheInternetCheckGatesTheList) {
    PetWorld world;
    world.food->UpdateDailyFood(DailyList({Entry(Source::Run, 3)}));
    world.checker->online = false;
    world.food->CheckInternetConnection();
    EXPECT_FALSE(world.food->DailyFood());
    EXPECT_EQ(world.checker->timeouts, std::vector<float>{2.0f});
    world.checker->online = true;
    world.food->CheckInternetConnection();
    // No answer is delivered between the two checks, so the list seen here is the one stored at
    // the start: going offline hides it without discarding it.
    EXPECT_TRUE(world.food->DailyFood());
}

TEST(FoodControllerTests, APurchaseIsSignedAndAKeyThatCannotSignFailsWithoutSending) {
    PetWorld world;
    auto& food = *world.food;
    // Gives the controller a list, so that the last check can show the refused purchase hiding it.
    food.UpdateDailyFood(DailyList({}));
    auto bought = food.BuyHatchlingFood({25, 10}, 100, "dG9rZW4=");
    ASSERT_EQ(world.service->bought.size(), 1u);
    EXPECT_FALSE(world.service->bought[0].empty());
    Http::BuyHatchlingFoodResponse answer;
    answer.UpdatedHatchlingFood = 25;
    Succeed(world.service->buy, answer);
    EXPECT_TRUE(bought->Result().IsSuccessful());
    EXPECT_EQ(food.PlayerFood(), 25);

    // Spaces and an exclamation mark are not valid Base64, so signing fails before the service is
    // reached. The returned task is therefore already complete, and the count of sent purchases
    // stays at 1.
    world.requestKey = "not base64 !";
    auto refused = food.BuyHatchlingFood({25, 10}, 90, "dG9rZW4=");
    ASSERT_TRUE(refused->IsCompleted());
    EXPECT_FALSE(refused->Result().IsSuccessful());
    EXPECT_EQ(refused->Result().Error->message.find("not base64"), std::string::npos) << "the key is not shown";
    EXPECT_EQ(world.service->bought.size(), 1u);
    EXPECT_FALSE(food.DailyFood());
}

TEST(FoodControllerTests, ANullCheckerIsRefused) {
    // A try block instead of EXPECT_THROW, because the name of the refused parameter is checked
    // too.
    try {
        FoodController food(nullptr, {});
        FAIL() << "made without a checker";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "internetConnectionChecker");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
