/*
 * Supplies the key of each built-in reward kind. Resource rewards build a ResourceId and share one
 * ToVerboseString that returns its text; the other kinds return their configured text unchanged,
 * except the event ticket, whose key is composed by the mapper.
 */
#include "server/model/rewards/RewardBase.h"

#include "server/model/rewards/EventTicketRewardIdMapper.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

// ResourceId() is virtual, so the concrete reward decides the text and its key cannot drift from
// its resource name.
std::string ResourceRewardBase::ToVerboseString() const { return ResourceId().ToString(); }

Rewards::ResourceId ArenaReward::ResourceId() const { return Rewards::ResourceId(ArenaRewardType); }

Rewards::ResourceId DuplicateCostumeCoinsReward::ResourceId() const {
    return Rewards::ResourceId(DuplicateCostumeCoinsRewardType);
}

Rewards::ResourceId SeasonPassReward::ResourceId() const { return Rewards::ResourceId(SeasonPassRewardType); }

// The season is part of the name, so each season's points are a resource of their own.
Rewards::ResourceId SeasonPassPointsReward::ResourceId() const {
    return Rewards::ResourceId(VerbosePrefix + SeasonId.ToString());
}

std::string DuplicateCostumeReward::ToVerboseString() const { return DuplicateCostumeRewardType; }

std::string EagleCoinReward::ToVerboseString() const { return EagleCoinRewardType; }

std::string EaglePointReward::ToVerboseString() const { return EaglePointRewardType; }

std::string EventReward::ToVerboseString() const { return EventRewardType; }

std::string ExtraCardReward::ToVerboseString() const { return ExtraCardRewardType; }

std::string FoodReward::ToVerboseString() const { return FoodRewardType; }

std::string GachaReward::ToVerboseString() const { return GachaRewardType; }

std::string InfiniteHeartsReward::ToVerboseString() const { return InfiniteHeartsRewardType; }

std::string RainbowFeatherReward::ToVerboseString() const { return FeatherRewardType; }

std::string RandomFeatherReward::ToVerboseString() const { return FeatherRewardType; }

std::string SagaEnergyReward::ToVerboseString() const { return SagaEnergyRewardType; }

std::string SpellReward::ToVerboseString() const { return SpellRewardType; }

std::string TofReward::ToVerboseString() const { return TofRewardType; }

std::string WalletReward::ToVerboseString() const { return WalletRewardType; }

// Goes through the mapper so that RewardId(ToVerboseString()) equals
// EventTicketRewardIdMapper::ToId(EventType).
std::string EventTicketReward::ToVerboseString() const { return EventTicketRewardIdMapper::ToVerboseId(EventType); }

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
