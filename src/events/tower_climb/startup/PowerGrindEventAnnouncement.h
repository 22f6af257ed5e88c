#pragma once
// The full-screen popup that announces a running tower-climb event: the time left until the end of
// play (the event's end less its grace period), a close button and a go-to button. Both buttons
// play the popup's closing tween first. The popup reports its showing ("status" = "auto") and its
// closing (Close, or Consumed for the go-to) to the popup analytics; the showing's task completes
// when the popup has closed either way, and a go-to action runs only after that.
//
// One presenter and view per showing. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "events/core/analytics/LiveEventPopupDataProvider.h"
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::UI {
class ITimeLabelView;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
class TimeLabelView;
}  // namespace Brask::Tezra::UI::Components

namespace Brask::Tezra::PowerGrind::Startup {

using PowerGrindEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::PowerGrindEventConfiguration>>;

// What the caller hands in.
struct PowerGrindEventContext {
    PowerGrindEventPtr Event;
    // Runs after the popup closed through its go-to button; may be empty.
    std::function<void()> GoToAction;
    // The entry point reported to the analytics.
    std::string EntryPoint;
    // Opened automatically at start-up (the analytics source Auto, else Manual).
    bool HasShownOnStartup = false;
};

class IPowerGrindEventAnnouncementView {
public:
    virtual ~IPowerGrindEventAnnouncementView() = default;
    virtual const std::function<void()>& OnClose() const = 0;
    virtual void SetOnClose(std::function<void()> onClose) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual const std::function<void()>& OnGoTo() const = 0;
    virtual void SetOnGoTo(std::function<void()> onGoTo) = 0;
    // Null when the popup has none.
    virtual Tezra::UI::ITimeLabelView* TimeLabelView() = 0;
};

class PowerGrindEventAnnouncementPresenter final {
public:
    static constexpr const char* TIME_LEFT_LOCALIZATION_KEY = "PowerGrind-Popup-Time-Left";

    using TimeLabelPresenterMaker =
        std::function<std::shared_ptr<Tezra::UI::Components::ITimeLabelPresenter>(Tezra::UI::ITimeLabelView& view)>;

    // Sets the view's OnClose to Close and OnGoTo to GoToFeature, for as long as the presenter
    // lives. No analytics: nothing is reported. ArgumentNullException for a missing view or time
    // label maker, or a context without event.
    PowerGrindEventAnnouncementPresenter(std::shared_ptr<IPowerGrindEventAnnouncementView> view,
                                         TimeLabelPresenterMaker timeLabelPresenterFactory,
                                         PowerGrindEventContext context,
                                         std::shared_ptr<Tezra::Analytics::IPopupAnalytics> analytics);

    // Reports the showing, starts the countdown and the popup's show; completes (true) when the
    // popup has closed.
    Runtime::Task<bool> ShowAsync();
    // The view's callbacks.
    void GoToFeature();
    void Close();

private:
    void CleanUp();

    std::shared_ptr<IPowerGrindEventAnnouncementView> m_view;
    std::shared_ptr<Tezra::UI::Components::ITimeLabelPresenter> m_timeLabelPresenter;
    TimeLabelPresenterMaker m_timeLabelPresenterFactory;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    PowerGrindEventContext m_context;
    std::shared_ptr<Tezra::Analytics::IPopupAnalytics> m_analytics;
    Events::LiveEventPopupDataProvider m_liveEventPopupDataProvider;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The popup's component on its template.
class PowerGrindEventAnnouncementView final : public PowerGrind::UI::PowerGrindPopupView,
                                              public IPowerGrindEventAnnouncementView,
                                              public Tezra::UI::IPopupViewInitializable {
public:
    // Keeps the popup side and binds both buttons on the popup's interaction layer.
    void Initialize(Tezra::UI::IPopupView& popupView) override;

    const std::function<void()>& OnClose() const override { return m_onClose; }
    void SetOnClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    // InvalidOperationException before Initialize.
    Runtime::Task<bool> ShowAsync() override;
    const std::function<void()>& OnGoTo() const override { return m_onGoTo; }
    void SetOnGoTo(std::function<void()> onGoTo) override { m_onGoTo = std::move(onGoTo); }
    Tezra::UI::ITimeLabelView* TimeLabelView() override;

    // The buttons: the closing tween, then OnClose or OnGoTo when set.
    Runtime::Task<void> CloseClicked();
    Runtime::Task<void> GoToClicked();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("close", s.close);
        v("goTo", s.goTo);
        v("timeLabelView", s.timeLabelView);
    }
    Engine::Ref<Tezra::UI::GUI::Button> close;
    Engine::Ref<Tezra::UI::GUI::Button> goTo;
    Engine::Ref<Tezra::UI::Components::TimeLabelView> timeLabelView;

private:
    std::function<void()> m_onClose;
    std::function<void()> m_onGoTo;
};

// The view as the presenter holds it: an empty view once the component is destroyed (its showing
// then ends at once with false).
class PowerGrindEventAnnouncementViewAdapter final : public IPowerGrindEventAnnouncementView {
public:
    explicit PowerGrindEventAnnouncementViewAdapter(Engine::Ref<PowerGrindEventAnnouncementView> view)
        : m_view(std::move(view)) {}
    const std::function<void()>& OnClose() const override;
    void SetOnClose(std::function<void()> onClose) override;
    Runtime::Task<bool> ShowAsync() override;
    const std::function<void()>& OnGoTo() const override;
    void SetOnGoTo(std::function<void()> onGoTo) override;
    Tezra::UI::ITimeLabelView* TimeLabelView() override;

private:
    Engine::Ref<PowerGrindEventAnnouncementView> m_view;
};

class PowerGrindEventAnnouncementPresenterFactory {
public:
    // No stack: one over the UI core's full-screen popup stack, taken at each Create.
    explicit PowerGrindEventAnnouncementPresenterFactory(std::shared_ptr<Tezra::UI::IPopupStack> popupStack = nullptr);

    // The view created and initialised (not shown); the countdown over the service locator's
    // server time and localisation; the popup analytics from their factory.
    // InvalidOperationException when the popup cannot be made.
    std::shared_ptr<PowerGrindEventAnnouncementPresenter> Create(PowerGrindEventContext context);

private:
    std::shared_ptr<Tezra::UI::IPopupStack> m_popupStack;
};

void RegisterPowerGrindEventAnnouncementSceneComponents();

}  // namespace Brask::Tezra::PowerGrind::Startup
