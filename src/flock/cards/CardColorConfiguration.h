#pragma once
// The colours that tint cards by rarity level and bundles by their art, from the asset
// "Cards/CardColorScriptableObject" (read through the asset loader of the service locator at every
// request; without the asset its built-in defaults answer):
//   {"m_cardColorsByRarityLevel": [{"r","g","b","a"}...], "m_defaultCardColor": {...},
//    "m_glowCardColor": {...}, "m_bundleColorByBundleArtId": [{"Id": "<art>", "Color": {...}}...]}
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "player/config/TuningRecords.h"

namespace Brask::Tezra::Cards {

struct CardColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    Engine::Color ToColor() const { return {r, g, b, a}; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("r", s.r);
        v("g", s.g);
        v("b", s.b);
        v("a", s.a);
    }
};

struct ProductArtColor {
    Configuration::ProductArtId Id{};
    CardColor Color;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Color", s.Color);
    }
};

struct CardColorScriptableObject {
    static constexpr const char* kResourcePath = "Cards/CardColorScriptableObject";

    // Entry i is the colour of rarity level i + 1.
    std::vector<CardColor> m_cardColorsByRarityLevel;
    CardColor m_defaultCardColor{0.38f, 0.594f, 0.598f, 1.0f};
    CardColor m_glowCardColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<ProductArtColor> m_bundleColorByBundleArtId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_cardColorsByRarityLevel", s.m_cardColorsByRarityLevel);
        v("m_defaultCardColor", s.m_defaultCardColor);
        v("m_glowCardColor", s.m_glowCardColor);
        v("m_bundleColorByBundleArtId", s.m_bundleColorByBundleArtId);
    }
};

class CardColorConfiguration {
public:
    CardColorConfiguration() = delete;

    // The list's colour of the rarity level; the default colour for a level outside the list.
    static Engine::Color GetCardColorByRarityLevel(int32_t rarityLevel);
    // The colour of that art; white when the list has none. Two entries of one art fail with
    // ArgumentException.
    static Engine::Color GetBundleColorByProductArtId(Configuration::ProductArtId artId);
    static Engine::Color GlowCardColor();

    // The rules over a given asset.
    static Engine::Color GetCardColorByRarityLevel(const CardColorScriptableObject& colors, int32_t rarityLevel);
    static Engine::Color GetBundleColorByProductArtId(const CardColorScriptableObject& colors,
                                                      Configuration::ProductArtId artId);

private:
    static CardColorScriptableObject Load();
};

}  // namespace Brask::Tezra::Cards
