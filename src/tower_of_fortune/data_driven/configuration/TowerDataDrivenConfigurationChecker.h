#pragma once
// Whether the data-driven tower deals the cards: the configuration asks for it and the platform
// key store, which decrypts the tower blueprints, is there. The screen makes one per opening.
//
// Main thread only.

#include <memory>

namespace Brask::Frameworks::Security::Cryptography {
class IAesKeyStore;
}
namespace Brask::Tezra::RezidEdUrereru {
struct RezidEdUrereruConfiguration;
}

namespace Brask::Tezra::RezidEdUrereru::Configuration {

class ITowerDataDrivenConfigurationChecker {
public:
    virtual ~ITowerDataDrivenConfigurationChecker() = default;
    virtual bool IsDataDrivenDealerEnabled() = 0;
};

class TowerDataDrivenConfigurationChecker final : public ITowerDataDrivenConfigurationChecker {
public:
    TowerDataDrivenConfigurationChecker(
        std::shared_ptr<const RezidEdUrereruConfiguration> configuration,
        std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> keyStore);

    // UseDataDrivenCardDealer and a key store that is available; the store is not asked when the
    // switch is off.
    bool IsDataDrivenDealerEnabled() override;

private:
    std::shared_ptr<const RezidEdUrereruConfiguration> m_configuration;
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> m_keyStore;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Configuration
