/*
 * Chooses tint colours by rules that work on a given colour asset; the shorter overloads load that
 * asset and pass it to them. Nothing is cached, so code that needs many colours at once can hold
 * one asset and call the longer overloads.
 */
#include "flock/cards/CardColorConfiguration.h"

#include <string>
#include <unordered_map>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Cards {

// A missing loader or asset gives a default object with empty lists, so each rarity level then
// gets the default card colour and each art id white. Errors from reading the text are not caught
// here.
CardColorScriptableObject CardColorConfiguration::Load() {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!loader) return {};
    auto asset = loader->Load<::Brask::Frameworks::Assets::TextAsset>(CardColorScriptableObject::kResourcePath);
    if (!asset) return {};
    return Runtime::Json::Deserialize<CardColorScriptableObject>(asset->Text());
}

Engine::Color CardColorConfiguration::GetCardColorByRarityLevel(const CardColorScriptableObject& colors,
                                                                int32_t rarityLevel) {
    const auto& list = colors.m_cardColorsByRarityLevel;
    // With three entries, levels 1 to 3 read indexes 0 to 2, while 0, -1 and 4 get the default.
    // The lower bound matters: level 0 would pass the size test and read index -1.
    if (rarityLevel >= 1 && static_cast<size_t>(rarityLevel) <= list.size())
        return list[static_cast<size_t>(rarityLevel - 1)].ToColor();
    return colors.m_defaultCardColor.ToColor();
}

Engine::Color CardColorConfiguration::GetBundleColorByProductArtId(const CardColorScriptableObject& colors,
                                                                   Configuration::ProductArtId artId) {
    std::unordered_map<int32_t, CardColor> byArt;
    for (const ProductArtColor& entry : colors.m_bundleColorByBundleArtId) {
        // emplace keeps the first entry and reports the second as not inserted. The whole list is
        // checked before the lookup, so a duplicate fails requests for other arts too.
        if (!byArt.emplace(static_cast<int32_t>(entry.Id), entry.Color).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             Runtime::EnumToString(entry.Id));
    }
    const auto found = byArt.find(static_cast<int32_t>(artId));
    return found == byArt.end() ? Engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : found->second.ToColor();
}

Engine::Color CardColorConfiguration::GetCardColorByRarityLevel(int32_t rarityLevel) {
    return GetCardColorByRarityLevel(Load(), rarityLevel);
}

Engine::Color CardColorConfiguration::GetBundleColorByProductArtId(Configuration::ProductArtId artId) {
    return GetBundleColorByProductArtId(Load(), artId);
}

Engine::Color CardColorConfiguration::GlowCardColor() { return Load().m_glowCardColor.ToColor(); }

}  // namespace Brask::Tezra::Cards
