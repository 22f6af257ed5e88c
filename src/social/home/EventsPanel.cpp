/*
 * Fills the home screen's events panel with one button per running event that can be displayed,
 * and rebuilds the row when the set of events changes. The presenter reacts to the view's
 * Initialized event and to completed refreshes by asking the factory for buttons; the factory
 * gathers each event's controller, click action, texts and clock into a context, and the view
 * instantiates a scene object from it. The presenter's list mirrors the buttons in the scene but
 * does not own them, so they have to be destroyed explicitly before the list is replaced.
 */
#include "social/home/EventsPanel.h"

#include <algorithm>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/tasks/FireAndForget.h"
#include "social/ports/events/EventIcons.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/windows/BindToViewAttribute.h"

namespace Brask::Tezra::Social::Home {

namespace {

using Events::StartScreenPorts::LiveEventPtr;
using GameServer::Common::Models::Events::EventType;

// Taking the action by value keeps it alive in the coroutine frame, next to the context whose
// address it receives, until the awaited click work has finished. A reference parameter could
// dangle, as the caller does not wait.
Runtime::Task<void> Click(std::shared_ptr<StartScreen::IEventButtonAction> action) {
    StartScreen::StartupActionContext context;
    co_await action->OnButtonClickedAsync(&context);
}

}  // namespace

// ---- the button

void EventButton::Initialize(EventAccessViewContext context,
                             std::shared_ptr<EventPorts::IEventIconInitializer> iconInitializer) {
    _context = std::move(context);
    CountdownCompleteCallback = _context.TimerCompletionAction;
    // A context without a controller only hides the object: no click handler, timer or icon is set
    // up, and _eventButtonController is not assigned.
    if (!_context.EventButtonController) {
        GameObject()->SetActive(false);
        return;
    }
    _eventButtonController = _context.EventButtonController;
    _action = _context.EventButtonAction;
    _iconInitializer = std::move(iconInitializer);
    if (auto* clicked = button.Get()) {
        // The handler captures the action and not the button, so click work already started does
        // not depend on this component. Without an action a click does nothing.
        m_click = clicked->OnClick().Subscribe([action = _action] {
            if (action) Runtime::Forget(Click(action));
        });
    }
    // The timer runs to the button's end date, whereas the label text below is worked out from its
    // completed date; the two may differ.
    InitializeTimer(_context.TimeLabelProvider, _context.ServerTime, _eventButtonController->ButtonEndDate(), false, "",
                    _context.TimerCompletionAction, true, true);
    const auto& event = _eventButtonController->Event();
    if (_iconInitializer) _iconInitializer->SetIcon(eventIcon.Get(), event);
    // Costume chest events swap the normal background for the purple one; other types keep what
    // the template shows.
    if (event.Type == EventType::CostumeChestEvent) {
        if (auto* normal = buttonBackgroundNormal.Get()) normal->SetActive(false);
        if (auto* purple = buttonBackgroundPurple.Get()) purple->SetActive(true);
    }
    const std::string overlay = _eventButtonController->OptionalOverlayingText();
    if (auto* label = overlayingIconLabel.Get()) {
        if (!overlay.empty()) label->SetText(overlay);
        // The label object is switched off for an empty text, so leftover template text does not
        // show.
        label->GameObject()->SetActive(!overlay.empty());
    }
}

// Dereferences the controller, so it may be called only after Initialize received one. The factory
// guarantees this for its buttons by rejecting events without a controller.
const Events::StartScreenPorts::LiveEvent& EventButton::Event() const { return _eventButtonController->Event(); }

// Destroys the whole scene object, not just this component. Dropping the panel's handle would
// leave the button on screen, because that handle owns nothing.
void EventButton::DestroyButton() { Engine::Object::Destroy(GameObject()); }

void EventButton::UpdateCountdownLabel() {
    auto* label = countdownLabel.Get();
    // The label, the clock and the texts can each be absent, for instance when Initialize stopped
    // early; the label is then left as it is.
    if (label == nullptr || !_eventButtonController || !ServerTime() || !TimeLabelTexts()) return;
    const Runtime::DateTime now = ServerTime()->Now();
    const Runtime::DateTime completed = _eventButtonController->ButtonCompletedDate();
    // The completed text appears from the exact completion moment on, so Countdown gets a positive
    // span: with completion at 12:00, 11:30 passes 30 minutes and 12:00 shows the completed text.
    label->SetText(now >= completed ? _context.EventCompletedText : TimeLabelTexts()->Countdown(completed - now));
}

// ---- the panel widget

std::shared_ptr<IEventButton> EventsPanelWidget::CreateEventButton(const EventAccessViewContext& context) {
    auto* prefab = eventButtonPrefab.Get();
    if (prefab == nullptr) {
        Engine::Debug::LogError("[Home] The events panel has no button template.");
        return nullptr;
    }
    auto* copy = Engine::Object::Instantiate(prefab->GameObject(), buttonsContainer.Get());
    auto* created = copy ? copy->GetComponent<EventButton>() : nullptr;
    if (created == nullptr) return nullptr;
    copy->SetActive(true);
    // An initializer factory set on the widget takes precedence over the one from the service
    // locator. If neither exists the button is still made, and Initialize skips the icon.
    auto factory =
        IconInitializers ? IconInitializers : ::ServiceLocator<EventPorts::IEventIconInitializerFactory>::Service();
    created->Initialize(context,
                        factory ? factory->Create(context.IconNameProvider, iconSettingCollection.Get()) : nullptr);
    // The button is a component of the scene: the panel's handle owns nothing.
    return std::shared_ptr<IEventButton>(std::shared_ptr<void>(), created);
}

// ---- the factory

EventButtonFactory::EventButtonFactory(
    std::shared_ptr<UI::IEventButtonControllerFactory> controllerFactory,
    std::shared_ptr<Events::StartScreenPorts::IEventFetcher> eventFetcher,
    std::shared_ptr<StartScreen::IActionHandleEventFactory> buttonActionFactory,
    std::shared_ptr<Events::StartScreenPorts::IIconNameProviderFactory> iconNameProviderFactory,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_controllerFactory(std::move(controllerFactory)),
      m_eventFetcher(std::move(eventFetcher)),
      m_buttonActionFactory(std::move(buttonActionFactory)),
      m_iconNameProviderFactory(std::move(iconNameProviderFactory)),
      m_localization(std::move(localization)),
      m_serverTime(std::move(serverTime)),
      m_eventManager(std::move(eventManager)),
      m_timeLabelTextProvider(std::make_shared<TimeLabelTextProvider>(m_localization)) {}

std::vector<std::shared_ptr<IEventButton>> EventButtonFactory::CreateEventButtons(IEventsPanelView& view) {
    std::vector<std::shared_ptr<IEventButton>> buttons;
    if (!m_eventFetcher) return buttons;
    // Keeps the fetcher's order and skips events that yield no button, so the list holds no null
    // entries and the presenter can dereference each one unchecked.
    for (const LiveEventPtr& event : m_eventFetcher->GetRunningEventsWithPopup())
        if (auto made = CreateEventButton(view, event)) buttons.push_back(std::move(made));
    return buttons;
}

// Answers null when the event or a needed factory is missing, when the controller declines to be
// displayed, or when the view cannot build the button.
std::shared_ptr<IEventButton> EventButtonFactory::CreateEventButton(IEventsPanelView& view, const LiveEventPtr& event) {
    if (!event || !m_controllerFactory || !m_buttonActionFactory || !m_iconNameProviderFactory) return nullptr;
    auto controller = m_controllerFactory->CreateController(event);
    if (!controller || !controller->CanDisplayEventButton()) return nullptr;
    // Comes after the display check, so an event whose button may not be shown schedules no badge
    // notifications.
    controller->ScheduleBadgeNotifications();
    EventAccessViewContext context;
    context.EventButtonController = controller;
    context.EventButtonAction = m_buttonActionFactory->GetActionHandleEvent(*event);
    context.IconNameProvider = m_iconNameProviderFactory->Create(event->Type);
    context.TimeLabelProvider = m_timeLabelTextProvider;
    context.ServerTime = m_serverTime;
    // Without localization the key itself serves as the text.
    context.EventCompletedText = m_localization ? m_localization->Get(CompletedKey) : CompletedKey;
    if (controller->Event().Type == EventType::HatchlingFever) {
        // Captures the event manager rather than the factory, so the callback stays valid if the
        // button outlives the factory.
        context.TimerCompletionAction = [events = m_eventManager] {
            if (events) events->Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{});
        };
    } else {
        // An empty lambda, not an empty function, so the callback can be invoked without a check.
        context.TimerCompletionAction = [] {};
    }
    return view.CreateEventButton(context);
}

// ---- the presenter

EventsPanelPresenter::EventsPanelPresenter(
    std::shared_ptr<IEventsPanelView> view, std::shared_ptr<Events::StartScreenPorts::IEventFetcher> eventFetcher,
    std::shared_ptr<Events::StartScreenPorts::IEventNotificationService> eventNotificationService,
    std::shared_ptr<EventButtonFactory> eventButtonFactory)
    : m_view(std::move(view)),
      m_eventFetcher(std::move(eventFetcher)),
      m_eventNotificationService(std::move(eventNotificationService)),
      m_eventButtonFactory(std::move(eventButtonFactory)) {
    // The fetcher and the notification service are optional, but the view is used unchecked below
    // and must not be null.
    if (m_eventFetcher)
        m_refresh = m_eventFetcher->OnRefreshEventsCompleted().Subscribe([this] { UpdateEventButtons(); });
    if (m_eventNotificationService) {
        m_notification = m_eventNotificationService->EventNotificationEnabledChanged().Subscribe(
            [this](Runtime::Guid eventId, bool) {
                // Only the first button with the event's id is updated; a notification for an
                // event without a button is ignored.
                for (const auto& button : _eventButtons) {
                    if (button->Event().Id() == eventId) {
                        button->UpdateNotificationBadgeStatus();
                        return;
                    }
                }
            });
    }
    // The view can outlive the presenter and still hold the two handlers below. They capture a raw
    // this, so each first checks this token and returns once the presenter's m_lifetime has gone.
    std::weak_ptr<int> alive = m_lifetime;
    m_view->AddHandler(UI::Windows::WidgetEvent::Initialized,
                       [this, alive](UI::Windows::IWidget&, UI::Windows::DeferrableEventArgs&) {
                           if (alive.expired()) return;
                           _eventButtons = m_eventButtonFactory->CreateEventButtons(*m_view);
                       });
    m_view->AddHandler(UI::Windows::WidgetEvent::Destroyed,
                       [this, alive](UI::Windows::IWidget&, UI::Windows::DeferrableEventArgs&) {
                           if (alive.expired()) return;
                           // Gives up both subscriptions with the view, so that a later refresh
                           // does not try to create buttons in a destroyed panel.
                           m_refresh = Runtime::Connection();
                           m_notification = Runtime::Connection();
                       });
}

void EventsPanelPresenter::DescribeType(Runtime::TypeDescription<EventsPanelPresenter>& type) {
    UI::Windows::BindToView<IEventsPanelView>(type);
}

bool EventsPanelPresenter::NeedsReload() const {
    if (!m_eventFetcher) return false;
    const auto running = m_eventFetcher->GetRunningEventsWithPopup();
    // Equal counts are not enough: with buttons for events 1 and 2 and events 2 and 3 running,
    // both sizes are 2, but event 3 has no button, so the row is rebuilt. Order is not compared,
    // and a null event also forces a reload.
    if (running.size() != _eventButtons.size()) return true;
    return std::any_of(running.begin(), running.end(), [this](const LiveEventPtr& event) {
        return !event || std::none_of(_eventButtons.begin(), _eventButtons.end(),
                                      [&](const auto& button) { return button->Event().Id() == event->Id(); });
    });
}

void EventsPanelPresenter::UpdateEventButtons() {
    // An unchanged set of events keeps its buttons, which avoids recreating the scene objects at
    // every refresh.
    if (!NeedsReload()) return;
    // The exchange empties the member before the first button is destroyed, so _eventButtons never
    // refers to a destroyed button while the loop runs.
    for (const auto& button : std::exchange(_eventButtons, {})) button->DestroyButton();
    _eventButtons = m_eventButtonFactory->CreateEventButtons(*m_view);
}

}  // namespace Brask::Tezra::Social::Home
