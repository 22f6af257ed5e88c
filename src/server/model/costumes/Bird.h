#pragma once
// The server model's record of one released bird. The client reads the released birds as BirdId
// values (BirdId.h); this fuller record is only carried.

#include <optional>
#include <string>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

// The server's description of one released bird.
struct Bird {
    std::string Id;
    Runtime::DateTime CreatedAt;
    std::optional<Runtime::DateTime> ModifiedAt;
    // A dotted version: major.minor, optionally .build and .revision.
    std::string MinimumSupportedVersion;
    Costumes::BirdType BirdType{};
    Runtime::DateTime ReleaseDate;

    // MinimumSupportedVersion read; build and revision are -1 when not given. ArgumentException for
    // fewer than two or more than four parts, FormatException for a part that is not a number,
    // OverflowException for one past the 32-bit range.
    Events::ClientVersion MinimumVersion() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("CreatedAt", s.CreatedAt);
        v("ModifiedAt", s.ModifiedAt);
        v("MinimumSupportedVersion", s.MinimumSupportedVersion);
        v("BirdType", s.BirdType);
        v("ReleaseDate", s.ReleaseDate);
    }
};
TEZRA_JSON_RECORD(Bird);

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
