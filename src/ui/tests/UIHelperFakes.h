/*
 * Gives UI helper tests a localization adapter and a locale that answer from memory, so expected
 * strings can be written out exactly. Get and Format read the public texts table, which a test
 * fills directly. Set, LoadCsv, SetLanguage and SetDictionary leave that table as it is; the
 * dictionary is only stored and handed back by Dictionary.
 */
#pragma once
// Fakes of the client commons' clock and texts for the UI's helper tests.

#include <map>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI::Tests {

// Texts from a table (the key itself when missing); Format writes "key(a,b)" unless the table holds
// a pattern for the key.
class TableLocalization final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::map<std::string, std::string> texts;

    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override {
        auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        // A table pattern wins over the written-out form, so a test can check either the final
        // text or just the key and arguments used.
        if (auto found = texts.find(key); found != texts.end()) return Runtime::FormatList(found->second, arguments);
        std::string text = key + "(";
        for (size_t i = 0; i < arguments.size(); ++i) {
            // Each argument is formatted alone, so its index is {0} whatever its position. Key "k"
            // with 1 and 2 grows as "k(", "k(1", "k(1,2" and ends as "k(1,2)"; no arguments give
            // "k()".
            text += Runtime::FormatList(i == 0 ? "{0}" : ",{0}", {arguments[i]});
        }
        return text + ")";
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

class PlainLocale final : public Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return "en-US"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::English;
    }
    // The invariant culture keeps formatted numbers and dates independent of the machine's
    // settings.
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

}  // namespace Brask::Tezra::UI::Tests
