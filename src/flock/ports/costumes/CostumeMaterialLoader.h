#pragma once
// What the flock's override-material lookup uses of the costume subsystem, which builds on the
// flock and implements it: a hat set's material by name at an evolution tier. The implementation
// is found through the service locator.
//
// Main thread only.

#include <memory>
#include <string>

#include "server/model/costumes/CostumeId.h"

namespace Engine {
class Material;
}

namespace Brask::Tezra::Costumes {

class ICostumeMaterialLoader {
public:
    virtual ~ICostumeMaterialLoader() = default;
    // Null when the set has no material of that name at that tier.
    virtual std::shared_ptr<Engine::Material> GetMaterial(
        const std::string& setId, const std::string& name,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) = 0;
};

}  // namespace Brask::Tezra::Costumes
