#pragma once
// The names of hat upgrades: "Hat-Upgrade" and "Hat-Upgrade-Description-" +
// the bird's name, each formatted with the localised set name. Owned by the
// costumes subsystem, which takes it over.
//
// Main thread only.

#include <map>
#include <string>

#include "bootstrap/localization/LocalizationStore.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Costumes {

class CostumeEvolutionLocalizationHelper {
public:
    std::string GetEvolutionName(const Brask::Tezra::Costumes::CostumePartId& part) const {
        return Frameworks::Localization::LocalizationStore::Format("Hat-Upgrade", {SetName(part)});
    }
    // KeyNotFoundException for a bird outside the names table.
    std::string GetEvolutionDescription(const Brask::Tezra::Costumes::CostumePartId& part) const {
        return Frameworks::Localization::LocalizationStore::Format("Hat-Upgrade-Description-" + BirdName(part.BirdId),
                                                                   {SetName(part)});
    }

private:
    static std::string SetName(const Brask::Tezra::Costumes::CostumePartId& part) {
        return Frameworks::Localization::LocalizationStore::Get("SetName-" + part.SetId, true);
    }
    static const std::string& BirdName(const std::string& birdId) {
        static const std::map<std::string, std::string> names{
            {"DarEzid", "Korrin"},   {"ZoruDevu", "Trivo"},    {"RadirEvar", "Dunmor"},      {"VudariZizu", "Zipp"},
            {"DazizOvev", "Wrenna"}, {"PurpleBird", "Quilla"}, {"BrumbleBird", "Brumble"},   {"OrangeBird", "Pellow"},
            {"PinkBird", "Pinka"},   {"GreenBird", "Porrik"},  {"SnortleyBird", "Snortley"}, {"LyssaBird", "Lyssa"}};
        auto found = names.find(birdId);
        if (found == names.end()) {
            throw Runtime::KeyNotFoundException("The given key '" + birdId + "' was not present in the dictionary.");
        }
        return found->second;
    }
};

}  // namespace Brask::Tezra::Costumes
