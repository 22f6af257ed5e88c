/*
 * Turns a whole-number multiplier into the texts of a discount label, using integer division for
 * the percentage and locale-independent number formatting for the price.
 */
#include "store/shop/DiscountDisplayModifier.h"

#include <charconv>
#include <system_error>

#include "runtime/text/Format.h"

namespace Brask::Tezra::Shops::UI::DiscountLabel {

std::string DiscountDisplayModifier::GetDiscountLabelText(int32_t valueMultiplier) const {
    // A zero multiplier would divide by zero; no discount is shown as 0 instead.
    const int32_t percent = valueMultiplier >= 1 ? 100 - 100 / valueMultiplier : 0;
    return Runtime::Format("{0}% OFF", percent);
}

std::string DiscountDisplayModifier::GetOriginalPrice(float refPrice, const std::string& currencyCode,
                                                      int32_t valueMultiplier) const {
    const float price = static_cast<float>(valueMultiplier) * refPrice;
    char buffer[32];
    // No decimals are padded: multiplier 2 and reference price 2.5 with "EUR" give "5 EUR". If the
    // conversion failed, only the blank and the currency code would remain.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), price);
    const std::string text = written.ec == std::errc{} ? std::string(buffer, written.ptr) : std::string();
    return text + " " + currencyCode;
}

}  // namespace Brask::Tezra::Shops::UI::DiscountLabel
