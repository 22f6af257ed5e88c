/*
 * Checks the controller's visible behaviour: a test prepares progress, wallet or tweak values,
 * triggers one or more actions, and compares the stored values with the number of saves, cloud
 * runs and events. Counts add up within a test, so an expected number of saves covers all the
 * steps before it. Loops over cases either build a fresh ControllerFixture per case, where
 * counters and scores must start empty, or reuse the test's own fixture and put back the values
 * that matter. Many expectations pin down what must not happen, such as a save, an event or a
 * cloud run, so a change in the controller that adds one will show up here.
 */
#include <gtest/gtest.h>

#include "backend/PellickServerTime.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/system/StateInfo.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player {
namespace {

using Ports::Game::RunFinishedEventArgs;
using Ports::Game::RunFinishedEventType;
using Run::RunType;
using Testing::ControllerFixture;
using PlayerDataChanged = Commons::Persistence::EventArguments::PlayerDataChanged;

// Builds the event that ends a run. Scores are stored under the level id, so level 4 is looked up
// later as "L4". LifeWasDeducted keeps its default, and a test that needs a paid loss sets it
// itself.
RunFinishedEventArgs Finished(RunFinishedEventType type, RunType runType, int32_t level, int32_t stars = 0,
                              int32_t score = 0) {
    RunFinishedEventArgs e;
    e.EventType = type;
    e.RunInfo.LevelId = "L" + std::to_string(level);
    e.RunInfo.RunType = runType;
    e.RunInfo.TotalLevelNumber = level;
    e.RunProgress.Stars = stars;
    e.RunProgress.TotalScore = score;
    return e;
}

class PlayerDataControllerTest : public ::testing::Test, public ControllerFixture {};

// ------------------------------------------------------------------ runs

TEST_F(PlayerDataControllerTest, StarsGainedHoldsOnlyTheNewStarsOfAWin) {
    // The expected value -1 is the fallback passed to GetInt and means that the key was not
    // written.
    struct Step {
        int32_t stars;
        int32_t stored;
    };
    // The steps build on each other and their order matters. The first win stores 2, three stars
    // then beat the earlier two by 1, and the repeated three stars add nothing, so the key stays
    // absent.
    for (const auto& step : {Step{2, 2}, Step{3, 1}, Step{3, -1}}) {
        // Without this the third step would read the value left by the second.
        Engine::PlayerPrefs::DeleteKey(PlayerDataController::STARS_GAINED_KEY);
        Send(Finished(RunFinishedEventType::RunCompleted, RunType::Normal, 4, step.stars, 100));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerDataController::STARS_GAINED_KEY, -1), step.stored) << step.stars;
    }
    // Each win is counted, while the stars keep the best result instead of a sum.
    EXPECT_EQ(Progress().NewLevelScores.Get("L4")->TimesCompleted, 3);
    EXPECT_EQ(Progress().NewLevelScores.Get("L4")->Stars, 3);
}

TEST_F(PlayerDataControllerTest, ACompletedRunRefundsEnergyAndCountsByItsRunType) {
    // Here energyBack means that the point spent on the run is returned, and scored means that the
    // level gets an entry in the level scores.
    struct Case {
        RunType type;
        int32_t level;
        bool energyBack;
        bool scored;
    };
    // The two results are independent: a DailyPro run returns energy without a score entry, while
    // Arena and Event runs do the reverse. Level 0 gets no score entry even in a normal run.
    const Case cases[] = {
        {RunType::Normal, 3, true, true},    {RunType::Arena, 3, false, true},       {RunType::Event, 3, false, true},
        {RunType::DailyPro, 3, true, false}, {RunType::DailyProBoss, 3, true, true}, {RunType::Normal, 0, true, false},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case keeps the score table empty and the save count at one.
        // Destroying it empties the global card provider slot, so the outer fixture is not used
        // here.
        ControllerFixture f;
        f.Progress().Energy = 3;
        // A stamp of now rules out a refill by elapsed time, so a step from 3 to 4 can only be the
        // refund. With no stamp at all the energy would be filled up to the maximum.
        f.Progress().EnergyLostTimeStamp = Backend::PellickServerTime::ToString(f.clock->Now());
        f.Send(Finished(RunFinishedEventType::RunCompleted, c.type, c.level, 1, 50));
        EXPECT_EQ(f.Progress().Energy, c.energyBack ? 4 : 3) << Runtime::EnumToString(c.type);
        EXPECT_EQ(f.Progress().NewLevelScores.Get("L" + std::to_string(c.level)) != nullptr, c.scored)
            << Runtime::EnumToString(c.type);
        EXPECT_EQ(f.storage->saves, 1);
    }
}

TEST_F(PlayerDataControllerTest, ARunThatCostsNoEnergyGivesNoneBack) {
    // The refund follows the same rule as the cost. With normal runs free there is nothing to
    // return, and the energy stays at 3.
    energyRule->free.insert(RunType::Normal);
    Progress().Energy = 3;
    Progress().EnergyLostTimeStamp = Backend::PellickServerTime::ToString(clock->Now());
    Send(Finished(RunFinishedEventType::RunCompleted, RunType::Normal, 3, 1));
    EXPECT_EQ(Progress().Energy, 3);
}

TEST_F(PlayerDataControllerTest, CleanUpAndUnpaidLossesChangeNothingButSaveOnce) {
    int failed = 0;
    auto connection = controller->OnSagaLevelFailed().Subscribe([&](int32_t, bool) { ++failed; });
    auto& changed = recorder.Record<PlayerDataChanged>();
    const auto before = Progress().RunsFailed;
    // Neither event may leave a trace in the progress: a clean-up is ignored even with 3 stars,
    // and a loss without a deducted life does not count as a failure.
    Send(Finished(RunFinishedEventType::CleanUpRun, RunType::Normal, 2, 3));
    Send(Finished(RunFinishedEventType::RunFailed, RunType::Normal, 2));
    EXPECT_EQ(Progress().NewLevelScores.Count(), 0);
    EXPECT_EQ(Progress().RunsFailed, before);
    EXPECT_EQ(failed, 0);
    // Both events still save once each, and each save announces itself with one PlayerDataChanged.
    EXPECT_EQ(storage->saves, 2);
    EXPECT_EQ(changed.size(), 2u);

    auto lost = Finished(RunFinishedEventType::RunFailed, RunType::Normal, 2);
    // The deducted life is the one difference from the loss above, and it is what makes the
    // failure count and the signal fire.
    lost.LifeWasDeducted = true;
    Send(lost);
    EXPECT_EQ(Progress().NewLevelScores.Get("L2")->TimesFailed, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(PlayerDataControllerTest, WinningTheLastLevelFromTheStartScreenMovesThePlayerAndReportsNoUnlock) {
    Progress().SetLastLevelUnlocked(5);
    // What the completion signal reported: the level, how often it was completed and whether the
    // win unlocked the next level.
    struct Seen {
        int32_t level;
        int32_t times;
        bool unlocked;
    };
    std::vector<Seen> seen;
    auto connection = controller->OnSagaLevelCompleted().Subscribe([&](int32_t level, int32_t times, bool unlocked) {
        seen.push_back({level, times, unlocked});
    });
    // Level 5 is the last unlocked one, so this win opens level 6 and reports the unlock.
    Send(Finished(RunFinishedEventType::RunCompleted, RunType::Normal, 5, 1));
    // With this switch on, the win on level 6 still opens level 7 and moves the player there, but
    // the signal reports no unlock. Listeners cannot rely on the flag alone to learn that the last
    // level moved.
    Tweak().ShouldPlaySagaLevelsFromStartScreen = true;
    Send(Finished(RunFinishedEventType::RunCompleted, RunType::Normal, 6, 1));
    EXPECT_EQ(Progress().LastLevelUnlocked(), 7);
    EXPECT_EQ(Progress().LevelPlayerIsAt(), 7);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].unlocked);
    EXPECT_FALSE(seen[1].unlocked);
}

TEST_F(PlayerDataControllerTest, ASpellPickupOfCountZeroGivesOneAsALevelPickupAndNoneInABatch) {
    // The same pickup with count 0 goes through both routes, which read the zero differently.
    Levels::LevelPickup spell{Levels::LevelPickupType::Spell, "Chili", 0};
    Send(Ports::Game::LevelPickupEventArgs{"L1", spell});
    // The single pickup event treats a count of 0 as one spell.
    EXPECT_EQ(controller->GetSpellCollection()->GetNumberOfSpells("Chili"), 1);
    // The batch takes the count literally and adds none, so the total stays at 1, but the level is
    // still marked as collected.
    Send(Ports::Game::ProgressPlayerEventArgs{{}, {{"L2", spell}}});
    EXPECT_EQ(controller->GetSpellCollection()->GetNumberOfSpells("Chili"), 1);
    EXPECT_TRUE(Progress().NewLevelScores.Get("L2")->PickupCollected);
    EXPECT_EQ(storage->saves, 2);

    // An event without a pickup still creates the level's score entry, left unmarked. The
    // expectation below relies on that entry, since it dereferences the result of Get.
    Send(Ports::Game::LevelPickupEventArgs{"L3", std::nullopt});
    EXPECT_FALSE(Progress().NewLevelScores.Get("L3")->PickupCollected);
}

TEST_F(PlayerDataControllerTest, ACostumePickupOutsideTheHatSetsIsSkippedWithAnErrorLine) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // A count of 3 matches no hat set. The pickup is skipped with an error line, but the batch
    // carries on and is saved once.
    Send(Ports::Game::ProgressPlayerEventArgs{{}, {{"L2", {Levels::LevelPickupType::Costume, "BlueBird", 3}}}});
    EXPECT_TRUE(logger->HasError("costume pickup of count 3"));
    EXPECT_EQ(storage->saves, 1);
}

// ------------------------------------------------------------------ energy

TEST_F(PlayerDataControllerTest, EveryExtraLifeBonusRaisesTheMaximum) {
    Tweak().AmountOfEnergy = 5;
    Tweak().NumberOfExtraLifes = 1;
    // ExtraLife appears twice on purpose. Each occurrence adds NumberOfExtraLifes, so the maximum
    // is 5 + 2 * 1 = 7, and GemReward adds nothing.
    Progress().UnlockedFeatureBonuses = {FeatureBonus::ExtraLife, FeatureBonus::GemReward, FeatureBonus::ExtraLife};
    EXPECT_EQ(controller->GetMaxAmountOfEnergy(), 7);
}

TEST_F(PlayerDataControllerTest, TimeRefillsEnergyAndRepairsOddStates) {
    // An empty minutesAgo means that no stamp is stored. The value stampMoved tells how many
    // minutes the stamp advances, and empty means that no stamp may remain.
    struct Case {
        int32_t energy;
        std::optional<int32_t> minutesAgo;
        int32_t expected;
        std::optional<int32_t> stampMoved;
        int saves;
    };
    // One point returns per 30 minutes, up to 5. After 65 minutes two points are due and the stamp
    // moves by 60, which keeps the 5 minutes left over. After 95 minutes three are due but one
    // fits, and the stamp still moves by 90. At 20 minutes nothing changes and nothing is saved.
    // Without a stamp, both too little and too much energy are set to 5, and that repair is not
    // saved.
    const Case cases[] = {
        {3, 65, 5, 60, 1},
        {4, 95, 5, 90, 1},
        {3, 20, 3, 0, 0},
        {3, std::nullopt, 5, std::nullopt, 0},
        {8, std::nullopt, 5, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        ControllerFixture f;
        f.Tweak().AmountOfEnergy = 5;
        f.Tweak().EnergyReplenishTimeInSeconds = 1800;
        f.Progress().Energy = c.energy;
        // The fallback of 0 just keeps the expression valid. In cases without minutesAgo this
        // stamp is not used.
        const auto stamp = f.clock->Now().AddMinutes(-c.minutesAgo.value_or(0));
        f.Progress().EnergyLostTimeStamp.reset();
        if (c.minutesAgo) f.Progress().EnergyLostTimeStamp = Backend::PellickServerTime::ToString(stamp);
        // Ensures that the count below covers the cooldown event alone.
        f.storage->saves = 0;
        f.Send(Ports::Game::EnergyCooldownCompleteEventArgs{});
        EXPECT_EQ(f.Progress().Energy, c.expected) << c.energy;
        EXPECT_EQ(f.storage->saves, c.saves) << c.energy;
        if (c.stampMoved) {
            EXPECT_EQ(f.Progress().EnergyLostTimeStamp,
                      Backend::PellickServerTime::ToString(stamp.AddMinutes(*c.stampMoved)));
        } else {
            EXPECT_FALSE(f.Progress().EnergyLostTimeStamp.has_value());
        }
    }
}

TEST_F(PlayerDataControllerTest, AReplenishTimeOfZeroFallsBackToTheBuiltInAndLogs) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Tweak().EnergyReplenishTimeInSeconds = 0;
    Progress().Energy = 3;
    // The configured time of 0 cannot serve as a period to divide by, so the built-in one is used.
    // A stamp 31 minutes old is then worth one point, from 3 to 4.
    Progress().EnergyLostTimeStamp = Backend::PellickServerTime::ToString(clock->Now().AddMinutes(-31));
    Send(Ports::Game::EnergyCooldownCompleteEventArgs{});
    EXPECT_EQ(Progress().Energy, 4);
    EXPECT_TRUE(logger->HasError("EnergyReplenishTimeInSeconds is 0"));
}

TEST_F(PlayerDataControllerTest, RefillsAndTheStartOfARun) {
    Wallet().Gems = 0;
    Progress().Energy = 1;
    // With false the refill has to be paid for. The wallet is empty, so it fails and leaves the
    // energy alone.
    EXPECT_EQ(controller->PurchaseEnergyRefill(false), PurchaseStatus::Failed);
    EXPECT_EQ(Progress().Energy, 1);
    // With true the refill succeeds although there are no gems.
    EXPECT_EQ(controller->PurchaseEnergyRefill(true), PurchaseStatus::Success);
    EXPECT_EQ(Progress().Energy, controller->GetMaxAmountOfEnergy());
    // The failed attempt did not save, so the single save belongs to the refill that worked.
    EXPECT_EQ(storage->saves, 1);

    // The run takes one point from a full stock. That starts the refill period, so the stamp is
    // set to the server clock's current time, and the start is saved as well.
    Send(Ports::Game::RunStartedEventArgs{{"L1", RunType::Normal, 1, std::nullopt}});
    EXPECT_EQ(Progress().Energy, controller->GetMaxAmountOfEnergy() - 1);
    EXPECT_EQ(Progress().EnergyLostTimeStamp, Backend::PellickServerTime::ToString(clock->Now()));
    EXPECT_EQ(storage->saves, 2);
    EXPECT_FALSE(controller->IsOutOfEnergy());
}

TEST_F(PlayerDataControllerTest, TheFullRefillTimeCountsFromTheDevicesClock) {
    Tweak().AmountOfEnergy = 5;
    Tweak().EnergyReplenishTimeInSeconds = 1800;
    Progress().Energy = 3;
    // The result counts from the real device clock, not from the mock server clock, so the exact
    // value is unknown. Readings before and after the call bracket it. Two points are missing at
    // 1800 seconds each, which makes 3600 seconds.
    const auto before = Runtime::DateTime::Now();
    const auto full = controller->GetTimeWhenEnergyWillBeFullyReplenished();
    const auto after = Runtime::DateTime::Now();
    EXPECT_GE(full, before.AddSeconds(3600));
    EXPECT_LE(full, after.AddSeconds(3600));
}

TEST_F(PlayerDataControllerTest, SagaEnergyIsNotBoughtWithoutItsProviderAndController) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // More than enough gems shows that the failure comes from the absent saga neighbours and not
    // from the price. Nothing may be charged in that case.
    Wallet().Gems = 500;
    EXPECT_EQ(controller->PurchaseSagaEnergyRefill(), PurchaseStatus::Failed);
    EXPECT_EQ(Wallet().Gems, 500);
}

// ------------------------------------------------------------------ cards and spells

TEST_F(PlayerDataControllerTest, TokensGoToTheCoreCardAndItsStoredSpecification) {
    // The same id is put in both collections, so the test can see which of the two receives the
    // tokens.
    document->CardSpecCollection->Add(std::make_shared<Cards::CardSpecification>("BlueBird", 1));
    document->GuestBirdCollection->Add(std::make_shared<Cards::CardSpecification>("BlueBird", 1));
    // The fixture has already run LateInit, before these specifications existed. It has to run
    // again so that the controller builds its cards from them.
    controller->LateInit(false);
    controller->IncrementTokensOnCard("BlueBird", 25, PlayerDataController::RewardSource::LevelPickup,
                                      PlayerDataController::RewardType::Feathers, std::nullopt, std::nullopt);
    // Reads the stored specification instead of the card, because the new tokens and level must be
    // written back to what gets saved. Level 3 is 1 + 25 / 10.
    const auto core = document->CardSpecCollection->Find("BlueBird");
    EXPECT_EQ(core->Tokens, 25);
    EXPECT_EQ(core->Level, 3);
    EXPECT_EQ(document->GuestBirdCollection->Find("BlueBird")->Tokens, 0);
}

// The season pass registers its quest processor in the service locator; consuming feathers
// reports them to it, and a failing report is logged, not thrown.
TEST_F(PlayerDataControllerTest, ConsumedFeathersReachTheSeasonPassQuests) {
    struct Quests final : SeasonPass::IQuestActionProcessor {
        // Being a coroutine, it passes the exception to its task instead of throwing out of the
        // call itself, as a real asynchronous processor would.
        Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                         Runtime::CancellationToken) override {
            // Recorded before the throw, so a failed report still counts as an attempt.
            actions.push_back(actionId + " " + argument + " " + std::to_string(count));
            if (fail) throw Runtime::InvalidOperationException("quests unavailable");
            co_return;
        }
        std::vector<std::string> actions;
        bool fail = false;
    };
    document->CardSpecCollection->Add(std::make_shared<Cards::CardSpecification>("BlueBird", 1));
    controller->LateInit(false);
    // The locator is global, so the last line of the test takes this processor out again.
    // Otherwise later tests would report to it.
    auto quests = std::make_shared<Quests>();
    ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(quests);
    controller->ConsumeFeathers(25, "BlueBird", PlayerDataController::RewardSource::LevelPickup,
                                PlayerDataController::RewardType::Feathers, std::nullopt, std::nullopt);
    // The amount arrives twice, once as the text argument and once as the count.
    EXPECT_EQ(quests->actions, std::vector<std::string>{"CollectFeathers 25 25"});
    EXPECT_EQ(document->CardSpecCollection->Find("BlueBird")->Tokens, 25);
    quests->fail = true;
    {
        ::TestSupport::ExpectLoggedErrors expected;  // the failed report is logged
        // The report fails, but the feathers must still be credited: 25 + 5 = 30 tokens below. The
        // quest report may not undo or block the player's reward.
        controller->ConsumeFeathers(5, "BlueBird", PlayerDataController::RewardSource::LevelPickup,
                                    PlayerDataController::RewardType::Feathers, std::nullopt, std::nullopt);
        EXPECT_GE(expected.Count(), 1u);
    }
    EXPECT_EQ(quests->actions.size(), 2u);
    EXPECT_EQ(document->CardSpecCollection->Find("BlueBird")->Tokens, 30);
    ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(nullptr);
}

TEST_F(PlayerDataControllerTest, ANewSpellGivenTwiceCountsTwoAndIsAnnouncedOnce) {
    auto& unlocked = recorder.Record<CardUnlockedEventArgs>();
    auto chili = cards->CreateCard("Chili", 8, 0);
    // The same card twice in one call gives two copies. Only the first is new to the collection,
    // so one unlock event is sent.
    controller->GiveSpellCard({chili, chili});
    EXPECT_EQ(controller->GetSpellCollection()->GetNumberOfSpells("Chili"), 2);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_TRUE(unlocked[0].IsSpell);
    ASSERT_EQ(controller->GetSpellCards().size(), 1u);
    // The second value of each pair is the number held. Two copies make one entry with 2, not two
    // entries.
    EXPECT_EQ(controller->GetSpellCards()[0].second, 2);
    // Giving spell cards does not save, so a caller that wants them stored has to save itself.
    EXPECT_EQ(storage->saves, 0);
}

TEST_F(PlayerDataControllerTest, BirdKeysAndUnlocks) {
    auto& changes = recorder.Record<InventoryChangeEventArgs>();
    // A gift of zero keys is silent: listeners get no inventory change for it.
    controller->GiveBirdKeys(0, InventoryChangeType::Gift);
    EXPECT_TRUE(changes.empty());
    controller->GiveBirdKeys(2, InventoryChangeType::Gift);
    EXPECT_EQ(document->BirdUnlockData->BirdKeys, 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].CurrencyType, InventoryChangeCurrencyType::BirdKeys);

    // The duplicate is deliberate. Taking one extra key away removes the first match and leaves
    // the second GuestBird in place, with the order of the rest kept.
    document->BirdUnlockData->PrioritizedExtraBirds = {"GuestBird", "Other", "GuestBird"};
    controller->GiveExtraBirdKeys(-1, InventoryChangeType::Gift, "GuestBird");
    EXPECT_EQ(document->BirdUnlockData->PrioritizedExtraBirds, (std::vector<std::string>{"Other", "GuestBird"}));

    const auto owned = document->CardSpecCollection->CardSpecifications().size();
    // The card provider returns null for this id, so nothing may be added to the collection.
    controller->UnlockBird("NoSuchBird", PlayerDataController::BirdUnlockSource::SagaMap);
    EXPECT_EQ(document->CardSpecCollection->CardSpecifications().size(), owned);
    // One save in total for all the calls so far, which include the zero gift and the unknown
    // bird.
    EXPECT_EQ(storage->saves, 1);
    controller->UnlockBird("YellowBird", PlayerDataController::BirdUnlockSource::SagaMap);
    EXPECT_NE(document->CardSpecCollection->Find("YellowBird"), nullptr);
    EXPECT_EQ(controller->GetCoreBirdsCollection().size(), owned + 1);
}

TEST_F(PlayerDataControllerTest, OnlyTheCoreCollectionCopesWithMapsNotYetBuilt) {
    // The new document has no card maps until LateInit builds them. In between, the core
    // collection must come back empty instead of failing.
    controller->ResetPlayerData(
        std::make_shared<::PlayerData>(std::make_shared<PlayerDataConfiguration>(), false, false));
    EXPECT_TRUE(controller->GetCoreBirdsCollection().empty());
    controller->LateInit(false);
    // A fresh document starts with one core bird after LateInit.
    EXPECT_EQ(controller->GetCoreBirdsCollection().size(), 1u);
}

// ------------------------------------------------------------------ currencies

TEST_F(PlayerDataControllerTest, GemWithdrawals) {
    auto& changes = recorder.Record<InventoryChangeEventArgs>();
    Wallet().Gems = 40;
    // One gem more than the balance is refused without an event or a save.
    EXPECT_EQ(controller->RequestGemWithdrawal(41, InventoryChangeType::Gift, ""), PurchaseStatus::Failed);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(storage->saves, 0);
    // The exact balance may be spent: 40 - 40 = 0. A successful withdrawal also starts a cloud
    // run, checked below.
    EXPECT_EQ(controller->RequestGemWithdrawal(40, InventoryChangeType::Gift, "d"), PurchaseStatus::Success);
    EXPECT_EQ(Wallet().Gems, 0);
    EXPECT_EQ(storage->saves, 1);
    EXPECT_EQ(sync->runs, 1);
    // Zero is a valid amount. It succeeds, announces a delta of 0 and starts a cloud run like any
    // other withdrawal.
    EXPECT_EQ(controller->RequestGemWithdrawal(0, InventoryChangeType::Gift, ""), PurchaseStatus::Success);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, -40);
    EXPECT_EQ(changes[0].Details, "d");
    EXPECT_EQ(changes[1].HardCurrencyDelta, 0);
    EXPECT_EQ(sync->runs, 2);
    // A try block is used instead of EXPECT_THROW because the message is compared too. ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        controller->RequestGemWithdrawal(-1, InventoryChangeType::Gift, "");
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Trying to withdraw a non-positive amount of gems. This is not supported.");
    }
}

TEST_F(PlayerDataControllerTest, TheGemWithdrawalAnnouncesBeforeSavingAndTheOthersAfter) {
    std::vector<std::string> order;
    // Both handlers write to one list, which shows the order across the two event types.
    // PlayerDataChanged stands for the save, since saving sends it.
    bus->RegisterHandler<InventoryChangeEventArgs>(std::function<void(const InventoryChangeEventArgs&)>(
        [&](const InventoryChangeEventArgs&) { order.push_back("event"); }));
    bus->RegisterHandler<PlayerDataChanged>(
        std::function<void(const PlayerDataChanged&)>([&](const PlayerDataChanged&) { order.push_back("save"); }));
    Wallet().Gems = 5;
    Wallet().SecondaryCurrency = 5;
    controller->RequestGemWithdrawal(1, InventoryChangeType::Gift, "");
    controller->RequestBlackPearlsWithdrawal(1, InventoryChangeType::Gift, "");
    // The first pair belongs to the gems and the second to the black pearls. A listener to a gem
    // withdrawal therefore runs before the new balance is saved.
    EXPECT_EQ(order, (std::vector<std::string>{"event", "save", "save", "event"}));
    // The gem withdrawal starts the one cloud run, and the black pearls start none.
    EXPECT_EQ(sync->runs, 1);
}

TEST_F(PlayerDataControllerTest, NegativeWithdrawalsOfTheOtherCurrencies) {
    // A negative amount is answered differently per currency: black pearls return Failed, while
    // the two others throw NotSupportedException. Callers have to be ready for both.
    EXPECT_EQ(controller->RequestBlackPearlsWithdrawal(-1, InventoryChangeType::Gift, ""), PurchaseStatus::Failed);
    EXPECT_THROW(controller->RequestFreeBirdTokenWithdrawal(-1, InventoryChangeType::Gift, ""),
                 Runtime::NotSupportedException);
    EXPECT_THROW(controller->RequestTOFEntryTicketWithdrawal(-1, InventoryChangeType::Gift, ""),
                 Runtime::NotSupportedException);
    EXPECT_EQ(storage->saves, 0);
}

// Builds a product with just the parts these tests depend on: the type and gems decide the loot
// and its announcement, and the id ends up in the event's details.
Store::PaymentProduct Product(std::string id, Configuration::TEZRAIAPType type, int32_t gems) {
    auto metaData = std::make_shared<Configuration::ProductMetaData>();
    metaData->Type = type;
    metaData->Gems = gems;
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    return Store::PaymentProduct(metaData, std::move(info));
}

TEST_F(PlayerDataControllerTest, PurchaseLootIsSavedAndAnnouncedByProductType) {
    auto& changes = recorder.Record<InventoryChangeEventArgs>();
    auto& changed = recorder.Record<PlayerDataChanged>();
    Store::PaymentProduct bundle = Product("bundle", Configuration::TEZRAIAPType::Bundle, 100);
    controller->StorePurchaseLoot(bundle, Ports::VoucherSourceType::Purchase);
    EXPECT_EQ(storage->saves, 1);
    // A bundle is saved without an inventory change, although its metadata carries 100 gems.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(changed.size(), 1u);  // the save's own

    Store::PaymentProduct gems = Product("gems1", Configuration::TEZRAIAPType::GemsPurchase, 100);
    // The voucher source picks the change type, so a donation is reported as
    // CustomerSupportDonation. The details join the product type and the id with a dash.
    controller->StorePurchaseLoot(gems, Ports::VoucherSourceType::Donation);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Type, InventoryChangeType::CustomerSupportDonation);
    EXPECT_EQ(changes[0].HardCurrencyDelta, 100);
    EXPECT_EQ(changes[0].Details, "GemsPurchase-gems1");
    // One from the bundle and two from the gem product, so a gem purchase announces changed data
    // once more than its save does.
    EXPECT_EQ(changed.size(), 3u);
}

TEST_F(PlayerDataControllerTest, SubscriptionGemsRoundHalfToEven) {
    Tweak().PercentExtraQuestGems = 0.5f;
    // Without the bonus the percentage has no effect and the amount stays at 5.
    EXPECT_EQ(controller->CalculateFinalGemAmountForSubscriptionPurchase(5), 5);
    Progress().UnlockedFeatureBonuses = {FeatureBonus::ExtraQuestGems};
    // 5 * 1.5 = 7.5 rounds to 8, and 3 * 1.5 = 4.5 rounds to 4. Rounding halves up would give 5
    // for the second, so the pair tells the two methods apart.
    EXPECT_EQ(controller->CalculateFinalGemAmountForSubscriptionPurchase(5), 8);
    EXPECT_EQ(controller->CalculateFinalGemAmountForSubscriptionPurchase(3), 4);
}

TEST_F(PlayerDataControllerTest, TheLastMatchingProductFilterWins) {
    using Configuration::ConditionType;
    // Filter A has no conditions and so matches any player, which makes it the fallback. It comes
    // first because a later match replaces an earlier one.
    Configuration::ProductFilter a{"A", {}, {}};
    Configuration::ProductFilter b{"B", {{ConditionType::Spender, "", true, 0.0f}}, {}};
    Configuration::ProductFilter c{"C", {{ConditionType::OfferClaimed, "offer", true, 0.0f}}, {}};
    Tweak().ShopProductFilters = {a, b, c};
    struct Case {
        float spent;
        bool claimed;
        std::string expected;
    };
    // A claimed offer matches A and C, so C wins. Spending 5 matches A and B, so B wins. With
    // neither, A alone is left.
    for (const auto& k : {Case{0, true, "C"}, Case{5, false, "B"}, Case{0, false, "A"}}) {
        // The document is shared by all cases, so a claim from the first would otherwise still
        // match C in the next.
        document->OfferData->OffersClaimedData = {};
        if (k.claimed) document->OfferData->OffersClaimedData.insert_or_assign("offer", 1);
        EXPECT_EQ(controller->GetActiveProductFilter({}, k.spent, 0).Id, k.expected);
    }
}

TEST_F(PlayerDataControllerTest, GachaCountersAndAdQuizRewards) {
    auto& claims = recorder.Record<GachaClaimedEventArgs>();
    // A custom gacha is neither counted nor announced. The one claim event and the count of 1 both
    // come from the epic one.
    controller->IncrementGachaClaimCount(GachaType::Custom);
    controller->IncrementGachaClaimCount(GachaType::Epic);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(Progress().PaidGachaClaimCount, 1);

    // Seven entries make 0 to 6 the valid indexes. The values -1 and 7 lie just outside and must
    // neither pay nor save, while 6 pays the last entry, 200.
    Tweak().AdQuizRewardTable = {1, 5, 10, 25, 50, 100, 200};
    Wallet().Gems = 0;
    Send(Ports::Game::GiveAdQuizRewardEventArgs{-1});
    Send(Ports::Game::GiveAdQuizRewardEventArgs{7});
    EXPECT_EQ(Wallet().Gems, 0);
    EXPECT_EQ(storage->saves, 0);
    Send(Ports::Game::GiveAdQuizRewardEventArgs{6});
    EXPECT_EQ(Wallet().Gems, 200);
    EXPECT_EQ(storage->saves, 1);
}

TEST_F(PlayerDataControllerTest, TheRootsGemGrantChangesTheProgressInTheSameSave) {
    // The callback changes the progress as part of the grant, so that the gems and the redemption
    // id are stored together. In two saves, an interruption could keep one without the other.
    controller->AddPlayerGems(7, InventoryChangeType::Gift, "",
                              [](PlayerProgress& p) { p.LastConsumedRedemptionID = 3; });
    EXPECT_EQ(storage->saves, 1);
    // This text was captured during the save, so finding the field in it ties the change to that
    // save.
    EXPECT_NE(storage->lastSavedText.find("LastConsumedRedemptionID"), std::string::npos);
    EXPECT_EQ(Progress().LastConsumedRedemptionID, 3);
}

// ------------------------------------------------------------------ reset and patches

TEST_F(PlayerDataControllerTest, AResetKeepsLifetimeCountersAndForcesTheUpload) {
    Progress().SetLastLevelUnlocked(30);
    Progress().PigsPopped = 77;
    Progress().Energy = 1;
    // Leaves a score entry behind, so the empty table after the reset proves something.
    Send(Finished(RunFinishedEventType::RunCompleted, RunType::Normal, 3, 2));
    storage->saves = 0;
    Send(ResetPlayerEventArgs{});
    EXPECT_EQ(Progress().LastLevelUnlocked(), 1);
    EXPECT_EQ(Progress().Energy, Tweak().AmountOfEnergy);
    EXPECT_EQ(Progress().NewLevelScores.Count(), 0);
    // A lifetime counter survives the reset, unlike the levels, the scores and the energy.
    EXPECT_EQ(Progress().PigsPopped, 77);
    EXPECT_EQ(storage->saves, 1);
    // The reset uses the upload that does not merge with the cloud copy.
    EXPECT_EQ(storage->forceUploads, 1);
}

TEST_F(PlayerDataControllerTest, ClaimedSagaRewardsArePatchedOnlyWhenNeverSet) {
    struct Case {
        int32_t last;
        int32_t claimed;
        int32_t expected;
    };
    // A claimed level of 0 counts as never set and becomes the last unlocked level minus one: 12
    // gives 11, and 1 gives 0. An existing value of 4 is kept.
    for (const auto& c : {Case{12, 0, 11}, Case{1, 0, 0}, Case{12, 4, 4}}) {
        Progress().SetLastLevelUnlocked(c.last);
        Progress().SagaMapRewardsClaimedUpToLevel = c.claimed;
        controller->LateInit(true);
        EXPECT_EQ(Progress().SagaMapRewardsClaimedUpToLevel, c.expected) << c.last;
    }
    // The patch changes the progress in memory and leaves saving to a later step.
    EXPECT_EQ(storage->saves, 0);
}

TEST_F(PlayerDataControllerTest, FeaturesUnlockBelowTheLastUnlockedLevelOnce) {
    auto& unlocks = recorder.Record<FeatureUnlockedEventArgs>();
    auto configuration = gameData->GameMasterData()->FeatureUnlockConfiguration;
    // Clears the default unlocks, so that the entries added below are the only source of events.
    configuration->HistoricalStarRankUnlocks.clear();
    configuration->FeatureUnlockLevels = {};
    // Arena needs level 10 and the last unlocked level is 10, which is not enough, since the
    // required level must be below it. Clans at 9 qualifies, and the unknown name is skipped.
    configuration->FeatureUnlockLevels.insert_or_assign("Arena", 10);
    configuration->FeatureUnlockLevels.insert_or_assign("Clans", 9);
    configuration->FeatureUnlockLevels.insert_or_assign("NoSuchFeature", 1);
    Progress().SetLastLevelUnlocked(10);
    controller->LateInit(true);
    // The repeated call checks that a feature already unlocked is not announced again.
    controller->LateInit(true);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].Feature, static_cast<int32_t>(FeatureUnlock::FeatureUnlock::Clans));
    EXPECT_EQ(unlocks[0].Source, FeatureUnlockSource::Background);
}

TEST_F(PlayerDataControllerTest, StoredDates) {
    // The earliest possible date stands for an unset time and is read back as the start of 2005.
    Progress().DailyChallengeActivationTime = "0001-01-01T00:00:00";
    EXPECT_EQ(controller->DailyChallengeActivationTime().ToString(), "01/01/2005 00:00:00");
    // The time of day is cut off, so 18:45 is stored as midnight of the same day.
    controller->SetDailyChallengeActivationStartDate(Runtime::DateTime(2023, 3, 10, 18, 45, 0));
    EXPECT_EQ(Progress().DailyChallengeActivationStartDate, "2023-03-10T00:00:00");

    // Never stored: from the activation time, in local time (UTC+1 here) less five hours.
    Progress().DailyChallengeActivationStartDate.reset();
    // 03:00 UTC is 04:00 local, and five hours less is 23:00 on the day before, which gives 9
    // March. The expected date depends on the time zone the tests run in.
    controller->SetDailyChallengeActivationTime(Runtime::DateTime(2023, 3, 10, 3, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(controller->DailyChallengeActivationStartDate().ToString(), "03/09/2023 00:00:00");

    clock->SetNow(Runtime::DateTime(2023, 3, 10, 18, 45, 5, Runtime::DateTimeKind::Utc));
    // An event without a card leaves the timestamp unset.
    Send(Ports::Game::BorrowedCardEventArgs{});
    EXPECT_FALSE(Progress().BorrowCardTimestamp.has_value());
    // Hides the fixture's member of the same name. The card takes its address, so it must outlive
    // the event sent below.
    const Flock::CardsConfiguration cards;
    Send(Ports::Game::BorrowedCardEventArgs{
        std::make_shared<Cards::Card>(std::make_shared<Cards::CardTemplate>(), 1, 0, &cards)});
    // Taken from the server clock and written with the month first, unlike the ISO form of the
    // activation dates above.
    EXPECT_EQ(Progress().BorrowCardTimestamp, "03/10/2023 18:45:05");

    // Both times fall on the same day, so the date is noted once.
    controller->UpdateLastPlayedDateOffline(Runtime::DateTime(2023, 3, 10, 8, 0, 0));
    controller->UpdateLastPlayedDateOffline(Runtime::DateTime(2023, 3, 10, 20, 0, 0));
    EXPECT_EQ(Progress().NoticedOfflinePlayedDates.size(), 1u);
    EXPECT_EQ(storage->saves, 0);
}

TEST_F(PlayerDataControllerTest, TheLastPlayedLevelIgnoresStatesWithoutARun) {
    // Derives from both types, because the event carries a StateInfo and the run's level is read
    // from the same object through the second interface.
    struct RunInfo final : ::StateInfo, Ports::Game::IRunLevelInfoSource {
        Ports::Game::RunLevelInfo StartRunLevel() const override { return {"L9", RunType::Normal, 9, 2}; }
    };
    struct BrokenRunInfo final : ::StateInfo, Ports::Game::IRunLevelInfoSource {
        // Throws an int, which a handler for std::exception would miss. The controller must
        // survive this too.
        Ports::Game::RunLevelInfo StartRunLevel() const override { throw 42; }
    };
    // Neither a state without level data nor one that fails to give it may disturb the sender or
    // set the last played level.
    EXPECT_NO_THROW(Send(GameStateChangeEventArgs(Code::System::GameState::Run, std::make_shared<::StateInfo>())));
    EXPECT_NO_THROW(Send(GameStateChangeEventArgs(Code::System::GameState::Run, std::make_shared<BrokenRunInfo>())));
    EXPECT_FALSE(Progress().LastPlayedLevelID.has_value());
    Send(GameStateChangeEventArgs(Code::System::GameState::Run, std::make_shared<RunInfo>()));
    EXPECT_EQ(Progress().LastPlayedLevelID, "L9");
    // The chapter number is the last of the four values in RunInfo.
    EXPECT_EQ(Progress().LastPlayedChapterNumber, 2);
    EXPECT_EQ(storage->saves, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Player
