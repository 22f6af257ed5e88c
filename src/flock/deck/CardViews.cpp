/*
 * Joins the deck's card presenters to scene objects. CardGridFactory finds the CardGridHolder on
 * an object, and the holder makes a presenter factory that clones the card template under the grid
 * and builds an animator and a CardPresenter around the new view. Calls go down from the presenter
 * through a handle to the view, and presses come back up through the view's weak presenter
 * pointer. Each side checks that the other still lives before using it.
 */
#include "flock/deck/CardViews.h"

#include <utility>

#include "bootstrap/commons/animation/AnimationClipEventReceiver.h"
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"
#include "bootstrap/commons/animation/AnimatorStateReporter.h"
#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/commons/animation/IAnimatorParamSetter.h"
#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "flock/deck/BoundedAnimationEventAwaiter.h"
#include "flock/ports/game/DeckCards.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::Flock {

namespace {

std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> Bounded(
    Engine::Animator* animator, std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> inner) {
    return std::make_shared<BoundedAnimationEventAwaiter>(animator, std::move(inner));
}

}  // namespace

// --- view ---

void CardView::Initialize(std::shared_ptr<GameCard::ICardVisual> cardVisual,
                          std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<UI::UIInteractionLayer> layer,
                          Engine::Widgets::ScrollView* scrollView) {
    m_cardVisual = std::move(cardVisual);
    // The press delegates capture a Ref instead of the raw pointer, so a press that arrives after
    // the card was destroyed finds null rather than a dangling view.
    Engine::Ref<CardView> self(this);
    auto press = [self](bool info) -> UI::ClickAsyncDelegate {
        return [self, info]() -> Runtime::Task<void> {
            CardView* view = self.Get();
            // The presenter is looked up at press time because Initialize runs before
            // SetPresenter; capturing it here would capture nothing. A press without a presenter
            // completes at once.
            std::shared_ptr<ICardPresenter> presenter = view ? view->m_presenter.lock() : nullptr;
            if (!presenter) return Runtime::CompletedTask();
            return info ? presenter->OnInfoButtonPressed() : presenter->OnCardButtonPressed();
        };
    };
    if (UI::GUI::Button* button = m_cardButton.Get()) {
        button->SetClickAsyncDelegate(layer, press(false), coordinator);
        button->SetScrollViewParent(scrollView);
    }
    if (UI::GUI::Button* button = m_infoButton.Get()) {
        button->SetClickAsyncDelegate(layer, press(true), coordinator);
        button->SetScrollViewParent(scrollView);
    }
}

void CardView::SetCard(const BuildYourDeck::Card& card, int32_t renderQueue) {
    // The visual changes its front before the darkener collects the children; in the other order
    // the darkener would miss the new front's widgets.
    if (m_cardVisual) m_cardVisual->SetCard(card, renderQueue, true, false);
    // The new front brings widgets of its own.
    if (UI::Toolkit::UIWidgetsDarkener* darkener = m_widgetsDarkener.Get()) darkener->SetAllChildrenWidgets();
    // The visual already received the queue above, but the two panels get theirs only through this
    // call.
    SetRenderQueue(renderQueue);
}

// Keeps the visual and both panels on one base queue, so cards given different bases stack as
// whole cards. With 3000, the card panel starts at 3000 with depth 3000 and the front panel starts
// at 3010. The front panel's depth is left as it was.
void CardView::SetRenderQueue(int32_t renderQueue) {
    if (m_cardVisual) m_cardVisual->SetRenderQueue(renderQueue);
    if (Engine::Widgets::Panel* panel = m_cardPanel.Get()) {
        panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::StartAt);
        panel->SetStartingRenderQueue(renderQueue);
        panel->SetDepth(renderQueue);
    }
    if (Engine::Widgets::Panel* panel = m_frontPanel.Get()) {
        panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::StartAt);
        panel->SetStartingRenderQueue(renderQueue + 10);
    }
}

// Switches the collider of the card button alone; the info button is not touched and can still be
// pressed on a card that cannot be selected.
void CardView::SetCardButtonEnabled(bool enabled) {
    if (UI::GUI::Button* button = m_cardButton.Get()) {
        if (Engine::Collider* collider = button->Collider()) collider->SetEnabled(enabled);
    }
}

// The value goes to two places, the widgets the darkener collected and the visual's own color, and
// both must get the same one for the card to darken evenly.
void CardView::SetColorDarkening(float value) {
    if (UI::Toolkit::UIWidgetsDarkener* darkener = m_widgetsDarkener.Get()) darkener->ApplyDarkening(value);
    if (m_cardVisual) m_cardVisual->ApplyDarkenedColor(value);
}

Runtime::Task<void> CardView::PlayJoyAnimation() {
    // Without a visual the task is already complete, so a caller awaiting the joy goes straight
    // on.
    return m_cardVisual ? m_cardVisual->PlayJoyAnimation() : Runtime::CompletedTask();
}

void CardView::SetOverlay(Engine::GameObject* overlay) {
    // A null overlay is ignored; it does not remove one attached earlier.
    if (overlay != nullptr) overlay->Transform()->SetParent(Transform(), false);
}

void CardView::OnDestroy() {
    // Others may hold the presenter longer than the scene holds this view, so its press handler is
    // cleared here instead of being left to the presenter's own end.
    if (auto presenter = m_presenter.lock()) presenter->SetCardPressHandler(nullptr);
    m_presenter.reset();
}

// --- animator ---

CardAnimator::CardAnimator(Engine::Animator* animator, Commons::Animations::IAnimatorComponentFactory& components) {
    if (animator == nullptr) throw Runtime::ArgumentNullException("animator");
    // The receiver is added only where the content has none, so a second CardAnimator over the
    // same animator adds no duplicate. It is in place before the clip event awaiter is made below.
    if (animator->GetComponent<Commons::Animations::AnimationClipEventReceiver>() == nullptr) {
        animator->GameObject()->AddComponent<Commons::Animations::AnimationClipEventReceiver>();
    }
    m_parameters = components.CreateParamSetter(animator);
    // Two awaiters are kept because the events come from different sources: "Selected",
    // "Highlighted" and "Default" are states, while "Swap" and "CardDepth" are events inside
    // clips. Asking the wrong one would end in the bounded wait's error line.
    m_states = Bounded(animator, components.CreateStateAwaiter(animator, false));
    m_clipEvents = Bounded(animator, components.CreateClipEventAwaiter(animator));
}

void CardAnimator::SetSelected(bool value) { m_parameters->SetBool(Engine::Animator::StringToHash("Selected"), value); }

void CardAnimator::SetHighlighted(bool value) {
    m_parameters->SetBool(Engine::Animator::StringToHash("Highlighted"), value);
}

// This "Swap" is a trigger parameter; WaitUntilSwapEvent waits for a clip event of the same name.
// Renaming one does not rename the other.
void CardAnimator::TriggerSwap() { m_parameters->SetTrigger(Engine::Animator::StringToHash("Swap")); }

Runtime::Task<void> CardAnimator::WaitUntilSelected() { return m_states->WaitUntilAnimationEvent("Selected"); }

Runtime::Task<void> CardAnimator::WaitUntilHighlighted() { return m_states->WaitUntilAnimationEvent("Highlighted"); }

Runtime::Task<void> CardAnimator::WaitUntilSwapEvent() { return m_clipEvents->WaitUntilAnimationEvent("Swap"); }

Runtime::Task<void> CardAnimator::WaitUntilDefault() { return m_states->WaitUntilAnimationEvent("Default"); }

Runtime::Task<void> CardAnimator::WaitUntilCardDepthEvent() {
    return m_clipEvents->WaitUntilAnimationEvent("CardDepth");
}

// --- grid holder ---

void CardGridHolder::Awake() {
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid == nullptr) return;
    Engine::Transform* parent = grid->Transform();
    // Clears whatever lies under the grid when the holder awakes, so cards must be added later
    // than this. Counting down keeps the remaining indices valid whether or not a destroyed child
    // leaves the list at once.
    for (int32_t i = parent->ChildCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent->GetChild(i)->GameObject());
}

void CardGridHolder::Start() { UpdateGrid(); }

void CardGridHolder::UpdateGrid() {
    if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->SetRepositionNow(true);
}

std::shared_ptr<ICardPresenterFactory> CardGridHolder::CreateCardPresenterFactory(
    std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<UI::UIInteractionLayer> layer) {
    // No animator helpers are passed, so CardPresenterFactory makes its default
    // AnimatorComponentFactory.
    return std::make_shared<CardPresenterFactory>(
        std::make_shared<CardViewFactory>(this, std::move(coordinator), std::move(layer)));
}

std::shared_ptr<ICardGrid> CardGridFactory::Create(Engine::GameObject* gridHolder) {
    // A null object and an object without a holder both give a null grid, which the caller has to
    // check for.
    CardGridHolder* holder = gridHolder ? gridHolder->GetComponent<CardGridHolder>() : nullptr;
    if (holder == nullptr) return nullptr;
    Engine::Ref<CardGridHolder> ref(holder);
    // The grid is the component's; the shared handle only forwards while it lives.
    struct Handle final : ICardGrid {
        explicit Handle(Engine::Ref<CardGridHolder> holder) : holder(std::move(holder)) {}
        void UpdateGrid() override {
            if (auto* h = holder.Get()) h->UpdateGrid();
        }
        std::shared_ptr<ICardPresenterFactory> CreateCardPresenterFactory(
            std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<UI::UIInteractionLayer> layer) override {
            auto* h = holder.Get();
            // UpdateGrid can be skipped when the grid is gone, but this call has to return a
            // usable factory, so it throws instead.
            if (h == nullptr) throw Runtime::InvalidOperationException("The card grid is gone.");
            return h->CreateCardPresenterFactory(std::move(coordinator), std::move(layer));
        }
        Engine::Ref<CardGridHolder> holder;
    };
    return std::make_shared<Handle>(ref);
}

// --- factories ---

CardViewFactory::CardViewFactory(CardGridHolder* holder, std::shared_ptr<UI::UICoordinator> coordinator,
                                 std::shared_ptr<UI::UIInteractionLayer> layer)
    : m_holder(holder), m_coordinator(std::move(coordinator)), m_layer(std::move(layer)) {}

CardView* CardViewFactory::CreateCardView(std::shared_ptr<GameCard::ICardVisualFactory> cardVisualFactory) {
    CardGridHolder* holder = m_holder.Get();
    // The holder is checked on each call because this factory can outlive the grid it was made
    // for.
    if (holder == nullptr || holder->CardViewTemplate() == nullptr || holder->Grid() == nullptr) return nullptr;
    Engine::GameObject* object =
        Engine::Object::Instantiate(holder->CardViewTemplate(), holder->Grid()->Transform(), false);
    // The template lies switched off beside the grid (a child of the grid would go with the
    // placeholders): the copy is the live card.
    object->SetActive(true);
    std::shared_ptr<GameCard::ICardVisual> visual =
        cardVisualFactory ? cardVisualFactory->CreateCardVisual(object) : nullptr;
    // The view may sit on a child of the template's root, so the whole copy is searched, and the
    // visual above is created on the root object, not on the view's.
    CardView* view = object->GetComponentInChildren<CardView>(true);
    if (view == nullptr) {
        // The copy is already under the grid at this point; without the destroy, a failed creation
        // would leave an empty cell there.
        Engine::Object::Destroy(object);
        return nullptr;
    }
    view->Initialize(std::move(visual), m_coordinator, m_layer, holder->ScrollView());
    return view;
}

CardPresenterFactory::CardPresenterFactory(std::shared_ptr<ICardViewFactory> views,
                                           std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> components)
    : m_views(std::move(views)),
      m_components(components ? std::move(components)
                              : std::make_shared<Commons::Animations::AnimatorComponentFactory>()) {
    // Only the view factory is mandatory, since missing animator helpers were replaced by the
    // default above.
    if (!m_views) throw Runtime::ArgumentNullException("views");
}

std::shared_ptr<ICardPresenter> CardPresenterFactory::Create(
    const BuildYourDeck::Card& card, std::shared_ptr<GameCard::ICardVisualFactory> cardVisualFactory, int32_t cardIndex,
    bool useUnscaledTime) {
    CardView* view = m_views->CreateCardView(std::move(cardVisualFactory));
    if (view == nullptr) throw Runtime::InvalidOperationException("The card view template holds no card view.");
    std::shared_ptr<ICardAnimator> animator;
    if (view->Animator() != nullptr) animator = std::make_shared<CardAnimator>(view->Animator(), *m_components);
    // The view is the scene's; the presenter reaches it by handle.
    struct ViewHandle final : ICardView, ICardViewConfigurableParams {
        // One object fills both interfaces, so the presenter's drawing calls and its darkening
        // settings go through the same check for a living view.
        explicit ViewHandle(CardView* view) : view(view) {}
        void SetCard(const BuildYourDeck::Card& c, int32_t rq) override {
            if (auto* v = view.Get()) v->SetCard(c, rq);
        }
        void SetRenderQueue(int32_t rq) override {
            if (auto* v = view.Get()) v->SetRenderQueue(rq);
        }
        void SetCardButtonEnabled(bool enabled) override {
            if (auto* v = view.Get()) v->SetCardButtonEnabled(enabled);
        }
        void SetColorDarkening(float value) override {
            if (auto* v = view.Get()) v->SetColorDarkening(value);
        }
        Runtime::Task<void> PlayJoyAnimation() override {
            auto* v = view.Get();
            return v ? v->PlayJoyAnimation() : Runtime::CompletedTask();
        }
        void SetOverlay(Engine::GameObject* overlay) override {
            if (auto* v = view.Get()) v->SetOverlay(overlay);
        }
        // The fallbacks 0.6 here and 0.3 below equal CardView's own defaults, so a presenter that
        // outlives its view still reads usable values. Change them together.
        float ColorDarkeningValue() const override { return view.Get() ? view.Get()->ColorDarkeningValue() : 0.6f; }
        float ColorDarkeningTransitionTime() const override {
            return view.Get() ? view.Get()->ColorDarkeningTransitionTime() : 0.3f;
        }
        Engine::Ref<CardView> view;
    };
    auto handle = std::make_shared<ViewHandle>(view);
    if (!animator) throw Runtime::InvalidOperationException("The card view has no animator.");
    // The handle is passed twice, once as the view and once as the source of its darkening
    // settings. The frame awaiter is tied to the view and runs on scaled or unscaled time as the
    // caller chose.
    auto presenter = std::make_shared<CardPresenter>(
        handle, std::move(animator), handle, std::make_shared<Commons::Tick::FrameAwaiter>(view, useUnscaledTime),
        cardIndex, card);
    // The view keeps only a weak pointer, so the caller must hold the returned presenter; once it
    // is released, presses on the card do nothing.
    view->SetPresenter(presenter);
    return presenter;
}

// Run this before loading content that uses these components, because the registry finds their
// types by the names given here.
void RegisterDeckCardSceneComponents() {
    // The card view's animator runs its looks as states that report their entry.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Commons::Animations::AnimatorStateReporter::RegisterBehaviourType();
    Engine::ComponentRegistry::Register<CardView>("CardView");
    Engine::ComponentRegistry::Register<CardGridHolder>("CardGridHolder");
}

}  // namespace Brask::Tezra::Flock
