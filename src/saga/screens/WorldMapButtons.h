#pragma once
// The two buttons between the start screen and the saga map. GUIWorldMapButton, on the start screen,
// opens the map through the world map launcher; while the map view is off (saga levels are played
// from the start screen) it previews the next level instead: its number, its pod type, the next
// pickup, or "coming soon" at the end of the map. It carries the map's badge (refreshed every 0.3 s)
// and the infinite-hearts icon, and answers the saga announcement's OK button as a press.
// GUIStartScreenButton, in the map's main menu, takes the player back to the start screen.
//
// Main thread only. The launch operation holds the start screen's layer until the launcher is done.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Event.h"
#include "saga/announcement/SagaAnnouncementClickHandler.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Analytics {
class IPerformanceMonitor;
}
namespace Brask::Tezra::Progression {
class IInfiniteHeartIconFactory;
}
namespace Brask::Tezra::Rewards::UI {
class InfiniteHeartIconPresenter;
}
namespace Brask::Tezra::Commons::Tick {
class RoutineTimeTicker;
}

namespace Brask::Tezra::Saga {

class ISagaMapInfoProvider;
class IWorldMapLauncher;

// What the two buttons use; members left empty are taken from the service locator. Without the
// badge services no badge is made, without the icon factory no icon presenter.
struct WorldMapButtonServices {
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<UI::IBadgeResolverFactoryProvider> BadgeResolvers;
    std::shared_ptr<UI::INotificationBadgeVisibilityTracker> BadgeTracker;
    std::shared_ptr<UI::INotificationBadgeAnimationCoordinator> BadgeAnimations;
    std::shared_ptr<Progression::IInfiniteHeartIconFactory> InfiniteHeartIcons;
    std::shared_ptr<Analytics::IPerformanceMonitor> Performance;
    std::shared_ptr<GameStates::IEventManager> Events;

    WorldMapButtonServices Resolved() const;
};

class GUIWorldMapButton : public KXBehaviour, public ISagaAnnouncementClickHandler {
public:
    static constexpr float BadgeUpdatePeriod = 0.3f;
    static constexpr const char* PickupOnLastUnlockedKey = "Reward-Level-Placement1";
    static constexpr const char* PickupAheadKey = "Reward-Level-Placement2";

    GUIWorldMapButton();
    ~GUIWorldMapButton() override;

    // Called before Init to use other services than the service locator's.
    void SetServices(WorldMapButtonServices services);
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<IWorldMapLauncher> worldMapLauncher,
              std::shared_ptr<ISagaMapInfoProvider> sagaMapInfoProvider);
    void RefreshLayout();
    void VisualizePickup();
    void CreateBadgeUpdater();
    void InitializeInfiniteHeartsIcon();
    std::shared_ptr<UI::UIOperation> OnWorldMapButtonPressed();
    void HandleSagaAnnouncementClick() override;
    void RegisterOnKillSagaMapChanged() {}
    void UnregisterOnKillSagaMapChanged() {}

    UI::INotificationBadgePresenter* BadgePresenter() const { return m_badgePresenter.get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_worldMapButton", s.m_worldMapButton);
        v("m_sagaMapContainer", s.m_sagaMapContainer);
        v("m_sagaMapKilledContainer", s.m_sagaMapKilledContainer);
        v("m_levelPods", s.m_levelPods);
        v("m_levelLabel", s.m_levelLabel);
        v("m_comingSoonObject", s.m_comingSoonObject);
        v("m_pickupContainer", s.m_pickupContainer);
        v("m_pickupIconKey", s.m_pickupIconKey);
        v("m_pickupIconChest", s.m_pickupIconChest);
        v("m_pickupText", s.m_pickupText);
        v("m_notificationBadge", s.m_notificationBadge);
        v("m_normalButton", s.m_normalButton);
        v("m_labelButton", s.m_labelButton);
        v("m_infiniteHeartIcon", s.m_infiniteHeartIcon);
        v("m_activeToggle", s.m_activeToggle);
    }

    Engine::Ref<UI::GUI::Button> m_worldMapButton;
    Engine::Ref<Engine::GameObject> m_sagaMapContainer;
    Engine::Ref<Engine::GameObject> m_sagaMapKilledContainer;
    // One per level type, in the type's order.
    std::vector<Engine::Ref<Engine::GameObject>> m_levelPods;
    Engine::Ref<Engine::Widgets::Label> m_levelLabel;
    Engine::Ref<Engine::GameObject> m_comingSoonObject;
    Engine::Ref<Engine::GameObject> m_pickupContainer;
    Engine::Ref<Engine::GameObject> m_pickupIconKey;
    Engine::Ref<Engine::GameObject> m_pickupIconChest;
    Engine::Ref<Engine::Widgets::Label> m_pickupText;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
    Engine::Ref<Engine::GameObject> m_normalButton;
    Engine::Ref<Engine::GameObject> m_labelButton;
    Engine::Ref<Engine::GameObject> m_infiniteHeartIcon;
    // Switched off while the map view is off.
    std::vector<Engine::Ref<Engine::GameObject>> m_activeToggle;

protected:
    void OnDestroy() override;

private:
    WorldMapButtonServices m_services;
    bool m_servicesSet = false;
    std::shared_ptr<IWorldMapLauncher> m_worldMapLauncher;
    std::shared_ptr<ISagaMapInfoProvider> m_sagaMapInfoProvider;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badgePresenter;
    std::unique_ptr<Commons::Tick::RoutineTimeTicker> m_badgeTicker;
    Runtime::Connection m_badgeTickConnection;
    std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> m_infiniteHeartIconPresenter;
};

class GUIStartScreenButton : public KXBehaviour {
public:
    static constexpr const char* AnimateParameter = "Animate";
    static constexpr const char* MeasureName = "WorldMap";

    void SetServices(WorldMapButtonServices services);
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    void UpdateBadgeVisibility();
    // Finishes its operation, then asks for the start screen.
    std::shared_ptr<UI::UIOperation> OnWorldMapButtonPressed();
    Engine::Animator* Animator() const { return m_animator.Get(); }
    UI::INotificationBadgePresenter* BadgePresenter() const { return m_badgePresenter.get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_startScreenButton", s.m_startScreenButton);
        v("m_notificationBadge", s.m_notificationBadge);
        v("m_animator", s.m_animator);
    }

    Engine::Ref<UI::GUI::Button> m_startScreenButton;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
    Engine::Ref<Engine::Animator> m_animator;

private:
    WorldMapButtonServices m_services;
    bool m_servicesSet = false;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badgePresenter;
};

}  // namespace Brask::Tezra::Saga
