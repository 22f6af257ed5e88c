/*
 * Connects the home screen's card row and pet to the flows their buttons open. A click starts in
 * the widget, passes through a handler that the presenter installs once the view reports
 * Initialized, and ends in a launcher. The row's own flow waits for the launcher's task before it
 * restores the pet and its button. State that must survive a wait is held in local shared pointers
 * or in an Engine::Ref that is resolved again afterwards.
 */
#include "social/home/PlayerBirdFlock.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayerMask.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "player/document/FeatureUnlock.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/screens/HatchlingLauncher.h"
#include "social/ports/pet/HomeHatchling.h"
#include "ui/core/UICoordinator.h"
#include "ui/windows/BindToViewAttribute.h"

namespace Brask::Tezra::Social::Home {

namespace {

// Covers the whole subtree present at the time of the call, so it has to run again after children
// are added. A null root is ignored.
void ApplyUiLayer(Engine::GameObject* root) {
    if (root != nullptr) Engine::SetLayerRecursively(root, Engine::LayerMask::NameToLayer("UI"));
}

}  // namespace

// ---- the row

void PlayerBirdFlock::Awake() { m_layer = std::make_shared<UI::UIInteractionLayer>(LayerName); }

// The scene field is typed as a plain Behaviour, so the interface is found by a cast. The result
// is null when the field is empty or holds another kind of component, and callers check for that.
PetPorts::IHomeHatchling* PlayerBirdFlock::Hatchling() const {
    return dynamic_cast<PetPorts::IHomeHatchling*>(startScreenHatchling.Get());
}

Profile::IGUIFlock* PlayerBirdFlock::Flock() const { return dynamic_cast<Profile::IGUIFlock*>(m_flock.Get()); }

void PlayerBirdFlock::SetLineupProvider(std::shared_ptr<BirdLineUpProvider> provider) {
    m_birdLineUpProvider = std::move(provider);
    if (auto* flock = Flock()) {
        auto* hatchling = Hatchling();
        // The layer is created in Awake, so Awake has to run before this point or the row receives
        // a null layer. Without a pet the row gets a default status.
        flock->Init(m_layer, hatchling ? hatchling->HomeHatchlingStatus() : Profile::IGUIFlock::HatchlingStatus{});
        // The card source goes through a Ref instead of a raw this: once the panel no longer
        // resolves, the row gets an empty list.
        Engine::Ref<PlayerBirdFlock> self(this);
        flock->SetCardIdSource([self](int32_t places) {
            auto* row = self.Get();
            return row ? row->GetCardIds(places) : std::vector<std::string>{};
        });
    } else {
        Engine::Debug::LogError("[Home] The flock panel has no flock row.");
    }
    ApplyUiLayer(GameObject());
}

std::vector<std::string> PlayerBirdFlock::GetCardIds(int32_t places) const {
    return m_birdLineUpProvider ? m_birdLineUpProvider->GetBirdIds(places) : std::vector<std::string>{};
}

void PlayerBirdFlock::RecreateCards() {
    auto* flock = Flock();
    if (flock == nullptr) return;
    const std::vector<Profile::IGUIFlock::Card> cards = flock->RecreateCards();
    // The scale is assigned, not multiplied, so repeated rebuilds leave a card at 0.9 and do not
    // shrink it further.
    for (const auto& card : cards)
        if (card.Transform != nullptr)
            card.Transform->SetLocalScale({CardButtonScale, CardButtonScale, CardButtonScale});
    // The previous indicator was parented to a card of the earlier build. It may already be gone
    // with that card, hence the check; clearing the reference keeps DeckIndicator() null if no new
    // one is made below.
    if (auto* old = m_deckIndicator.Get()) Engine::Object::Destroy(old);
    m_deckIndicator = nullptr;
    // With five cards the indicator goes under the fifth; with no cards, or no prefab, there is
    // none.
    if (!cards.empty() && cards.back().Transform != nullptr && deckIndicatorViewPrefab.Get() != nullptr) {
        Engine::GameObject* indicator =
            Engine::Object::Instantiate(deckIndicatorViewPrefab.Get(), cards.back().Transform, false);
        indicator->SetActive(true);
        m_deckIndicator = indicator;
    }
    // Comes last so that the new cards and the indicator get the layer as well.
    ApplyUiLayer(GameObject());
}

void PlayerBirdFlock::SetHatchlingButton(bool interactable) {
    if (auto* button = HatchlingButton.Get()) button->SetInteractable(interactable);
}

void PlayerBirdFlock::InitContent() {
    // An assigned locator takes precedence over the service locator's. If no locator or gate is
    // found, the feature counts as locked.
    auto gates = featureGates ? featureGates : ::ServiceLocator<Saga::IFeatureGateLocator>::Service();
    auto gate = gates ? gates->GetGate(FeatureUnlock::FeatureUnlock::Hatchling) : nullptr;
    const bool open = gate && gate->RequestAccess().IsUnlocked;
    auto* hatchling = Hatchling();
    if (open) {
        if (hatchling) hatchling->InitHomeHatchling();
        return;
    }
    if (hatchling) hatchling->HideHomeHatchling();
    SetHatchlingButton(false);
}

Runtime::Task<void> PlayerBirdFlock::OpenHatchlingPopupAsync() {
    // The panel can be destroyed while the flow is awaited, so after the wait the members are
    // reached only through this Ref.
    Engine::Ref<PlayerBirdFlock> self(this);
    if (auto* hatchling = Hatchling()) hatchling->HideHomeHatchling();
    SetHatchlingButton(false);
    // With no handler set nothing is awaited, and the pet and button are restored straight away.
    if (HatchlingSelected) {
        Runtime::Task<void> selected = HatchlingSelected();
        co_await selected;
    }
    auto* row = self.Get();
    if (row == nullptr) co_return;
    if (auto* hatchling = row->Hatchling()) hatchling->ShowHomeHatchling();
    row->SetHatchlingButton(true);
}

void PlayerBirdFlock::HandleHatchlingAnnouncementClick() { Runtime::Forget(OpenHatchlingPopupAsync()); }

// ---- the widget

void PlayerBirdFlockWidget::Awake() {
    // A row assigned in the scene wins over the search among the children. With neither, no click
    // is wired and the forwarding methods below do nothing.
    if (m_playerBirdFlock.Get() == nullptr) m_playerBirdFlock = GetComponentInChildren<PlayerBirdFlock>(true);
    auto* flock = m_playerBirdFlock.Get();
    if (flock == nullptr) return;
    if (auto* button = flock->DeckSelectionButton.Get())
        m_deckClick = button->OnClick().Subscribe([this] {
            // The handler is looked up at click time, so one installed or cleared after Awake
            // takes effect, and a click before that does nothing.
            if (m_deckPicked) m_deckPicked();
        });
    if (auto* button = flock->HatchlingButton.Get())
        m_hatchlingClick = button->OnClick().Subscribe([flockRef = Engine::Ref<PlayerBirdFlock>(flock)] {
            if (auto* row = flockRef.Get()) Runtime::Forget(row->OpenHatchlingPopupAsync());
        });
    Engine::Ref<PlayerBirdFlockWidget> self(this);
    // Closes the loop of a hatchling click: the row's method calls back here, and the widget
    // passes the call on to the presenter's handler.
    flock->HatchlingSelected = [self]() -> Runtime::Task<void> {
        auto* widget = self.Get();
        return widget ? widget->AwaitHatchlingSelected() : Runtime::CompletedTask();
    };
}

Runtime::Task<void> PlayerBirdFlockWidget::AwaitHatchlingSelected() {
    // A completed task lets the row's wait end at once, so its button does not stay off when no
    // presenter is attached.
    if (!m_hatchlingSelected) return Runtime::CompletedTask();
    return m_hatchlingSelected();
}

void PlayerBirdFlockWidget::OnDestroy() {
    // The deck click's lambda captures this directly, so its connection is given up before the
    // base class tears down.
    m_deckClick = Runtime::Connection();
    m_hatchlingClick = Runtime::Connection();
    StagebindWidgetBase::OnDestroy();
}

// Falls back to the widget's own transform when there is no row.
Engine::Transform* PlayerBirdFlockWidget::FlockTransform() const {
    auto* flock = m_playerBirdFlock.Get();
    return flock ? flock->Transform() : Transform();
}

void PlayerBirdFlockWidget::SetLineupProvider(std::shared_ptr<BirdLineUpProvider> provider) {
    if (auto* flock = m_playerBirdFlock.Get()) flock->SetLineupProvider(std::move(provider));
}

void PlayerBirdFlockWidget::RecreateCards() {
    if (auto* flock = m_playerBirdFlock.Get()) flock->RecreateCards();
}

// ---- the presenter

PlayerBirdFlockPresenter::PlayerBirdFlockPresenter(
    std::shared_ptr<IPlayerBirdFlockView> view,
    std::shared_ptr<BuildYourDeck::IBuildYourDeckPopupLauncherFactory> deckPopupLauncherFactory,
    std::shared_ptr<Hatchling::IHatchlingLauncher> hatchlingLauncher,
    std::shared_ptr<BirdLineUpProvider> lineupProvider)
    : m_lineupProvider(std::move(lineupProvider)),
      m_deckPopupLauncherFactory(std::move(deckPopupLauncherFactory)),
      m_view(std::move(view)),
      m_hatchlingLauncher(std::move(hatchlingLauncher)) {
    // The view must not be null, as it is used here unchecked. Construction only registers for the
    // event; the view's handlers are installed in OnInitialized.
    m_view->AddHandler(UI::Windows::WidgetEvent::Initialized,
                       [this](UI::Windows::IWidget&, UI::Windows::DeferrableEventArgs&) { OnInitialized(); });
}

void PlayerBirdFlockPresenter::DescribeType(Runtime::TypeDescription<PlayerBirdFlockPresenter>& type) {
    UI::Windows::BindToView<IPlayerBirdFlockView>(type);
}

void PlayerBirdFlockPresenter::OnInitialized() {
    // One launcher is created here and reused for each deck pick. Without a factory it stays null,
    // which OnDeckPick reports.
    if (m_deckPopupLauncherFactory) m_deckPopupLauncher = m_deckPopupLauncherFactory->Create();
    m_view->SetDeckPicked([this] { Runtime::Forget(OnDeckPick()); });
    m_view->SetDestroyRequested([this] { Release(); });
    m_view->SetHatchlingSelected([this] { return OnHatchlingSelected(); });
    m_view->SetLineupProvider(m_lineupProvider);
}

Runtime::Task<void> PlayerBirdFlockPresenter::OnDeckPick() {
    // Local copies keep the launcher and the view alive across the wait; no member of the
    // presenter is read after it.
    auto launcher = m_deckPopupLauncher;
    auto view = m_view;
    if (!launcher) {
        Engine::Debug::LogError("[Home] No deck popup launcher to open the deck with.");
        co_return;
    }
    co_await launcher->Launch();
    view->RecreateCards();
}

Runtime::Task<void> PlayerBirdFlockPresenter::OnHatchlingSelected() {
    if (!m_hatchlingLauncher) {
        Engine::Debug::LogError("[Home] No hatchling launcher to open the pet with.");
        return Runtime::CompletedTask();
    }
    // The launcher's task is returned as it is, so the row keeps the pet hidden for exactly as
    // long as that task runs.
    return m_hatchlingLauncher->OpenHatchlingAsync(m_view->FlockTransform());
}

// Clears the callbacks that capture this; the lineup provider stays with the view.
void PlayerBirdFlockPresenter::Release() {
    m_view->SetDeckPicked(nullptr);
    m_view->SetDestroyRequested(nullptr);
    m_view->SetHatchlingSelected(nullptr);
}

}  // namespace Brask::Tezra::Social::Home
