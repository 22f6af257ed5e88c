#pragma once
// The three frames of the gem shop screen: full screen with tabs, popup with tabs and popup without
// tabs. The screen enables one and drives it with its active tab; the full-screen variant also
// clips the layout's scroll view at its right curtain once the opening animation has ended.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "ui/core/NotificationBadges.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "store/shop/ShopEvents.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Shop {

class ShopItemLayout;

// Where the loyalty tab's content may scroll to (the x of its right edge, in world space).
class ILoyaltyTabScrollArea {
public:
    virtual ~ILoyaltyTabScrollArea() = default;
    virtual void SetScrollAreaBound(float worldX) = 0;
};

class IShopScreenVariant {
public:
    virtual ~IShopScreenVariant() = default;
    virtual UI::GUI::Button* BackButton() const = 0;
    virtual Engine::Transform* PopupOriginForLoyaltyInfo() const = 0;
    virtual void InitAsEnabled(ShopTab activeTab) = 0;
    virtual void SetDailyDealsButtonVisibilityIfCompatible(bool isVisible) = 0;
    virtual void InitTabButtonsIfCompatible(std::shared_ptr<UI::UIInteractionLayer> layer,
                                            UI::ClickDelegate shopButtonClicked, UI::ClickDelegate loyaltyButtonClicked,
                                            UI::ClickDelegate dailyDealsButtonClicked) = 0;
    virtual void RefreshTabButtonsIfCompatible(ShopTab activeTab) = 0;
    virtual void RefreshLoyaltyButtonNotificationBadgeIfCompatible() = 0;
    virtual void UpdateScrollBounds(ShopItemLayout& currentLayout, ILoyaltyTabScrollArea* loyaltyTabContent) = 0;
    virtual Engine::Routine WaitToUpdateScrollBounds(Engine::Ref<Engine::Transform> rootTransform,
                                                     Engine::Ref<ShopItemLayout> currentLayout,
                                                     ILoyaltyTabScrollArea* loyaltyTabContent,
                                                     IAPScreenEntryPointType entryPointType) = 0;
};

class ShopScreenVariantBase : public KXBehaviour, public IShopScreenVariant {
public:
    // The loyalty tab's badge presenter (bonus shop tab) made at InitAsEnabled; none before, or
    // when the variant has no badge view or no badge presenter factory is in the service locator.
    UI::INotificationBadgePresenter* LoyaltyBadgePresenter() const { return m_loyaltyBadgePresenter.get(); }

    UI::GUI::Button* BackButton() const override { return m_back.Get(); }
    Engine::Transform* PopupOriginForLoyaltyInfo() const override { return m_popupOrigin.Get(); }
    void SetDailyDealsButtonVisibilityIfCompatible(bool) override {}
    void InitTabButtonsIfCompatible(std::shared_ptr<UI::UIInteractionLayer>, UI::ClickDelegate, UI::ClickDelegate,
                                    UI::ClickDelegate) override {}
    void RefreshTabButtonsIfCompatible(ShopTab) override {}
    void RefreshLoyaltyButtonNotificationBadgeIfCompatible() override {}
    void UpdateScrollBounds(ShopItemLayout&, ILoyaltyTabScrollArea*) override {}
    // One frame, then every frame while the root's x scale is not exactly 1 (its opening
    // animation); a root that is gone ends it. Then the scroll bounds and the layout's focus.
    Engine::Routine WaitToUpdateScrollBounds(Engine::Ref<Engine::Transform> rootTransform,
                                             Engine::Ref<ShopItemLayout> currentLayout,
                                             ILoyaltyTabScrollArea* loyaltyTabContent,
                                             IAPScreenEntryPointType entryPointType) override;
    virtual void Disable() { GameObject()->SetActive(false); }

protected:
    // For the tab variants: the presenter over `badgeView` (none without a view or factory, logged).
    void CreateLoyaltyBadgePresenter(UI::NotificationBadgeView* badgeView);
    // The presenter updates its visibility and the tracker.
    void RefreshLoyaltyBadge();

    Engine::Ref<UI::GUI::Button> m_back;
    Engine::Ref<Engine::Transform> m_popupOrigin;

private:
    std::shared_ptr<UI::INotificationBadgePresenter> m_loyaltyBadgePresenter;
};

class ShopScreenFullscreenWithTabsVariant : public ShopScreenVariantBase {
public:
    static constexpr const char* SHOP_TAB_KEY = "New-Gemshop-Tab-Shop";
    static constexpr const char* BONUS_TAB_KEY = "New-Gemshop-Tab-Bonus";
    static constexpr const char* DEALS_TAB_KEY = "Daily-Deals-Tab-Title";

    void Awake() override;
    void InitAsEnabled(ShopTab activeTab) override;
    void SetDailyDealsButtonVisibilityIfCompatible(bool isVisible) override;
    void InitTabButtonsIfCompatible(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickDelegate shopButtonClicked,
                                    UI::ClickDelegate loyaltyButtonClicked,
                                    UI::ClickDelegate dailyDealsButtonClicked) override;
    void RefreshTabButtonsIfCompatible(ShopTab activeTab) override;
    void RefreshLoyaltyButtonNotificationBadgeIfCompatible() override { RefreshLoyaltyBadge(); }
    // The layout's panel keeps its left edge and ends at the curtain's start.
    void UpdateScrollBounds(ShopItemLayout& currentLayout, ILoyaltyTabScrollArea* loyaltyTabContent) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_shopTabButton", s.m_shopTabButton);
        v("m_loyaltyTabButton", s.m_loyaltyTabButton);
        v("m_loyaltyTabBadge", s.m_loyaltyTabBadge);
        v("m_dailyDealsButton", s.m_dailyDealsButton);
        v("m_dailyDealsTabLabel", s.m_dailyDealsTabLabel);
        v("m_backButton", s.m_backButton);
        v("m_rightCurtain", s.m_rightCurtain);
        v("m_curtainScrollRelativeStartPosition", s.m_curtainScrollRelativeStartPosition);
        v("m_shopGrid", s.m_shopGrid);
        v("m_backgroundCellWidth", s.m_backgroundCellWidth);
        v("m_activeTabColor", s.m_activeTabColor);
        v("m_inactiveTabColor", s.m_inactiveTabColor);
    }

    Engine::Ref<UI::GUI::Button> m_shopTabButton;
    Engine::Ref<UI::GUI::Button> m_loyaltyTabButton;
    Engine::Ref<UI::NotificationBadgeView> m_loyaltyTabBadge;
    Engine::Ref<UI::GUI::Button> m_dailyDealsButton;
    Engine::Ref<Engine::Widgets::Label> m_dailyDealsTabLabel;
    Engine::Ref<UI::GUI::Button> m_backButton;
    Engine::Ref<Engine::Widgets::Widget> m_rightCurtain;
    float m_curtainScrollRelativeStartPosition = 0.65f;
    Engine::Ref<Engine::Widgets::Grid> m_shopGrid;
    float m_backgroundCellWidth = 275.0f;
    Engine::Color m_activeTabColor = Engine::Color::White();
    Engine::Color m_inactiveTabColor = Engine::Color::White();

private:
    Engine::Ref<Engine::Widgets::Sprite> m_shopSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_loyaltySprite;
    Engine::Ref<Engine::Widgets::Sprite> m_dailyDealsSprite;
};

class ShopScreenPopupWithTabsVariant : public ShopScreenVariantBase {
public:
    void Awake() override;
    void InitAsEnabled(ShopTab activeTab) override;
    void Disable() override;
    void InitTabButtonsIfCompatible(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickDelegate shopButtonClicked,
                                    UI::ClickDelegate loyaltyButtonClicked,
                                    UI::ClickDelegate dailyDealsButtonClicked) override;
    void RefreshTabButtonsIfCompatible(ShopTab activeTab) override;
    void RefreshLoyaltyButtonNotificationBadgeIfCompatible() override { RefreshLoyaltyBadge(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backButton", s.m_backButton);
        v("m_popupBorder", s.m_popupBorder);
        v("m_shopTabButton", s.m_shopTabButton);
        v("m_loyaltyTabButton", s.m_loyaltyTabButton);
        v("m_loyaltyTabBadge", s.m_loyaltyTabBadge);
        v("m_shopTabButtonPlayTween", s.m_shopTabButtonPlayTween);
        v("m_loyaltyTabButtonPlayTween", s.m_loyaltyTabButtonPlayTween);
    }

    Engine::Ref<UI::GUI::Button> m_backButton;
    Engine::Ref<Engine::Widgets::Sprite> m_popupBorder;
    Engine::Ref<UI::GUI::Button> m_shopTabButton;
    Engine::Ref<UI::GUI::Button> m_loyaltyTabButton;
    Engine::Ref<UI::NotificationBadgeView> m_loyaltyTabBadge;
    Engine::Ref<Engine::PlayTween> m_shopTabButtonPlayTween;
    Engine::Ref<Engine::PlayTween> m_loyaltyTabButtonPlayTween;
};

class ShopScreenPopupWithoutTabsVariant : public ShopScreenVariantBase {
public:
    void Awake() override;
    void InitAsEnabled(ShopTab) override { GameObject()->SetActive(true); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backButton", s.m_backButton);
        v("m_loyaltyInfoAnimationTarget", s.m_loyaltyInfoAnimationTarget);
    }

    Engine::Ref<UI::GUI::Button> m_backButton;
    Engine::Ref<Engine::Transform> m_loyaltyInfoAnimationTarget;
};

}  // namespace Brask::Tezra::Shop
