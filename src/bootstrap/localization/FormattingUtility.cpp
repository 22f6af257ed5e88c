/*
 * Shortens large numbers by choosing a suffix by magnitude, and falls back to the locale's full
 * number text where no short form applies.
 */
#include "bootstrap/localization/FormattingUtility.h"

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Frameworks::Localization {

std::string FormattingUtility::ConvertNumberToKiloFormat(int32_t number, ILocale& locale,
                                                         ILocalizationAdapter& localizationAdapter) {
    if (number <= 9999) return locale.ConvertNumberToString(number);
    const bool millions = number >= 1000000;
    const std::string suffix = localizationAdapter.Get(millions ? MILLIONS_KEY : THOUSANDS_KEY);
    if (suffix.empty()) return locale.ConvertNumberToString(number);
    // Integer division first, so the tenths are cut, not rounded.
    const double value = (millions ? number / 100000 : number / 100) / 10.0;
    return Runtime::FormatValue(value, "0.#", locale.GetCultureInfo()) + suffix;
}

}  // namespace Brask::Tezra::Frameworks::Localization
