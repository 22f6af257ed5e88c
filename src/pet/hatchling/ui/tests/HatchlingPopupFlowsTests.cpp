/*
 * Drives the popup's coroutine flows from start to finish and records what they do to the wallet,
 * the event bus and the popup. A test typically builds a fresh fixture, starts one flow on a
 * runner behaviour, completes the pending server task by hand, then runs the engine loop until the
 * flow has ended. The fixture's callbacks append to lists or raise counters, so whole sequences of
 * gem changes and popup states can be compared, not just the final balance. The count of finished
 * operations is checked in nearly every test, because a flow must finish its operation exactly
 * once however it ends.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "pet/hatchling/ui/HatchlingPopupFlows.h"
#include "player/account/Wallets.h"
#include "player/document/Wallet.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

using HatchlingPopupFlowsTestsChangeType = Player::InventoryChangeType;

// Coroutines need a behaviour to run on. Destroying its game object is also how a test stops a
// flow halfway.
class HatchlingPopupFlowsTestsRunner final : public Engine::Behaviour {};

// Ends on its first step, so a flow that waits for a stubbed callback is not held up by it.
Engine::Routine HatchlingPopupFlowsTestsNothing() { co_return; }

// A gem change cut down to the two values the tests compare. The defaulted equality lets EXPECT_EQ
// match whole vectors, order included.
struct HatchlingPopupFlowsTestsGemChange {
    int32_t delta;
    HatchlingPopupFlowsTestsChangeType type;
    bool operator==(const HatchlingPopupFlowsTestsGemChange&) const = default;
};

Online::DetailedErrorResponse HatchlingPopupFlowsTestsErrorOf(Online::ErrorCode code) {
    Online::DetailedErrorResponse error;
    error.errorCode = code;
    return error;
}

// Completes the pending task with an error instead of an answer. A given code reaches the flow
// unchanged.
template <class T>
void HatchlingPopupFlowsTestsFailWith(const Online::RestTask<T>& task, std::optional<Online::ErrorCode> code) {
    Online::HttpResponse<T> response;
    response.Error = HatchlingPopupFlowsTestsErrorOf(code.value_or(Online::ErrorCode::GatewayTimeout));
    // Without a code the flow sees InternalServerError, which the level-up tests use as the
    // failure that leads to the retry question.
    if (!code) response.Error->errorCode = Online::ErrorCode::InternalServerError;
    task->InternalComplete(std::move(response));
}

// The shared starting point: 100 gems and a hungry pet with id 9 at level 1 that needs 30 food.
// Expected numbers in the tests derive from these values. The callbacks capture `this`, so the
// fixture must stay where it was built for as long as a flow can still call them.
struct HatchlingPopupFlowsTestsFlows {
    HatchlingPopupFlowsTestsFlows() {
        wallet->Gems = 100;
        current.Id = 9;
        current.Level = 1;
        current.FoodNeeded = 30;
        current.State = State::Hungry;
        world.bus->RegisterHandler<Player::InventoryChangeEventArgs>(
            std::function<void(const Player::InventoryChangeEventArgs&)>([this](const auto& change) {
                // Gem changes and the rest go to separate lists, so a meal never shows up among
                // the gem changes. Meals are kept whole because the feeding test also reads their
                // Details.
                if (change.CurrencyType == Player::InventoryChangeCurrencyType::Gems)
                    gems.push_back({change.HardCurrencyDelta, change.Type});
                else meals.push_back(change);
            }));
        // Keeps where the gem bar was told to start and end, so a test can check that a refund
        // runs the bar back from the lowered balance.
        world.bus->RegisterHandler<::Core::Player::Wallets::UpdateGemsVisually>(
            std::function<void(const ::Core::Player::Wallets::UpdateGemsVisually&)>(
                [this](const auto& bar) { bars.emplace_back(bar.From, bar.To); }));
        world.bus->RegisterHandler<Pet::HatchlingFedEventArgs>(
            std::function<void(const Pet::HatchlingFedEventArgs&)>([this](const auto&) { ++fed; }));
        // Counts instead of setting a flag, so an operation that finishes twice fails a test just
        // as one that never finishes does.
        operation->AddListener([this] { ++finishes; });

        auto& s = *services;
        s.Controller = world.hatchling;
        s.Wallet = wallet;
        s.EventManager = world.bus;
        s.SaveLocally = [this] { ++saves; };
        // The counter goes up at the call itself, before the returned routine is stepped.
        s.CloudSync = [this] {
            ++syncs;
            return HatchlingPopupFlowsTestsNothing();
        };
        s.ShowConnectingPopup = [this] { ++connectingShown; };
        s.CloseConnectingPopup = [this] {
            ++connectingClosed;
            return HatchlingPopupFlowsTestsNothing();
        };
        s.ShowAdvisorMessage = [this](const std::string& key, float) { advisor.push_back(key); };
        s.ShowError = [this](const Online::DetailedErrorResponse& error) { errors.push_back(error.errorCode); };
        // The answer travels through the shared bool and is written before the routine is handed
        // back, so the flow can read it as soon as its wait ends.
        s.ConfirmLevelUp = [this](std::shared_ptr<bool> confirmed) {
            *confirmed = confirm;
            return HatchlingPopupFlowsTestsNothing();
        };
        // Uses up the prepared answers from front to back and says no once they run out, so a flow
        // that keeps asking cannot retry for ever.
        s.AskRetry = [this](std::shared_ptr<bool> retry) {
            *retry = retryAnswers.empty() ? false : retryAnswers.front();
            if (!retryAnswers.empty()) retryAnswers.erase(retryAnswers.begin());
            return HatchlingPopupFlowsTestsNothing();
        };
        s.CurrentRecord = [this] { return std::optional<PetRecord>(current); };
        // Together with CurrentRecord this acts as the popup's memory: a state change that brings
        // a record replaces the current one, and one without a record leaves it alone.
        s.SetState = [this](PopupState state, PetState, std::optional<PetRecord> record) {
            states.push_back(state);
            if (record) current = *record;
            return HatchlingPopupFlowsTestsNothing();
        };
        s.ClosePopup = [this] {
            ++closes;
            return HatchlingPopupFlowsTestsNothing();
        };
        s.UnpauseState = [this] { ++unpauses; };
        // Reads the flag when asked, so a test may set it after the fixture is built but before it
        // starts the flow.
        s.HasSeenTutorial = [this] { return tutorialSeen; };
        // Two entries, picked by the new level minus one: level 2 gives 1000, and level 3 is
        // already past the end.
        s.FeatherRewards = [] { return std::vector<int32_t>{500, 1000}; };
        s.GiveFeathers = [this](int32_t amount) {
            feathers.push_back(amount);
            return HatchlingPopupFlowsTestsNothing();
        };
    }

    void Start(Engine::Routine routine) { runner->StartCoroutine(std::move(routine)); }
    // Steps well past the flows' waits.
    void Settle() { loop.RunFrames(80, 0.1); }

    // Members are built from top to bottom, so the loop and the world exist before the runner's
    // game object is created below, and both outlive the members declared after them.
    Engine::EngineLoop loop;
    PetWorld world;
    // A plain pointer that the fixture does not delete. It must not be used once a test has
    // destroyed the game object.
    HatchlingPopupFlowsTestsRunner* runner =
        Engine::GameObject::Create("runner")->AddComponent<HatchlingPopupFlowsTestsRunner>();
    // The same wallet object is handed to the services, so a test sees a withdrawal here as soon
    // as the flow makes it.
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::shared_ptr<HatchlingPopupFlowServices> services = std::make_shared<HatchlingPopupFlowServices>();
    std::shared_ptr<UI::AsyncOperation> operation = std::make_shared<UI::AsyncOperation>();
    PetRecord current;
    bool confirm = true;
    bool tutorialSeen = false;
    // One entry for each retry question, in the order asked. Empty means the player declines.
    std::vector<bool> retryAnswers;

    // From here on, what the callbacks received, in the order of the calls.
    std::vector<HatchlingPopupFlowsTestsGemChange> gems;
    std::vector<std::pair<int32_t, int32_t>> bars;
    std::vector<Player::InventoryChangeEventArgs> meals;
    std::vector<std::string> advisor;
    std::vector<Online::ErrorCode> errors;
    std::vector<PopupState> states;
    std::vector<int32_t> feathers;
    int finishes = 0, saves = 0, syncs = 0, connectingShown = 0, connectingClosed = 0, closes = 0, unpauses = 0,
        fed = 0;
};

// A successful hatching answer for the fixture's own pet, id 9, now hungry. `first` is the
// server's word on whether this is the player's first pet.
Http::FinishSpawnHatchlingResponse HatchlingPopupFlowsTestsHatched(bool first) {
    Http::FinishSpawnHatchlingResponse answer;
    answer.Hatchling = Models::PlayerHatchlingResponse{};
    answer.Hatchling->Id = 9;
    answer.Hatchling->State = State::Hungry;
    answer.IsFirstHatchling = first;
    return answer;
}

// The number passed to FinishHatching is the gem price. At 0 there is neither a gem event nor a
// cloud sync; at 7 the balance goes from 100 to 93 and, after the failure, back to 100 under the
// same change type.
TEST(HatchlingPopupFlowsTests, AFreeDazozTakesNoGemsAndAPaidOneGivesThemBackWhenTheServerFails) {
    {
        HatchlingPopupFlowsTestsFlows flows;
        flows.Start(FinishHatching(flows.services, 0, false, flows.operation));
        Succeed(flows.world.service->finish, HatchlingPopupFlowsTestsHatched(false));
        flows.Settle();
        EXPECT_TRUE(flows.gems.empty());
        EXPECT_EQ(flows.syncs, 0);
        EXPECT_EQ(flows.states, std::vector<PopupState>{PopupState::Hungry});
        EXPECT_EQ(flows.finishes, 1);
        EXPECT_EQ(flows.connectingClosed, 1);
    }
    {
        HatchlingPopupFlowsTestsFlows flows;
        flows.Start(FinishHatching(flows.services, 7, true, flows.operation));
        // No frame has run yet: the flow gets as far as its wait for the server inside Start, and
        // the gems have left the wallet by then.
        EXPECT_EQ(flows.wallet->Gems, 93) << "withdrawn before the request";
        EXPECT_EQ(flows.syncs, 1);
        Fail(flows.world.service->finish);
        flows.Settle();
        EXPECT_EQ(flows.wallet->Gems, 100);
        EXPECT_EQ(flows.gems, (std::vector<HatchlingPopupFlowsTestsGemChange>{
                                  {-7, HatchlingPopupFlowsTestsChangeType::SpeedHatching},
                                  {7, HatchlingPopupFlowsTestsChangeType::SpeedHatching}}));
        EXPECT_EQ(flows.bars, (std::vector<std::pair<int32_t, int32_t>>{{100, 93}, {93, 100}}));
        // Two wallet changes, the withdrawal and the refund, and two local saves.
        EXPECT_EQ(flows.saves, 2);
        EXPECT_EQ(flows.errors.size(), 1u);
        EXPECT_TRUE(flows.states.empty()) << "the hatching state stays";
        EXPECT_EQ(flows.finishes, 1);
    }
}

TEST(HatchlingPopupFlowsTests, OnlyTheFirstPetEverOpensTheTutorial) {
    // The server calls the pet the first one in both rounds, so only the seen flag decides between
    // FTUE and Hungry. The free hatching above covers the other side: tutorial unseen, but not the
    // first pet, gives Hungry.
    for (bool seen : {false, true}) {
        HatchlingPopupFlowsTestsFlows flows;
        flows.tutorialSeen = seen;
        flows.Start(FinishHatching(flows.services, 0, false, flows.operation));
        Succeed(flows.world.service->finish, HatchlingPopupFlowsTestsHatched(true));
        flows.Settle();
        EXPECT_EQ(flows.states, std::vector<PopupState>{seen ? PopupState::Hungry : PopupState::FTUE});
    }
}

TEST(HatchlingPopupFlowsTests, FeedingReportsTheMealAndGivesFeathersOnlyWithinTheTable) {
    // Level 2 is the last one with an entry in the feather table, level 3 the first one without.
    // The missing entry must give no feathers rather than read past the end.
    for (int32_t level : {2, 3}) {
        HatchlingPopupFlowsTestsFlows flows;
        flows.Start(Feed(flows.services, flows.operation));
        Http::FeedHatchlingResponse answer;
        answer.Hatchling = Models::PlayerHatchlingResponse{};
        answer.Hatchling->Level = level;
        answer.Hatchling->State = State::Fed;
        // Differs from the record's 30 on purpose of the check below: a report built from the
        // answer would show -99 instead of -30.
        answer.Hatchling->FoodNeeded = 99;
        Succeed(flows.world.service->feed, answer);
        flows.Settle();
        ASSERT_EQ(flows.meals.size(), 1u);
        EXPECT_EQ(flows.meals[0].HardCurrencyDelta, -30) << "the food of the record before the meal";
        EXPECT_EQ(flows.meals[0].Type, HatchlingPopupFlowsTestsChangeType::FeedHatchling);
        EXPECT_EQ(flows.meals[0].Details, "FeedHatchling");
        EXPECT_EQ(flows.fed, 1);
        EXPECT_EQ(flows.states, std::vector<PopupState>{PopupState::Happy});
        EXPECT_EQ(flows.feathers, level == 2 ? std::vector<int32_t>{1000} : std::vector<int32_t>{}) << level;
        EXPECT_EQ(flows.finishes, 1);
    }
}

// A refused meal must leave no trace on the bus: the popup closes, the error is shown with the
// server's code, and no inventory change is sent.
TEST(HatchlingPopupFlowsTests, AFailedMealClosesThePopupWithTheError) {
    HatchlingPopupFlowsTestsFlows flows;
    flows.Start(Feed(flows.services, flows.operation));
    HatchlingPopupFlowsTestsFailWith(flows.world.service->feed, Online::ErrorCode::Conflict);
    flows.Settle();
    EXPECT_EQ(flows.closes, 1);
    EXPECT_EQ(flows.errors, std::vector<Online::ErrorCode>{Online::ErrorCode::Conflict});
    EXPECT_EQ(flows.finishes, 1);
    EXPECT_TRUE(flows.meals.empty());
}

TEST(HatchlingPopupFlowsTests, ALevelUpSettlesTheWalletToTheServersPrice) {
    // The flow takes its own price of 20 first and corrects it once the server names the real one.
    // At 25 another 5 are taken, at 15 there are 5 returned, and at 20 no second change is sent.
    const struct {
        int32_t serverCost;
        std::vector<HatchlingPopupFlowsTestsGemChange> changes;
        int32_t gemsAfter;
    } cases[] = {
        {20, {{-20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling}}, 80},
        {25,
         {{-20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling},
          {-5, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling}},
         75},
        {15,
         {{-20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling},
          {5, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling}},
         85},
    };
    for (const auto& c : cases) {
        HatchlingPopupFlowsTestsFlows flows;
        PetRecord pet = flows.current;
        // Three meals for the level less one already eaten leaves two, at 10 gems each: the 20
        // withdrawn before the answer.
        pet.Config.GemCostPerMeal = 10;
        pet.TotalFeedCountForLevel = 3;
        pet.TimesFedForLevel = 1;
        flows.Start(LevelUp(flows.services, flows.operation, pet));
        Http::LevelUpHatchlingResponse answer;
        answer.Hatchling = Models::PlayerHatchlingResponse{};
        answer.GemCost = c.serverCost;
        Succeed(flows.world.service->levelUp, answer);
        flows.Settle();
        EXPECT_EQ(flows.gems, c.changes) << c.serverCost;
        EXPECT_EQ(flows.wallet->Gems, c.gemsAfter) << c.serverCost;
        EXPECT_EQ(flows.syncs, 1) << "no cloud sync for the settling";
        EXPECT_EQ(flows.states, std::vector<PopupState>{PopupState::Happy});
        EXPECT_EQ(flows.finishes, 1);
    }
}

TEST(HatchlingPopupFlowsTests, ALevelUpThatEndsWithoutTheServerGivesTheGemsBack) {
    // No meal is counted as eaten here, so both are charged: 2 * 10 = 20.
    PetRecord pet;
    pet.Config.GemCostPerMeal = 10;
    pet.TotalFeedCountForLevel = 2;
    // Both failing cases below must give exactly this pair, withdrawal first. A lone refund or a
    // doubled one would not match.
    const std::vector<HatchlingPopupFlowsTestsGemChange> refunded{
        {-20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling},
        {20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling}};
    {
        HatchlingPopupFlowsTestsFlows flows;  // refused by the server
        flows.Start(LevelUp(flows.services, flows.operation, pet));
        HatchlingPopupFlowsTestsFailWith(flows.world.service->levelUp, Online::ErrorCode::BadArgument);
        flows.Settle();
        EXPECT_EQ(flows.gems, refunded);
        EXPECT_EQ(flows.wallet->Gems, 100);
        EXPECT_EQ(flows.closes, 1);
        EXPECT_EQ(flows.errors, std::vector<Online::ErrorCode>{Online::ErrorCode::BadArgument});
        EXPECT_EQ(flows.finishes, 1);
    }
    {
        HatchlingPopupFlowsTestsFlows flows;  // a network failure, and the player declines the retry
        flows.Start(LevelUp(flows.services, flows.operation, pet));
        // This failure leads to the retry question, and with no prepared answers the stub declines
        // it.
        HatchlingPopupFlowsTestsFailWith(flows.world.service->levelUp, std::nullopt);
        flows.Settle();
        EXPECT_EQ(flows.gems, refunded);
        EXPECT_EQ(flows.wallet->Gems, 100);
        EXPECT_EQ(flows.closes, 1);
        EXPECT_EQ(flows.finishes, 1);
    }
    {
        HatchlingPopupFlowsTestsFlows flows;  // a retry withdraws nothing more, succeeds and settles the server's price
        // Exactly one yes, so a second question would be declined.
        flows.retryAnswers = {true};
        flows.Start(LevelUp(flows.services, flows.operation, pet));
        HatchlingPopupFlowsTestsFailWith(flows.world.service->levelUp, std::nullopt);
        // The failed task is complete and cannot be answered again, so the retry needs a fresh
        // pending one, put in place before the loop runs on.
        flows.world.service->levelUp = Pending<Http::LevelUpHatchlingResponse>();
        flows.loop.RunFrames(1, 0.1);
        Http::LevelUpHatchlingResponse answer;
        answer.Hatchling = Models::PlayerHatchlingResponse{};
        answer.GemCost = 25;
        Succeed(flows.world.service->levelUp, answer);
        flows.Settle();
        // The 20 from the first attempt still stand for the retry, and only the difference to the
        // server's 25 is added: 100 - 20 - 5 = 75.
        EXPECT_EQ(flows.gems, (std::vector<HatchlingPopupFlowsTestsGemChange>{
                                  {-20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling},
                                  {-5, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling}}));
        EXPECT_EQ(flows.wallet->Gems, 75);
        EXPECT_EQ(flows.closes, 0);
        EXPECT_EQ(flows.connectingClosed, 1) << "closed once although the retry passes it on";
        EXPECT_EQ(flows.finishes, 1);
    }
}

TEST(HatchlingPopupFlowsTests, GemsGivenBackStopAtTheBoundAndReportWhatTheWalletTook) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    HatchlingPopupFlowsTestsFlows flows;
    // Leaves room for just 5 of the 20 gems. A plain addition would overflow int32_t; the refund
    // has to stop at the maximum and report 5, not 20.
    flows.wallet->Gems = kMax - 5;  // the balance grew while the gems were away
    // Called directly, with no coroutine or frame involved, so the results can be checked at once.
    GiveGemsBack(*flows.services, 20, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling);
    EXPECT_EQ(flows.wallet->Gems, kMax);
    EXPECT_EQ(
        flows.gems,
        (std::vector<HatchlingPopupFlowsTestsGemChange>{{5, HatchlingPopupFlowsTestsChangeType::LevelUpHatchling}}));
    EXPECT_EQ(flows.bars, (std::vector<std::pair<int32_t, int32_t>>{{kMax - 5, kMax}}));
}

TEST(HatchlingPopupFlowsTests, ADeclinedLevelUpResumesTheTickerWithoutACall) {
    HatchlingPopupFlowsTestsFlows flows;
    // Has to be set before Start, since the question may already be answered inside it.
    flows.confirm = false;
    flows.Start(LevelUp(flows.services, flows.operation, flows.current));
    flows.Settle();
    EXPECT_EQ(flows.unpauses, 1);
    EXPECT_EQ(flows.connectingShown, 0);
    EXPECT_FALSE(flows.world.service->levelUp->IsCompleted());
    EXPECT_TRUE(flows.gems.empty());
    EXPECT_EQ(flows.finishes, 1);
}

TEST(HatchlingPopupFlowsTests, NamingMovesToHatchingAndAProfaneNameOnlyMakesTheAdvisorSpeak) {
    {
        HatchlingPopupFlowsTestsFlows flows;
        flows.Start(SetHatchlingName(flows.services, "Pip", flows.operation));
        HatchlingPopupFlowsTestsFailWith(flows.world.service->hatchling, Online::ErrorCode::ProfanityName);
        flows.Settle();
        // A profane name is told through the advisor and not through the error popup. The popup
        // neither closes nor changes state, so the player can type another name.
        EXPECT_EQ(flows.advisor, std::vector<std::string>{"Clan-Player-Name-Invalid"});
        EXPECT_TRUE(flows.errors.empty());
        EXPECT_TRUE(flows.states.empty());
        EXPECT_EQ(flows.closes, 0);
        EXPECT_EQ(flows.finishes, 1);
    }
    {
        HatchlingPopupFlowsTestsFlows flows;
        flows.Start(SetHatchlingName(flows.services, "Pip", flows.operation));
        // Checked before any answer arrives: the request already went out inside Start.
        EXPECT_EQ(flows.world.service->hatchingName, "Pip/eggs");
        Models::PlayerHatchlingResponse egg;
        // The state in the server's answer is what moves the popup on to Hatching.
        egg.State = State::Hatching;
        Succeed(flows.world.service->hatchling, egg);
        flows.Settle();
        EXPECT_EQ(flows.states, std::vector<PopupState>{PopupState::Hatching});
        EXPECT_EQ(flows.finishes, 1);
    }
}

TEST(HatchlingPopupFlowsTests, StoppingAFlowFinishesItsOperation) {
    HatchlingPopupFlowsTestsFlows flows;
    flows.Start(Feed(flows.services, flows.operation));
    // The server task is never answered, so the flow is cut off in its wait. Its operation must
    // finish all the same, or whoever waits for it would hang.
    Engine::Object::Destroy(flows.runner->GameObject());
    // One frame for the destruction and the stop of the coroutine to take effect.
    flows.loop.RunFrames(1, 0.1);
    EXPECT_EQ(flows.finishes, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
