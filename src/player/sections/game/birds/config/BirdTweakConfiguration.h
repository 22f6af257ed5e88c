#pragma once
// A section of the master configuration (key "BirdTweakConfiguration"): alternate templates of
// the launched birds, by card template identifier; empty by default.

#include <map>
#include <string>

namespace Brask::Tezra::Gameplay {

struct BirdTweakConfiguration {
    // Card template identifier to template path.
    std::map<std::string, std::string> AlternatePrefabs;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AlternatePrefabs", s.AlternatePrefabs);
    }
};

}  // namespace Brask::Tezra::Gameplay
