/*
 * Checks the pure functions behind the offer widgets, which turn a reward count into row lengths
 * and an offer's value or price into label text, with no scene or services needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/offers/screens/OfferWidgetLayout.h"

namespace Brask::Tezra::Offers {
namespace {

TEST(OfferWidgetLayoutTest, RewardGridRows) {
    struct Case {
        int32_t count;
        OfferGridStyle style;
        int32_t maxPerRow;
        int32_t templateRows;
        std::vector<int32_t> rows;
    };
    const auto single = OfferGridStyle::SingleOfferScreen;
    const auto key = OfferGridStyle::KeyOfferScreen;
    // Single style rows are as wide as the square root of the count, rounded up: 10 gives 4, 4, 2.
    // With two template rows the last takes the rest, so 10 becomes 4 and 6.
    for (const Case& c : std::vector<Case>{{4, single, 0, 4, {2, 2}},
                                           {5, single, 0, 4, {3, 2}},
                                           {9, single, 0, 4, {3, 3, 3}},
                                           {10, single, 0, 4, {4, 4, 2}},
                                           {10, single, 0, 2, {4, 6}},
                                           {3, key, 3, 4, {1, 1, 1}},
                                           {4, key, 3, 4, {2, 2}},
                                           {7, key, 3, 4, {3, 3, 1}},
                                           {0, single, 0, 4, {}},
                                           {0, key, 3, 4, {}}}) {
        SCOPED_TRACE(std::to_string(c.count) + " rewards, style " + std::to_string(static_cast<int>(c.style)));
        EXPECT_EQ(OfferGridRows(c.count, c.style, c.maxPerRow, c.templateRows), c.rows);
    }
}

TEST(OfferWidgetLayoutTest, ValueBadgeAndPriceTexts) {
    // The text is the gain of one over the value: 1 / 0.4 is 2.5, so 150%, and 1 / 2 is a loss of
    // 50%. Zero and negative values skip the division and leave the bare sign.
    EXPECT_EQ(OfferValueBadgeText(0.5f), "100%");
    EXPECT_EQ(OfferValueBadgeText(0.4f), "150%");
    EXPECT_EQ(OfferValueBadgeText(2.0f), "-50%");
    EXPECT_EQ(OfferValueBadgeText(0.0f), "%");
    EXPECT_EQ(OfferValueBadgeText(-1.0f), "%");
    EXPECT_FALSE(OfferValueBadgeText(std::nullopt));

    auto localize = [](const std::string& key) { return "<" + key + ">"; };
    EXPECT_EQ(OfferPriceText("", false, localize), "<Button-Free-For-Now>");
    // A pending purchase wins over a known price.
    EXPECT_EQ(OfferPriceText("$4.99", true, localize), "<Shop-Item-Purchase-Pending>");
    EXPECT_EQ(OfferPriceText("$4.99", false, localize), "$4.99");
}

}  // namespace
}  // namespace Brask::Tezra::Offers
