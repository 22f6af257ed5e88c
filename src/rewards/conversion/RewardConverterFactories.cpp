/*
 * Looks up services in the service locator at the moment of each call and wires them into
 * converters and repositories. A service has to be registered before the call that needs it, and
 * objects already built keep the service they were given.
 */
#include "rewards/conversion/RewardConverterFactories.h"

#include "commons/system/ServiceLocator.h"
#include "rewards/conversion/RewardConfigurationConverter.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

namespace {

// `what` only feeds the message, for example "No reward factory is registered."
template <class T>
std::shared_ptr<T> Registered(const char* what) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("No ") + what + " is registered.");
    return service;
}

}  // namespace

std::shared_ptr<IRewardConverter> RewardConverterFactory::Create() {
    return std::make_shared<RewardConverter>(Registered<IRewardFactory>("reward factory"),
                                             RewardConfigurationConverterFactory::Create());
}

std::shared_ptr<IReadOnlyRewardRepository> ReadOnlyRewardRepositoryFactory::Create() {
    return std::make_shared<ReadOnlyRewardRepository>(Registered<IRewardHttpRepository>("reward repository"),
                                                      RewardConverterFactory::Create());
}

RewardPtr BackendRewardConverter::Convert(const ServerReward& reward, RewardModels::RewardSource rewardSource,
                                          const Events::ExcludeEventConfiguration& excludeEventConfiguration) {
    // Fetched first, so a lacking factory fails before any data is converted.
    auto factory = Registered<IRewardFactory>("reward factory");
    const std::optional<RewardData> data = RewardConfigurationConverterFactory::Create()->Convert(
        reward.Type, reward.Quantity, reward.RewardData, excludeEventConfiguration);
    // Uses CreateReward, unlike RewardConverter, which calls the variant that ignores event
    // currency replacements. Rejected data texts arrive as a null pointer.
    return factory->CreateReward(reward.Type, reward.Quantity, rewardSource, data ? &*data : nullptr);
}

}  // namespace Brask::Tezra::Rewards
