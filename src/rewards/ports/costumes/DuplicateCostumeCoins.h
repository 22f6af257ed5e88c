#pragma once
// The coins paid for a duplicate costume: a plain reward with the costume part
// and evolution tier it stands for, when known. Owned by the costumes
// subsystem, which takes it over.

#include <optional>
#include <string>

#include "rewards/core/IReward.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Costumes {

class DuplicateCostumeCoins final : public Rewards::BaseReward {
public:
    DuplicateCostumeCoins(
        Rewards::RewardModels::RewardType rewardType, int32_t amount, std::string rewardName, std::string rewardArtId,
        std::optional<Brask::Tezra::Costumes::CostumePartId> costumePartId,
        std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier> costumeEvolutionTier)
        : BaseReward(rewardType, amount, std::move(rewardName), "", std::move(rewardArtId)),
          m_costumePartId(std::move(costumePartId)),
          m_costumeEvolutionTier(costumeEvolutionTier) {}

    const std::optional<Brask::Tezra::Costumes::CostumePartId>& CostumePartId() const { return m_costumePartId; }
    const std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier>& CostumeEvolutionTier() const {
        return m_costumeEvolutionTier;
    }

private:
    std::optional<Brask::Tezra::Costumes::CostumePartId> m_costumePartId;
    std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier> m_costumeEvolutionTier;
};

}  // namespace Brask::Tezra::Costumes
