#pragma once
// How the start screen opens the tower-climb event screen. The event button's action (blocked
// while the feature is offline-only and the game is offline; the block tells the player), the
// go-to and the deep link all make the screen with the screen factory from an empty view context
// and hand it to the start-screen launcher: it shows the screen, plays its opening and waits until
// it has closed. When the player left the screen (not when a floor's run started from it) the
// leftover rewards of an ended tower-climb event are claimed once, through the start-up claim
// action; a failed claim is logged.
//
// Main thread only.

#include <functional>
#include <memory>

#include "costumes/ports/events/PowerGrindLaunch.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::PowerGrind::UI {
class PowerGrindEventPresenter;
}

namespace Brask::Tezra::Events::PowerGrind {

using PowerGrindEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::PowerGrindEventConfiguration>;
// Runs the claim of leftover rewards to its end.
using PowerGrindLeftoverClaim = std::function<Runtime::Task<void>()>;
// The event's screen, initialised and not shown, from an empty view context.
using PowerGrindScreenMaker = std::function<std::shared_ptr<UI::PowerGrindEventPresenter>(
    ::Brask::Tezra::PowerGrind::PowerGrindViewContext, std::shared_ptr<const PowerGrindEvent>)>;

class PowerGrindEventStartScreenLauncher {
public:
    // No claim: ClaimLeftoverRewards. ArgumentNullException without a presenter.
    explicit PowerGrindEventStartScreenLauncher(std::shared_ptr<UI::PowerGrindEventPresenter> presenter,
                                                PowerGrindLeftoverClaim claim = nullptr);

    // Show, opening sequence, wait until closed; after a leave, the claim.
    Runtime::Task<void> LaunchAsync();

    // Makes the start-up claim action and runs it when it has something to claim.
    static Runtime::Task<void> ClaimLeftoverRewards();

private:
    std::shared_ptr<UI::PowerGrindEventPresenter> m_presenter;
    PowerGrindLeftoverClaim m_claim;
};

// The launcher as the go-to reaches it through the service locator: a start-screen launcher around
// each presenter it is given. A presenter that is not the tower-climb screen's faults the task
// with InvalidOperationException.
class PowerGrindEventStartScreenLaunchers final
    : public ::Brask::Tezra::PowerGrind::IPowerGrindEventStartScreenLauncher {
public:
    explicit PowerGrindEventStartScreenLaunchers(PowerGrindLeftoverClaim claim = nullptr) : m_claim(std::move(claim)) {}
    Runtime::Task<void> LaunchAsync(
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindPopupPresenter> presenter) override;

private:
    PowerGrindLeftoverClaim m_claim;
};

// The screen from an empty view context, through the launcher (what the button and the deep link
// do). Makers left empty: the screen factory's Create and ClaimLeftoverRewards.
Runtime::Task<void> OpenPowerGrindScreen(std::shared_ptr<const PowerGrindEvent> event,
                                         PowerGrindScreenMaker createScreen = nullptr,
                                         PowerGrindLeftoverClaim claim = nullptr);

class PowerGrindEventButtonAction final : public StartScreen::IEventButtonAction {
public:
    // Members left empty: the service locator's offline block (none: nothing blocks) and the
    // defaults of OpenPowerGrindScreen.
    struct Services {
        // True: the feature must not open (the player has been told).
        std::function<Runtime::Task<bool>()> BlockOffline;
        PowerGrindScreenMaker CreateScreen;
        PowerGrindLeftoverClaim ClaimLeftovers;
    };

    // ArgumentNullException without an event.
    explicit PowerGrindEventButtonAction(std::shared_ptr<const PowerGrindEvent> event, Services services = {});

    // The context is not used.
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext* context = nullptr) override;

private:
    std::shared_ptr<const PowerGrindEvent> m_event;
    Services m_services;
};

}  // namespace Brask::Tezra::Events::PowerGrind
