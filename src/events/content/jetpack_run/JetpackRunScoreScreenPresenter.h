#pragma once
// The score screen's presenter: decides whether the run's score is a new high score (an equal
// score is not) and stores it, fills the view, and ends the screen once: leaving ends the run,
// trying again spends one ticket, adds an attempt and retries.
//
// Try-again is enabled only after the score sequence and only with a ticket; a retry that still
// arrives without one spends nothing, shows the out-of-tickets hint and leaves the run instead, so
// the ticket count never goes below zero. A second retry or leave after the first is ignored.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/tick/TimerHandle.h"
#include "pet/jetpack/JetpackRunEndOfRun.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events {
class JetpackRunEventData;
class IEventTicketBar;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::JetpackRun::Analytics {
class IJetpackRunAnalyticsLogger;
}
namespace Brask::Tezra::Audio {
class IAudioEventPoster;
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
class IHatchlingScoreMultiplierProvider;
}
namespace Brask::Tezra::Player {
class ISlingshotController;
}

namespace Brask::Tezra::Events::JetpackRun {

using JetpackRunScoreScreenViewContext = ::Brask::Tezra::Pet::Jetpack::JetpackRunScoreScreenViewContext;

// What the presenter drives of the score screen's view.
class IJetpackRunScoreScreenView {
public:
    virtual ~IJetpackRunScoreScreenView() = default;
    virtual void Show(bool isHighScore, int32_t firstStepScore, int32_t secondStepScore, int32_t thirdStepScore) = 0;
    virtual void ToggleHatchlingBoost(bool boosted) = 0;
    virtual void SetSlingShotMultiplier(const std::string& text) = 0;
    virtual void SetHatchlingMultiplier(const std::string& text) = 0;
    virtual void SetTitle(const std::string& header, const std::string& subHeader) = 0;
    virtual void SetHighScore(const std::string& text) = 0;
    virtual void EnableStartButton(bool enable) = 0;
    virtual void SetTicketAmount(const std::string& amount, bool hasTickets) = 0;
    virtual void SetOnClose(std::function<void()> handler) = 0;
    virtual void SetOnStart(std::function<void()> handler) = 0;
    virtual void SetOnDisabledStart(std::function<void()> handler) = 0;
    virtual void SetOnSequenceFinished(std::function<void()> handler) = 0;
    // The popup's closing tween.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

class JetpackRunScoreScreenPresenter {
public:
    static constexpr int32_t RUN_START_PRICE = 1;
    static constexpr const char* INTRO_SOUND = "CustomRun/JetPackRun/Debrief/Intro";

    struct Services {
        std::shared_ptr<IJetpackRunScoreScreenView> View;
        std::shared_ptr<::Brask::Tezra::Events::JetpackRunEventData> EventData;
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> Hatchling;
        std::shared_ptr<Player::ISlingshotController> Slingshot;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        // Optional: analytics, the ticket bar, and the out-of-tickets hint. Without an audio
        // manager the intro sound goes to the one bound to the audio port.
        std::shared_ptr<::Brask::Tezra::Audio::IAudioEventPoster> Sounds;
        std::shared_ptr<::Brask::Tezra::JetpackRun::Analytics::IJetpackRunAnalyticsLogger> Analytics;
        std::shared_ptr<::Brask::Tezra::Events::IEventTicketBar> TicketBar;
        std::function<void()> ShowOutOfTicketsAdvisory;
        // The end check after the score sequence: with both, the screen leaves by itself once the
        // server time is past `EventEnd` (the event's end minus its grace period).
        std::shared_ptr<Commons::Tick::ITimerService> Timer;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        Runtime::DateTime EventEnd;
    };

    // ArgumentNullException naming the first missing one of view, event data, hatchling,
    // slingshot and localisation.
    JetpackRunScoreScreenPresenter(Services services, JetpackRunScoreScreenViewContext context);
    // Takes its handlers back from the view.
    ~JetpackRunScoreScreenPresenter();
    JetpackRunScoreScreenPresenter(const JetpackRunScoreScreenPresenter&) = delete;
    JetpackRunScoreScreenPresenter& operator=(const JetpackRunScoreScreenPresenter&) = delete;

    // Fills and shows the view; the task ends with true when the screen has ended.
    Runtime::Task<bool> ShowAsync();
    bool HasTickets() const;
    void UpdateHighScore(int32_t score);
    bool HasEnded() const noexcept { return m_ended; }

private:
    void InitView(bool isHighScore);
    void SequenceEnded();
    void Close();
    void Start();
    void Finish();
    void EndCheck();
    void HideTicketBar();
    Runtime::Task<void> EndAfterTween(std::shared_ptr<bool> alive);

    Services m_services;
    JetpackRunScoreScreenViewContext m_context;
    bool m_ended = false;
    bool m_sequenceEnded = false;
    // The end check found the event over and is closing the screen.
    bool m_closingAtEnd = false;
    Commons::Tick::TimerHandle m_endCheck;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Runtime::TaskCompletionSource<bool> m_result;
};

}  // namespace Brask::Tezra::Events::JetpackRun
