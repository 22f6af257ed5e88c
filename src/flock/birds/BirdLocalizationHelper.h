#pragma once
// The bird-name service: each bird id's localisation key of its name and of its possessive name,
// from the table "Birds/BirdLocalizationConfiguration" ({"birdKeys": [{"identifier", "nameKey",
// "possessiveKey"}]}). The table is loaded once, on first use, and kept; two entries of one bird
// make the load fail.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rewards/ports/flock/BirdServices.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Flock::Birds {

struct BirdLocalizationItem {
    std::string identifier;
    std::string nameKey;
    std::string possessiveKey;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("identifier", s.identifier);
        v("nameKey", s.nameKey);
        v("possessiveKey", s.possessiveKey);
    }
};

struct BirdLocalizationConfiguration {
    std::vector<BirdLocalizationItem> birdKeys;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("birdKeys", s.birdKeys);
    }
};

class BirdLocalizationHelper final : public IBirdLocalization {
public:
    static constexpr const char* kConfigurationPath = "Birds/BirdLocalizationConfiguration";

    explicit BirdLocalizationHelper(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // ArgumentException "No localization item found for bird ID: <id> in
    // Birds/BirdLocalizationConfiguration" for a bird the table lacks.
    const BirdLocalizationItem& GetItemKeyForBird(const std::string& birdId);
    std::string GetNameLocaKeyForBird(const std::string& birdId) override;
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override;
    // The localised name of a bird card (the text of its name key).
    std::string GetLocalizedBirdNameFromCardName(const std::string& birdCardName,
                                                 Frameworks::Localization::ILocalizationAdapter& localization);

private:
    const std::unordered_map<std::string, BirdLocalizationItem>& LocalizationItems();

    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::unique_ptr<std::unordered_map<std::string, BirdLocalizationItem>> m_items;
};

}  // namespace Brask::Tezra::Flock::Birds
