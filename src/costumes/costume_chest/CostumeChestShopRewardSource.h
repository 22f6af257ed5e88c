#pragma once
// The source under which the hat-coin shop of the costume chest hands out what it sells: the
// costume chest, the event's id as its details, the hat-coin shop as its context. A purchase made
// after the chest event ended has no event id: its details are empty.

#include <string>

#include "rewards/core/IReward.h"
#include "runtime/Guid.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::CostumeChest {

class CostumeChestShopRewardSource final : public Rewards::IRewardSourceInfo {
public:
    static constexpr const char* ContextName = "CostumeCoinShop";

    explicit CostumeChestShopRewardSource(const Runtime::Guid& eventId) : m_details(eventId.ToString()) {}
    // Without a running chest event: empty details.
    CostumeChestShopRewardSource() = default;

    // CostumeChest (61).
    Rewards::RewardModels::RewardSource Source() const override {
        return Rewards::RewardModels::RewardSource::CostumeChest;
    }
    // The event id as GUID text, or empty.
    std::string Details() const override { return m_details; }
    std::string Context() const override { return ContextName; }

private:
    std::string m_details;
};

}  // namespace Brask::Tezra::CostumeChest
