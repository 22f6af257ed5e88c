#pragma once
// The jetpack-run event's lobby: the high score, the ticket price, the start and info buttons.
// On the first opening of an event it copies the configuration's ticket replacement reward into
// the record, grants the initial tickets and saves. Start spends one ticket on a run: without a
// ticket it gives the out-of-tickets hint (as a disabled start does) and spends nothing; without a
// pet bird the advisor says "Flappy-Hatchling-Warning" for 3 s and nothing is spent; a run text
// that cannot be read refuses the start and keeps the ticket; a second tap while a start is
// under way is ignored (the start is marked before anything is awaited), so one tap spends one
// ticket, adds one attempt and requests one run. Close, or the event reaching its grace period
// (checked every second, closing an open description first), ends the lobby with true; a start
// ends it with false. Opened from the event button, the lobby shows the description once per
// event record after it is shown; the info button shows it at any time.
//
// Main thread only. The view's actions hold the presenter weakly.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/tick/TimerHandle.h"
#include "pet/jetpack/JetpackRunStateInfo.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Persistence {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Tick {
class ITimerService;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingProvider;
}
namespace Brask::Tezra::JetpackRun::Analytics {
class IJetpackRunAnalyticsLogger;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}
namespace Brask::Tezra::UI {
class ITimeLabelView;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelPresenter;
class TimeLabelPresenterFactory;
}  // namespace Brask::Tezra::UI::Components

namespace Brask::Tezra::Events {

class IEventTicketBar;
class JetpackRunEventData;

namespace JetpackRun {

class JetpackRunAdvisoryProvider;
class JetpackRunEventDescriptionFactory;
class JetpackRunEventDescriptionPresenter;
class JetpackRunLevelOpener;

// How the lobby was opened.
struct JetpackRunEventSimpleContext {
    bool TryShowEventDescription = false;
    bool ShownOnStartup = false;
    bool IsAutoShown = false;
};

class IJetpackRunEventSimpleView {
public:
    using Action = std::function<void()>;
    virtual ~IJetpackRunEventSimpleView() = default;
    virtual void SetClose(Action action) = 0;
    virtual void SetStart(Action action) = 0;
    virtual void SetDisabledStart(Action action) = 0;
    virtual void SetShowInfo(Action action) = 0;
    // Binds the buttons and shows the popup.
    virtual Runtime::Task<void> ShowAsync() = 0;
    // Stops the thrusters' particles and plays the closing tween.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetHighScore(const std::string& text) = 0;
    // The price, coloured as the player has tickets or not.
    virtual void SetTicketAmount(const std::string& amount, bool hasTickets) = 0;
    // A disabled start still reports taps, to the disabled-start action.
    virtual void EnableStartButton(bool enabled) = 0;
    // The countdown to the end of play; null when the view has none. It lives as long as the view.
    virtual UI::ITimeLabelView* TimeLeftLabel() = 0;
};

struct JetpackRunEventSimpleServices {
    std::shared_ptr<Hatchlings::IHatchlingProvider> Hatchling;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> AdvisoryBirdFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<JetpackRunLevelOpener> LevelOpener;
    std::shared_ptr<JetpackRunAdvisoryProvider> Advisory;
    std::shared_ptr<JetpackRunEventDescriptionFactory> Description;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> Storage;
    std::shared_ptr<::Brask::Tezra::JetpackRun::Analytics::IJetpackRunAnalyticsLogger> Analytics;
    std::shared_ptr<Commons::Tick::ITimerService> Timers;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> TimeLabels;
    // The player info's ticket bar, when one is hosted: shown with the tickets while the lobby is
    // open, let go when it closes or the event ends (a start leaves it as it is).
    std::shared_ptr<IEventTicketBar> TicketBar;
};

class JetpackRunEventSimplePresenter final : public std::enable_shared_from_this<JetpackRunEventSimplePresenter> {
public:
    static constexpr int32_t RUN_START_PRICE = 1;
    static constexpr const char* POPUP_NAME = "JetpackRun_Lobby";
    static constexpr const char* ENTRY_POINT = "start_screen";
    static constexpr const char* TIME_LEFT_KEY = "JetpackRun-Event-Time-Left";
    // The ticket bar's icon: the event type's name.
    static constexpr const char* TICKET_ICON = "JetpackRun";

    // Binds the view's actions; the level opener's record is the event's record.
    static std::shared_ptr<JetpackRunEventSimplePresenter> Create(std::shared_ptr<IJetpackRunEventSimpleView> view,
                                                                  Pet::Jetpack::JetpackRunEventPtr event,
                                                                  JetpackRunEventSimpleContext context,
                                                                  JetpackRunEventSimpleServices services);

    // Ends once the lobby is shown and set up.
    Runtime::Task<void> ShowAsync();
    // True when closed or ended, false when a run starts.
    Runtime::Task<bool> WaitForCloseAsync() const { return m_result.Task(); }

    // The buttons' handlers (the view calls them through its actions).
    Runtime::Task<void> StartAsync();
    void Close();
    // Shows the description without waiting for it.
    void ShowInfo();
    // The once-a-second check for the event's end.
    Runtime::Task<void> CheckEventEndAsync();
    // The view went away without closing (its scene was torn down): the lobby ends with false, so
    // nobody waits for it and nothing follows, and the end check stops.
    void Abandon();

    JetpackRunEventSimplePresenter(std::shared_ptr<IJetpackRunEventSimpleView> view,
                                   Pet::Jetpack::JetpackRunEventPtr event, JetpackRunEventSimpleContext context,
                                   JetpackRunEventSimpleServices services);

private:
    void BindView();
    void LeaveAnalytics(int32_t source);
    void StopEndCheck();
    void HideTicketBar();

    std::shared_ptr<IJetpackRunEventSimpleView> m_view;
    Pet::Jetpack::JetpackRunEventPtr m_event;
    JetpackRunEventSimpleContext m_context;
    JetpackRunEventSimpleServices m_services;
    std::shared_ptr<JetpackRunEventData> m_eventData;
    Runtime::TaskCompletionSource<bool> m_result;
    Commons::Tick::TimerHandle m_endCheck;
    std::shared_ptr<JetpackRunEventDescriptionPresenter> m_description;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabel;
    bool m_starting = false;
    bool m_ending = false;
};

}  // namespace JetpackRun
}  // namespace Brask::Tezra::Events
