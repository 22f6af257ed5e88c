#pragma once
// The home screen's events panel: one button per running live event that has a popup. The
// presenter keeps the buttons in step with the running events, the factory decides through the
// events' button controllers whether an event gets a button, the widget instantiates them and each
// button shows its event's icon, countdown and overlay text and runs the event's action on a click.
//
// Main thread only. The panel rebuilds every button on a refresh whenever the number of buttons
// differs from the number of running events, which is also the case while a controller refuses
// to display one of them.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Event.h"
#include "social/home/TimedButtonWidgetBase.h"
#include "social/ports/events/EventIcons.h"
#include "ui/ports/events/EventButtonServices.h"
#include "ui/windows/IView.h"

namespace Brask::Tezra::UI {
class EventButtonControllerBase;
class IEventButtonControllerFactory;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::StartScreen {
class IEventButtonAction;
class IActionHandleEventFactory;
}  // namespace Brask::Tezra::StartScreen
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Social::Home {

struct EventAccessViewContext {
    std::shared_ptr<UI::EventButtonControllerBase> EventButtonController;
    std::shared_ptr<StartScreen::IEventButtonAction> EventButtonAction;
    std::shared_ptr<Tezra::Events::StartScreenPorts::IIconNameProvider> IconNameProvider;
    std::shared_ptr<ITimeLabelTextProvider> TimeLabelProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::string EventCompletedText;
    std::function<void()> TimerCompletionAction;
};

class IEventButton {
public:
    virtual ~IEventButton() = default;
    virtual const Tezra::Events::StartScreenPorts::LiveEvent& Event() const = 0;
    virtual void DestroyButton() = 0;
    virtual void UpdateNotificationBadgeStatus() = 0;
};

class IEventsPanelView : public UI::Windows::IWidgetView {
public:
    // The new button, or null when none could be made.
    virtual std::shared_ptr<IEventButton> CreateEventButton(const EventAccessViewContext& context) = 0;
};

class EventButton final : public TimedButtonWidgetBase, public IEventButton {
public:
    void Initialize(EventAccessViewContext context, std::shared_ptr<EventPorts::IEventIconInitializer> iconInitializer);
    const Tezra::Events::StartScreenPorts::LiveEvent& Event() const override;
    void DestroyButton() override;
    void UpdateNotificationBadgeStatus() override {}
    // The completed text once server now has reached the completed date, else the time until it.
    void UpdateCountdownLabel() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        TimedButtonWidgetBase::SceneFields(v, s);
        v("button", s.button);
        v("eventIcon", s.eventIcon);
        v("buttonBackgroundNormal", s.buttonBackgroundNormal);
        v("buttonBackgroundPurple", s.buttonBackgroundPurple);
        v("overlayingIconLabel", s.overlayingIconLabel);
    }

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::Widgets::Sprite> eventIcon;
    Engine::Ref<Engine::GameObject> buttonBackgroundNormal;
    Engine::Ref<Engine::GameObject> buttonBackgroundPurple;
    Engine::Ref<Engine::Widgets::Label> overlayingIconLabel;

private:
    EventAccessViewContext _context;
    std::shared_ptr<UI::EventButtonControllerBase> _eventButtonController;
    std::shared_ptr<StartScreen::IEventButtonAction> _action;
    std::shared_ptr<EventPorts::IEventIconInitializer> _iconInitializer;
    Runtime::Connection m_click;
};

class EventsPanelWidget final : public UI::Windows::StagebindWidgetBase, public IEventsPanelView {
public:
    std::shared_ptr<IEventButton> CreateEventButton(const EventAccessViewContext& context) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("eventButtonPrefab", s.eventButtonPrefab);
        v("iconSettingCollection", s.iconSettingCollection);
        v("buttonsContainer", s.buttonsContainer);
    }

    // The button template, an inactive object of the scene.
    Engine::Ref<EventButton> eventButtonPrefab;
    // The icon settings per icon name; without them the icons stay as authored.
    Engine::Ref<EventPorts::EventIconSettingsSource> iconSettingCollection;
    Engine::Ref<Engine::Transform> buttonsContainer;
    // The icon initializers of the live-event content; taken from the service locator when unset.
    std::shared_ptr<EventPorts::IEventIconInitializerFactory> IconInitializers;
};

class EventButtonFactory final {
public:
    static constexpr const char* CompletedKey = "Daily-Challenge-Completed-Text";

    using Dependencies =
        std::tuple<std::shared_ptr<UI::IEventButtonControllerFactory>,
                   std::shared_ptr<Tezra::Events::StartScreenPorts::IEventFetcher>,
                   std::shared_ptr<StartScreen::IActionHandleEventFactory>,
                   std::shared_ptr<Tezra::Events::StartScreenPorts::IIconNameProviderFactory>,
                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<GameStates::IEventManager>>;
    EventButtonFactory(
        std::shared_ptr<UI::IEventButtonControllerFactory> controllerFactory,
        std::shared_ptr<Tezra::Events::StartScreenPorts::IEventFetcher> eventFetcher,
        std::shared_ptr<StartScreen::IActionHandleEventFactory> buttonActionFactory,
        std::shared_ptr<Tezra::Events::StartScreenPorts::IIconNameProviderFactory> iconNameProviderFactory,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<GameStates::IEventManager> eventManager);

    std::vector<std::shared_ptr<IEventButton>> CreateEventButtons(IEventsPanelView& view);
    std::shared_ptr<IEventButton> CreateEventButton(IEventsPanelView& view,
                                                    const Tezra::Events::StartScreenPorts::LiveEventPtr& event);

private:
    std::shared_ptr<UI::IEventButtonControllerFactory> m_controllerFactory;
    std::shared_ptr<Tezra::Events::StartScreenPorts::IEventFetcher> m_eventFetcher;
    std::shared_ptr<StartScreen::IActionHandleEventFactory> m_buttonActionFactory;
    std::shared_ptr<Tezra::Events::StartScreenPorts::IIconNameProviderFactory> m_iconNameProviderFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<ITimeLabelTextProvider> m_timeLabelTextProvider;
};

class EventsPanelPresenter final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IEventsPanelView>, std::shared_ptr<Tezra::Events::StartScreenPorts::IEventFetcher>,
                   std::shared_ptr<Tezra::Events::StartScreenPorts::IEventNotificationService>,
                   std::shared_ptr<EventButtonFactory>>;
    EventsPanelPresenter(
        std::shared_ptr<IEventsPanelView> view,
        std::shared_ptr<Tezra::Events::StartScreenPorts::IEventFetcher> eventFetcher,
        std::shared_ptr<Tezra::Events::StartScreenPorts::IEventNotificationService> eventNotificationService,
        std::shared_ptr<EventButtonFactory> eventButtonFactory);
    static void DescribeType(Runtime::TypeDescription<EventsPanelPresenter>& type);

    bool HasEventButtons() const { return !_eventButtons.empty(); }
    void UpdateEventButtons();

private:
    bool NeedsReload() const;

    std::shared_ptr<IEventsPanelView> m_view;
    std::shared_ptr<Tezra::Events::StartScreenPorts::IEventFetcher> m_eventFetcher;
    std::shared_ptr<Tezra::Events::StartScreenPorts::IEventNotificationService> m_eventNotificationService;
    std::shared_ptr<EventButtonFactory> m_eventButtonFactory;
    std::vector<std::shared_ptr<IEventButton>> _eventButtons;
    Runtime::Connection m_refresh;
    Runtime::Connection m_notification;
    // The view's handlers outlive a presenter that goes first; they act only while this lives.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace Brask::Tezra::Social::Home
