#pragma once
// A costume part: a hat set and the bird that wears it, a value copied by value. Two parts are
// equal when both members are ordinally equal. In the saved player document it is {"SetId",
// "BirdId"}; the level-definition JSON writes it through CostumePartIdConverter as {"BirdId",
// "SetId"}; the reward model keeps its dictionary form (rewards/ports/flock/CostumePartId.h).

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "runtime/OrderedDictionary.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Costumes {

struct CostumePartId {
    std::string SetId;
    std::string BirdId;

    CostumePartId() = default;
    CostumePartId(std::string setId, std::string birdId) : SetId(std::move(setId)), BirdId(std::move(birdId)) {}
    CostumePartId(const GameServer::Common::Models::Costumes::CostumeSetId& setId,
                  const GameServer::Common::Models::Costumes::BirdIdV2& birdId)
        : SetId(setId.Value), BirdId(birdId.Value) {}

    static CostumePartId Empty() { return {}; }
    // Neither member empty.
    bool IsValid() const { return !SetId.empty() && !BirdId.empty(); }
    bool operator==(const CostumePartId&) const = default;

    // "SetId: <set>, BirdId: <bird>".
    std::string ToString() const { return "SetId: " + SetId + ", BirdId: " + BirdId; }
    // {"SetId": set, "BirdId": bird}.
    Runtime::OrderedDictionary<std::string, std::string> ToDictionary() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SetId", s.SetId);
        v("BirdId", s.BirdId);
    }
};

// The converter of the game's pretty JSON (and the level-definition cloner): writes a part as a
// dictionary of "BirdId" then "SetId", and reads it from a dictionary that must hold both.
class CostumePartIdConverter {
public:
    static bool CanConvert(const std::string& typeName);
    static Runtime::OrderedDictionary<std::string, std::string> Write(const CostumePartId& value);
    // KeyNotFoundException when a key is missing.
    static CostumePartId Read(const Runtime::OrderedDictionary<std::string, std::string>& dictionary);
    // InvalidOperationException "Can not write type: <name>" / "Can not read type: <name>" for any
    // type but CostumePartId.
    static void CheckWritable(const std::string& typeName);
    static void CheckReadable(const std::string& typeName);
    static constexpr const char* kTypeName = "CostumePartId";
};

}  // namespace Brask::Tezra::Costumes

template <>
struct std::hash<Brask::Tezra::Costumes::CostumePartId> {
    size_t operator()(const Brask::Tezra::Costumes::CostumePartId& id) const noexcept {
        return std::hash<std::string>{}(id.SetId) ^ std::hash<std::string>{}(id.BirdId);
    }
};
