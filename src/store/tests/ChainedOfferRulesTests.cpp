/*
 * Exercises the rules of a chained offer, in which claiming a step makes the next one active while
 * the later ones stay locked. An OfferSet built from a template holds which steps are claimed, and
 * the functions under test read it to answer a step's look, its buy action and whether a free
 * claim goes through. The free claim and the unlock sequence act through structs of callbacks, so
 * the tests pass lambdas that append to a list and then compare the order of the entries. The
 * row's focus and the countdown are checked on plain numbers and times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/tasks/TaskCompletionSource.h"

#include "player/sections/store/offers/tests/OfferFakes.h"
#include "store/offers/screens/ChainedOfferRules.h"

namespace Brask::Tezra::Offers {
namespace {

TEST(ChainedOfferRulesTest, EightStepsWithTwoBoughtShowTwoBoughtTheThirdActiveAndTheRestLocked) {
    std::vector<OfferProduct> products(8);
    // Ids count from 1 while states and focus targets count from 0, so "step3" is the step at
    // index 2.
    for (size_t i = 0; i < products.size(); ++i) products[i].Id = "step" + std::to_string(i + 1);
    auto offerTemplate = Tests::SetTemplate("chain", products);
    offerTemplate->IsChainedOffer = true;
    offerTemplate->Duration = 600;
    Tests::OfferServices offers;
    offers.configuration->value.HideAllOffers = false;
    auto chain = offers.Make<OfferSet>(offerTemplate);
    ASSERT_TRUE(chain->CanClaim("step1"));
    chain->Claim("step1");
    chain->Claim("step2");

    std::vector<ChainedOfferStepState> states;
    // The <= is deliberate: eight products give nine states, and the extra index 8 must read as
    // locked instead of reaching past the last product.
    for (size_t i = 0; i <= products.size(); ++i) states.push_back(ChainedOfferStepStateOf(*chain, i));
    using S = ChainedOfferStepState;
    EXPECT_EQ(states, (std::vector<S>{S::Bought, S::Bought, S::Active, S::Locked, S::Locked, S::Locked, S::Locked,
                                      S::Locked, S::Locked}))
        << "the index past the last step reads as locked";
    EXPECT_EQ(LeadingClaimedCount(chain->Claimed()), 2u);
    // With 8 steps the last four start at index 4, so the first open step, index 2, is still
    // reachable and gets the focus.
    EXPECT_EQ(ChainedOfferFocusTarget(products.size(), 2), 2u);
    EXPECT_FLOAT_EQ(ChainedOfferTiming::ACTIVE_SCALE_FACTOR, 1.12f);
}

// Each target is the smaller of the claimed count and products - 4, with the latter held at 0 for
// short chains. For 7 products and 5 claimed that is min(5, 3) = 3, and a claimed count above the
// product count, 9 of 5, still ends at 1.
TEST(ChainedOfferRulesTest, TheRowFocusesTheFirstOpenStepOrTheStartOfTheLastFour) {
    struct Case {
        size_t products, claimed, target;
    };
    // Fewer than four steps would give a negative step: the first one is focused.
    for (const Case& c : {Case{8, 2, 2}, Case{5, 2, 1}, Case{7, 5, 3}, Case{3, 0, 0}, Case{3, 2, 0}, Case{4, 4, 0},
                          Case{8, 8, 4}, Case{0, 0, 0}, Case{5, 9, 1}}) {
        EXPECT_EQ(ChainedOfferFocusTarget(c.products, c.claimed), c.target) << c.products << " " << c.claimed;
    }
    // A claim behind a gap does not count: the scan stops at index 1 and never reaches the true at
    // index 2.
    EXPECT_EQ(LeadingClaimedCount({true, false, true}), 1u) << "counted up to the first unclaimed one";
    EXPECT_EQ(LeadingClaimedCount({}), 0u);
}

// The unit that triggers a rewrite depends on the time left: the hour when days remain, the minute
// when hours remain, and the second below that. From 2 d 5 h, one second less already turns the
// hour to 4 and needs a rewrite, while going from 4 h 59 min to 4 h 58 min does not.
TEST(ChainedOfferRulesTest, TheTimeLeftIsRewrittenOneUnitFinerThanTheSingleOffer) {
    using Runtime::TimeSpan;
    const TimeSpan twoDays = TimeSpan::FromDays(2) + TimeSpan::FromHours(5);
    const TimeSpan forty = TimeSpan::FromMinutes(40);
    struct Case {
        const char* name;
        TimeSpan before, after;
        bool rewrite;
    };
    // 190 minutes is 3 h 10 min, so 190 * 60 - 1 seconds is 3 h 9 min 59 s, just past a minute
    // change. The 500 ms and 100 ms pair stays within one second, and a time that falls from zero
    // to below it causes no rewrite.
    const Case cases[] = {
        {"2 d 5 h, a minute later", twoDays, twoDays - TimeSpan::FromMinutes(1), true},
        {"2 d 5 h, a second later", twoDays, twoDays - TimeSpan::FromSeconds(1), true},
        {"2 d 4 h 59 min, a minute later", twoDays - TimeSpan::FromSeconds(60), twoDays - TimeSpan::FromSeconds(120),
         false},
        {"3 h 10 min, a minute later", TimeSpan::FromMinutes(190), TimeSpan::FromMinutes(189), true},
        {"3 h 10 min, a second later", TimeSpan::FromMinutes(190), TimeSpan::FromSeconds(190 * 60 - 1), true},
        {"3 h 9 min 59 s, a second later", TimeSpan::FromSeconds(190 * 60 - 1), TimeSpan::FromSeconds(190 * 60 - 2),
         false},
        {"40 min, a second later", forty, forty - TimeSpan::FromSeconds(1), true},
        {"40 min, the same second", forty + TimeSpan::FromMilliseconds(500), forty + TimeSpan::FromMilliseconds(100),
         false},
        {"5 s, a second later", TimeSpan::FromSeconds(5), TimeSpan::FromSeconds(4), true},
        {"nothing left", TimeSpan::Zero(), TimeSpan::FromSeconds(-1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ChainedOfferCountdownNeedsRewrite(c.before, c.after), c.rewrite) << c.name;
}

// Overwrites the ids of the products it is given, so callers may pass default ones and set only
// the fields they test. The vector is taken by value, which leaves the caller's products without
// these ids.
std::shared_ptr<OfferSet> MakeChain(Tests::OfferServices& offers, std::vector<OfferProduct> products) {
    for (size_t i = 0; i < products.size(); ++i) products[i].Id = "step" + std::to_string(i + 1);
    auto offerTemplate = Tests::SetTemplate("chain", products);
    offerTemplate->IsChainedOffer = true;
    offerTemplate->Duration = 600;
    offers.configuration->value.HideAllOffers = false;
    return offers.Make<OfferSet>(offerTemplate);
}

TEST(ChainedOfferRulesTest, OnlyTheOpenStepCanBeBoughtAndOneWithoutAStoreProductIsFree) {
    Tests::OfferServices offers;
    auto chain = MakeChain(offers, std::vector<OfferProduct>(3));
    // Leaves index 0 bought, index 1 open and index 2 locked, the three states the cases pick
    // from.
    chain->Claim("step1");
    using A = ChainedOfferBuyAction;
    struct Case {
        size_t step;
        bool allowed, store;
        A expected;
    };
    // The step's state is judged before the flags: index 2 refreshes its look even with both flags
    // false. For the open step, a missing permission gives None, and only then does the store flag
    // choose between a purchase and a free claim.
    const Case cases[] = {
        {0, true, true, A::RefreshLook}, {2, true, true, A::RefreshLook}, {2, false, false, A::RefreshLook},
        {1, false, true, A::None},       {1, true, true, A::Purchase},    {1, true, false, A::FreeClaim},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseChainedOfferBuyAction(*chain, chain->Products()[c.step], c.allowed, c.store), c.expected)
            << "step " << c.step + 1 << ", allowed " << c.allowed << ", store " << c.store;
}

TEST(ChainedOfferRulesTest, AFreeStepAddsItsGemsAsAChainedOfferChangeAndIsClaimedAndSaved) {
    Tests::OfferServices offers;
    std::vector<OfferProduct> products(3);
    products[0].PrimaryGemAmount = 50;
    auto chain = MakeChain(offers, products);
    std::vector<std::string> steps;
    ChainedOfferFreeClaimSteps claim;
    claim.SetInteractionAllowed = [&](bool allowed) { steps.push_back(allowed ? "allow" : "busy"); };
    claim.AddGems = [&](int32_t gems, Player::InventoryChangeType type) {
        steps.push_back("gems " + std::to_string(gems) + " type " + std::to_string(static_cast<int32_t>(type)));
    };
    claim.ShowRewards = [&] { steps.push_back("rewards"); };
    // Reads the claim at the moment of saving, so "save claimed" proves that the claim was
    // recorded before the save and would be part of it.
    claim.Save = [&] { steps.push_back(chain->Claimed()[0] ? "save claimed" : "save unclaimed"); };

    // A refused step must leave no trace: the empty list shows that not even the interaction was
    // blocked.
    EXPECT_FALSE(ClaimFreeChainedOfferStep(*chain, chain->Products()[1], claim)) << "step 2 is still locked";
    EXPECT_TRUE(steps.empty());
    ASSERT_TRUE(ClaimFreeChainedOfferStep(*chain, chain->Products()[0], claim));
    // There is no "allow" at the end, so the claim leaves the interaction blocked when it returns.
    EXPECT_EQ(steps, (std::vector<std::string>{"busy", "gems 50 type 118", "rewards", "save claimed"}));
    EXPECT_EQ(ChainedOfferStepStateOf(*chain, 1), ChainedOfferStepState::Active);

    steps.clear();
    EXPECT_FALSE(ClaimFreeChainedOfferStep(*chain, chain->Products()[0], claim)) << "already bought";
    ASSERT_TRUE(ClaimFreeChainedOfferStep(*chain, chain->Products()[1], claim));
    // The list was cleared before the refused repeat of step 1, so this comparison also shows that
    // the repeat called nothing.
    EXPECT_EQ(steps, (std::vector<std::string>{"busy", "rewards", "save claimed"})) << "no gems, none added";
}

// The delays are tasks the test completes by hand, so the sequence is checked pause by pause
// without real time passing.
TEST(ChainedOfferRulesTest, ABoughtStepShowsBoughtThenMovesTheRowThenUnlocksTheNextOne) {
    struct Wait {
        float seconds;
        Runtime::TaskCompletionSource<void> done;
    };
    // Index 2 has a step after it, while index 7 is the last of 8.
    for (const size_t bought : {size_t{2}, size_t{7}}) {
        std::vector<std::string> seen;
        std::vector<Wait> waits;
        ChainedOfferUnlockSteps ports;
        ports.ShowBought = [&](size_t step) { seen.push_back("bought " + std::to_string(step)); };
        ports.FocusRow = [&] { seen.push_back("row"); };
        ports.Unlock = [&](size_t step) { seen.push_back("unlock " + std::to_string(step)); };
        ports.Delay = [&](float seconds, Runtime::CancellationToken) {
            waits.push_back(Wait{seconds, {}});
            seen.push_back("wait");
            return waits.back().done.Task();
        };
        // The run goes on by itself up to its first delay, which is why "bought" and "wait" are
        // already there on the next line.
        Runtime::Task<void> run = RunChainedOfferUnlock(bought, 8, ports, {});
        EXPECT_EQ(seen, (std::vector<std::string>{"bought " + std::to_string(bought), "wait"}));
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_FLOAT_EQ(waits[0].seconds, 0.2f);
        // Completing the task resumes the run before SetResult returns, so the row has moved and
        // the second wait is registered right after it.
        waits[0].done.SetResult();
        ASSERT_EQ(waits.size(), 2u);
        EXPECT_FLOAT_EQ(waits[1].seconds, 0.4f);
        EXPECT_EQ(seen.back(), "wait") << "the row moved before the second wait";
        EXPECT_EQ(seen[2], "row");
        waits[1].done.SetResult();
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        // The step to unlock is bought + 1; for 7 that would be index 8, outside a chain of 8, so
        // the second wait stays the last entry.
        if (bought == 2) EXPECT_EQ(seen.back(), "unlock 3");
        else EXPECT_EQ(seen.back(), "wait") << "the last step unlocks nothing";
    }
}

}  // namespace
}  // namespace Brask::Tezra::Offers
