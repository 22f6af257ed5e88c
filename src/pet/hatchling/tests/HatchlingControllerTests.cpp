/*
 * Checks the hatchling controller: the state worked out from the feeding times, the fallback to
 * stored preferences, the fever multiplier, the list of seen deaths, and how server answers and
 * shop events change the record and the food. Tests set the world's clock by hand before asking,
 * because the state depends on the time of the call. The last level, the last state and the seen
 * deaths are kept in the player preferences, which are reached through static calls and so are
 * shared state outside the controller. Server calls stay pending until a test completes them,
 * which makes the order of storing and completing visible.
 */
#include <gtest/gtest.h>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/PlayerPrefs.h"
#include "pet/hatchling/HatchlingPreferences.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"
#include "store/billing/ServerProducts.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

const Runtime::DateTime HatchlingControllerTestsNoon{2024, 3, 10, 12, 0, 0};

TEST(HatchlingControllerTests, WithoutARecordThePetGivesNothing) {
    PetWorld world;
    auto& pet = *world.hatchling;
    EXPECT_FALSE(pet.HasHatchling());
    EXPECT_EQ(pet.HatchlingLevel(), -1);
    EXPECT_EQ(pet.HatchlingScoreMultiplier(), 0);
    EXPECT_EQ(pet.GetScoreMultiplierDelta(), 1);
    // Plenty of food, so the missing pet is the only reason left for not being able to feed.
    world.food->UpdatePlayerFood(100, true);
    EXPECT_FALSE(pet.CanFeedHatchling());
    const auto status = pet.GetPlayerHatchlingStatus();
    EXPECT_EQ(status.Id, -1);
    // The status reports level 0 without a record, while HatchlingLevel reports -1 for the same
    // situation.
    EXPECT_EQ(status.Level, 0);
    EXPECT_EQ(status.State, State::None);
    EXPECT_FALSE(status.TimeTillNextStateChange);
    EXPECT_TRUE(world.food->UpdateFoodVisuallyEnabled()) << "the controller switches the food bar's updates on";
}

TEST(HatchlingControllerTests, ANullFoodControllerIsRefused) {
    try {
        // The clock is a valid one, so the missing food controller is the only argument to refuse.
        HatchlingController(
            std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0)),
            nullptr, {});
        FAIL() << "made without food";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "foodController");
    }
}

TEST(HatchlingControllerTests, ADeadPetHasNoLevelAndARecordIsStoredInThePreferences) {
    PetWorld world;
    int updates = 0;
    world.bus->RegisterHandler<HatchlingScoreMultiplierUpdatedEvent>(
        std::function<void(const HatchlingScoreMultiplierUpdatedEvent&)>([&](const auto&) { ++updates; }));
    auto pet = HatchedPet(HatchlingControllerTestsNoon);
    pet.Level = 4;
    pet.State = State::Dead;
    world.hatchling->UpdatePlayerHatchling(pet);
    EXPECT_EQ(world.hatchling->HatchlingLevel(), -1);
    EXPECT_FALSE(world.hatchling->HasHatchling());
    // The preferences keep the level of the dead pet although HatchlingLevel already answers -1.
    // The default of 0 differs from both expected values, so a value that was never stored would
    // fail.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(LAST_HATCHLING_LEVEL, 0), 4);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(LAST_HATCHLING_STATE, 0), 8);
    // The event counter goes from 1 to 2 here: removing the record notifies listeners just as
    // storing one does.
    world.hatchling->UpdatePlayerHatchling(std::nullopt);
    EXPECT_EQ(updates, 2) << "sent also when the record is none";
}

TEST(HatchlingControllerTests, TheStateFollowsTheFeedingTimes) {
    PetWorld world;
    world.hatchling->UpdatePlayerHatchling(HatchedPet(HatchlingControllerTestsNoon));
    world.clock->now = HatchlingControllerTestsNoon;
    EXPECT_EQ(world.hatchling->GetHatchlingState(), State::Hungry) << "hatched and never fed";

    auto fed = HatchedPet(HatchlingControllerTestsNoon.AddMinutes(-600));
    fed.LastFedTime = HatchlingControllerTestsNoon;
    fed.FeedAgainTime = HatchlingControllerTestsNoon.AddMinutes(60);
    fed.GracePeriodStartTime = HatchlingControllerTestsNoon.AddMinutes(180);
    world.hatchling->UpdatePlayerHatchling(fed);
    // Each limit belongs to the later state: minute 59 is still Fed and 60 is Hungry, minute 179
    // is still Hungry and 180 is Sad.
    const struct {
        double minutes;
        State state;
    } cases[] = {{0, State::Fed}, {59, State::Fed}, {60, State::Hungry}, {179, State::Hungry}, {180, State::Sad}};
    for (const auto& c : cases) {
        world.clock->now = HatchlingControllerTestsNoon.AddMinutes(c.minutes);
        EXPECT_EQ(world.hatchling->GetHatchlingState(), c.state) << c.minutes;
        // Asking for the state also writes it to the preferences, which is where the offline
        // status takes it from. A getter with this effect cannot be dropped or cached without
        // changing what is shown offline.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(LAST_HATCHLING_STATE, -1), static_cast<int32_t>(c.state));
    }
    // The loop leaves the clock at minute 180, so it is set back to look at the fed pet.
    world.clock->now = HatchlingControllerTestsNoon;
    const auto status = world.hatchling->GetPlayerHatchlingStatus();
    EXPECT_EQ(status.State, State::Fed);
    EXPECT_EQ(status.Id, 7);
    EXPECT_EQ(status.ScoreMultiplier, 3);
    EXPECT_EQ(status.TimeTillNextStateChange,
              std::optional<Runtime::DateTime>(HatchlingControllerTestsNoon.AddMinutes(60)));
    world.clock->now = HatchlingControllerTestsNoon.AddMinutes(60);
    // The next change depends on the current state: a fed pet points to FeedAgainTime, a hungry
    // one to GracePeriodStartTime.
    EXPECT_EQ(world.hatchling->GetPlayerHatchlingStatus().TimeTillNextStateChange, fed.GracePeriodStartTime);
}

TEST(HatchlingControllerTests, OfflineTheStatusComesFromThePreferences) {
    PetWorld world;
    world.clock->synced = false;
    world.hatchling->UpdatePlayerHatchling(HatchedPet(HatchlingControllerTestsNoon));
    // Storing the record has just written its level and state, so they are cleared to get the case
    // with nothing stored. The record itself stays in the controller, yet the status below does
    // not use it.
    PetWorld::ClearPreferences();
    auto status = world.hatchling->GetPlayerHatchlingStatus();
    EXPECT_EQ(status.State, State::Unknown) << "nothing stored";
    EXPECT_EQ(status.Level, 1);
    EXPECT_EQ(status.Id, -1);
    // Only some stored numbers come back as a state: 8 and 3 do, while 5 is shown as Unknown, as
    // are 42 and -1.
    const struct {
        int32_t stored;
        State shown;
    } cases[] = {
        {5, State::Unknown}, {8, State::Dead}, {3, State::Hatchable}, {42, State::Unknown}, {-1, State::Unknown}};
    for (const auto& c : cases) {
        Engine::PlayerPrefs::SetInt(LAST_HATCHLING_STATE, c.stored);
        Engine::PlayerPrefs::SetInt(LAST_HATCHLING_LEVEL, 6);
        status = world.hatchling->GetPlayerHatchlingStatus();
        EXPECT_EQ(status.State, c.shown) << c.stored;
        EXPECT_EQ(status.Level, 6);
        // The record's multiplier is not used while the clock is not synced.
        EXPECT_EQ(status.ScoreMultiplier, 0);
    }
}

TEST(HatchlingControllerTests, TheFeverScalesTheMultiplierRoundedHalfToEven) {
    PetWorld world;
    world.hatchling->UpdatePlayerHatchling(HatchedPet(HatchlingControllerTestsNoon));
    // A half goes to the even neighbour: 2.5 gives 2 where ordinary rounding would give 3, while
    // 1.5 gives 2 and 3.5 gives 4. Without a fever the factor is 1, so the pet's own multiplier
    // stays unchanged.
    const struct {
        std::optional<float> fever;
        int32_t multiplier;
    } cases[] = {{std::nullopt, 1}, {2.5f, 2}, {1.5f, 2}, {3.5f, 4}, {-1.5f, -2}, {2.0f, 2}};
    for (const auto& c : cases) {
        world.events->fever = c.fever;
        EXPECT_EQ(world.hatchling->GetBonusScoreMultiplier(), c.multiplier) << c.fever.value_or(0);
    }
    world.events->fever = 2.0f;
    // The pet's multiplier and the rounded fever factor are multiplied: 3 * 2 = 6.
    EXPECT_EQ(world.hatchling->HatchlingScoreMultiplier(), 6) << "pet 3 with fever 2";
    EXPECT_TRUE(world.hatchling->IsGettingFeverMultiplier());
    world.events->fever.reset();
    EXPECT_FALSE(world.hatchling->IsGettingFeverMultiplier());
    EXPECT_EQ(world.hatchling->HatchlingScoreMultiplier(), 3);
}

TEST(HatchlingControllerTests, LevelTablesAndTheLevelUpCost) {
    using Provider = HatchlingScoreMultiplierProvider;
    // The gaps between neighbours differ, 3 and then 4, so the result 4 below points to the step
    // from 5 to 9.
    Provider::Levels levels(3);
    levels[0].ScoreMultiplier = 2;
    levels[1].ScoreMultiplier = 5;
    levels[2].ScoreMultiplier = 9;
    EXPECT_EQ(Provider::GetDifferenceFromPreviousLevel(1, 2, levels), 4);
    EXPECT_EQ(Provider::GetDifferenceFromPreviousLevel(3, 1, levels), 4);
    EXPECT_EQ(Provider::GetDifferenceFromPreviousLevel(4, 1, levels), 0) << "past the table";
    // A level below the table gives 0 as well, instead of reading outside it.
    EXPECT_EQ(Provider::GetDifferenceFromPreviousLevel(-1, 1, levels), 0);
    EXPECT_EQ(Provider::GetScoreMultiplier(1, {}), 0) << "an empty table gives nothing";

    auto pet = HatchedPet(HatchlingControllerTestsNoon);
    pet.Config.GemCostPerMeal = 10;
    pet.TotalFeedCountForLevel = 5;
    // More meals than the level needs: 5 - 7 would be negative, but the cost stops at 0. With 2
    // meals given, 5 - 2 = 3 are missing, and 3 * 10 gems make 30.
    pet.TimesFedForLevel = 7;
    EXPECT_EQ(HatchlingExtensions::GetLevelUpCost(pet), 0);
    pet.TimesFedForLevel = 2;
    EXPECT_EQ(HatchlingExtensions::GetLevelUpCost(pet), 30);
}

TEST(HatchlingControllerTests, DeathViewsAreAListOfIds) {
    PetWorld world;
    auto& pet = *world.hatchling;
    // -1 is the id of a status without a record. It counts as seen, and setting it as seen further
    // down writes nothing.
    EXPECT_TRUE(pet.HasPlayerSeenHatchlingDeath(-1));
    EXPECT_FALSE(pet.HasPlayerSeenHatchlingDeath(5));
    // Each id is followed by a semicolon, the last one too. Ids are compared whole, so 5 is not
    // found inside 57.
    Engine::PlayerPrefs::SetString(HATCHLING_DEATH_VIEWS, "12;57;");
    EXPECT_TRUE(pet.HasPlayerSeenHatchlingDeath(57));
    EXPECT_FALSE(pet.HasPlayerSeenHatchlingDeath(5));
    pet.SetPlayerHasSeenHatchlingDeath(3);
    pet.SetPlayerHasSeenHatchlingDeath(-1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(HATCHLING_DEATH_VIEWS), "12;57;3;");

    // A letter in an id, a missing last semicolon, an empty entry and a number too large for 32
    // bits. One bad entry discards the whole list, so even the readable 12 is no longer seen, and
    // the lookup itself deletes the key.
    for (const char* garbled : {"12;x7;", "12;57", ";", "99999999999;"}) {
        Engine::PlayerPrefs::SetString(HATCHLING_DEATH_VIEWS, garbled);
        EXPECT_FALSE(pet.HasPlayerSeenHatchlingDeath(12)) << garbled;
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(HATCHLING_DEATH_VIEWS)) << garbled << " is deleted";
    }
}

TEST(HatchlingControllerTests, ServerAnswersAreStoredBeforeTheTaskCompletes) {
    PetWorld world;
    // Stays empty unless the continuation runs, so the check below also proves that it ran.
    std::optional<int32_t> levelSeen;
    auto task = world.hatchling->GetPlayerHatchling(true);
    task->ContinueWith([&](const auto&) { levelSeen = world.hatchling->HatchlingLevel(); });
    auto pet = HatchedPet(HatchlingControllerTestsNoon);
    pet.Level = 2;
    Succeed(world.service->hatchling, pet);
    EXPECT_EQ(levelSeen, 2);

    std::vector<std::pair<int32_t, int32_t>> bar;
    world.bus->RegisterHandler<Profile::UpdateFoodVisually>(std::function<void(const Profile::UpdateFoodVisually&)>(
        [&](const Profile::UpdateFoodVisually& e) { bar.emplace_back(e.From.value_or(-1), e.To); }));
    // Passing true sets the starting amount without an event, so the list holds only the change
    // made by feeding.
    world.food->UpdatePlayerFood(10, true);
    auto feed = world.hatchling->Feed(7);
    Http::FeedHatchlingResponse fed;
    fed.Hatchling = HatchedPet(HatchlingControllerTestsNoon);
    fed.Hatchling->Level = 3;
    fed.UpdatedHatchlingFood = 4;
    Succeed(world.service->feed, fed);
    EXPECT_EQ(world.hatchling->HatchlingLevel(), 3);
    EXPECT_EQ(world.food->PlayerFood(), 4);
    EXPECT_EQ(bar, (std::vector<std::pair<int32_t, int32_t>>{{10, 4}})) << "the food bar animates";

    // The failed answer must leave the level at the 3 that feeding set.
    world.hatchling->LevelUp(7, 4, false);
    Fail(world.service->levelUp);
    EXPECT_EQ(world.hatchling->HatchlingLevel(), 3) << "a failed answer changes nothing";

    world.hatchling->StartHatching("Bo");
    EXPECT_EQ(world.service->hatchingName, "Bo/eggs");
}

TEST(HatchlingControllerTests, AnotherPlayersStatusNeedsAValidId) {
    PetWorld world;
    auto refused = world.hatchling->GetPlayerHatchlingStatusAsync("not-an-id");
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result().IsSuccessful());
    // The malformed id is refused before the service is asked, which is why the result is there at
    // once.
    EXPECT_FALSE(world.service->statusOf);

    const auto id = Runtime::Guid::NewGuid();
    auto asked = world.hatchling->GetPlayerHatchlingStatusAsync(id.ToString());
    Http::HatchlingStatusResponse status;
    status.Level = 9;
    Succeed(world.service->status, status);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result().Response.Level, 9);
    EXPECT_EQ(world.service->statusOf, id);
}

TEST(HatchlingControllerTests, OnlyAConsumedFoodProductSetsTheFood) {
    PetWorld world;
    world.food->UpdatePlayerFood(5, true);
    Payment::ConsumeProductResponse response;
    // Present in both events, so the different outcomes come only from the rewards of the consumed
    // product.
    response.UpdateHatchlingFood = 40;
    response.ConsumedProduct.emplace();
    response.ConsumedProduct->Rewards.emplace();
    GameServer::Common::Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem gems;
    // Only the quantity is set; the default type is not Food, so the event is ignored and the
    // amount stays at 5.
    gems.Quantity = 100;
    response.ConsumedProduct->Rewards->push_back(gems);
    world.bus->Send(Payment::OnConsumedBackendProductEventArgs(response));
    EXPECT_EQ(world.food->PlayerFood(), 5);
    GameServer::Common::Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem food;
    food.Type = GameServer::Common::Models::Rewards::RewardType::Food;
    food.Quantity = 30;
    // Added behind the first reward, so the food has to be found anywhere in the list and not just
    // at its start.
    response.ConsumedProduct->Rewards->push_back(food);
    world.bus->Send(Payment::OnConsumedBackendProductEventArgs(response));
    // The amount is replaced by the total in the response: 40, neither the reward's 30 nor 5 + 30
    // = 35.
    EXPECT_EQ(world.food->PlayerFood(), 40);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
