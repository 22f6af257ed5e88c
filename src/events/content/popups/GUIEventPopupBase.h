#pragma once
// The base of every event popup: it counts down to the end of the event's play period on its
// timer labels, offers a go-to button that takes the player to the event's feature, and reports
// "popup_shown" and "popup_closed" for the event. OnClose is raised on every way out (back with
// the report, BackAfterTween, go-to).
//
// The go-to handler runs once per press: it is attached to the exit notification as a one-shot
// callback, and the press raises that notification at once, so the notification that ends the
// dismissal does not run it again (the Tower of Fortune launch and the state switch happen once).
// The go-to operation is finished on every path (after a state switch too), also when a step
// throws; a Tower of Fortune launch finishes it when it ends.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/system/GameState.h"
#include "engine/scene/Ref.h"
#include "events/content/popups/EventContent.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/GUIPopup.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
class IRezidEdUrereruLauncher;
}  // namespace Brask::Tezra::RezidEdUrereru
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::Events {
class LiveEventPopupDataProvider;
}

namespace Brask::Tezra::Events::Content {

class GUIEventPopupBase : public UI::GUIPopup {
public:
    static constexpr const char* kGoButtonKey = "Daily-Quest-Go-Button";
    static constexpr const char* kTimesUpKey = "Early-Bird-Offer-Popup-Times-Up";
    static constexpr const char* kStartScreenEntryPoint = "start_screen";

    // Left null, each is taken from the service locator at set-up (the game state: the state
    // machine's; the localisation: the process's store; the analytics: the factory's, only while
    // the locator has an analytics logger, player-state and session analytics, else none, with a
    // warning, and the popup reports nothing).
    struct Services {
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Analytics::IPopupAnalytics> PopupAnalytics;
        std::function<std::optional<::Code::System::GameState>()> CurrentGameState;
        std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> TowerOfFortune;
        std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> TowerOfFortuneLauncher;
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> Advisor;
    };

    GUIEventPopupBase();
    ~GUIEventPopupBase() override;

    // Before Init.
    void SetServices(Services services) { m_services = std::move(services); }

    // The text key before the time left; the scene may set another.
    std::string TimeLeftLocaKey = "Early-Bird-Offer-Popup-Time";

    // The context must be a GUIEventPopupBaseInitContext (ArgumentNullException naming "context"
    // otherwise).
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator, const std::string& overrideBackground,
              const std::string& overrideButtonLayout) override;
    using UI::GUIPopup::Init;

    virtual const std::function<void()>& OnClose() const { return m_onClose; }
    virtual void SetOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    virtual const std::function<void()>& OnSwitchStates() const { return m_onSwitchStates; }
    virtual void SetOnSwitchStates(std::function<void()> onSwitchStates) {
        m_onSwitchStates = std::move(onSwitchStates);
    }
    virtual void SpawnEventContent();
    // Reports the close with the interaction Close, then BackAfterTween.
    virtual std::shared_ptr<UI::UIOperation> CloseWithAnalytics();
    virtual void RegisterCountdownLabel(Engine::Widgets::Label* label);
    virtual void DisableBackButton();
    virtual std::optional<Analytics::PopupMetadata> OpenPopupAnalyticsMetaData() { return std::nullopt; }
    virtual std::optional<Analytics::PopupMetadata> ClosePopupAnalyticsMetaData() { return std::nullopt; }
    // OnClose, then the dismissal tween.
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    // Whether the labels show another text when the time left goes from `previous` to `current`:
    // the days part at a day or more, the hours part at an hour or more, the minutes or seconds
    // part at a minute or more, the seconds part below (never from below one second).
    static bool IsVisibleUnitChanged(Runtime::TimeSpan previous, Runtime::TimeSpan current);

    const std::shared_ptr<GUIEventPopupBaseInitContext>& Context() const { return m_context; }
    UI::GUI::Button* GoToButton() const { return m_goToButton.Get(); }
    const std::vector<Engine::Ref<Engine::Widgets::Label>>& TimerLabels() const { return m_timerLabels; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_goToButton", s.m_goToButton);
        v("m_goToButtonLabel", s.m_goToButtonLabel);
        v("m_timerLabels", s.m_timerLabels);
        v("TimeLeftLocaKey", s.TimeLeftLocaKey);
    }

protected:
    void SetupEventPopup(std::shared_ptr<GUIEventPopupBaseInitContext> context);
    void Update() override;
    std::string Localize(const std::string& key) const;
    const Services& ResolvedServices() const { return m_services; }

    Engine::Ref<UI::GUI::Button> m_goToButton;
    Engine::Ref<Engine::Widgets::Label> m_goToButtonLabel;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_timerLabels;

private:
    void ResolveServices();
    void RefreshCountdownLabels();
    void StartAnalytics();
    std::shared_ptr<UI::UIOperation> OnGoButtonClicked();
    void GoTo(const std::shared_ptr<UI::AsyncOperation>& goToOperation);
    void InvokeOnClose() const;

    Services m_services;
    std::shared_ptr<GUIEventPopupBaseInitContext> m_context;
    Runtime::DateTime m_endDate;
    Runtime::TimeSpan m_timeLeft;
    bool m_counting = false;
    std::function<void()> m_onClose;
    std::function<void()> m_onSwitchStates;
    std::shared_ptr<LiveEventPopupDataProvider> m_popupDataProvider;
};

}  // namespace Brask::Tezra::Events::Content
