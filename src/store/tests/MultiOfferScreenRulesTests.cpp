/*
 * Checks the decisions behind a screen that sells several products at once: badges, disabled and
 * highlighted items, prize texts, what a buy press does and how a free product is claimed. Most
 * rules are plain functions tested with tables of inputs. The rules that depend on claims run on a
 * real OfferSet built by MakeSet, and the free claim receives its side effects as callbacks, so
 * the test can record the order in which they run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player/sections/store/offers/tests/OfferFakes.h"
#include "store/offers/screens/MultiOfferScreenRules.h"

namespace Brask::Tezra::Offers {
namespace {

// Builds a set whose products are named "p1", "p2" and so on, so a count of 3 ends at "p3". The
// template is filled in before Make turns it into an offer, and hiding is switched off in the
// configuration the offer works with.
std::shared_ptr<OfferSet> MakeSet(Tests::OfferServices& offers, size_t count, bool choice) {
    std::vector<OfferProduct> products(count);
    for (size_t i = 0; i < count; ++i) products[i].Id = "p" + std::to_string(i + 1);
    auto offerTemplate = Tests::SetTemplate("set", products);
    offerTemplate->IsChoiceOffer = choice;
    offerTemplate->Duration = 600;
    offers.configuration->value.HideAllOffers = false;
    return offers.Make<OfferSet>(offerTemplate);
}

// A value of 1 means no gain over the normal price, so it gets no badge, just like a product whose
// value was never set.
TEST(MultiOfferScreenRulesTest, OnlyAValueAboveOneGetsABadge) {
    OfferProduct three;
    three.ValueAmount = 3;
    OfferProduct one;
    one.ValueAmount = 1;
    OfferProduct none;
    EXPECT_EQ(MultiOfferDiscountBadge(three), std::optional<int32_t>(3));
    EXPECT_EQ(MultiOfferDiscountBadge(one), std::nullopt);
    EXPECT_EQ(MultiOfferDiscountBadge(none), std::nullopt);
}

TEST(MultiOfferScreenRulesTest, AChoiceSetWithAClaimedProductDisablesTheOthersAndANormalSetNothing) {
    Tests::OfferServices choiceOffers;
    auto choice = MakeSet(choiceOffers, 3, true);
    EXPECT_EQ(MultiOfferDisabledItems(*choice), (std::vector<bool>{false, false, false})) << "nothing claimed yet";
    choice->Claim("p2");
    // The claimed "p2" itself is not marked as disabled; the flags cover the products the player
    // gave up by choosing it.
    EXPECT_EQ(MultiOfferDisabledItems(*choice), (std::vector<bool>{true, false, true}));

    Tests::OfferServices normalOffers;
    auto normal = MakeSet(normalOffers, 3, false);
    normal->Claim("p1");
    EXPECT_EQ(MultiOfferDisabledItems(*normal), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(normal->CanClaim("p2")) << "the others stay buyable";
}

TEST(MultiOfferScreenRulesTest, SelectingHighlightsTheChosenItemOnlyOnAChoiceSetWithOtherItems) {
    using H = std::vector<std::optional<bool>>;
    struct Case {
        bool choice;
        size_t items, chosen;
        H expected;
    };
    // An empty entry means the item gets no highlight instruction at all, which differs from
    // false. A lone item has nothing to stand out from, a normal set has no choice to show, and a
    // chosen index of 5 in a set of 2 yields empty entries rather than a highlight out of range.
    const Case cases[] = {
        {true, 3, 1, H{false, true, false}},
        {true, 1, 0, H{std::nullopt}},
        {false, 3, 1, H{std::nullopt, std::nullopt, std::nullopt}},
        {true, 2, 5, H{std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiOfferSelectionHighlights(c.choice, c.items, c.chosen), c.expected)
            << "choice " << c.choice << ", " << c.items << " items, chosen " << c.chosen;
}

TEST(MultiOfferScreenRulesTest, AHatPrizeShowsItsNameAnyOtherItsShortAmount) {
    // Shortens from 10000 upwards, so 10000 becomes "10K" while 9999 would stay "9999". Passing
    // the formatter in keeps the expected text independent of the game's own number format.
    const auto shortAmount = [](int32_t amount) {
        return amount >= 10000 ? std::to_string(amount / 1000) + "K" : std::to_string(amount);
    };
    // The two texts exclude each other: a hat leaves the amount empty, and the gems leave the name
    // empty although a name function is supplied.
    const MultiOfferPrizeLook hat = MultiOfferPrizeLookFor(
        true, 1, [] { return "Crown"; }, shortAmount);
    EXPECT_TRUE(hat.CostumeLook);
    EXPECT_EQ(hat.CostumeName, "Crown");
    EXPECT_EQ(hat.AmountText, "");
    const MultiOfferPrizeLook gems = MultiOfferPrizeLookFor(
        false, 10000, [] { return "Crown"; }, shortAmount);
    EXPECT_FALSE(gems.CostumeLook);
    EXPECT_EQ(gems.CostumeName, "");
    EXPECT_EQ(gems.AmountText, "10K");
}

TEST(MultiOfferScreenRulesTest, ABuyPressIsIgnoredWhileBusyAndOtherwiseChoosesAdsStoreOrFree) {
    using A = MultiOfferBuyAction;
    struct Case {
        bool allowed, ads, store;
        A expected;
    };
    // The checks apply in a fixed order. A press that is not allowed gives None whatever else is
    // set; then ads win over the store, as the case with both shows; a product with neither is
    // free.
    const Case cases[] = {
        {false, true, true, A::None},     {false, false, false, A::None},     {true, true, true, A::AdGrant},
        {true, false, true, A::Purchase}, {true, false, false, A::FreeClaim},
    };
    for (const Case& c : cases) {
        OfferProduct product;
        product.AllowPaymentWithAds = c.ads;
        EXPECT_EQ(ChooseMultiOfferBuyAction(c.allowed, product, c.store), c.expected)
            << "allowed " << c.allowed << ", ads " << c.ads << ", store " << c.store;
    }
}

TEST(MultiOfferScreenRulesTest, AFreeProductIsHandedOutClaimedSavedAndNotOfferedAgain) {
    Tests::OfferServices offers;
    auto set = MakeSet(offers, 2, false);
    std::vector<std::string> steps;
    MultiOfferFreeClaimSteps claim;
    // The callbacks write into `steps` by reference, and two of them also look at the set's
    // claimed flag, so the list shows both the order of the calls and the moment the claim happens
    // between them.
    claim.SetInteractionAllowed = [&](bool allowed) { steps.push_back(allowed ? "allow" : "busy"); };
    claim.AddFreeGems = [&](int32_t gems) { steps.push_back("gems " + std::to_string(gems)); };
    claim.ShowRewards = [&] { steps.push_back(set->Claimed()[0] ? "rewards after claim" : "rewards"); };
    claim.Save = [&] { steps.push_back(set->Claimed()[0] ? "save claimed" : "save unclaimed"); };
    claim.Close = [&] { steps.push_back("close"); };

    ASSERT_TRUE(ClaimFreeMultiOfferProduct(*set, set->Products()[0], 50, claim));
    // The rewards are shown while the product is still unclaimed, and saving comes after the
    // claim; a save before it would store the product as still available. Interaction is blocked
    // first, so no further press can start during the handout.
    EXPECT_EQ(steps, (std::vector<std::string>{"busy", "gems 50", "rewards", "save claimed", "close"}));
    EXPECT_EQ(set->Claimed(), (std::vector<bool>{true, false}));

    steps.clear();
    EXPECT_FALSE(ClaimFreeMultiOfferProduct(*set, set->Products()[0], 50, claim)) << "already claimed";
    OfferProduct stranger;
    // A product whose id is not in the set is refused in the same way as a claimed one, before any
    // callback runs, so the screen is not even marked busy.
    stranger.Id = "other";
    EXPECT_FALSE(ClaimFreeMultiOfferProduct(*set, stranger, 50, claim));
    EXPECT_TRUE(steps.empty()) << "no second handout";
}

}  // namespace
}  // namespace Brask::Tezra::Offers
