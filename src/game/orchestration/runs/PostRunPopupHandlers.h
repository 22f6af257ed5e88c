#pragma once
// The popups shown when an event run is left, one handler per event run type. The event run state
// runs a handler's routine and completes the leave when it has ended. They submit the event score
// where the event needs one and show the event's result screens; every wait is in real time.
// The services a handler is not given are taken from the service locator when it runs; a missing
// one skips its step with an error log, so a leave never stops on it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Competitive {
class IAQBScoreSubmissionHandler;
class IDailyScoreChallengeScreens;
struct AQBScoreSubmissionData;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::Events {
class IBracketTournamentScoreSubmission;
class IGameplayChallengeProgress;
class IEventResultScreens;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::UI {
class IUICore;
class IConnectingPopupStack;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class IInventoryBarPresenter;
}
namespace Brask::Tezra::Player::BackendPlayers {
class IEagleCoinsRepository;
}
namespace Brask::Tezra::Online {
class IDetailedErrorResponseHandler;
}

namespace Brask::Tezra::GameStates {

struct StartEventRunInfo;

// Shows nothing.
class DefaultPostRunPopupHandler final : public IPostRunPopupHandler {};
class ClanBattlePostRunPopupHandler final : public IPostRunPopupHandler {};

// Shows nothing; a run that was not won ends one frame later.
class ClanStreakPostRunPopupHandler final : public IPostRunPopupHandler {
public:
    std::optional<Engine::Routine> ShowPopups(EventRunState& state, bool hasQuit) override;
};

// Shows the gameplay event's result screen, also after a quit.
class GameplayEventPostRunPopupHandler final : public IPostRunPopupHandler {
public:
    explicit GameplayEventPostRunPopupHandler(Runtime::Guid eventId) : EventId(eventId) {}
    std::optional<Engine::Routine> ShowPopups(EventRunState& state, bool hasQuit) override;

    void SetProgress(std::shared_ptr<Events::IGameplayChallengeProgress> progress) { m_progress = std::move(progress); }
    void SetScreens(std::shared_ptr<Events::IEventResultScreens> screens) { m_screens = std::move(screens); }

    Runtime::Guid EventId;

private:
    Engine::Routine Show(std::shared_ptr<StartEventRunInfo> info);

    std::shared_ptr<Events::IGameplayChallengeProgress> m_progress;
    std::shared_ptr<Events::IEventResultScreens> m_screens;
};

// Submits the round's score after a finished run and goes back to the start screen; a quit goes
// back at once without a submission. A submission the server refused with an error shows that
// error and stays (the event run state leaves).
class BracketTournamentEventRunPopupHandler final : public IPostRunPopupHandler {
public:
    static constexpr float WAIT_TIME_BEFORE_SUBMITTING_SCORE_AFTER_RUN = 1.0f;

    struct Services {
        std::shared_ptr<Events::IBracketTournamentScoreSubmission> Submission;
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
        std::shared_ptr<Online::IDetailedErrorResponseHandler> ErrorHandler;
        std::shared_ptr<IEventManager> EventManager;
    };

    BracketTournamentEventRunPopupHandler(std::string eventId, Runtime::Guid runTicketId)
        : m_eventId(std::move(eventId)), m_runTicketId(runTicketId) {}
    std::optional<Engine::Routine> ShowPopups(EventRunState& state, bool hasQuit) override;
    void SetServices(Services services) { m_services = std::move(services); }

    Engine::Routine SubmitScoreAndFinalizeFinishRun(EventRunState& state);
    void GoBackToStartScreen(EventRunState& state);

    std::string m_eventId;
    Runtime::Guid m_runTicketId;

private:
    Engine::Routine Show(EventRunState* state, bool hasQuit);
    Engine::Routine Submit(EventRunState* state);
    Services Resolved() const;

    Services m_services;
};

// Submits the score-event score, updates the eagle coins and, unless the player quit, shows the
// room reward popup and the win, lose or late-score screen. An equal score is a loss.
class ScoreEventPostRunPopupHandler final : public IPostRunPopupHandler {
public:
    struct Services {
        std::function<Runtime::DateTime()> ServerNow;
        std::shared_ptr<Competitive::IDailyScoreChallengeScreens> Screens;
        std::shared_ptr<Events::IEventResultScreens> EventScreens;
        // The eagle-coin inventory bar; none: only the repository is updated.
        std::shared_ptr<UI::Components::IInventoryBarPresenter> InventoryBar;
        std::shared_ptr<Player::BackendPlayers::IEagleCoinsRepository> EagleCoins;
    };

    explicit ScoreEventPostRunPopupHandler(std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> submission)
        : m_scoreSubmissionHandler(std::move(submission)) {}
    std::optional<Engine::Routine> ShowPopups(EventRunState& state, bool hasQuit) override;
    void SetServices(Services services) { m_services = std::move(services); }

    void UpdatePlayerCoins(int32_t newPlayerCoinsAmount);
    static int32_t GetHighScore(const EventRunState& state);
    // Server time now is at or after the end date ("EndDate", or now when absent).
    bool PassedEndDate(const StartEventRunInfo& info) const;
    Runtime::DateTime GetEndDate(const StartEventRunInfo& info) const;

    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> m_scoreSubmissionHandler;

private:
    Engine::Routine Show(EventRunState* state, bool hasQuit);
    Engine::Routine HandleRewardPopup(Competitive::AQBScoreSubmissionData data);
    Engine::Routine ShowRewardPopup(int32_t clearedRoomsDiff, int32_t coinsRewarded,
                                    std::optional<int32_t> coinRushMultiplier);
    Engine::Routine ShowWinOrLoseScreen(int32_t score, int32_t highScore);
    Runtime::DateTime Now() const;
    Services Resolved() const;

    Services m_services;
};

}  // namespace Brask::Tezra::GameStates
