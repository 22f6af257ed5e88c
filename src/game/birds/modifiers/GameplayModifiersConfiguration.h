#pragma once
// The gameplay-modifiers section of the master configuration. The configuration's constructor holds
// the built-in defaults (1.75 for every listed bird, 1.2 for the big bird; low gravity 0.4); the
// two sub-records built on their own are empty.

#include <string>
#include <unordered_map>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameplayModifiers::Configs {

struct BiggerBirdsConfig {
    // Bird id -> multiplier.
    std::unordered_map<std::string, float> BirdScales;
    std::unordered_map<std::string, float> BirdMasses;
    std::unordered_map<std::string, float> DamageFactors;
    std::unordered_map<std::string, float> VelocityFactors;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdScales", s.BirdScales);
        v("BirdMasses", s.BirdMasses);
        v("DamageFactors", s.DamageFactors);
        v("VelocityFactors", s.VelocityFactors);
    }
};
TEZRA_JSON_RECORD(BiggerBirdsConfig);

struct LowGravityConfig {
    float GravityScale = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("GravityScale", s.GravityScale);
    }
};
TEZRA_JSON_RECORD(LowGravityConfig);

struct GameplayModifiersConfiguration {
    GameplayModifiersConfiguration();

    BiggerBirdsConfig BiggerBirds;
    LowGravityConfig LowGravity;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BiggerBirds", s.BiggerBirds);
        v("LowGravity", s.LowGravity);
    }
};
TEZRA_JSON_RECORD(GameplayModifiersConfiguration);

}  // namespace Brask::Tezra::GameplayModifiers::Configs
