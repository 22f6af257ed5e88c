#pragma once
// The costume chest info popup's content: the featured hat set page (the chance of each evolution
// tier among the featured hats) and the drop-rates page (the featured chance against each regular
// hat tier, shares of one total). Chances are shown with one decimal in the current culture ("60.0 %"
// in the invariant one); weights are summed as doubles, and a total of zero shows 0 % with every
// row hidden.
//
// The content is filled by Init. Placed in the more-info popup of kind CostumeChestInfo, it fills
// itself when it starts from the first running costume chest event of the service locator's event
// controller, unless Init was called before; without one it logs an error and stays empty.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestInfoDropRatesPageView final : public KXBehaviour {
public:
    using CostumeTierId = GameServer::Common::Models::Costumes::CostumeTierId;

    // The row of a hat tier: Common 0 ... Magical 3, Exotic 4, Legendary 5, Vaunty 6;
    // ArgumentOutOfRangeException on "id" for any other value.
    static int32_t RowOf(CostumeTierId id);

    void SetChance(CostumeTierId tier, const std::string& text);
    // Shows or hides the row's label parent and lays the grid out again.
    void SetTierActive(CostumeTierId tier, bool shown);
    void HideTier(CostumeTierId tier) { SetTierActive(tier, false); }
    void SetFeaturedChance(const std::string& text);

    std::vector<Engine::Ref<Engine::Widgets::Label>> tierChances;
    Engine::Ref<Engine::Widgets::Label> featuredChance;
    Engine::Ref<Engine::Widgets::Grid> grid;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("tierChances", s.tierChances);
        v("featuredChance", s.featuredChance);
        v("grid", s.grid);
    }

private:
    Engine::Widgets::Label* Row(CostumeTierId tier) const;
};

class CostumeChestInfoFeaturedHatSetPageView final : public KXBehaviour {
public:
    // Rows 0 Basic, 1 Upgraded, 2 Final; a row without a label is skipped.
    void SetTierChanceText(int32_t row, const std::string& text);
    // Shows or hides the row's chance and name (their parents).
    void SetTierActive(int32_t row, bool shown);
    void HideTier(int32_t row) { SetTierActive(row, false); }
    void SetTierNameText(int32_t row, const std::string& text);

    std::vector<Engine::Ref<Engine::Widgets::Label>> tiers;
    std::vector<Engine::Ref<Engine::Widgets::Label>> tierNames;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("tiers", s.tiers);
        v("tierNames", s.tierNames);
    }
};

class CostumeChestInfoPopupView final : public KXBehaviour {
public:
    static constexpr const char* TierNameKey = "SeasonalGacha-Chest-Info-TierName";
    static constexpr const char* FeaturedKey = "SeasonalGacha-Rarity-Featured";

    struct Context {
        std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> Config;
    };

    CostumeChestInfoPopupView();

    // Fills the featured hat set page from the featured weights, then the drop-rates page. A
    // configuration without weights shows 0 % and hides every row. ArgumentNullException without a
    // configuration.
    void Init(const Context& context);
    bool IsInitialized() const noexcept { return m_initialized; }
    // The adapter the texts are localised with (its own LocalizationAdapter by default).
    void SetLocalization(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
        m_localization = std::move(localization);
    }

    Engine::Ref<CostumeChestInfoDropRatesPageView> dropRatesPage;
    Engine::Ref<CostumeChestInfoFeaturedHatSetPageView> featuredHatSetPage;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("dropRatesPage", s.dropRatesPage);
        v("featuredHatSetPage", s.featuredHatSetPage);
    }

protected:
    void Start() override;

private:
    void FillFeaturedHatSetPage(const GameServer::Common::Models::Events::CostumeTierWeights& weights);
    void FillDropRatesPage(const GameServer::Common::Models::Events::CostumeTierWeights& weights);

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    bool m_initialized = false;
};

// Registers the content and its two pages with the component registry.
void RegisterCostumeChestInfoPopupSceneComponents();

}  // namespace Brask::Tezra::CostumeChest
