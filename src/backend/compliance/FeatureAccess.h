#pragma once
// The age gate: which of the game's features the player may open, from the consent features
// the platform calls the player eligible for (FeatureConsentsConfiguration maps one onto the
// other), and the list of the gated features that are closed.
//
// A feature's identifier is the member name of its feature-access enumeration. The
// enumerations that the disabled-features list reports form the registry below, in its order;
// ShopFeatureAccess is gated the same way but not listed.
//
// Threads: main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Vantor {
class IConsentsAdapter;
}

namespace Brask::Tezra::Backend {
struct FeatureConsentsConfiguration;
struct PlayerAgePopupConfiguration;
}

namespace Brask::Tezra::Backend::Compliance {

enum class AQBFeatureAccess : int32_t { AQB = 0 };
TEZRA_ENUM(AQBFeatureAccess, AQB)
enum class EventFeatureAccess : int32_t {
    EventPickYourFlock = 0,
    EventAquilorBootcampCoinRush = 1,
    EventMiniMeta = 2,
    EventBracketTournament = 3,
};
TEZRA_ENUM(EventFeatureAccess, EventPickYourFlock, EventAquilorBootcampCoinRush, EventMiniMeta, EventBracketTournament)
enum class CostumeFeatureAccess : int32_t { CostumeVauntyTier = 0 };
TEZRA_ENUM(CostumeFeatureAccess, CostumeVauntyTier)
enum class ClanFeatureAccess : int32_t { Clans = 0, CreateClan = 1, Chat = 2 };
TEZRA_ENUM(ClanFeatureAccess, Clans, CreateClan, Chat)
enum class HatchlingAccess : int32_t { HatchlingCustomName = 0 };
TEZRA_ENUM(HatchlingAccess, HatchlingCustomName)
enum class PlayerProfileAccess : int32_t { PlayerCustomName = 0 };
TEZRA_ENUM(PlayerProfileAccess, PlayerCustomName)
enum class SignInFeatureAccess : int32_t { SignInThirdParty = 0 };
TEZRA_ENUM(SignInFeatureAccess, SignInThirdParty)
enum class ArenaFeature : int32_t { Arena = 0 };
TEZRA_ENUM(ArenaFeature, Arena)
// Gated, but not in the registry: never listed as disabled.
enum class ShopFeatureAccess : int32_t { Shop = 0 };
TEZRA_ENUM(ShopFeatureAccess, Shop)

// Every member of the listed feature-access enumerations, enumeration by enumeration in the
// registry's order, each in ascending value order.
std::vector<std::string> ListedFeatureIdentifiers();

class IFeatureConsentsConfigurationProvider {
public:
    virtual ~IFeatureConsentsConfigurationProvider() = default;
    virtual FeatureConsentsConfiguration GetConfiguration() = 0;
};

class IPlayerAgePopupConfigurationProvider {
public:
    virtual ~IPlayerAgePopupConfigurationProvider() = default;
    virtual PlayerAgePopupConfiguration GetConfiguration() = 0;
};

// The current section of the master configuration, read at every call.
class FeatureConsentsConfigurationProvider final : public IFeatureConsentsConfigurationProvider {
public:
    using Section = Commons::Configuration::IConfigurationDataProvider<FeatureConsentsConfiguration>;
    using Interfaces = std::tuple<IFeatureConsentsConfigurationProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Section>>;
    explicit FeatureConsentsConfigurationProvider(std::shared_ptr<Section> section) : m_section(std::move(section)) {}
    FeatureConsentsConfiguration GetConfiguration() override;

private:
    std::shared_ptr<Section> m_section;
};

class PlayerAgePopupConfigurationProvider final : public IPlayerAgePopupConfigurationProvider {
public:
    using Section = Commons::Configuration::IConfigurationDataProvider<PlayerAgePopupConfiguration>;
    using Interfaces = std::tuple<IPlayerAgePopupConfigurationProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Section>>;
    explicit PlayerAgePopupConfigurationProvider(std::shared_ptr<Section> section) : m_section(std::move(section)) {}
    PlayerAgePopupConfiguration GetConfiguration() override;

private:
    std::shared_ptr<Section> m_section;
};

class IFeatureAccessController {
public:
    virtual ~IFeatureAccessController() = default;
    virtual bool HasAccess(const std::string& featureIdentifier) = 0;
    virtual bool IsFeatureActive() = 0;

    // The member's name as the identifier.
    template <class E>
        requires std::is_enum_v<E>
    bool HasAccess(E feature) { return HasAccess(Runtime::EnumToString(feature)); }
};

class FeatureAccessController final : public IFeatureAccessController {
public:
    using Interfaces = std::tuple<IFeatureAccessController>;
    using Dependencies =
        std::tuple<std::shared_ptr<IFeatureConsentsConfigurationProvider>,
                   std::shared_ptr<Commons::Vantor::IConsentsAdapter>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    FeatureAccessController(std::shared_ptr<IFeatureConsentsConfigurationProvider> configurationProvider,
                            std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter,
                            std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger);

    using IFeatureAccessController::HasAccess;
    // Open when the gate is off; while it is on, closed (with an error line) for an identifier
    // the configuration does not list, else open when every listed consent feature is eligible.
    bool HasAccess(const std::string& featureIdentifier) override;
    bool IsFeatureActive() override;

private:
    std::shared_ptr<IFeatureConsentsConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consentsAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

class IDisabledFeaturesController {
public:
    virtual ~IDisabledFeaturesController() = default;
    // Asks the access controller anew at every call.
    virtual std::vector<std::string> Get() = 0;
};

class DisabledFeaturesController final : public IDisabledFeaturesController {
public:
    using Interfaces = std::tuple<IDisabledFeaturesController>;
    using Dependencies = std::tuple<std::shared_ptr<IFeatureAccessController>>;

    explicit DisabledFeaturesController(std::shared_ptr<IFeatureAccessController> featureAccessController);
    // The listed identifiers that are closed, in the registry's order.
    std::vector<std::string> Get() override;

private:
    std::shared_ptr<IFeatureAccessController> m_featureAccessController;
    std::vector<std::string> m_featureAccessEnumTypes;
};

}  // namespace Brask::Tezra::Backend::Compliance
