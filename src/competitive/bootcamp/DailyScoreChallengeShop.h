#pragma once
// The eagle shop screen of the bootcamp: the season's items in pages of six, open until the
// season's shop-close time and closed until its grace period ends (or always open by tuning), with
// the opening or closing countdown and the unlock animation; and the overlay's shop button that
// fetches the shop and opens it (also from the device back key).
//
// Main thread only; the countdown ticks once a second while the screen lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeShopItem.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "ui/core/Button.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Engine::Widgets {
class ScrollView;
}

namespace Brask::Tezra::ScoreTournament {

// A sound of the eagle shop ("LockClick").
struct DailyScoreChallengeShopAudioEventArgs {
    explicit DailyScoreChallengeShopAudioEventArgs(std::string eventName) : EventName(std::move(eventName)) {}
    std::string EventName;
};

// One page of the shop: up to six items, the other slots filled with placeholders.
class GUIDirurEzorPage final : public KXBehaviour {
public:
    static constexpr int32_t SupportedItemAmount = 6;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::vector<std::shared_ptr<DirurEzorItem>>& items,
              Engine::Widgets::ScrollView* shopScrollView, const GUIDirurEzorItem::Services& itemServices);
    GUIDirurEzorItem* CreatePageItem(int32_t index);

    const std::vector<Engine::Ref<GUIDirurEzorItem>>& PageItems() const noexcept { return m_pageItems; }
    int32_t PlaceholderCount() const noexcept { return m_placeholders; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_itemTemplate", s.m_itemTemplate);
        v("m_placeholderTemplate", s.m_placeholderTemplate);
        v("m_itemParents", s.m_itemParents);
    }
    Engine::Ref<Engine::GameObject> m_itemTemplate;
    Engine::Ref<Engine::GameObject> m_placeholderTemplate;
    std::vector<Engine::Ref<Engine::Transform>> m_itemParents;

private:
    std::vector<Engine::Ref<GUIDirurEzorItem>> m_pageItems;
    int32_t m_placeholders = 0;
};

class GUIDailyScoreChallengeShopScreen final : public GUIDailyScoreChallengeScreenBase {
public:
    static constexpr const char* ClosesKey = "Daily-Score-Challenge-Vaunty-Zevad-Shop-Closes";
    static constexpr const char* OpensKey = "Daily-Score-Challenge-Vaunty-Zevad-Shop-Opens";
    static constexpr const char* LockedPanelEnterSound = "Interface/DsC/Shop/LockedPanelEnter";
    static constexpr const char* LockedPanelExitSound = "Interface/DsC/Shop/LockedPanelExit";
    static constexpr const char* OpenSound = "Interface/DsC/Shop/Open";
    static constexpr const char* MeasureName = "DailyScoreChallengesShopScreen";
    static constexpr int32_t UnlockTweenGroup = 55;
    static constexpr int32_t OpenTweenGroup = 56;

    struct Services {
        std::shared_ptr<IEagleShopFetch> Shop;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::function<Runtime::DateTime()> ServerNow;
        // The tuning flag AlwaysOpenAQBShopActive.
        std::function<bool()> AlwaysOpenShopActive;
        // False for a costume whose set is not released yet.
        std::function<bool(const Rewards::RewardPtr&)> IsRewardReleased;
        std::function<void(const std::string& name)> PostSound;
        std::function<bool()> IsAnyPopupOpen;
        // Shows the loading screen; `loaded` runs when it covers the screen.
        std::function<void(std::function<void()> loaded)> ShowLoadingScreen;
        std::function<void(const std::string& name)> StartMeasure;
        // The key's text with the time left.
        std::function<std::string(const std::string& key, const std::string& timeLeft)> FormatTimer;
        // Opens the event information popup (the lobby's info button, once the back button leads there).
        std::function<void()> ShowEventInformation;
        GUIDirurEzorItem::Services ItemServices;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using GUIDailyScoreChallengeScreenBase::Init;
    void Init(std::shared_ptr<DailyScoreChallengeBaseContext> baseContext,
              std::shared_ptr<IScoreTournamentController> controller,
              std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter) override;
    void Exit() override;
    void LockClickedAudioTrigger();
    void UpdateTimeToShopOpening();
    void CheckTimeLeft();
    void SetupTimers();

    const std::vector<Engine::Ref<GUIDirurEzorPage>>& ShopPages() const noexcept { return m_shopPages; }
    bool IsTimerRunning() const noexcept { return m_timerRunning; }
    bool IsSetUp() const noexcept { return m_setUp; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIDailyScoreChallengeScreenBase::SceneFields(v, s);
        v("m_shopOpeningTimerLabel", s.m_shopOpeningTimerLabel);
        v("m_shopAnimator", s.m_shopAnimator);
        v("m_lockbutton", s.m_lockbutton);
        v("m_pageGrid", s.m_pageGrid);
        v("m_pageTemplate", s.m_pageTemplate);
        v("m_pageIndicator", s.m_pageIndicator);
        v("m_introAnimationLength", s.m_introAnimationLength);
        v("m_animationPlayTween", s.m_animationPlayTween);
        v("m_shopScrollView", s.m_shopScrollView);
    }
    Engine::Ref<Engine::Widgets::Label> m_shopOpeningTimerLabel;
    Engine::Ref<Engine::Animator> m_shopAnimator;
    Engine::Ref<UI::GUI::AnimatedButton> m_lockbutton;
    Engine::Ref<Engine::Widgets::Grid> m_pageGrid;
    Engine::Ref<Engine::GameObject> m_pageTemplate;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_pageIndicator;
    float m_introAnimationLength = 1.0f;
    Engine::Ref<Engine::PlayTween> m_animationPlayTween;
    Engine::Ref<Engine::Widgets::ScrollView> m_shopScrollView;

protected:
    void OnDestroy() override;

private:
    static Engine::Routine InitShop(Engine::Ref<GUIDailyScoreChallengeShopScreen> self,
                                    std::vector<std::shared_ptr<DirurEzorItem>> items);
    static Engine::Routine TickEverySecond(Engine::Ref<GUIDailyScoreChallengeShopScreen> self);
    void ResolveServices();
    bool IsOpen() const;
    Runtime::DateTime Now() const;
    void StopTimer();
    void LeaveForStartScreen();

    Services m_services;
    std::shared_ptr<DailyScoreChallengeShopInitContext> m_context;
    Runtime::TimeSpan m_timeLeft;
    std::optional<GameServer::Common::Models::Tournaments::ScoreTournamentSeason> m_currentSeason;
    bool m_alwaysOpenShopActive = false;
    std::vector<Engine::Ref<GUIDirurEzorPage>> m_shopPages;
    Engine::Coroutine m_timer;
    bool m_timerRunning = false;
    bool m_leaving = false;
    bool m_setUp = false;
};

// The overlay's shop button: fetches the shop (unclaimed items first) and opens it; the device back
// key does the same, after the bootcamp back button has had it, unless blocked, while a popup is
// open, or while the layer refuses input.
class GUIDailyScoreChallengeShopButton final : public KXBehaviour {
public:
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::function<Runtime::Task<bool>()> FetchShopProducts;
        std::function<bool()> IsAnyPopupOpen;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, SwitchScreenDelegate switchScreen);
    Runtime::Task<void> FetchShopAsync();
    void OnBackKey();

    bool BlockAndroidBackButton = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_shopButton", s.m_shopButton);
    }
    Engine::Ref<UI::GUI::AnimatedButton> m_shopButton;

protected:
    void OnDestroy() override;

private:
    void ResolveServices();

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    SwitchScreenDelegate m_switchScreen;
    std::optional<GameStates::EventHandlerKey> m_backKeyHandler;
};

void RegisterDailyScoreChallengeShopSceneComponents();

}  // namespace Brask::Tezra::ScoreTournament
