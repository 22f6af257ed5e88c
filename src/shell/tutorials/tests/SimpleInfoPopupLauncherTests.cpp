// The info popup launcher over recorded more-info popups: each launch names its type, header and
// analytics key, counts pages with a tracker of its own and ends when its popup closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/tutorials/SimpleInfoPopupLauncher.h"

namespace Brask::Tezra::MoreInfoPopup::UI {
namespace {

// Stands in for the popup service. It stores what each launch asked for and hands back a task that
// stays open until the test completes it, which lets a test decide when a popup closes.
class RecordedPopups final : public Social::IMoreInfoPopups {
public:
    ~RecordedPopups() override {
        // Ends launches still waiting on a popup. TrySetResult is used because a test may have
        // completed some of these already.
        for (auto& open : opened) open.closed.TrySetResult();
    }
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest) override {
        // Marks the test as failed but returns a finished task, so the launch can still end.
        ADD_FAILURE() << "a launch passes its page tracker";
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request,
                                  std::shared_ptr<Social::InfoPopupPageTracker> tracker) override {
        // Growing the vector may move earlier entries, so a reference to one must not be held
        // across another launch.
        opened.push_back({std::move(request), std::move(tracker), {}});
        return opened.back().closed.Task();
    }
    struct Open {
        Social::MoreInfoPopupRequest request;
        std::shared_ptr<Social::InfoPopupPageTracker> tracker;
        Runtime::TaskCompletionSource<void> closed;
    };
    std::vector<Open> opened;
};

TEST(SimpleInfoPopupLauncherTests, ALaunchOpensItsTypeWithItsHeaderAndEndsWhenThePopupCloses) {
    auto popups = std::make_shared<RecordedPopups>();
    SimpleInfoPopupLauncher launcher(popups);
    Runtime::Task<void> launch =
        launcher.Launch("PigsTreasureTroveInfo", "treasure_trove_info", "TreasureTrove-Header");
    ASSERT_EQ(popups->opened.size(), 1u);
    const Social::MoreInfoPopupRequest& request = popups->opened[0].request;
    // Pins the numeric value as well as the name lookup, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int32_t>(request.Type), 22);
    EXPECT_EQ(request.HeaderKey, "TreasureTrove-Header");
    EXPECT_EQ(request.AnalyticsName, "treasure_trove_info");
    EXPECT_FALSE(request.FirstTime);
    EXPECT_FALSE(launch.IsCompleted());
    // No loop is stepped: completing the popup's task has to finish the launch synchronously.
    popups->opened[0].closed.SetResult();
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
}

TEST(SimpleInfoPopupLauncherTests, TwoLaunchesCountTheirPagesApart) {
    auto popups = std::make_shared<RecordedPopups>();
    SimpleInfoPopupLauncher launcher(popups);
    Runtime::Task<void> first = launcher.Launch("SeasonPassInfo", "a", "h");
    // Reports page 3 of 3 on the first tracker before the second launch exists, so a shared
    // tracker would show up there as a highest page of 3 instead of 0.
    popups->opened[0].tracker->PageShown(3, 3);
    Runtime::Task<void> second = launcher.Launch("SeasonPassInfo", "a", "h");
    ASSERT_EQ(popups->opened.size(), 2u);
    ASSERT_NE(popups->opened[1].tracker, nullptr);
    EXPECT_NE(popups->opened[1].tracker, popups->opened[0].tracker);
    EXPECT_EQ(popups->opened[1].tracker->HighestPage(), 0);
    EXPECT_FALSE(popups->opened[1].tracker->ReachedLastPage());
    EXPECT_TRUE(popups->opened[0].tracker->ReachedLastPage());
}

TEST(SimpleInfoPopupLauncherTests, ATypeNameOutsideTheInfoTypesFaultsTheLaunchAndShowsNothing) {
    auto popups = std::make_shared<RecordedPopups>();
    SimpleInfoPopupLauncher launcher(popups);
    // The names cover a missing suffix, wrong letter case and the number behind a valid type, so
    // matching is exact and digits are not accepted as a type.
    for (const char* name : {"PigsTreasureTrove", "pigstreasuretroveinfo", "22", ""}) {
        Runtime::Task<void> launch = launcher.Launch(name, "a", "h");
        ASSERT_TRUE(launch.IsFaulted()) << name;
        try {
            // The launch does not throw; it returns a faulted task. The error arrives wrapped in
            // an aggregate, so the inner exception is rethrown to check its type.
            std::rethrow_exception(launch.Exception());
        } catch (const Runtime::AggregateException& error) {
            ASSERT_EQ(error.InnerExceptions().size(), 1u);
            EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[0]), Runtime::ArgumentException);
        }
    }
    EXPECT_TRUE(popups->opened.empty());
    EXPECT_EQ(SimpleInfoPopupLauncher::ParseType("NoAdsOfferInfo"), Social::InfoPopupType::NoAdsOfferInfo);
    // A valid name need not end in Info; what counts is that it matches an entry in full.
    EXPECT_EQ(SimpleInfoPopupLauncher::ParseType("ClanStreakEvent"), Social::InfoPopupType::ClanStreakEvent);
}

}  // namespace
}  // namespace Brask::Tezra::MoreInfoPopup::UI
