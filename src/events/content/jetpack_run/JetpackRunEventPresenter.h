#pragma once
// The jetpack-run lobby with the event's local and global leaderboards, fetched from the game
// server when it opens (a failed fetch ends the opening with an error before anything is shown).
// It shows the ticket count and the time left, and opens on the local board. Start closes the
// popup and, unless the event is over, starts a run for one ticket (outside a run) or retries
// the current run (inside one). One start at most: the start is marked before anything is
// awaited, so a double tap spends one ticket and starts one run; the run text is read before the
// ticket is spent, so a text that cannot be read keeps it. Close, which the view runs once its
// closing tween has ended, ends the popup with true. No flow opens this lobby yet.
//
// Main thread only. The view's actions hold the presenter weakly.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/content/jetpack_run/JetpackRunAdvisoryProvider.h"
#include "events/content/jetpack_run/JetpackRunLeaderboardLobby.h"
#include "pet/jetpack/JetpackRunStateInfo.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/jetpack/JetpackRunRecords.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingProvider;
}
namespace Brask::Tezra::Online {
class IJetpackRunEventService;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelPresenter;
class TimeLabelPresenterFactory;
}  // namespace Brask::Tezra::UI::Components

namespace Brask::Tezra::Events {

class IEventTicketBar;
class JetpackRunEventData;

namespace JetpackRun {

class JetpackRunEventDescriptionFactory;
class JetpackRunEventDescriptionPresenter;
class JetpackRunLevelOpener;

struct JetpackRunEventServices {
    std::shared_ptr<Hatchlings::IHatchlingProvider> Hatchling;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> AdvisoryBirdFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<JetpackRunLevelOpener> LevelOpener;
    std::shared_ptr<JetpackRunEventDescriptionFactory> Description;
    std::shared_ptr<Online::IJetpackRunEventService> EventService;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> TimeLabels;
    // Optional: the ticket bar, and the running reward-replacement event of the hint.
    std::shared_ptr<IEventTicketBar> TicketBar;
    RewardReplacementEventPtr RewardReplacementEvent;
};

class JetpackRunEventPresenter final : public std::enable_shared_from_this<JetpackRunEventPresenter> {
public:
    static constexpr int32_t RUN_START_PRICE = 1;
    static constexpr const char* TIME_LEFT_KEY = "JetpackRun-Event-Time-Left";
    static constexpr const char* OUT_OF_TICKETS_KEY = "JetpackRun-Event-Out-Of-Tickets";
    static constexpr const char* TICKET_ICON = "JetpackRun";

    // ArgumentNullException naming the first missing one of view, event, level opener and event
    // service. Binds the view's actions.
    static std::shared_ptr<JetpackRunEventPresenter> Create(std::shared_ptr<IJetpackRunEventView> view,
                                                            Pet::Jetpack::JetpackRunEventPtr event,
                                                            JetpackRunEventViewContext context,
                                                            JetpackRunEventServices services);
    // A lobby that goes without closing ends with false: whoever waits for it goes on, and nothing
    // follows.
    ~JetpackRunEventPresenter();
    JetpackRunEventPresenter(std::shared_ptr<IJetpackRunEventView> view, Pet::Jetpack::JetpackRunEventPtr event,
                             JetpackRunEventViewContext context, JetpackRunEventServices services);

    // Ends with true once the popup has closed.
    Runtime::Task<bool> ShowAsync();

    // The view's actions.
    void Start();
    void Close();
    void ShowOutOfTicketsAdvisory();
    Runtime::Task<void> ShowInfoAsync();
    void SelectLocalLeaderboard();
    void SelectGlobalLeaderboard();

private:
    void BindView();
    Runtime::Task<void> OpenAsync();
    static Runtime::Task<bool> WaitForCloseAsync(Runtime::Task<void> opening, Runtime::Task<bool> result);
    bool IsEventOver() const;
    int32_t Tickets() const;

    std::shared_ptr<IJetpackRunEventView> m_view;
    Pet::Jetpack::JetpackRunEventPtr m_event;
    JetpackRunEventViewContext m_context;
    JetpackRunEventServices m_services;
    std::shared_ptr<JetpackRunEventData> m_eventData;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabel;
    std::shared_ptr<JetpackRunEventDescriptionPresenter> m_description;
    std::vector<GameServer::Common::Models::Events::JetpackRun::JetpackRunLeaderboardEntry> m_globalLeaderboardEntries;
    std::vector<GameServer::Common::Models::Events::JetpackRun::JetpackRunLeaderboardEntry> m_localLeaderboardEntries;
    Runtime::TaskCompletionSource<bool> m_result;
    bool m_started = false;
};

}  // namespace JetpackRun
}  // namespace Brask::Tezra::Events
