#pragma once
// A home button with a countdown to an end date. Once initialised it refreshes its countdown label
// each frame (when the seconds change) and, on the first frame whose time left is zero or less,
// runs its completion callback once and closes, whether the time ran out during a frame or
// between two.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "ui/windows/StagebindWidgetBase.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Social::Home {

// The texts of a countdown: the span's own text and the localised keys around it.
class ITimeLabelTextProvider {
public:
    virtual ~ITimeLabelTextProvider() = default;
    virtual std::string Countdown(Runtime::TimeSpan timeLeft) = 0;
    virtual std::string Localize(const std::string& key) = 0;
    // The localised key with the text as its first argument.
    virtual std::string Format(const std::string& key, const std::string& text) = 0;
};

class TimeLabelTextProvider final : public ITimeLabelTextProvider {
public:
    explicit TimeLabelTextProvider(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::string Countdown(Runtime::TimeSpan timeLeft) override;
    std::string Localize(const std::string& key) override;
    std::string Format(const std::string& key, const std::string& text) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class ITimedButton {
public:
    virtual ~ITimedButton() = default;
    virtual void InitializeTimer(std::shared_ptr<ITimeLabelTextProvider> timeLabelTextProvider,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 Runtime::DateTime endDate, bool localTime, std::string localisationKey,
                                 std::function<void()> countdownCompleteCallback, bool updateVisually,
                                 bool canShowTimer) = 0;
    virtual void SetLabelActive(bool active) = 0;
};

class TimedButtonWidgetBase : public UI::Windows::StagebindWidgetBase, public virtual ITimedButton {
public:
    void InitializeTimer(std::shared_ptr<ITimeLabelTextProvider> timeLabelTextProvider,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, Runtime::DateTime endDate,
                         bool localTime, std::string localisationKey, std::function<void()> countdownCompleteCallback,
                         bool updateVisually, bool canShowTimer) override;
    void SetLabelActive(bool active) override;
    // End date minus the server clock (local or server time); zero before initialisation.
    Runtime::TimeSpan TimeLeft() const;
    virtual void UpdateCountdownLabel();
    // Forgets the callback and deactivates the button.
    virtual void Close();

    Runtime::DateTime EndDate;
    bool IsLocalTime = false;
    std::string LocalisationKey;
    std::function<void()> CountdownCompleteCallback;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("countdownLabel", s.countdownLabel);
        v("backgroundStripe", s.backgroundStripe);
    }

    Engine::Ref<Engine::Widgets::Label> countdownLabel;
    Engine::Ref<Engine::GameObject> backgroundStripe;

protected:
    void Update() override;
    ITimeLabelTextProvider* TimeLabelTexts() const { return _timeLabelTextProvider.get(); }
    Commons::ServerTime::IServerTime* ServerTime() const { return _serverTime.get(); }

private:
    bool _updateVisually = true;
    std::shared_ptr<ITimeLabelTextProvider> _timeLabelTextProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> _serverTime;
    Runtime::TimeSpan _oldTimeLeft;
    bool _initialized = false;
};

}  // namespace Brask::Tezra::Social::Home
