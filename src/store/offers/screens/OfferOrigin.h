#pragma once
// The analytics origin of an offer screen: the start-screen entry action stored for the offer when
// it is not 0 (its name, or its number when it is outside the known actions), else the name of
// the entry point the screen was opened from.
//
// Main thread only (it reads the device preferences).

#include <cstdint>
#include <string>

namespace Brask::Tezra::Shop {
enum class IAPScreenEntryPointType : int32_t;
}

namespace Brask::Tezra::Offers {

// "ReturnFromLevel" for 10; a number outside the actions prints as the number.
std::string StartScreenEntryActionName(int32_t action);
std::string GetOfferOriginAsString(Shop::IAPScreenEntryPointType entryPoint, const std::string& offerId);

}  // namespace Brask::Tezra::Offers
