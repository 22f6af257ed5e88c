#pragma once
// The paged information popup's frame: a presenter that shows the popup view and completes once
// the view has tweened out (cancelled when the view is destroyed first), a factory that binds the
// view's back click to the presenter, a launcher that ties it to analytics, and the two analytics
// flavours (the shared popup analytics, or a first-time event with how far the player paged).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Social {

// The popup's view as the presenter drives it.
class IInfoPopupView {
public:
    virtual ~IInfoPopupView() = default;
    // Starts showing; not awaited.
    virtual void Show() = 0;
    // Completes when the view has tweened out.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetBackClicked(std::function<void()> onBackClicked) = 0;
    // Called once when the view is destroyed.
    virtual void SetDestroyed(std::function<void()> onDestroyed) = 0;
};

class IInfoPopupViewFactory {
public:
    virtual ~IInfoPopupViewFactory() = default;
    virtual std::shared_ptr<IInfoPopupView> CreateView() = 0;
};

// A flag kept by its feature (whether the player has seen the first-time popup).
class IBoolRepository {
public:
    virtual ~IBoolRepository() = default;
    virtual bool Get() = 0;
    virtual void Set(bool value) = 0;
};

class IInfoPopupPresenter {
public:
    virtual ~IInfoPopupPresenter() = default;
    // Completes with true when the popup has closed.
    virtual Runtime::Task<bool> Show() = 0;
};

class InfoPopupPresenter final : public IInfoPopupPresenter, public std::enable_shared_from_this<InfoPopupPresenter> {
public:
    // ArgumentNullException without a view.
    InfoPopupPresenter(std::shared_ptr<IInfoPopupView> view, std::shared_ptr<IBoolRepository> hasSeenInfoPopupFtue);

    // Sets the has-seen flag as soon as the popup shows.
    Runtime::Task<bool> Show() override;
    // The back click: the view's tween out, then the completion.
    void Close();
    // The view has gone: a pending completion is cancelled.
    void ViewDestroyed();

private:
    static Runtime::Task<void> CloseAsync(std::shared_ptr<InfoPopupPresenter> self);

    std::shared_ptr<IInfoPopupView> m_view;
    std::shared_ptr<IBoolRepository> m_hasSeenInfoPopupFtueRepository;
    Runtime::TaskCompletionSource<bool> m_taskCompletionSource;
    bool m_closing = false;
};

class IInfoPopupFactory {
public:
    virtual ~IInfoPopupFactory() = default;
    virtual std::shared_ptr<IInfoPopupPresenter> CreatePresenter() = 0;
};

class InfoPopupFactory final : public IInfoPopupFactory {
public:
    // ArgumentNullException without a view factory; the repository may be null.
    InfoPopupFactory(std::shared_ptr<IInfoPopupViewFactory> viewFactory,
                     std::shared_ptr<IBoolRepository> hasSeenInfoPopupFtue = nullptr);
    std::shared_ptr<IInfoPopupPresenter> CreatePresenter() override;

private:
    std::shared_ptr<IInfoPopupViewFactory> m_viewFactory;
    std::shared_ptr<IBoolRepository> m_hasSeenInfoPopupFtueRepository;
};

class IInfoPopupAnalytics {
public:
    virtual ~IInfoPopupAnalytics() = default;
    virtual void LogPopupShown(bool isFtue) = 0;
    virtual void LogPopupClosed(bool isFtue) = 0;
};

class InfoPopupLauncher final : public IInfoPopupLauncher {
public:
    // ArgumentNullException without a factory; analytics may be null.
    InfoPopupLauncher(std::shared_ptr<IInfoPopupFactory> infoPopupFactory,
                      std::shared_ptr<IInfoPopupAnalytics> analytics);
    Runtime::Task<void> Launch(bool isFtue) override;

private:
    std::shared_ptr<IInfoPopupFactory> m_infoPopupFactory;
    std::shared_ptr<IInfoPopupAnalytics> m_analytics;
};

// The shared popup analytics: shown with the context and entry point; closed with the furthest
// page number as its description and the status "Closed".
class InfoPopupAnalytics final : public IInfoPopupAnalytics {
public:
    InfoPopupAnalytics(std::string context, std::string entryPoint, std::shared_ptr<IInfoPopupPageTracker> pageTracker,
                       std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    void LogPopupShown(bool isFtue) override;
    void LogPopupClosed(bool isFtue) override;

private:
    std::string m_context;
    std::string m_entryPoint;
    std::shared_ptr<IInfoPopupPageTracker> m_pageTracker;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
};

// One event when the popup closes: the session and player-state fields, "ftue_trigger" ("game"
// for a first-time popup, else "player"), "tutorial_stage" (the furthest page number) and
// "ftue_complete" ("True" once the last page was reached).
class InfoPopupFtueAnalytics final : public IInfoPopupAnalytics {
public:
    InfoPopupFtueAnalytics(std::string eventKey, std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                           std::shared_ptr<Analytics::IPlayerStateAnalytics> playerAnalytics,
                           std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                           std::shared_ptr<IInfoPopupPageTracker> pageTracker);
    void LogPopupShown(bool) override {}
    void LogPopupClosed(bool isFtue) override;

private:
    std::string m_eventKey;
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerAnalytics;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<IInfoPopupPageTracker> m_pageTracker;
};

}  // namespace Brask::Tezra::Social
