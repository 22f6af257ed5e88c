/*
 * Turns a bird's best owned hat into one localised text. The best set decides the path: without a
 * boosting event the tier's own key is looked up, otherwise the event header is used, or a pattern
 * filled with the owned evolution.
 */
#include "costumes/texts/CostumeLocalisationHelper.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/CostumeController.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "runtime/Enum.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Costumes {

std::string CostumeLocalisationHelper::GetLocalisedBestHatTier(
    const std::string& birdId, bool includeEvent, CostumeController& costumeController,
    Frameworks::Localization::ILocalizationAdapter& localizationAdapter, IEvolutionController& evolutionController) {
    const CostumePartId best = costumeController.GetBestOwnedHatSet(birdId, nullptr, true);
    if (best.SetId.empty()) return {};
    if (!includeEvent || !costumeController.IsActiveInRunningCostumeEvent(best.SetId)) {
        const Flock::CostumeTier tier =
            costumeController.TierProvider()->GetCostumeTier(costumeController.GetTierIdByCostumeName(best.SetId));
        return localizationAdapter.Get(tier.LocalizationKey);
    }
    // The order of the two conditions matters: ownership is asked for an evolution event hat
    // alone, and the value is used just when the lookup succeeded.
    CostumeController::CostumeEvolutionTier owned{};
    if (!costumeController.IsEvolutionEventHat(best.SetId) || !evolutionController.TryGetOwnedEvolution(best, owned))
        return localizationAdapter.Get("Hat-Tier-Header-Event");
    // Two lookups are combined: for Upgraded, the text of "EvolutionLevel_Upgraded" fills the
    // pattern stored under "EvolutionLevel_event_hat".
    return Runtime::FormatList(localizationAdapter.Get("EvolutionLevel_event_hat"),
                               {localizationAdapter.Get("EvolutionLevel_" + Runtime::EnumToString(owned))});
}

}  // namespace Brask::Tezra::Costumes
