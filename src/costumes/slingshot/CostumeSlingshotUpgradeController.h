#pragma once
// The slingshot upgrades that costume evolutions give. Stand-in of the costumes subsystem (21):
// counting them needs the evolution controller over the released costumes, which that subsystem
// brings; until then a count raises NotSupportedException. Registered by the run's slingshot
// installer.

#include <cstdint>
#include <tuple>

#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

class CostumeSlingshotUpgradeController final : public ICostumeSlingshotUpgradeController {
public:
    using Interfaces = std::tuple<ICostumeSlingshotUpgradeController>;
    int32_t EvolutionUpgradesCount() override {
        throw Runtime::NotSupportedException("The costume evolutions are not available yet.");
    }
};

}  // namespace Brask::Tezra::Costumes
