/*
 * Stores an origin number per offer through OfferAnalyticsOriginStorage and checks the text
 * GetOfferOriginAsString gives for it, falling back to the entry point's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/PlayerPrefs.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferOrigin.h"

namespace Brask::Tezra::Offers {
namespace {

TEST(OfferOriginTest, TheStoredEntryActionNamesTheOriginElseTheEntryPoint) {
    Engine::PlayerPrefs::DeleteAll();
    struct Case {
        const char* offerId;
        // The marker makes the loop skip the store call, so a really stored -1 can't be covered by
        // this table.
        int32_t stored;  // -1: nothing stored
        Shop::IAPScreenEntryPointType entryPoint;
        const char* origin;
    };
    // A stored 0 reads like nothing stored. Other numbers win over the entry point, and one
    // without a name, such as 15 or -3, comes out as its digits.
    const Case cases[] = {
        {"fresh", -1, Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen, "SpecialOfferButtonStartScreen"},
        {"zero", 0, Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen, "SpecialOfferButtonStartScreen"},
        {"level", 10, Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen, "ReturnFromLevel"},
        {"last", 14, Shop::IAPScreenEntryPointType::SpecialOffer, "OpenHatShop"},
        {"unknown", 15, Shop::IAPScreenEntryPointType::SpecialOffer, "15"},
        {"negative", -3, Shop::IAPScreenEntryPointType::SpecialOffer, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offerId);
        if (c.stored != -1) OfferAnalyticsOriginStorage::StoreOfferOrigin(c.offerId, c.stored);
        EXPECT_EQ(GetOfferOriginAsString(c.entryPoint, c.offerId), c.origin);
    }
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace Brask::Tezra::Offers
