// The winning streak's helpers: the boosters analytics text, the information popup's launch and
// has-seen flag, and the booster overlay's header and icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/persistence/IRepository.h"
#include "player/sections/saga/config/BoosterConfiguration.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/quests/WinningStreakHelpers.h"
#include "saga/tests/KeyLocalization.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Saga::Streak {
namespace {

// Covers three small helpers of the winning streak, each through its public calls and with fakes
// that record what they receive. The analytics text is a constant empty string. The launcher sends
// one popup request, sets a flag in a repository and finishes when the popup's task does. The
// overlay presenter looks up a booster in the configuration, fills in header and icon if it finds
// an entry, and shows the overlay either way.
TEST(WinningStreakHelpersTest, TheBoostersAnalyticsTextIsEmptyForEveryLevel) {
    for (const char* level : {"", "level1", "level260"}) {
        for (Run::RunType type : {Run::RunType::Normal, Run::RunType::Boss, Run::RunType::ScoreLevel}) {
            EXPECT_EQ(BoosterAnalyticsStringProvider::GetAvailableBoostersStringForLevel(level, type), "");
        }
    }
}

struct Flags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // A key that was never set reads as false, because the map's operator[] inserts a default
    // value.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::unordered_map<std::string, bool> values;
};

struct Popups final : Social::IMoreInfoPopups {
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        requests.push_back(request);
        // The task stays pending until the test completes closed, which lets the test look at the
        // state while the popup is open.
        return closed.Task();
    }
    std::vector<Social::MoreInfoPopupRequest> requests;
    Runtime::TaskCompletionSource<void> closed;
};

TEST(WinningStreakHelpersTest, TheInfoPopupSetsItsFlagOnceShownAndTheLaunchEndsWhenItCloses) {
    auto flags = std::make_shared<Flags>();
    auto popups = std::make_shared<Popups>();
    SagaWinningStreakInfoPopupLauncher launcher(popups, flags);
    EXPECT_FALSE(flags->GetValue("hasSeenSagaWinningStreakInfo"));
    // Launch runs as far as its wait for the popup within this call, so the request can be checked
    // straight away. The argument true comes back as FirstTime.
    Runtime::Task<void> launch = launcher.Launch(true);
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(static_cast<int>(popups->requests[0].Type), 14);
    EXPECT_EQ(popups->requests[0].HeaderKey, "Saga-Winning-Streak-Header");
    EXPECT_EQ(popups->requests[0].AnalyticsName, "saga_streak_ftue");
    EXPECT_TRUE(popups->requests[0].FirstTime);
    // The flag is set while the popup is still open, so it does not depend on the player closing
    // it.
    EXPECT_TRUE(flags->GetValue("hasSeenSagaWinningStreakInfo"));
    EXPECT_FALSE(launch.IsCompleted());
    popups->closed.SetResult();
    EXPECT_TRUE(launch.IsCompleted());
}

struct Overlay final : IBoosterActivatedOverlayView {
    void Show() override { ++shown; }
    void SetHeader(const std::string& text) override { header = text; }
    void SetBoosterSprite(const std::string& spriteName) override { sprite = spriteName; }
    // The marker tells a setter that was never called from one called with an empty text.
    std::string header = "<unset>";
    std::string sprite = "<unset>";
    int shown = 0;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(WinningStreakHelpersTest, TheOverlayNamesTheBoosterAndShowsItsIconOrShowsUnchangedWithoutAnEntry) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<BoosterConfiguration>>();
    auto localization = std::make_shared<SagaTests::KeyLocalization>();
    auto overlay = std::make_shared<Overlay>();
    BoosterActivatedOverlayPresenter(overlay, Booster::PigInflater, configuration, localization).Show();
    // The key localisation returns the key itself with any argument after a bar. The name key is
    // resolved first and then passed as the argument of the activation text, hence the two keys
    // joined.
    EXPECT_EQ(overlay->header, "Saga-Winning-Streak-Booster-Activation1|Saga-Winning-Streak-Booster-Name3");
    EXPECT_EQ(overlay->sprite, "booster_icon_piginflator");
    EXPECT_EQ(overlay->shown, 1);

    // The activation text's pattern takes the booster's localised name, not its key.
    auto texts = std::make_shared<UI::Tests::TableLocalization>();
    // With real texts the pattern's {0} is replaced by "Golden Pig", the text found under the name
    // key.
    texts->texts = {{"Saga-Winning-Streak-Booster-Activation1", "{0} activated!"},
                    {"Saga-Winning-Streak-Booster-Name2", "Golden Pig"}};
    auto named = std::make_shared<Overlay>();
    BoosterActivatedOverlayPresenter(named, Booster::GoldenPig, configuration, texts).Show();
    EXPECT_EQ(named->header, "Golden Pig activated!");

    // Empties the configuration shared by the cases above, so this case has to come last. With no
    // entry neither setter is called, yet Show still runs once.
    configuration->value.Boosters = {};
    auto bare = std::make_shared<Overlay>();
    BoosterActivatedOverlayPresenter(bare, Booster::GoldenPig, configuration, localization).Show();
    EXPECT_EQ(bare->header, "<unset>");
    EXPECT_EQ(bare->sprite, "<unset>");
    EXPECT_EQ(bare->shown, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Streak
