#pragma once
// The reward contract: everything the game grants is an IReward. Reward
// classes add the capability interfaces below; callers test for those by
// type (dynamic_cast), never by reward type. Rewards are shared
// (std::shared_ptr) between the factory's caller, the reward queue and the
// handout screen.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rewards/core/RewardData.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

namespace RewardModels = GameServer::Common::Models::Rewards;

class IReward;
using RewardPtr = std::shared_ptr<IReward>;
using RewardList = std::vector<RewardPtr>;

class IReward {
public:
    virtual ~IReward() = default;

    virtual RewardModels::RewardType RewardType() const = 0;
    virtual int32_t Amount() const = 0;
    // The localisation key of the name (some classes answer the resolved text).
    virtual std::string RewardName() const = 0;
    virtual std::string RewardDescription() const = 0;
    // Art lookups build asset paths from it.
    virtual std::string RewardArtId() const = 0;
    // The data form the reward factory builds this reward from:
    // "RewardType" and "Amount" always, then the kind's own keys.
    virtual RewardData ToDictionary() const = 0;
    // A reward of `rewards` this one may be merged with: by default the first
    // of the same RewardType. False and null when there is none.
    virtual bool TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const;
};

// Where a handed-out reward came from.
class IRewardSourceInfo {
public:
    virtual ~IRewardSourceInfo() = default;
    virtual RewardModels::RewardSource Source() const = 0;
    virtual std::string Details() const = 0;
    virtual std::string Context() const = 0;
};
using RewardSourceInfoPtr = std::shared_ptr<IRewardSourceInfo>;

// Applied to the player's state without user action when handed out.
class IRewardConsumableBySystem {
public:
    virtual ~IRewardConsumableBySystem() = default;
    virtual void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) = 0;
};

// Applied only when the player acts on the handout screen.
class IRewardConsumableByUserAction {
public:
    virtual ~IRewardConsumableByUserAction() = default;
    virtual Runtime::Task<void> PreVisualizeAsync(RewardSourceInfoPtr info, Runtime::CancellationToken token) = 0;
    virtual Runtime::EventSource<>& OnUserConsumeReward() = 0;
};

// Names a bird, spell, avatar or pack.
class IRewardWithIdentifier {
public:
    virtual ~IRewardWithIdentifier() = default;
    virtual std::string Identifier() const = 0;
};

class IGenericRewardSpriteType {
public:
    virtual ~IGenericRewardSpriteType() = default;
    virtual std::string SpriteName() const = 0;
};

// The amount follows running events.
class IMutableAmountReward {
public:
    virtual ~IMutableAmountReward() = default;
    virtual bool MutableAmountEnabled() const = 0;
};

// A costume part, with what is given instead when the part is already owned
// (null when nothing replaces it).
class ICostumeReward {
public:
    virtual ~ICostumeReward() = default;
    virtual Brask::Tezra::Costumes::CostumePartId CostumePartId() const = 0;
    virtual RewardPtr ReplacementReward() const = 0;
};

class ICostumeEvolutionReward {
public:
    virtual ~ICostumeEvolutionReward() = default;
    virtual GameServer::Common::Models::Costumes::CostumeEvolutionTier TargetEvolutionTier() const = 0;
};

// The few reward classes whose own state the factory's merge and replacement
// steps read. The classes themselves belong to the reward classes; these
// interfaces let the factory reach them without depending on them.

// Event currency: a merge adds the left reward's amount to the right one.
class IEventCurrencyReward {
public:
    virtual ~IEventCurrencyReward() = default;
    virtual void AddAmount(int32_t amount) = 0;
};

// Food: the claim ids merged rewards carry along.
class IFoodReward {
public:
    virtual ~IFoodReward() = default;
    virtual std::vector<Runtime::Guid> ClaimIds() const = 0;
};

// Currency: what is given instead (null when nothing replaces it).
class ICurrencyReward {
public:
    virtual ~ICurrencyReward() = default;
    virtual RewardPtr ReplacementReward() const = 0;
};

// An immutable reward of the five plain fields; simple kinds derive from it.
// ToDictionary holds "RewardType" as the boxed enumeration value (not its
// name) and "Amount".
class BaseReward : public IReward {
public:
    BaseReward(RewardModels::RewardType rewardType, int32_t amount, std::string rewardName,
               std::string rewardDescription, std::string rewardArtId);

    RewardModels::RewardType RewardType() const override { return m_rewardType; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return m_rewardName; }
    std::string RewardDescription() const override { return m_rewardDescription; }
    std::string RewardArtId() const override { return m_rewardArtId; }
    RewardData ToDictionary() const override;

private:
    RewardModels::RewardType m_rewardType;
    int32_t m_amount;
    std::string m_rewardName;
    std::string m_rewardDescription;
    std::string m_rewardArtId;
};

}  // namespace Brask::Tezra::Rewards
