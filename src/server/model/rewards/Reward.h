#pragma once
// The reward records shared with the game server: a reward of a kind with an
// amount and kind-specific data, and an amount of a reward definition
// (RewardQuantity), optionally with what replaces it when it cannot be
// granted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/rewards/RewardId.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

struct Reward {
    RewardType Type = RewardType::HardCurrency;
    int32_t Quantity = 0;
    // A spell identifier, a costume id, a bird id, an event id, by kind.
    std::vector<std::string> RewardData;

    // A copy with its own data list.
    Reward Clone() const { return *this; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Quantity", s.Quantity);
        v("RewardData", s.RewardData);
    }
};
TEZRA_JSON_RECORD(Reward);

struct RewardQuantity {
    RewardId Id;
    int32_t Quantity = 0;

    RewardQuantity() = default;
    RewardQuantity(RewardId id, int32_t quantity) : Id(id), Quantity(quantity) {}

    bool operator==(const RewardQuantity& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Quantity", s.Quantity);
    }
};
TEZRA_JSON_RECORD(RewardQuantity);

// What is granted, and what is granted instead when that cannot be (an item
// the player already owns).
struct RewardQuantityWithReplacement {
    RewardQuantity Reward;
    std::optional<RewardQuantity> ReplacementReward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Reward", s.Reward);
        v("ReplacementReward", s.ReplacementReward);
    }
};
TEZRA_JSON_RECORD(RewardQuantityWithReplacement);

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards

template <>
struct std::hash<Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity& value) const noexcept {
        return std::hash<Brask::Tezra::GameServer::Common::Models::Rewards::RewardId>()(value.Id) * 31 +
               std::hash<int32_t>()(value.Quantity);
    }
};
