/*
 * Holds the scene side of the shop: the popup, its pages and their item slots, plus the adapters
 * through which the presenters reach them. The launcher builds a presenter, creates the popup and
 * joins the two; the presenter then asks for pages and slots, which are cloned from hidden
 * templates. Calls from a presenter pass through an adapter that holds an engine reference and
 * checks it on use, so a presenter may outlive the scene objects. Closing runs once per popup,
 * whether it starts from the back button or from the presenter, and destroying the popup detaches
 * the presenter.
 */
#include "events/currency/shop/EventShopView.h"

#include <exception>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/core/controller/EventController.h"
#include "events/currency/CurrencyEventData.h"
#include "events/currency/shop/EventShopBuilder.h"
#include "events/currency/shop/EventShopConfirmationPopupView.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/toolkit/ScrollViewHelpers.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

constexpr const char* kEventShopViewLogTag = "[EventShopView] ";

// Speaks through the advisor of the UI core. With no core or no advisor the text goes to the log
// as a warning, so the message isn't lost silently.
void EventShopViewAdvisor(const std::string& text, float seconds) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    if (advisor == nullptr) {
        Engine::Debug::LogWarning(std::string(kEventShopViewLogTag) + "No advisor to say: " + text);
        return;
    }
    advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right, EventShopItemView::AdvisorCharacter,
                     Engine::Vector3{});
}

// The slot's side for its presenter.
class EventShopItemViewAdapter final : public IEventShopItemView {
public:
    // The reference is resolved again in each forwarding call, and a call for a slot that no
    // longer exists is dropped.
    explicit EventShopItemViewAdapter(Engine::Ref<EventShopItemView> view) : m_view(std::move(view)) {}
    void SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> sprite, bool canBuy) override {
        if (EventShopItemView* view = m_view.Get()) view->SetPrice(price, std::move(sprite), canBuy);
    }
    void SetRewardContainer(Rewards::RewardPtr reward, Rewards::RewardContainerType layout) override {
        if (EventShopItemView* view = m_view.Get()) view->SetRewardContainer(std::move(reward), layout);
    }
    void SetButtonDelegate(std::function<std::shared_ptr<UI::UIOperation>()> handler) override {
        if (EventShopItemView* view = m_view.Get()) view->SetButtonDelegate(std::move(handler));
    }
    void SetPurchasable(bool isPurchasable) override {
        if (EventShopItemView* view = m_view.Get()) view->SetPurchasable(isPurchasable);
    }
    void ShowAdvisoryBird(const std::string& text, float seconds) override {
        if (EventShopItemView* view = m_view.Get()) view->ShowAdvisoryBird(text, seconds);
    }
    // Doesn't touch the slot, so the popup is created and returned even when the slot is already
    // gone.
    std::shared_ptr<IEventShopConfirmationPopupView> ShowConfirmationPopup(
        EventShopConfirmationContext context) override {
        return CreateEventShopConfirmationPopup(std::move(context));
    }
    void SetColors(::Engine::Color background, ::Engine::Color label, ::Engine::Color purchasedBackground,
                   ::Engine::Color purchasedLabel) override {
        if (EventShopItemView* view = m_view.Get())
            view->SetColors(background, label, purchasedBackground, purchasedLabel);
    }
    void SetDuplicateHatElements(bool visible) override {
        if (EventShopItemView* view = m_view.Get()) view->SetDuplicateHatElements(visible);
    }
    void SetUnavailableLabel(const std::string& text) override {
        if (EventShopItemView* view = m_view.Get()) view->SetUnavailableLabel(text);
    }
    void ShowMaxPurchasesLabel(int32_t remaining, int32_t max) override {
        if (EventShopItemView* view = m_view.Get()) view->ShowMaxPurchasesLabel(remaining, max);
    }

private:
    Engine::Ref<EventShopItemView> m_view;
};

// A page's side for the shop presenter.
class EventShopPageAdapter final : public IEventShopPage {
public:
    explicit EventShopPageAdapter(Engine::Ref<EventShopPage> page) : m_page(std::move(page)) {}
    void CreateShopItemSlot(std::shared_ptr<IEventShopItemPresenter> presenter) override {
        if (EventShopPage* page = m_page.Get()) page->CreateShopItemSlot(std::move(presenter));
    }
    // Null once the page component is gone; DeletePage on the view accepts that.
    EventShopPage* Page() const { return m_page.Get(); }

private:
    Engine::Ref<EventShopPage> m_page;
};

}  // namespace

// ---- the item slot ----

void EventShopItemView::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                             std::shared_ptr<UI::UICoordinator> coordinator,
                             std::shared_ptr<IEventShopItemPresenter> presenter,
                             Engine::Widgets::ScrollView* pageScrollView, int32_t renderQueue) {
    // These fields come before the presenter's Init, because the presenter may call the setters
    // from there, and SetButtonDelegate and SetRewardContainer read the layer, coordinator, scroll
    // view and render queue.
    m_layer = std::move(layer);
    m_coordinator = std::move(coordinator);
    m_pageScrollView = Engine::Ref<Engine::Widgets::ScrollView>(pageScrollView);
    m_renderQueue = renderQueue;
    // Hidden up front and before the presenter runs, so that ShowMaxPurchasesLabel can bring it
    // back for items that have a limit to show.
    if (m_purchaseCounter) m_purchaseCounter->Hide();
    if (presenter) presenter->Init(std::make_shared<EventShopItemViewAdapter>(Engine::Ref(this)));
}

void EventShopItemView::SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> currencySprite,
                                 bool canBuy) {
    if (Engine::Widgets::Label* label = m_costLabel.Get()) {
        label->SetText(price);
        label->SetColor(canBuy ? m_canAffordColor : m_cannotAffordColor);
    }
    // Without a sprite the badge keeps the picture it has.
    if (Engine::Widgets::Sprite2D* badge = m_currencyBadge.Get(); badge != nullptr && currencySprite) {
        badge->SetSprite2D(std::move(currencySprite));
    }
}

// Replaces the slot's reward picture. The old one is destroyed and its reference cleared before
// the early returns, so a null reward, a missing art service or a failed creation leaves the slot
// empty and not showing the previous reward. Text colour and title layout belong to the container,
// so SetPurchasable and SetDuplicateHatElements have to come after this call to affect the new
// one.
void EventShopItemView::SetRewardContainer(Rewards::RewardPtr reward, Rewards::RewardContainerType layout) {
    if (Engine::GameObject* previous = m_rewardContainer.Get()) Engine::Object::Destroy(previous);
    m_rewardContainer = Engine::Ref<Engine::GameObject>();
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art || !reward) return;
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    const Rewards::RewardDisplayContext display(false, false, true, "", Rewards::RewardModels::RewardSource::Empty);
    Engine::GameObject* made =
        art->CreateContainerWithAmountLabel(std::move(reward), Rewards::Size::Medium, layout, false, m_renderQueue,
                                            locale ? locale->CurrentLocale() : "", display, "", std::nullopt, "");
    if (made == nullptr) return;
    // Falls back to the slot itself when no item parent is assigned.
    made->Transform()->SetParent(m_itemParent ? m_itemParent.Get() : Transform(), false);
    m_rewardContainer = Engine::Ref<Engine::GameObject>(made);
}

// Uses the layer and coordinator stored by Init, so it must not run before it. The button also
// gets the page's scroll view, which ties it to the list it sits in.
void EventShopItemView::SetButtonDelegate(std::function<std::shared_ptr<UI::UIOperation>()> handler) {
    UI::GUI::Button* button = m_button.Get();
    if (button == nullptr) return;
    button->SetClickDelegate(m_layer, std::move(handler), m_coordinator);
    button->SetScrollViewParent(m_pageScrollView.Get());
}

void EventShopItemView::SetContainerTextColor(::Engine::Color color) {
    Engine::GameObject* container = m_rewardContainer.Get();
    // Without a container, or without the component on it, the colour is dropped and isn't
    // remembered for a later container.
    if (auto* rewardContainer = container ? container->GetComponent<Rewards::Screens::RewardContainer>() : nullptr) {
        rewardContainer->SetTextColor(color);
    }
}

// Switches between the price and the purchased label: the label shows exactly when price and badge
// are hidden. The purchased state also tints the item's sprites and both backgrounds with the
// colours stored by SetColors. SetColors therefore has to run first: later it would paint the
// normal backgrounds over the purchased ones.
void EventShopItemView::SetPurchasable(bool isPurchasable) {
    if (m_purchasedObject) m_purchasedObject->GameObject()->SetActive(!isPurchasable);
    if (m_costLabel) m_costLabel->GameObject()->SetActive(isPurchasable);
    if (m_currencyBadge) m_currencyBadge->GameObject()->SetActive(isPurchasable);
    if (isPurchasable) {
        SetContainerTextColor(m_itemNameColor);
        return;
    }
    SetContainerTextColor(m_purchasedColor);
    if (m_itemParent) {
        for (Engine::Widgets::BasicSprite* sprite :
             m_itemParent->GameObject()->GetComponentsInChildren<Engine::Widgets::BasicSprite>(true)) {
            // Children are told apart by their exact object names, so renaming them in the prefab
            // changes the result. "Shadow" keeps its own colour, "Glow" is switched off, and the
            // others are only tinted.
            const std::string& name = sprite->GameObject()->Name();
            if (name == "Shadow") continue;
            sprite->SetColor(m_purchasedColor);
            if (name == "Glow") sprite->GameObject()->SetActive(false);
        }
    }
    if (m_background) m_background->SetColor(m_purchasedBackgroundColor);
    if (m_labelBackground) m_labelBackground->SetColor(m_purchasedLabelColor);
}

void EventShopItemView::ShowAdvisoryBird(const std::string& text, float seconds) {
    EventShopViewAdvisor(text, seconds);
}

void EventShopItemView::SetColors(::Engine::Color background, ::Engine::Color label,
                                  ::Engine::Color purchasedBackground, ::Engine::Color purchasedLabel) {
    // All four colours are stored, but only the normal pair is painted here; the purchased pair
    // waits for SetPurchasable(false).
    m_backgroundColor = background;
    m_labelBackgroundColor = label;
    m_purchasedBackgroundColor = purchasedBackground;
    m_purchasedLabelColor = purchasedLabel;
    if (m_background) m_background->SetColor(background);
    if (m_labelBackground) m_labelBackground->SetColor(label);
    for (const auto& highlight : m_highlights) {
        // The highlights take the slot's own colour field and not one of the arguments.
        if (Engine::Widgets::Widget* widget = highlight.Get()) widget->SetColor(m_highlightColor);
    }
}

void EventShopItemView::SetDuplicateHatElements(bool visible) {
    if (m_duplicateHatMarker) m_duplicateHatMarker->SetActive(visible);
    Engine::GameObject* container = m_rewardContainer.Get();
    auto* rewardContainer = container ? container->GetComponent<Rewards::Screens::RewardContainer>() : nullptr;
    // The marker follows the flag in both directions, but the title is only changed when shown: it
    // gets fewer lines and a vertical shift. Passing false leaves the title of the current
    // container as it is.
    if (!visible || rewardContainer == nullptr) return;
    rewardContainer->SetTextMaxLines(m_reducedTitleMaxLines);
    rewardContainer->AddTextOffset(Engine::Vector2{0.0f, m_reducedTitleVerticalOffset});
}

void EventShopItemView::SetUnavailableLabel(const std::string& text) {
    // This is the label that SetPurchasable(false) reveals, so the text can be set at any time
    // before that.
    if (m_purchasedObject) m_purchasedObject->SetText(text);
}

void EventShopItemView::ShowMaxPurchasesLabel(int32_t remaining, int32_t max) {
    if (m_purchaseCounter) m_purchaseCounter->Show(remaining, max);
}

void EventShopItemView::OnDestroy() {
    // Releases the click handler together with the slot, so that the button no longer holds on to
    // what the handler captured.
    if (m_button) m_button->ClearClickDelegates();
}

// ---- the page ----

void EventShopPage::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
                         Engine::Widgets::ScrollView* scrollView, int32_t renderQueue) {
    // Kept only to be passed on to each slot, so Init has to run before CreateShopItemSlot.
    m_layer = std::move(layer);
    m_coordinator = std::move(coordinator);
    m_scrollView = Engine::Ref<Engine::Widgets::ScrollView>(scrollView);
    m_renderQueue = renderQueue;
    // The template serves as a pattern for the slots and must not show up as an item itself.
    if (m_itemSlotTemplate) m_itemSlotTemplate->GameObject()->SetActive(false);
}

// Clones the slot template into the grid and hands the clone its presenter. Without a template
// nothing is made and the presenter stays without a view.
void EventShopPage::CreateShopItemSlot(std::shared_ptr<IEventShopItemPresenter> presenter) {
    if (!m_itemSlotTemplate) {
        Engine::Debug::LogError(std::string(kEventShopViewLogTag) + "The page has no slot template.");
        return;
    }
    Engine::Transform* parent = m_slotGrid ? m_slotGrid->Transform() : Transform();
    Engine::GameObject* made = Engine::Object::Instantiate(m_itemSlotTemplate->GameObject(), parent);
    // The clone comes from a deactivated template, so it has to be switched on explicitly.
    made->SetActive(true);
    auto* slot = made->GetComponent<EventShopItemView>();
    // Points the clone's drag handling at this popup's scroll view, so that a drag starting on a
    // slot moves the list.
    if (auto* drag = made->GetComponent<Engine::Widgets::DragScrollView>()) drag->SetScrollView(m_scrollView.Get());
    if (slot != nullptr) slot->Init(m_layer, m_coordinator, std::move(presenter), m_scrollView.Get(), m_renderQueue);
    // Runs after each slot, so the grid is laid out correctly whichever slot turns out to be the
    // last.
    if (m_slotGrid) m_slotGrid->Reposition();
}

// ---- the shop popup ----

EventShopView::~EventShopView() = default;

// A plain pointer that this class doesn't own. It must be set before Init and Show: without it
// Init installs no back handler, Show returns at once, and the buttons and page indicator aren't
// set up.
void EventShopView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

// Connects popup and presenter. The presenter's Init comes last, because it calls straight back
// through the adapter to create pages, set texts and install the information handler, all of which
// need the hidden template and the popup view.
void EventShopView::Init(std::shared_ptr<IEventShopPresenter> presenter) {
    m_presenter = std::move(presenter);
    if (m_pageTemplate) m_pageTemplate->GameObject()->SetActive(false);
    if (m_popupView != nullptr) {
        // The delegate captures a reference and not a plain this, so a back click arriving after
        // the popup's destruction ends in a completed task.
        Engine::Ref<EventShopView> self(this);
        m_popupView->SetBackClickAsyncDelegate([self]() -> Runtime::Task<void> {
            EventShopView* view = self.Get();
            if (view == nullptr) return Runtime::CompletedTask();
            return view->BackAfterTween();
        });
    }
    // Kept as a member because OnDestroy identifies itself to the presenter with this same
    // pointer.
    m_adapter = std::make_shared<EventShopViewAdapter>(Engine::Ref(this));
    if (m_presenter) m_presenter->Init(m_adapter);
}

void EventShopView::Show() {
    if (m_popupView == nullptr) return;
    Engine::Ref<EventShopView> self(this);
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the temporary lambda object, which is
    // gone at the end of this statement although the coroutine may still be suspended.
    Runtime::Forget([](Engine::Ref<EventShopView> view, UI::IPopupView* popup) -> Runtime::Task<void> {
        const bool shown = co_await popup->ShowAsync();
        // The popup may have been destroyed or begun closing during the show animation.
        // BackAfterTween removes the bar dependency only once, so adding it after that would leave
        // the bar listing a closed shop.
        if (shown && view && view->m_presenter && !view->m_closing) view->m_presenter->AddDependencies();
    }(self, m_popupView));
}

void EventShopView::SetTexts(const std::string& title, const std::string& description) {
    if (m_titleLabel) m_titleLabel->SetText(title);
    if (m_descriptionLabel) m_descriptionLabel->SetText(description);
}

// Without a page template the answer is 1, which still is a usable page size for the presenter's
// division.
int32_t EventShopView::GetMaxItemsPerPage() const { return m_pageTemplate ? m_pageTemplate->NumberOfItemSlots() : 1; }

// Clones the page template into the grid and gives the clone what its slots will need. Returns
// null when the template is missing or the clone has no page component; the presenter then goes on
// without that page.
EventShopPage* EventShopView::CreatePage() {
    if (!m_pageTemplate) {
        Engine::Debug::LogError(std::string(kEventShopViewLogTag) + "The shop has no page template.");
        return nullptr;
    }
    Engine::Transform* parent = m_pageGrid ? m_pageGrid->Transform() : Transform();
    Engine::GameObject* made = Engine::Object::Instantiate(m_pageTemplate->GameObject(), parent);
    made->SetActive(true);
    auto* page = made->GetComponent<EventShopPage>();
    if (auto* drag = made->GetComponent<Engine::Widgets::DragScrollView>()) drag->SetScrollView(m_scrollView.Get());
    if (page != nullptr) {
        // Without a popup view the page still works as a container, but its slots get no
        // interaction layer or coordinator and a render queue of 0.
        page->Init(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                   m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr, m_scrollView.Get(),
                   m_popupView != nullptr ? m_popupView->GetRenderQueue() : 0);
    }
    return page;
}

void EventShopView::DeletePage(EventShopPage* page) {
    if (page == nullptr) return;
    Engine::GameObject* object = page->GameObject();
    // Taken out of the grid before it is destroyed, so that the layout run below doesn't reserve a
    // place for it even if the object lives on for a moment.
    object->Transform()->SetParent(nullptr, false);
    Engine::Object::Destroy(object);
    // Closes the gap after each removal, so deleting three pages lays out the grid three times.
    RepositionPages();
}

void EventShopView::ResetScrollView() {
    if (m_scrollView) m_scrollView->ResetPosition();
}

void EventShopView::CreatePageIndicator(int32_t pageCount) {
    if (m_pageIndicator && m_popupView != nullptr) {
        m_pageIndicator->Init(m_popupView->GetInteractionLayer(), pageCount, 0, m_popupView->GetUICoordinator());
    }
}

void EventShopView::ClearPageIndicators() {
    if (m_pageIndicator) m_pageIndicator->ClearPageIndicators();
}

void EventShopView::SetBackground(std::shared_ptr<::Engine::Sprite> background) {
    if (m_background && background) m_background->SetSprite2D(std::move(background));
}

void EventShopView::SetDecorations(std::shared_ptr<::Engine::Sprite> left, std::shared_ptr<::Engine::Sprite> right) {
    // Unlike the background, a null decoration is passed on to the widget as well.
    if (m_leftDecoration) m_leftDecoration->SetSprite2D(std::move(left));
    if (m_rightDecoration) m_rightDecoration->SetSprite2D(std::move(right));
}

void EventShopView::RepositionPages() {
    if (m_pageGrid) m_pageGrid->Reposition();
}

void EventShopView::SetInfoPopupButtonHandler(std::function<std::shared_ptr<UI::UIOperation>()> handler) {
    if (m_infoButton && m_popupView != nullptr) {
        m_infoButton->SetClickDelegate(m_popupView->GetInteractionLayer(), std::move(handler),
                                       m_popupView->GetUICoordinator());
    }
}

// Closes the popup. The flag is set before the first wait, so when a back click and the
// countdown's expiry overlap, only the first call does the work; the second returns at once and
// doesn't wait for the tween. Without a popup view nothing happens and the flag stays false.
Runtime::Task<void> EventShopView::BackAfterTween() {
    if (m_closing || m_popupView == nullptr) co_return;
    m_closing = true;
    // Done before the tween, while the presenter still has its view; after OnDestroy it could no
    // longer name the owner to remove.
    if (m_presenter) m_presenter->RemoveDependencies();
    co_await m_popupView->BackAfterTweenAsync();
}

void EventShopView::RefreshScrollView() {
    // Recentring comes first, so that the spring is forced towards the newly chosen position.
    if (Engine::Widgets::ScrollView* scroll = m_scrollView.Get()) {
        UI::Toolkit::PanewareCustomExtensions::Recenter(*scroll);
        UI::Toolkit::PanewareCustomExtensions::ForceSpring(*scroll);
    }
}

UI::ITimeLabelView* EventShopView::GetTimeLabelView() { return m_timeLabel.Get(); }

void EventShopView::OnDestroy() {
    if (m_infoButton) m_infoButton->ClearClickDelegates();
    // Moved out first, so that m_presenter is already null while Terminate runs, and the local
    // copy keeps the presenter alive until the end of this method.
    std::shared_ptr<IEventShopPresenter> presenter = std::move(m_presenter);
    // Terminate compares this address with its own view, so the adapter may only be reset
    // afterwards.
    if (presenter) presenter->Terminate(m_adapter.get());
    m_adapter.reset();
}

// ---- the presenter's side of the popup ----

void EventShopViewAdapter::SetTexts(const std::string& title, const std::string& description) {
    if (EventShopView* view = m_view.Get()) view->SetTexts(title, description);
}

int32_t EventShopViewAdapter::GetMaxItemsPerPage() {
    EventShopView* view = m_view.Get();
    // A view that is gone reports 1 item per page, the same fallback the view uses without a
    // template.
    return view != nullptr ? view->GetMaxItemsPerPage() : 1;
}

std::shared_ptr<IEventShopPage> EventShopViewAdapter::CreatePage() {
    EventShopView* view = m_view.Get();
    EventShopPage* page = view != nullptr ? view->CreatePage() : nullptr;
    // A null page stays null and isn't wrapped, so the presenter's own check can see that no page
    // was made.
    if (page == nullptr) return nullptr;
    return std::make_shared<EventShopPageAdapter>(Engine::Ref(page));
}

void EventShopViewAdapter::DeletePage(std::shared_ptr<IEventShopPage> page) {
    // Only the wrapper made by CreatePage is recognised. The cast gives null for a null page,
    // which the presenter's list can contain, and the call is then skipped.
    auto* adapter = dynamic_cast<EventShopPageAdapter*>(page.get());
    if (EventShopView* view = m_view.Get(); view != nullptr && adapter != nullptr) view->DeletePage(adapter->Page());
}

void EventShopViewAdapter::ResetScrollView() {
    if (EventShopView* view = m_view.Get()) view->ResetScrollView();
}

void EventShopViewAdapter::CreatePageIndicator(int32_t pageCount) {
    if (EventShopView* view = m_view.Get()) view->CreatePageIndicator(pageCount);
}

void EventShopViewAdapter::ClearPageIndicators() {
    if (EventShopView* view = m_view.Get()) view->ClearPageIndicators();
}

void EventShopViewAdapter::SetBackground(std::shared_ptr<::Engine::Sprite> background) {
    if (EventShopView* view = m_view.Get()) view->SetBackground(std::move(background));
}

void EventShopViewAdapter::SetDecorations(std::shared_ptr<::Engine::Sprite> left,
                                          std::shared_ptr<::Engine::Sprite> right) {
    if (EventShopView* view = m_view.Get()) view->SetDecorations(std::move(left), std::move(right));
}

void EventShopViewAdapter::RepositionPages() {
    if (EventShopView* view = m_view.Get()) view->RepositionPages();
}

void EventShopViewAdapter::SetInfoPopupButtonHandler(std::function<std::shared_ptr<UI::UIOperation>()> handler) {
    if (EventShopView* view = m_view.Get()) view->SetInfoPopupButtonHandler(std::move(handler));
}

Runtime::Task<void> EventShopViewAdapter::BackAfterTween() {
    // Hands on the popup's own task. If the popup is gone, a completed task lets the presenter's
    // closing flow carry on to the conversion without waiting.
    if (EventShopView* view = m_view.Get()) return view->BackAfterTween();
    return Runtime::CompletedTask();
}

void EventShopViewAdapter::RefreshScrollView() {
    if (EventShopView* view = m_view.Get()) view->RefreshScrollView();
}

UI::ITimeLabelView* EventShopViewAdapter::GetTimeLabelView() {
    EventShopView* view = m_view.Get();
    return view != nullptr ? view->GetTimeLabelView() : nullptr;
}

// ---- the launcher ----

void EventShopViewLauncher::Open(LiveEventPtr currencyEvent) {
    if (!currencyEvent) {
        Engine::Debug::LogError(std::string(kEventShopViewLogTag) + "No event: no shop opens.");
        return;
    }
    OpenPopup(*currencyEvent);
}

// Checks the wallet and builds the presenter before any popup exists, so a failure in either
// leaves no empty popup on screen. The result is null whenever no shop was opened.
EventShopView* EventShopViewLauncher::OpenPopup(const GameServer::Common::Models::Events::Event& currencyEvent) {
    auto controller = ::ServiceLocator<EventController>::Service();
    std::shared_ptr<ICurrencyEventData> wallet =
        controller ? controller->GetEventDataComponent<CurrencyEventData>(currencyEvent) : nullptr;
    if (!wallet) {
        Engine::Debug::LogError(std::string(kEventShopViewLogTag) + "The event " + currencyEvent.Id().ToString() +
                                " has no wallet; no shop opens.");
        return nullptr;
    }
    EventShopBuilderAdapter builder;
    std::shared_ptr<IEventShopPresenter> presenter = builder.BuildPresenter(currencyEvent, std::move(wallet));
    if (!presenter) return nullptr;
    EventShopView* created = nullptr;
    // An exception is logged and leaves the pointer null, so it ends in the same error path as a
    // creation that simply returns nothing.
    try {
        UI::LazyPopupStackAdapter stack;
        created = stack.CreateAndInit<EventShopView>();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
    if (created == nullptr) {
        Engine::Debug::LogError(std::string(kEventShopViewLogTag) + "The shop popup cannot be shown.");
        return nullptr;
    }
    // Init fills the pages and texts before Show starts the animation, so the popup doesn't appear
    // empty.
    created->Init(std::move(presenter));
    created->Show();
    return created;
}

// Opens the shop and yields until its view has been destroyed. If no popup was created the
// reference is empty from the start and the routine ends without yielding. The event is taken by
// value, so the coroutine's frame keeps it alive across the yields.
Engine::Routine OpenEventShopAndWait(std::shared_ptr<const GameServer::Common::Models::Events::Event> currencyEvent) {
    if (!currencyEvent) co_return;
    EventShopViewLauncher launcher;
    Engine::Ref<EventShopView> view(launcher.OpenPopup(*currencyEvent));
    while (view) co_yield nullptr;
}

void RegisterEventShopSceneComponents() {
    Engine::ComponentRegistry::Register<EventShopView>("Events.EventShopView");
    Engine::ComponentRegistry::Register<EventShopPage>("Events.EventShopPage");
    Engine::ComponentRegistry::Register<EventShopItemView>("Events.EventShopItemView");
    (void)UI::TypeRef::Of<EventShopView>();
    // Included here so that one call registers the shop together with the confirmation popup its
    // slots open.
    RegisterEventShopConfirmationPopupSceneComponents();
}

}  // namespace Brask::Tezra::Events::Currency::Shop
