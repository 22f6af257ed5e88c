#pragma once
// The mappers between a running climb (RezidEdUrereruGameState, its cards and rewards) and its
// saved form (PersistenceSaveState.h). Saving reads a reward's data form; restoring rebuilds every
// reward through the reward factory with the tower's reward source, and a card's kind comes only
// from the two known type names (anything else is a reward card).
//
// Main thread only. The mappers keep no state beyond what they are given.

#include <memory>
#include <optional>
#include <tuple>

#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "tower_of_fortune/glue/persistence/PersistenceSaveState.h"
#include "tower_of_fortune/model/RezidEdUrereruGameState.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState {

class PersistenceRewardMapper {
public:
    // The reward's type and the keys of its data form. A value of an unexpected kind under a key
    // counts as missing.
    PersistenceReward Map(const Rewards::IReward& reward) const;
    // The part named by a "CostumePartId" dictionary ("SetId", "BirdId"; a value that is not text
    // counts as empty).
    static Costumes::CostumePartId GetCostumePartId(const Rewards::RewardData& dictionary);
};

class PersistenceCardMapper {
public:
    using Dependencies = std::tuple<std::shared_ptr<PersistenceRewardMapper>>;

    explicit PersistenceCardMapper(std::shared_ptr<PersistenceRewardMapper> rewardMapper);

    PersistenceCard Map(const Cards::Card& card) const;
    // The reward card's type name for a reward card, the pig card's for any other card (a pig
    // detector therefore comes back as a pig).
    static std::string GetCardType(const Cards::Card& card);
    // A reward card's reward as stored; the empty record for other cards and a card without one.
    PersistenceReward GetReward(const Cards::Card& card) const;

private:
    std::shared_ptr<PersistenceRewardMapper> m_rewardMapper;
};

class PersistenceSaveStateMapper {
public:
    using Dependencies = std::tuple<std::shared_ptr<PersistenceCardMapper>, std::shared_ptr<PersistenceRewardMapper>>;

    PersistenceSaveStateMapper(std::shared_ptr<PersistenceCardMapper> cardMapper,
                               std::shared_ptr<PersistenceRewardMapper> rewardMapper);

    // The run-state members; Id, PlayerId, SaveTime and PigHasBeenSkippedOnCurrentFloor stay empty
    // for the handler to fill.
    PersistenceSaveState Map(const RezidEdUrereruGameState& state) const;

private:
    std::shared_ptr<PersistenceCardMapper> m_cardMapper;
    std::shared_ptr<PersistenceRewardMapper> m_rewardMapper;
};

class RezidEdUrereruGameStateMapper {
public:
    using Dependencies = std::tuple<std::shared_ptr<Rewards::IRewardFactory>>;

    explicit RezidEdUrereruGameStateMapper(std::shared_ptr<Rewards::IRewardFactory> rewardFactory);

    // A new run state with the stored members and new lists in stored order. Errors of the reward
    // factory pass through.
    RezidEdUrereruGameState Map(const PersistenceSaveState& saveState) const;

private:
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

// A pig card for the pig card's type name, otherwise a reward card.
Cards::CardPtr ToCard(const PersistenceCard& card, Rewards::IRewardFactory& rewardFactory);
std::shared_ptr<Cards::PigCard> ToPigCard(const PersistenceCard& card);
std::shared_ptr<Cards::RewardCard> ToRewardCard(const PersistenceCard& card, Rewards::IRewardFactory& rewardFactory);
// The stored reward rebuilt by the factory with the source RezidEdUrereru and the stored keys that
// are present (texts only when not empty).
Rewards::RewardPtr ToReward(const PersistenceReward& persistenceReward, Rewards::IRewardFactory& rewardFactory);

}  // namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState
