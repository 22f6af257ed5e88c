#pragma once
// The shop popup of a currency event: its pages of item slots, texts, pictures, countdown and
// information button, and its closing when the shop's time runs out. The closing waits until
// every open confirmation popup of its slots has closed, closes the shop and, with currency
// left, opens the end-of-event conversion.
//
// One presenter per opening; make it with std::make_shared (the closing flow and the countdown
// reach it weakly). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/currency/shop/EventShopModel.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "ui/core/DependencyOwner.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::UI {
class UIOperation;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::Events::Currency {
class IEventCurrencyInfoBarView;
}

namespace Brask::Tezra::Events::Currency::Shop {

class IEventShopController;
class IEventShopItemPresenter;
class IEventShopItemView;
class EventShopItemPresenter;
class IEventShopPresenter;

// One page of the shop's grid.
class IEventShopPage {
public:
    virtual ~IEventShopPage() = default;
    // Instantiates a slot under the page and initialises its view with the presenter.
    virtual void CreateShopItemSlot(std::shared_ptr<IEventShopItemPresenter> presenter) = 0;
};

class IEventShopView {
public:
    virtual ~IEventShopView() = default;
    virtual void SetTexts(const std::string& title, const std::string& description) = 0;
    virtual int32_t GetMaxItemsPerPage() = 0;
    virtual std::shared_ptr<IEventShopPage> CreatePage() = 0;
    virtual void DeletePage(std::shared_ptr<IEventShopPage> page) = 0;
    virtual void ResetScrollView() = 0;
    // The page indicator for `pageCount` pages, at page 0.
    virtual void CreatePageIndicator(int32_t pageCount) = 0;
    virtual void ClearPageIndicators() = 0;
    // Only called with a sprite.
    virtual void SetBackground(std::shared_ptr<::Engine::Sprite> background) = 0;
    virtual void SetDecorations(std::shared_ptr<::Engine::Sprite> left, std::shared_ptr<::Engine::Sprite> right) = 0;
    virtual void RepositionPages() = 0;
    virtual void SetInfoPopupButtonHandler(std::function<std::shared_ptr<UI::UIOperation>()> handler) = 0;
    // Removes the bar dependency, plays the close tween, hides, tears down and destroys the popup.
    virtual Runtime::Task<void> BackAfterTween() = 0;
    // Re-centres the scroll view and springs it into place.
    virtual void RefreshScrollView() = 0;
    // The owner the event-currency bar lists while the shop is open.
    virtual UI::DependencyOwner DependencyOwner() = 0;
};

class IEventShopPresenter {
public:
    virtual ~IEventShopPresenter() = default;
    virtual void Init(std::shared_ptr<IEventShopView> view) = 0;
    // Rebuilds the pages from a fresh listing (after ClearPages) or refreshes every slot.
    virtual void Refresh(bool shouldRecreate) = 0;
    virtual void ClearPages() = 0;
    // Stops the countdown and forgets the view when it is the presenter's.
    virtual void Terminate(const IEventShopView* view) = 0;
    virtual void UpdateWalletAmount() = 0;
    virtual void RemoveDependencies() = 0;
    virtual void AddDependencies() = 0;
};

// What the shop's presenter and its slots use besides the shop model.
struct EventShopScreenServices {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    // The countdown over the view's time label; none: no countdown.
    std::function<std::shared_ptr<UI::Components::ITimeLabelPresenter>(IEventShopView&)> CreateCountdown;
    // The player info's event-currency bar; null when there is none.
    std::function<IEventCurrencyInfoBarView*()> CurrencyBar;
    // Shows the event information popup (header key, the currency event's type); ends when it has
    // closed. None: the button does nothing.
    std::function<Runtime::Task<void>(std::string headerKey)> ShowInformation;
    // Builds the conversion by event id and shows its popup. None: no conversion opens (logged).
    std::function<void(Runtime::Guid eventId)> OpenConversion;
    // Tuning: reward type name to its title and description keys.
    std::function<std::vector<std::string>(const std::string& rewardTypeName)> SpecialShopDescriptions;
    // The bird's localised name from its card; none: the bird id.
    std::function<std::string(const std::string& birdId)> BirdName;
};

class EventShopPresenter final : public IEventShopPresenter, public std::enable_shared_from_this<EventShopPresenter> {
public:
    static constexpr const char* InformationHeaderKey = "Clan-Event-Information-Header";

    EventShopPresenter(std::shared_ptr<IEventShopController> controller,
                       std::shared_ptr<IEventShopAssetProvider> assets, EventShopScreenServices services);
    ~EventShopPresenter() override;

    void Init(std::shared_ptr<IEventShopView> view) override;
    void Refresh(bool shouldRecreate) override;
    void ClearPages() override;
    void Terminate(const IEventShopView* view) override;
    void UpdateWalletAmount() override;
    void RemoveDependencies() override;
    void AddDependencies() override;

    // The countdown's expiry: waits for open confirmations, closes the shop, then converts.
    Runtime::Task<void> CloseWhenTimeIsUp();

    const std::vector<std::shared_ptr<EventShopItemPresenter>>& ItemPresenters() const { return m_itemPresenters; }
    size_t PageCount() const { return m_pages.size(); }

private:
    static Runtime::Task<void> RunClosing(std::weak_ptr<EventShopPresenter> weak);
    void CreatePages(const std::vector<EventShopItemPtr>& items);
    std::shared_ptr<UI::UIOperation> OnInformationClicked();

    std::shared_ptr<IEventShopController> m_controller;
    std::shared_ptr<IEventShopAssetProvider> m_assets;
    EventShopScreenServices m_services;
    std::shared_ptr<IEventShopView> m_view;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_countdown;
    std::vector<std::shared_ptr<EventShopItemPresenter>> m_itemPresenters;
    std::vector<std::shared_ptr<IEventShopPage>> m_pages;
    bool m_closing = false;
};

}  // namespace Brask::Tezra::Events::Currency::Shop
