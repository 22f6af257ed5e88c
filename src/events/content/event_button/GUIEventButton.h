#pragma once
// The start screen's button of one running event: it counts down to the end of play against the
// server clock, then shows the completed text until the button's end date; it wears the event's
// icon, an optional overlay text and the event's badge, and a click runs the event's action.
// EventIconInitializer dresses the icon from the icon settings.
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/core/controller/EventIcons.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/widgets/Countdowns.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UICoordinator;
class NotificationBadgeVisibilityEventTracker;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::StartScreen {
class INotificationBadgePresenterFactory;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events::Content {

class EventIconInitializer {
public:
    EventIconInitializer(std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider,
                         std::shared_ptr<IEventIconSettingRepository> repository);
    // Without settings for the event's icon name the icon stays as authored (the repository logs
    // it). ArgumentOutOfRangeException naming "SpriteSettingType" for an unknown sprite setting.
    void InitializeIcon(Engine::Widgets::Sprite& icon, const GameServer::Common::Models::Events::Event& event);

private:
    std::shared_ptr<StartScreenPorts::IIconNameProvider> m_iconNameProvider;
    std::shared_ptr<IEventIconSettingRepository> m_repository;
};

class EventIconInitializerFactory {
public:
    // Over a repository of the collection that logs through the service locator's debug logger.
    static std::shared_ptr<EventIconInitializer> Create(
        std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider,
        EventIconSettingCollection settingCollection);
};

class GUIEventButton : public UI::GUITimedButton, public UI::IEventButtonView {
public:
    static constexpr const char* COMPLETED_TEXT_KEY = "Daily-Challenge-Completed-Text";

    // Filled from the service locator where left empty, at Init.
    struct Services {
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> Badges;
        std::shared_ptr<UI::INotificationBadgeVisibilityTracker> VisibilityTracker;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::UICoordinator> Coordinator;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // The scene references, as a template sets them.
    void Configure(UI::GUI::Button* button, Engine::Widgets::Sprite* icon, Engine::GameObject* normalBackground,
                   Engine::GameObject* purpleBackground, UI::INotificationBadgeView* badgeView,
                   Engine::Widgets::Label* overlayLabel, EventIconSettingCollection iconSettings);

    // An event-less controller deactivates the button.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::EventButtonControllerBase> controller,
              std::shared_ptr<StartScreen::IEventButtonAction> action,
              std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider);

    // The remaining play time until the completed date, then the completed text.
    void UpdateCountdownLabel() override;

    const GameServer::Common::Models::Events::Event& Event() const override { return m_controller->Event(); }
    void DestroyButton() override;
    void UpdateNotificationBadgeStatus() override;

    const std::shared_ptr<UI::EventButtonControllerBase>& Controller() const { return m_controller; }
    std::shared_ptr<UI::INotificationBadgePresenter> BadgePresenter() const { return m_badgePresenter; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Runtime::Task<void> OnButtonClickedAsync();
    void OnCountdownComplete();
    void StopBadgeTracking();

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Widgets::Sprite> m_iconSprite;
    Engine::Ref<Engine::GameObject> m_normalBackground;
    Engine::Ref<Engine::GameObject> m_purpleBackground;
    Engine::Ref<Engine::Widgets::Label> m_overlayLabel;
    UI::INotificationBadgeView* m_badgeView = nullptr;
    EventIconSettingCollection m_iconSettings;

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::EventButtonControllerBase> m_controller;
    std::shared_ptr<StartScreen::IEventButtonAction> m_action;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badgePresenter;
    std::shared_ptr<EventIconInitializer> m_iconInitializer;
    std::shared_ptr<UI::NotificationBadgeVisibilityEventTracker> m_badgeTracker;
};

}  // namespace Brask::Tezra::Events::Content
