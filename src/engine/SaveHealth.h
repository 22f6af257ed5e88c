#pragma once
// What the run could not save. Each store reports the outcome of every write
// of a thing it keeps (a preference file, a stored value) under that thing's
// name; the last outcome of each name counts, so a failed write that a later
// one mends is forgotten. The client's end reads the names still unsaved.
//
// Any thread.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class SaveHealth {
public:
    static void Saved(const std::string& what);
    static void Failed(const std::string& what, const std::string& why);
    // Each name whose last write failed, with why, in the order of first failure.
    static std::vector<std::pair<std::string, std::string>> Unsaved();
    // "progress could not be saved: NAME (why), ..."; nothing when everything is saved.
    static std::optional<std::string> Summary();
    static void Reset();
};

}  // namespace Engine
