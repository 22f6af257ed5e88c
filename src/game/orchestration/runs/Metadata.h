#pragma once
// Free-form values of a run, by key ("EndDate", "HighScore", "level_id",
// "kickOutTime", "brandedSpellWasGiven"): a date-time, an int, a text or a
// flag each. Readers check for the key, and for the kind, first.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameStates {

using MetadataValue = std::variant<Runtime::DateTime, int32_t, std::string, bool>;
using Metadata = std::map<std::string, MetadataValue>;

// The value under `key` when it is there and of kind T; else null.
template <class T>
const T* TryGetMetadata(const Metadata& metadata, const std::string& key) {
    auto found = metadata.find(key);
    return found == metadata.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace Brask::Tezra::GameStates
