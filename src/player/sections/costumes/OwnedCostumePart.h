#pragma once
// One entry of the player's costume inventory: a hat part, how many the player holds (an entry
// below 1 counts as not owned) and its evolution tier. Its keys are the member names.

#include <cstdint>
#include <string>
#include <utility>

#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {

struct OwnedCostumePart {
    std::string SetId;
    std::string BirdId;
    int32_t Amount = 1;
    GameServer::Common::Models::Costumes::CostumeEvolutionTier EvolutionTier =
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;

    OwnedCostumePart() = default;
    OwnedCostumePart(std::string setId, std::string birdId, int32_t amount,
                     GameServer::Common::Models::Costumes::CostumeEvolutionTier evolutionTier)
        : SetId(std::move(setId)), BirdId(std::move(birdId)), Amount(amount), EvolutionTier(evolutionTier) {}

    bool operator==(const OwnedCostumePart&) const = default;
    bool HasSameCostumePartId(const OwnedCostumePart& other) const {
        return BirdId == other.BirdId && SetId == other.SetId;
    }
    CostumePartId ToCostumePartId() const { return CostumePartId(SetId, BirdId); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SetId", s.SetId);
        v("BirdId", s.BirdId);
        v("Amount", s.Amount);
        v("EvolutionTier", s.EvolutionTier);
    }
};

}  // namespace Brask::Tezra::Costumes
