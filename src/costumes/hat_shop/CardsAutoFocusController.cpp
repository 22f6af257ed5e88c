/*
 * Picks one card out of a cache the caller passes in and hands it to the focus callback; the pick
 * itself is a static lookup that touches no member. Separately, it weighs a hat against those the
 * bird already owns, through the costume controller.
 */
#include "costumes/hat_shop/CardsAutoFocusController.h"

#include <algorithm>
#include <iterator>

#include "costumes/CostumeController.h"
#include "engine/Random.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

// Tests none of its arguments: a null costume controller is accepted, and IsStrongerHat raises
// when it is called.
CardsAutoFocusController::CardsAutoFocusController(std::shared_ptr<Costumes::CostumeController> costumes,
                                                   std::shared_ptr<CostumeModelProvider> models,
                                                   std::vector<std::string> birdIds, std::string setId)
    : m_costumes(std::move(costumes)),
      m_models(std::move(models)),
      m_birdIds(std::move(birdIds)),
      m_setId(std::move(setId)) {}

bool CardsAutoFocusController::IsStrongerHat(const std::string& birdId, const Costumes::CostumePartId& hat) {
    if (!m_costumes) throw Runtime::InvalidOperationException("Comparing hats needs the costume controller.");
    float strongestOwned = 0.0f;
    for (const Costumes::CostumePartId& owned : m_costumes->GetOwnedParts()) {
        if (owned.BirdId != birdId) continue;
        strongestOwned = std::max(strongestOwned, m_costumes->GetScoreMultiplierForCostumePart(owned, true));
    }
    // The comparison is strict, so a tie is not stronger: with owned multipliers of 1.25 and 1.5,
    // a hat of 1.5 answers false and one of 1.75 true.
    return strongestOwned < m_costumes->GetScoreMultiplierForCostumePart(hat, true);
}

bool CardsAutoFocusController::TryFocusOnDefaultOrRandomFromCache(const FocusCache& cache) {
    std::string birdId;
    int32_t index = -1;
    const bool found = TryGetDefaultOrRandomFromCache(cache, birdId, index);
    if (found && m_focus) m_focus(index, birdId);
    return found;
}

bool CardsAutoFocusController::TryGetDefaultOrRandomFromCache(const FocusCache& cache, std::string& birdId,
                                                              int32_t& index) {
    birdId.clear();
    index = -1;
    if (cache.empty()) return false;
    auto found = cache.find(DefaultBirdId);
    if (found == cache.end()) {
        // The upper bound is left out: 3 entries give position 0, 1 or 2. The empty test above
        // guarantees at least one entry to draw.
        const int32_t position = Engine::Random::Range(0, static_cast<int32_t>(cache.size()));
        found = std::next(cache.begin(), position);
    }
    birdId = found->first;
    index = found->second;
    return true;
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
