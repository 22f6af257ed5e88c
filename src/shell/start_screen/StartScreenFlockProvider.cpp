/*
 * Merges the deck, sorted by catalogue position, and the whole catalogue into one list without
 * repeats, cut at the flock size.
 */
#include "shell/start_screen/StartScreenFlockProvider.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "flock/deck/DeckRepositories.h"
#include "game/deck/birds/BirdHelpers.h"
#include "runtime/Exception.h"

namespace StartScreen::UI {

StartScreenFlockProvider::StartScreenFlockProvider(
    std::shared_ptr<Brask::Tezra::BuildYourDeck::IReadOnlyDeckRepository> deckRepository,
    std::shared_ptr<Brask::Tezra::Birds::IBirdIdentifierConfigurationAdapter> birdIdentifierConfigurationAdapter,
    int32_t flockSize)
    : m_deckRepository(std::move(deckRepository)),
      m_birdIdentifierConfigurationAdapter(std::move(birdIdentifierConfigurationAdapter)),
      m_flockSize(flockSize) {
    if (!m_deckRepository) throw Runtime::ArgumentNullException("deckRepository");
    if (!m_birdIdentifierConfigurationAdapter)
        throw Runtime::ArgumentNullException("birdIdentifierConfigurationAdapter");
}

std::vector<std::string> StartScreenFlockProvider::Get() {
    const std::vector<std::string> all = m_birdIdentifierConfigurationAdapter->GetAllBirds();
    // An id the catalogue lacks gets -1 and so sorts ahead of position 0; the stable sort keeps
    // several such ids in deck order.
    auto position = [&all](const std::string& id) -> std::ptrdiff_t {
        auto found = std::find(all.begin(), all.end(), id);
        return found == all.end() ? -1 : std::distance(all.begin(), found);
    };
    std::vector<std::string> deck = m_deckRepository->Load().Ids();
    std::stable_sort(deck.begin(), deck.end(),
                     [&position](const std::string& a, const std::string& b) { return position(a) < position(b); });

    std::vector<std::string> flock;
    // Clamped before the cast, since -1 would turn into a huge size_t.
    const auto limit = static_cast<size_t>(std::max<int32_t>(m_flockSize, 0));
    std::unordered_set<std::string> taken;
    // With catalogue A, B, C, D, deck D, B and three slots, the first pass adds B and D, the
    // second adds A, and the full list is returned on reaching B again.
    for (const std::vector<std::string>* ids : {&std::as_const(deck), &all}) {
        for (const std::string& id : *ids) {
            if (flock.size() >= limit) return flock;
            if (taken.insert(id).second) flock.push_back(id);
        }
    }
    return flock;
}

}  // namespace StartScreen::UI
