#pragma once
// The two start-screen buttons with logic of their own. GUIDailyScoreChallengeButton enters the
// Aquilor bootcamp's daily score challenge and shows the bootcamp's lock until the feature is
// unlocked and its unlock tutorial has been played; GUIUpcomingMaintenanceButton counts down to an
// announced server maintenance and explains it when pressed.
//
// The start screen's button set calls each Init once. Without bootcamp access the daily score
// challenge button gets no handler, lock or badge, and later calls do nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/widgets/Countdowns.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine
namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Competitive {
class IDailyScoreChallengeLauncher;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
class IFeatureUnlockTutorialController;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::UI {
class INotificationBadgePresenter;
class NotificationBadgeView;
class NotificationBadgeVisibilityEventTracker;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {

class GUIButtonLock;

// Asks a daily score challenge button to act as if clicked.
struct RequestDailyScoreChallengeOpenEventArgs {};

// What the two buttons use; members left empty are taken from the service locator. Without the
// feature gates the bootcamp counts as unlocked, without the unlock tutorials none is queued,
// without game data the tuning's defaults hold; without the master data's gateway section or the
// server clock no maintenance is announced.
struct FeatureButtonServices {
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> FeatureAccess;
    std::shared_ptr<Saga::IFeatureGateLocator> FeatureGates;
    std::shared_ptr<Saga::IFeatureUnlockTutorialController> FeatureUnlockTutorials;
    std::shared_ptr<Player::IGameDataProvider> GameData;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // None: the service locator's, else the application's tables.
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;

    FeatureButtonServices Resolved() const;
};

class GUIDailyScoreChallengeButton final : public KXBehaviour {
public:
    static constexpr const char* LOCKED_STATE = "AquilorLocked";
    static constexpr const char* UNLOCKED_STATE = "Unlocked";

    // Before Init: other services than the service locator's.
    void SetServices(FeatureButtonServices services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> dailyScoreChallengeLauncher);
    // The click: goes to the challenge from this button; the layer takes no other click meanwhile.
    Runtime::Task<void> OpenAsync();
    void UpdateNotificationStatus();
    void UpdateNotificationBadge();
    void GoToDailyScoreEvent(const RequestDailyScoreChallengeOpenEventArgs& args);
    // While the button tutorial shows a copy of the button: shrunk to a tenth and not hit.
    void SetInTutorialMode(bool inTutorial);
    void ManualAnimationLock();
    void Unlock();
    void TrackBadgeVisibility();

    bool IsButtonEnabled() const;
    UI::INotificationBadgePresenter* BadgePresenter() const { return m_notificationBadgePresenter.get(); }
    bool IsTrackingBadgeVisibility() const noexcept { return m_badgeVisibilityEventTracker != nullptr; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_dailyScoreChallengeButton", s.m_dailyScoreChallengeButton);
        v("m_notificationBadge", s.m_notificationBadge);
        v("m_collider", s.m_collider);
        v("m_buttonLock", s.m_buttonLock);
        v("m_labelElements", s.m_labelElements);
        v("m_nonTextElements", s.m_nonTextElements);
    }

    Engine::Ref<UI::GUI::Button> m_dailyScoreChallengeButton;
    // None: the button carries no badge.
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
    Engine::Ref<Engine::Collider> m_collider;
    Engine::Ref<GUIButtonLock> m_buttonLock;
    std::vector<Engine::Ref<Engine::GameObject>> m_labelElements;
    std::vector<Engine::Ref<Engine::GameObject>> m_nonTextElements;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool HasAccess() const;

    FeatureButtonServices m_services;
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> m_dailyScoreChallengeLauncher;
    std::shared_ptr<UI::INotificationBadgePresenter> m_notificationBadgePresenter;
    std::shared_ptr<UI::NotificationBadgeVisibilityEventTracker> m_badgeVisibilityEventTracker;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_openKey;
};

class GUIUpcomingMaintenanceButton final : public UI::GUITimedButton {
public:
    static constexpr const char* POPUP_TITLE_KEY = "Maintenance-Popup-Title";

    // Before Init: other services than the service locator's.
    void SetServices(FeatureButtonServices services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    // Starts the countdown when a maintenance is announced now.
    void InitUpcomingMaintenanceButton();
    void CountdownCompleteCallback();
    // With time left, shows the maintenance notice without waiting for it; the operation is
    // finished at once either way.
    std::shared_ptr<UI::UIOperation> ButtonPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUITimedButton::SceneFields(v, s);
        v("button", s.button);
    }

    Engine::Ref<UI::GUI::Button> button;

private:
    FeatureButtonServices m_services;
    std::shared_ptr<const Online::ApiGatewayConfiguration> m_apiGatewayConfiguration;
};

}  // namespace Brask::Tezra::StartScreen
