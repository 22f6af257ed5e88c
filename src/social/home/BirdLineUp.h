#pragma once
// Which birds stand in the home screen's flock row, and in which order: the selected deck's
// birds in catalogue order (a deck bird the catalogue does not know comes first), then the other
// released birds in catalogue order, each bird once, cut to the row's size. The deck, the
// catalogue and the costumes are read afresh at every call.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::BuildYourDeck {
class IReadOnlyDeckRepository;
}
namespace Brask::Tezra::Birds {
class IBirdIdentifierConfigurationAdapter;
}
namespace Brask::Tezra::Costumes {
class IEquippedCostumeProvider;
}

namespace Brask::Tezra::Social::Home {

class BirdLineUpProvider final {
public:
    using Dependencies = std::tuple<std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository>,
                                    std::shared_ptr<Birds::IBirdIdentifierConfigurationAdapter>,
                                    std::shared_ptr<Costumes::IEquippedCostumeProvider>>;

    // ArgumentNullException for a missing deck repository or bird catalogue; without a costume
    // provider every bird wears its default part.
    BirdLineUpProvider(std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> deckRepository,
                       std::shared_ptr<Birds::IBirdIdentifierConfigurationAdapter> birdIdentifierConfigurationAdapter,
                       std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeInventoryController);

    // At most `flockSize` ids (none for a size of 0 or less).
    std::vector<std::string> GetBirdIds(int32_t flockSize) const;
    // The part each bird of GetBirdIds(flockSize) wears, in the same order.
    std::vector<Costumes::CostumePartId> GetCostumePartsForBirds(int32_t flockSize) const;

private:
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> m_deckRepository;
    std::shared_ptr<Birds::IBirdIdentifierConfigurationAdapter> m_birdIdentifierConfigurationAdapter;
    std::shared_ptr<Costumes::IEquippedCostumeProvider> m_costumeInventoryController;
};

}  // namespace Brask::Tezra::Social::Home
