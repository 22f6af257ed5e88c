#pragma once
// What features outside the costumes read of the player's hats.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::Costumes {

class IHatQueries {
public:
    virtual ~IHatQueries() = default;
    // Every costume set id, in the configuration's order.
    virtual std::vector<std::string> GetCostumeIds() const = 0;
    // Costume parts the player owns of the set.
    virtual int32_t OwnedPartCount(const std::string& setId) const = 0;
    virtual bool IsSetReleased(const std::string& setId) const = 0;
    virtual float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) const = 0;
    virtual float GetBestOwnedHatMultiplier(const std::string& birdId) const = 0;
    // The set of the part the bird wears; none when it wears no valid part.
    virtual std::optional<std::string> EquippedSetIdForBird(const std::string& birdId) const = 0;
    // Every bird id, in the bird id repository's order.
    virtual std::vector<std::string> BirdIds() const = 0;
};

}  // namespace Brask::Tezra::Costumes
