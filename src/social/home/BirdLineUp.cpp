/*
 * Builds the row by sorting the deck by catalogue position, then walking deck and catalogue in
 * turn through one shared duplicate check until the limit is reached. The costume list is made
 * from that same id list, so equal indexes mean the same bird as long as deck and catalogue do not
 * change between the two calls.
 */
#include "social/home/BirdLineUp.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "flock/deck/DeckRepositories.h"
#include "game/deck/birds/BirdHelpers.h"
#include "runtime/Exception.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Social::Home {

BirdLineUpProvider::BirdLineUpProvider(
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> deckRepository,
    std::shared_ptr<Birds::IBirdIdentifierConfigurationAdapter> birdIdentifierConfigurationAdapter,
    std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeInventoryController)
    : m_deckRepository(std::move(deckRepository)),
      m_birdIdentifierConfigurationAdapter(std::move(birdIdentifierConfigurationAdapter)),
      m_costumeInventoryController(std::move(costumeInventoryController)) {
    if (!m_deckRepository) throw Runtime::ArgumentNullException("deckRepository");
    if (!m_birdIdentifierConfigurationAdapter)
        throw Runtime::ArgumentNullException("birdIdentifierConfigurationAdapter");
}

std::vector<std::string> BirdLineUpProvider::GetBirdIds(int32_t flockSize) const {
    const std::vector<std::string> all = m_birdIdentifierConfigurationAdapter->GetAllBirds();
    auto position = [&all](const std::string& id) -> std::ptrdiff_t {
        auto found = std::find(all.begin(), all.end(), id);
        return found == all.end() ? -1 : std::distance(all.begin(), found);
    };
    std::vector<std::string> deck = m_deckRepository->Load().Ids();
    // Position -1 puts unknown ids first, and the stable sort keeps those in deck order. With
    // catalogue a, b, c, d and deck c, x, a the result is x, a, c; a row of 4 then adds b.
    std::stable_sort(deck.begin(), deck.end(),
                     [&position](const std::string& a, const std::string& b) { return position(a) < position(b); });

    std::vector<std::string> lineUp;
    // Clamped before the cast, since a negative size would turn into a huge size_t.
    const auto limit = static_cast<size_t>(std::max<int32_t>(flockSize, 0));
    std::unordered_set<std::string> taken;
    for (const std::vector<std::string>* ids : {&std::as_const(deck), &all}) {
        for (const std::string& id : *ids) {
            if (lineUp.size() >= limit) return lineUp;
            // The insert fails for an id already taken, so deck birds are not repeated when the
            // catalogue is walked.
            if (taken.insert(id).second) lineUp.push_back(id);
        }
    }
    return lineUp;
}

std::vector<Costumes::CostumePartId> BirdLineUpProvider::GetCostumePartsForBirds(int32_t flockSize) const {
    std::vector<Costumes::CostumePartId> parts;
    // Without a provider a default part is still added, which keeps this list as long as the id
    // list.
    for (const std::string& id : GetBirdIds(flockSize))
        parts.push_back(m_costumeInventoryController ? m_costumeInventoryController->GetEquippedPartForBird(id)
                                                     : Costumes::CostumePartId{});
    return parts;
}

}  // namespace Brask::Tezra::Social::Home
