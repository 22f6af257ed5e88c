/*
 * Turns the scene components of the two popups into the view interfaces the presenters work with,
 * and assembles each popup. A factory asks the full-screen popup stack for an unshown view, wraps
 * it in a handle that looks the view up again on each call, builds the presenter over the handle,
 * and stores the presenter in the view so both live together. Calls run from presenter to handle
 * to view to widget, and a missing widget or panel becomes a no-op on the way. Order matters when
 * assembling: the panel receives its layer and coordinator before its button is bound, and
 * handlers are bound before the presenter is handed out.
 */
#include "flock/deck/BirdInfoViews.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/animation/AnimationClipEventReceiver.h"
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"
#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/deck/BoundedAnimationEventAwaiter.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/game/DeckCards.h"
#include "runtime/Exception.h"
#include "ui/components/MappedItemList.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

namespace {

// Adapts the popup's Task<bool> to the Task<void> of the view interfaces. The bool is dropped, so
// a caller learns when showing has ended but not what it returned; an exception still passes
// through. The task is taken by value so that it lives in the coroutine frame while awaited.
Runtime::Task<void> AwaitShown(Runtime::Task<bool> shown) { co_await shown; }

// Null object for a single label: callers can set power and backgrounds without checking whether
// the label exists.
class NoLabel final : public IBirdPowerLabelView {
public:
    void SetPower(int32_t) override {}
    void SetBackgroundNormalVisible(bool) override {}
    void SetBackgroundBoostedVisible(bool) override {}
};

// Null object for the whole set. One NoLabel serves all four parts, which works because it holds
// no state. The member is public because BirdPowerLabelsView::Of returns it directly for a single
// missing label.
class NoLabels final : public IBirdPowerLabelsView {
public:
    IBirdPowerLabelView& CardPowerView() override { return label; }
    IBirdPowerLabelView& HatPowerView() override { return label; }
    IBirdPowerLabelView& SlingshotPowerView() override { return label; }
    IBirdPowerLabelView& HatchlingPowerView() override { return label; }
    NoLabel label;
};

// A function-local static, made on first use and kept until the program exits, so the references
// handed out from here can be stored by presenters of any lifetime.
NoLabels& Nothing() {
    static NoLabels none;
    return none;
}

// Switches the sprite's whole game object, so whatever sits below it goes with it. An unset or
// destroyed reference is skipped.
void SetVisible(const Engine::Ref<Engine::Widgets::Sprite>& sprite, bool visible) {
    if (Engine::Widgets::Sprite* s = sprite.Get()) {
        s->GameObject()->SetActive(visible);
        s->MarkAsChanged();
    }
}

// An injected core wins; otherwise the locator is asked. The factories call this inside their
// create methods and not in their constructors, so one may be built before the core is registered.
std::shared_ptr<UI::IUICore> CoreOr(std::shared_ptr<UI::IUICore> core) {
    return core ? core : ::ServiceLocator<UI::IUICore>::Service();
}

// Treats a null core and a core without a stack alike: both throw. `what` ends the message, as in
// "No full-screen popup stack for the bird info popup".
UI::IFullScreenPopupStack& StackOf(const std::shared_ptr<UI::IUICore>& core, const char* what) {
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr)
        throw Runtime::InvalidOperationException(std::string("No full-screen popup stack for ") + what);
    return *stack;
}

// The popups by handle: once a popup is gone every call does nothing.
class BirdPowerInfoPopupHandle final : public IBirdPowerInfoPopupView {
public:
    explicit BirdPowerInfoPopupHandle(BirdPowerInfoPopupView* view) : m_view(view) {}
    // Looks the view up once and returns a plain reference to its labels. Whoever stores that
    // reference bypasses the handle's check, so it must not be used after the labels component is
    // destroyed. The cast gives both branches of the conditional the same interface type.
    IBirdPowerLabelsView& LabelsView() override {
        auto* view = m_view.Get();
        BirdPowerLabelsView* labels = view ? view->Labels() : nullptr;
        return labels ? static_cast<IBirdPowerLabelsView&>(*labels) : Nothing();
    }
    // With the view gone, an already completed task is returned, so an awaiting presenter carries
    // on and does not hang. BackAfterTween follows the same rule.
    Runtime::Task<void> Show() override {
        auto* view = m_view.Get();
        return view ? AwaitShown(view->ShowAsync()) : Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override {
        auto* view = m_view.Get();
        return view ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
    }
    void SetBackHandler(std::function<Runtime::Task<void>()> handler) override {
        if (auto* view = m_view.Get()) view->SetBackClickAsyncDelegate(std::move(handler));
    }

private:
    Engine::Ref<BirdPowerInfoPopupView> m_view;
};

class BirdInfoPopupHandle final : public IBirdInfoPopupView {
public:
    explicit BirdInfoPopupHandle(BirdInfoPopupView* view) : m_view(view) {}
    Runtime::Task<void> Show() override {
        auto* view = m_view.Get();
        return view ? AwaitShown(view->ShowAsync()) : Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override {
        auto* view = m_view.Get();
        return view ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
    }
    // The numbers index the label table in BirdInfoPopupView::SetText: 0 is the header, 1 the top
    // message, 2 the bottom message. Change both places together.
    void SetHeader(const std::string& text) override { Text(0, text); }
    void SetTopMessage(const std::string& text) override { Text(1, text); }
    void SetBottomMessage(const std::string& text) override { Text(2, text); }
    void SetNextButtonVisible(bool visible) override {
        if (auto* view = m_view.Get()) view->SetNextButtonVisible(visible);
    }
    void SetPreviousButtonVisible(bool visible) override {
        if (auto* view = m_view.Get()) view->SetPreviousButtonVisible(visible);
    }
    void SetHandlers(Handlers handlers) override {
        if (auto* view = m_view.Get()) view->SetHandlers(std::move(handlers));
    }

private:
    void Text(int which, const std::string& text) {
        if (auto* view = m_view.Get()) view->SetText(which, text);
    }
    Engine::Ref<BirdInfoPopupView> m_view;
};

// May be made over a null view, when the popup has no panel. The panel presenter is then built as
// usual, with labels that show nothing and a button handler that is dropped, so the popup
// presenter gets a panel in either case.
class PanelHandle final : public IBirdPowerInfoPanelView {
public:
    explicit PanelHandle(BirdPowerInfoPanelView* view) : m_view(view) {}
    IBirdPowerLabelsView& BirdPowerLabelsView() override {
        auto* view = m_view.Get();
        return view ? view->BirdPowerLabelsView() : Nothing();
    }
    void Toggle(bool visible) override {
        if (auto* view = m_view.Get()) view->Toggle(visible);
    }
    void SetButtonHandler(std::function<Runtime::Task<void>()> handler) override {
        if (auto* view = m_view.Get()) view->SetButtonHandler(std::move(handler));
    }

private:
    Engine::Ref<BirdPowerInfoPanelView> m_view;
};

// Plays the step transition and exposes its three clip events as tasks. m_clipEvents is set only
// when an animator was given at construction, and its being null is what makes the waits complete
// at once.
class BirdInfoPopupAnimator final : public IBirdInfoPopupAnimator {
public:
    explicit BirdInfoPopupAnimator(Engine::Animator* animator) : m_animator(animator) {
        if (animator != nullptr) {
            // The receiver is added only when the animator's object has none, and before the
            // awaiter is created for that animator.
            if (animator->GetComponent<Commons::Animations::AnimationClipEventReceiver>() == nullptr)
                animator->GameObject()->AddComponent<Commons::Animations::AnimationClipEventReceiver>();
            m_clipEvents = std::make_shared<BoundedAnimationEventAwaiter>(
                animator, Commons::Animations::AnimatorComponentFactory().CreateClipEventAwaiter(animator));
        }
    }
    void PlayBirdInfoChangeAnimation() override {
        // Looked up by name, so the spelling has to equal the one in the animation content.
        if (auto* animator = m_animator.Get()) animator->Play("BirdInfoTransistion");
    }
    Runtime::Task<void> WaitUntilBirdCardChangeEvent() override { return Wait("SwapBirdCard"); }
    Runtime::Task<void> WaitUntilBirdArtChangeEvent() override { return Wait("SwapBirdArt"); }
    Runtime::Task<void> WaitUntilMultipliersChangeEvent() override { return Wait("UpdateMultipliers"); }

private:
    // A popup without an animator changes everything at once.
    Runtime::Task<void> Wait(const char* name) {
        return m_clipEvents ? m_clipEvents->WaitUntilAnimationEvent(name) : Runtime::CompletedTask();
    }
    Engine::Ref<Engine::Animator> m_animator;
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> m_clipEvents;
};

}  // namespace

// --- labels ---

void BirdPowerLabelView::Awake() {
    SetPower(0);
    // Both backgrounds are set explicitly, so exactly one shows whatever state the scene saved
    // them in.
    SetBackgroundBoostedVisible(false);
    SetBackgroundNormalVisible(true);
}

void BirdPowerLabelView::SetPower(int32_t power) {
    // Plain digits without grouping or sign handling of its own: 1250 becomes "1250".
    if (auto* label = m_powerLabel.Get()) label->SetText(std::to_string(power));
}

void BirdPowerLabelView::SetBackgroundNormalVisible(bool visible) { SetVisible(m_normalBackground, visible); }

void BirdPowerLabelView::SetBackgroundBoostedVisible(bool visible) { SetVisible(m_boostedBackground, visible); }

// Resolves on each call, so a label that is missing yields the shared no-op label while the other
// three keep working.
IBirdPowerLabelView& BirdPowerLabelsView::Of(const Engine::Ref<BirdPowerLabelView>& ref) {
    BirdPowerLabelView* view = ref.Get();
    return view ? static_cast<IBirdPowerLabelView&>(*view) : Nothing().label;
}

// --- panel ---

void BirdPowerInfoPanelView::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                  std::shared_ptr<UI::UICoordinator> coordinator) {
    // Must come before SetButtonHandler, which passes both members to the button at the moment of
    // binding; setting them later does not reach a button already bound.
    m_layer = std::move(layer);
    m_coordinator = std::move(coordinator);
}

IBirdPowerLabelsView& BirdPowerInfoPanelView::BirdPowerLabelsView() {
    auto* labels = m_labelsView.Get();
    return labels ? static_cast<IBirdPowerLabelsView&>(*labels) : Nothing();
}

void BirdPowerInfoPanelView::Toggle(bool visible) { GameObject()->SetActive(visible); }

void BirdPowerInfoPanelView::SetButtonHandler(std::function<Runtime::Task<void>()> handler) {
    if (auto* button = m_button.Get()) button->SetClickAsyncDelegate(m_layer, std::move(handler), m_coordinator);
}

// --- popups ---

void BirdPowerInfoPopupView::OnDestroy() {
    // Releases the view's share of the presenter before the base class tears the popup down. The
    // presenter lives on only if someone else, such as a running task, still holds it.
    m_presenter.reset();
    UI::GUIPopup::OnDestroy();
}

// One entry for each BirdInfoArt, duplicates included. It walks the same components as Art, so
// texts and art objects come from one source and adding a bird means adding one object.
std::vector<BirdInfoMappedItem> BirdInfoPopupView::Items() const {
    std::vector<BirdInfoMappedItem> items;
    for (BirdInfoArt* art : GameObject()->GetComponentsInChildren<BirdInfoArt>(true)) items.push_back(art->Item());
    return items;
}

// The pointers are not owning and are meant for immediate use; the factory turns them into Refs
// straight away.
std::vector<std::pair<std::string, Engine::GameObject*>> BirdInfoPopupView::Art() const {
    std::vector<std::pair<std::string, Engine::GameObject*>> art;
    for (BirdInfoArt* item : GameObject()->GetComponentsInChildren<BirdInfoArt>(true))
        art.emplace_back(item->Item().BirdId, item->GameObject());
    return art;
}

// `which` is not range-checked and must be 0, 1 or 2. With 1, for example, the table yields
// m_topMessageLabel. The table holds pointers so that no Ref is copied.
void BirdInfoPopupView::SetText(int which, const std::string& text) {
    const Engine::Ref<Engine::Widgets::Label>* labels[] = {&m_headerLabel, &m_topMessageLabel, &m_bottomMessageLabel};
    if (auto* label = labels[which]->Get()) label->SetText(text);
}

void BirdInfoPopupView::SetNextButtonVisible(bool visible) {
    if (auto* button = m_nextButton.Get()) button->GameObject()->SetActive(visible);
}

void BirdInfoPopupView::SetPreviousButtonVisible(bool visible) {
    if (auto* button = m_previousButton.Get()) button->GameObject()->SetActive(visible);
}

// Back is bound on the popup itself, the other two on their buttons, and a missing button just
// loses its handler. The popup's layer and coordinator are read here, so the popup has to be
// initialised first.
void BirdInfoPopupView::SetHandlers(IBirdInfoPopupView::Handlers handlers) {
    SetBackClickAsyncDelegate(std::move(handlers.Back));
    if (auto* button = m_nextButton.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handlers.Next), GetUICoordinator());
    if (auto* button = m_previousButton.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handlers.Previous), GetUICoordinator());
}

void BirdInfoPopupView::OnDestroy() {
    m_presenter.reset();
    UI::GUIPopup::OnDestroy();
}

// --- factories ---

BirdPowerInfoPopupFactory::BirdPowerInfoPopupFactory(std::shared_ptr<UI::IUICore> uiCore,
                                                     std::shared_ptr<BirdPowerLabelsPresenterFactory> labels)
    : m_uiCore(std::move(uiCore)), m_labels(std::move(labels)) {
    // Tests the member, since the parameter has been moved from. A null uiCore is accepted and
    // resolved in Create.
    if (!m_labels) throw Runtime::ArgumentNullException("labels");
}

std::shared_ptr<IBirdPowerInfoPopupPresenter> BirdPowerInfoPopupFactory::Create() {
    auto core = CoreOr(m_uiCore);
    auto* view = StackOf(core, "the bird power info popup").CreateAndInitButDontShow<BirdPowerInfoPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The bird power info popup could not be made.");
    auto handle = std::make_shared<BirdPowerInfoPopupHandle>(view);
    auto presenter = std::make_shared<BirdPowerInfoPopupPresenter>(handle, m_labels->Create(handle->LabelsView()));
    // Ties the presenter to the view's lifetime, so it survives a caller that drops the returned
    // pointer. The view holds it as shared_ptr<void>, which still runs the right destructor.
    view->Keep(presenter);
    return presenter;
}

BirdInfoPopupFactory::BirdInfoPopupFactory(Parts parts) : m_parts(std::move(parts)) {
    // Only these two parts are required. The core and localization fall back to the service
    // locator, and a null card visual factory leaves the popup without a card visual.
    if (!m_parts.PowerProviders) throw Runtime::ArgumentNullException("powerProviders");
    if (!m_parts.LockedCards) throw Runtime::ArgumentNullException("lockedCards");
}

std::shared_ptr<BirdInfoPopupPresenter> BirdInfoPopupFactory::CreatePresenter(const std::vector<std::string>& birdIds,
                                                                              const std::string& initialBirdId) {
    // Made first: a bird outside the list fails here, before the popup exists.
    auto birds = std::make_shared<Commons::Collections::CircularList<std::string>>(birdIds, initialBirdId);
    auto core = CoreOr(m_parts.UICore);
    auto* view = StackOf(core, "the bird info popup").CreateAndInitButDontShow<BirdInfoPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The bird info popup could not be made.");
    // Stays null without a factory or without a card object in the popup, and is passed to the
    // presenter that way.
    std::shared_ptr<GameCard::ICardVisual> cardVisual;
    if (m_parts.CardVisualFactory && view->CardVisualObject())
        cardVisual = m_parts.CardVisualFactory->CreateCardVisual(view->CardVisualObject());
    std::vector<UI::Components::MappedItem> art;
    for (const auto& [id, object] : view->Art()) art.push_back({id, Engine::Ref<Engine::GameObject>(object)});

    // Shared by the panel below and by the power popup factory, so both show power from the same
    // providers.
    auto labels = std::make_shared<BirdPowerLabelsPresenterFactory>(m_parts.PowerProviders);
    BirdPowerInfoPanelView* panelView = view->PowerPanel();
    // Has to precede panel->Init(), which binds the button with the layer and coordinator stored
    // here.
    if (panelView != nullptr) panelView->Init(view->GetInteractionLayer(), view->GetUICoordinator());
    auto panelHandle = std::make_shared<PanelHandle>(panelView);
    // The power popup factory gets the core already resolved above, so the second popup uses the
    // same core as this one and does not ask the locator again.
    auto panel =
        std::make_shared<BirdPowerInfoPanelPresenter>(panelHandle, labels->Create(panelHandle->BirdPowerLabelsView()),
                                                      std::make_shared<BirdPowerInfoPopupFactory>(core, labels));
    // Kept apart from construction because shared_from_this works only once a shared_ptr owns the
    // object. The same holds for presenter->Bind() below.
    panel->Init();

    auto localization = m_parts.Localization
                            ? m_parts.Localization
                            : ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    BirdInfoPopupPresenter::Parts parts;
    parts.View = std::make_shared<BirdInfoPopupHandle>(view);
    parts.CardVisual = std::move(cardVisual);
    parts.CardRepository = m_parts.CardRepository;
    parts.BirdArt = UI::Components::MappedItemListFactory().Create(art);
    parts.Birds = std::move(birds);
    parts.PowerPanel = panel;
    // Text keys are read from the art objects once, here; later changes to those components do not
    // reach this popup's texts.
    parts.Texts = std::make_shared<BirdInfoLocaProvider>(view->Items(), std::move(localization));
    parts.Animator = std::make_shared<BirdInfoPopupAnimator>(view->Animator());
    parts.LockedCards = m_parts.LockedCards;
    auto presenter = std::make_shared<BirdInfoPopupPresenter>(std::move(parts));
    presenter->Bind();
    view->Keep(presenter);
    return presenter;
}

// Ties each component type to a name. The strings are the names content refers to, so renaming a
// class must not change its string unless the content changes too.
void RegisterBirdInfoSceneComponents() {
    // The bird info popup's transition.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<BirdInfoArt>("BirdInfoArt");
    Engine::ComponentRegistry::Register<BirdPowerLabelView>("BirdPowerLabelView");
    Engine::ComponentRegistry::Register<BirdPowerLabelsView>("BirdPowerLabelsView");
    Engine::ComponentRegistry::Register<BirdPowerInfoPanelView>("BirdPowerInfoPanelView");
    Engine::ComponentRegistry::Register<BirdPowerInfoPopupView>("BirdPowerInfoPopupView");
    Engine::ComponentRegistry::Register<BirdInfoPopupView>("BirdInfoPopupView");
    // Both popups are made by type from the templates the UI configuration maps them to.
    (void)UI::TypeRef::Of<BirdPowerInfoPopupView>();
    (void)UI::TypeRef::Of<BirdInfoPopupView>();
}

}  // namespace Brask::Tezra::Flock
