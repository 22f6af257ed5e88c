#pragma once
// The conversion of a currency event's leftover currency into an ordinary reward when the
// event's shop closes. The amount converted is the wallet's amount when the controller was
// built, so every reward it builds is the same, also after the wallet was emptied.
//
// Emptying the wallet, registering the converted reward with the reward system and saving the
// player data are one step (ClearWallet): a hand-out that fails afterwards leaves the reward
// unclaimed, never lost. A converted amount below 1 registers and grants nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Sprite;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::Events::Currency {
class ICurrencyEventData;
}
namespace Brask::Tezra::Events::Currency::Shop {
class IEventShopAssetProvider;
}

namespace Brask::Tezra::Events::Currency::Conversion {

class IConversionController {
public:
    virtual ~IConversionController() = default;
    virtual int32_t GetCurrentEventCurrencyAmount() = 0;
    virtual std::string GetCurrencyNameKey() = 0;
    // A new reward object on each call.
    virtual Rewards::RewardPtr GetConvertedReward() = 0;
    // Hands out the reward ClearWallet registered; nothing when none was registered.
    virtual Runtime::Task<void> GiveConvertedReward() = 0;
    virtual void ClearWallet() = 0;
    virtual std::shared_ptr<::Engine::Sprite> GetCurrencyIcon() = 0;
};

class ConversionController final : public IConversionController {
public:
    struct ConversionControllerArgs {
        std::string eventCurrencyNameKey;
        float conversionRate = 0.0f;
        // The tuning's reward type of the conversion, by name.
        std::string conversionRewardType = "RainbowFeathers";
    };

    struct Services {
        std::shared_ptr<ICurrencyEventData> EventData;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Shop::IEventShopAssetProvider> AssetProvider;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Player::IPlayerDataStorageController> Storage;
    };

    // The rate times the amount in 32-bit floating point, truncated towards zero.
    static int32_t ConvertedAmount(float rate, int32_t amount);

    // Reads the wallet's amount now: it is the amount converted.
    ConversionController(Services services, ConversionControllerArgs args);

    int32_t GetCurrentEventCurrencyAmount() override;
    std::string GetCurrencyNameKey() override;
    Rewards::RewardPtr GetConvertedReward() override;
    Runtime::Task<void> GiveConvertedReward() override;
    // Reports the spend as an inventory change, empties the wallet, registers the converted
    // reward (when its amount is 1 or more) and saves. A second call only reports and empties.
    void ClearWallet() override;
    std::shared_ptr<::Engine::Sprite> GetCurrencyIcon() override;

private:
    Services m_services;
    ConversionControllerArgs m_args;
    int32_t m_amountAtStart = 0;
    Rewards::RewardPtr m_registeredReward;
};

}  // namespace Brask::Tezra::Events::Currency::Conversion
