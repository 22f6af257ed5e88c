/*
 * Runs a full-screen popup from opening to destruction. Init binds it to a stack, a layer and a
 * tween controller and must come before Show. Show raises its panels, enters the stack and plays
 * the open animation; BackAfterTween and HideAfterTween play it backwards and then call Back or
 * Hide, which undo those steps and raise Exited. A generation counter in the tween controller
 * voids the end callbacks of animations that were cut short. Tasks handed out while waiting are
 * settled on show, close or destruction, so no caller is left hanging.
 */
#include "ui/core/GUIFullscreenPopup.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Panel.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UICore.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::UI {

namespace {

using Frameworks::Diagnostics::Crashes::Breadcrumbs::IPopupLifecycleBreadcrumbLogger;

std::shared_ptr<GameStates::IEventManager> GUIFullscreenPopupEvents() {
    return ::ServiceLocator<GameStates::IEventManager>::Service();
}

// Fallback for a controller that Init gave no coordinator: the one of the UICore service if there
// is such a service, otherwise the one registered by itself.
std::shared_ptr<UICoordinator> CoreCoordinator() {
    if (auto core = ::ServiceLocator<UICore>::Service()) return core->Coordinator();
    return ::ServiceLocator<UICoordinator>::Service();
}

}  // namespace

// Gives the class name of the actual popup, not of the base, without its namespaces:
// Brask::Tezra::UI::ShopPopup becomes ShopPopup. If demangling fails, the mangled name is used in
// its place.
std::string PopupClassName(const GUIFullscreenPopup& popup) {
    const char* mangled = typeid(popup).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    // __cxa_demangle allocates the buffer with malloc and leaves it to the caller; free accepts
    // the null of a failed call.
    std::free(demangled);
    const size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

// ---- PopupTweenController

void PopupTweenController::Init(GUIFullscreenPopup* popup, std::shared_ptr<UIInteractionLayer> layer,
                                Engine::PlayTween* openTween, std::shared_ptr<UICoordinator> coordinator) {
    m_popup = popup;
    m_layer = std::move(layer);
    m_openTween = openTween;
    m_coordinator = coordinator ? std::move(coordinator) : CoreCoordinator();
}

// Lets a popup close towards another place than it opened from. Closing plays the tween backwards,
// so it ends at its From; that is swapped for the optional end transform before a close and put
// back before a show. Without a tween or an end transform nothing is swapped.
void PopupTweenController::PrepareStart(bool showing) {
    Engine::TransformTween* tween = m_tweenTransform.Get();
    if (tween == nullptr || m_optionalEndTransform.Get() == nullptr) return;
    if (showing) {
        // Remembered on the first show only, as later From may be the end transform that a close
        // has put there.
        if (m_originalTweenFromTransform.Get() == nullptr) m_originalTweenFromTransform = tween->From();
        tween->SetFrom(m_originalTweenFromTransform.Get());
    } else {
        tween->SetFrom(m_optionalEndTransform.Get());
    }
}

// Starts the animation and returns an operation that finishes with it. The open tween must exist;
// Show and Hide check that first. If another play or FinishPending comes in between, the operation
// is finished early and onEndAction never runs.
std::shared_ptr<AsyncOperation> PopupTweenController::Play(bool forward, std::function<void()> onEndAction) {
    Engine::PlayTween* tween = m_openTween.Get();
    // A play cut short by this one ends here: its operation must not keep
    // the layer it was tracked on locked.
    FinishPending();
    auto operation = std::make_shared<AsyncOperation>();
    PrepareStart(forward);
    // Each play gets its own number. If a play holds 4, the next one raises the counter to 5 in
    // FinishPending and to 6 here, so the late end of the first finds 6 instead of 4 and returns.
    const uint64_t generation = ++*m_generation;
    m_pending = operation;
    // Opening blocks the layer; a group that ends at once finishes it at once.
    if (forward && m_coordinator && m_layer) m_coordinator->TrackOperation(*m_layer, operation);
    // The callback is copied, so the action sits in a shared cell: whichever copy runs first takes
    // it out, and it runs once.
    auto endAction = std::make_shared<std::function<void()>>(std::move(onEndAction));
    auto ended = [this, cell = std::weak_ptr<uint64_t>(m_generation), generation, operation, endAction] {
        // Hidden, destroyed or played again since: not this play's end.
        std::shared_ptr<uint64_t> current = cell.lock();
        // This test has to come before any member is touched: the weak cell is expired once the
        // controller is gone, and this would then dangle.
        if (!current || *current != generation) return;
        m_pending.reset();
        operation->MarkAsFinished();
        std::function<void()> run = std::move(*endAction);
        *endAction = nullptr;
        // Last, because the action may be Back or Hide, which call FinishPending on this same
        // controller; by now nothing is pending.
        if (run) run();
    };
    // Registered before the play starts, so that the end of a group that finishes at once is not
    // missed.
    GUIHelper::OnTweenGroupEndCallback(tween->GameObject(), tween->TweenGroup(), ended);
    // Hide switches the popup's object off itself, so the tween must leave its target active.
    tween->SetDisableWhenFinished(Engine::DisableCondition::DoNotDisable);
    if (!tween->TweenTarget()->ActiveInHierarchy() && tween->IfDisabledOnPlay() == Engine::EnableCondition::DoNothing) {
        // An inactive target does not play, nor later once active: the end would never come.
        // The animation is put at its end and the play ends now.
        tween->PlayInstantly(forward);
        ended();
        return operation;
    }
    tween->Play(forward);
    // Sent for animations that really play; the instant end above returns before it.
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
        events->Send(PopupAnimationStartedEventArgs{m_popup, forward});
    return operation;
}

void PopupTweenController::Show(std::function<void()> onEndAction) {
    if (m_openTween.Get() == nullptr) {
        // Without an animation the action runs before Show returns.
        if (onEndAction) onEndAction();
        return;
    }
    Play(true, std::move(onEndAction));
}

std::shared_ptr<UIOperation> PopupTweenController::Hide(std::function<void()> onEndAction) {
    if (m_openTween.Get() == nullptr) {
        auto operation = std::make_shared<AsyncOperation>();
        // Finished before the action runs, the same order as at the end of a played animation.
        operation->MarkAsFinished();
        if (onEndAction) onEndAction();
        return operation;
    }
    return Play(false, std::move(onEndAction));
}

void PopupTweenController::SetOrigin(Engine::Transform* origin) {
    Engine::TransformTween* tween = m_tweenTransform.Get();
    if (origin == nullptr || tween == nullptr || tween->From() == nullptr) return;
    // Moves the existing From transform instead of replacing it, and takes over the position only.
    tween->From()->SetPosition(origin->Position());
}

float PopupTweenController::FindLongestTweenDurationOpenTween() const {
    Engine::PlayTween* tween = m_openTween.Get();
    if (tween == nullptr) return 0.0f;
    return GUIHelper::FindLongestTweenDurationInChildren(tween->GameObject(), tween->TweenGroup());
}

// Ends the running play without its end action. The counter goes up first, so its callback is
// void, and m_pending is emptied before the operation is marked, so a call coming back in finds
// nothing to finish.
void PopupTweenController::FinishPending() {
    ++*m_generation;
    if (std::shared_ptr<AsyncOperation> pending = std::move(m_pending)) pending->MarkAsFinished();
}

// ---- GUIFullscreenPopup

GUIFullscreenPopup::GUIFullscreenPopup() = default;
GUIFullscreenPopup::~GUIFullscreenPopup() = default;

void GUIFullscreenPopup::SetBackButton(GUI::Button* button) { m_backButton = button; }

void GUIFullscreenPopup::SetLayerAndStack(std::shared_ptr<UIInteractionLayer> layer, FullScreenPopupStack& stack) {
    m_popupStack = stack.weak_from_this();
    m_layer = std::move(layer);
}

void GUIFullscreenPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    if (!context) context = std::make_shared<InitContextBase>();
    // Held weakly: a popup may outlive its stack, and its calls to the stack are then skipped.
    m_popupStack = popupStack.weak_from_this();
    GUI::Button* back = m_backButton.Get();
    if (context->HideBackButton && back != nullptr) back->GameObject()->SetActive(false);
    m_blockInteraction = context->BlockInteraction;
    // The layer must be settled before the next lines, as the tween controller and the back button
    // both receive it.
    m_layer = context->Layer ? context->Layer : std::make_shared<UIInteractionLayer>(PopupClassName(*this));
    m_tweenController.Init(this, m_layer, m_openTween.Get(), m_coordinator);
    if (back != nullptr)
        back->SetClickDelegate(
            m_layer, [this] { return BackAfterTween(); }, m_coordinator);
}

Engine::GameObject* GUIFullscreenPopup::PanelRoot() const { return GameObject(); }

namespace {

// A transform counts as under itself, so two popups sharing one root are treated as one.
bool IsUnder(const Engine::Transform* transform, const Engine::Transform* root) {
    for (; transform != nullptr; transform = transform->Parent())
        if (transform == root) return true;
    return false;
}

}  // namespace

// Shifts all panels of this popup by one amount, which keeps their order among each other, so that
// its lowest active panel lies above the highest panel of the other popups. Nothing happens when
// it has no active panel, lies above already or is raised at the moment.
void GUIFullscreenPopup::RaiseAboveShowingPopups() {
    Engine::GameObject* root = PanelRoot();
    if (root == nullptr || m_raisedBy != 0) return;
    std::optional<int32_t> lowest;
    for (Engine::Widgets::Panel* panel : root->GetComponentsInChildren<Engine::Widgets::Panel>(false))
        lowest = lowest ? std::min(*lowest, panel->Depth()) : panel->Depth();
    if (!lowest) return;
    std::optional<int32_t> highest;
    for (GUIFullscreenPopup* other : Engine::Object::FindObjectsOfType<GUIFullscreenPopup>(false)) {
        Engine::GameObject* otherRoot = other->PanelRoot();
        // A popup within this one's tree, or holding it, is a part of it.
        if (other == this || otherRoot == nullptr || IsUnder(otherRoot->Transform(), root->Transform()) ||
            IsUnder(root->Transform(), otherRoot->Transform()))
            continue;
        for (Engine::Widgets::Panel* panel : otherRoot->GetComponentsInChildren<Engine::Widgets::Panel>(false))
            highest = highest ? std::max(*highest, panel->Depth()) : panel->Depth();
    }
    if (!highest || *highest < *lowest) return;
    // With its lowest panel at 5 and the highest other one at 12 the raise is 8, which puts the
    // lowest at 13.
    m_raisedBy = *highest + 1 - *lowest;
    // Its inactive panels too: a part it turns on later still draws above.
    for (Engine::Widgets::Panel* panel : root->GetComponentsInChildren<Engine::Widgets::Panel>(true)) {
        panel->SetDepth(panel->Depth() + m_raisedBy);
        // An automatic queue follows the depths; a set one goes along.
        if (panel->GetRenderQueue() != Engine::Widgets::RenderQueueMode::Automatic)
            panel->SetStartingRenderQueue(panel->StartingRenderQueue() + m_raisedBy);
        m_raisedPanels.emplace_back(panel);
    }
}

// Subtracts the raise instead of restoring saved depths, so a change made meanwhile survives: a
// panel raised from 5 to 13 and then moved to 14 goes back to 6. Panels destroyed in the meantime
// are skipped.
void GUIFullscreenPopup::TakeBackRaise() {
    for (Engine::Ref<Engine::Widgets::Panel>& ref : m_raisedPanels) {
        if (Engine::Widgets::Panel* panel = ref.Get()) {
            panel->SetDepth(panel->Depth() - m_raisedBy);
            if (panel->GetRenderQueue() != Engine::Widgets::RenderQueueMode::Automatic)
                panel->SetStartingRenderQueue(panel->StartingRenderQueue() - m_raisedBy);
        }
    }
    m_raisedPanels.clear();
    m_raisedBy = 0;
}

void GUIFullscreenPopup::OpenOnStack() {
    RaiseAboveShowingPopups();
    if (auto stack = m_popupStack.lock()) stack->Push(this);
    if (m_blockInteraction && m_coordinator) m_coordinator->PushLayer(m_layer);
    RegisterBackKey();
}

// Undoes OpenOnStack and returns false if the popup was not open. The flag is cleared first,
// because Pop sends events and a handler that closes the popup again must find it closed.
bool GUIFullscreenPopup::CloseOnStack() {
    if (!m_isOpen) return false;
    m_isOpen = false;
    // An unfinished open animation must not keep the layer locked.
    m_tweenController.FinishPending();
    if (auto stack = m_popupStack.lock()) stack->Pop(this);
    if (m_blockInteraction && m_coordinator) m_coordinator->PopLayer(m_layer.get());
    RemoveBackKey();
    TakeBackRaise();
    // Only waiters whose show was cut short are still listed here; a completed show has already
    // given them true.
    SettleShowWaiters(false);
    return true;
}

void GUIFullscreenPopup::InvokeExited() {
    // The list is taken before Exited is raised: a waiter added by a handler belongs to the next
    // exit, and these stay valid whatever a handler does to the popup.
    std::vector<Runtime::TaskCompletionSource<void>> waiters = std::move(m_exitWaiters);
    m_exitWaiters.clear();
    Engine::Ref<GUIFullscreenPopup> self(this);
    Exited.Raise();
    for (auto& waiter : waiters) waiter.TrySetResult();
}

void GUIFullscreenPopup::Show(std::function<void()> onDone) {
    if (auto logger = ::ServiceLocator<IPopupLifecycleBreadcrumbLogger>::Service()) logger->TrackPopupShown(Name());
    // The object must be active before OpenOnStack, because the raise measures active panels only.
    // Showing an open popup stops after this step, without calling onDone.
    GameObject()->SetActive(true);
    if (m_isOpen) return;
    OpenOnStack();
    m_isOpen = true;
    m_tweenController.Show([this, onDone = std::move(onDone)] {
        SettleShowWaiters(true);
        if (onDone) onDone();
    });
}

// The stored copy and the returned one stand for the same task, so settling the stored one
// completes the caller's.
Runtime::TaskCompletionSource<bool> GUIFullscreenPopup::AddShowWaiter() {
    Runtime::TaskCompletionSource<bool> waiter;
    m_showWaiters.push_back(waiter);
    return waiter;
}

void GUIFullscreenPopup::AddExitWaiter(Runtime::TaskCompletionSource<void> waiter) {
    m_exitWaiters.push_back(std::move(waiter));
}

void GUIFullscreenPopup::SettleShowWaiters(bool shown) {
    std::vector<Runtime::TaskCompletionSource<bool>> waiters = std::move(m_showWaiters);
    m_showWaiters.clear();
    for (auto& waiter : waiters) waiter.TrySetResult(shown);
}

Runtime::Task<bool> GUIFullscreenPopup::ShowAsync() {
    // An open popup has shown already.
    if (m_isOpen) {
        GameObject()->SetActive(true);
        Runtime::TaskCompletionSource<bool> done;
        done.SetResult(true);
        return done.Task();
    }
    // Added before Show, which without an animation settles the waiters before it returns.
    Runtime::TaskCompletionSource<bool> waiter = AddShowWaiter();
    Show();
    return waiter.Task();
}

// Closes at once, without animation, and keeps the object for another Show. Exited is raised even
// if the popup was not open, as with the Hide that follows a creation without showing.
void GUIFullscreenPopup::Hide() {
    if (auto logger = ::ServiceLocator<IPopupLifecycleBreadcrumbLogger>::Service()) logger->TrackPopupHidden(Name());
    GameObject()->SetActive(false);
    CloseOnStack();
    InvokeExited();
}

Engine::Routine GUIFullscreenPopup::WaitUntilClosed() {
    // The routine can outlast the popup, so it asks a handle on each step and ends when the popup
    // is destroyed.
    Engine::Ref<GUIFullscreenPopup> self(this);
    while (self.Get() != nullptr && self->IsOpen()) co_yield nullptr;
}

Runtime::Task<void> GUIFullscreenPopup::WaitUntilClosedAsync() {
    Runtime::TaskCompletionSource<void> waiter;
    // A popup that is not open would not exit, so the task is completed right away.
    if (!IsOpen()) {
        waiter.SetResult();
    } else {
        AddExitWaiter(waiter);
    }
    return waiter.Task();
}

// Closes for good. A failure in Hide or TearDown is logged and goes no further, so the object is
// destroyed in any case; OnDestroy then clears up what Hide did not reach.
void GUIFullscreenPopup::Back() {
    try {
        Hide();
        TearDown();
    } catch (...) {
        Engine::Debug::LogWarning("Closing the popup " + Name() +
                                  " failed: " + Runtime::MessageOf(std::current_exception()));
    }
    Engine::Object::Destroy(GameObject());
}

std::shared_ptr<UIOperation> GUIFullscreenPopup::BackAfterTween() {
    ExitStarted.Raise();
    // With an animation, a second call while closing replaces the first play, so Back runs once,
    // at the end of the later one.
    return m_tweenController.Hide([this] { Back(); });
}

Runtime::Task<void> GUIFullscreenPopup::BackAfterTweenAsync() {
    Runtime::TaskCompletionSource<void> waiter;
    // Added before the close starts, since without an animation the exit happens inside
    // BackAfterTween. The task completes in Hide, before TearDown and the destruction.
    AddExitWaiter(waiter);
    BackAfterTween();
    return waiter.Task();
}

std::shared_ptr<UIOperation> GUIFullscreenPopup::HideAfterTween() {
    ExitStarted.Raise();
    return m_tweenController.Hide([this] { Hide(); });
}

void GUIFullscreenPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    GUI::Button* back = m_backButton.Get();
    if (m_blockAndroidBackButton || back == nullptr) return;
    // The key goes through the button's click, so it takes the same path as a press on the button.
    if (back->IsEnabled()) back->PerformClick();
}

void GUIFullscreenPopup::RegisterBackKey() {
    auto events = GUIFullscreenPopupEvents();
    // One handler per popup: a key that is still held means it is registered already.
    if (!events || m_backKeyHandler) return;
    m_backKeyEvents = events;
    m_backKeyHandler = events->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
        [this](const GameStates::AndroidBackButtonPressedEventArgs& args) { OnAndroidBackButtonPressed(args); });
}

void GUIFullscreenPopup::RemoveBackKey() {
    if (!m_backKeyHandler) return;
    // The key is the registering manager's; another manager located since holds its own keys.
    if (auto events = m_backKeyEvents.lock())
        events->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backKeyHandler);
    m_backKeyHandler.reset();
}

// Cleans up after a popup destroyed without closing, for instance with its scene. After a normal
// close the flag is down and the lists are empty, so little is left to do.
void GUIFullscreenPopup::OnDestroy() {
    RemoveBackKey();
    m_tweenController.FinishPending();
    // Destroyed while open: the layer it pushed goes too, or the screens
    // below it would refuse every click from now on.
    if (m_isOpen && m_blockInteraction && m_coordinator) m_coordinator->PopLayerOnly(m_layer.get());
    m_isOpen = false;
    if (auto stack = m_popupStack.lock()) stack->Forget(this);
    std::vector<Runtime::TaskCompletionSource<bool>> shows = std::move(m_showWaiters);
    std::vector<Runtime::TaskCompletionSource<void>> exits = std::move(m_exitWaiters);
    m_showWaiters.clear();
    m_exitWaiters.clear();
    // Waiting callers see a cancellation, not a result; BackAllAfterTweenAsync counts that as
    // closed.
    for (auto& waiter : shows) waiter.TrySetCanceled();
    for (auto& waiter : exits) waiter.TrySetCanceled();
}

void GUIFullscreenPopupExtension::SetPanelOffset(GUIFullscreenPopup& popup, int32_t offset) {
    if (offset == 0) return;
    for (Engine::Widgets::Panel* panel : popup.GetComponentsInChildren<Engine::Widgets::Panel>(false)) {
        // Offsets add up: two calls with 10 move a panel by 20. TakeBackRaise subtracts only its
        // own amount, so the offset stays after a close.
        panel->SetDepth(panel->Depth() + offset);
        panel->SetStartingRenderQueue(panel->StartingRenderQueue() + offset);
    }
}

}  // namespace Brask::Tezra::UI
