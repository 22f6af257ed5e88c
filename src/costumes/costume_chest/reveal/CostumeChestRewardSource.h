#pragma once
// The source under which a costume chest roll's rewards are registered: the costume chest, the
// event's id as its details, the chest shop as its context.

#include <string>

#include "rewards/core/IReward.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::CostumeChest {

class CostumeChestRewardSource final : public Rewards::IRewardSourceInfo {
public:
    static constexpr const char* ContextName = "CostumeChestShop";

    explicit CostumeChestRewardSource(const Runtime::Guid& eventId);

    // CostumeChest (61).
    Rewards::RewardModels::RewardSource Source() const override;
    // The event id as GUID text.
    std::string Details() const override { return m_details; }
    std::string Context() const override { return ContextName; }

private:
    std::string m_details;
};

}  // namespace Brask::Tezra::CostumeChest
