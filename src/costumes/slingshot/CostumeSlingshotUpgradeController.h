#pragma once
// The slingshot upgrades that costumes give. Stand-in of the costumes
// subsystem (21), which fills in its members; registered by the run's
// slingshot installer.

#include <tuple>

namespace Brask::Tezra::Costumes {

class ICostumeSlingshotUpgradeController {
public:
    virtual ~ICostumeSlingshotUpgradeController() = default;
};

class CostumeSlingshotUpgradeController final : public ICostumeSlingshotUpgradeController {
public:
    using Interfaces = std::tuple<ICostumeSlingshotUpgradeController>;
};

}  // namespace Brask::Tezra::Costumes
