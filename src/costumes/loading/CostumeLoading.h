#pragma once
// What the costume controller uses of the costume loader (which reads the sets' bundles) and of
// the localisation override of the costume texts.
//
// Main thread only.

#include <string>

#include "flock/costumes/CostumeAssets.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Costumes {

using CostumeSetMap = Runtime::OrderedDictionary<std::string, SetEvolutions>;

class ICostumeLoader {
public:
    virtual ~ICostumeLoader() = default;
    // False when the sets could not be loaded.
    virtual Runtime::Task<bool> LoadCostumes() = 0;
    // Set id to its evolutions, in the loader's order.
    virtual const CostumeSetMap& GetAvailableCostumeSets() = 0;
    virtual HatSetLineUpConfiguration GetLineUpConfiguration(const std::string& hatSetId) = 0;
};

class ICostumeLocalizationOverrideController {
public:
    virtual ~ICostumeLocalizationOverrideController() = default;
    virtual void ApplyOverrideForCostumes() = 0;
};

}  // namespace Brask::Tezra::Costumes
