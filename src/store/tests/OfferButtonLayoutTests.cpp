/*
 * Checks two helpers of the offer button: where its bar of offers starts before it slides out, and
 * which offers it lists and puts in focus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "player/sections/store/offers/tests/OfferFakes.h"
#include "store/offers/screens/OfferButtonLayout.h"

namespace Brask::Tezra::Offers {
namespace {

TEST(OfferButtonLayoutTest, RollOutStartsOneCellBeyondTheOffers) {
    // The start lies (offers + 1) cells away, against the slide direction. Three offers of width
    // 100 sliding right start at -(3 + 1) * 100 = -400; two of height 50 sliding up start at -(2 +
    // 1) * 50 = -150.
    EXPECT_EQ(OfferButtonRollOutStart(OfferButtonSlideDirection::Right, 3, 100.0f, 50.0f),
              (OfferButtonPosition{-400.0f, 0.0f}));
    EXPECT_EQ(OfferButtonRollOutStart(OfferButtonSlideDirection::Left, 3, 100.0f, 50.0f),
              (OfferButtonPosition{400.0f, 0.0f}));
    EXPECT_EQ(OfferButtonRollOutStart(OfferButtonSlideDirection::Up, 2, 100.0f, 50.0f),
              (OfferButtonPosition{0.0f, -150.0f}));
}

TEST(OfferButtonLayoutTest, ThePromotedOfferIsLeftOutAndTheFirstToEndIsFocused) {
    Tests::OfferServices services;
    auto make = [&](const char* id, int32_t minutes) {
        auto offerTemplate = Tests::SingleTemplate(id);
        offerTemplate->Duration = minutes;
        return std::static_pointer_cast<OfferBase>(services.Make<Offer>(offerTemplate));
    };
    // The promoted offer ends first of all, so it would take the focus if it were not removed from
    // the list beforehand.
    auto promoted = make("promoted", 5);
    auto early = make("early", 10);
    auto tie = make("tie", 10);
    auto late = make("late", 20);
    const auto shown = OfferButtonOffers({promoted, late, early, tie}, promoted);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->Id(), "late");
    // "early" and "tie" both have 10 minutes left; the one that comes first in the list wins.
    EXPECT_EQ(OfferButtonFocusedOffer(shown)->Id(), "early");
    EXPECT_EQ(OfferButtonOffers({promoted, late}, nullptr).size(), 2u);
    // An empty list gives a null offer, so callers have to test the result before using it.
    EXPECT_FALSE(OfferButtonFocusedOffer({}));
}

}  // namespace
}  // namespace Brask::Tezra::Offers
