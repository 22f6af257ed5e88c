#pragma once
// The keys that unlock birds: a core bird key, and a guest bird key (for the
// named guest bird, or any when the name is empty). Consuming one gives the
// keys to the player's birds under the change type named like the reward's
// source.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/RewardDisplay.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerDataBirdsController;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Rewards::Screens {

class BirdKeyReward final : public IReward,
                            public IRewardConsumableBySystem,
                            public UI::IRewardWithVisualVariant,
                            public std::enable_shared_from_this<BirdKeyReward> {
public:
    // The reward visual configuration is read from `visualConfigurationProvider`'s master data.
    BirdKeyReward(int32_t amount, RewardModels::RewardSource source,
                  std::shared_ptr<Player::IPlayerDataBirdsController> playerController,
                  std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                  std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                  std::shared_ptr<Player::IGameDataProvider> visualConfigurationProvider);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::BirdKey; }
    int32_t Amount() const override { return m_amount; }
    RewardModels::RewardSource Source() const { return m_source; }
    // "Bird-Key" for one key, "Bird-Keys" for more, localised.
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "BirdKey"; }
    // "RewardType" "BirdKey" and "Amount".
    RewardData ToDictionary() const override;
    // "key_with_cage" for the sources the reward visual configuration lists, else "key_only".
    std::string GetVariantId() const override;
    // Gives the keys, then calls `onConsume` with true.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    RewardModels::RewardSource m_source;
    std::shared_ptr<Player::IPlayerDataBirdsController> m_playerController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<Player::IGameDataProvider> m_visualConfigurationProvider;
};

class ExtraBirdKeyReward final : public IReward, public IRewardConsumableBySystem, public UI::IRewardWithVisualVariant {
public:
    ExtraBirdKeyReward(int32_t amount, std::string identifier,
                       std::shared_ptr<Player::IPlayerDataBirdsController> playerController,
                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                       std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::ExtraBirdKey; }
    int32_t Amount() const override { return m_amount; }
    const std::string& Identifier() const { return m_identifier; }
    // "ExtraBird-Key" for one key, "ExtraBird-Keys" for more, localised.
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "ExtraBirdKey"; }
    // "RewardType" "ExtraBirdKey", "Amount" and "Identifier".
    RewardData ToDictionary() const override;
    // "ExtraBirdKey" for any guest bird, "PrioritizedExtraBirdKey" for a named one.
    std::string GetVariantId() const override;
    // Gives the keys for the identifier; `onConsume` is not called.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    std::string m_identifier;
    std::shared_ptr<Player::IPlayerDataBirdsController> m_playerController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

}  // namespace Brask::Tezra::Rewards::Screens
