/*
 * Declares two claimable hat rewards that share a costume inventory controller and differ in what
 * a claim does. One adds a part, the other also lifts that part to a chosen evolution tier. Both
 * are built with their services first and filled through setters afterwards, so the part id, and
 * for evolutions the target tier, must be set before Consume or ToDictionary is called. Texts,
 * source and replacement are plain stored data that the claim itself does not read.
 */
#pragma once
// Hat rewards: one costume part, plainly or at a target evolution tier.
// Consuming them updates the costume inventory and reports to the season
// pass's quests (skipped without a quest processor).
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/costumes/CostumeServices.h"

namespace Brask::Tezra::Rewards::Classes {

// The services come in through the constructor and the data through setters, so a fresh object is
// incomplete: its part id is default constructed and its amount is 0.
class CostumeReward final : public IReward, public IRewardConsumableBySystem, public ICostumeReward {
public:
    // The controller is used without a null check when the reward is consumed, so it has to be
    // present by then.
    explicit CostumeReward(std::shared_ptr<Costumes::ICostumeInventoryController> costumeController)
        : m_costumeController(std::move(costumeController)) {}

    RewardModels::RewardType RewardType() const override { return m_rewardType; }
    // The type can be changed and is what ToDictionary writes; Consume does the same work whatever
    // it is.
    void SetRewardType(RewardModels::RewardType type) { m_rewardType = type; }
    int32_t Amount() const override { return m_amount; }
    // The amount is for display and for the dictionary. Consume adds one part and does not
    // multiply by it.
    void SetAmount(int32_t amount) { m_amount = amount; }
    std::string RewardName() const override { return m_rewardName; }
    void SetRewardName(std::string name) { m_rewardName = std::move(name); }
    const std::string& HatSetName() const { return m_hatSetName; }
    void SetHatSetName(std::string name) { m_hatSetName = std::move(name); }
    std::string RewardDescription() const override { return m_rewardDescription; }
    void SetRewardDescription(std::string description) { m_rewardDescription = std::move(description); }
    // This is the stored source of the reward. Consume takes its source from the argument, not
    // from here.
    RewardModels::RewardSource RewardSource() const { return m_rewardSource; }
    void SetRewardSource(RewardModels::RewardSource source) { m_rewardSource = source; }
    Brask::Tezra::Costumes::CostumePartId CostumePartId() const override { return m_costumePartId; }
    void SetCostumePartId(Brask::Tezra::Costumes::CostumePartId partId) { m_costumePartId = std::move(partId); }
    // Null unless a replacement was set. Consume does not look at it, so swapping a reward for its
    // replacement is up to the caller.
    RewardPtr ReplacementReward() const override { return m_replacementReward; }
    void SetReplacementReward(RewardPtr replacement) { m_replacementReward = std::move(replacement); }

    // One fixed art id for all costume parts; the part itself is told apart through CostumePartId.
    std::string RewardArtId() const override { return "Costume"; }
    // {"RewardType": value, "Amount", "CostumePartId": {"SetId", "BirdId"}}.
    RewardData ToDictionary() const override;
    // Never stacks.
    bool TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const override;
    // Adds the part, then reports to quests. The source is passed on to the inventory as it is,
    // and the callback is not called.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    std::shared_ptr<Costumes::ICostumeInventoryController> m_costumeController;
    RewardModels::RewardType m_rewardType = RewardModels::RewardType::Costume;
    // Starts at 0, so a reward whose amount was not set is written with "Amount" 0.
    int32_t m_amount = 0;
    std::string m_rewardName;
    std::string m_hatSetName;
    std::string m_rewardDescription;
    RewardModels::RewardSource m_rewardSource = RewardModels::RewardSource::ArenaReward;
    Brask::Tezra::Costumes::CostumePartId m_costumePartId;
    RewardPtr m_replacementReward;
};

// Unlike CostumeReward, its type and amount are fixed, so they have no setters and no fields.
class CostumeEvolutionReward final : public IReward,
                                     public IRewardConsumableBySystem,
                                     public ICostumeReward,
                                     public ICostumeEvolutionReward {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    // The first two services are required by Consume; the event manager may be null, which leaves
    // out the upgrade events but not the upgrades.
    CostumeEvolutionReward(std::shared_ptr<Costumes::IEvolutionController> evolutionController,
                           std::shared_ptr<Costumes::ICostumeInventoryController> costumeController,
                           std::shared_ptr<GameStates::IEventManager> eventManager)
        : m_evolutionController(std::move(evolutionController)),
          m_costumeController(std::move(costumeController)),
          m_eventManager(std::move(eventManager)) {}

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::CostumeEvolution; }
    // One part is raised to one tier, so the amount is the constant 1, the same number
    // ToDictionary writes.
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return m_rewardName; }
    void SetRewardName(std::string name) { m_rewardName = std::move(name); }
    std::string RewardDescription() const override { return m_rewardDescription; }
    void SetRewardDescription(std::string description) { m_rewardDescription = std::move(description); }
    RewardModels::RewardSource RewardSource() const { return m_rewardSource; }
    void SetRewardSource(RewardModels::RewardSource source) { m_rewardSource = source; }
    Brask::Tezra::Costumes::CostumePartId CostumePartId() const override { return m_costumePartId; }
    void SetCostumePartId(Brask::Tezra::Costumes::CostumePartId partId) { m_costumePartId = std::move(partId); }
    RewardPtr ReplacementReward() const override { return m_replacementReward; }
    void SetReplacementReward(RewardPtr replacement) { m_replacementReward = std::move(replacement); }
    // The tier to end at, not the number of upgrades: a part that already has this tier gets no
    // upgrade.
    CostumeEvolutionTier TargetEvolutionTier() const override { return m_targetEvolutionTier; }
    void SetTargetEvolutionTier(CostumeEvolutionTier tier) { m_targetEvolutionTier = tier; }

    // The same art id as a plain costume, so art alone does not show the evolution.
    std::string RewardArtId() const override { return "Costume"; }
    // {"RewardType": CostumeEvolution, "Amount": 1, "Evolution", "CostumePartId"}.
    RewardData ToDictionary() const override;
    // Adds the part when it is not owned, then upgrades it tier by tier up to
    // the target, one upgrade event (and quest report) per tier.
    // InvalidOperationException when the target cannot be reached; the
    // upgrades made stay.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    std::shared_ptr<Costumes::IEvolutionController> m_evolutionController;
    std::shared_ptr<Costumes::ICostumeInventoryController> m_costumeController;
    // May be null.
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::string m_rewardName;
    std::string m_rewardDescription;
    RewardModels::RewardSource m_rewardSource = RewardModels::RewardSource::ArenaReward;
    Brask::Tezra::Costumes::CostumePartId m_costumePartId;
    RewardPtr m_replacementReward;
    // With the default target Basic, consuming adds a part that is not owned and upgrades nothing,
    // because the upgrade loop starts at Basic or at the owned tier.
    CostumeEvolutionTier m_targetEvolutionTier = CostumeEvolutionTier::Basic;
};

}  // namespace Brask::Tezra::Rewards::Classes
