/*
 * Sets up the shop screen's layouts (full screen with tabs, popup with tabs, popup without) and
 * fits the item list to the space beside the right curtain. Awake fills the shared m_back and
 * m_popupOrigin; InitAsEnabled activates a tabbed layout and creates its loyalty badge. The tab
 * buttons get their clicks separately, and the active tab is marked by colour in the full screen
 * and by tweens in the popup. WaitToUpdateScrollBounds delays the scroll bounds until the opening
 * animation is over, then lets the variant compute them.
 */
#include "store/shop/ShopScreenVariants.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "player/config/TweakDataConfiguration.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "store/shop/ShopItemLayout.h"

namespace Brask::Tezra::Shop {

namespace {

// Prefers the registered localization service; without one a temporary adapter answers, so the
// caller gets its text from an adapter either way.
std::string Localized(const std::string& key) {
    if (auto located = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        return located->Get(key);
    }
    return Frameworks::Localization::LocalizationAdapter().Get(key);
}

// A missing configuration provider counts as not disabled, so the loyalty tab then stays visible.
bool LoyaltyPointsDisabled() {
    auto provider = ::ServiceLocator<
        Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
    return provider && provider->GetConfiguration().ABGroupDisableLoyaltyPoints;
}

void SetLabelInside(UI::GUI::Button* button, const std::string& text) {
    if (button == nullptr) return;
    if (auto* label = button->GetComponentInChildren<Engine::Widgets::Label>(true)) label->SetText(text);
}

Engine::Widgets::Sprite* SpriteOf(UI::GUI::Button* button) {
    return button ? button->GetComponentInChildren<Engine::Widgets::Sprite>(true) : nullptr;
}

// An empty handler leaves the button's current click delegate in place.
void Bind(UI::GUI::Button* button, const std::shared_ptr<UI::UIInteractionLayer>& layer, UI::ClickDelegate handler) {
    if (button && handler) button->SetClickDelegate(layer, std::move(handler));
}

}  // namespace

// The variant, the root and the layout are engine references, because each may be destroyed while
// the routine waits. They are looked up again after the wait, and a missing one ends the routine
// without an update.
Engine::Routine ShopScreenVariantBase::WaitToUpdateScrollBounds(Engine::Ref<Engine::Transform> rootTransform,
                                                                Engine::Ref<ShopItemLayout> currentLayout,
                                                                ILoyaltyTabScrollArea* loyaltyTabContent,
                                                                IAPScreenEntryPointType entryPointType) {
    Engine::Ref<ShopScreenVariantBase> self(this);
    // The scale is first checked one step after the start, even if it is already 1.
    co_yield nullptr;
    // The opening animation scales the root; it has ended once the scale is exactly 1.
    while (rootTransform.Get() != nullptr && rootTransform.Get()->LocalScale().x != 1.0f) co_yield nullptr;
    if (rootTransform.Get() == nullptr) co_return;
    ShopScreenVariantBase* variant = self.Get();
    ShopItemLayout* layout = currentLayout.Get();
    if (variant == nullptr || layout == nullptr) co_return;
    variant->UpdateScrollBounds(*layout, loyaltyTabContent);
    // Focused only after the bounds are set, so the layout is focused with its panel already
    // resized.
    layout->FocusLayout(entryPointType);
}

void ShopScreenVariantBase::CreateLoyaltyBadgePresenter(UI::NotificationBadgeView* badgeView) {
    // Dropped before the early returns, so a missing view or factory leaves no presenter bound to
    // an earlier badge view.
    m_loyaltyBadgePresenter.reset();
    if (badgeView == nullptr) return;
    auto factory = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    if (!factory) {
        Engine::Debug::LogWarning("[ShopScreenVariant] No badge presenter factory; the loyalty tab shows no badge");
        return;
    }
    m_loyaltyBadgePresenter = factory->CreatePresenter(UI::NotificationBadgeType::BonusShopTab, badgeView, {});
}

void ShopScreenVariantBase::RefreshLoyaltyBadge() {
    if (m_loyaltyBadgePresenter) m_loyaltyBadgePresenter->UpdateVisibility(true);
}

// ---- Full screen with tabs ----

void ShopScreenFullscreenWithTabsVariant::Awake() {
    m_back = m_backButton;
    if (UI::GUI::Button* loyalty = m_loyaltyTabButton.Get()) m_popupOrigin = loyalty->Transform();
}

void ShopScreenFullscreenWithTabsVariant::InitAsEnabled(ShopTab activeTab) {
    GameObject()->SetActive(true);
    if (Engine::Widgets::Grid* grid = m_shopGrid.Get()) grid->SetCellWidth(m_backgroundCellWidth);
    // The sprites must be found before RefreshTabButtonsIfCompatible below, which colours these
    // stored references and skips empty ones.
    m_shopSprite = SpriteOf(m_shopTabButton.Get());
    m_loyaltySprite = SpriteOf(m_loyaltyTabButton.Get());
    m_dailyDealsSprite = SpriteOf(m_dailyDealsButton.Get());
    SetLabelInside(m_shopTabButton.Get(), Localized(SHOP_TAB_KEY));
    SetLabelInside(m_loyaltyTabButton.Get(), Localized(BONUS_TAB_KEY));
    if (Engine::Widgets::Label* deals = m_dailyDealsTabLabel.Get()) deals->SetText(Localized(DEALS_TAB_KEY));
    CreateLoyaltyBadgePresenter(m_loyaltyTabBadge.Get());
    RefreshTabButtonsIfCompatible(activeTab);
}

void ShopScreenFullscreenWithTabsVariant::SetDailyDealsButtonVisibilityIfCompatible(bool isVisible) {
    if (UI::GUI::Button* deals = m_dailyDealsButton.Get()) deals->GameObject()->SetActive(isVisible);
}

void ShopScreenFullscreenWithTabsVariant::InitTabButtonsIfCompatible(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                                     UI::ClickDelegate shopButtonClicked,
                                                                     UI::ClickDelegate loyaltyButtonClicked,
                                                                     UI::ClickDelegate dailyDealsButtonClicked) {
    // This only hides the button: its handler is still bound below, and a later call with loyalty
    // points enabled does not show it again.
    if (UI::GUI::Button* loyalty = m_loyaltyTabButton.Get(); loyalty && LoyaltyPointsDisabled()) {
        loyalty->GameObject()->SetActive(false);
    }
    Bind(m_shopTabButton.Get(), layer, std::move(shopButtonClicked));
    Bind(m_loyaltyTabButton.Get(), layer, std::move(loyaltyButtonClicked));
    Bind(m_dailyDealsButton.Get(), layer, std::move(dailyDealsButtonClicked));
}

// Each tab's sprite gets one of two colours. With Loyalty active, the loyalty sprite takes
// m_activeTabColor and the shop and daily deals sprites take m_inactiveTabColor.
void ShopScreenFullscreenWithTabsVariant::RefreshTabButtonsIfCompatible(ShopTab activeTab) {
    auto tint = [this, activeTab](const Engine::Ref<Engine::Widgets::Sprite>& sprite, ShopTab tab) {
        if (Engine::Widgets::Sprite* target = sprite.Get()) {
            target->SetColor(tab == activeTab ? m_activeTabColor : m_inactiveTabColor);
        }
    };
    tint(m_shopSprite, ShopTab::Shop);
    tint(m_loyaltySprite, ShopTab::Loyalty);
    tint(m_dailyDealsSprite, ShopTab::DailyDeals);
}

// Moves the right edge of the list's clip region to the curtain and keeps its left edge, height
// and vertical centre. Without a scroll view, panel or curtain nothing changes, and the loyalty
// content gets no bound either.
void ShopScreenFullscreenWithTabsVariant::UpdateScrollBounds(ShopItemLayout& currentLayout,
                                                             ILoyaltyTabScrollArea* loyaltyTabContent) {
    Engine::Widgets::ScrollView* scrollView = currentLayout.ScrollViewParent.Get();
    Engine::Widgets::Panel* panel = scrollView ? scrollView->GetPanel() : nullptr;
    Engine::Widgets::Widget* curtain = m_rightCurtain.Get();
    if (panel == nullptr || curtain == nullptr) return;
    const Engine::Vector4 clip = panel->BaseClipRegion();
    Engine::Vector3 corner = curtain->LocalCorners()[0];
    // Scales the corner in the curtain's local space: a factor of 1 keeps the corner itself, 0.5
    // gives the point halfway between the curtain's origin and the corner.
    corner = {corner.x * m_curtainScrollRelativeStartPosition, corner.y * m_curtainScrollRelativeStartPosition,
              corner.z * m_curtainScrollRelativeStartPosition};
    const Engine::Vector3 world = curtain->Transform()->TransformPoint(corner);
    // The loyalty content gets the bound in world space; the panel below needs the same point in
    // its parent's space.
    if (loyaltyTabContent) loyaltyTabContent->SetScrollAreaBound(world.x);
    Engine::Transform* parent = panel->Transform()->Parent();
    const float right = parent ? parent->InverseTransformPoint(world).x : world.x;
    // The region is stored as centre (x, y) and size (z, w), so the left edge is the centre less
    // half the width: centre 0 and width 800 give -400.
    const float left = clip.x - clip.z * 0.5f;
    // With left -400 and right 200 the new centre is -100 and the width 600. The left edge is
    // still -400, so running this again with the curtain unmoved gives the same region.
    panel->SetBaseClipRegion({left + (right - left) * 0.5f, clip.y, right - left, clip.w});
}

// ---- Popup with tabs ----

void ShopScreenPopupWithTabsVariant::Awake() {
    m_back = m_backButton;
    if (UI::GUI::Button* loyalty = m_loyaltyTabButton.Get()) m_popupOrigin = loyalty->Transform();
}

void ShopScreenPopupWithTabsVariant::InitAsEnabled(ShopTab) {
    GameObject()->SetActive(true);
    // The border is switched on here and off in Disable, in step with the variant's object.
    if (Engine::Widgets::Sprite* border = m_popupBorder.Get()) border->SetEnabled(true);
    CreateLoyaltyBadgePresenter(m_loyaltyTabBadge.Get());
}

void ShopScreenPopupWithTabsVariant::Disable() {
    GameObject()->SetActive(false);
    if (Engine::Widgets::Sprite* border = m_popupBorder.Get()) border->SetEnabled(false);
}

// This layout has no daily deals button, so the last handler is ignored. The loyalty button is
// hidden when loyalty points are disabled, as in the full screen.
void ShopScreenPopupWithTabsVariant::InitTabButtonsIfCompatible(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                                UI::ClickDelegate shopButtonClicked,
                                                                UI::ClickDelegate loyaltyButtonClicked,
                                                                UI::ClickDelegate) {
    if (UI::GUI::Button* loyalty = m_loyaltyTabButton.Get(); loyalty && LoyaltyPointsDisabled()) {
        loyalty->GameObject()->SetActive(false);
    }
    Bind(m_shopTabButton.Get(), layer, std::move(shopButtonClicked));
    Bind(m_loyaltyTabButton.Get(), layer, std::move(loyaltyButtonClicked));
}

// The two tweens always get opposite directions. Any tab other than Shop counts as loyalty here,
// so DailyDeals plays the shop tween with false and the loyalty tween with true.
void ShopScreenPopupWithTabsVariant::RefreshTabButtonsIfCompatible(ShopTab activeTab) {
    const bool shop = activeTab == ShopTab::Shop;
    if (Engine::PlayTween* tween = m_shopTabButtonPlayTween.Get()) tween->Play(shop);
    if (Engine::PlayTween* tween = m_loyaltyTabButtonPlayTween.Get()) tween->Play(!shop);
}

// ---- Popup without tabs ----

void ShopScreenPopupWithoutTabsVariant::Awake() {
    m_back = m_backButton;
    // With no loyalty tab button to start from, the origin is the loyalty info's animation target.
    m_popupOrigin = m_loyaltyInfoAnimationTarget;
}

}  // namespace Brask::Tezra::Shop
