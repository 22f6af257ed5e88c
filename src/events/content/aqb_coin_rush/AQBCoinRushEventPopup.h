#pragma once
// The announcement of a bootcamp coin rush on the start screen: the multiplier in words and as
// "x<n>", the time left to the event's end (its grace period included), and either a go-to into
// the bootcamp lobby with a back button, or a single OK when the call-to-action is switched off.
// Back and OK log the close as `Close`; the go-to closes the popup, then runs the context's go-to
// and logs `Success`.
//
// One presenter and view per showing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::Events {
class LiveEventPopupDataProvider;
}

namespace Brask::Tezra::Events::AQBCoinRush {

class ICoinRushLocalizationProvider;

struct AQBCoinRushEventContext {
    std::shared_ptr<const GameServer::Common::Models::Events::Event> Event;
    bool IsGoToEnabled = false;
    std::function<void()> GoToAction;
    std::string EntryPoint;
    bool HasShownOnStartup = false;
};

class IAQBCoinRushEventPopupView {
public:
    using Callback = std::function<void()>;

    virtual ~IAQBCoinRushEventPopupView() = default;
    // Back, or OK in the OK flow.
    virtual void SetOnClose(Callback callback) = 0;
    // After the go-to button closed the popup.
    virtual void SetOnGoTo(Callback callback) = 0;
    // When the view is destroyed.
    virtual void SetOnTearDown(Callback callback) = 0;
    virtual void SetMessage(const std::string& topMessage, const std::string& multiplier) = 0;
    // Completes once the popup has closed.
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
    // Go-to and back shown, OK hidden.
    virtual void SetupGoToFlowButtons() = 0;
    // OK shown, go-to and back hidden.
    virtual void SetupOkFlowButtons() = 0;
};

class AQBCoinRushEventPopupPresenter final : public std::enable_shared_from_this<AQBCoinRushEventPopupPresenter> {
public:
    static constexpr const char* MESSAGE_KEY = "AQB-Coin-Craze-Popup-SubHeader";
    static constexpr const char* TIMER_KEY = "Early-Bird-Offer-Popup-Time";

    // Hooks itself to the view (weakly). Without popup analytics the shows and closes are not
    // logged. ArgumentNullException without a view, time label, localisation or event.
    static std::shared_ptr<AQBCoinRushEventPopupPresenter> Create(
        std::shared_ptr<IAQBCoinRushEventPopupView> view,
        std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabelPresenter,
        std::shared_ptr<ICoinRushLocalizationProvider> localizationProvider, AQBCoinRushEventContext context,
        Runtime::DateTime eventEndTime, std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    ~AQBCoinRushEventPopupPresenter();

    // Ends when the popup has closed. The multiplier must be above 1 (see IsCoinRushActive).
    Runtime::Task<void> Show(int32_t multiplier);
    std::string GetMessage(int32_t multiplier);
    void StartTimerLabel();
    void OnGoToAction();
    void OnClose();
    // Stops the time label.
    void Cleanup();

private:
    struct Token {};

public:
    // Use Create.
    AQBCoinRushEventPopupPresenter(Token, std::shared_ptr<IAQBCoinRushEventPopupView> view,
                                   std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabelPresenter,
                                   std::shared_ptr<ICoinRushLocalizationProvider> localizationProvider,
                                   AQBCoinRushEventContext context, Runtime::DateTime eventEndTime,
                                   std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    AQBCoinRushEventPopupPresenter(const AQBCoinRushEventPopupPresenter&) = delete;
    AQBCoinRushEventPopupPresenter& operator=(const AQBCoinRushEventPopupPresenter&) = delete;

private:
    void InitializeAnalytics();
    void LogClosed(bool success);

    std::shared_ptr<IAQBCoinRushEventPopupView> m_view;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_timeLabelPresenter;
    std::shared_ptr<ICoinRushLocalizationProvider> m_localizationProvider;
    AQBCoinRushEventContext m_context;
    Runtime::DateTime m_eventEndTime;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    std::unique_ptr<LiveEventPopupDataProvider> m_popupData;
    bool m_closeLogged = false;
};

}  // namespace Brask::Tezra::Events::AQBCoinRush

namespace Brask::Tezra::Events::AQBCoinRush {

struct AQBCoinRushEventPopupFactory {
    // Shows the announcement view on the full-screen popup stack and builds its presenter over the
    // server clock, counting to `eventEndTime`; none when there is no stack or the view's template
    // cannot be made.
    static std::shared_ptr<AQBCoinRushEventPopupPresenter> CreatePresenter(Runtime::DateTime eventEndTime,
                                                                           AQBCoinRushEventContext context);
};

}  // namespace Brask::Tezra::Events::AQBCoinRush
