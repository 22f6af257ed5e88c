#pragma once
// The event shop's scene side: the full-screen shop popup with its paged grid, texts, pictures,
// countdown label and information button; one page of item slots; one item slot; and the launcher
// that opens the shop of a currency event.
//
// Each view holds what it shows; the presenters reach the views through adapters that hold them by
// Engine::Ref, so a destroyed view is never touched. The shop popup holds its presenter; the
// presenter holds the pages' and slots' adapters. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/helpers/CappedCounterLabel.h"
#include "costumes/ports/events/EventShopViewLauncher.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "engine/ui/widgets/Widget.h"
#include "events/currency/shop/EventShopItemPresenter.h"
#include "events/currency/shop/EventShopPresenter.h"
#include "server/model/events/Event.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Brask::Tezra::UI {
class IPopupView;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Events::Currency::Shop {

// One item slot: its price, reward art, colours, availability and purchases left.
class EventShopItemView final : public KXBehaviour {
public:
    static constexpr const char* AdvisorCharacter = "DarEzid";

    // Keeps the values, hides the purchase counter and starts the presenter with this slot.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
              std::shared_ptr<IEventShopItemPresenter> presenter, Engine::Widgets::ScrollView* pageScrollView,
              int32_t renderQueue);

    void SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy);
    void SetRewardContainer(Rewards::RewardPtr reward, Rewards::RewardContainerType layout);
    void SetButtonDelegate(std::function<std::shared_ptr<UI::UIOperation>()> handler);
    void SetPurchasable(bool isPurchasable);
    void ShowAdvisoryBird(const std::string& text, float seconds);
    void SetColors(::Engine::Color background, ::Engine::Color label, ::Engine::Color purchasedBackground,
                   ::Engine::Color purchasedLabel);
    void SetDuplicateHatElements(bool visible);
    void SetUnavailableLabel(const std::string& text);
    void ShowMaxPurchasesLabel(int32_t remaining, int32_t max);

    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_costLabel", s.m_costLabel);
        v("m_cannotAffordColor", s.m_cannotAffordColor);
        v("m_canAffordColor", s.m_canAffordColor);
        v("m_currencyBadge", s.m_currencyBadge);
        v("m_itemParent", s.m_itemParent);
        v("m_button", s.m_button);
        v("m_purchasedObject", s.m_purchasedObject);
        v("m_purchasedColor", s.m_purchasedColor);
        v("m_highlightColor", s.m_highlightColor);
        v("m_itemNameColor", s.m_itemNameColor);
        v("m_background", s.m_background);
        v("m_labelBackground", s.m_labelBackground);
        v("m_highlights", s.m_highlights);
        v("m_duplicateHatMarker", s.m_duplicateHatMarker);
        v("m_purchaseCounter", s.m_purchaseCounter);
        v("m_reducedTitleVerticalOffset", s.m_reducedTitleVerticalOffset);
        v("m_reducedTitleMaxLines", s.m_reducedTitleMaxLines);
    }

    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    ::Engine::Color m_cannotAffordColor{1.0f, 0.19f, 0.0f, 1.0f};
    ::Engine::Color m_canAffordColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Widgets::Sprite2D> m_currencyBadge;
    Engine::Ref<Engine::Transform> m_itemParent;
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Widgets::Label> m_purchasedObject;
    ::Engine::Color m_purchasedColor{0.5f, 0.5f, 0.5f, 1.0f};
    ::Engine::Color m_highlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    ::Engine::Color m_itemNameColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Widgets::Widget> m_background;
    Engine::Ref<Engine::Widgets::Widget> m_labelBackground;
    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_highlights;
    Engine::Ref<Engine::GameObject> m_duplicateHatMarker;
    Engine::Ref<Commons::UI::CappedCounterLabel> m_purchaseCounter;
    float m_reducedTitleVerticalOffset = -7.0f;
    int32_t m_reducedTitleMaxLines = 2;

protected:
    void OnDestroy() override;

private:
    void SetContainerTextColor(::Engine::Color color);

    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    Engine::Ref<Engine::Widgets::ScrollView> m_pageScrollView;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    int32_t m_renderQueue = 0;
    ::Engine::Color m_backgroundColor{};
    ::Engine::Color m_labelBackgroundColor{};
    ::Engine::Color m_purchasedBackgroundColor{};
    ::Engine::Color m_purchasedLabelColor{};
};

// One page of the shop's grid: instantiates its slot template per item.
class EventShopPage final : public KXBehaviour {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
              Engine::Widgets::ScrollView* scrollView, int32_t renderQueue);
    void CreateShopItemSlot(std::shared_ptr<IEventShopItemPresenter> presenter);
    int32_t NumberOfItemSlots() const { return m_numberOfItemSlots; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_numberOfItemSlots", s.m_numberOfItemSlots);
        v("m_itemSlotTemplate", s.m_itemSlotTemplate);
        v("m_slotGrid", s.m_slotGrid);
    }

    int32_t m_numberOfItemSlots = 3;
    Engine::Ref<EventShopItemView> m_itemSlotTemplate;
    Engine::Ref<Engine::Widgets::Grid> m_slotGrid;

private:
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    int32_t m_renderQueue = 0;
};

class EventShopViewAdapter;

// The shop popup. Its back button and its closing remove the bar dependency and play the close
// tween; its destruction stops the presenter's countdown.
class EventShopView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    ~EventShopView() override;

    // The popup side of the same object; the popup stack calls it when it creates the view.
    void Initialize(UI::IPopupView& popupView) override;
    // Keeps the presenter, binds the back button and starts the presenter with this view.
    void Init(std::shared_ptr<IEventShopPresenter> presenter);
    // Shows the popup; the presenter's AddDependencies runs once the open animation ended.
    void Show();

    void SetTexts(const std::string& title, const std::string& description);
    int32_t GetMaxItemsPerPage() const;
    EventShopPage* CreatePage();
    void DeletePage(EventShopPage* page);
    void ResetScrollView();
    void CreatePageIndicator(int32_t pageCount);
    void ClearPageIndicators();
    void SetBackground(std::shared_ptr<::Engine::Sprite> background);
    void SetDecorations(std::shared_ptr<::Engine::Sprite> left, std::shared_ptr<::Engine::Sprite> right);
    void RepositionPages();
    void SetInfoPopupButtonHandler(std::function<std::shared_ptr<UI::UIOperation>()> handler);
    Runtime::Task<void> BackAfterTween();
    void RefreshScrollView();
    UI::ITimeLabelView* GetTimeLabelView();

    const std::shared_ptr<IEventShopPresenter>& Presenter() const { return m_presenter; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_titleLabel", s.m_titleLabel);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_timeLabel", s.m_timeLabel);
        v("m_background", s.m_background);
        v("m_leftDecoration", s.m_leftDecoration);
        v("m_rightDecoration", s.m_rightDecoration);
        v("m_pageTemplate", s.m_pageTemplate);
        v("m_pageGrid", s.m_pageGrid);
        v("m_scrollView", s.m_scrollView);
        v("m_pageIndicator", s.m_pageIndicator);
        v("m_infoButton", s.m_infoButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabel;
    Engine::Ref<Engine::Widgets::Sprite2D> m_background;
    Engine::Ref<Engine::Widgets::Sprite2D> m_leftDecoration;
    Engine::Ref<Engine::Widgets::Sprite2D> m_rightDecoration;
    Engine::Ref<EventShopPage> m_pageTemplate;
    Engine::Ref<Engine::Widgets::Grid> m_pageGrid;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_pageIndicator;
    Engine::Ref<UI::GUI::Button> m_infoButton;

protected:
    void OnDestroy() override;

private:
    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<IEventShopPresenter> m_presenter;
    std::shared_ptr<EventShopViewAdapter> m_adapter;
    bool m_closing = false;
};

// The presenter's side of the shop popup.
class EventShopViewAdapter final : public IEventShopView {
public:
    explicit EventShopViewAdapter(Engine::Ref<EventShopView> view)
        : m_view(std::move(view)), m_owner(static_cast<const Engine::Object*>(m_view.Get())) {}
    void SetTexts(const std::string& title, const std::string& description) override;
    int32_t GetMaxItemsPerPage() override;
    std::shared_ptr<IEventShopPage> CreatePage() override;
    void DeletePage(std::shared_ptr<IEventShopPage> page) override;
    void ResetScrollView() override;
    void CreatePageIndicator(int32_t pageCount) override;
    void ClearPageIndicators() override;
    void SetBackground(std::shared_ptr<::Engine::Sprite> background) override;
    void SetDecorations(std::shared_ptr<::Engine::Sprite> left, std::shared_ptr<::Engine::Sprite> right) override;
    void RepositionPages() override;
    void SetInfoPopupButtonHandler(std::function<std::shared_ptr<UI::UIOperation>()> handler) override;
    Runtime::Task<void> BackAfterTween() override;
    void RefreshScrollView() override;
    // The view itself, by identity: a later view at the same address is another owner.
    UI::DependencyOwner DependencyOwner() override { return m_owner; }
    // The countdown's label; null once the popup is gone.
    UI::ITimeLabelView* GetTimeLabelView();

private:
    Engine::Ref<EventShopView> m_view;
    UI::DependencyOwner m_owner;
};

// Opens the shop of a currency event on the full-screen popup stack (the hat shop's go-to and the
// start-screen action of a running currency event).
class EventShopViewLauncher final : public ::Brask::Tezra::Events::IEventShopViewLauncher {
public:
    void Open(LiveEventPtr currencyEvent) override;
    // The opened shop popup; null, logged, when the event has no wallet or shop or the popup cannot
    // be made.
    EventShopView* OpenPopup(const GameServer::Common::Models::Events::Event& currencyEvent);
};

// Opens the event's shop and ends when its popup has closed (at once when it cannot be opened).
Engine::Routine OpenEventShopAndWait(std::shared_ptr<const GameServer::Common::Models::Events::Event> currencyEvent);

void RegisterEventShopSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Shop
