#pragma once
// The scene side of the tower's start-screen button and of the leave popup: the button opens the
// tower through its presenter and counts down to the end of a live event running on the tower;
// the leave popup ("UI/TowerOfFortune/GUILeaveRezidEdUrereru", mapped in UIConfigurations) offers
// leave and stay, or leave and play on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/time/DateTime.h"
#include "tower_of_fortune/widgets/TowerButtonPieces.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/NotificationBadges.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/core/SharedUITypes.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/Countdowns.h"

namespace Engine {
class Collider;
}
namespace Brask::Tezra::Shop {
class GUIPriceLabel;
}
namespace Brask::Tezra::StartScreen {
class INotificationBadgePresenterFactory;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
namespace GUI {
class Button;
class AnimatedButton;
}  // namespace GUI
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RezidEdUrereru::UI {

// What the tower button reads; each missing piece comes from the service locator at Init.
struct TowerButtonServices {
    std::shared_ptr<IRezidEdUrereruController> Controller;
    std::shared_ptr<IRezidEdUrereruLauncher> Launcher;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Advisor;
    // The end (grace period taken off) of the first running tower-mania and egg-shards events.
    std::function<std::optional<Runtime::DateTime>()> TowerManiaEnd;
    std::function<std::optional<Runtime::DateTime>()> EggShardsEnd;
    std::function<Runtime::DateTime()> ServerNow;
    std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> Badges;
};

class GUIRezidEdUrereruButton final : public Tezra::UI::GUITimedButton, public Tezra::UI::ITutorialButton {
public:
    // Binds the press on the layer and sets up the event countdown.
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, TowerButtonServices services = {});
    // In tutorial mode the button is scaled to zero and its collider is off.
    void SetInTutorialMode(bool inTutorial) override;
    Engine::GameObject* SceneObject() const override { return GameObject(); }
    Tezra::UI::GUI::Button* Button() const { return m_button.Get(); }
    // Whether an event countdown shows.
    bool IsCountdownShown() const noexcept { return m_countdownShown; }
    // The badge's visibility is refreshed this often (real time) while the button lives.
    static constexpr float BADGE_UPDATE_INTERVAL = 1.0f;
    bool BadgeVisible() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUITimedButton::SceneFields(v, s);
        v("m_button", s.m_button);
        v("m_collider", s.m_collider);
        v("m_notificationBadge", s.m_notificationBadge);
    }

    Engine::Ref<Tezra::UI::GUI::Button> m_button;
    Engine::Ref<Engine::Collider> m_collider;
    Engine::Ref<Engine::Component> m_notificationBadge;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void InitEventCountdown();
    void CreateBadgeUpdater();

    std::shared_ptr<Tezra::UI::INotificationBadgePresenter> m_badgePresenter;
    std::optional<float> m_nextBadgeUpdate;

    TowerButtonServices m_services;
    std::shared_ptr<TowerButtonPresenter> m_presenter;
    bool m_countdownShown = false;
};

class GUILeaveRezidEdUrereru final : public Tezra::UI::GUIPopup, public ILeaveTowerView {
public:
    struct InitContext : Tezra::UI::GUIPopup::InitContextBase {
        LeaveTowerContext context;
        // The service locator's event manager when null.
        std::shared_ptr<GameStates::IEventManager> events;
    };

    using GUIPopup::Init;
    void Init(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context,
              Tezra::UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<Tezra::UI::UICoordinator> coordinator) override;
    // Null before Init.
    LeaveTowerPresenter* Presenter() const { return m_presenter.get(); }

    // ILeaveTowerView
    void ShowButtons(bool showPlayOnButton, int32_t continueCost) override;
    Runtime::Task<void> CloseAsync() override { return GUIPopup::BackAfterTweenAsync(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_leaveButton", s.m_leaveButton);
        v("m_stayButton", s.m_stayButton);
        v("m_continueButton", s.m_continueButton);
        v("m_priceLabel", s.m_priceLabel);
    }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_leaveButton;
    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_stayButton;
    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_continueButton;
    Engine::Ref<Shop::GUIPriceLabel> m_priceLabel;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<LeaveTowerPresenter> m_presenter;
};

// The one-time overlay over the tower button ("UI/TowerOfFortune/GUIRezidEdUrereruTutorial",
// mapped in UIConfigurations): a copy of the button follows the real one, which is hidden while
// the copy shows; after the advisor's intro a pointer taps the copy. The back key is blocked until
// the overlay closes.
class GUIRezidEdUrereruTutorial final : public Tezra::UI::GUIFullscreenPopup, public ITowerTutorialOverlayView {
public:
    static constexpr float INTRO_SECONDS = 0.45f;
    static constexpr float POINTER_ROTATION = 38.0f;

    struct InitContext : Tezra::UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        Tezra::UI::ITutorialButton* RezidEdUrereruButton = nullptr;
        // Each missing one comes from the service locator.
        std::shared_ptr<IRezidEdUrereruController> Controller;
        std::shared_ptr<IRezidEdUrereruLauncher> Launcher;
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Advisor;
    };

    void Init(std::shared_ptr<Tezra::UI::GUIFullscreenPopup::InitContextBase> context,
              Tezra::UI::FullScreenPopupStack& popupStack) override;
    // Completes once the overlay has closed.
    Runtime::Task<void> ClosedAsync();

    // ITowerTutorialOverlayView
    void ToggleRealButton(bool fakeButtonActive) override;
    void ShowPointer() override;
    void HidePointer() override;
    void Close() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_fakeRezidEdUrereruButton", s.m_fakeRezidEdUrereruButton);
        v("m_tutorialPointer", s.m_tutorialPointer);
        v("m_buttonPointerPosition", s.m_buttonPointerPosition);
        v("m_buttonParent", s.m_buttonParent);
    }

    Engine::Ref<Tezra::UI::GUI::Button> m_fakeRezidEdUrereruButton;
    Engine::Ref<StartScreen::TutorialPointer> m_tutorialPointer;
    Engine::Ref<Engine::Transform> m_buttonPointerPosition;
    Engine::Ref<Engine::Transform> m_buttonParent;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Tezra::UI::ITutorialButton* m_realRezidEdUrereruButton = nullptr;
    Engine::Ref<Engine::GameObject> m_realButtonObject;
    std::shared_ptr<TowerTutorialOverlayPresenter> m_presenter;
    std::optional<float> m_introLeft;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> m_closed =
        std::make_shared<Runtime::TaskCompletionSource<void>>();
};

// The start-up's tower tutorial: the overlay on the stack over the context's tower button;
// completes once the overlay has closed (at once, logged, when it cannot be made).
Runtime::Task<void> ShowTowerTutorialOverlay(Tezra::UI::FullScreenPopupStack& stack,
                                             std::shared_ptr<GUIRezidEdUrereruTutorial::InitContext> context);

void RegisterTowerButtonSceneComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::UI
