#pragma once
// The feats section of the master configuration (key "FeatsConfiguration"): the feats in display
// order, each with its tiers; whether feats are on, and whether their progress is reported at
// start-up. A new configuration holds the game's built-in feats (on, no progress report); a
// "Feats" list delivered with the master configuration takes their place. Icons are FeatIcon
// names as configuration text writes them ("Default", "Trivo", ..., "ArenaTournamnet", ...).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Progression {

// A reward as the reward factory reads it.
using FeatRewardDictionary = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

struct FeatConfigTier {
    // None: the feat's icon.
    std::optional<std::string> Icon;
    // A localisation key put before the target in the title; empty for none.
    std::string TitleParameterKey;
    std::vector<FeatRewardDictionary> Rewards;
    int32_t TargetValue = 0;
    // Handed to the game feat.
    std::string Parameter;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Icon", s.Icon);
        v("TitleParameterKey", s.TitleParameterKey);
        v("Rewards", s.Rewards);
        v("TargetValue", s.TargetValue);
        v("Parameter", s.Parameter);
    }
};

struct FeatConfiguration {
    // None in a broken entry, which the feats leave out.
    std::optional<std::string> Id;
    std::optional<std::string> Icon;
    // A localisation key ("Feat-Watch-Ad").
    std::string Title;
    bool KeepProgressBetweenTiers = false;
    bool DisplayTierProgressInSteps = false;
    std::vector<FeatConfigTier> Tiers;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Icon", s.Icon);
        v("Title", s.Title);
        v("KeepProgressBetweenTiers", s.KeepProgressBetweenTiers);
        v("DisplayTierProgressInSteps", s.DisplayTierProgressInSteps);
        v("Tiers", s.Tiers);
    }
};

// The game's own feats, in display order.
std::vector<FeatConfiguration> BuiltInFeats();

struct FeatsConfiguration {
    std::vector<FeatConfiguration> Feats = BuiltInFeats();
    bool Enabled = true;
    bool ShouldSendAnalyticsProgressAtStartup = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Feats", s.Feats);
        v("Enabled", s.Enabled);
        v("ShouldSendAnalyticsProgressAtStartup", s.ShouldSendAnalyticsProgressAtStartup);
    }
};

}  // namespace Brask::Tezra::Progression
