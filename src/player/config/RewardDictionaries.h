#pragma once
// Builders of the reward dictionaries that the built-in configuration tables hold. The keys come
// in the order "RewardType", "Identifier", "Amount", then the extras given.

#include <cstdint>
#include <string>

#include "player/config/TuningRecords.h"

namespace Brask::Tezra::Configuration::Rewards {

// {"RewardType": type, "Amount": amount}
RewardDictionary Of(const std::string& type, int32_t amount);
// {"RewardType": type, "Identifier": identifier, "Amount": amount}
RewardDictionary Of(const std::string& type, const std::string& identifier, int32_t amount);
// Feathers for one bird.
RewardDictionary Feathers(const std::string& bird, int32_t amount);
// Feathers for a bird chosen by the feather provider mode ("Random", "BirdOfTheDay", ...).
RewardDictionary FeathersBy(const std::string& featherProviderMode, int32_t amount);
// One spell of the given id, `amount` times.
RewardDictionary Spell(const std::string& spell, int32_t amount);
// A costume of the given tier.
RewardDictionary CostumeOfTier(int32_t tier);
// The costume of one set for one bird.
RewardDictionary CostumePart(const std::string& setId, const std::string& birdId);

}  // namespace Brask::Tezra::Configuration::Rewards
