#pragma once
// Translates between the game server's rewards and resource amounts. The
// resource identifier of a reward is its type's name, followed, when it has
// data, by "-" and the data texts joined with "-" ("HardCurrency",
// "Spell-Blizzard"); the reverse splits an identifier at every "-" and reads
// the first part as the type's name, exactly (a decimal number as that
// value).
//
// With a validator every reward built or converted is checked first; a
// rejected one raises InvalidOperationException "Invalid Reward! " plus the
// messages joined with ",". An identifier whose first part names no reward
// type raises ArgumentException.
//
// The two-result Try forms swallow any failure and answer false with the
// out value empty. Of the one-result Try forms, TryCreateReward and
// TryCreateRewardItem answer none on failure, while TryCreateResourceId and
// TryCreateResourceQuantity fail as the creating operations do.
//
// Threads: no state that a call changes.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rewards/IRewardsValidator.h"
#include "runtime/Exception.h"
#include "server/model/resources/PlayerResource.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardType.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"

namespace Brask::Tezra::Resources::Commons::Rewards {

using Reward = ::Brask::Tezra::GameServer::Common::Models::Rewards::Reward;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using ShopItem = ::Brask::Tezra::GameServer::Common::Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem;
using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;
using ResourceQuantity = ::Brask::Game::Commons::Resources::ResourceQuantity;

class IResourceRewardFactory {
public:
    virtual ~IResourceRewardFactory() = default;

    virtual std::string CreateResourceId(const Reward& reward) = 0;
    virtual std::string CreateResourceId(RewardType rewardType) = 0;
    virtual Reward CreateReward(const PlayerResource& playerResource) = 0;
    virtual Reward CreateReward(const ResourceQuantity& resourceQuantity) = 0;
    virtual ShopItem CreateRewardItem(const ResourceQuantity& resourceQuantity) = 0;
    virtual ResourceQuantity CreateResourceQuantity(const Reward& reward) = 0;
    virtual bool TryCreateResourceId(const Reward& reward, std::optional<std::string>& resourceId) = 0;
    virtual bool TryCreateResourceId(RewardType rewardType, std::optional<std::string>& resourceId) = 0;
    virtual bool TryCreateReward(const PlayerResource& playerResource, std::optional<Reward>& reward) = 0;
    virtual bool TryCreateReward(const ResourceQuantity& resourceQuantity, std::optional<Reward>& reward) = 0;
    virtual bool TryCreateRewardItem(const ResourceQuantity& resourceQuantity, std::optional<ShopItem>& item) = 0;
    virtual bool TryCreateResourceQuantity(const Reward& reward, std::optional<ResourceQuantity>& resourceQuantity) = 0;
    virtual std::string TryCreateResourceId(const Reward& reward) = 0;
    virtual std::string TryCreateResourceId(RewardType rewardType) = 0;
    virtual std::optional<Reward> TryCreateReward(const PlayerResource& playerResource) = 0;
    virtual std::optional<Reward> TryCreateReward(const ResourceQuantity& resourceQuantity) = 0;
    virtual std::optional<ShopItem> TryCreateRewardItem(const ResourceQuantity& resourceQuantity) = 0;
    virtual ResourceQuantity TryCreateResourceQuantity(const Reward& reward) = 0;
};

class ResourceRewardFactory : public IResourceRewardFactory {
public:
    static constexpr char ResourceIdDelimiter = '-';

    // No validation.
    ResourceRewardFactory() = default;
    // ArgumentNullException "validator" for an absent validator.
    explicit ResourceRewardFactory(std::shared_ptr<::Brask::Tezra::Rewards::IRewardsValidator> validator)
        : _validator(std::move(validator)), _rewardValidationEnabled(true) {
        if (!_validator) throw Runtime::ArgumentNullException("validator");
    }

    std::string CreateResourceId(const Reward& reward) override;
    std::string CreateResourceId(RewardType rewardType) override;
    // Takes the low 32 bits of the balance.
    Reward CreateReward(const PlayerResource& playerResource) override;
    Reward CreateReward(const ResourceQuantity& resourceQuantity) override;
    ShopItem CreateRewardItem(const ResourceQuantity& resourceQuantity) override;
    ResourceQuantity CreateResourceQuantity(const Reward& reward) override;
    bool TryCreateResourceId(const Reward& reward, std::optional<std::string>& resourceId) override;
    bool TryCreateResourceId(RewardType rewardType, std::optional<std::string>& resourceId) override;
    bool TryCreateReward(const PlayerResource& playerResource, std::optional<Reward>& reward) override;
    bool TryCreateReward(const ResourceQuantity& resourceQuantity, std::optional<Reward>& reward) override;
    bool TryCreateRewardItem(const ResourceQuantity& resourceQuantity, std::optional<ShopItem>& item) override;
    bool TryCreateResourceQuantity(const Reward& reward, std::optional<ResourceQuantity>& resourceQuantity) override;
    std::string TryCreateResourceId(const Reward& reward) override;
    std::string TryCreateResourceId(RewardType rewardType) override;
    std::optional<Reward> TryCreateReward(const PlayerResource& playerResource) override;
    std::optional<Reward> TryCreateReward(const ResourceQuantity& resourceQuantity) override;
    std::optional<ShopItem> TryCreateRewardItem(const ResourceQuantity& resourceQuantity) override;
    ResourceQuantity TryCreateResourceQuantity(const Reward& reward) override;

    virtual Reward CreateReward(const std::string& resourceId, int32_t amount);
    virtual ShopItem CreateRewardItem(const std::string& resourceId, int32_t amount);
    virtual bool TryCreateRewardItem(const std::string& resourceId, int32_t amount, std::optional<ShopItem>& item);
    void ValidateReward(const Reward& reward);

    static std::pair<RewardType, std::vector<std::string>> ConvertResourceIdToTypeAndData(
        const std::string& resourceId);

private:
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardsValidator> _validator;
    bool _rewardValidationEnabled = false;
};

}  // namespace Brask::Tezra::Resources::Commons::Rewards
