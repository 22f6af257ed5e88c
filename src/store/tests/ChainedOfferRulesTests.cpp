#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/sections/store/offers/tests/OfferFakes.h"
#include "store/offers/screens/ChainedOfferRules.h"

namespace Brask::Tezra::Offers {
namespace {

TEST(ChainedOfferRulesTest, EightStepsWithTwoBoughtShowTwoBoughtTheThirdActiveAndTheRestLocked) {
    std::vector<OfferProduct> products(8);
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
    for (size_t i = 0; i <= products.size(); ++i) states.push_back(ChainedOfferStepStateOf(*chain, i));
    using S = ChainedOfferStepState;
    EXPECT_EQ(states, (std::vector<S>{S::Bought, S::Bought, S::Active, S::Locked, S::Locked, S::Locked, S::Locked,
                                      S::Locked, S::Locked}))
        << "the index past the last step reads as locked";
    EXPECT_EQ(LeadingClaimedCount(chain->Claimed()), 2u);
    EXPECT_EQ(ChainedOfferFocusTarget(products.size(), 2), 2u);
    EXPECT_FLOAT_EQ(ChainedOfferTiming::ACTIVE_SCALE_FACTOR, 1.12f);
}

TEST(ChainedOfferRulesTest, TheRowFocusesTheFirstOpenStepOrTheStartOfTheLastFour) {
    struct Case {
        size_t products, claimed, target;
    };
    // Fewer than four steps would give a negative step: the first one is focused.
    for (const Case& c : {Case{8, 2, 2}, Case{5, 2, 1}, Case{7, 5, 3}, Case{3, 0, 0}, Case{3, 2, 0}, Case{4, 4, 0},
                          Case{8, 8, 4}, Case{0, 0, 0}, Case{5, 9, 1}}) {
        EXPECT_EQ(ChainedOfferFocusTarget(c.products, c.claimed), c.target) << c.products << " " << c.claimed;
    }
    EXPECT_EQ(LeadingClaimedCount({true, false, true}), 1u) << "counted up to the first unclaimed one";
    EXPECT_EQ(LeadingClaimedCount({}), 0u);
}

TEST(ChainedOfferRulesTest, TheTimeLeftIsRewrittenOneUnitFinerThanTheSingleOffer) {
    using Runtime::TimeSpan;
    const TimeSpan twoDays = TimeSpan::FromDays(2) + TimeSpan::FromHours(5);
    const TimeSpan forty = TimeSpan::FromMinutes(40);
    struct Case {
        const char* name;
        TimeSpan before, after;
        bool rewrite;
    };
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

}  // namespace
}  // namespace Brask::Tezra::Offers
