#pragma once
// A section of the master configuration (key "BoosterConfiguration"): the name key and icon of each
// saga winning-streak booster, by the booster's name. Members not named here are ignored.

#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Saga {

struct BoosterData {
    // The localisation key of the booster's name.
    std::string NameKey;
    std::string SpriteName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NameKey", s.NameKey);
        v("SpriteName", s.SpriteName);
    }
};

struct BoosterConfiguration {
    // By the name of the booster ("BirdOnFire", "GoldenPig", "PigInflater").
    Runtime::OrderedDictionary<std::string, BoosterData> Boosters{
        {"BirdOnFire", {"Saga-Winning-Streak-Booster-Name1", "booster_icon_ringoffire"}},
        {"GoldenPig", {"Saga-Winning-Streak-Booster-Name2", "booster_icon_goldenpig"}},
        {"PigInflater", {"Saga-Winning-Streak-Booster-Name3", "booster_icon_piginflator"}}};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Boosters", s.Boosters);
    }
};

}  // namespace Brask::Tezra::Saga
