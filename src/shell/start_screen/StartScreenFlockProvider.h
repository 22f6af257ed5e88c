#pragma once
// The order of the birds the start screen's flock shows: the player's deck first, in catalogue
// order (a deck bird the catalogue does not know comes before the rest), then the other released
// birds in catalogue order, each bird once, at most the flock's number of slots. The deck and the
// catalogue are read afresh at every call.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::BuildYourDeck {
class IReadOnlyDeckRepository;
}
namespace Brask::Tezra::Birds {
class IBirdIdentifierConfigurationAdapter;
}

namespace StartScreen::UI {

class StartScreenFlockProvider final {
public:
    // ArgumentNullException for a missing repository or adapter; a negative size shows no bird.
    StartScreenFlockProvider(
        std::shared_ptr<Brask::Tezra::BuildYourDeck::IReadOnlyDeckRepository> deckRepository,
        std::shared_ptr<Brask::Tezra::Birds::IBirdIdentifierConfigurationAdapter> birdIdentifierConfigurationAdapter,
        int32_t flockSize);

    std::vector<std::string> Get();

private:
    std::shared_ptr<Brask::Tezra::BuildYourDeck::IReadOnlyDeckRepository> m_deckRepository;
    std::shared_ptr<Brask::Tezra::Birds::IBirdIdentifierConfigurationAdapter> m_birdIdentifierConfigurationAdapter;
    int32_t m_flockSize;
};

}  // namespace StartScreen::UI
