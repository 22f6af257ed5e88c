/*
 * Drives one PellickAppTracker through a backend hub whose analytics service stores the names of
 * post-install events, and checks which names come out for completed levels, a purchase and a
 * Facebook sign-in. The reported level lives in the device preferences, so the fixture gives each
 * test an empty data folder and unloads the preferences before and after it. SetUp must hand the
 * recorder to the factory before a test body calls the tracker, since the hub is made earlier,
 * while the members are built.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics_hub/apptracker/AppTrackers.h"
#include "backend/tests/BackendTestSupport.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

namespace fs = std::filesystem;

class AppTrackerTestsRecordingVantorAnalytics final : public ::Vantor::IAnalytics {
public:
    void Log(const std::string&, const ::Vantor::EventParameters&) override {}
    void LogPostInstallEvent(const std::string& eventName) override { postInstalls.push_back(eventName); }
    std::vector<std::string> postInstalls;
};

// Fresh device preferences in a folder of their own, and a backend hub whose
// analytics service records.
class AppTrackerTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezra-apptracker-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer itself, so pattern holds the real folder name
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Engine::Application::SetPersistentDataPath(m_folder.string());
        Engine::PlayerPrefs::Unload();
        factory->analytics = analytics;
    }
    void TearDown() override {
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        fs::remove_all(m_folder);
    }

    std::shared_ptr<AppTrackerTestsRecordingVantorAnalytics> analytics =
        std::make_shared<AppTrackerTestsRecordingVantorAnalytics>();
    std::shared_ptr<BackendTests::FakeServiceFactory> factory = std::make_shared<BackendTests::FakeServiceFactory>();
    PellickAppTracker tracker{BackendTests::MakeHub(factory)};
    fs::path m_folder;
};

TEST_F(AppTrackerTests, MilestoneLevelsArePostedOnceInOrderAndTheHighestLevelIsStored) {
    // Levels 1 and 2 are milestones and post; 3 only raises the stored level. The repeated 3 and
    // the lower 2 then post nothing and leave the store at 3.
    for (int32_t level : {1, 2, 3, 3, 2}) tracker.TrackCompletedLevel(level);
    EXPECT_EQ(analytics->postInstalls, (std::vector<std::string>{"PlayerProgress1", "PlayerProgress2"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PellickAppTracker::KeyForReportedLevelID), 3);
}

TEST_F(AppTrackerTests, AMilestoneBelowAReportedLevelIsNeverPostedAndHighLevelsOnlyRaiseTheStore) {
    tracker.TrackCompletedLevel(12);
    // With 12 already stored, level 10 is too low to post and does not pull the store down.
    tracker.TrackCompletedLevel(10);
    EXPECT_TRUE(analytics->postInstalls.empty());
    EXPECT_EQ(PellickAppTracker::ReportedLevel(), 12);
    // 50 is above the stored 12 and is a milestone, so it posts; 51 posts nothing but still
    // becomes the stored level.
    tracker.TrackCompletedLevel(50);
    tracker.TrackCompletedLevel(51);
    EXPECT_EQ(analytics->postInstalls, (std::vector<std::string>{"PlayerProgress50"}));
    EXPECT_EQ(PellickAppTracker::ReportedLevel(), 51);
}

TEST_F(AppTrackerTests, ASocialSignInPostsSignupAndPurchasesNothing) {
    tracker.TrackPurchase(0.99f, "USD");
    tracker.TrackFacebookSignIn();
    EXPECT_EQ(analytics->postInstalls, (std::vector<std::string>{"Signup"}));
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
