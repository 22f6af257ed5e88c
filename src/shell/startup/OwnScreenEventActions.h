#pragma once
// The live-event actions that show a screen of their own instead of, or besides, the generic event
// popup: the bracket tournament (sign-up or tabs, after fetching its progress), the mini-meta
// leaderboard, the bring-the-anger global counter and the currency event's shop. They keep the
// base's readiness, context and factory path; their screens belong to their features, which bring
// them through the services record (a screen that is not there ends the action with an error line).
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "shell/startup/EventPopupActions.h"

namespace Brask::Tezra::StartScreen {

using BracketProgress = GameServer::Common::Models::Events::BracketTournament::BracketTournamentProgress;

// What the player's data of a mini-meta event says.
struct MiniMetaStanding {
    std::string LeaderboardKey;
    bool HasCollectedReward = false;
};

// A member left empty is a service that is not there: an access check answers false, a screen ends
// the action with an error line.
struct OwnScreenEventServices {
    std::function<bool()> HasBracketAccess;
    std::function<bool()> HasMiniMetaAccess;
    std::function<bool()> IsServerTimeSynced;
    std::function<int32_t()> TotalFlockPower;
    std::function<std::optional<MiniMetaStanding>(const GameServer::Common::Models::Events::Event&)>
        GetMiniMetaStanding;
    // Fetches the tournament's progress behind the connecting popup; none after an error (its
    // popup has been shown and closed).
    std::function<Runtime::Task<std::optional<BracketProgress>>(EventPtr)> FetchBracketProgress;
    // The bracket's sign-up and tabs popups; each ends when it has closed.
    std::function<Engine::Routine(EventPtr, BracketProgress, bool returningFromRun)> ShowBracketSignUp;
    std::function<Engine::Routine(EventPtr, BracketProgress, bool returningFromRun)> ShowBracketTabs;
    // The mini-meta leaderboard popup, after a connection check; runs `onShown` once it has shown
    // (never when it cannot open) and ends when it has closed.
    std::function<Engine::Routine(EventPtr, std::function<void()> onShown)> ShowMiniMetaPopup;
    // The live-event analytics action Start for the event type.
    std::function<void(EventType)> SendLiveEventStart;
    // The bring-the-anger global counter popup; ends when it has closed (its counter stopped).
    std::function<Engine::Routine(EventPtr)> ShowBringTheAngerPopup;
    // The currency event's shop; ends when it has closed.
    std::function<Engine::Routine(EventPtr)> OpenEventShop;
    // The costume chest event screen (`hasShownOnStartup`: the start-up flow opened it); ends when
    // it has closed or gone, faults when it cannot be made.
    std::function<Runtime::Task<bool>(EventPtr, bool hasShownOnStartup)> OpenCostumeChestEvent;
};

// The mini-meta members over the live events' services in the service locator: the event's access
// gate, the server clock, the deck's total flock power, the event's saved standing and the
// live-event analytics, looked up at each call, and the container's popup opener (which checks the
// connection first), looked up now and held weakly.
void FillMiniMetaScreens(OwnScreenEventServices& screens);

class OwnScreenEventAction : public ActionHandleEventPopup {
public:
    void SetScreens(std::shared_ptr<const OwnScreenEventServices> screens) { m_screens = std::move(screens); }

protected:
    using ActionHandleEventPopup::ActionHandleEventPopup;
    // Set ones, else the features' through the service locator (the costume chest screen, the
    // event shop, the mini-meta members, the bring-the-anger popup and the bracket's access gate,
    // progress fetch, sign-up and tabs popups).
    const OwnScreenEventServices& Screens();

private:
    std::shared_ptr<const OwnScreenEventServices> m_screens;
};

class ActionBracketTournament : public OwnScreenEventAction {
public:
    static constexpr const char* Id = "ActionBracketTournament";
    ActionBracketTournament() : OwnScreenEventAction(EventType::BracketTournament) {}
    bool ConditionPassed() override;
    // The tabs once the player has signed up for a tournament past its sign-up; else the sign-up.
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

class ActionReturnFromBracketTournamentEventRun final : public ActionBracketTournament {
public:
    static constexpr const char* Id = "ActionReturnFromBracketTournamentEventRun";
    bool ConditionPassed() override;
};

// Only with access, a synchronised clock, flock power of at least the event's minimum, a
// leaderboard of the player's and its reward not yet collected. Never the generic popup.
class ActionMiniMetaEvent final : public OwnScreenEventAction {
public:
    static constexpr const char* Id = "ActionMiniMetaEvent";
    ActionMiniMetaEvent() : OwnScreenEventAction(EventType::MiniMetaEvent) {}
    bool ConditionPassed() override;
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

// The global counter popup from the start-up flow; its button shows the generic popup.
class ActionBringTheAngerEvent final : public OwnScreenEventAction {
public:
    static constexpr const char* Id = "ActionBringTheAngerEvent";
    ActionBringTheAngerEvent() : OwnScreenEventAction(EventType::BringTheAngerEvent) {}
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

class ActionCurrencyEvent final : public OwnScreenEventAction {
public:
    static constexpr const char* Id = "ActionCurrencyEvent";
    ActionCurrencyEvent() : OwnScreenEventAction(EventType::CurrencyEvent) {}
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

}  // namespace Brask::Tezra::StartScreen
