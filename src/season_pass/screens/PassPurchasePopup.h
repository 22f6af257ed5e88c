#pragma once
// The pass purchase popup: the season's name and subtitle, the premium avatar (or its replacement),
// the sparkle pack icon and trail, four highlighted totals that the premium track and the premium
// end chest give (HardCurrency, RainbowFeathers, Feathers, BlackPearl, in that order, totals of 0
// included), the store price, and buy, information and back controls.
//
// A presenter serves one showing. InitializeAsync hooks its handlers on the view (the view binds
// the handlers present when it opens), runs the shops' internet and payment check (which starts
// the store, so that the price is known), opens the popup and completes once it has closed. A
// check that fails has shown its own notice: the popup does not open, OnPopupClosed is raised and
// the showing completes. A purchase that the IAP block refuses keeps the popup open; any other
// attempt closes it: the showing completes, the closing is reported ("Success" or "Closed"),
// OnPurchaseSuccess (after a success) and OnPopupClosed are raised, and the popup goes. A purchase
// that throws keeps the popup open and the showing waiting.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/screens/ClickHandlerList.h"
#include "season_pass/screens/DailyReminderPopup.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Social {
class ISimpleInfoPopupLauncher;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Payment {
class IAPDisable;
class IVipPassPurchaseController;
}  // namespace Brask::Tezra::Payment
namespace Brask::Tezra::SeasonPass::Configuration {
class SeasonPassProductIdProvider;
}
namespace Brask::Tezra::Offers {
class IShopScreenHelper;
}

namespace Brask::Tezra::SeasonPass::Screens {

// Localised already.
struct SeasonalLocalizationKeys {
    std::string HeaderLabelText;
    std::string SubHeaderLabelText;
};

struct PassPurchaseOfferText {
    std::string PriceLabelText;
    std::string OfferValueLabelText;
};

class IPassPurchaseView {
public:
    virtual ~IPassPurchaseView() = default;
    virtual ClickHandlerList& PurchaseButtonClicked() = 0;
    virtual ClickHandlerList& CloseButtonClicked() = 0;
    virtual ClickHandlerList& InfoButtonClicked() = 0;
    // Binds the buttons to the handlers present now, fills the popup and opens it.
    virtual Runtime::Task<void> InitializeAsync(
        SeasonalLocalizationKeys texts, PassPurchaseOfferText offer, int32_t seasonalAvatarId,
        std::string sparklePackIcon, Tezra::Rewards::RewardList highlightedRewards,
        std::shared_ptr<Frameworks::Localization::ILocale> locale,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // A copy of the template goes under the trail's parent; nothing for none.
    virtual void SetSparkleTrailFX(Engine::GameObject* trailTemplate) = 0;
};

class PassPurchasePresenter final : public IDailyReminderPresenter,
                                    public std::enable_shared_from_this<PassPurchasePresenter> {
public:
    static constexpr const char* POPUP_CONTEXT = "SeasonPassPurchase";
    static constexpr const char* INFO_POPUP_TYPE = "SeasonPassPurchaseInfo";
    static constexpr const char* INFO_POPUP_ANALYTICS_KEY = "season_pass_purchase_info";
    static constexpr const char* INFO_POPUP_HEADER_KEY = "SeasonPass-Purchase-Information-Popup-Title";

    struct Services {
        std::shared_ptr<IPassPurchaseView> View;
        std::shared_ptr<Payment::IVipPassPurchaseController> PurchaseController;
        std::shared_ptr<Analytics::IPopupAnalytics> PopupAnalytics;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<Assets::SeasonPassAssetProvider> AssetProvider;
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider> SeasonalBlueprintProvider;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Social::ISimpleInfoPopupLauncher> InfoPopupLauncher;
        std::shared_ptr<Tezra::Rewards::Mapping::RewardMapper> RewardMapper;
        std::shared_ptr<Tezra::Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Payment::IAPDisable> IapDisable;
        std::shared_ptr<Configuration::SeasonPassProductIdProvider> ProductIdProvider;
        // May be empty: a missing check counts as passed, as in the shops.
        std::shared_ptr<Offers::IShopScreenHelper> ShopScreenHelper;
    };

    // ArgumentNullException naming the first missing service.
    PassPurchasePresenter(Services services, std::string entryPoint);

    Runtime::Task<void> InitializeAsync() override;
    Runtime::Task<void> Destroy() override;
    // Unhooks the view's handlers and drops every subscriber.
    void Dispose();

    Runtime::EventSource<>& OnPurchaseSuccess() noexcept { return m_onPurchaseSuccess; }
    Runtime::EventSource<>& OnPopupClosed() noexcept { return m_onPopupClosed; }
    Runtime::EventSource<>& OnInfoButtonPressed() noexcept { return m_onInfoButtonPressed; }

    // The four highlighted totals of the current season.
    Tezra::Rewards::RewardList GetHighlightedRewards() const;

private:
    // The shops' check; false when it failed or threw.
    Runtime::Task<bool> CheckStoreAsync();
    Runtime::Task<void> OnPurchaseButtonClicked();
    Runtime::Task<void> OnCloseButtonClicked();
    Runtime::Task<void> OnInfoButtonClicked();
    void LaunchInfoPopup();
    void SendOpenPopupEvent();
    void SendClosePopupEvent(bool successfulPurchase);

    Services m_services;
    std::string m_entryPoint;
    Runtime::TaskCompletionSource<bool> m_taskCompletionSource;
    Runtime::Event<> m_onPurchaseSuccess;
    Runtime::Event<> m_onPopupClosed;
    Runtime::Event<> m_onInfoButtonPressed;
    Runtime::Connection m_infoPopup;
    int32_t m_purchaseHandler = 0;
    int32_t m_closeHandler = 0;
    int32_t m_infoHandler = 0;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
