#pragma once
// What the bird helpers use of the flock's bird localisation table: the keys of a bird's name
// and possessive name. Declared here in the owner's namespace; the flock implements it over its
// "Birds/BirdLocalizationConfiguration" table. A bird without an entry raises "No localization item
// found for bird ID: " + id + " in Birds/BirdLocalizationConfiguration".
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Flock {

class IBirdLocalizationKeys {
public:
    virtual ~IBirdLocalizationKeys() = default;
    virtual std::string GetNameLocaKeyForBird(const std::string& birdId) = 0;
    virtual std::string GetPossessiveLocaKeyForBird(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Flock
