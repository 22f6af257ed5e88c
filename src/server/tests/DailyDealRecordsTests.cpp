// The daily deals' records on the wire and their text forms.

#include <gtest/gtest.h>

#include <string>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/dailydeals/DailyDealRecords.h"

namespace Brask::Tezra::DailyDeals::Common {
namespace {

// Checks the text forms of the daily deal records, the mapping from spell currencies to card
// identifiers, and how the server's answers are read. The text and mapping tests work on values
// built in place; the last one deserializes a deals answer and a claims answer with
// WireJsonSettings and checks the nested records through their text forms.
TEST(DailyDealRecordsTest, TextFormsOfIdPriceAndDeal) {
    const DealId id{"d1", 2, Runtime::Guid()};
    // The text holds the deal's name and slot; the Guid is left out, so it cannot tell apart two
    // ids that differ just there.
    EXPECT_EQ(id.ToString(), "d1 2");
    const DailyDealPrice price{DailyDealCurrency::Gems, 30};
    EXPECT_EQ(price.ToString(), "Gems:30");
    DailyDeal deal;
    deal.Id = id;
    deal.Price = price;
    deal.Reward.Type = GameServer::Common::Models::Rewards::RewardType::Feathers;
    // Follow-on lines start with exactly 22 spaces, and the comparison covers them.
    const std::string indent = "\n" + std::string(22, ' ');
    EXPECT_EQ(deal.ToString(), "Id : d1 2" + indent + "Reward: Feathers" + indent + "Price: Gems:30");
}

TEST(DailyDealRecordsTest, SpellCurrenciesNameTheirCardsAndOthersRaise) {
    const std::pair<DailyDealCurrency, const char*> spells[] = {
        {DailyDealCurrency::BlizzardSpell, "Blizzard"},       {DailyDealCurrency::AquilorSpell, "AquilorCaller"},
        {DailyDealCurrency::PigInflaterSpell, "PigInflater"}, {DailyDealCurrency::ChiliSpell, "Chili"},
        {DailyDealCurrency::MagicDuckSpell, "MagicDuck"},
    };
    for (const auto& [currency, card] : spells) EXPECT_EQ(GetCardIdentifier(currency), card);
    // The currencies that are not spells have no card, and the mapping raises for them instead of
    // giving an empty name.
    for (auto currency : {DailyDealCurrency::RealCurrency, DailyDealCurrency::Gems, DailyDealCurrency::BlackPearls,
                          DailyDealCurrency::AdView}) {
        try {
            (void)GetCardIdentifier(currency);
            // This failure is not fatal, so the loop goes on and reports the remaining currencies
            // too.
            ADD_FAILURE() << "no error for " << Runtime::EnumToString(currency);
        } catch (const Runtime::InvalidOperationException& e) {
            // The message must name the currency that was passed, which is why the exception is
            // caught and read.
            EXPECT_EQ(e.Message(), "Cannot convert " + Runtime::EnumToString(currency) + " to a card name");
        }
    }
}

TEST(DailyDealRecordsTest, ADealsAnswerReadsUnderItsOwnNames) {
    const auto response = Runtime::Json::Deserialize<DailyDealsResponse>(
        R"({"LastRefreshTime":"2024-01-01T10:00:00Z","RefreshTime":"2024-01-02T10:00:00Z",
            "Deals":[{"Id":{"Id":"d1","Slot":2,"Guid":"00000000-0000-0000-0000-000000000001"},
                      "Price":{"Currency":"BlackPearls","Price":5},"OfferDiscount":20,"PurchaseLimit":3}],
            "ReplacementDeals":[]})",
        GameServer::Common::WireJsonSettings);
    // Fatal on a mismatch, because the lines below index the first deal.
    ASSERT_EQ(response.Deals.size(), 1u);
    EXPECT_EQ(response.Deals[0].Id.ToString(), "d1 2");
    EXPECT_EQ(response.Deals[0].Price.ToString(), "BlackPearls:5");
    EXPECT_EQ(response.Deals[0].PurchaseLimit, 3);
    // Both times are a day apart in the text, so swapped members would fail here.
    EXPECT_LT(response.LastRefreshTime, response.RefreshTime);
    const auto claims = Runtime::Json::Deserialize<DailyDealClaimResponse>(R"({"Claims":{"d1":2}})",
                                                                           GameServer::Common::WireJsonSettings);
    // Claims are keyed by the deal's text name and hold a number for each.
    EXPECT_EQ(claims.Claims.at("d1"), 2);
}

}  // namespace
}  // namespace Brask::Tezra::DailyDeals::Common
