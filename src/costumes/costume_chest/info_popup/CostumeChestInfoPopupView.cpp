/*
 * Turns the weights of a costume chest event into percentage texts on the popup's two pages. Start
 * looks for a running event and hands its configuration to Init, which fills the featured page and
 * then the drop-rates page from one set of weights. On the first page a share is taken of the
 * featured sum alone, on the second of featured plus regular. The page views translate a row or
 * hat tier into a label and pass over labels that are not there.
 */
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupView.h"

#include <array>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/costumes/CostumeTiers.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::CostumeChest {

namespace {

namespace InfoPopupModels = ::Brask::Tezra::GameServer::Common::Models;
using InfoPopupTierId = InfoPopupModels::Costumes::CostumeTierId;
using InfoPopupEvolutionTier = InfoPopupModels::Costumes::CostumeEvolutionTier;

// The index in this array is the row on the featured page. FillFeaturedHatSetPage adds exactly
// three sums by index for its total, so a further tier has to be added there too.
constexpr std::array<InfoPopupEvolutionTier, 3> kInfoPopupEvolutionTiers{
    InfoPopupEvolutionTier::Basic, InfoPopupEvolutionTier::Upgraded, InfoPopupEvolutionTier::Final};
// A tier listed here needs a case in RowOf, which throws otherwise. A regular tier left out of the
// list would still count in the total but get no row, so the shown shares would not add up.
constexpr std::array<InfoPopupTierId, 7> kInfoPopupHatTiers{
    InfoPopupTierId::Common, InfoPopupTierId::Uncommon,  InfoPopupTierId::Rare,  InfoPopupTierId::Magical,
    InfoPopupTierId::Exotic, InfoPopupTierId::Legendary, InfoPopupTierId::Vaunty};

double InfoPopupSum(const InfoPopupModels::Events::EvolutionWeights& weights) {
    double sum = 0.0;
    for (const auto& [tier, weight] : weights) sum += static_cast<double>(weight);
    return sum;
}

double InfoPopupSum(const std::shared_ptr<InfoPopupModels::Events::CostumeTierWeightMap>& map) {
    double sum = 0.0;
    // A missing map counts as zero, so a configuration may carry only featured or only regular
    // weights.
    if (!map) return sum;
    for (const auto& [tier, weights] : *map) sum += InfoPopupSum(weights);
    return sum;
}

// The share as a percentage with one decimal; 0 for a total of zero.
std::string InfoPopupPercent(double part, double total) {
    // P1 multiplies by 100, so 30 of 50 becomes 0.6 and then 60.0 %. The test on the total keeps 0
    // / 0 from giving NaN.
    return Runtime::Format("{0:P1}", total > 0.0 ? part / total : 0.0);
}

void InfoPopupSetShown(Engine::Widgets::Label* label, bool shown) {
    if (label == nullptr) return;
    // Switching the parent takes everything under it along with the label; a label without a
    // parent is switched itself.
    Engine::Transform* parent = label->Transform()->Parent();
    (parent != nullptr ? parent->GameObject() : label->GameObject())->SetActive(shown);
}

Engine::Widgets::Label* InfoPopupRow(const std::vector<Engine::Ref<Engine::Widgets::Label>>& rows, int32_t row) {
    // The lists are filled in the scene and can be shorter than the code expects; callers take
    // nullptr as a row to skip.
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    return rows[static_cast<size_t>(row)].Get();
}

}  // namespace

// ---- drop rates ----

int32_t CostumeChestInfoDropRatesPageView::RowOf(CostumeTierId id) {
    // The numbers are indices into tierChances, so the labels in that list must keep this order.
    switch (id) {
        case CostumeTierId::Common:
            return 0;
        case CostumeTierId::Uncommon:
            return 1;
        case CostumeTierId::Rare:
            return 2;
        case CostumeTierId::Magical:
            return 3;
        case CostumeTierId::Exotic:
            return 4;
        case CostumeTierId::Legendary:
            return 5;
        case CostumeTierId::Vaunty:
            return 6;
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "id", "No drop-rate row shows the hat tier " + std::to_string(static_cast<int32_t>(id)) + ".");
    }
}

Engine::Widgets::Label* CostumeChestInfoDropRatesPageView::Row(CostumeTierId tier) const {
    return InfoPopupRow(tierChances, RowOf(tier));
}

void CostumeChestInfoDropRatesPageView::SetChance(CostumeTierId tier, const std::string& text) {
    if (Engine::Widgets::Label* label = Row(tier)) label->SetText(text);
}

void CostumeChestInfoDropRatesPageView::SetTierActive(CostumeTierId tier, bool shown) {
    InfoPopupSetShown(Row(tier), shown);
    if (grid) grid->Reposition();
}

void CostumeChestInfoDropRatesPageView::SetFeaturedChance(const std::string& text) {
    if (featuredChance) featuredChance->SetText(text);
}

// ---- featured hat set ----

void CostumeChestInfoFeaturedHatSetPageView::SetTierChanceText(int32_t row, const std::string& text) {
    if (Engine::Widgets::Label* label = InfoPopupRow(tiers, row)) label->SetText(text);
}

void CostumeChestInfoFeaturedHatSetPageView::SetTierActive(int32_t row, bool shown) {
    InfoPopupSetShown(InfoPopupRow(tiers, row), shown);
    InfoPopupSetShown(InfoPopupRow(tierNames, row), shown);
}

void CostumeChestInfoFeaturedHatSetPageView::SetTierNameText(int32_t row, const std::string& text) {
    if (Engine::Widgets::Label* label = InfoPopupRow(tierNames, row)) label->SetText(text);
}

// ---- content ----

CostumeChestInfoPopupView::CostumeChestInfoPopupView()
    : m_localization(std::make_shared<Frameworks::Localization::LocalizationAdapter>()) {}

void CostumeChestInfoPopupView::Start() {
    // An earlier Init wins: its content is not replaced by that of a running event.
    if (m_initialized) return;
    auto events = ::ServiceLocator<Events::IEventController>::Service();
    if (!events) {
        Engine::Debug::LogError("[CostumeChestInfoPopup] No event controller: the drop rates stay empty.");
        return;
    }
    for (const Events::LiveEventPtr& event :
         events->GetRunningEvents<InfoPopupModels::Events::CostumeChestEventConfiguration>()) {
        std::shared_ptr<InfoPopupModels::Events::CostumeChestEventConfiguration> config;
        // Events that are null or yield no configuration are passed over; the first usable one
        // ends the search.
        if (event && event->TryGetConfiguration(*event, config) && config) {
            Init(Context{config});
            return;
        }
    }
    Engine::Debug::LogError("[CostumeChestInfoPopup] No costume chest event runs: the drop rates stay empty.");
}

void CostumeChestInfoPopupView::Init(const Context& context) {
    if (!context.Config) throw Runtime::ArgumentNullException("context.Config");
    const InfoPopupModels::Events::CostumeTierWeights weights =
        context.Config->Weights.value_or(InfoPopupModels::Events::CostumeTierWeights{});
    FillFeaturedHatSetPage(weights);
    FillDropRatesPage(weights);
    // Set only after both fills have returned, so an exception on the way leaves it false. Init
    // does not test the flag, and a second call fills the pages anew.
    m_initialized = true;
}

void CostumeChestInfoPopupView::FillFeaturedHatSetPage(const InfoPopupModels::Events::CostumeTierWeights& weights) {
    // Adds up each evolution tier across the featured hat tiers. With Exotic at Basic 30 and
    // Upgraded 10, and Legendary at Basic 20, the sums are 50, 10 and 0: the rows show 83.3 % and
    // 16.7 %, and the third is hidden.
    std::array<double, kInfoPopupEvolutionTiers.size()> byTier{};
    if (weights.Featured) {
        for (const auto& [hatTier, evolutionWeights] : *weights.Featured) {
            for (size_t i = 0; i < kInfoPopupEvolutionTiers.size(); ++i) {
                auto found = evolutionWeights.find(kInfoPopupEvolutionTiers[i]);
                if (found != evolutionWeights.end()) byTier[i] += static_cast<double>(found->second);
            }
        }
    }
    const double total = byTier[0] + byTier[1] + byTier[2];
    CostumeChestInfoFeaturedHatSetPageView* page = featuredHatSetPage.Get();
    if (page == nullptr) return;
    for (size_t i = 0; i < byTier.size(); ++i) {
        const auto row = static_cast<int32_t>(i);
        if (byTier[i] == 0.0) {
            page->HideTier(row);
            continue;
        }
        // An earlier fill may have hidden this row, so it is switched on again.
        page->SetTierActive(row, true);
        page->SetTierChanceText(row, InfoPopupPercent(byTier[i], total));
        page->SetTierNameText(row, m_localization->Format(TierNameKey, {Runtime::FormatArg(row + 1)}));
    }
}

void CostumeChestInfoPopupView::FillDropRatesPage(const InfoPopupModels::Events::CostumeTierWeights& weights) {
    // With featured weights of 60 and regular ones of 30 for Common and 10 for Rare, the total is
    // 100: the page shows 60.0 %, 30.0 % and 10.0 % and hides the other five rows.
    const double featured = InfoPopupSum(weights.Featured);
    const double total = featured + InfoPopupSum(weights.Regular);
    CostumeChestInfoDropRatesPageView* page = dropRatesPage.Get();
    if (page == nullptr) return;
    page->SetFeaturedChance(
        Runtime::Format("{0} {1}", m_localization->Get(FeaturedKey), InfoPopupPercent(featured, total)));
    for (InfoPopupTierId tier : kInfoPopupHatTiers) {
        double regular = 0.0;
        if (weights.Regular) {
            auto found = weights.Regular->find(tier);
            if (found != weights.Regular->end()) regular = InfoPopupSum(found->second);
        }
        if (regular == 0.0) {
            page->HideTier(tier);
            continue;
        }
        page->SetChance(
            tier, Runtime::Format("{0} {1}", Costumes::CostumeTierLocalization::GetLocalizedText(tier, *m_localization),
                                  InfoPopupPercent(regular, total)));
        page->SetTierActive(tier, true);
    }
}

void RegisterCostumeChestInfoPopupSceneComponents() {
    Engine::ComponentRegistry::Register<CostumeChestInfoPopupView>("CostumeChestInfoPopupView");
    Engine::ComponentRegistry::Register<CostumeChestInfoDropRatesPageView>("CostumeChestInfoDropRatesPageView");
    Engine::ComponentRegistry::Register<CostumeChestInfoFeaturedHatSetPageView>(
        "CostumeChestInfoFeaturedHatSetPageView");
}

}  // namespace Brask::Tezra::CostumeChest
