#pragma once
// The feats section of the master configuration (key "FeatsConfiguration"): the feats in display
// order. The feats feature adds the rest of a feat's settings; the master data reads the title.

#include <string>
#include <vector>

namespace Brask::Tezra::Progression {

struct FeatConfiguration {
    // A localisation key ("Feat-Watch-Ad").
    std::string Title;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Title", s.Title);
    }
};

struct FeatsConfiguration {
    std::vector<FeatConfiguration> Feats;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Feats", s.Feats);
    }
};

}  // namespace Brask::Tezra::Progression
