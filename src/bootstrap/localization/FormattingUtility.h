#pragma once
// Compact number texts for thousands and millions ("10.1K", "1.2M"), with the
// suffixes taken from the localisation table.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Frameworks::Localization {

class ILocale;
class ILocalizationAdapter;

class FormattingUtility {
public:
    FormattingUtility() = delete;

    static constexpr const char* THOUSANDS_KEY = "Abbreviation-ThousandsK";
    static constexpr const char* MILLIONS_KEY = "Abbreviation-MillionsM";

    // Up to 9999, and every negative number: the locale's number text. From
    // 10000 the value in thousands, from 1000000 in millions, rounded down to
    // one decimal (none when it is zero) in the locale's culture, followed by
    // the suffix text. The number text again when the suffix text is empty.
    // The suffix is appended as it is, never read as a pattern.
    static std::string ConvertNumberToKiloFormat(int32_t number, ILocale& locale,
                                                 ILocalizationAdapter& localizationAdapter);
};

}  // namespace Brask::Tezra::Frameworks::Localization
