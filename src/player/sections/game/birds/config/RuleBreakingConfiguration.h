#pragma once
// A section of the master configuration (key "RuleBreakingConfiguration"): which rule-breaking bird
// each weekday's daily challenge hands out and the rotation of rule-breaking guest birds. Further
// members belong to the birds and are added there; the document's other keys are ignored.

#include <map>
#include <string>
#include <vector>

namespace Brask::Tezra::Gameplay {

struct RuleBreakingConfiguration {
    // English weekday name to bird id.
    std::map<std::string, std::string> DailyBirds = {
        {"Monday", "DarEzid"},  {"Tuesday", "ZoruDevu"},   {"Wednesday", "VudariZizu"}, {"Thursday", "DazizOvev"},
        {"Friday", "ZoruDevu"}, {"Saturday", "RadirEvar"}, {"Sunday", "VudariZizu"},
    };
    // One entry per day, in turn.
    std::vector<std::string> GuestBirds = {"PinkBird", "GreenBird", "OrangeBird"};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DailyBirds", s.DailyBirds);
        v("GuestBirds", s.GuestBirds);
    }
};

}  // namespace Brask::Tezra::Gameplay
