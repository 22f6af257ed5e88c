#pragma once
// Identifiers of costumes (hats): the costume set, the bird, and a costume
// of a set for one bird in one evolution tier. CostumeSetId and BirdIdV2
// compare their text ordinally; in JSON they are bare strings where
// identifiers are bare, else {"Value": ...}.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

// Rarity tiers; there is no 4.
enum class CostumeTierId : int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Magical = 3,
    Exotic = 5,
    Legendary = 6,
    Vaunty = 7
};
TEZRA_ENUM(CostumeTierId, Common, Uncommon, Rare, Magical, Exotic, Legendary, Vaunty)

enum class CostumeEvolutionTier : int32_t { Basic = 0, Upgraded = 1, Final = 2 };
TEZRA_ENUM(CostumeEvolutionTier, Basic, Upgraded, Final)

struct CostumeSetId {
    std::string Value;

    CostumeSetId() = default;
    explicit CostumeSetId(std::string value) : Value(std::move(value)) {}

    const std::string& ToString() const { return Value; }
    bool operator==(const CostumeSetId& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.Value);
    }
};
TEZRA_JSON_RECORD(CostumeSetId);

struct BirdIdV2 {
    std::string Value;

    BirdIdV2() = default;
    explicit BirdIdV2(std::string value) : Value(std::move(value)) {}

    const std::string& ToString() const { return Value; }
    bool operator==(const BirdIdV2& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.Value);
    }
};
TEZRA_JSON_RECORD(BirdIdV2);

// Equal when all three parts are. Its text, also written as "Value", is
// "<set>-<bird>-<tier name>" (hatA-birdB-Final).
struct CostumeId {
    CostumeSetId SetId;
    BirdIdV2 BirdId;
    CostumeEvolutionTier EvolutionTierId = CostumeEvolutionTier::Basic;

    CostumeId() = default;
    CostumeId(CostumeSetId setId, BirdIdV2 birdId, CostumeEvolutionTier evolutionTierId = CostumeEvolutionTier::Basic)
        : SetId(std::move(setId)), BirdId(std::move(birdId)), EvolutionTierId(evolutionTierId) {}

    std::string Value() const;
    std::string ToString() const { return Value(); }
    bool operator==(const CostumeId& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SetId", s.SetId);
        v("BirdId", s.BirdId);
        v("EvolutionTierId", s.EvolutionTierId);
        if constexpr (std::is_const_v<Self>) v("Value", s.Value());
    }
};
TEZRA_JSON_RECORD(CostumeId);

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes

template <>
struct std::hash<Brask::Tezra::GameServer::Common::Models::Costumes::CostumeSetId> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Models::Costumes::CostumeSetId& id) const noexcept {
        return std::hash<std::string>()(id.Value);
    }
};

template <>
struct std::hash<Brask::Tezra::GameServer::Common::Models::Costumes::BirdIdV2> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Models::Costumes::BirdIdV2& id) const noexcept {
        return std::hash<std::string>()(id.Value);
    }
};

template <>
struct std::hash<Brask::Tezra::GameServer::Common::Models::Costumes::CostumeId> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Models::Costumes::CostumeId& id) const noexcept {
        return std::hash<std::string>()(id.Value());
    }
};
