/*
 * Lets a test see which key and arguments the code under test asked for, without loading any
 * texts. The dictionary is stored and handed back but never consulted, so a key missing from it
 * goes unnoticed.
 */
#pragma once
// A localisation whose texts are their keys; a formatted text is the key followed by "|" and each
// argument in turn.

#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"

namespace SagaTests {

class KeyLocalization final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    // Constant, so code that first checks for a localisation always goes on.
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Brask::Tezra::Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        std::string text = key;
        for (size_t i = 0; i < arguments.size(); ++i) {
            // The whole list is passed each time because "{1}" picks by position. Key "K" with 3
            // and 5 gives "K|3|5"; without arguments it stays "K".
            text += "|" + Runtime::FormatList("{" + std::to_string(i) + "}", arguments);
        }
        return text;
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

}  // namespace SagaTests
