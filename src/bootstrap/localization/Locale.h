#pragma once
// Locale: which of the twelve languages the client shows, and number texts
// in that language's culture. Init chooses the language from the device's
// locale; start-up then sets Simplified Chinese, which every device shows.
// The other languages serve callers that ask for them.
//
// Cultures: one per language (en-US, fr-FR, it-IT, de-DE, es-ES, pt-BR,
// ja-JP, ko-KR, ru-RU, tr-TR, and the neutral zh-Hans and zh-Hant), built
// once; French, German, Spanish and Russian group thousands with a plain
// space.
//
// One instance for the application (a container singleton). Main thread
// only; the device locale is read through the Android bridge, or off Android
// from the POSIX locale of the environment (LC_ALL, LC_MESSAGES, LANG).

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/localization/ILocale.h"

namespace Brask::Tezra::Frameworks::Localization {

class Locale final : public ILocale {
public:
    using SupportedLanguage = Localization::SupportedLanguage;
    using Interfaces = std::tuple<ILocale>;

    std::string ConvertNumberToString(int32_t number) override;
    std::string ConvertNumberToString(int64_t number);
    std::string CurrentLocale() override;
    SupportedLanguage GetLanguage() override { return m_currentLanguage; }
    const Runtime::CultureInfo& GetCultureInfo() override;

    void SetLanguage(SupportedLanguage language) noexcept { m_currentLanguage = language; }
    // Chooses the language from GetPreferredLanguages (see ChooseLanguage).
    void Init();

    // One text: GetCurrentLocale().
    static std::vector<std::string> GetPreferredLanguages();
    // The device's default locale as text; empty, with an error logged, when
    // the bridge fails.
    static std::string GetCurrentLocale();
    // The default locale's country code ("US"); empty when it has none.
    static std::string GetDeviceCountryCode();

    // The language of the first locale text that names one: the text
    // lower-cased with "_" as "-" is looked up whole, then its first
    // "-"-separated part, then its first two parts. English when none does.
    static SupportedLanguage ChooseLanguage(const std::vector<std::string>& preferredLanguages);
    // The culture numbers of `language` are written in.
    static const Runtime::CultureInfo& CultureOf(SupportedLanguage language);

private:
    SupportedLanguage m_currentLanguage = SupportedLanguage::English;
};

}  // namespace Brask::Tezra::Frameworks::Localization
