#pragma once
// The more-hats tutorial's state: a short hat-shop tutorial for players who own several hats of the
// advisor bird. It is switched on only for a player new to both hat-shop tutorials, counts as pending
// while the hat shop's tutorials are enabled in configuration and the player owns two or more hats of
// that bird, and is switched off once played. The hat shop's badge asks IsEnabled().
//
// Owned parts count as the costume inventory counts them: an entry below one copy is not owned.
// Everything is read anew at every call.
//
// Main thread only.

#include <memory>
#include <vector>

#include "player/sections/costumes/OwnedCostumePart.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Costumes {
struct HatShopConfiguration;
class PersistentCostumeData;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::HatShop::Ftue {

class FtueMoreHatsRepository;
class IHatShopFtueRepository;

// The bird whose hats the tutorial is about.
constexpr const char* MoreHatsBirdId = "DarEzid";

class FtueMoreHatsController {
public:
    using Configuration = ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
        ::Brask::Tezra::Costumes::HatShopConfiguration>;
    using CostumeData =
        ::Brask::Tezra::Commons::Persistence::IPersistentDataProvider<::Brask::Tezra::Costumes::PersistentCostumeData>;

    // ArgumentNullException for any missing.
    FtueMoreHatsController(std::shared_ptr<FtueMoreHatsRepository> repository,
                           std::shared_ptr<IHatShopFtueRepository> hatShopFtueRepository,
                           std::shared_ptr<Configuration> configuration, std::shared_ptr<CostumeData> costumeData);

    // Switches the tutorial on when the player has seen neither hat-shop tutorial; else nothing.
    void EnableWhenApplicable();
    void Disable();
    // `FtueEnabled`, the switch on, and enough hats (the hats are counted only when both hold).
    bool IsEnabled();
    // Two or more owned hats of the bird.
    bool HasEnoughHats();
    // The last owned hat of the bird, in stored order, whose set no worn hat of the bird has.
    // InvalidOperationException when there is none (ask only when HasEnoughHats()).
    ::Brask::Tezra::Costumes::CostumePartId GetHatToEquip();

    // The owned parts of the bird, in stored order.
    std::vector<::Brask::Tezra::Costumes::OwnedCostumePart> GetOwnedParts();
    // The worn parts of the bird.
    std::vector<::Brask::Tezra::Costumes::CostumePartId> GetEquippedPartIds();

private:
    std::shared_ptr<FtueMoreHatsRepository> m_repository;
    std::shared_ptr<IHatShopFtueRepository> m_hatShopFtueRepository;
    std::shared_ptr<Configuration> m_configuration;
    std::shared_ptr<CostumeData> m_costumeData;
};

class FtueMoreHatsControllerFactory {
public:
    // Over the service locator's Director, game data provider and player data provider;
    // InvalidOperationException when one is not registered.
    std::shared_ptr<FtueMoreHatsController> Create();
};

}  // namespace Brask::Tezra::HatShop::Ftue
