#pragma once
// Free-form values of a run, by key ("EndDate", "HighScore", "level_id",
// "kickOutTime", "brandedSpellWasGiven", "RoomRewards", "TournamentId",
// "BracketEventState", "accumulatedGemsSpent", "opponentRun"): a date-time, an int, a text, a flag, a
// list of ints, a GUID, a bracket round's state, a list of gems-spent entries or an arena opponent's
// recorded run each. Readers check for the key, and
// for the kind, first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/birds/RunRecords.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Competitive {
struct ArenaRunRecording;
}
namespace Brask::Tezra::Events {
struct BracketTournamentRunEventState;
}

namespace Brask::Tezra::GameStates {

using MetadataValue =
    std::variant<Runtime::DateTime, int32_t, std::string, bool, std::vector<int32_t>, Runtime::Guid,
                 std::shared_ptr<const Events::BracketTournamentRunEventState>, std::vector<Run::LevelGemsSpentEntry>,
                 std::shared_ptr<const Competitive::ArenaRunRecording>>;
using Metadata = std::map<std::string, MetadataValue>;

// The value under `key` when it is there and of kind T; else null.
template <class T>
const T* TryGetMetadata(const Metadata& metadata, const std::string& key) {
    auto found = metadata.find(key);
    return found == metadata.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace Brask::Tezra::GameStates
