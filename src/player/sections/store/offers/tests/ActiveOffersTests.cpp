/*
 * Drives offers, offer sets and the factory against an in-memory saved record, a hand-set clock
 * and a storage that counts its saves. Offers made within one test share those services, so state
 * written through one offer is what a later one, or the factory, finds in the record. Results are
 * checked both through the offer's own answers and in the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/sections/store/offers/ActiveOffers.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Offers {
namespace {

using Tests::OfferServices;
using Tests::Product;
using Tests::SetTemplate;
using Tests::SingleTemplate;

// GoogleTest builds a new fixture for each test, so clock, record and save count never carry over
// between tests.
class ActiveOffersTest : public ::testing::Test {
protected:
    Runtime::DateTime Now() const { return services.time->now; }
    // The live record the offers work on, not a copy: a test can plant entries here before it
    // calls the factory.
    Store::Offers::PersistentActiveOffersData& Saved() const { return *services.data->data; }
    void Pass(double minutes) { services.time->now = services.time->now.AddMinutes(minutes); }

    OfferServices services;
};

// Pins the order of choice for the end date: a duration wins, then an availability end still
// ahead, then fifteen minutes. With duration 30 and an availability end at 120, the offer ends
// after 30.
TEST_F(ActiveOffersTest, EndDateFromDurationAvailabilityOrFifteenMinutes) {
    struct Case {
        const char* name;
        int32_t duration;
        double availabilityEndInMinutes;  // 0: unset
        double expectedMinutes;
    };
    for (const Case& c : std::vector<Case>{{"duration", 30, 120, 30},
                                           {"availability end ahead", 0, 120, 120},
                                           {"availability end past", 0, -60, 15},
                                           {"nothing set", 0, 0, 15}}) {
        SCOPED_TRACE(c.name);
        auto offerTemplate = SingleTemplate(c.name);
        offerTemplate->Duration = c.duration;
        // Zero leaves the template at its minimum date, which means no bound.
        if (c.availabilityEndInMinutes != 0)
            offerTemplate->AvailabilityEndDate = Now().AddMinutes(c.availabilityEndInMinutes);
        // Read anew for each case, because the cases share one storage and its count keeps
        // growing.
        const int savesBefore = services.storage->saves;
        auto offer = services.Make<Offer>(offerTemplate);
        EXPECT_EQ(offer->EndDate(), Now().AddMinutes(c.expectedMinutes));
        EXPECT_EQ(Saved().ActiveOffersData.at(c.name), offer->EndDate().ToString("s"));
        EXPECT_EQ(services.storage->saves, savesBefore + 1);
    }
}

// Each planted entry has its own reason to be dropped, and only "kept" has none.
TEST_F(ActiveOffersTest, ReloadedOffersKeepTheirSavedEndDateAndLoseExpiredOrUnknownState) {
    auto kept = SingleTemplate("kept");
    kept->Duration = 30;
    auto gone = SingleTemplate("expires");
    gone->Duration = 5;
    auto strange = SingleTemplate("strange");
    // 7 matches no member of the enum. The entry saved for this template below has a readable date
    // still ahead, so its type is what rules it out.
    strange->OfferType = static_cast<OfferType>(7);
    services.configuration->value.OfferTemplates = {kept, gone, strange};
    const Runtime::DateTime keptEnd = services.Make<Offer>(kept)->EndDate();
    services.Make<Offer>(gone)->HasOfferBeenSeen(true);
    Saved().ActiveOffersData.insert_or_assign("unreadable", "tomorrow");
    Saved().ActiveOffersData.insert_or_assign("strange", Now().AddMinutes(60).ToString("s"));
    // A readable date still ahead, but no template has this id.
    Saved().ActiveOffersData.insert_or_assign("removed", Now().AddMinutes(60).ToString("s"));
    Saved().OffersClaimedData.insert_or_assign("removed", 1);
    Saved().OffersLifeTimeClaimCap.insert_or_assign("removed", 4);

    // "kept" now has 20 of its 30 minutes left, while "expires" ended 5 minutes ago.
    Pass(10);
    // A longer duration must not move a running offer: the end date has to come from the record,
    // not from the template again.
    kept->Duration = 600;
    auto offers = services.Factory().GetActiveOffers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->Id(), "kept");
    EXPECT_EQ(offers[0]->EndDate(), keptEnd);
    EXPECT_EQ(Saved().ActiveOffersData.size(), 1u);
    EXPECT_FALSE(Saved().OffersSeenData.contains("expires"));
    EXPECT_FALSE(Saved().OffersClaimedData.contains("removed"));
    // The lifetime count outlives the activation state, even for an id without a template.
    EXPECT_EQ(Saved().OffersLifeTimeClaimCap.at("removed"), 4);

    // Asking for this template directly throws, whereas GetActiveOffers left it out without an
    // error.
    EXPECT_THROW(services.Factory().GetOffer(strange), Runtime::ArgumentException);
    // The predicate is tried on templates, so an offer whose saved state was just dropped is still
    // found. Without a match the result is null.
    auto byPredicate = services.Factory().GetOffer([](const OfferTemplateBase& t) { return t.Id == "expires"; });
    ASSERT_TRUE(byPredicate);
    EXPECT_EQ(byPredicate->Id(), "expires");
    EXPECT_FALSE(services.Factory().GetOffer([](const OfferTemplateBase&) { return false; }));
}

TEST_F(ActiveOffersTest, ClaimCapsPerActivationAndLifetime) {
    // No cap is set, so three claims leave it open. A single offer is claimed by store product id,
    // a set by the product's id inside the offer.
    auto open = services.Make<Offer>(SingleTemplate("open", "store.open"));
    for (int i = 0; i < 3; ++i) open->Claim("store.open");
    EXPECT_TRUE(open->IsClaimable());
    EXPECT_FALSE(open->CanClaim("store.other"));
    EXPECT_TRUE(open->CanClaim("store.open"));

    auto onceTemplate = SingleTemplate("once", "store.once");
    onceTemplate->TimesOfferCanBePurchasedTotal = 1;
    onceTemplate->Duration = 10;
    services.configuration->value.OfferTemplates = {onceTemplate};
    auto once = services.Make<Offer>(onceTemplate);
    once->Claim("store.once");
    EXPECT_FALSE(once->CanClaim("store.once"));
    Pass(11);
    EXPECT_TRUE(services.Factory().GetActiveOffers().empty());
    auto again = services.Make<Offer>(onceTemplate);
    EXPECT_TRUE(again->CanClaim("store.once")) << "a new activation starts its count afresh";
    EXPECT_EQ(again->LifeTimeClaimed(), 1);

    // The template is shared with the offer, so the new cap applies at once: one lifetime claim
    // meets a cap of 1, though this activation has sold nothing.
    onceTemplate->OfferLifetimeCounter = 1;
    EXPECT_FALSE(again->IsClaimable()) << "the lifetime count remembers the earlier activation";
}

TEST_F(ActiveOffersTest, SetsClaimTheirProductsInChainOrder) {
    std::vector<OfferProduct> three = {Product("p1", "s1"), Product("p2", "s2"), Product("p3", "s3")};
    auto chainedTemplate = SetTemplate("chain", three);
    chainedTemplate->IsChainedOffer = true;
    chainedTemplate->TimesOfferCanBePurchasedTotal = 1;
    auto chained = services.Make<OfferSet>(chainedTemplate);
    EXPECT_EQ(chained->Claimed(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(chained->CanClaim("p2"));
    EXPECT_FALSE(chained->CanClaim("unknown"));
    // Caught by hand because the message is checked too; ADD_FAILURE reports the case where
    // nothing is thrown.
    try {
        chained->Claim("p2");
        ADD_FAILURE() << "claimed out of order";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "OfferProduct with id p2, is not claimable in OfferSet id chain");
    }
    chained->Claim("p1");
    EXPECT_TRUE(chained->CanClaim("p2"));
    EXPECT_FALSE(chained->CanClaim("p3"));
    EXPECT_FALSE(chained->CanClaim("p1"));
    chained->Claim("p2");
    EXPECT_TRUE(chained->IsClaimable()) << "a set that is not a choice ignores the per-activation cap";
    EXPECT_FALSE(chained->IsPrizeClaimable());
    EXPECT_EQ(chained->TimesClaimed(), 0);
    // Only the last product completes the set: the count goes from 0 to 1, nothing is left to buy
    // and the prize opens.
    chained->Claim("p3");
    EXPECT_EQ(chained->TimesClaimed(), 1);
    EXPECT_FALSE(chained->IsClaimable());
    EXPECT_TRUE(chained->IsPrizeClaimable());
    chained->ClaimPrize();
    EXPECT_TRUE(chained->IsPrizeClaimed());
    EXPECT_FALSE(chained->IsPrizeClaimable());

    auto choiceTemplate = SetTemplate("choice", {Product("c1", "s1")});
    choiceTemplate->IsChoiceOffer = true;
    auto choice = services.Make<OfferSet>(choiceTemplate);
    choice->Claim("c1");
    // One purchase gives 2 here, while the chained set reached 1 only with its third.
    EXPECT_EQ(choice->TimesClaimed(), 2) << "buying out a choice set counts twice";
    EXPECT_EQ(Saved().OfferSetData.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Offers
