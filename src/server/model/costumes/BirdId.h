/*
 * Pairs a bird's text id with its kind, gives the pair a JSON form, and declares the abstract
 * source that returns lists of such pairs.
 */
#pragma once
// Deprecated bird identifiers (the bird definitions replace them) and their
// repository.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

enum class BirdType : int32_t { Core = 1, Guest = 2 };
TEZRA_ENUM(BirdType, Core, Guest)

struct BirdId {
    std::string Id;
    // Starts as 0, which is neither Core nor Guest, so an unset kind matches no named member.
    Costumes::BirdType BirdType{};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("BirdType", s.BirdType);
    }
};
TEZRA_JSON_RECORD(BirdId);

class IBirdIdRepository {
public:
    virtual ~IBirdIdRepository() = default;
    virtual std::vector<BirdId> Get() = 0;
    virtual std::vector<BirdId> Get(BirdType birdType) = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
