#pragma once
// Start-up actions that guide the player on the start screen: ActionSpawnTutorial plays, one after
// another, the feature-unlock tutorials that saga progress has queued, each marked seen before it is
// shown (a tutorial the application is closed on is not offered again); ActionReturnedFromBirdTutorial
// points the advisor at the world-map button when the player comes back from a bird tutorial level.
//
// Either may run without start-screen parameters: then there is no button provider, so the
// feature tutorials find no button, the Tower of Fortune tutorial shows nothing and the return from
// the bird tutorial does not apply. A tutorial that fails ends its step with an error line and the
// queue goes on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "player/document/FeatureUnlock.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Saga {
class IFeatureUnlockTutorialController;
class IFeatureGateLocator;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Social {
class IFtueFunnelManager;
}
namespace Brask::Tezra::UI {
class ITutorialButton;
namespace Tutorial {
class TutorialToolkit;
}
}  // namespace Brask::Tezra::UI
namespace FeatureUnlocked::FTUE {
class FeatureUnlockFtueHandler;
}

namespace Brask::Tezra::StartScreen {

class ActionSpawnTutorial : public StartupAction {
public:
    static constexpr const char* Id = "ActionSpawnTutorial";

    struct Services {
        std::shared_ptr<Saga::IFeatureUnlockTutorialController> Tutorials;
        // The feature-unlocked tutorial over the start screen's buttons (null without a start screen).
        std::function<std::shared_ptr<FeatureUnlocked::FTUE::FeatureUnlockFtueHandler>(
            std::shared_ptr<IStartScreenButtonProvider>)>
            CreateFtueHandler;
        // The Tower of Fortune: whether it can be played, and its tutorial popup over its start-screen
        // button (completes when the popup has closed). Empty: the tower is not available.
        std::function<bool()> IsTowerFeatureAvailable;
        std::function<Runtime::Task<void>(UI::ITutorialButton*)> ShowTowerTutorial;
        std::shared_ptr<Saga::IFeatureGateLocator> FeatureGates;
        // The hatchling announcement; completes when the player has closed it. Empty: it is logged as
        // not available and skipped.
        std::function<Runtime::Task<void>()> ShowHatchlingAnnouncement;
    };

    // The service locator's. The queue builds every registered action at each start, so a missing
    // service never throws here: without the tutorial controller the condition is false.
    static Services FromServiceLocator();

    ActionSpawnTutorial();
    explicit ActionSpawnTutorial(Services services);

    // A feature-unlock tutorial is queued.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    // Takes the queued tutorials one at a time, marks each seen and shows it, until none is left.
    Engine::Routine ShowFeatureUnlocks();
    Engine::Routine DisplayTutorial(FeatureUnlock::FeatureUnlock feature);

protected:
    Engine::Routine HandleFtue(FeatureUnlock::FeatureUnlock feature);
    Engine::Routine HandleTowerFtue();
    Engine::Routine HandleHatchlingFtue();

    std::shared_ptr<IStartScreenButtonProvider> ButtonProvider() const;

private:
    Services m_services;
};

class ActionReturnedFromBirdTutorial final : public StartupAction {
public:
    static constexpr const char* Id = "ActionReturnedFromBirdTutorial";

    struct Services {
        // The bird cards the player owns.
        std::function<int32_t()> OwnedCardCount;
        std::function<bool()> ShouldPlaySagaLevelsFromStartScreen;
        // Null: the funnel step is not recorded.
        std::shared_ptr<Social::IFtueFunnelManager> Funnel;
        // Key to text; empty: the key.
        std::function<std::string(const std::string&)> Localize;
        // Empty: the overlay's configured template.
        std::function<UI::Tutorial::TutorialToolkit*()> CreateToolkit;
    };

    ActionReturnedFromBirdTutorial();
    explicit ActionReturnedFromBirdTutorial(Services services);

    // A button provider is present and the start screen was entered returning from a bird tutorial.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
    Engine::Routine WorldMapTutorial(std::string localizationKey, bool blockScreen);

private:
    Services m_services;
};

}  // namespace Brask::Tezra::StartScreen
