#pragma once
// ILocalizationAdapter over the process's one localisation store. It keeps
// nothing of its own, so every instance sees the same table, language and
// flag; create as many as convenient. Get warns about missing keys and gives
// the key back.

#include <tuple>

#include "bootstrap/localization/ILocalizationAdapter.h"

namespace Brask::Tezra::Frameworks::Localization {

class LocalizationAdapter final : public ILocalizationAdapter {
public:
    using Interfaces = std::tuple<ILocalizationAdapter>;

    std::string Language() override;
    void SetLanguage(std::string language) override;
    bool LocalizationHasBeenSet() override;
    void SetLocalizationHasBeenSet(bool value) override;
    LocalizationDictionary& Dictionary() override;
    void SetDictionary(LocalizationDictionary dictionary) override;
    std::string Get(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    void Set(const std::string& languageName, std::span<const uint8_t> bytes) override;
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override;
    bool LoadCsv(std::span<const uint8_t> bytes, bool merge) override;
};

}  // namespace Brask::Tezra::Frameworks::Localization
