#pragma once
// What the player data patcher reads of the saga's level resources: the
// chapters in order, each chapter's levels in order, and each level's id and
// pickups. The saga's level catalogue implements it and puts it into the
// service locator while its container lives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::Levels {

enum class LevelPickupType {
    Card = 0,
    Spell = 1,
    MysteryCard = 2,
    Arena = 3,
    BirdBack = 4,
    LevellingBird = 5,
    Token = 6,
    FeatureUnlock = 7,
    GuestBirdKey = 8,
    InfiniteHearts = 9,
    Costume = 10,
    HardCurrency = 11,
    Feathers = 12,
    RainbowFeathers = 13,
    BlackPearl = 14,
    FreeBirdToken = 15,
    BirdUnlock = 16,
    SagaEnergy = 17,
};
TEZRA_ENUM(LevelPickupType, Card, Spell, MysteryCard, Arena, BirdBack, LevellingBird, Token, FeatureUnlock,
           GuestBirdKey, InfiniteHearts, Costume, HardCurrency, Feathers, RainbowFeathers, BlackPearl, FreeBirdToken,
           BirdUnlock, SagaEnergy)

struct LevelPickup {
    LevelPickupType Type = LevelPickupType::Card;
    // A card id, or "" for an unspecified card.
    std::string Value;
    int32_t Count = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Value", s.Value);
        v("Count", s.Count);
    }
};

}  // namespace Brask::Tezra::Levels

namespace Brask::Tezra::Saga {

struct LevelMetaData {
    std::string ID;
    std::vector<Levels::LevelPickup> Pickups;
};

struct ChapterLevels {
    std::vector<LevelMetaData> Levels;
};

class ILevelResources {
public:
    virtual ~ILevelResources() = default;
    // The saga's chapters in order, as opaque chapter indexes.
    virtual std::vector<int32_t> GetChapters() const = 0;
    // A chapter's levels in order.
    virtual ChapterLevels GetLevels(int32_t chapter) const = 0;
};

}  // namespace Brask::Tezra::Saga
