#pragma once
// Whether the player already owns the hat the hat-shop tutorial is about: the part
// {HatShopFtueFocusedHatSetId, HatShopFtueFocusedHatBirdId} of the costume configuration, read anew
// at every call, asked of the costume inventory. Nothing of the answer is saved.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}
namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}

namespace Brask::Tezra::HatShop::Ftue {

class IFtueHatSetOwnershipProvider {
public:
    virtual ~IFtueHatSetOwnershipProvider() = default;
    virtual bool IsOwned() = 0;
};

class HatSetOwnershipProvider final : public IFtueHatSetOwnershipProvider {
public:
    using Configuration =
        ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<::Brask::Tezra::Flock::CostumeConfiguration>;

    // ArgumentNullException for either missing.
    HatSetOwnershipProvider(std::shared_ptr<Configuration> configuration,
                            std::shared_ptr<::Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController> inventory);

    bool IsOwned() override;

private:
    std::shared_ptr<Configuration> m_configuration;
    std::shared_ptr<::Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController> m_inventory;
};

class FtueHatSetOwnershipProviderFactory {
public:
    // Over the service locator's game data provider and costume inventory; InvalidOperationException
    // when either is not registered.
    static std::shared_ptr<IFtueHatSetOwnershipProvider> Create();
};

}  // namespace Brask::Tezra::HatShop::Ftue
