/*
 * Builds the record of callbacks through which the tower views get texts, navigation and popup
 * records. The callbacks capture nothing and look up what they need when they run. A missing
 * service does not fail a text call: the caller gets the key, the bird id or the plain digits back
 * instead.
 */
#include "events/content/tower_mania/TowerManiaPresentation.h"

#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "events/core/analytics/LiveEventPopupDataProvider.h"
#include "game/deck/birds/BirdHelpers.h"
#include "rewards/ports/flock/BirdServices.h"

namespace Brask::Tezra::Events::TowerMania {

std::shared_ptr<TowerManiaPresentationServices> MakeTowerManiaPresentationServices() {
    using Frameworks::Localization::ILocalizationAdapter;
    auto services = std::make_shared<TowerManiaPresentationServices>();
    services->Texts.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    services->Texts.BirdName = [](const std::string& birdId) {
        auto localization = ::ServiceLocator<ILocalizationAdapter>::Service();
        auto keys = ::ServiceLocator<Flock::IBirdLocalization>::Service();
        // Both services are needed for a name, so one missing is enough to fall back to the id.
        // The check has to come before the pointers are moved into the adapter.
        if (!localization || !keys) return birdId;
        return Birds::BirdLocalizationAdapter(std::move(keys), std::move(localization)).GetBirdName(birdId);
    };
    services->Texts.FormatNumber = [](int32_t value) {
        auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        // Without a locale the number is written as bare digits, so 12000 becomes "12000" with no
        // grouping.
        return locale ? locale->ConvertNumberToString(value) : std::to_string(value);
    };
    services->GoToTower = [] { GoTo::Actions::GoToTofAction().Execute(); };
    services->ShownData = [](const LiveEventPtr& event, const std::string& entryPoint, Analytics::PopupSource source) {
        // No event: a record without an id, which is not reported.
        if (!event) return Analytics::PopupShownContext{};
        return LiveEventPopupDataProvider(event, entryPoint, source).GetPopupShownData(std::nullopt);
    };
    services->ClosedData = [](const LiveEventPtr& event, const std::string& entryPoint, Analytics::PopupSource source,
                              bool success) {
        // Without an event the success flag is dropped too; otherwise it only chooses between the
        // Success and Close interactions.
        if (!event) return Analytics::PopupClosedContext{};
        return LiveEventPopupDataProvider(event, entryPoint, source)
            .GetPopupClosedData(success ? PopupInteraction::Success : PopupInteraction::Close, std::nullopt);
    };
    return services;
}

}  // namespace Brask::Tezra::Events::TowerMania
