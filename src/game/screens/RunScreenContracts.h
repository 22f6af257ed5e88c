#pragma once
// What the run states show around a run: the HUD, the pause menu, the run-completed and run-failed
// screens, the shared error popup, the UI core's input switch, the player info bar, the popup
// stack and the device screen's sleep setting. The least contract, until the in-run screens
// subsystem brings the screens and the UI core serves the rest.
//
// Main thread only. An action is a list of callables that the screen invokes in order; the run
// states add to it, and clear what they added when they let the screen go.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/ports/shell/TutorialHighlight.h"
#include "player/sections/game/run/RunType.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Rewards {
class IReward;
}

namespace Brask::Tezra::Run {

class Hand;
class IRunStateRun;
struct StartRunInfo;

class ScreenAction {
public:
    using Token = uint64_t;
    // The token removes exactly this action again.
    Token Add(std::function<void()> action) {
        m_actions.push_back({++m_lastToken, std::move(action)});
        return m_lastToken;
    }
    // Nothing when the token is not (or no longer) here.
    void Remove(Token token) {
        std::erase_if(m_actions, [token](const Entry& entry) { return entry.token == token; });
    }
    void Clear() { m_actions.clear(); }
    bool Empty() const { return m_actions.empty(); }
    // Runs a snapshot: actions added meanwhile wait for the next invocation.
    void Invoke() const {
        auto snapshot = m_actions;
        for (const auto& entry : snapshot) {
            if (entry.action) entry.action();
        }
    }

private:
    struct Entry {
        Token token = 0;
        std::function<void()> action;
    };
    std::vector<Entry> m_actions;
    Token m_lastToken = 0;
};

class IRunHud {
public:
    virtual ~IRunHud() = default;
    virtual Engine::GameObject* HudObject() const = 0;
    virtual void SetHudScoringState(RunType runType) = 0;
    virtual Hand* GetHand() = 0;
    virtual bool IsPauseButtonActive() const = 0;
    virtual void HidePauseButton() = 0;
    virtual void TearDown() = 0;
    // Plays the cards' arrival; `onCardFinished` once per card, in order.
    virtual Engine::Routine PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>> cards,
                                           std::function<void(std::shared_ptr<Cards::Card>)> onCardFinished) = 0;

    ScreenAction ShowPauseMenu;
    ScreenAction BackRun;
};

class IPauseMenuScreen {
public:
    struct InitContext {
        std::shared_ptr<StartRunInfo> RunInfo;
        IRunStateRun* Run = nullptr;
        std::vector<std::shared_ptr<Rewards::IReward>> RewardsToLose;
    };
    virtual ~IPauseMenuScreen() = default;
    virtual void Hide() = 0;

    ScreenAction BackToMenu;
    // The player resumed.
    ScreenAction Cancelled;
    ScreenAction ExitStarted;
    ScreenAction Exited;
};

// A full-screen popup that closes with its closing tween.
class IClosableScreen {
public:
    virtual ~IClosableScreen() = default;
    virtual void BackAfterTween() = 0;
};

class IRunCompletedScreen : public IClosableScreen {
public:
    struct InitContext {
        int32_t OldScore = 0;
        int32_t OldStarCount = 0;
        bool CanGoNext = false;
        bool IsSplashFTUE = false;
    };
    virtual void HideBackToMapButton() = 0;

    ScreenAction BackToMap;
    ScreenAction RetryLevel;
    ScreenAction NextLevel;
};

class IRunFailedScreen : public IClosableScreen {
public:
    struct InitContext {
        bool ShowLifeBar = false;
        bool ShowReplayButton = false;
        // With the flock-power presenter: the recommended flock power of the level.
        bool UseFlockPowerPresenter = false;
        int32_t RecommendedFlockPower = 0;
    };
    virtual void SetFTUEState(bool backToMenuEnabled) = 0;

    ScreenAction OnClose;
    ScreenAction ReplayLevel;
};

// Shows or hides the in-run tutorial highlight; a hide keeps the HideAllExcept element.
struct TutorialHighlightEventArgs {
    bool Hide = false;
    StartScreen::TutorialHighlightType HideAllExcept = StartScreen::TutorialHighlightType::None;
};

enum class PlayerInfoState : int32_t { RunComplete = 0, RunFailed = 1 };

class IRunScreens {
public:
    virtual ~IRunScreens() = default;
    // The UI core's input switch.
    virtual void SetUserInteraction(bool enabled) = 0;
    virtual std::shared_ptr<IRunHud> CreateHud() = 0;
    virtual bool IsFullscreenPopupStackEmpty() const = 0;
    virtual std::shared_ptr<IPauseMenuScreen> ShowPauseMenu(IPauseMenuScreen::InitContext context) = 0;
    virtual std::shared_ptr<IRunCompletedScreen> ShowRunCompleted(IRunCompletedScreen::InitContext context) = 0;
    virtual std::shared_ptr<IRunFailedScreen> ShowRunFailed(IRunFailedScreen::InitContext context) = 0;
    // The shared error popup; `onClose` when the player closes it.
    virtual void ShowErrorPopup(std::function<void()> onClose) = 0;
    virtual void SetPlayerInfoState(PlayerInfoState state) = 0;
    // -1 never sleeps, -2 follows the system setting.
    virtual void SetSleepTimeout(int32_t timeout) = 0;
    // Shows the branded-spell pay-off popup; `onClosed(bannerClicked)` when it closes.
    virtual void ShowBrandedSpellPayOff(std::function<void(bool bannerClicked)> onClosed) = 0;
};

}  // namespace Brask::Tezra::Run
