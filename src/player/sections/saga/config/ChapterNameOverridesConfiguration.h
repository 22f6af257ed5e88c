#pragma once
// A section of the master configuration (key "ChapterNameOverridesConfiguration"): the name keys
// that replace chapters' own names on the map's chapter signs, by chapter id.

#include <map>
#include <optional>
#include <string>

namespace Brask::Tezra::Saga {

struct ChapterNameOverridesConfiguration {
    // Chapter id to localisation key; absent by default.
    std::optional<std::map<std::string, std::string>> Overrides;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Overrides", s.Overrides);
    }
};

}  // namespace Brask::Tezra::Saga
