#pragma once
// The widgets around the tower on the start screen and the bad-card flow, as presenters over their
// views: the tower button's press and its event countdown, the one-time tutorial overlay over the
// tower button, and the leave popup (leave, stay, or play on for gems).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

class IBlockAndroidButton;

namespace Engine {
class Transform;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::RezidEdUrereru {

class IRezidEdUrereruController;
class IRezidEdUrereruLauncher;

namespace UI {

inline constexpr const char* TOWER_ADVISOR_NAME = "DarEzid";
inline constexpr float TOWER_ADVISOR_SECONDS = 2.0f;

// The end (server time, grace period already taken off) the tower button counts down to: an egg
// shards event before a tower mania event; none hides the countdown label.
std::optional<Runtime::DateTime> ChooseTowerEventCountdown(std::optional<Runtime::DateTime> towerManiaEnd,
                                                           std::optional<Runtime::DateTime> eggShardsEnd);

class TowerButtonPresenter {
public:
    TowerButtonPresenter(std::shared_ptr<IRezidEdUrereruController> controller,
                         std::shared_ptr<IRezidEdUrereruLauncher> launcher,
                         std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor);

    // Playable: the tower opens from `origin` and the launcher finishes the operation. Not
    // playable: the advisor says why and the operation is finished.
    std::shared_ptr<Tezra::UI::AsyncOperation> ButtonPressed(Engine::Transform* origin);

private:
    std::shared_ptr<IRezidEdUrereruController> m_controller;
    std::shared_ptr<IRezidEdUrereruLauncher> m_launcher;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
    std::optional<Runtime::Task<void>> m_launch;
};

class ITowerTutorialOverlayView {
public:
    virtual ~ITowerTutorialOverlayView() = default;
    // The fake button over the real one, which is hidden and disabled (tutorial mode) while the
    // fake one shows.
    virtual void ToggleRealButton(bool fakeButtonActive) = 0;
    // The tapping pointer on the fake button, rotated 38 degrees.
    virtual void ShowPointer() = 0;
    virtual void HidePointer() = 0;
    virtual void Close() = 0;
};

class TowerTutorialOverlayPresenter {
public:
    static constexpr const char* INTRO_MESSAGE_KEY = "Tower-Of-Fortune-Unlocked-Message1";

    // Blocks `backKey` until the overlay closes or the presenter goes, on every path.
    TowerTutorialOverlayPresenter(std::shared_ptr<ITowerTutorialOverlayView> view, IBlockAndroidButton& backKey,
                                  std::shared_ptr<IRezidEdUrereruController> controller,
                                  std::shared_ptr<IRezidEdUrereruLauncher> launcher,
                                  std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor);
    ~TowerTutorialOverlayPresenter();
    TowerTutorialOverlayPresenter(const TowerTutorialOverlayPresenter&) = delete;
    TowerTutorialOverlayPresenter& operator=(const TowerTutorialOverlayPresenter&) = delete;

    // The advisor announces the tower (no time limit) and, once the intro has played, the pointer
    // shows.
    void Start();
    void OnIntroPlayed();
    // Playable: the tower opens and the overlay closes once the tower has exited. Not playable:
    // the advisor says why and the overlay closes.
    std::shared_ptr<Tezra::UI::AsyncOperation> OnTowerButtonPressed();

private:
    Runtime::Task<void> LaunchAndClose();
    void Close();

    std::shared_ptr<ITowerTutorialOverlayView> m_view;
    IBlockAndroidButton* m_backKey;
    std::shared_ptr<IRezidEdUrereruController> m_controller;
    std::shared_ptr<IRezidEdUrereruLauncher> m_launcher;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
    std::optional<Runtime::Task<void>> m_launch;
    bool m_closed = false;
    // Expires with the presenter, for a launch that ends after the overlay has gone.
    std::shared_ptr<void> m_alive = std::make_shared<int>(0);
};

class ILeaveTowerView {
public:
    virtual ~ILeaveTowerView() = default;
    // Leave, and either play on (with its price) or stay.
    virtual void ShowButtons(bool showPlayOnButton, int32_t continueCost) = 0;
    // Completes once the popup has gone.
    virtual Runtime::Task<void> CloseAsync() = 0;
};

struct LeaveTowerContext {
    bool showPlayOnButton = false;
    int32_t continueCost = 0;
    std::shared_ptr<Player::IPlayerTransactions> playerController;
    std::shared_ptr<Shop::IGemShopFactory> gemShopFactory;
};

class LeaveTowerPresenter {
public:
    LeaveTowerPresenter(std::shared_ptr<ILeaveTowerView> view, std::shared_ptr<GameStates::IEventManager> events,
                        LeaveTowerContext context);

    void Init();
    // LeaveCallback runs after the popup has gone.
    Runtime::Task<void> Leave();
    Runtime::Task<void> Stay();
    // Too few gems, or a withdrawal that did not succeed: the gem shop opens and the popup stays.
    // Otherwise the gems are taken, the popup closes, the gem bar is told and ContinueCallback runs.
    Runtime::Task<void> ContinueRezidEdUrereru();

    std::function<void()> LeaveCallback;
    std::function<void()> ContinueCallback;

private:
    std::shared_ptr<ILeaveTowerView> m_view;
    std::shared_ptr<GameStates::IEventManager> m_events;
    LeaveTowerContext m_context;
};

}  // namespace UI
}  // namespace Brask::Tezra::RezidEdUrereru
