// The more-info popup's frame: how far the player paged, the first-time and shared analytics of a
// launch, the has-seen flag, and a presenter that completes after the tween out or is cancelled
// with its view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/TaskCompletionSource.h"
#include "social/info_popup/InfoPopup.h"

namespace Brask::Tezra::Social {
namespace {

// A view without engine objects: the test plays the player by calling the stored callbacks and
// decides through the completion source when the tween ends.
class InfoPopupTestsView final : public IInfoPopupView {
public:
    void Show() override { ++shows; }
    // Hands out the task of the one completion source, so closing stays pending until the test
    // sets its result.
    Runtime::Task<void> BackAfterTweenAsync() override { return tween.Task(); }
    void SetBackClicked(std::function<void()> onBackClicked) override { back = std::move(onBackClicked); }
    void SetDestroyed(std::function<void()> onDestroyed) override { destroyed = std::move(onDestroyed); }
    int shows = 0;
    Runtime::TaskCompletionSource<void> tween;
    std::function<void()> back;
    std::function<void()> destroyed;
};

// Keeps the view created last, which is the test's only way to reach the callbacks the presenter
// registered on it.
class InfoPopupTestsViews final : public IInfoPopupViewFactory {
public:
    std::shared_ptr<IInfoPopupView> CreateView() override {
        view = std::make_shared<InfoPopupTestsView>();
        return view;
    }
    std::shared_ptr<InfoPopupTestsView> view;
};

class InfoPopupTestsFlag final : public IBoolRepository {
public:
    bool Get() override { return value; }
    void Set(bool set) override { value = set; }
    bool value = false;
};

// Records events in order; post-install calls are dropped because no test here looks at them.
class InfoPopupTestsLogger final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        events.emplace_back(name, fields);
    }
    void LogPostInstall(const std::string&) override {}
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

// Records only the overloads that take a context. A call to the plain string ones would leave the
// lists empty and fail the size checks.
class InfoPopupTestsPopups final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

// One launch with its collaborators, made afresh per case so that page maxima and events do not
// carry over. The launcher must stay the last member: its initialiser uses the ones above it.
struct InfoPopupTestsLaunch {
    std::shared_ptr<InfoPopupPageTracker> tracker = std::make_shared<InfoPopupPageTracker>();
    std::shared_ptr<InfoPopupTestsViews> views = std::make_shared<InfoPopupTestsViews>();
    std::shared_ptr<InfoPopupTestsLogger> logger = std::make_shared<InfoPopupTestsLogger>();
    std::shared_ptr<InfoPopupTestsFlag> flag = std::make_shared<InfoPopupTestsFlag>();
    InfoPopupLauncher launcher{
        std::make_shared<InfoPopupFactory>(views, flag),
        std::make_shared<InfoPopupFtueAnalytics>("bird_info_ftue", logger, nullptr, nullptr, tracker)};

    // Launches, pages through `pages`, closes; the fields logged.
    Analytics::AnalyticsFields Run(std::vector<int32_t> pages, bool isFtue) {
        Runtime::Task<void> launched = launcher.Launch(isFtue);
        tracker->SetTotalPages(3);
        for (int32_t page : pages) tracker->PageVisited(page);
        EXPECT_TRUE(flag->value) << "set as soon as it shows";
        // The steps are split to prove the order: back alone must leave the launch pending, and
        // only the finished tween completes it.
        views->view->back();
        EXPECT_FALSE(launched.IsCompleted()) << "not before the tween out";
        views->view->tween.SetResult();
        EXPECT_TRUE(launched.IsCompletedSuccessfully());
        EXPECT_EQ(logger->events.size(), 1u);
        // The expectation above does not stop the function, so an empty list has to be handled
        // before back() is called.
        return logger->events.empty() ? Analytics::AnalyticsFields{} : logger->events.back().second;
    }
};

TEST(InfoPopupTest, TheFirstTimeEventTellsHowFarThePlayerPaged) {
    struct Case {
        std::vector<int32_t> pages;
        bool isFtue;
        const char* stage;
        const char* complete;
        const char* trigger;
    };
    // The stage is the furthest page index plus one, and the event is complete when it reaches the
    // 3 pages. Pages 1, 0 give index 1, so stage "2" and "False"; 1, 2, 0 give "3" and "True"
    // although the player ended on the first page. No visit at all counts as page one. The trigger
    // depends on the launch argument alone.
    const Case cases[] = {
        {{}, true, "1", "False", "game"},
        {{1, 2}, false, "3", "True", "player"},
        {{1, 2, 0}, true, "3", "True", "game"},
        {{1, 0}, true, "2", "False", "game"},
    };
    for (const Case& c : cases) {
        InfoPopupTestsLaunch launch;
        const Analytics::AnalyticsFields fields = launch.Run(c.pages, c.isFtue);
        EXPECT_EQ(launch.logger->events.front().first, "bird_info_ftue");
        EXPECT_EQ(fields.at("tutorial_stage"), c.stage);
        EXPECT_EQ(fields.at("ftue_complete"), c.complete);
        EXPECT_EQ(fields.at("ftue_trigger"), c.trigger);
    }
    // A fresh tracker starts at index 0 with a total of 0, so stage 1 must not be taken for the
    // last page.
    InfoPopupPageTracker unreported;
    EXPECT_EQ(unreported.MaxPageIndex() + 1, 1);
    EXPECT_EQ(unreported.TotalPages(), 0) << "no count reported: \"1\" of 0 pages is not complete";
}

// The first half drives the shared analytics directly, with no launcher; the second drives a
// launcher that has neither analytics nor flag.
TEST(InfoPopupTest, TheSharedAnalyticsCloseWithTheFurthestPageAndALauncherWithoutAnalyticsStillWaits) {
    auto tracker = std::make_shared<InfoPopupPageTracker>();
    auto popups = std::make_shared<InfoPopupTestsPopups>();
    InfoPopupAnalytics analytics("flock_power_info", "pre_level", tracker, popups);
    analytics.LogPopupShown(true);
    // Going to page 1 and back to 0 leaves the furthest index at 1, which is reported as the page
    // number "2".
    tracker->PageVisited(1);
    tracker->PageVisited(0);
    analytics.LogPopupClosed(true);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].Context, "flock_power_info");
    EXPECT_EQ(popups->shown[0].EntryPoint, "pre_level");
    ASSERT_EQ(popups->closed.size(), 1u);
    EXPECT_EQ(popups->closed[0].Description, "2");
    EXPECT_EQ(popups->closed[0].Status, "Closed");
    EXPECT_FALSE(popups->closed[0].Details.has_value());

    auto views = std::make_shared<InfoPopupTestsViews>();
    InfoPopupLauncher bare(std::make_shared<InfoPopupFactory>(views), nullptr);
    Runtime::Task<void> launched = bare.Launch(false);
    EXPECT_EQ(views->view->shows, 1);
    views->view->back();
    // A second click while the tween is still pending must neither fail nor disturb the completion
    // that follows.
    views->view->back();
    views->view->tween.SetResult();
    EXPECT_TRUE(launched.IsCompletedSuccessfully());
}

// Destruction settles the task first; whatever the view reports later must leave it cancelled.
TEST(InfoPopupTest, APresenterWhoseViewIsDestroyedFirstIsCancelled) {
    auto views = std::make_shared<InfoPopupTestsViews>();
    // The factory is a temporary that is gone after this statement, so the presenter has to work
    // without it.
    std::shared_ptr<IInfoPopupPresenter> presenter = InfoPopupFactory(views).CreatePresenter();
    Runtime::Task<bool> shown = presenter->Show();
    views->view->destroyed();
    EXPECT_TRUE(shown.IsCanceled());
    views->view->back();
    views->view->tween.SetResult();
    EXPECT_TRUE(shown.IsCanceled()) << "a late tween out changes nothing";
}

}  // namespace
}  // namespace Brask::Tezra::Social
