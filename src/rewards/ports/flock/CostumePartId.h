#pragma once
// A hat part: a costume set and the bird that wears it. Its dictionary form is
// {"SetId": text, "BirdId": text}. Owned by the flock subsystem, which takes
// this declaration over.

#include <string>
#include <utility>

#include "rewards/core/RewardData.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Flock {

struct CostumePartId {
    std::string SetId;
    std::string BirdId;

    CostumePartId() = default;
    CostumePartId(std::string setId, std::string birdId) : SetId(std::move(setId)), BirdId(std::move(birdId)) {}
    CostumePartId(const GameServer::Common::Models::Costumes::CostumeSetId& setId,
                  const GameServer::Common::Models::Costumes::BirdIdV2& birdId)
        : SetId(setId.Value), BirdId(birdId.Value) {}

    bool operator==(const CostumePartId& other) const = default;

    Rewards::RewardData ToDictionary() const;
    // By key name; a missing key or an empty box leaves that part empty. A
    // value that is not text raises InvalidCastException.
    static CostumePartId FromDictionary(const Rewards::RewardData& data);
};

}  // namespace Brask::Tezra::Flock
