#pragma once
// Turns the game server's reward record (type, quantity, data texts) into
// reward data: checks the number of data texts for the type, writes
// "RewardType" and "Amount", lets the type's data converter add its keys and
// marks the live-event effects the reward ignores. Invalid data texts are
// logged and give no data.
//
// Main thread only; every conversion uses its own converter objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

using RawRewardData = std::vector<std::string>;

class IRewardDataCountValidator {
public:
    virtual ~IRewardDataCountValidator() = default;
    // Fewer than `min` entries: invalid. More than `max`: logged, still
    // valid. ArgumentException for min < 0 or max < min.
    virtual bool Validate(GameServer::Common::Models::Rewards::RewardType rewardType,
                          const RawRewardData& rawRewardData, int32_t min, int32_t max) = 0;
};

class RewardDataCountValidator final : public IRewardDataCountValidator {
public:
    explicit RewardDataCountValidator(std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_logger(std::move(logger)) {}
    bool Validate(GameServer::Common::Models::Rewards::RewardType rewardType, const RawRewardData& rawRewardData,
                  int32_t min, int32_t max) override;

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class IRewardDataConverter {
public:
    virtual ~IRewardDataConverter() = default;
    virtual bool IsValidData(const RawRewardData& rawRewardData) = 0;
    virtual void AddConvertedDataToConfiguration(const RawRewardData& rawRewardData, RewardData& configuration) = 0;
};

class IRewardTypeAndAmountConverter {
public:
    virtual ~IRewardTypeAndAmountConverter() = default;
    virtual void AddToConfiguration(GameServer::Common::Models::Rewards::RewardType rewardType, int32_t amount,
                                    RewardData& configuration) = 0;
};

class IExcludeEventConfigurationConverter {
public:
    virtual ~IExcludeEventConfigurationConverter() = default;
    // Feathers, black pearls and rainbow feathers.
    virtual bool IsCompatibleWithRewardType(GameServer::Common::Models::Rewards::RewardType rewardType) = 0;
    virtual void AddExcludeEventToConfiguration(const Events::ExcludeEventConfiguration& excludeEventConfiguration,
                                                RewardData& configuration) = 0;
};

class IRewardDataConverterFactory {
public:
    virtual ~IRewardDataConverterFactory() = default;
    // A new converter, with a new count validator, each call.
    virtual std::unique_ptr<IRewardDataConverter> CreateDataConverterByType(
        GameServer::Common::Models::Rewards::RewardType rewardType) = 0;
    virtual std::unique_ptr<IRewardTypeAndAmountConverter> CreateTypeAndAmountConverter() = 0;
    virtual std::unique_ptr<IExcludeEventConfigurationConverter> CreateExcludeEventConverter() = 0;
};

class RewardDataConverterFactory final : public IRewardDataConverterFactory {
public:
    RewardDataConverterFactory(std::shared_ptr<Player::IPlayerBirdQueries> playerController,
                               std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                               std::shared_ptr<Events::IEventController> eventController,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    std::unique_ptr<IRewardDataConverter> CreateDataConverterByType(
        GameServer::Common::Models::Rewards::RewardType rewardType) override;
    std::unique_ptr<IRewardTypeAndAmountConverter> CreateTypeAndAmountConverter() override;
    std::unique_ptr<IExcludeEventConfigurationConverter> CreateExcludeEventConverter() override;

private:
    std::shared_ptr<Player::IPlayerBirdQueries> m_playerController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class IRewardConfigurationConverter {
public:
    virtual ~IRewardConfigurationConverter() = default;
    // Nothing when the data texts are not valid for the type.
    virtual std::optional<RewardData> Convert(GameServer::Common::Models::Rewards::RewardType rewardType,
                                              int32_t quantity, const RawRewardData& rawRewardData,
                                              const Events::ExcludeEventConfiguration& excludeEventConfiguration) = 0;
    // Convert with every exclusion set.
    virtual std::optional<RewardData> ConvertAndExcludeEvents(
        GameServer::Common::Models::Rewards::RewardType rewardType, int32_t quantity,
        const RawRewardData& rawRewardData) = 0;
};

class RewardConfigurationConverter final : public IRewardConfigurationConverter {
public:
    RewardConfigurationConverter(std::shared_ptr<IRewardDataConverterFactory> factory,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_factory(std::move(factory)), m_logger(std::move(logger)) {}

    std::optional<RewardData> Convert(GameServer::Common::Models::Rewards::RewardType rewardType, int32_t quantity,
                                      const RawRewardData& rawRewardData,
                                      const Events::ExcludeEventConfiguration& excludeEventConfiguration) override;
    std::optional<RewardData> ConvertAndExcludeEvents(GameServer::Common::Models::Rewards::RewardType rewardType,
                                                      int32_t quantity, const RawRewardData& rawRewardData) override;

private:
    std::shared_ptr<IRewardDataConverterFactory> m_factory;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class RewardConfigurationConverterFactory {
public:
    RewardConfigurationConverterFactory() = delete;
    // New objects over the logger, the player's bird queries and the event
    // controller of the service locator, each call.
    static std::shared_ptr<IRewardConfigurationConverter> Create();
};

}  // namespace Brask::Tezra::Rewards
