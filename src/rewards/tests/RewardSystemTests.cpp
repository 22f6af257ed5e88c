/*
 * Drives a reward system through whole handouts and checks what it did from a journal, where the
 * screen's "show" and "hide" and the rewards' "consume:tag@source" entries land in one ordered
 * list. A test queues tagged rewards, runs the returned task until it is done, then compares the
 * journal and the persisted list of unclaimed rewards with what it expects. Work that must happen
 * in the middle of a handout goes through the screen's whileShowing hook, which runs while a
 * reward is on display. A restart is played by copying the persisted list into a new section
 * provider, clearing the service locator slot, building a second system over the copy and claiming
 * from it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/ports/flock/CardEvents.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace HandoutTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RewardSystemTest = HandoutTest;

TEST_F(RewardSystemTest, AnEmptyListOnAClosedScreenOpensHandsOutNothingClosesThenCompletes) {
    Rewards::RewardCallbackData callbacks;
    // The callback writes to the same journal as the screen, so the test can prove that completion
    // comes after "hide" and not merely that it happened.
    callbacks.OnHandoutFlowCompleted = [this] { journal->Add("completed"); };
    Runtime::Task<void> done = Give({}, RewardSource::GiftReward, callbacks);
    RunUntilDone(done);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(journal->entries, ElementsAre("show", "hide", "completed"));
    EXPECT_FALSE(system->IsHandoutFlowInProgress());
    // The screen is opened even with nothing to hand out, and it still receives a render queue,
    // here -1.
    EXPECT_THAT(screen->renderQueues, ElementsAre(-1));
}

TEST_F(RewardSystemTest, RewardsAreConsumedShownAndRemovedFromThePersistedListInQueueOrder) {
    std::vector<std::string> persistedWhileShowing;
    // The list size is sampled while a reward is on display. With A and B queued, A has already
    // left when it is shown, so the samples are 1 (B waiting) and then 0.
    screen->whileShowing = [&](RewardPtr) { persistedWhileShowing.push_back(std::to_string(Persisted().size())); };
    Runtime::Task<void> done = Give({Tagged("A"), Tagged("B")});
    RunUntilDone(done);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(journal->entries,
                ElementsAre("show", "consume:A@GiftReward", "show:A", "consume:B@GiftReward", "show:B", "hide"));
    // A system-consumed reward leaves the list before it is applied.
    EXPECT_THAT(persistedWhileShowing, ElementsAre("1", "0"));
    EXPECT_THAT(Persisted(), IsEmpty());
}

TEST_F(RewardSystemTest, GiveRewardsOnAnOpenScreenQueuesBehindTheRunningHandoutAndKeepsItsSource) {
    bool nestedDone = false;
    screen->whileShowing = [&](RewardPtr reward) {
        // The hook runs for B and C too. Without this guard each shown reward would queue another
        // C and the handout would not end. The static_cast holds because the rewards in this test
        // all come from Tagged.
        if (static_cast<TaggedReward&>(*reward).Tag() != "A") return;
        Rewards::RewardCallbackData callbacks;
        callbacks.OnHandoutFlowCompleted = [&] { nestedDone = true; };
        // The nested call is stepped by hand instead of being run as a task, which shows that it
        // ends on its first step. Its completion callback therefore fires when C has been queued,
        // well before C is consumed.
        auto routine = std::make_shared<Engine::Routine>(system->GiveRewards(
            {Tagged("C")}, RewardSource::SeasonPass, callbacks, -1, Source(RewardSource::SeasonPass, "paid"), true));
        EXPECT_FALSE(routine->MoveNext());  // one step: it only queues
        EXPECT_TRUE(nestedDone);
    };
    Runtime::Task<void> done = Give({Tagged("A"), Tagged("B")});
    RunUntilDone(done);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(Entries("consume:"),
                ElementsAre("consume:A@GiftReward", "consume:B@GiftReward", "consume:C@SeasonPass/paid"));
    // The nested call joins the open flow instead of starting a second one, so the screen opens
    // once for A, B and C. Entries such as "show:A" are not counted here.
    EXPECT_EQ(journal->Count("show"), 1u);
}

TEST_F(RewardSystemTest, RewardsRegisteredAtTheHeadComeOutBeforeOlderOnesInReverseOrder) {
    screen->whileShowing = [&](RewardPtr reward) {
        if (static_cast<TaggedReward&>(*reward).Tag() != "A") return;
        // A has already left the queue, which holds [B]. Putting X at the head gives [X, B], and Y
        // after it gives [Y, X, B], hence the reversed order below.
        system->RegisterReward(Tagged("X"), Source(RewardSource::Feats), true);
        system->RegisterReward(Tagged("Y"), Source(RewardSource::Feats), true);
    };
    Runtime::Task<void> done = Give({Tagged("A"), Tagged("B")});
    RunUntilDone(done);
    EXPECT_THAT(Entries("consume:"),
                ElementsAre("consume:A@GiftReward", "consume:Y@Feats", "consume:X@Feats", "consume:B@GiftReward"));
    EXPECT_THAT(Persisted(), IsEmpty());
}

TEST_F(RewardSystemTest, IndexCallbacksGiveTheBatchPositionAndOnlyBatchRewardsGetThem) {
    std::vector<std::string> calls;
    Rewards::RewardCallbackData callbacks;
    // The three callbacks write to one list, so the expected sequence also fixes their order for a
    // reward: index, then show, then done.
    callbacks.OnVisualizeRewardIndex = [&](int32_t index) { calls.push_back("index:" + std::to_string(index)); };
    callbacks.OnVisualizeReward = [&](RewardPtr reward) { calls.push_back("show:" + reward->RewardName()); };
    callbacks.OnVisualizeRewardCompleted = [&](RewardPtr reward) { calls.push_back("done:" + reward->RewardName()); };
    screen->whileShowing = [&](RewardPtr reward) {
        // The extra reward goes in at the head while A is on display, so it is handed out between
        // A and B. B must still be reported as index 1, its place in the batch, and not 2, its
        // place in the actual sequence.
        if (reward->RewardName() == "A") system->RegisterReward(Tagged("extra"), Source(RewardSource::Feats), true);
    };
    Runtime::Task<void> done = Give({Tagged("A"), Tagged("B")}, RewardSource::GiftReward, callbacks);
    RunUntilDone(done);
    EXPECT_THAT(calls, ElementsAre("index:0", "show:A", "done:A", "index:1", "show:B", "done:B"));
    // The journal shows that the extra reward did reach the screen, without callbacks. The list of
    // calls alone could not tell that apart from a reward that was dropped.
    EXPECT_THAT(Entries("show:"), ElementsAre("show:A+callbacks", "show:extra", "show:B+callbacks"));
}

TEST_F(RewardSystemTest, AChestOfThreeIsQueuedAsItselfAndTwoPersistedSingleCopies) {
    RewardPtr chest = factory->CreateReward(Kind::PremiumGacha, 3, RewardSource::GachaShop);
    // One registration of amount 3 yields three queue entries and three persisted ones. The
    // registered object stays first and keeps its amount of 3, while the two added copies carry 1
    // each, so the amounts in the queue must not be summed to count chests.
    system->RegisterReward(chest, Source(RewardSource::GachaShop), false);
    Rewards::RewardList queued = system->GetQueuedRewards(Kind::PremiumGacha);
    ASSERT_EQ(queued.size(), 3u);
    // This compares pointers: the first entry must be the very object that was registered, not an
    // equal copy.
    EXPECT_EQ(queued[0], chest);
    EXPECT_EQ(queued[0]->Amount(), 3);
    EXPECT_EQ(queued[1]->Amount(), 1);
    EXPECT_EQ(queued[2]->Amount(), 1);
    EXPECT_THAT(Persisted(), ElementsAre("PremiumGacha@GachaShop", "PremiumGacha@GachaShop", "PremiumGacha@GachaShop"));
}

TEST_F(RewardSystemTest, TheDictionaryFormQueuesEachRewardWithItsOwnSourceAndAnEmptyOneDoesNothing) {
    // Unlike the empty list form, which opens and closes the screen, an empty set of rewards with
    // sources completes without a single journal entry.
    Runtime::Task<void> nothing = system->GiveRewardsAsync(Rewards::RewardsWithSources{}, {}, -1);
    RunUntilDone(nothing);
    EXPECT_TRUE(nothing.IsCompletedSuccessfully());
    EXPECT_THAT(journal->entries, IsEmpty());

    Runtime::Task<void> done =
        system->GiveRewardsAsync(Rewards::RewardsWithSources{{Tagged("A"), Source(RewardSource::MailBox)},
                                                             {Tagged("B"), Source(RewardSource::Feats)}},
                                 {}, -1);
    RunUntilDone(done);
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@MailBox", "consume:B@Feats"));
}

TEST_F(RewardSystemTest, AnEndTaskRunsOnceAfterTheScreenClosedAndTheListIsEmptiedAfterwards) {
    int runs = 0;
    screen->whileShowing = [&](RewardPtr) {
        system->RegisterEndHandoutTaskDelegate([&] {
            // The delegate looks at the screen at the moment it runs, so a run that came too early
            // would leave a different entry and fail the last two checks.
            journal->Add(screen->open ? "task-while-open" : "task");
            ++runs;
            return Runtime::CompletedTask();
        });
    };
    RunUntilDone(Give({Tagged("A")}));
    // The hook must go before the second handout, or showing B would register the delegate again.
    // With it gone, a second run could only come from a delegate left over from the first handout.
    screen->whileShowing = nullptr;
    RunUntilDone(Give({Tagged("B")}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(journal->Count("task"), 1u);
    EXPECT_EQ(journal->Count("task-while-open"), 0u);
}

TEST_F(RewardSystemTest, AKilledAppsEntriesAreHandedOutByTheClaimWithTheirSources) {
    // No handout is running, so registering just queues and persists the rewards. That is the
    // state an application leaves behind when it is killed before handing them out.
    system->RegisterReward(Tagged("A"), Source(RewardSource::MailBox), false);
    system->RegisterReward(Tagged("B"), Source(RewardSource::Feats), false);
    // This is a copy, so nothing the old system does afterwards can change what the restarted one
    // reads.
    const auto stored = section->data->UnclaimedRewards;
    // The next start: a new system over the saved list.
    ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
    auto restarted = std::make_shared<SectionProvider>();
    restarted->data->UnclaimedRewards = stored;
    RewardData unknown = Data("HardCurrency", 1);
    unknown.insert_or_assign("Identifier", Box("C"));
    // A source name that cannot be recognised does not lose the reward: C is handed out below as
    // ArenaReward. An entry with no source at all is treated differently, being deleted and ending
    // the claim.
    unknown.insert_or_assign("RewardSource", Box("NoSuchSource"));
    restarted->data->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(unknown));
    system = MakeSystem(restarted);
    ServiceLocator<Rewards::IRewardSystem>::SetService(system);

    // The claim is a routine, so it is wrapped in a task to let RunUntilDone drive it and to make
    // its outcome readable.
    Runtime::Task<bool> claim =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(claim);
    ASSERT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@MailBox", "consume:B@Feats", "consume:C@ArenaReward"));
    EXPECT_THAT(PersistedIn(*restarted), IsEmpty());
}

// A flow that takes a grant off a record of its own just before it hands the grant out (the season
// pass's tier claim) relies on this: when the call returns, before any frame, each reward is
// either applied (the first, shown at once) or in the persisted list, so the next save holds every
// one of them whatever it follows; the application killed after that save hands out at the next
// start those not applied, once.
TEST_F(RewardSystemTest, TheDictionaryFormHoldsEachRewardInTheDocumentBeforeItReturnsAndAKillLosesNoneNorRepeatsOne) {
    Runtime::Task<void> given =
        system->GiveRewardsAsync(Rewards::RewardsWithSources{{Tagged("A"), Source(RewardSource::SeasonPass)},
                                                             {Tagged("B"), Source(RewardSource::SeasonPass)}},
                                 {}, -1);
    // No frame has run yet. A was consumed inside the call itself and B is waiting, so the task
    // cannot be complete.
    EXPECT_FALSE(given.IsCompleted());
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@SeasonPass")) << "applied before any frame";
    EXPECT_THAT(Persisted(), ElementsAre("B@SeasonPass")) << "persisted before any frame";
    // The copy has to be taken before the next line, which hands out B and removes it from the
    // live list.
    const auto saved = section->data->UnclaimedRewards;
    RunUntilDone(given);

    // Killed after a save at that moment: the next start claims the saved list.
    ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
    auto restarted = std::make_shared<SectionProvider>();
    restarted->data->UnclaimedRewards = saved;
    system = MakeSystem(restarted);
    ServiceLocator<Rewards::IRewardSystem>::SetService(system);
    // The journal still holds A and B from the first run. Without clearing it, the check below
    // could not show that the claim hands out B alone.
    journal->entries.clear();
    Runtime::Task<bool> claim =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(claim);
    ASSERT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:B@SeasonPass"));
    EXPECT_THAT(PersistedIn(*restarted), IsEmpty());
}

// Turns given together (a purchase's delivery, then its first-purchase rewards): every turn's
// rewards are in the persisted list before the first hand-out shows anything, so a kill during the
// first loses none of the later ones; each turn is its own hand-out at its own render queue with
// its own source, also when a turn between them has nothing to hand out (its stop point missing)
// or when the first has nothing.
TEST_F(RewardSystemTest, TurnsAreAllRegisteredFirstThenEachIsItsOwnHandoutAtItsRenderQueue) {
    // One row gives the rewards of the turns, the persisted list as it stands at the first show,
    // the full journal and the render queues the screen was opened with.
    struct Case {
        const char* name;
        std::vector<std::vector<RewardPtr>> turns;
        std::vector<std::string> persistedAtTheFirstShow;
        std::vector<std::string> journal;
        std::vector<int32_t> renderQueues;
    };
    // Sources and render queues are matched to turns by index, so a case can have at most three
    // turns. An empty turn keeps its index: in "two turns" the middle one is empty, so C, at index
    // 2, still gets GemShopFirstPurchase and 4700, and 4000 is never used.
    const RewardSource sources[] = {RewardSource::Bundle, RewardSource::GiftReward, RewardSource::GemShopFirstPurchase};
    const int32_t queues[] = {3500, 4000, 4700};
    const std::vector<Case> cases = {
        {"two turns",
         {{Tagged("A"), Tagged("B")}, {}, {Tagged("C")}},
         {"B@Bundle", "C@GemShopFirstPurchase"},
         {"show", "consume:A@Bundle", "show:A", "consume:B@Bundle", "show:B", "hide", "show",
          "consume:C@GemShopFirstPurchase", "show:C", "hide"},
         {3500, 4700}},
        {"a turn between them of absent rewards",
         {{Tagged("A")}, {nullptr}, {Tagged("C"), Tagged("D")}},
         {"C@GemShopFirstPurchase", "D@GemShopFirstPurchase"},
         {"show", "consume:A@Bundle", "show:A", "hide", "show", "consume:C@GemShopFirstPurchase", "show:C",
          "consume:D@GemShopFirstPurchase", "show:D", "hide"},
         {3500, 4700}},
        {"three turns",
         {{Tagged("A")}, {Tagged("B")}, {Tagged("C")}},
         {"B@GiftReward", "C@GemShopFirstPurchase"},
         {"show", "consume:A@Bundle", "show:A", "hide", "show", "consume:B@GiftReward", "show:B", "hide", "show",
          "consume:C@GemShopFirstPurchase", "show:C", "hide"},
         {3500, 4000, 4700}},
        {"the first turn empty",
         {{}, {}, {Tagged("C")}},
         {},
         {"show", "consume:C@GemShopFirstPurchase", "show:C", "hide"},
         {4700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal->entries.clear();
        screen->renderQueues.clear();
        // The optional separates "nothing was shown" from "shown with an empty list", which is
        // what the last case expects, since C leaves the list before it is displayed. Declaring it
        // inside the loop resets it for the next case.
        std::optional<std::vector<std::string>> persistedAtTheFirstShow;
        screen->whileShowing = [&](RewardPtr) {
            // Later shows must not overwrite the first sample, because by then some of the later
            // turns' rewards have left the list.
            if (!persistedAtTheFirstShow) persistedAtTheFirstShow = Persisted();
        };
        std::vector<Rewards::RewardTurn> turns;
        for (size_t i = 0; i < c.turns.size(); ++i) turns.push_back({c.turns[i], sources[i], queues[i]});
        // The vector is moved into the call, so it must not be read afterwards; the checks use the
        // case's own copy.
        Runtime::Task<void> given = system->GiveRewardTurnsAsync(std::move(turns));
        RunUntilDone(given, 400);
        ASSERT_TRUE(given.IsCompletedSuccessfully());
        EXPECT_EQ(persistedAtTheFirstShow.value_or(std::vector<std::string>{"nothing shown"}),
                  c.persistedAtTheFirstShow);
        EXPECT_EQ(Entries(""), c.journal);
        EXPECT_EQ(screen->renderQueues, c.renderQueues);
        EXPECT_THAT(Persisted(), IsEmpty());
        EXPECT_FALSE(system->IsHandoutFlowInProgress());
    }
}

TEST_F(RewardSystemTest, AnEntryThatCannotBeRestoredIsDeletedAndTheClaimStopsForThisTime) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // Data fills in the type and the amount but no "RewardSource", which is what makes this entry
    // impossible to restore. It is placed ahead of the good one so that the claim meets it first.
    RewardData noSource = Data("HardCurrency", 1);
    section->data->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(noSource));
    RewardData good = Data("HardCurrency", 1);
    good.insert_or_assign("Identifier", Box("A"));
    good.insert_or_assign("RewardSource", Box("Feats"));
    section->data->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(good));

    Runtime::Task<bool> first =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(first);
    EXPECT_THAT(journal->entries, IsEmpty());
    // The bad entry is gone and the good one is kept but not handed out. Deleting the bad entry is
    // what lets the second claim get past it instead of stopping there again.
    EXPECT_THAT(Persisted(), ElementsAre("A@Feats"));

    Runtime::Task<bool> second =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(second);
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@Feats"));
    EXPECT_THAT(Persisted(), IsEmpty());
}

TEST_F(RewardSystemTest, ASecondInstanceNeverTouchesThePersistedList) {
    section->data->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(Data("HardCurrency", 1)));
    // The restart tests clear the service locator slot before building a new system; here it is
    // left alone, so this is a second instance beside the fixture's own over the same section.
    auto other = MakeSystem(section);
    Runtime::Task<void> done = other->GiveRewardsAsync({Tagged("A")}, RewardSource::GiftReward, {}, -1, nullptr, true);
    RunUntilDone(done);
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@GiftReward"));
    // The entry put in beforehand is still there, although a complete handout ran on the other
    // instance.
    EXPECT_EQ(section->data->UnclaimedRewards.size(), 1u);
}

TEST_F(RewardSystemTest, AListHoldingMoreThanTheQueueLosesAndDuplicatesNothingAcrossARestart) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // [A, bad, C]: the claim queues A, deletes the bad entry and stops,
    // leaving the list [A, C] with only A queued.
    for (const char* tag : {"A", "bad", "C"}) {
        RewardData entry = Data("HardCurrency", 1);
        entry.insert_or_assign("Identifier", Box(tag));
        // The tag is a C string, so it is turned into a std::string first; comparing it directly
        // with the literal would compare addresses.
        if (std::string(tag) != "bad") entry.insert_or_assign("RewardSource", Box("Feats"));
        section->data->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(entry));
    }
    Runtime::Task<bool> stopped =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(stopped);
    // The rest of the test depends on this uneven state, one reward queued against two persisted,
    // so it is asserted before going on.
    ASSERT_EQ(system->NumRegisteredRewards(), 1);
    ASSERT_THAT(Persisted(), ElementsAre("A@Feats", "C@Feats"));

    RunUntilDone(Give({Tagged("R")}));
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@Feats", "consume:R@GiftReward"));
    // Handing out A and R removes their own entries and leaves C, which the queue knows nothing
    // about. Rewriting the list from the queue would have dropped C here.
    EXPECT_THAT(Persisted(), ElementsAre("C@Feats"));

    // The next start hands out C once: nothing lost, nothing twice.
    const auto stored = section->data->UnclaimedRewards;
    ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
    auto restarted = std::make_shared<SectionProvider>();
    restarted->data->UnclaimedRewards = stored;
    system = MakeSystem(restarted);
    ServiceLocator<Rewards::IRewardSystem>::SetService(system);
    journal->entries.clear();
    Runtime::Task<bool> claim =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(claim);
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:C@Feats"));
    EXPECT_THAT(PersistedIn(*restarted), IsEmpty());
}

TEST_F(RewardSystemTest, AThrowingConsumeEndsTheFlowCleanlyFaultsTheTaskAndTheNextHandoutWorks) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    bool endTaskRan = false;
    // The delegate is registered before the handout starts, so its run can be checked even though
    // the flow ends in a failure.
    system->RegisterEndHandoutTaskDelegate([&] {
        endTaskRan = true;
        return Runtime::CompletedTask();
    });
    Runtime::Task<void> failed = Give({Tagged("boom"), Tagged("B")});
    RunUntilDone(failed);
    // The reward's exception reaches the caller as the task's fault, and the checks after it show
    // that the screen and the flow state are still cleaned up.
    EXPECT_EQ(FaultOf(failed), "the reward broke");
    EXPECT_FALSE(screen->open);
    EXPECT_FALSE(system->IsHandoutFlowInProgress());
    EXPECT_TRUE(endTaskRan);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the reward broke"));
    // The reward that failed is gone; the one behind it waits in the queue.
    EXPECT_THAT(Persisted(), ElementsAre("B@GiftReward"));

    // No restart or claim is needed: B is still queued in the same system, so the next handout
    // starts with it and then goes on to C.
    Runtime::Task<void> next = Give({Tagged("C")});
    RunUntilDone(next);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    // The journal was not cleared between the handouts, so it also holds the failed attempt.
    // "boom" appears once, which shows that it is not tried again.
    EXPECT_THAT(Entries("consume:"),
                ElementsAre("consume:boom@GiftReward", "consume:B@GiftReward", "consume:C@GiftReward"));
    EXPECT_THAT(Persisted(), IsEmpty());
}

TEST_F(RewardSystemTest, AbsentRewardsAreSkippedWithAnErrorLogged) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The missing reward comes first on purpose: A must still be handed out after it, and the task
    // must succeed and not fault.
    Runtime::Task<void> done = Give({nullptr, Tagged("A")});
    RunUntilDone(done);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:A@GiftReward"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "missing"));
}

TEST_F(RewardSystemTest, HandingOutWithoutAnOpenScreenFails) {
    // A reward is waiting, so the failure below comes from the closed screen and not from an empty
    // queue.
    system->RegisterReward(Tagged("A"), Source(RewardSource::Feats), false);
    for (int which = 0; which < 2; ++which) {
        Engine::Routine routine =
            which == 0 ? system->HandoutRegisteredRewards({}) : system->HandoutFirstRegisteredRewardInQueue({});
        Runtime::Task<bool> done =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(std::move(routine)));
        RunUntilDone(done);
        // Both ways of handing out must refuse with the same message, and the empty journal at the
        // end shows that A was consumed by neither.
        EXPECT_EQ(FaultOf(done),
                  "The reward flow needs to be started before handing out rewards. Call BeginHandoutFlow().");
    }
    EXPECT_THAT(journal->entries, IsEmpty());
}

TEST_F(RewardSystemTest, GiveRewardsAsyncIsCancelledWhenItsRoutineIsStopped) {
    screen->whileShowing = [](RewardPtr) {};
    // A chest nobody picks keeps the handout showing it.
    Runtime::Task<void> done = Give({factory->CreateReward(Kind::PremiumGacha, 1, RewardSource::GachaShop)});
    Frames(3);
    ASSERT_FALSE(done.IsCompleted());
    // Destroying the helper's object stops the routine from outside. The task must then end as
    // cancelled, since otherwise a caller waiting for it would wait forever.
    Engine::Object::Destroy(RoutineHelper::Instance()->GameObject());
    Frames(2);
    EXPECT_TRUE(done.IsCanceled());
}

TEST_F(RewardSystemTest, TheFreeChestIsPersistedWhileItWaitsAndLeavesOnlyItsOwnEntry) {
    RewardData other = Data("HardCurrency", 1);
    other.insert_or_assign("RewardSource", Box("Feats"));
    // This entry goes straight into the saved data without being registered, so it has nothing to
    // do with the chest and must survive the handout unchanged.
    section->data->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(other));
    std::vector<std::string> whileShown;
    screen->whileShowing = [&](RewardPtr reward) {
        if (auto* chest = dynamic_cast<Gacha::IGachaReward*>(reward.get())) {
            // The list is read before the card is picked, because the pick lets the handout go on
            // and the chest's entry is gone by the end.
            whileShown = Persisted();
            chest->OnUserPickCard(0);
        }
    };
    Runtime::Task<bool> done =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->CreateFreeGatchaReward()));
    RunUntilDone(done);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(whileShown, ElementsAre("HardCurrency@Feats", "FreeGacha@FreeGachaVideoInterstitial"));
    // The picked card was handed out; the unrelated entry stays.
    EXPECT_EQ(Entries("consume:card").size(), 1u);
    EXPECT_THAT(Persisted(), ElementsAre("HardCurrency@Feats"));
}

}  // namespace

namespace {

using namespace HandoutTesting;

TEST_F(HandoutTest, ACardLevelUpDuringAHandoutQueuesAFeatherBonusChestNextButNotForABundle) {
    // The bonus is switched on for the whole test, so the missing chest in the Bundle handout
    // further down is due to the source and not to this setting.
    featherBonus->give = true;
    gacha->featherCards = 1;  // a pick shuffles the chest's cards: with one, the pick is known
    auto cardTemplate = std::make_shared<::Brask::Tezra::Cards::CardTemplate>();
    cardTemplate->Identifier = "PinkBird";
    ::Brask::Tezra::Flock::CardsConfiguration configuration;
    // The card receives the configuration by address, so the configuration is declared first and
    // outlives this local reference to the card.
    auto card = std::make_shared<::Brask::Tezra::Cards::Card>(cardTemplate, 1, 0, &configuration);
    screen->whileShowing = [&](RewardPtr reward) {
        // The bonus chest passes through the same hook as the other rewards and needs a pick, or
        // the handout would wait on it and B would never come out.
        if (auto* chest = dynamic_cast<Gacha::IGachaReward*>(reward.get())) {
            chest->OnUserPickCard(0);
        } else if (reward->RewardName() == "A") {
            // The event is sent while A is on display and B is queued. The bonus must come out
            // next, so the order is A, the card picked from the chest, then B.
            events->Send(::Brask::Tezra::Flock::CardLevelChangedEventArgs{card});
        }
    };
    RunUntilDone(Give({Tagged("A"), Tagged("B")}));
    EXPECT_THAT(Entries("consume:"), ::testing::ElementsAre("consume:A@GiftReward", "consume:PinkBird0@FeatherBonus",
                                                            "consume:B@GiftReward"));
    journal->entries.clear();
    // The same reward sends the same event here, but with Bundle as the source no chest follows,
    // leaving A as the single consumed reward.
    RunUntilDone(Give({Tagged("A")}, RewardSource::Bundle));
    EXPECT_THAT(Entries("consume:"), ::testing::ElementsAre("consume:A@Bundle"));
    // Outside a handout nobody listens.
    events->Send(::Brask::Tezra::Flock::CardLevelChangedEventArgs{card});
    // Had the event been heard, a chest would now be waiting in the queue, so a count of zero
    // proves that it was ignored.
    EXPECT_EQ(system->NumRegisteredRewards(), 0);
}

}  // namespace
