#pragma once
// What features outside the costumes read of the player's hats.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}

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

class CostumeController;

// The queries over the costume controller and the bird id repository, read at each call.
class CostumeHatQueries final : public IHatQueries {
public:
    // ArgumentNullException without the controller; without a bird id repository there are no
    // birds to list.
    CostumeHatQueries(std::shared_ptr<CostumeController> costumes,
                      std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);

    std::vector<std::string> GetCostumeIds() const override;
    int32_t OwnedPartCount(const std::string& setId) const override;
    bool IsSetReleased(const std::string& setId) const override;
    float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) const override;
    float GetBestOwnedHatMultiplier(const std::string& birdId) const override;
    std::optional<std::string> EquippedSetIdForBird(const std::string& birdId) const override;
    std::vector<std::string> BirdIds() const override;

private:
    std::shared_ptr<CostumeController> m_costumes;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

}  // namespace Brask::Tezra::Costumes
