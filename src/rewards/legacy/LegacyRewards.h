#pragma once
// The unclaimed rewards that older versions kept in a storage entry of their
// own ("UnclaimedRewards", a JSON array of {"RewardSource": text,
// "Reward": {"Amount": int, "RewardType": text}}), read once so that nothing
// granted before an update is lost, and then deleted.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IStorageProvider.h"
#include "rewards/core/RewardData.h"

namespace Brask::Tezra::Rewards {

class LegacyRewardDeserializer {
public:
    static constexpr const char* REWARD_SOURCE_KEY = "RewardSource";
    static constexpr const char* REWARD_KEY = "Reward";
    static constexpr const char* AMOUNT_KEY = "Amount";
    static constexpr const char* REWARD_TYPE_KEY = "RewardType";

    explicit LegacyRewardDeserializer(std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_logger(std::move(logger)) {}

    // One reward data entry per well-formed element, in order: "RewardType"
    // (the stored text), "Amount" (int32_t) and "RewardSource" (the stored
    // text, "Empty" when there is none). Elements without an object
    // "Reward", a 32-bit integer "Amount" or a text "RewardType" are skipped.
    // Text that is not a JSON array is logged (cut to 1024 characters) and
    // gives nothing.
    std::vector<RewardData> Deserialize(std::string_view text);

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class LegacyRewardStorage {
public:
    static constexpr const char* UNCLAIMED_REWARD_STORAGE_KEY = "UnclaimedRewards";

    LegacyRewardStorage(std::shared_ptr<Commons::Persistence::IStorageProvider> storageProvider,
                        std::shared_ptr<LegacyRewardDeserializer> deserializer)
        : m_storageProvider(std::move(storageProvider)), m_deserializer(std::move(deserializer)) {}

    // Empty when there is no entry.
    std::vector<RewardData> LoadUnclaimedRewards();
    void DeleteUnclaimedRewards();

private:
    std::shared_ptr<Commons::Persistence::IStorageProvider> m_storageProvider;
    std::shared_ptr<LegacyRewardDeserializer> m_deserializer;
};

}  // namespace Brask::Tezra::Rewards
