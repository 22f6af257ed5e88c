/*
 * Turns a bird id into localisation keys through a table that is parsed on demand and held as a
 * map by identifier. The public getters go through GetItemKeyForBird, which triggers the load, so
 * any of them can throw for a missing or malformed table as well as for an unknown bird.
 */
#include "flock/birds/BirdLocalizationHelper.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Flock::Birds {

BirdLocalizationHelper::BirdLocalizationHelper(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {
    // Tests the member, since the parameter has already been moved from.
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
}

const std::unordered_map<std::string, BirdLocalizationItem>& BirdLocalizationHelper::LocalizationItems() {
    if (m_items) return *m_items;
    auto asset = m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(kConfigurationPath);
    if (!asset)
        throw Runtime::InvalidOperationException(std::string("The bird localisation table ") + kConfigurationPath +
                                                 " is missing.");
    const auto configuration = Runtime::Json::Deserialize<BirdLocalizationConfiguration>(asset->Text());
    // Filled locally and stored in m_items only once complete. A duplicate identifier thus leaves
    // m_items null, and the next call loads the table again.
    auto items = std::make_unique<std::unordered_map<std::string, BirdLocalizationItem>>();
    for (const BirdLocalizationItem& item : configuration.birdKeys) {
        if (!items->emplace(item.identifier, item).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             item.identifier);
    }
    m_items = std::move(items);
    return *m_items;
}

// The returned reference points into m_items, which is not changed after loading, so it holds as
// long as this helper lives.
const BirdLocalizationItem& BirdLocalizationHelper::GetItemKeyForBird(const std::string& birdId) {
    const auto& items = LocalizationItems();
    const auto found = items.find(birdId);
    if (found == items.end())
        throw Runtime::ArgumentException("No localization item found for bird ID: " + birdId + " in " +
                                         kConfigurationPath);
    return found->second;
}

std::string BirdLocalizationHelper::GetNameLocaKeyForBird(const std::string& birdId) {
    return GetItemKeyForBird(birdId).nameKey;
}

std::string BirdLocalizationHelper::GetPossessiveLocaKeyForBird(const std::string& birdId) {
    return GetItemKeyForBird(birdId).possessiveKey;
}

// The card name is used directly as the bird id, so a name the table lacks throws before the
// adapter is asked.
std::string BirdLocalizationHelper::GetLocalizedBirdNameFromCardName(
    const std::string& birdCardName, Frameworks::Localization::ILocalizationAdapter& localization) {
    return localization.Get(GetNameLocaKeyForBird(birdCardName));
}

}  // namespace Brask::Tezra::Flock::Birds
