// The event shop's colours, hex texts of the server's event configuration: "#RRGGBB" or
// "#RRGGBBAA" parse to channels in [0, 1] that write back to the same digits; any other text
// gives a colour with every channel 0.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "Fail.h"
#include "events/currency/shop/EventShopModel.h"

namespace {

// Parses a text as a colour and judges the result by an independent check of the text's form.
// ShopColorsIsHexForm decides which rule applies: all channels zero, or channels in range that
// ShopColorsHex turns back into the text's digits.
bool ShopColorsIsHexForm(const std::string& text) {
    // Testing the length first keeps text[0] from being read on an empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::string ShopColorsHex(const float (&channels)[4], size_t count) {
    std::string text = "#";
    char digits[3];
    for (size_t i = 0; i < count; ++i) {
        // Rounding absorbs float error: digits 80 are 128 / 255, and a product just under 128 must
        // not become 7F.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(std::lround(channels[i] * 255.0f)));
        text += digits;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Engine::Color color = Brask::Tezra::Events::Currency::Shop::ParseShopColor(text);
    const float channels[4] = {color.r, color.g, color.b, color.a};
    if (!ShopColorsIsHexForm(text)) {
        if (color.r != 0.0f || color.g != 0.0f || color.b != 0.0f || color.a != 0.0f)
            Fuzz::Fail("a text of another form gives a colour", text);
        return 0;
    }
    // The negated form also catches NaN.
    for (float value : channels)
        if (!(value >= 0.0f && value <= 1.0f)) Fuzz::Fail("a channel lies outside [0, 1]", text);
    // ShopColorsHex writes capitals, so lower-case input is raised before comparing.
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Seven characters give 3 channels, nine give 4.
    const size_t count = (text.size() - 1) / 2;
    if (ShopColorsHex(channels, count) != upper) Fuzz::Fail("a colour writes back to other digits", text);
    if (count == 3 && color.a != 1.0f) Fuzz::Fail("a six-digit colour is not opaque", text);
    return 0;
}
