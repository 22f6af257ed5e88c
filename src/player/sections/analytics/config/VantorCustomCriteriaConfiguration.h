#pragma once
// The targeting criteria's section of the master configuration (key
// "VantorCustomCriteriaConfiguration"): per criteria type name, the bird ids whose criteria are
// reported. Keys that name no criteria type are never read.

#include <map>
#include <string>
#include <vector>

namespace Brask::Tezra::Analytics {

struct VantorCustomCriteriaConfiguration {
    std::map<std::string, std::vector<std::string>> CustomCriteria{
        {"BirdFlockpower",
         {"DarEzid", "VudariZizu", "ZoruDevu", "RadirEvar", "PurpleBird", "DazizOvev", "BrumbleBird", "PinkBird",
          "GreenBird", "OrangeBird", "SnortleyBird"}},
        {"CardLevel", {"LyssaBird"}},
    };

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CustomCriteria", s.CustomCriteria);
    }
};

}  // namespace Brask::Tezra::Analytics
