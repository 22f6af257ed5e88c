#include "rewards/screens/gacha/GUIGachasPopupButton.h"

#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/ui/Collider.h"
#include "rewards/ports/saga/MainMenuEvents.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/game/GameServices.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::Gacha::UI {

// ---- The start-screen button ----

void GUIGachasPopupButton::Start() {
    KXBehaviour::Start();
    // Init makes the same call, so the set-up is done whichever of the two runs first.
    EnsureStarted();
}

// Fills only the services that are still empty, so ones supplied beforehand are kept. The flag is
// set before the work, which makes later calls return without subscribing twice.
void GUIGachasPopupButton::EnsureStarted() {
    if (m_started) return;
    m_started = true;
    Services& s = m_services;
    if (!s.Launcher) s.Launcher = ::ServiceLocator<GachasPopupLauncher>::Service();
    if (!s.Controller) s.Controller = ::ServiceLocator<IGachaShopController>::Service();
    if (!s.Badges) s.Badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    if (!s.VisibilityTracker)
        s.VisibilityTracker = ::ServiceLocator<Tezra::UI::INotificationBadgeVisibilityTracker>::Service();
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.Coordinator) s.Coordinator = ::ServiceLocator<Tezra::UI::UICoordinator>::Service();
    if (!s.GameExists) s.GameExists = [] { return GameStates::HasExistingGameInstance(); };

    // The cast gives null when the bound component is no badge view. No presenter is made then,
    // and the badge methods below turn into no-ops.
    auto* view = dynamic_cast<Tezra::UI::INotificationBadgeView*>(m_badgeView.Get());
    if (s.Badges && view != nullptr)
        m_badgePresenter = s.Badges->CreatePresenter(Tezra::UI::NotificationBadgeType::Gacha, view, {});
    // Sets the first state by hand; the subscription below handles the changes that follow.
    UpdateBadge();
    if (s.Controller) {
        Engine::Ref<GUIGachasPopupButton> self(this);
        m_availabilityConnection = s.Controller->OnDailyGachaAvailabilityChanged().Subscribe([self] {
            if (auto* button = self.Get()) button->UpdateBadge();
        });
    }
    if (s.Events) {
        Engine::Ref<GUIGachasPopupButton> self(this);
        // The returned id is kept because OnDestroy needs it to remove this handler.
        m_openShopHandler =
            s.Events->RegisterHandler<RequestGachaShopOpenEventArgs>([self](const RequestGachaShopOpenEventArgs& args) {
                if (auto* button = self.Get()) button->OpenShop(args);
            });
    }
}

void GUIGachasPopupButton::UpdateBadge() {
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility(true);
}

bool GUIGachasPopupButton::BadgeVisible() const { return m_badgePresenter && m_badgePresenter->GetVisibility(); }

void GUIGachasPopupButton::CheckIfIconShouldBeVisible() { UpdateBadge(); }

void GUIGachasPopupButton::Update() {
    KXBehaviour::Update();
    // Runs every frame while the button is updated, so the controller's check has to stay cheap.
    if (m_services.Controller) m_services.Controller->CheckIfDailyGachaIsAvailable();
}

// EnsureStarted has to come first: the coordinator given to the click delegate and the presenter
// needed by TrackBadgeVisibility are both set there.
void GUIGachasPopupButton::Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer) {
    EnsureStarted();
    m_layer = std::move(layer);
    Engine::Ref<GUIGachasPopupButton> self(this);
    if (auto* button = m_button.Get())
        button->SetClickDelegate(
            m_layer,
            [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
                // The delegate has to return an operation even if the button has been destroyed; a
                // finished one leaves the caller nothing to wait for.
                if (auto* live = self.Get()) return live->ShowGatchaPopup();
                return std::make_shared<Tezra::UI::FinishedOperation>();
            },
            m_services.Coordinator);
    TrackBadgeVisibility();
}

// Needs both the presenter and the tracker service, and makes at most one tracker, so calling Init
// again does not start a second.
void GUIGachasPopupButton::TrackBadgeVisibility() {
    if (!m_badgePresenter || !m_services.VisibilityTracker || m_badgeTracker) return;
    m_badgeTracker = std::make_unique<Tezra::UI::NotificationBadgeVisibilityEventTracker>(
        std::vector<Tezra::UI::NotificationBadgeType>{Tezra::UI::NotificationBadgeType::StartScreenBirdCard},
        m_badgePresenter, m_services.VisibilityTracker);
    m_badgeTracker->Track();
}

// The same operation goes to the launcher and back to the caller, which can follow the launch
// through it. With no launcher it is marked finished here, as nothing else would ever complete it.
std::shared_ptr<Tezra::UI::UIOperation> GUIGachasPopupButton::ShowGatchaPopup() {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    if (!m_services.Launcher) {
        Engine::Debug::LogError("[GUIGachasPopupButton] The gacha shop cannot be opened: no launcher is bound.");
        operation->MarkAsFinished();
        return operation;
    }
    m_services.Launcher->Launch(operation, Transform());
    return operation;
}

void GUIGachasPopupButton::OpenShop(const RequestGachaShopOpenEventArgs&) {
    // Goes through the button instead of calling ShowGatchaPopup, so a requested opening uses the
    // same layer and coordinator as a tap.
    if (auto* button = m_button.Get()) button->PerformClick();
}

// Prefers the collider bound explicitly, then the button's own. The result can be null, so callers
// must test it.
Engine::Collider* GUIGachasPopupButton::ButtonCollider() const {
    if (auto* collider = m_collider.Get()) return collider;
    if (auto* button = m_button.Get()) return button->Collider();
    return nullptr;
}

// Enlarges the button and switches its collider off for the tutorial. Turning the mode off sets
// the scale to 1 and does not restore an earlier value, so a button with another resting scale
// would lose it.
void GUIGachasPopupButton::SetInTutorialMode(bool on) {
    m_inTutorialMode = on;
    const float scale = on ? TutorialScale : 1.0f;
    Engine::Transform* target = m_button.Get() != nullptr ? m_button.Get()->Transform() : Transform();
    target->SetLocalScale({scale, scale, scale});
    if (auto* collider = ButtonCollider()) collider->SetEnabled(!on);
}

void GUIGachasPopupButton::OnDestroy() {
    // The controller goes with the game root: unsubscribing from it is only safe while that lives.
    if (!m_services.GameExists || m_services.GameExists()) m_availabilityConnection.Disconnect();
    if (m_openShopHandler && m_services.Events)
        m_services.Events->RemoveHandler<RequestGachaShopOpenEventArgs>(*m_openShopHandler);
    m_openShopHandler.reset();
    // Tracking is stopped explicitly before the tracker is released.
    if (m_badgeTracker) m_badgeTracker->UnTrack();
    m_badgeTracker.reset();
    KXBehaviour::OnDestroy();
}

// ---- The gacha tutorial ----

void GUIGachaTutorial::Show(Tezra::UI::ITutorialButton* gachaButton, std::function<void()> closed) {
    // The callback sits in a shared holder and is swapped for null before it is called, so
    // `closed` runs at most once however many paths reach finish. A second call, even one made
    // from inside the callback, finds null and does nothing.
    auto once = std::make_shared<std::function<void()>>(std::move(closed));
    auto finish = [once] {
        if (auto done = std::exchange(*once, nullptr)) done();
    };
    auto controller = ::ServiceLocator<IGachaShopController>::Service();
    auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    // Each failure path still calls finish, so a caller waiting for the tutorial to close can
    // carry on.
    if (gachaButton == nullptr || !controller || stack == nullptr) {
        Engine::Debug::LogError(
            "[GUIGachaTutorial] The gacha tutorial cannot be shown: its button, the gacha service "
            "or the popup stack is missing.");
        finish();
        return;
    }
    auto context = std::make_shared<InitContext>(gachaButton, controller);
    GUIGachaTutorial* tutorial = stack->ShowTemplate<GUIGachaTutorial>(Template, context);
    if (tutorial == nullptr) {
        Engine::Debug::LogError(std::string("[GUIGachaTutorial] The template \"") + Template + "\" could not be made.");
        finish();
        return;
    }
    // The subscription lives as long as the event (which the shop's wait shares).
    auto connection = std::make_shared<Runtime::Connection>();
    *connection = tutorial->GachaWindowClosed().Subscribe([finish, connection] { finish(); });
}

// Has to precede Init, which attaches the click delegate to the fake button only if one is set by
// then.
void GUIGachaTutorial::Bind(const Parts& parts) {
    m_fakeGachaButton = parts.FakeGachaButton;
    m_tutorialPointer = parts.TutorialPointer;
    m_pointerPosition = parts.PointerPosition;
    m_fakeButtonParent = parts.FakeButtonParent;
}

// The context is checked before the base Init, so a missing button or controller throws before any
// key is blocked or the real button changed.
void GUIGachaTutorial::Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) {
    auto tutorialContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!tutorialContext || tutorialContext->GachaButton == nullptr)
        throw Runtime::ArgumentNullException("GachaButton");
    if (!tutorialContext->GachaController) throw Runtime::ArgumentNullException("GachaController");
    GUIFullscreenPopup::Init(context, popupStack);
    m_realButton = tutorialContext->GachaButton;
    // m_realButton is a raw pointer and cannot tell whether the button still exists. This
    // reference to its scene object can, and ReleaseRealButton tests it before using the pointer.
    m_realButtonObject = m_realButton->SceneObject();
    m_controller = tutorialContext->GachaController;
    // Held until ExitFlow, TearDown or OnDestroy resets it, whichever comes first.
    m_backKeyBlock = std::make_unique<BackKeyBlock>(*this);
    Engine::Ref<GUIGachaTutorial> self(this);
    if (auto* fake = m_fakeGachaButton.Get()) {
        fake->SetClickDelegate(
            GetInteractionLayer(),
            [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
                if (auto* live = self.Get()) return live->OnGachasButtonPressed();
                return std::make_shared<Tezra::UI::FinishedOperation>();
            },
            GetUICoordinator());
        fake->GameObject()->SetActive(true);
    }
    m_realButton->SetInTutorialMode(true);
    if (auto* pointer = m_tutorialPointer.Get()) pointer->Initialize();
    StartCoroutine(Intro());
}

// The coordinator tracks an operation on the popup's layer for the length of the intro.
// MarkAsFinished after the wait is what completes it; without that call the operation would stay
// open.
Engine::Routine GUIGachaTutorial::Intro() {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
        events->Send(Saga::GUIAnimateOutMainMenuButtonsEventArgs{false, true});
    auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    if (Tezra::UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr) {
        Frameworks::Localization::LocalizationAdapter localization;
        // An infinite period keeps the message from timing out, so ExitFlow has to hide it with
        // ForceHide.
        advisor->SetText(localization.Get("Gacha-Tutorial-Message"), std::numeric_limits<float>::infinity(),
                         Tezra::UI::GUIAdvisorCharacter::Side::Right,
                         Tezra::UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
    }
    co_yield Engine::WaitForSeconds(IntroSeconds);
    operation->MarkAsFinished();
    // Placed only after IntroSeconds, once the menu buttons have been told to animate out. The
    // pointer is fetched after the wait, so one destroyed meanwhile is skipped.
    if (auto* pointer = m_tutorialPointer.Get())
        pointer->PlacePointerAtTransform(m_pointerPosition.Get(), 38.0f, StartScreen::PointerAnimationState::Tap, 1.0f,
                                         true);
}

// Copies the real button's position to the fake button's parent every frame, so the two stay
// aligned while the menu moves. If the real button is gone, the parent keeps its last position.
void GUIGachaTutorial::Update() {
    GUIFullscreenPopup::Update();
    Engine::GameObject* real = m_realButtonObject.Get();
    if (auto* parent = m_fakeButtonParent.Get(); parent != nullptr && real != nullptr)
        parent->SetPosition(real->Transform()->Position());
}

namespace {

// Waits for the shop to exit and raises the tutorial's event, whether or not the tutorial still
// exists.
Runtime::Task<void> RaiseWhenClosed(Engine::Ref<GUIGachasPopup> popup, std::shared_ptr<Runtime::Event<>> closed) {
    // A popup that has already gone skips the wait, and the event is raised at once. The catch
    // serves the same end: the raise after it is still reached when the wait fails with a standard
    // exception.
    if (GUIGachasPopup* live = popup.Get()) {
        try {
            Runtime::Task<void> waiting = live->WaitUntilClosedAsync();
            co_await waiting;
        } catch (const std::exception&) {
            // Destroyed before it closed: it has exited all the same.
        }
    }
    closed->Raise();
}

}  // namespace

std::shared_ptr<Tezra::UI::UIOperation> GUIGachaTutorial::OnGachasButtonPressed() {
    if (auto* pointer = m_tutorialPointer.Get()) pointer->SetVisible(false);
    // What the rest of the method needs is copied into locals and the context before ExitFlow,
    // because leaving may end this popup and its members should not be relied on afterwards.
    std::shared_ptr<Runtime::Event<>> closed = m_gachaWindowClosed;
    std::shared_ptr<IGachaShopController> controller = m_controller;
    Engine::Transform* origin = Transform();
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack = PopupStack();
    auto context = std::make_shared<GUIGachasPopup::InitContext>(controller, true, origin);
    // The tutorial leaves before the shop is shown, so the advisor, the real button and the back
    // key are released before the shop's own tutorial claims what it needs.
    ExitFlow();
    GUIGachasPopup* popup =
        stack ? stack->ShowTemplate<GUIGachasPopup>(GachasPopupLauncher::PopupTemplate, context) : nullptr;
    // With no shop to wait for, the event is raised here, so the callback given to Show still
    // runs.
    if (popup == nullptr) {
        Engine::Debug::LogError("[GUIGachaTutorial] The gacha shop could not be opened.");
        closed->Raise();
    } else {
        // Not awaited: the routine continues by itself and reports through `closed`, which its own
        // shared pointer keeps alive after the tutorial has gone.
        Runtime::Task<void> waiting = RaiseWhenClosed(Engine::Ref<GUIGachasPopup>(popup), closed);
        (void)waiting;
    }
    return std::make_shared<Tezra::UI::FinishedOperation>();
}

// Takes the real button out of tutorial mode only while its scene object exists, since the raw
// pointer may outlive the button. Setting the pointer to null makes the later calls from TearDown
// and OnDestroy harmless.
void GUIGachaTutorial::ReleaseRealButton() {
    if (m_realButton != nullptr && m_realButtonObject.Get() != nullptr) m_realButton->SetInTutorialMode(false);
    m_realButton = nullptr;
}

// Undoes what Init and Intro set up, then goes back. The key block is dropped before Back, so the
// popup is no longer marked as blocked when it is asked to leave.
void GUIGachaTutorial::ExitFlow() {
    auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    if (Tezra::UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr) advisor->ForceHide();
    if (auto* fake = m_fakeGachaButton.Get()) fake->GameObject()->SetActive(false);
    ReleaseRealButton();
    m_backKeyBlock.reset();
    Back();
}

// Repeats the release steps of ExitFlow for a popup closed without a press on the fake button;
// after a press both have nothing left to do.
void GUIGachaTutorial::TearDown() {
    m_backKeyBlock.reset();
    ReleaseRealButton();
    GUIFullscreenPopup::TearDown();
}

// Covers destruction without a tear-down, which would otherwise leave the real button in tutorial
// mode.
void GUIGachaTutorial::OnDestroy() {
    m_backKeyBlock.reset();
    ReleaseRealButton();
    GUIFullscreenPopup::OnDestroy();
}

// ---- The badge ----

Runtime::Task<bool> FreeGachaBadgeResolver::GetNotificationState() {
    // The answer is known at once, so the task is returned already completed. Without a controller
    // it is false.
    return Runtime::FromResult(m_controller && m_controller->HasUnclaimedFreeGacha());
}

}  // namespace Brask::Tezra::Gacha::UI

namespace Brask::Tezra::Gacha::NotificationBadge {

// A resolver is returned even without a controller, so the caller gets an object that answers
// false instead of a null pointer.
std::shared_ptr<Tezra::UI::INotificationBadgeResolver> FreeGachaBadgeResolverFactory::Create(
    Tezra::UI::IBadgeResolverFactoryProvider&) {
    auto controller = ::ServiceLocator<UI::IGachaShopController>::Service();
    if (!controller)
        Engine::Debug::LogWarning("[FreeGachaBadgeResolverFactory] No gacha service: the badge stays off.");
    return std::make_shared<UI::FreeGachaBadgeResolver>(std::move(controller));
}

}  // namespace Brask::Tezra::Gacha::NotificationBadge
