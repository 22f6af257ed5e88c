#pragma once
// The language the client shows and the culture its numbers are written in.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Runtime {
class CultureInfo;
}

namespace Brask::Tezra::Frameworks::Localization {

enum class SupportedLanguage : int32_t {
    English = 0,
    French = 1,
    Italian = 2,
    German = 3,
    Spanish = 4,
    BrazilianPortuguese = 5,
    Japanese = 6,
    Korean = 7,
    Russian = 8,
    Turkish = 9,
    SimplifiedChinese = 10,
    TraditionalChinese = 11,
};
TEZRA_ENUM(SupportedLanguage, English, French, Italian, German, Spanish, BrazilianPortuguese, Japanese, Korean, Russian,
           Turkish, SimplifiedChinese, TraditionalChinese)

class ILocale {
public:
    virtual ~ILocale() = default;

    // Grouped thousands without decimals in the language's culture; plain
    // digits for the Chinese languages.
    virtual std::string ConvertNumberToString(int32_t number) = 0;
    // The text form of the device's default locale (en_US, zh_TW_#Hant).
    virtual std::string CurrentLocale() = 0;
    virtual SupportedLanguage GetLanguage() = 0;
    virtual const Runtime::CultureInfo& GetCultureInfo() = 0;
};

}  // namespace Brask::Tezra::Frameworks::Localization
