#pragma once
// Countdown labels and time texts. TimeLabelPresenter counts down to an end time on the server clock,
// writes the remaining time into its view once a second and runs an expiry function; screens get
// presenters from TimeLabelPresenterFactory. TimeLabelTextProvider and TimeLeftHelper build the
// duration texts (GUIHelper's time functions build on them).
//
// The view interface is declared with the client commons (bootstrap/ports/ui/TimeLabelView.h),
// whose label adapter implements it too.
//
// Main thread only: the update loop waits on the engine clock.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/ports/ui/TimeLabelView.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Engine::UI {
class Text;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class ILocale;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::UI::Components {

using Localization = Frameworks::Localization::ILocalizationAdapter;

// A time label over a toolkit label: SetEnabled switches the label's object.
class TimeLabelView final : public Engine::Behaviour, public ITimeLabelView {
public:
    void SetLabel(Engine::Widgets::Label* label);
    Runtime::CancellationToken DestroyCancellationToken() const override;
    void SetText(std::string text) override;
    void SetEnabled(bool enabled) override;

private:
    Engine::Ref<Engine::Widgets::Label> m_uiLabel;
};

// The same over an engine-UI text.
class TimeTextLabelView final : public Engine::Behaviour, public ITimeLabelView {
public:
    void SetTextComponent(Engine::UI::Text* text);
    Runtime::CancellationToken DestroyCancellationToken() const override;
    void SetText(std::string text) override;
    void SetEnabled(bool enabled) override;

private:
    Engine::Ref<Engine::UI::Text> m_text;
};

// The countdown text of a span: "Time-Counter-Days-Hours" (days, hours) from one day, "m:ss" under an
// hour, else "Time-Counter-Hours-Minutes" (hours, minutes).
class TimeLabelTextProvider {
public:
    explicit TimeLabelTextProvider(std::shared_ptr<Localization> localization);
    std::string Get(Runtime::TimeSpan timeSpan) const;
    static std::string Get(Localization& localization, Runtime::TimeSpan timeSpan);

private:
    std::shared_ptr<Localization> m_localization;
};

class TimeLeftHelper {
public:
    // The first non-zero of days, hours, minutes, seconds, counted one up ("3 Hours" for 2 h 10 min,
    // also for exact values: 3 days read 4); "1" and "Time-Duration-Second" for a zero span.
    static std::string GetLocalized(Runtime::TimeSpan timeLeft, Localization& localization,
                                    Frameworks::Localization::ILocale& locale);
};

class ITimeLabelPresenter {
public:
    using OnExpired = std::function<void()>;
    using OnExpiredShouldStop = std::function<bool()>;

    virtual ~ITimeLabelPresenter() = default;
    virtual bool IsTimeExpired() const = 0;
    virtual bool IsPastTime(Runtime::DateTime dateTime) const = 0;
    virtual void StartUpdate(OnExpired onExpired) = 0;
    virtual void StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) = 0;
    virtual void StartUpdate(Runtime::DateTime endTime) = 0;
    virtual void StartUpdateUntil(OnExpiredShouldStop onExpiredShouldStop) = 0;
    virtual void StartUpdateUntil(Runtime::DateTime endTime, OnExpiredShouldStop onExpiredShouldStop) = 0;
    virtual void StopUpdate() = 0;
    virtual void SetTimerLocalizationKey(const std::string& key) = 0;
    virtual void SetOnTimeExpiredKey(std::optional<std::string> key) = 0;
    virtual void SetDisableLabelOnStop(bool disable) = 0;
    virtual void SetTimerWithoutDescription() = 0;
    // Completes (true) at the first expiry, after which the expiry key's text shows; ends cancelled
    // when the countdown stops before (StopUpdate, another run, the view destroyed).
    virtual Runtime::Task<bool> RunUntilExpiredAsync(const std::string& localizationKey, Runtime::DateTime endDate,
                                                     const std::string& expiredKey = "") = 0;
};

class TimeLabelPresenter final : public ITimeLabelPresenter, public std::enable_shared_from_this<TimeLabelPresenter> {
public:
    static constexpr const char* TIME_LEFT_KEY = "Daily-Quests-Popup-Time-Left";
    static constexpr const char* NO_LABEL_KEY = " ";

    // The view must outlive the presenter or be destroyed first (its token then fires).
    TimeLabelPresenter(std::shared_ptr<Localization> localizationAdapter,
                       std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, ITimeLabelView& timeLabelView,
                       bool removePrefix = false);
    ~TimeLabelPresenter() override;

    bool IsTimeExpired() const override;
    bool IsPastTime(Runtime::DateTime dateTime) const override;
    void StartUpdate(OnExpired onExpired) override;
    void StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) override;
    void StartUpdate(Runtime::DateTime endTime) override;
    void StartUpdateUntil(OnExpiredShouldStop onExpiredShouldStop) override;
    void StartUpdateUntil(Runtime::DateTime endTime, OnExpiredShouldStop onExpiredShouldStop) override;
    void StopUpdate() override;
    void SetTimerLocalizationKey(const std::string& key) override;
    void SetOnTimeExpiredKey(std::optional<std::string> key) override { m_onTimeExpiredKey = std::move(key); }
    void SetDisableLabelOnStop(bool disable) override { m_disableLabelOnStop = disable; }
    void SetTimerWithoutDescription() override { m_timeLeftKey = NO_LABEL_KEY; }
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string& localizationKey, Runtime::DateTime endDate,
                                             const std::string& expiredKey = "") override;

    void SetEndTime(Runtime::DateTime endTime) { m_endTime = endTime; }
    bool IsRunning() const { return m_tokenSource != nullptr; }

private:
    bool IsViewDestroyed() const { return m_viewDestructionCancellationToken.IsCancellationRequested(); }
    Runtime::Task<void> UpdateLoop(std::shared_ptr<Runtime::CancellationTokenSource> tokenSource);
    void Tick();
    void ShowTime(Runtime::TimeSpan remaining);
    void EndPendingRun();

    std::shared_ptr<Localization> m_localizationAdapter;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    ITimeLabelView& m_timeLabelView;
    Runtime::CancellationToken m_viewDestructionCancellationToken;
    bool m_removePrefix = false;
    std::string m_timeLeftKey = TIME_LEFT_KEY;
    Runtime::DateTime m_endTime;
    OnExpiredShouldStop m_onTimeExpiredShouldStop;
    bool m_disableLabelOnStop = false;
    std::optional<std::string> m_onTimeExpiredKey;
    std::shared_ptr<Runtime::CancellationTokenSource> m_tokenSource;
    // The task of the running RunUntilExpiredAsync, until it completes.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_runCompletion;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class TimeLabelPresenterFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<Localization>>;

    TimeLabelPresenterFactory(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                              std::shared_ptr<Localization> localizationAdapter);

    std::shared_ptr<TimeLabelPresenter> Create(ITimeLabelView& view) const;
    std::shared_ptr<TimeLabelPresenter> Create(ITimeLabelView& view, bool removePrefix) const;
    // Disables the label on stop; an empty key means TIME_LEFT_KEY.
    std::shared_ptr<TimeLabelPresenter> Create(ITimeLabelView& view, Runtime::DateTime endTime,
                                               const std::string& timeLeftKey = "") const;

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Localization> m_localizationAdapter;
};

}  // namespace Brask::Tezra::UI::Components
