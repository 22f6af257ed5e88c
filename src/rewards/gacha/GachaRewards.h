/*
 * Splits a chest into constant answers and shared state. Each concrete class names its gacha type,
 * reward type, repick source and analytics change type through small overrides, while
 * GachaRewardBase keeps the costs and card lists and lends the lists to its behaviour for each
 * pick. PreVisualizeAsync comes first, since it sets up the source records; after that
 * OnUserPickCard moves the chest on, and the content, consumed cards and repick cost are read
 * again.
 */
#pragma once
// The chest rewards: opened on the handout screen by picking face-down cards
// one by one, with a rising gem cost for each repick. Generation, handout and
// analytics go through the chest's GachaRewardBehaviour.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/gacha/GachaRewardBehaviour.h"

namespace Brask::Tezra::Rewards::Gacha {

// The view of a chest that picking needs, kept apart from the general reward interface.
// OnUserPickCard changes the state behind Content, ConsumedContent and CurrentRepickCost, so
// values read before a pick are out of date after it.
class IGachaReward {
public:
    // Lets a chest be destroyed correctly through a pointer to this interface.
    virtual ~IGachaReward() = default;
    virtual Screens::GachaType GachaType() const = 0;
    // The gacha source built while the chest was prepared (null before).
    virtual RewardSourceInfoPtr RewardSourceInfo() const = 0;
    virtual const GachaContent& Content() const = 0;
    virtual const GachaContent& ConsumedContent() const = 0;
    virtual int32_t CurrentRepickCost() const = 0;
    virtual void SendAnalyticsForRepickState() = 0;
    virtual void OnUserPickCard(int32_t index) = 0;
};

// Stays abstract: a derived chest must at least supply GachaType, InventoryChangeType and
// RewardSource. RewardType has to be answered there as well, because the art id and the dictionary
// are built from it.
class GachaRewardBase : public IReward, public IRewardConsumableByUserAction, public IGachaReward {
public:
    // `birdType` is passed on to the behaviour and not stored here. An empty `repickCosts` is
    // accepted at this point and only fails once the cost is asked for.
    GachaRewardBase(Screens::GachaType gachaType, int32_t amount, std::vector<int32_t> repickCosts,
                    std::shared_ptr<Screens::IGachaController> gachaController, int32_t maximumNumberOfRewards,
                    std::string birdType);

    int32_t Amount() const override { return m_amount; }
    std::string RewardArtId() const override;
    // {"RewardType": the type's value, "Amount": amount}.
    RewardData ToDictionary() const override;

    Runtime::Task<void> PreVisualizeAsync(RewardSourceInfoPtr info, Runtime::CancellationToken token) override;
    // The event belongs to the behaviour, which is a member of this chest, so the returned
    // reference is valid only as long as the chest is.
    Runtime::EventSource<>& OnUserConsumeReward() override { return m_behaviour.OnUserConsumeReward(); }

    // Two similar names meet here: the behaviour's RewardSource() is the record of the first pick,
    // while this class's own RewardSource() is the enum value used for repicks.
    RewardSourceInfoPtr RewardSourceInfo() const override { return m_behaviour.RewardSource(); }
    // Returns the live list, not a snapshot. Picks modify it, so iterators, references to cards
    // and remembered positions must not be kept across OnUserPickCard.
    const GachaContent& Content() const override { return m_content; }
    const GachaContent& ConsumedContent() const override { return m_consumedContent; }
    // The cost at (picks - 1) clamped into the list: the first cost before
    // and after the first pick, the last once the list is used up.
    // ArgumentException for an empty list.
    int32_t CurrentRepickCost() const override;
    void SendAnalyticsForRepickState() override;
    // `index` is a position in Content() and must be below its size. The card received need not be
    // the one seen at that position beforehand.
    void OnUserPickCard(int32_t index) override;

    // Gives direct access to the behaviour. Calling its ConsumeContent with other lists would
    // leave this chest's lists, and so its repick cost, unchanged.
    GachaRewardBehaviour& GachaBehaviour() { return m_behaviour; }
    const GachaRewardBehaviour& GachaBehaviour() const { return m_behaviour; }
    // The change type of the chest's repick analytics.
    virtual Player::InventoryChangeType InventoryChangeType() const = 0;
    // The source given to the behaviour for repicks, not that of the handout which granted the
    // chest.
    virtual RewardModels::RewardSource RewardSource() const = 0;

private:
    // Ordered by repick: entry 0 is the price of the first repick, and the last entry applies to
    // every repick beyond the list.
    std::vector<int32_t> m_repickCosts;
    int32_t m_amount;
    GachaContent m_content;
    // Its size serves as the pick count for both the cost and the analytics, so nothing but picked
    // cards may be added.
    GachaContent m_consumedContent;
    GachaRewardBehaviour m_behaviour;
};

class FreeGachaReward final : public GachaRewardBase {
public:
    FreeGachaReward(int32_t amount, std::vector<int32_t> repickCosts,
                    std::shared_ptr<Screens::IGachaController> gachaController, int32_t maximumNumberOfRewards);
    Screens::GachaType GachaType() const override { return Screens::GachaType::Free; }
    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::FreeGacha; }
    RewardModels::RewardSource RewardSource() const override { return RewardModels::RewardSource::FreeGacha; }
    // The type needs its Player:: prefix, because inside the class the plain name refers to this
    // method. The same holds for the Screens and RewardModels types above.
    Player::InventoryChangeType InventoryChangeType() const override {
        return Player::InventoryChangeType::FreeGachaCardRepick;
    }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
};

class PremiumGachaReward final : public GachaRewardBase {
public:
    PremiumGachaReward(int32_t amount, std::vector<int32_t> repickCosts,
                       std::shared_ptr<Screens::IGachaController> gachaController, int32_t maximumNumberOfRewards);
    Screens::GachaType GachaType() const override { return Screens::GachaType::Premium; }
    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::PremiumGacha; }
    RewardModels::RewardSource RewardSource() const override { return RewardModels::RewardSource::PremiumGacha; }
    Player::InventoryChangeType InventoryChangeType() const override {
        return Player::InventoryChangeType::PremiumGachaCardRepick;
    }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
};

// Mixes two vocabularies: the reward type is LegendaryGacha, but gacha type, reward source and
// change type use the Epic entries. Code that matches chests by one of these values has to use the
// right name for it.
class LegendaryGachaReward final : public GachaRewardBase {
public:
    LegendaryGachaReward(int32_t amount, std::vector<int32_t> repickCosts,
                         std::shared_ptr<Screens::IGachaController> gachaController, int32_t maximumNumberOfRewards);
    Screens::GachaType GachaType() const override { return Screens::GachaType::Epic; }
    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::LegendaryGacha; }
    RewardModels::RewardSource RewardSource() const override { return RewardModels::RewardSource::EpicGacha; }
    Player::InventoryChangeType InventoryChangeType() const override {
        return Player::InventoryChangeType::EpicGachaCardRepick;
    }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
};

class BlackBoxReward final : public GachaRewardBase {
public:
    BlackBoxReward(int32_t amount, std::vector<int32_t> repickCosts,
                   std::shared_ptr<Screens::IGachaController> gachaController, int32_t maximumNumberOfRewards);
    Screens::GachaType GachaType() const override { return Screens::GachaType::BlackBox; }
    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::BlackBox; }
    RewardModels::RewardSource RewardSource() const override { return RewardModels::RewardSource::BlackBox; }
    Player::InventoryChangeType InventoryChangeType() const override {
        return Player::InventoryChangeType::BlackBoxRepick;
    }
    std::string RewardName() const override;
    std::string RewardDescription() const override { return ""; }
};

// The chest of a bird card's level-up; its cards are that bird's feathers.
class FeatherBonusGachaReward final : public GachaRewardBase {
public:
    // `cardIdentifier` is the bird whose feathers the chest holds; it ends up as BirdType() and as
    // the dictionary's "Identifier".
    FeatherBonusGachaReward(std::string cardIdentifier, int32_t amount, std::vector<int32_t> repickCosts,
                            std::shared_ptr<Screens::IGachaController> gachaController, int32_t maximumNumberOfRewards);
    Screens::GachaType GachaType() const override { return Screens::GachaType::Custom; }
    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::CustomGacha; }
    // Only the source and the change type name the feather bonus; the gacha type and the reward
    // type are the general Custom entries.
    RewardModels::RewardSource RewardSource() const override { return RewardModels::RewardSource::FeatherBonus; }
    Player::InventoryChangeType InventoryChangeType() const override {
        return Player::InventoryChangeType::FeatherBonusCardRepick;
    }
    std::string RewardName() const override;
    std::string RewardDescription() const override { return ""; }
    // Adds "Identifier": the bird.
    RewardData ToDictionary() const override;
    // Refers to the string inside the behaviour, so copy it if it must outlive the chest.
    const std::string& BirdType() const { return GachaBehaviour().BirdType(); }
};

}  // namespace Brask::Tezra::Rewards::Gacha
