#pragma once
// The pet as the start screen shows it: the egg or bird in its nest beside the flock, kept in step
// with the pet's state as server time moves on (checked once a second of real time), and the badge
// that invites the player into the pet popup. A pet that died while the player was away shows as
// dying until its death has been watched in the popup. The flock views initialise it while the
// pet feature is unlocked and hide it around the pet popup.
//
// Main thread only.

#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "social/ports/pet/HomeHatchling.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::StartScreen {
class INotificationBadgePresenterFactory;
}
namespace Brask::Tezra::Pet {
struct HatchlingStateChangeEvent;
}

namespace Brask::Tezra::Hatchling {

class HatchlingController;
class HatchlingVisualsHandler;

class GUIStartScreenHatchling : public KXBehaviour, public Social::PetPorts::IHomeHatchling {
public:
    using Status = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;

    ~GUIStartScreenHatchling() override;

    // Hears the popup's state changes, shows the pet, makes the badge and starts the tick.
    void Init();
    void Show();
    // Hides the models, the nest and the badge.
    void Hide();
    void RefreshStatus();

    // The home flock panel's view of this pet.
    void InitHomeHatchling() override { Init(); }
    void ShowHomeHatchling() override { Show(); }
    void HideHomeHatchling() override { Hide(); }
    // The controller's status (offline: the last known level and state).
    Profile::IGUIFlock::HatchlingStatus HomeHatchlingStatus() override;

    const std::optional<Status>& LastStatus() const noexcept { return m_status; }

    // Left empty, Init takes the service locator's.
    std::shared_ptr<HatchlingController> controller;
    std::shared_ptr<GameStates::IEventManager> eventManager;
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
    std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> badges;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_visuals", s.m_visuals);
        v("m_nest", s.m_nest);
        v("m_notificationBadge", s.m_notificationBadge);
    }

    Engine::Ref<HatchlingVisualsHandler> m_visuals;
    Engine::Ref<Engine::Transform> m_nest;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;

private:
    void OnHatchlingStateChanged(const Pet::HatchlingStateChangeEvent& event);
    void CreateBadgePresenter();
    void UpdateNotificationBadgeStatus();
    Engine::Routine Tick();

    std::optional<Status> m_status;
    std::shared_ptr<UI::INotificationBadgePresenter> m_notificationBadgePresenter;
    std::shared_ptr<GameStates::IEventManager> m_registeredOn;
    GameStates::EventHandlerKey m_stateHandler{};
};

}  // namespace Brask::Tezra::Hatchling
