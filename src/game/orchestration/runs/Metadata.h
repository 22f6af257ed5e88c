#pragma once
// Free-form values of a run, by key ("EndDate", "HighScore", "level_id",
// "kickOutTime", "brandedSpellWasGiven", "RoomRewards"): a date-time, an int,
// a text, a flag or a list of ints each. Readers check for the key, and for the
// kind, first.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameStates {

using MetadataValue = std::variant<Runtime::DateTime, int32_t, std::string, bool, std::vector<int32_t>>;
using Metadata = std::map<std::string, MetadataValue>;

// The value under `key` when it is there and of kind T; else null.
template <class T>
const T* TryGetMetadata(const Metadata& metadata, const std::string& key) {
    auto found = metadata.find(key);
    return found == metadata.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace Brask::Tezra::GameStates
