/*
 * Turns the device's locale text into a supported language, and that language into the culture
 * that number texts use. Init passes the locale through ChooseLanguage and stores the result in
 * m_currentLanguage, which the number methods read on each call, so a later SetLanguage affects
 * the next text. The culture and tag tables are built on first use and shared by all instances.
 */
#include "bootstrap/localization/Locale.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Frameworks::Localization {

namespace {

// Has to equal the number of SupportedLanguage values; CultureOf also uses it as its bound.
constexpr size_t LanguageCount = 12;

// Indexed by the numeric value of SupportedLanguage, so the order must follow the enum: German is
// 3, and entry 3 is de-DE. Too few names would leave null pointers at the end.
constexpr std::array<const char*, LanguageCount> CultureNames{
    "en-US", "fr-FR", "it-IT", "de-DE", "es-ES", "pt-BR", "ja-JP", "ko-KR", "ru-RU", "tr-TR", "zh-Hans", "zh-Hant",
};

// Holds the cultures in the order of CultureNames. CultureOf hands out references into the vector,
// so it must not change once constructed.
struct CultureMap {
    std::vector<Runtime::CultureInfo> cultures;

    CultureMap() {
        cultures.reserve(LanguageCount);
        for (const char* name : CultureNames) cultures.emplace_back(name);
        for (SupportedLanguage spaced : {SupportedLanguage::French, SupportedLanguage::German,
                                         SupportedLanguage::Spanish, SupportedLanguage::Russian}) {
            Runtime::CultureInfo& culture = cultures[static_cast<size_t>(spaced)];
            // Works on a copy that is set back afterwards, so the other number settings of the
            // culture are kept.
            Runtime::NumberFormatInfo format = culture.NumberFormat();
            format.NumberGroupSeparator.assign(1, ' ');
            culture.SetNumberFormat(std::move(format));
        }
    }
};

const CultureMap& Cultures() {
    // Initialised once, on the first call. If the constructor throws, the static stays unbuilt and
    // the next call tries again.
    static const CultureMap s_map;
    return s_map;
}

const std::unordered_map<std::string_view, SupportedLanguage>& LanguageTags() {
    using enum SupportedLanguage;
    // Keys must be lower case with hyphens, the form ChooseLanguage gives a tag before looking it
    // up; a key written otherwise would never match. The views refer to string literals, which
    // last as long as the program.
    static const std::unordered_map<std::string_view, SupportedLanguage> s_tags{
        {"en", English},
        {"en-gb", English},
        {"en-au", English},
        {"en-in", English},
        {"en-ca", English},
        {"en-us", English},
        {"fr", French},
        {"fr-ca", French},
        {"it", Italian},
        {"de", German},
        {"es", Spanish},
        {"es-mx", Spanish},
        {"es-us", Spanish},
        {"pt", BrazilianPortuguese},
        {"pt-br", BrazilianPortuguese},
        {"pt-pt", BrazilianPortuguese},
        {"zh-hans", SimplifiedChinese},
        {"zh-cn", SimplifiedChinese},
        {"zh-sg", SimplifiedChinese},
        {"zh-hant", TraditionalChinese},
        {"zh-mo", TraditionalChinese},
        {"zh-hk", TraditionalChinese},
        {"zh-tw", TraditionalChinese},
        {"ja", Japanese},
        {"ko", Korean},
        {"ru", Russian},
        {"tr", Turkish},
    };
    return s_tags;
}

// Rethrows the captured exception to learn its type, so that the catch-all handlers below can log
// a text whatever was thrown.
std::string DescribeFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// The POSIX locale name of the environment ("de_DE.UTF-8@euro") without its
// code set and modifier; "C", "POSIX" and no setting read as "en".
std::string EnvironmentLocale() {
    std::string name;
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    // Without a "." or "@" the search gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";
    return name;
}

}  // namespace

std::string Locale::ConvertNumberToString(int32_t number) {
    return ConvertNumberToString(static_cast<int64_t>(number));
}

std::string Locale::ConvertNumberToString(int64_t number) {
    const Runtime::CultureInfo& culture = GetCultureInfo();
    // The two Chinese cultures are the neutral ones, so 12345 stays 12345 there, while en-US
    // writes 12,345.
    if (culture.IsNeutralCulture()) return std::to_string(number);
    return Runtime::ToString(number, "N0", culture);
}

std::string Locale::CurrentLocale() { return GetCurrentLocale(); }

const Runtime::CultureInfo& Locale::GetCultureInfo() { return CultureOf(m_currentLanguage); }

void Locale::Init() { m_currentLanguage = ChooseLanguage(GetPreferredLanguages()); }

std::vector<std::string> Locale::GetPreferredLanguages() { return {GetCurrentLocale()}; }

std::string Locale::GetCurrentLocale() {
    auto bridge = Engine::AndroidBridge::Current();
    if (!bridge) return EnvironmentLocale();
    try {
        return bridge->DefaultLocale();
    } catch (...) {
        Engine::Debug::LogError("[Locale] Cannot read the device's locale: " +
                                DescribeFailure(std::current_exception()));
        // An empty text matches no tag, so Init still completes and settles on English.
        return std::string();
    }
}

std::string Locale::GetDeviceCountryCode() {
    auto bridge = Engine::AndroidBridge::Current();
    if (!bridge) {
        const std::string locale = EnvironmentLocale();
        const size_t separator = locale.find('_');
        // "de_DE" gives "DE"; "en" has no separator and gives an empty text.
        return separator == std::string::npos ? std::string() : locale.substr(separator + 1);
    }
    try {
        return bridge->DefaultLocaleCountry();
    } catch (...) {
        Engine::Debug::LogError("[Locale] Cannot read the device's country: " +
                                DescribeFailure(std::current_exception()));
        return std::string();
    }
}

Locale::SupportedLanguage Locale::ChooseLanguage(const std::vector<std::string>& preferredLanguages) {
    const auto& tags = LanguageTags();
    auto lookUp = [&tags](std::string_view tag, SupportedLanguage& language) {
        auto found = tags.find(tag);
        if (found == tags.end()) return false;
        language = found->second;
        return true;
    };
    SupportedLanguage language = SupportedLanguage::English;
    for (const std::string& preferred : preferredLanguages) {
        // Brings the text into the form of the table's keys: "zh_TW_#Hant" becomes "zh-tw-#hant".
        std::string tag = Runtime::ToLowerInvariant(preferred);
        for (char& c : tag) {
            if (c == '_') c = '-';
        }
        if (lookUp(tag, language)) return language;
        const std::vector<std::string> parts = Runtime::Split(tag, '-');
        if (parts.empty()) continue;
        // The language alone covers regions that the table does not list: "fr-be" is not found,
        // but "fr" gives French.
        if (lookUp(parts[0], language)) return language;
        // Needed for Chinese, as the table has no bare "zh": "zh-tw-#hant" fails whole and as
        // "zh", then "zh-tw" gives TraditionalChinese.
        if (parts.size() >= 2 && lookUp(parts[0] + "-" + parts[1], language)) return language;
    }
    return SupportedLanguage::English;
}

const Runtime::CultureInfo& Locale::CultureOf(SupportedLanguage language) {
    const auto index = static_cast<size_t>(language);
    // A negative value turns into a huge size_t, so this one comparison rejects both ends of the
    // range.
    if (index >= LanguageCount) {
        throw Runtime::ArgumentOutOfRangeException(
            "language", "No culture for the language " + std::to_string(static_cast<int32_t>(language)) + ".");
    }
    return Cultures().cultures[index];
}

}  // namespace Brask::Tezra::Frameworks::Localization
