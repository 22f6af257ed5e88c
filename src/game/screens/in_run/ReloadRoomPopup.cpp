/*
 * Runs the reload-room popup: it opens the shared payment flow, performs the reload as a timed
 * coroutine and reports one yes-or-no decision to listeners. The popup widget creates the
 * presenter in Init and forwards buttons, video rewards, closing and tear-down to it, while the
 * presenter drives the widget through its view interface. m_decided and m_reloading are the shared
 * state that keeps cancelling, closing and reloading from each raising a decision. A separate
 * effect object plays its sounds through events and destroys itself when its closing animation is
 * over.
 */
#include "game/screens/in_run/ReloadRoomPopup.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/run/hud/SpendConfirmationStrategies.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

namespace {

// Takes the costs from a default-constructed configuration once and keeps them in a static, so the
// returned reference stays valid. They serve both when there is no tuning data and when its list
// is empty.
const std::vector<int32_t>& BuiltInReloadRoomCosts() {
    static const std::vector<int32_t> costs = Configuration::TweakDataConfiguration().ReloadRoomCosts;
    return costs;
}

}  // namespace

ReloadRoomPopupPresenter::ReloadRoomPopupPresenter(IReloadRoomPopupView& view, InGameActionServices services)
    : PaidActionPresenter(view, std::move(services),
                          Action{Configuration::FreeUsageFeature::ReloadRoom, Tutorials::InGameAction::ReloadRoom,
                                 "Reload-Advisory", Player::InventoryChangeType::ReloadRoom, "ReloadRoom",
                                 Shop::IAPScreenEntryPointType::ReloadRoom, "ReloadRoomCosts", "GUIReloadRoomPopup"}),
      m_view(view) {}

ReloadRoomPopupPresenter::~ReloadRoomPopupPresenter() {
    // Detach goes first so that a late payment or free-use callback finds a null presenter.
    // TearDown then runs while this class's members still exist, and raises false if no decision
    // was made.
    Detach();
    TearDown();
}

void ReloadRoomPopupPresenter::Open() {
    Run::RunProgress* progress = m_services.CurrentRun ? m_services.CurrentRun->RunProgress() : nullptr;
    // Must precede OpenPayment, which prices the next use straight away. Without a run the count
    // starts at 0.
    m_reloadCount = progress ? progress->TimesRoomReloaded : 0;
    OpenPayment(m_services.TweakData ? m_services.TweakData->ReloadRoomCosts : BuiltInReloadRoomCosts(),
                BuiltInReloadRoomCosts());
    // The callback captures only the event manager, not the presenter, so it does not depend on
    // the presenter's lifetime.
    m_toggled.Take([events = m_services.Events](bool enabled) {
        if (events) events->Send(GameStates::ReloadRoomToggledEventArgs{enabled});
    });
}

std::string ReloadRoomPopupPresenter::PurchaseDetails() const {
    Run::IRun* run = m_services.CurrentRun;
    // Joins run type and level id with a semicolon; with neither available the result is just ";".
    return Runtime::Format("{0};{1}", run ? std::string(ToString(run->RunType())) : std::string(),
                           m_services.LastPlayedLevelId ? m_services.LastPlayedLevelId() : std::string());
}

std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase>
ReloadRoomPopupPresenter::ConfirmationStrategy() const {
    return std::make_shared<Code::GUI::Popup::InGameAction::ReloadRoom::ConfirmationStrategies::ReloadRoomStrategy>();
}

// The gems paid are ignored, so free, tutorial, video and paid uses all reload in the same way.
void ReloadRoomPopupPresenter::Perform(std::shared_ptr<UI::AsyncOperation> operation, int32_t) {
    Engine::Behaviour* host = m_view.RoutineHost();
    if (host == nullptr) {
        // Without a host no coroutine can run, so the operation is ended here rather than left
        // pending.
        operation->MarkAsFinished();
        return;
    }
    host->StartCoroutine(Reload(std::move(operation)));
}

Engine::Routine ReloadRoomPopupPresenter::Reload(std::shared_ptr<UI::AsyncOperation> operation) {
    // Set before the first wait, so that CancelReload does nothing from here on, although the
    // decision is raised only later.
    m_reloading = true;
    // The presenter's own count advances beside the run's, so it moves even without a run: from 2,
    // both become 3.
    ++m_reloadCount;
    if (Run::RunProgress* progress = m_services.CurrentRun ? m_services.CurrentRun->RunProgress() : nullptr) {
        progress->IncrementTimesRoomReloaded();
    }
    FinishTutorialIfShowing();
    SendGemsVisually(m_services);
    co_yield Engine::WaitForSecondsRealtime(kDelayBeforeDecision);
    m_toggled.Release();
    Decide(true);
    co_yield Engine::WaitForSecondsRealtime(kDelayBeforeClosing);
    m_view.CloseAfterTween();
    // Finished last, so the operation covers both waits and whoever tracks it sees the reload as
    // running until the popup starts to close.
    operation->MarkAsFinished();
}

std::shared_ptr<UI::UIOperation> ReloadRoomPopupPresenter::CancelReload() {
    // A press after the decision or during a reload changes nothing; the button still gets an
    // operation, already finished. Deciding before closing means the closing path finds m_decided
    // set and does not raise again.
    if (!m_decided && !m_reloading) {
        Decide(false);
        m_view.CloseAfterTween();
        m_toggled.Release();
    }
    return std::make_shared<UI::FinishedOperation>();
}

void ReloadRoomPopupPresenter::OnClosingWithoutDecision() {
    if (m_decided) return;
    Decide(false);
    m_toggled.Release();
}

void ReloadRoomPopupPresenter::Decide(bool reload) {
    if (m_decided) return;
    // Set before raising, so a listener that closes the popup from its handler cannot trigger a
    // second decision.
    m_decided = true;
    m_userDecision.Raise(reload);
}

// Runs from the popup's tear-down and again from the destructor. The decision flag and the cleared
// gems bar reference make the repeat raise no further decision and release the bar only once.
void ReloadRoomPopupPresenter::TearDown() {
    ReleasePayment();
    OnClosingWithoutDecision();
    m_toggled.Release();
}

GUIReloadRoomPopup::GUIReloadRoomPopup() = default;
GUIReloadRoomPopup::~GUIReloadRoomPopup() = default;

void GUIReloadRoomPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    // The services are copied out before the context is moved into the base Init. A null context
    // or one of another type falls back to the service locator.
    InGameActionServices services = own && own->Services ? *own->Services : InGameActionServices::FromServiceLocator();
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    m_presenter = std::make_unique<ReloadRoomPopupPresenter>(*this, services);
    m_presenter->Open();
    // The click handlers use m_presenter without a null check, so the buttons are bound only once
    // it exists.
    BindButtons();
    InitContent();
}

void GUIReloadRoomPopup::BindButtons() {
    auto layer = GetInteractionLayer();
    auto coordinator = GetUICoordinator();
    if (auto* reload = m_reloadButton.Get()) {
        reload->SetClickDelegate(
            layer, [this] { return m_presenter->OnReloadPressed(); }, coordinator);
    }
    if (auto* cancel = m_cancelButton.Get()) {
        cancel->SetClickDelegate(
            layer, [this] { return m_presenter->CancelReload(); }, coordinator);
    }
}

void GUIReloadRoomPopup::OnFullVideoWatched() {
    if (!m_presenter) return;
    auto operation = m_presenter->PerformForVideo();
    // No button handler is there to return this operation to, so it is tracked on the interaction
    // layer by hand. Without a coordinator or layer the reload still runs, untracked.
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
}

void GUIReloadRoomPopup::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    if (m_presenter) m_presenter->OnShown();
}

std::shared_ptr<UI::UIOperation> GUIReloadRoomPopup::BackAfterTween() {
    // Closing by this route counts as declining unless a decision was already made, so listeners
    // get an answer before the closing animation begins.
    if (m_presenter) m_presenter->OnClosingWithoutDecision();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUIReloadRoomPopup::TearDown() {
    if (m_presenter) m_presenter->TearDown();
    UI::GUIFullscreenPopup::TearDown();
}

// Places the background chosen for the current run under the parent transform. A missing parent,
// loader or asset leaves the popup without it but still usable.
void GUIReloadRoomPopup::InitContent() {
    Engine::Transform* parent = backgroundParent.Get();
    if (parent == nullptr) return;
    Run::IRun* run = m_presenter ? m_presenter->CurrentRun() : nullptr;
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!loader) return;
    Run::PopupBackgroundFactory factory(run, loader);
    auto background = factory.Create();
    if (!background) {
        Engine::Debug::LogError("[GUIReloadRoomPopup] The background " + factory.PathProvider().Get() +
                                " could not be loaded.");
        return;
    }
    Engine::Templates::InstantiateText(background->Text(), factory.PathProvider().Get(), parent);
}

// The event belongs to the presenter, so listeners can subscribe only after Init; earlier calls
// throw.
Runtime::EventSource<bool>& GUIReloadRoomPopup::UserDecision() {
    if (!m_presenter) throw Runtime::InvalidOperationException("The reload room popup is not initialised.");
    return m_presenter->UserDecision();
}

void GUIReloadRoomPopup::ShowCost(bool shown, int32_t cost) { ShowGemCost(m_costLabel.Get(), shown, cost); }

void GUIReloadRoomPopup::ShowZeroCostIcon(bool shown) {
    if (Engine::GameObject* icon = m_zeroCostIcon.Get()) icon->SetActive(shown);
}

void GUIReloadRoomPopup::EnableReloadButton(bool enable) {
    if (auto* button = m_reloadButton.Get()) button->SetEnabled(enable);
}

Engine::Transform* GUIReloadRoomPopup::ReloadButtonTransform() {
    auto* button = m_reloadButton.Get();
    return button ? button->Transform() : nullptr;
}

void GUIReloadRoomEffect::Awake() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(ReloadRoomAudioEventArgs{"Start"});
    }
}

// With an animator the object stays alive after this call, until the closing animation leads to
// AnimationOutCompleted, which destroys it.
void GUIReloadRoomEffect::EndEffect() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("EndLoop");
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(ReloadRoomAudioEventArgs{"Stop"});
    }
    // Without a closing animation nothing would call back: the effect ends here.
    if (m_animator.Get() == nullptr) AnimationOutCompleted();
}

void GUIReloadRoomEffect::AnimationOutCompleted() { Engine::GameObject::Destroy(GameObject()); }

}  // namespace Brask::Tezra::RunScreens
