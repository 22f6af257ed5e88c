#pragma once
// The go-to actions: each takes the player to one feature. Those with an asynchronous part start
// it and forget it through the logging helper, so that a failure reaches the engine log and the
// player stays where they were; the asynchronous parts hold what they touch by value, so an action
// dropped meanwhile leaves them sound.
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"
#include "ui/ports/costumes/GoToAction.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Events {
class IEventController;
class IEventShopViewLauncher;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Competitive {
class IDailyScoreChallengeLauncher;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::GoTo::Actions {

constexpr const char* NoValidLocationMessage = "Costume do not have a valid location to go!";
constexpr const char* PowerGrindNotRunningMessage = "Can't access PowerGrind event because it's not running";
constexpr float TowerOfFortuneAdvisorSeconds = 2.0f;
constexpr const char* TowerOfFortuneAdvisorCharacter = "DarEzid";

// Closes every full-screen popup (the arena's own screens are still to be built); the two flags
// change nothing else.
class GoToArena final : public IGoToAction {
public:
    // ArgumentNullException for a null UI core.
    GoToArena(std::shared_ptr<UI::IUICore> uiCore, bool shouldOpenShop, bool coinRushEvent);
    void Execute() override;
    // Completes when every popup has closed; at once when none is open.
    Runtime::Task<void> ExecuteAsync();

    bool ShouldOpenShop() const noexcept { return m_shouldOpenShop; }
    bool CoinRushEvent() const noexcept { return m_coinRushEvent; }

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    bool m_shouldOpenShop;
    bool m_coinRushEvent;
};

class GoToDailyChallenge final : public IGoToAction {
public:
    void Execute() override {}
};

// Opens the shop of the first running currency event outside its grace period; none opens nothing.
class GoToEventShop final : public IGoToAction {
public:
    // ArgumentNullException for a null service.
    GoToEventShop(std::shared_ptr<Events::IEventController> eventController,
                  std::shared_ptr<Events::IEventShopViewLauncher> eventShopLauncher);
    void Execute() override;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Events::IEventShopViewLauncher> m_eventShopLauncher;
};

// Closes every full-screen popup, then asks the start screen's gacha button to open the shop.
class GoToGachaPopup final : public IGoToAction {
public:
    // ArgumentNullException for a null service.
    GoToGachaPopup(std::shared_ptr<GameStates::IEventManager> eventManager, std::shared_ptr<UI::IUICore> uiCore);
    void Execute() override;
    Runtime::Task<void> OpenGacha();

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<UI::IUICore> m_uiCore;
};

// A hat offered nowhere but in the hat shop has no destination: logs it and does nothing else.
class GoToLogError final : public IGoToAction {
public:
    // ArgumentNullException for a null logger.
    explicit GoToLogError(std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    void Execute() override;

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

// Opens the eagle bootcamp's daily score challenge.
class GoToAqbPopup final : public IGoToAction {
public:
    // ArgumentNullException for a null launcher.
    explicit GoToAqbPopup(std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> launcher);
    void Execute() override;
    Runtime::Task<void> ExecuteAsync();

private:
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> m_launcher;
};

// Opens the running tower-climb event's screen, through the service locator's running events,
// popup factory and start-screen launcher; without a running event only logs.
class GoToPowerGrind final : public IGoToAction {
public:
    void Execute() override;
};

// Shows the loading screen and, once its animation is done, requests the saga map.
class GoToSagaMap final : public IGoToAction {
public:
    // ArgumentNullException for a null service.
    GoToSagaMap(std::shared_ptr<GameStates::IEventManager> eventManager, std::shared_ptr<UI::IUICore> uiCore);
    void Execute() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<UI::IUICore> m_uiCore;
};

// Launches the Tower of Fortune when it can be played; else the advisor says why (2.0 s, left,
// "DarEzid"). Reads the tower, its launcher and the advisor from the service locator.
class GoToTofAction final : public IGoToAction {
public:
    void Execute() override;
};

class GoToToFPopupFromCostumeBrowser final : public IGoToAction {
public:
    // The service locator's event manager when none is given.
    explicit GoToToFPopupFromCostumeBrowser(std::shared_ptr<GameStates::IEventManager> eventManager = nullptr);
    void Execute() override {}

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::GoTo::Actions
