#pragma once
// Leaving the season pass for the start screen, as the main screen's back button, the daily
// reminder's launcher and the deep link do it: the game-state change to the start screen (no
// state information) on the event bus, then the home feature reported as accessed to the feature
// access tracking that the analytics put in the service locator (read at every call; while none is
// located the report is dropped with a warning).
//
// Main thread only.

#include <memory>
#include <tuple>

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::SeasonPass::Services {

class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;
    virtual void Execute() = 0;
};

class BackButtonHandler final : public IBackButtonHandler {
public:
    using Interfaces = std::tuple<IBackButtonHandler>;
    using Dependencies =
        std::tuple<std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<Commons::Logging::IDebugLogger>>;
    BackButtonHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                      std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    void Execute() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::SeasonPass::Services
