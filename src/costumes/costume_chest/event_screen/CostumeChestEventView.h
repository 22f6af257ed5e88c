#pragma once
// The costume chest event screen's widgets: the tabs (Purchase with the featured-set carousel and
// the buy buttons, Shop holding the hat-coin shop, Treasure holding the ordinary gacha cards), the
// countdown, the price labels, the badges and the gem bar. Made by the full-screen popup stack
// from its object template; its presenter rules it.
//
// The view holds its presenter weakly (the screen's task keeps it alive); the presenter holds the
// view by reference until Dispose, which the view calls when it is destroyed (ending the screen's
// task even when it never closed).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventView.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class GameObject;
class PlayTween;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Grid;
class Label;
class ScrollView;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Gacha::UI {
class GUIGachasPopup;
}
namespace Brask::Tezra::Shop {
class GUIPriceLabel;
}
namespace Brask::Tezra::Social {
class InfoPopupPageTracker;
}
namespace Brask::Tezra::UI {
class IPopupView;
class NotificationBadgeView;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class TimeLabelView;
}
namespace Brask::Tezra::UI::Toolkit {
class GUIPageIndicator;
}

namespace Brask::Tezra::CostumeChest {

// One page of the featured-set carousel: it shows what its object template holds.
class CostumeChestFeaturedSetContent : public KXBehaviour {
public:
    // The page's content comes from its template; nothing is filled in by code.
    void Init(const std::string& setId) { (void)setId; }
    void InitializeFlockLineUp(const std::string& setId) { (void)setId; }
};

class CostumeChestEventView final : public KXBehaviour,
                                    public ICostumeChestEventView,
                                    public UI::IPopupViewInitializable {
public:
    static constexpr float ADVISOR_SECONDS = 3.0f;
    static constexpr const char* ADVISOR_KEY = "SG-FreePull-AdvisoryBird";
    static constexpr const char* ADVISOR_CHARACTER = "DarEzid";
    static constexpr const char* TOP_MESSAGE_KEY = "SeasonalGacha-Chest-SubTitle";

    ~CostumeChestEventView() override;

    // The popup side of the same object; the popup stack calls it when it creates the view.
    void Initialize(UI::IPopupView& popupView) override;

    Runtime::EventSource<>& FreeButtonClicked() override { return m_freeButtonClicked; }
    Runtime::EventSource<>& OnActiveTabChanged() override { return m_activeTabChanged; }
    Runtime::EventSource<int32_t>& OnHatSetPageChanged() override { return m_hatSetPageChanged; }

    void SetPresenter(std::shared_ptr<CostumeChestEventPresenter> presenter) override;
    Runtime::Task<void> InitializeAsync(std::shared_ptr<const LiveEvent> event, std::shared_ptr<Player::IWallet> wallet,
                                        std::shared_ptr<Gacha::UI::IGachaShopController> gachaController) override;
    UI::ITimeLabelView* GetTimeLabelView() override;
    Runtime::Task<void> Close() override;
    Engine::Transform* ShopParent() override;
    CostumeChestEventTab ActiveTab() const override { return m_activeTab; }
    void ShowShopButton(bool show) override;
    void SelectTab(CostumeChestEventTab tab) override;
    void UpdateBuyButtonsNotificationBadges(bool canBuySingle, bool canBuyMany) override;
    void SetTitle(std::string text) override;
    void ShowBuyButton() override;
    void ShowFreePullButton() override;
    void DisableGemBar() override;
    void EnableGemBar() override;
    void ShowFreePullAdvisoryBird() override;

    // The other-tabs badge: on exactly while the daily gacha is available.
    void RefreshOtherTabsBadge();
    const std::shared_ptr<Social::InfoPopupPageTracker>& PageTracker() const { return m_pageTracker; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeLabel", s.m_timeLabel);
        v("m_headerLabel", s.m_headerLabel);
        v("m_topMessageLabel", s.m_topMessageLabel);
        v("m_singlePriceLabel", s.m_singlePriceLabel);
        v("m_multiPriceLabel", s.m_multiPriceLabel);
        v("m_infoButton", s.m_infoButton);
        v("m_buyButton", s.m_buyButton);
        v("m_buyManyButton", s.m_buyManyButton);
        v("m_freePullButton", s.m_freePullButton);
        v("m_purchaseTabButton", s.m_purchaseTabButton);
        v("m_treasureTabButton", s.m_treasureTabButton);
        v("m_shopTabButton", s.m_shopTabButton);
        v("m_tabButtonGrid", s.m_tabButtonGrid);
        v("m_treasureContent", s.m_treasureContent);
        v("m_purchaseContent", s.m_purchaseContent);
        v("m_shopContent", s.m_shopContent);
        v("m_purchaseTabTween", s.m_purchaseTabTween);
        v("m_treasureTabTween", s.m_treasureTabTween);
        v("m_shopTabTween", s.m_shopTabTween);
        v("m_buyBadge", s.m_buyBadge);
        v("m_buyManyBadge", s.m_buyManyBadge);
        v("m_purchaseTabBadge", s.m_purchaseTabBadge);
        v("m_otherTabsBadge", s.m_otherTabsBadge);
        v("m_featuredSetTemplate", s.m_featuredSetTemplate);
        v("m_featuredSetParent", s.m_featuredSetParent);
        v("m_scrollView", s.m_scrollView);
        v("m_pageIndicator", s.m_pageIndicator);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateTabs(CostumeChestEventTab tab);
    std::shared_ptr<UI::UIOperation> OnTabButton(CostumeChestEventTab tab);
    void BuildFeaturedSets();
    void SetGemBarShown(bool shown);

    Engine::Ref<UI::Components::TimeLabelView> m_timeLabel;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessageLabel;
    Engine::Ref<Shop::GUIPriceLabel> m_singlePriceLabel;
    Engine::Ref<Shop::GUIPriceLabel> m_multiPriceLabel;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<UI::GUI::Button> m_buyManyButton;
    Engine::Ref<UI::GUI::Button> m_freePullButton;
    Engine::Ref<UI::GUI::Button> m_purchaseTabButton;
    Engine::Ref<UI::GUI::Button> m_treasureTabButton;
    Engine::Ref<UI::GUI::Button> m_shopTabButton;
    Engine::Ref<Engine::Widgets::Grid> m_tabButtonGrid;
    Engine::Ref<Gacha::UI::GUIGachasPopup> m_treasureContent;
    Engine::Ref<Engine::GameObject> m_purchaseContent;
    Engine::Ref<Engine::Transform> m_shopContent;
    Engine::Ref<Engine::PlayTween> m_purchaseTabTween;
    Engine::Ref<Engine::PlayTween> m_treasureTabTween;
    Engine::Ref<Engine::PlayTween> m_shopTabTween;
    Engine::Ref<UI::NotificationBadgeView> m_buyBadge;
    Engine::Ref<UI::NotificationBadgeView> m_buyManyBadge;
    Engine::Ref<UI::NotificationBadgeView> m_purchaseTabBadge;
    Engine::Ref<UI::NotificationBadgeView> m_otherTabsBadge;
    Engine::Ref<CostumeChestFeaturedSetContent> m_featuredSetTemplate;
    Engine::Ref<Engine::Transform> m_featuredSetParent;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_pageIndicator;

    CostumeChestEventTab m_activeTab = CostumeChestEventTab::Purchase;
    UI::IPopupView* m_popupView = nullptr;
    std::weak_ptr<CostumeChestEventPresenter> m_presenter;
    std::shared_ptr<const LiveEvent> m_event;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<Gacha::UI::IGachaShopController> m_gachaController;
    std::shared_ptr<Social::InfoPopupPageTracker> m_pageTracker;
    std::vector<Engine::Ref<CostumeChestFeaturedSetContent>> m_featuredSets;
    Runtime::Event<> m_freeButtonClicked;
    Runtime::Event<> m_activeTabChanged;
    Runtime::Event<int32_t> m_hatSetPageChanged;
    Runtime::Connection m_dailyGachaChanged;
    Runtime::Connection m_pageChanged;
    bool m_gachaCardsMade = false;
};

// Registers the screen and its featured-set page with the component registry and the UI
// configuration's type table.
void RegisterCostumeChestEventScreenSceneComponents();

}  // namespace Brask::Tezra::CostumeChest
