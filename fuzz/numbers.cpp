// Numbers as texts from outside arrive: every integer width, float, double
// and decimal, under the styles and the culture the first three bytes pick.

#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "runtime/Decimal.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberParsing.h"

namespace {

// Sends one text through the integer, floating-point and decimal parsers and checks only that no
// unexpected error escapes, since the parsed values are never compared. CultureOf turns the first
// byte into a culture, the next two bytes form the style set, and the rest is the text. The
// culture-aware readers run first under those choices, then two readers take the text alone.
const Runtime::CultureInfo& CultureOf(uint8_t pick) {
    static constexpr std::string_view names[] = {"en-US", "de-DE", "fr-FR", "es-ES", "pt-BR", "tr-TR", "ru-RU"};
    // Must come before the lookup, since the table has seven names and index 7 would be past its
    // end: 15 gives the invariant culture, 9 gives "de-DE".
    if (pick % 8 == 7) return Runtime::CultureInfo::InvariantCulture();
    return Runtime::CultureInfo::GetCultureInfo(names[pick % 8]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const Runtime::CultureInfo& culture = CultureOf(input.TakeByte());
    const int32_t low = input.TakeByte();
    const int32_t high = input.TakeByte() & 0x03;
    // Ten bits in all, so 0 to 1023: bytes 0x07 and 0x05 give 0x07 | (0x01 << 8) = 0x107.
    const auto styles = static_cast<Runtime::NumberStyles>(low | (high << 8));
    const std::string_view text = input.Rest();

    int32_t i32;
    int64_t i64;
    uint32_t u32;
    uint64_t u64;
    double f64;
    float f32;
    Runtime::Decimal decimal;
    try {  // style sets the platform refuses raise ArgumentException
        Runtime::TryParseInt32(text, culture, styles, i32);
        Runtime::TryParseInt64(text, culture, styles, i64);
        Runtime::TryParseUInt32(text, culture, styles, u32);
        Runtime::TryParseUInt64(text, culture, styles, u64);
        Runtime::TryParseDouble(text, culture, styles, f64);
        Runtime::TryParseFloat(text, culture, styles, f32);
        // The decimal is formatted only after a successful parse, under the same culture.
        if (Runtime::Decimal::TryParse(text, styles, culture, decimal)) decimal.ToString("G", culture);
    } catch (const Runtime::ArgumentException&) {
    }
    // Its own try, so that a text refused here still reaches the decimal reader below.
    try {
        Runtime::ParseInt32(text);
    } catch (const Runtime::Exception&) {
    }
    try {
        Runtime::Decimal::Parse(text);
    } catch (const Runtime::Exception&) {
    }
    return 0;
}
