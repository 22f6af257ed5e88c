/*
 * Provides the JSON mapping and text forms of the daily deal records. A DailyDeal's text is built
 * from those of its DealId and DailyDealPrice, so a change to either also shows there.
 */
#include "server/model/dailydeals/DailyDealRecords.h"

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::DailyDeals::Common {

TEZRA_JSON_RECORD_IMPL(DealId)
TEZRA_JSON_RECORD_IMPL(DailyDealPrice)
TEZRA_JSON_RECORD_IMPL(DailyDeal)
TEZRA_JSON_RECORD_IMPL(DailyDealsResponse)
TEZRA_JSON_RECORD_IMPL(DailyDealClaimResponse)
TEZRA_JSON_RECORD_IMPL(DailyDealConfiguration)

std::string GetCardIdentifier(DailyDealCurrency currency) {
    switch (currency) {
        case DailyDealCurrency::BlizzardSpell:
            return "Blizzard";
        case DailyDealCurrency::AquilorSpell:
            return "AquilorCaller";
        case DailyDealCurrency::PigInflaterSpell:
            return "PigInflater";
        case DailyDealCurrency::ChiliSpell:
            return "Chili";
        case DailyDealCurrency::MagicDuckSpell:
            return "MagicDuck";
        default:
            // Reached by RealCurrency, Gems, BlackPearls and AdView, and by a number outside the
            // enum; a new spell currency also throws here until it gets a case.
            throw Runtime::InvalidOperationException("Cannot convert " + ::Runtime::EnumToString(currency) +
                                                     " to a card name");
    }
}

std::string DealId::ToString() const { return Id + " " + std::to_string(Slot); }

// Gems at a price of 50 gives "Gems:50".
std::string DailyDealPrice::ToString() const { return ::Runtime::EnumToString(Currency) + ":" + std::to_string(Price); }

std::string DailyDeal::ToString() const {
    // The line break is part of the indent, so Reward and Price each start a new line behind 22
    // spaces.
    const std::string indent = "\n" + std::string(22, ' ');
    return "Id : " + Id.ToString() + indent + "Reward: " + ::Runtime::EnumToString(Reward.Type) + indent +
           "Price: " + Price.ToString();
}

}  // namespace Brask::Tezra::DailyDeals::Common
