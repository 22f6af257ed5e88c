#pragma once
// The hat coins given in place of a costume the player already has: a plain
// reward with the costume part and evolution tier it stands for, when known.
// The coins themselves reach the player through the server's answer to the
// roll, so consuming the reward changes nothing. Declared here because the
// reward factory builds it; the costume chest owns it.

#include <optional>
#include <string>

#include "rewards/core/IReward.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Costumes {

class DuplicateCostumeCoins final : public Rewards::BaseReward, public Rewards::IRewardConsumableBySystem {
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

    // "RewardType" (the enumeration value) and "Amount"; with a part also
    // "Evolution" (when the tier is known) and "CostumePartId" in its
    // dictionary form, so the reward factory builds the same reward again.
    Rewards::RewardData ToDictionary() const override;
    // Nothing to apply: the server's roll answer carries the coins.
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

private:
    std::optional<Brask::Tezra::Costumes::CostumePartId> m_costumePartId;
    std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier> m_costumeEvolutionTier;
};

}  // namespace Brask::Tezra::Costumes
