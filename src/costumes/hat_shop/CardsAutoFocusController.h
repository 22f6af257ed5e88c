#pragma once
// The automatic focus on one card of a set's row when the row opens. The screen fills the four
// caches (bird id to the index of that bird's card in the row, in the order it adds them), picks
// the cache to try and asks for a focus; the controller only offers the lookups.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class CostumeModelProvider;

class CardsAutoFocusController {
public:
    // Bird id to the index of its card in the row, in insertion order: a random pick takes a
    // position in this order.
    using FocusCache = Runtime::OrderedDictionary<std::string, int32_t>;
    // The card's index and its bird id.
    using FocusCallback = std::function<void(int32_t, const std::string&)>;

    static constexpr const char* DefaultBirdId = "DarEzid";

    CardsAutoFocusController(std::shared_ptr<Costumes::CostumeController> costumes,
                             std::shared_ptr<CostumeModelProvider> models, std::vector<std::string> birdIds,
                             std::string setId);

    // May be unset: then a focus is looked up and nothing is called.
    void SetFocus(FocusCallback focus) { m_focus = std::move(focus); }
    const FocusCallback& Focus() const { return m_focus; }

    FocusCache& FirstHatsCache() { return m_firstHatsCache; }
    FocusCache& StrongerHatsCache() { return m_strongerHatsCache; }
    FocusCache& AvailableHatsCache() { return m_availableHatsCache; }
    FocusCache& OwnedHatsCache() { return m_ownedHatsCache; }

    // The row the screen handed over.
    const std::shared_ptr<CostumeModelProvider>& GetModelProvider() const { return m_models; }
    const std::vector<std::string>& GetBirdIds() const { return m_birdIds; }
    const std::string& GetSetId() const { return m_setId; }

    // True when the hat's score multiplier (event multipliers included) is above that of every
    // hat of the bird the player owns, counting from 0: any positive hat of a bird without hats.
    // InvalidOperationException without a costume controller.
    bool IsStrongerHat(const std::string& birdId, const Costumes::CostumePartId& hat);

    // Looks a card up and, when one is found and a focus is set, focuses it; answers the lookup's.
    bool TryFocusOnDefaultOrRandomFromCache(const FocusCache& cache);

    // Empty: "", -1, false. Holding "DarEzid": that bird and its index. Otherwise the entry at a
    // position drawn uniformly in [0, count) with the engine's shared random, in the cache's order.
    static bool TryGetDefaultOrRandomFromCache(const FocusCache& cache, std::string& birdId, int32_t& index);

private:
    FocusCallback m_focus;
    FocusCache m_firstHatsCache;
    FocusCache m_strongerHatsCache;
    FocusCache m_availableHatsCache;
    FocusCache m_ownedHatsCache;
    std::shared_ptr<Costumes::CostumeController> m_costumes;
    std::shared_ptr<CostumeModelProvider> m_models;
    std::vector<std::string> m_birdIds;
    std::string m_setId;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
