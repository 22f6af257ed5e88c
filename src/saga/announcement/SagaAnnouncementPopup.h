#pragma once
// The saga announcement popup the start screen's start-up action shows: a pointing hand, the
// advisor's line, an OK button that takes the player to the saga map (through every scene
// component implementing ISagaAnnouncementClickHandler) and a close button; each press is logged
// as "saga_indication" with the showings counted so far.
//
// The start-up action starts ShowAsync without waiting for it and polls IsClosed, so the
// presenter watches its own showing: a showing that fails is logged and closes the popup.
//
// A presenter is made for one showing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::UI {
class IPopupView;
}
namespace Brask::Tezra::Saga {
class SagaAnnouncementPersistentData;
}

namespace Brask::Tezra::Saga::Announcement {

class ISagaAnnouncementPopupPresenter {
public:
    virtual ~ISagaAnnouncementPopupPresenter() = default;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // True once the popup was closed (ok or close button, or a failed showing) and its back-out
    // animation has ended.
    virtual bool IsClosed() const = 0;
};

class ISagaAnnouncementPopupPresenterFactory {
public:
    virtual ~ISagaAnnouncementPopupPresenterFactory() = default;
    // Null (logged) when the popup cannot be made.
    virtual std::shared_ptr<ISagaAnnouncementPopupPresenter> Create() = 0;
};

class SagaAnnouncementAnalytics {
public:
    static constexpr const char* EventName = "saga_indication";
    static constexpr const char* DescriptionKey = "description";
    static constexpr const char* StatusKey = "status";
    static constexpr const char* SuccessStatus = "success";
    static constexpr const char* ClosedStatus = "closed";

    // Without a logger nothing is sent; missing session or player-state analytics add no fields.
    SagaAnnouncementAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                              std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                              std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics);

    // The session fields, the player-state fields, then "status" and "description" (the count).
    void LogAnnouncementButtonOkClick(int32_t showsCount);
    void LogAnnouncementButtonCloseClick(int32_t showsCount);

private:
    void Log(const char* status, int32_t showsCount);

    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
};

class ISagaAnnouncementPopupView {
public:
    virtual ~ISagaAnnouncementPopupView() = default;
    virtual void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) = 0;
    virtual void SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

class SagaAnnouncementPopupPresenter final : public ISagaAnnouncementPopupPresenter,
                                             public std::enable_shared_from_this<SagaAnnouncementPopupPresenter> {
public:
    static constexpr const char* AdvisorTextKey = "MainScreen-AdvisoryBird-Text";
    static constexpr const char* AdvisorCharacter = "DarEzid";

    // Binds the view's buttons; the view must outlive the presenter's showing. Without the
    // advisor there is no line; without the data the logged count is 0.
    static std::shared_ptr<SagaAnnouncementPopupPresenter> Create(
        ISagaAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
        std::shared_ptr<SagaAnnouncementAnalytics> analytics,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> data);

    // Shows the popup, then the advisor's line until hidden. A failing showing is logged, and the
    // popup closes (IsClosed becomes true); the task itself does not fail. A popup taken off the
    // stack before it finished opening counts as closed, without the advisor's line.
    Runtime::Task<void> ShowAsync() override;
    bool IsClosed() const override { return m_isClosed; }

    SagaAnnouncementPopupPresenter(
        ISagaAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
        std::shared_ptr<SagaAnnouncementAnalytics> analytics,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> data);

private:
    // Hides the advisor and backs the popup out; false when the popup is already closing.
    Runtime::Task<bool> CloseAsync();
    Runtime::Task<void> OnOkClicked();
    Runtime::Task<void> OnCloseClicked();
    int32_t ShowsCount() const;

    ISagaAnnouncementPopupView* m_view;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
    std::shared_ptr<SagaAnnouncementAnalytics> m_analytics;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> m_data;
    bool m_closing = false;
    bool m_isClosed = false;
};

// Calls HandleSagaAnnouncementClick on every scene component implementing it, inactive ones too.
void CallSagaAnnouncementClickHandlers();

class SagaAnnouncementPopupPresenterFactory final : public ISagaAnnouncementPopupPresenterFactory {
public:
    using Interfaces = std::tuple<ISagaAnnouncementPopupPresenterFactory>;

    SagaAnnouncementPopupPresenterFactory(
        std::shared_ptr<UI::IPopupStack> popupStack, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
        std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
        std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
        std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> data);

    // Creates and initialises the view on the popup stack, not yet shown.
    std::shared_ptr<ISagaAnnouncementPopupPresenter> Create() override;

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
    std::shared_ptr<SagaAnnouncementAnalytics> m_analytics;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> m_data;
};

class SagaAnnouncementPopupView : public KXBehaviour,
                                  public ISagaAnnouncementPopupView,
                                  public UI::IPopupViewInitializableOf<> {
public:
    static constexpr const char* HandAnimationState = "HandTest";

    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }

    void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) override;
    void SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) override;
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonOk", s.m_buttonOk);
        v("m_buttonClose", s.m_buttonClose);
        v("m_handAnimator", s.m_handAnimator);
    }

    Engine::Ref<UI::GUI::Button> m_buttonOk;
    Engine::Ref<UI::GUI::Button> m_buttonClose;
    Engine::Ref<Engine::Animator> m_handAnimator;

protected:
    // Plays the hand's animation from its start.
    void Start() override;

private:
    void Bind(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick);

    UI::IPopupView* m_popupView = nullptr;
};

}  // namespace Brask::Tezra::Saga::Announcement
