#pragma once
// Opening the tower screen: the launcher shows EntryView on the full-screen popup stack and
// attaches the entry presenter to it; the start-screen actions open it when the start screen was
// entered to open the tower, or when a valid saved run waits to be resumed.
//
// Every way into the tower reaches the launcher through IRezidEdUrereruLauncher on the service
// locator. LaunchAsync finishes the caller's operation when the screen has closed, and also on
// every path where it fails (the daily-food check, the screen that cannot be shown, the
// presenter), before the returned task faults. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/entry/EntryPresenter.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/GUIPopup.h"

class EntryView;

namespace Brask::Tezra::Hatchling {
class IHatchlingAdapter;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}
namespace Brask::Tezra::RezidEdUrereru::SaveState {
class TofSaveStateHandler;
}

namespace Brask::Tezra::RezidEdUrereru {

class RezidEdUrereruLauncher final : public IRezidEdUrereruLauncher {
public:
    struct Services {
        // The stack the screen is shown on, read at each launch (null: nothing can be shown).
        std::function<Tezra::UI::IFullScreenPopupStack*()> PopupStack;
        // The pet's daily-food check, awaited before the screen opens; none (or null) skips it.
        std::function<std::shared_ptr<Hatchling::IHatchlingAdapter>()> Hatchling;
        // The feature pod's note that the tower was used.
        std::function<void(const std::string& feature)> MarkFeatureUsed;
        // The presenter's collaborators, gathered at each launch.
        std::function<UI::EntryPresenter::Services()> PresenterServices;
    };

    explicit RezidEdUrereruLauncher(Services services);

    // Shows the screen without an origin.
    ::EntryView* Launch();
    // Shows the screen with `context` and attaches a presenter; InvalidOperationException when
    // there is no stack or the screen could not be made.
    ::EntryView* LaunchWithContext(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context);
    Runtime::Task<void> LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation,
                                    Engine::Transform* origin) override;
    // The presenter over `view`; the view's handler lists keep it.
    std::shared_ptr<UI::EntryPresenter> CreatePresenter(std::shared_ptr<UI::IEntryView> view);

private:
    Services m_services;
};

class RezidEdUrereruLauncherFactory {
public:
    RezidEdUrereruLauncherFactory() = delete;
    // Over the UI core's full-screen popup stack, the hatchling adapter and the presenter's
    // services of the service locator, each read when a launch needs it.
    static std::shared_ptr<RezidEdUrereruLauncher> Create();
};

namespace StartupActions {

// Opens the tower when the start screen was entered to open it; a closed tower has the advisor
// say why for 2 seconds instead.
class OpenRezidEdUrereruStartupAction final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Brask.Tezra.RezidEdUrereru.StartupActions.OpenRezidEdUrereruStartupAction";
    static constexpr float ADVISOR_PERIOD_SECONDS = 2.0f;

    struct Services {
        std::shared_ptr<IRezidEdUrereruController> Controller;
        std::shared_ptr<IRezidEdUrereruLauncher> Launcher;
        // The advisor bird's text: (text, period, side left, character "DarEzid").
        std::function<void(const std::string& text, float period)> SayAdvisor;
    };
    // Missing services come from the service locator.
    explicit OpenRezidEdUrereruStartupAction(Services services = {});

    bool ConditionPassed() override;
    // Waits for the end of the frame, then opens the tower.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;
    // Starts the launch without waiting for it (a failure is logged); the operation it made.
    std::shared_ptr<Tezra::UI::AsyncOperation> OpenToF();

private:
    Services m_services;
};

}  // namespace StartupActions

namespace SaveState::StartupActions {

// Opens the tower at start when a valid saved run waits, so that the screen resumes it.
class RezidEdUrereruSaveStateAction final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id =
        "Brask.Tezra.RezidEdUrereru.SaveState.StartupActions.RezidEdUrereruSaveStateAction";

    struct Services {
        std::function<bool()> UseSaveData;
        std::shared_ptr<TofSaveStateHandler> SaveStateHandler;
        // The opening action's services.
        RezidEdUrereru::StartupActions::OpenRezidEdUrereruStartupAction::Services Open;
    };
    explicit RezidEdUrereruSaveStateAction(Services services = {});

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;
    bool IsSaveStateEnable();
    bool HaveSaveToLoad();

private:
    Services m_services;
};

}  // namespace SaveState::StartupActions

}  // namespace Brask::Tezra::RezidEdUrereru
