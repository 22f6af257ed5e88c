/*
 * Connects three tower widgets, the start-screen button, the leave popup and the tutorial overlay,
 * to presenters that make the decisions. Each Init takes its services from the caller, lets the
 * service locator fill most gaps, builds the presenter and then hooks the clicks. Click handlers
 * hold the presenter weakly, so a press after it is gone finishes at once. The popup and the
 * overlay pass themselves to their presenter as a view it does not own. The overlay also steers
 * the real button: it hides it, lays its copy over it and brings it back on destruction.
 */
#include "tower_of_fortune/widgets/TowerButtonComponents.h"

#include <string>
#include <utility>

#include "backend/config/PlatformHelpers.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Grid.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/Button.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

namespace {

// Returns a function rather than a date: the event controller is looked up and asked anew on each
// call. Only the first running event of this configuration counts, and a missing controller, an
// empty list or a null first entry all give no end.
template <class Configuration>
std::function<std::optional<Runtime::DateTime>()> FirstRunningEventEnd() {
    return []() -> std::optional<Runtime::DateTime> {
        auto events = ::ServiceLocator<Events::IEventController>::Service();
        if (!events) return std::nullopt;
        std::vector<Events::LiveEventPtr> running = events->GetRunningEvents<Configuration>();
        if (running.empty() || !running.front()) return std::nullopt;
        // The countdown aims at the start of the grace period, not at the event's last moment: an
        // EndDate of 12:00 with a GracePeriod of two hours gives 10:00.
        return running.front()->EndDate - running.front()->GracePeriod;
    };
}

// Keeps the presenter alive until its answer has run.
Runtime::Task<void> RunLeave(std::shared_ptr<LeaveTowerPresenter> presenter, int choice) {
    // The numbers are positions in the buttons array of GUILeaveRezidEdUrereru::Init: 0 leaves, 1
    // stays, 2 continues. Change both places together; another number ends the task without an
    // answer.
    if (choice == 0) co_await presenter->Leave();
    if (choice == 1) co_await presenter->Stay();
    if (choice == 2) co_await presenter->ContinueRezidEdUrereru();
}

}  // namespace

// ---- the tower button

void GUIRezidEdUrereruButton::Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, TowerButtonServices services) {
    m_services = std::move(services);
    // Only empty slots are filled from here on, so whatever the caller passed in takes precedence
    // over the service locator.
    if (!m_services.Controller) m_services.Controller = ::ServiceLocator<IRezidEdUrereruController>::Service();
    if (!m_services.Launcher) m_services.Launcher = ::ServiceLocator<IRezidEdUrereruLauncher>::Service();
    if (!m_services.Advisor) {
        if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service())
            m_services.Advisor = advisors->Create();
    }
    // InitEventCountdown calls both end functions without checking them, and calling an empty
    // std::function throws, so both must be filled before it runs.
    if (!m_services.TowerManiaEnd)
        m_services.TowerManiaEnd =
            FirstRunningEventEnd<GameServer::Common::Models::Events::TowerManiaEventConfiguration>();
    if (!m_services.EggShardsEnd)
        m_services.EggShardsEnd =
            FirstRunningEventEnd<GameServer::Common::Models::Events::JackpotEggShardsEventConfiguration>();
    if (!m_services.ServerNow) {
        m_services.ServerNow = [] {
            auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
            return time ? time->Now() : Runtime::DateTime::UtcNow();
        };
    }
    // The advisor may be null here, but controller and launcher are both required. Without them
    // m_presenter stays empty and a press takes the logged branch below.
    if (m_services.Controller && m_services.Launcher)
        m_presenter =
            std::make_shared<TowerButtonPresenter>(m_services.Controller, m_services.Launcher, m_services.Advisor);
    Tezra::UI::GUI::Button* button = m_button.Get();
    if (button != nullptr && layer) {
        // The delegate lives in the button, so it holds the presenter weakly and the component
        // through a Ref; neither is kept alive by a pending click, and both are checked at each
        // press.
        std::weak_ptr<TowerButtonPresenter> presenter = m_presenter;
        Engine::Ref<GUIRezidEdUrereruButton> self(this);
        button->SetClickDelegate(std::move(layer), [presenter, self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
            auto held = presenter.lock();
            GUIRezidEdUrereruButton* view = self.Get();
            if (!held || view == nullptr) {
                // The press never hangs: without the tower it is logged and opens nothing.
                Engine::Debug::LogError("[GUIRezidEdUrereruButton] Pressed without the tower controller or launcher.");
                return std::make_shared<Tezra::UI::FinishedOperation>();
            }
            return held->ButtonPressed(view->Transform());
        });
    }
    // Both calls rely on m_services as completed above: the countdown needs the two end functions
    // and ServerNow.
    CreateBadgeUpdater();
    InitEventCountdown();
}

void GUIRezidEdUrereruButton::CreateBadgeUpdater() {
    if (!m_services.Badges)
        m_services.Badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    // The scene field holds a general component, so the cast finds out whether it really is a
    // badge view. If it is not, or no factory exists, m_nextBadgeUpdate stays empty and Update
    // never ticks the badge.
    auto* view = dynamic_cast<Tezra::UI::INotificationBadgeView*>(m_notificationBadge.Get());
    if (!m_services.Badges || view == nullptr) return;
    m_badgePresenter =
        m_services.Badges->CreatePresenter(Tezra::UI::NotificationBadgeType::EnterRezidEdUrereru, view, {});
    if (!m_badgePresenter) return;
    // The first check happens at once; without it the badge would wait a whole interval before
    // showing its state.
    m_badgePresenter->UpdateVisibility(true);
    m_nextBadgeUpdate = BADGE_UPDATE_INTERVAL;
}

bool GUIRezidEdUrereruButton::BadgeVisible() const { return m_badgePresenter && m_badgePresenter->GetVisibility(); }

void GUIRezidEdUrereruButton::Update() {
    GUITimedButton::Update();
    if (!m_nextBadgeUpdate || !m_badgePresenter) return;
    *m_nextBadgeUpdate -= Engine::Time::UnscaledDeltaTime();
    // The interval is added to the remainder, not assigned, so an overshoot is carried over: 0.2 s
    // left and a 0.5 s frame give -0.3, and the next wait is 0.3 s shorter. After a long stall at
    // most one update runs per frame until the timer is positive again. The time is unscaled, so a
    // changed time scale does not affect it.
    if (*m_nextBadgeUpdate > 0.0f) return;
    *m_nextBadgeUpdate += BADGE_UPDATE_INTERVAL;
    m_badgePresenter->UpdateVisibility(true);
}

void GUIRezidEdUrereruButton::OnDestroy() {
    // The ticks stop with the button.
    m_nextBadgeUpdate.reset();
    m_badgePresenter.reset();
    GUITimedButton::OnDestroy();
}

// Reads the two event ends once, when Init runs; an event that starts later gets no countdown
// until Init is called again.
void GUIRezidEdUrereruButton::InitEventCountdown() {
    const std::optional<Runtime::DateTime> end =
        ChooseTowerEventCountdown(m_services.TowerManiaEnd(), m_services.EggShardsEnd());
    m_countdownShown = end.has_value();
    SetLabelActive(m_countdownShown);
    // With no event the label is already hidden and the base timer is not started.
    if (!end) return;
    Engine::Ref<GUIRezidEdUrereruButton> self(this);
    // The time left is measured against ServerNow, so it follows the server clock when that
    // service exists: an end of 18:00 at 17:30 gives 30 minutes. The callback goes through a Ref
    // because the button may be gone when it runs.
    GUITimedButton::Init(*end, *end - m_services.ServerNow(), false, std::nullopt, [self] {
        if (GUIRezidEdUrereruButton* button = self.Get()) {
            button->m_countdownShown = false;
            button->SetLabelActive(false);
        }
    });
}

// Hides the button by scale and leaves its object active, so the overlay can still read its
// position every frame. Leaving the mode sets the scale to exactly 1, whatever it was before.
void GUIRezidEdUrereruButton::SetInTutorialMode(bool inTutorial) {
    Transform()->SetLocalScale(inTutorial ? Engine::Vector3{0.0f, 0.0f, 0.0f} : Engine::Vector3{1.0f, 1.0f, 1.0f});
    Engine::Collider* collider = m_collider.Get();
    // The collider set in the scene wins; the button's own is the fallback. It is switched off
    // along with the scale so the unseen button takes no taps meant for the copy.
    if (collider == nullptr && m_button) collider = m_button->Collider();
    if (collider != nullptr) collider->SetEnabled(!inTutorial);
}

// ---- the leave popup

void GUILeaveRezidEdUrereru::Init(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context,
                                  Tezra::UI::FullScreenPopupStack& popupStack,
                                  std::shared_ptr<Tezra::UI::UICoordinator> coordinator) {
    // The coordinator is moved away here, so the code below must ask GetUICoordinator() and not
    // use the parameter.
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->context.playerController) {
        Engine::Debug::LogError("[GUILeaveRezidEdUrereru] Init without the player; only leave and stay are offered.");
    }
    LeaveTowerContext leave = own ? own->context : LeaveTowerContext{};
    // Continuing needs the player, so without one the offer is withdrawn even if the context asked
    // for it. The popup still opens and can be answered.
    if (!leave.playerController) leave.showPlayOnButton = false;
    std::shared_ptr<GameStates::IEventManager> events = own ? own->events : nullptr;
    if (!events) {
        if (auto global = ::ServiceLocator<GameStates::IEventManager>::Service())
            events = std::make_shared<Commons::Vantor::EventManagerAdapter>(std::move(global));
    }
    // The view is the component; the presenter holds it without owning it.
    m_presenter = std::make_shared<LeaveTowerPresenter>(
        std::shared_ptr<ILeaveTowerView>(std::shared_ptr<ILeaveTowerView>(), this), std::move(events),
        std::move(leave));
    std::weak_ptr<LeaveTowerPresenter> presenter = m_presenter;
    auto choose = [presenter](int choice) -> Tezra::UI::ClickAsyncDelegate {
        return [presenter, choice]() -> Runtime::Task<void> {
            // The weak pointer becomes a strong one only at the press and then moves into the
            // coroutine's parameter, where it lasts until the answer ends. If the presenter is
            // gone, the click gets a finished task and waits for nothing.
            if (auto held = presenter.lock()) return RunLeave(std::move(held), choice);
            return Runtime::CompletedTask();
        };
    };
    // The order here fixes the choice number each button sends to RunLeave. A missing button is
    // skipped and the others still get their handlers.
    const Engine::Ref<Tezra::UI::GUI::AnimatedButton>* buttons[] = {&m_leaveButton, &m_stayButton, &m_continueButton};
    for (int choice = 0; choice < 3; ++choice)
        if (Tezra::UI::GUI::AnimatedButton* button = buttons[choice]->Get())
            button->SetClickAsyncDelegate(GetInteractionLayer(), choose(choice), GetUICoordinator());
    if (!m_leaveButton || !m_stayButton || !m_continueButton)
        Engine::Debug::LogError("[GUILeaveRezidEdUrereru] The popup lacks one of its three buttons.");
    // Runs last, when m_presenter is set and the buttons have their handlers.
    m_presenter->Init();
}

// Leave is always shown, while stay and continue exclude each other. With true and a cost of 25
// the player sees leave and continue priced at 25; with false, leave and stay, and the price label
// is not touched.
void GUILeaveRezidEdUrereru::ShowButtons(bool showPlayOnButton, int32_t continueCost) {
    if (auto* button = m_leaveButton.Get()) button->GameObject()->SetActive(true);
    if (auto* button = m_stayButton.Get()) button->GameObject()->SetActive(!showPlayOnButton);
    if (auto* button = m_continueButton.Get()) button->GameObject()->SetActive(showPlayOnButton);
    if (showPlayOnButton)
        if (Shop::GUIPriceLabel* label = m_priceLabel.Get()) label->SetGemPrice(continueCost, true, true);
}

void GUILeaveRezidEdUrereru::OnDestroy() {
    for (const auto* button : {&m_leaveButton, &m_stayButton, &m_continueButton})
        if (Tezra::UI::GUI::AnimatedButton* target = button->Get()) target->ClearClickDelegates();
    m_presenter.reset();
    GUIPopup::OnDestroy();
}

// ---- the tutorial overlay

void GUIRezidEdUrereruTutorial::Init(std::shared_ptr<Tezra::UI::GUIFullscreenPopup::InitContextBase> context,
                                     Tezra::UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    InitContext defaults;
    // Refers either to the caller's context or to the local defaults without copying, so defaults
    // must live as long as c is used. With defaults, services come from the locator.
    const InitContext& c = own ? *own : defaults;
    m_realRezidEdUrereruButton = c.RezidEdUrereruButton;
    // The raw button pointer cannot tell when its object dies, but this Ref can. Check the Ref
    // before using m_realRezidEdUrereruButton, as ToggleRealButton and OnDestroy do.
    if (m_realRezidEdUrereruButton != nullptr)
        m_realButtonObject = Engine::Ref<Engine::GameObject>(m_realRezidEdUrereruButton->SceneObject());
    std::shared_ptr<IRezidEdUrereruController> controller =
        c.Controller ? c.Controller : ::ServiceLocator<IRezidEdUrereruController>::Service();
    std::shared_ptr<IRezidEdUrereruLauncher> launcher =
        c.Launcher ? c.Launcher : ::ServiceLocator<IRezidEdUrereruLauncher>::Service();
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor = c.Advisor;
    if (!advisor) {
        if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service())
            advisor = advisors->Create();
    }
    // The presenter blocks the back key from here until the overlay closes.
    m_presenter = std::make_shared<TowerTutorialOverlayPresenter>(
        std::shared_ptr<ITowerTutorialOverlayView>(std::shared_ptr<ITowerTutorialOverlayView>(), this), *this,
        std::move(controller), std::move(launcher), std::move(advisor));
    if (Tezra::UI::GUI::Button* fake = m_fakeRezidEdUrereruButton.Get()) {
        std::weak_ptr<TowerTutorialOverlayPresenter> presenter = m_presenter;
        fake->SetClickDelegate(
            GetInteractionLayer(),
            [presenter]() -> std::shared_ptr<Tezra::UI::UIOperation> {
                if (auto held = presenter.lock()) return held->OnTowerButtonPressed();
                return std::make_shared<Tezra::UI::FinishedOperation>();
            },
            GetUICoordinator());
    } else {
        Engine::Debug::LogError("[GUIRezidEdUrereruTutorial] The overlay has no tower button copy.");
    }
    // The pointer is initialised before the presenter starts, so it is ready for any ShowPointer
    // call.
    if (StartScreen::TutorialPointer* pointer = m_tutorialPointer.Get()) pointer->Initialize();
    m_presenter->Start();
    // Setting this starts the intro clock in Update, which later calls OnIntroPlayed; it follows
    // Start so the presenter is running by then.
    m_introLeft = INTRO_SECONDS;
}

Runtime::Task<void> GUIRezidEdUrereruTutorial::ClosedAsync() { return m_closed->Task(); }

Runtime::Task<void> ShowTowerTutorialOverlay(Tezra::UI::FullScreenPopupStack& stack,
                                             std::shared_ptr<GUIRezidEdUrereruTutorial::InitContext> context) {
    GUIRezidEdUrereruTutorial* overlay = stack.Show<GUIRezidEdUrereruTutorial>(std::move(context));
    // A finished task lets the caller go on; a task nobody completes would leave it waiting for
    // good.
    if (overlay == nullptr) {
        Engine::Debug::LogError("[GUIRezidEdUrereruTutorial] The tower tutorial overlay could not be made.");
        return Runtime::CompletedTask();
    }
    return overlay->ClosedAsync();
}

// Swaps which button the player sees. The copy is toggled even when the real button is gone; the
// rest then has nothing to act on.
void GUIRezidEdUrereruTutorial::ToggleRealButton(bool fakeButtonActive) {
    if (Tezra::UI::GUI::Button* fake = m_fakeRezidEdUrereruButton.Get())
        fake->GameObject()->SetActive(fakeButtonActive);
    Engine::GameObject* real = m_realButtonObject.Get();
    if (real == nullptr) return;
    // Active in both modes, since tutorial mode hides by scale instead. The grid is laid out again
    // afterwards so that the newly active button has its proper place, which Update then copies.
    real->SetActive(true);
    if (Engine::Transform* parent = real->Transform()->Parent())
        if (auto* grid = parent->GameObject()->GetComponent<Engine::Widgets::Grid>()) grid->Reposition();
    m_realRezidEdUrereruButton->SetInTutorialMode(fakeButtonActive);
}

void GUIRezidEdUrereruTutorial::ShowPointer() {
    if (StartScreen::TutorialPointer* pointer = m_tutorialPointer.Get())
        pointer->PlacePointerAtTransform(m_buttonPointerPosition.Get(), POINTER_ROTATION,
                                         StartScreen::PointerAnimationState::Tap, 1.0f, true);
}

void GUIRezidEdUrereruTutorial::HidePointer() {
    if (StartScreen::TutorialPointer* pointer = m_tutorialPointer.Get()) pointer->SetVisible(false);
}

void GUIRezidEdUrereruTutorial::Close() {
    // Waiters are released before the popup goes back. OnDestroy tries to set the result again,
    // which then has no effect.
    m_closed->TrySetResult();
    Back();
}

void GUIRezidEdUrereruTutorial::Update() {
    // The copy sits on the real button wherever the start screen lays it out.
    Engine::GameObject* real = m_realButtonObject.Get();
    if (Engine::Transform* parent = m_buttonParent.Get(); parent != nullptr && real != nullptr)
        parent->SetPosition(real->Transform()->Position());
    // Empty before Init has finished and after the intro has ended, so the presenter is told only
    // once. This clock uses scaled time, unlike the badge timer, and stands still while the time
    // scale is zero.
    if (!m_introLeft) return;
    *m_introLeft -= Engine::Time::DeltaTime();
    if (*m_introLeft > 0.0f) return;
    // Cleared before the call, so the intro already counts as over while the presenter reacts.
    m_introLeft.reset();
    if (m_presenter) m_presenter->OnIntroPlayed();
}

void GUIRezidEdUrereruTutorial::OnDestroy() {
    if (Tezra::UI::GUI::Button* fake = m_fakeRezidEdUrereruButton.Get()) fake->ClearClickDelegates();
    // Gone without closing (a scene change): the real button comes back and nobody waits on.
    if (m_realButtonObject && m_realRezidEdUrereruButton != nullptr)
        m_realRezidEdUrereruButton->SetInTutorialMode(false);
    m_presenter.reset();
    m_closed->TrySetResult();
    GUIFullscreenPopup::OnDestroy();
}

void RegisterTowerButtonSceneComponents() {
    using Engine::ComponentRegistry;
    // Components are looked up by these strings and not by their C++ names, so scene content that
    // names them depends on the strings staying the same.
    ComponentRegistry::Register<GUIRezidEdUrereruButton>("RezidEdUrereru.UI.GUIRezidEdUrereruButton");
    ComponentRegistry::Register<GUILeaveRezidEdUrereru>("RezidEdUrereru.UI.GUILeaveRezidEdUrereru");
    ComponentRegistry::Register<GUIRezidEdUrereruTutorial>("RezidEdUrereru.UI.GUIRezidEdUrereruTutorial");
    (void)Tezra::UI::TypeRef::Of<GUILeaveRezidEdUrereru>();
    (void)Tezra::UI::TypeRef::Of<GUIRezidEdUrereruTutorial>();
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI
