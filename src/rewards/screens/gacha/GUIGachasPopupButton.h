#pragma once
// The start screen's gacha button: it opens the gacha shop through the gachas popup launcher,
// carries the free chest's notification badge, turns the daily gacha on when its time comes
// (the availability check runs every frame) and clicks itself when another feature sends
// RequestGachaShopOpenEventArgs. In tutorial mode it shrinks to a tenth and takes no taps while
// the tutorial's fake button stands in its place.
//
// The gacha tutorial (GUIGachaTutorial) points at the button and opens the shop in tutorial mode;
// FreeGachaBadgeResolver lights the badge while a free chest waits.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "ui/core/BadgeResolverFactories.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/SharedUITypes.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::StartScreen {
class INotificationBadgePresenterFactory;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
}

namespace Brask::Tezra::Gacha::UI {

class GachasPopupLauncher;

// Another feature asks the start screen to open the gacha shop.
struct RequestGachaShopOpenEventArgs {};

class GUIGachasPopupButton : public KXBehaviour, public Tezra::UI::ITutorialButton {
public:
    static constexpr float TutorialScale = 0.1f;

    // What the button works with; empty members come from the service locator when the button
    // starts.
    struct Services {
        std::shared_ptr<GachasPopupLauncher> Launcher;
        std::shared_ptr<IGachaShopController> Controller;
        std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> Badges;
        std::shared_ptr<Tezra::UI::INotificationBadgeVisibilityTracker> VisibilityTracker;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Tezra::UI::UICoordinator> Coordinator;
        // Whether the game root still exists (the controller goes with it).
        std::function<bool()> GameExists;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // The click, on that layer, opens the shop; starts the badge's start-screen tracking.
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer);
    void TrackBadgeVisibility();
    std::shared_ptr<Tezra::UI::UIOperation> ShowGatchaPopup();
    void OpenShop(const RequestGachaShopOpenEventArgs& args);
    void SetInTutorialMode(bool on) override;
    Engine::GameObject* SceneObject() const override { return GameObject(); }
    void CheckIfIconShouldBeVisible();

    Tezra::UI::GUI::Button* Button() const { return m_button.Get(); }
    bool InTutorialMode() const noexcept { return m_inTutorialMode; }
    bool BadgeVisible() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_badgeView", s.m_badgeView);
        v("m_collider", s.m_collider);
    }

    // Set by the start screen (or the template).
    Engine::Ref<Tezra::UI::GUI::Button> m_button;
    Engine::Ref<Engine::Component> m_badgeView;
    Engine::Ref<Engine::Collider> m_collider;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureStarted();
    void UpdateBadge();
    Engine::Collider* ButtonCollider() const;

    Services m_services;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
    std::shared_ptr<Tezra::UI::INotificationBadgePresenter> m_badgePresenter;
    std::unique_ptr<Tezra::UI::NotificationBadgeVisibilityEventTracker> m_badgeTracker;
    Runtime::Connection m_availabilityConnection;
    std::optional<uint64_t> m_openShopHandler;
    bool m_started = false;
    bool m_inTutorialMode = false;
};

// The first-time tutorial of the gacha button: a fake button over the real one and a pointer; its
// press opens the shop in tutorial mode, and GachaWindowClosed is raised when the shop has exited
// (also when this popup is already gone by then).
class GUIGachaTutorial : public Tezra::UI::GUIFullscreenPopup {
public:
    struct InitContext : InitContextBase {
        explicit InitContext(Tezra::UI::ITutorialButton* gachaButton, std::shared_ptr<IGachaShopController> controller)
            : InitContextBase(nullptr, false, true), GachaButton(gachaButton), GachaController(std::move(controller)) {}
        Tezra::UI::ITutorialButton* GachaButton;
        std::shared_ptr<IGachaShopController> GachaController;
    };

    static constexpr float IntroSeconds = 0.45f;
    static constexpr const char* Template = "UI/Gacha/GUIGachaTutorial";

    // Opens the tutorial over the real button on the UI core's popup stack, with the gacha shop's
    // controller of the service locator; `closed` runs once, when the shop it leads to has exited
    // (at once, with an error line, when the tutorial cannot be opened).
    static void Show(Tezra::UI::ITutorialButton* gachaButton, std::function<void()> closed);

    // The context must be an InitContext with a button and a controller (ArgumentNullException).
    void Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<Tezra::UI::UIOperation> OnGachasButtonPressed();
    void ExitFlow();
    Runtime::EventSource<>& GachaWindowClosed() { return *m_gachaWindowClosed; }
    void TearDown() override;

    struct Parts {
        Tezra::UI::GUI::Button* FakeGachaButton = nullptr;
        StartScreen::TutorialPointer* TutorialPointer = nullptr;
        Engine::Transform* PointerPosition = nullptr;
        Engine::Transform* FakeButtonParent = nullptr;
    };
    void Bind(const Parts& parts);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_fakeGachaButton", s.m_fakeGachaButton);
        v("m_tutorialPointer", s.m_tutorialPointer);
        v("m_pointerPosition", s.m_pointerPosition);
        v("m_fakeButtonParent", s.m_fakeButtonParent);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine Intro();
    void ReleaseRealButton();

    Engine::Ref<Tezra::UI::GUI::Button> m_fakeGachaButton;
    Engine::Ref<StartScreen::TutorialPointer> m_tutorialPointer;
    Engine::Ref<Engine::Transform> m_pointerPosition;
    Engine::Ref<Engine::Transform> m_fakeButtonParent;

    Tezra::UI::ITutorialButton* m_realButton = nullptr;
    Engine::Ref<Engine::GameObject> m_realButtonObject;
    std::shared_ptr<IGachaShopController> m_controller;
    std::unique_ptr<BackKeyBlock> m_backKeyBlock;
    // Shared with the wait for the shop, which may outlive this popup.
    std::shared_ptr<Runtime::Event<>> m_gachaWindowClosed = std::make_shared<Runtime::Event<>>();
};

// Lights the gacha badge while a free chest waits.
class FreeGachaBadgeResolver final : public Tezra::UI::INotificationBadgeResolver {
public:
    explicit FreeGachaBadgeResolver(std::shared_ptr<IGachaShopController> controller)
        : m_controller(std::move(controller)) {}
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<IGachaShopController> m_controller;
};

}  // namespace Brask::Tezra::Gacha::UI

namespace Brask::Tezra::Gacha::NotificationBadge {

// The badge provider's factory for the badge type Gacha: the resolver over the gacha shop's
// controller of the service locator (a badge that stays off, with a warning, without one).
class FreeGachaBadgeResolverFactory final : public Tezra::UI::IBadgeResolverFactory {
public:
    std::shared_ptr<Tezra::UI::INotificationBadgeResolver> Create(
        Tezra::UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Gacha::NotificationBadge
