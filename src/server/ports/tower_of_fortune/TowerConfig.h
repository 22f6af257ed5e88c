#pragma once
// A data-driven tower of the Tower of Fortune: per floor, the chance of the pig card, the chance
// of a lucky draw and the reward cards that may be dealt. The game server delivers one per tower
// id, encrypted, in this JSON form; the tower's CSV mappers build the same model from an authored
// table. Declared here because the gateway's blueprint repository stores it; the Tower of Fortune
// subsystem is its owner and only user.
//
// Plain values; one thread at a time.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::RezidEdUrereru {

// The tower's id; its text is the id itself.
using TowerConfigId = std::string;
// A reward's id in its tower ("<floor>_<column header>"); capacity tracking keys on it. Empty
// for a reward made in place of a capped one.
using TowerRewardConfigId = std::string;

struct TowerRewardConfig {
    TowerRewardConfigId Id;
    // "RegularDraw", "LuckyDraw" or "JackpotReward".
    std::string Type;
    // The card tier as decimal text, or empty.
    std::string Tier;
    int32_t Amount = 0;
    // How many cards of this id the player may collect during a costume event before the
    // replacement is dealt; the largest value when none is set.
    int32_t Cap = std::numeric_limits<int32_t>::max();
    // The resource id of the reward.
    std::string Spec;
    // The resource id dealt instead once the reward is over its cap; empty for none.
    std::string ReplacementSpec;
    int32_t ReplacementAmount = 0;

    bool operator==(const TowerRewardConfig&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Type", s.Type);
        v("Tier", s.Tier);
        v("Amount", s.Amount);
        v("Cap", s.Cap);
        v("Spec", s.Spec);
        v("ReplacementSpec", s.ReplacementSpec);
        v("ReplacementAmount", s.ReplacementAmount);
    }
};
TEZRA_JSON_RECORD(TowerRewardConfig);

// A regular card holds its "RegularDraw" reward first and its "LuckyDraw" reward second; a
// jackpot card one "JackpotReward" reward.
struct TowerCardConfig {
    // The card's weight in the pick.
    int32_t Chance = 0;
    std::vector<TowerRewardConfig> Rewards;

    bool operator==(const TowerCardConfig&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Chance", s.Chance);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(TowerCardConfig);

struct TowerFloorConfig {
    // The floor's index, from 0.
    int32_t Number = 0;
    // Percent chance that a card of the floor is dealt as its lucky draw.
    int32_t LuckDrawChance = 0;
    // Percent chance of the pig card; 0 for a floor without one.
    int32_t PigChance = 0;
    std::vector<TowerCardConfig> Cards;

    bool operator==(const TowerFloorConfig&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Number", s.Number);
        v("LuckDrawChance", s.LuckDrawChance);
        v("PigChance", s.PigChance);
        v("Cards", s.Cards);
    }
};
TEZRA_JSON_RECORD(TowerFloorConfig);

class TowerConfig : public Brask::Commons::System::DataAccess::RepositoryItemBase<TowerConfigId> {
public:
    // In floor order.
    std::vector<TowerFloorConfig> Floors;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<TowerConfigId>::JsonFields(v, s);
        v("Floors", s.Floors);
    }
};
TEZRA_JSON_RECORD(TowerConfig);

}  // namespace Brask::Tezra::RezidEdUrereru
