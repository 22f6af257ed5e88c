#pragma once
// The sparkles reward (a bird's particle trail of one pack) and the inner reward factory that
// builds it from the entries "BirdId" and "PackName". Owned by the flock subsystem, which takes
// these classes over.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/LocalizedRewardFactoryBase.h"

namespace Brask::Tezra::Flock {

class SparklesReward final : public Rewards::IReward, public Rewards::IRewardWithIdentifier {
public:
    SparklesReward(std::string birdId, std::string packName,
                   const std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>& localizationAdapter);

    Rewards::RewardModels::RewardType RewardType() const override;
    // Always one pack.
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return m_rewardName; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "Sparkles"; }
    // "RewardType", "Amount" 1, "BirdId" and "PackName".
    Rewards::RewardData ToDictionary() const override;
    // Bird id + "-" + pack name.
    std::string Identifier() const override { return m_birdId + "-" + m_packName; }
    const std::string& BirdId() const { return m_birdId; }
    const std::string& PackName() const { return m_packName; }

private:
    std::string m_birdId;
    std::string m_packName;
    std::string m_rewardName;
};

// The amount, source and multipliers are not used; both entries are mandatory.
class SparklesRewardFactory final : public Rewards::UI::LocalizedRewardFactoryBase {
public:
    explicit SparklesRewardFactory(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

private:
    Rewards::RewardPtr Build(int32_t amount, const Rewards::RewardData& data) override;
};

}  // namespace Brask::Tezra::Flock
