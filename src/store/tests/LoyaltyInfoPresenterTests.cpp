/*
 * Steps the loyalty popup's presenter by hand, without a scene, and checks what it tells its view.
 * InfoFixture writes tiers and points into the fake data, builds a real controller on it and gives
 * the presenter the points gained; Tick then moves it through waiting, filling, levelling up and
 * closing. The view and the event recorder keep what they receive in order, so tests can look at
 * first, last and complete sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyInfoPresenter.h"

namespace Brask::Tezra::LoyaltyProgram::UI {
namespace {

// Plays both the saved loyalty data and the tweak configuration, which is why the fixture passes
// the same object twice to the controller.
class InfoTestsData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

class InfoTestsView final : public ILoyaltyInfoView {
public:
    void SetPointsGained(int32_t points) override { gained = points; }
    void InitEmblem(int32_t tier, int32_t) override { emblems.push_back(tier); }
    void SetProgress(float fill) override { progress.push_back(fill); }
    void SetCounter(const std::string& text) override { counters.push_back(text); }
    void SetAnimatorSpeed(float speed) override { speeds.push_back(speed); }
    void SetAnimatorTrigger(const std::string& trigger) override { triggers.push_back(trigger); }
    void PlayAnimatorState(const std::string& state, float n) override { played.push_back({state, n}); }
    void SetPunchLine(int32_t tier) override { punchLines.push_back(tier); }
    void SetPunchLineStyle(int32_t, float) override {}
    void RestartLevelUpParticles() override { ++particles; }
    void BackAfterTween() override { ++closed; }

    struct Played {
        std::string state;
        float n;
    };
    // Starts at -1 so that a gain never reported differs from a reported gain of 0.
    int32_t gained = -1;
    std::vector<int32_t> emblems;
    std::vector<float> progress;
    std::vector<std::string> counters;
    std::vector<float> speeds;
    std::vector<std::string> triggers;
    std::vector<Played> played;
    std::vector<int32_t> punchLines;
    int particles = 0;
    int closed = 0;
};

// Members are initialised in the order declared: the controller needs data and events, and the
// sound recorder must be listening before the presenter exists. The popup is left empty until the
// constructor body has filled in the data it reads.
struct InfoFixture {
    std::shared_ptr<InfoTestsData> data = std::make_shared<InfoTestsData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<LoyaltyProgramController> controller =
        std::make_shared<LoyaltyProgramController>(data, data, events, nullptr);
    std::shared_ptr<InfoTestsView> view = std::make_shared<InfoTestsView>();
    std::shared_ptr<std::vector<Billing::ShopLoyaltyLevelUpAudioEventArgs>> sounds =
        events->Record<Billing::ShopLoyaltyLevelUpAudioEventArgs>();
    std::unique_ptr<LoyaltyInfoPresenter> popup;

    InfoFixture(std::vector<int32_t> tiers, int32_t before, int32_t after, bool taps = false) {
        data->value.LoyaltyProgramRewards.clear();
        for (int32_t required : tiers) {
            Configuration::LoyaltyElementData tier;
            tier.RequiredLoyaltyPoints = required;
            data->value.LoyaltyProgramRewards.push_back(tier);
        }
        data->value.ReactToTapsInLoyaltyPopup = taps;
        // The points are stored as they stand after the gain, as in the game flow where they are
        // added before the popup opens. The presenter receives only the difference and works back
        // to the start: 280 - 130 = 150.
        data->loyalty->LoyaltyPoints = after;
        LoyaltyInfoSettings settings;
        settings.AnimationTime = 1.0f;
        settings.LevelUpAnimationTime = 0.5f;
        settings.LevelUpReturnAnimationTime = 0.25f;
        popup = std::make_unique<LoyaltyInfoPresenter>(view, controller, events, settings, after - before);
    }

    // Frames of 0.1 s until the popup closed; false when it never did.
    bool RunToClose() {
        // The limit of 2000 frames, 200 simulated seconds, makes a popup that never closes fail
        // the test instead of hanging it.
        for (int frame = 0; frame < 2000 && !popup->Closed(); ++frame) popup->Tick(0.1f, false);
        return popup->Closed();
    }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const auto& sound : *sounds) names.push_back(sound.EventName);
        return names;
    }
};

TEST(LoyaltyInfoPresenterTest, FillsTheStartTierLevelsUpOnceAndFillsTheNextUpToThePointsNow) {
    // 150 lies between the thresholds 100 and 200, so the start is index 1; 280 lies between 200
    // and 500, so the end is index 2, with one level-up between them.
    InfoFixture f({100, 200, 500}, 150, 280);
    EXPECT_EQ(f.view->gained, 130);
    EXPECT_EQ(f.popup->StartTier(), 1);
    EXPECT_EQ(f.popup->EndTier(), 2);
    EXPECT_EQ(f.view->counters.front(), "150/200");
    ASSERT_TRUE(f.RunToClose());
    EXPECT_EQ(f.view->emblems, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(f.view->punchLines, std::vector<int32_t>{2});
    EXPECT_EQ(f.SoundNames(), (std::vector<std::string>{"LevelUp", "PunchLine", "Switch"}));
    EXPECT_EQ(f.view->particles, 1);
    // The old tier is filled completely before the counter switches to the new threshold and
    // starts again from 0.
    EXPECT_NE(std::find(f.view->counters.begin(), f.view->counters.end(), "200/200"), f.view->counters.end());
    EXPECT_NE(std::find(f.view->counters.begin(), f.view->counters.end(), "0/500"), f.view->counters.end());
    EXPECT_EQ(f.view->counters.back(), "280/500");
    // Progress is the total points over the tier's threshold, not the share gained since the
    // previous one: 280 / 500 = 0.56, where a relative fill would give 80 / 300.
    EXPECT_FLOAT_EQ(f.view->progress.back(), 280.0f / 500.0f);
    // The animator speed is set once, to zero; positions within a state arrive through
    // PlayAnimatorState instead.
    EXPECT_EQ(f.view->speeds, std::vector<float>{0.0f});
    EXPECT_EQ(f.view->triggers, (std::vector<std::string>{"LevelUp", "Return"}));
    EXPECT_EQ(f.view->played.back().state, "Idle");
    EXPECT_EQ(f.view->closed, 1);
}

TEST(LoyaltyInfoPresenterTest, OnTheLastTierTheCounterShowsTheValueAloneAndNothingLevelsUp) {
    // 450 is still below the last threshold of 500, yet the start is already the last index, 2.
    // Passing 500 on the way to 600 has no further tier to lead to, so no level-up, sound or
    // second emblem may follow.
    InfoFixture f({100, 200, 500}, 450, 600);
    EXPECT_EQ(f.popup->StartTier(), 2);
    ASSERT_TRUE(f.RunToClose());
    EXPECT_EQ(f.view->counters.front(), "450");
    EXPECT_EQ(f.view->counters.back(), "600");
    for (const std::string& counter : f.view->counters) EXPECT_EQ(counter.find('/'), std::string::npos) << counter;
    EXPECT_TRUE(f.view->punchLines.empty());
    EXPECT_TRUE(f.sounds->empty());
    EXPECT_EQ(f.view->emblems, std::vector<int32_t>{2});
}

TEST(LoyaltyInfoPresenterTest, WithoutTiersThePopupClosesWithoutFilling) {
    InfoFixture f({}, 0, 40);
    ASSERT_TRUE(f.RunToClose());
    EXPECT_TRUE(f.view->progress.empty());
    EXPECT_TRUE(f.view->emblems.empty());
}

TEST(LoyaltyInfoPresenterTest, ASkipDuringALevelUpJumpsToItsEndAndSendsStop) {
    InfoFixture f({100, 200, 500}, 150, 280);
    // Ticks only until the first animator state is played, which marks the start of the level-up;
    // the limit keeps a missing level-up from looping forever.
    for (int frame = 0; frame < 200 && f.view->played.empty(); ++frame) f.popup->Tick(0.1f, false);
    ASSERT_EQ(f.popup->State(), LoyaltyUIStates::LevelUp);
    ASSERT_EQ(f.view->played.size(), 1u);
    EXPECT_FLOAT_EQ(f.view->played[0].n, 0.0f);
    // Skip sends its sound at once, but the animation reacts on later frames: the next Tick plays
    // the end position 1.0, and the one after that moves on to the return state.
    f.popup->Skip();
    EXPECT_EQ(f.SoundNames().back(), "Stop");
    f.popup->Tick(0.1f, false);
    EXPECT_EQ(f.view->played.back().state, "LevelUp");
    EXPECT_FLOAT_EQ(f.view->played.back().n, 1.0f);
    f.popup->Tick(0.1f, false);
    EXPECT_EQ(f.popup->State(), LoyaltyUIStates::LevelUpReturn);
    EXPECT_EQ(f.view->triggers.back(), "Return");
}

TEST(LoyaltyInfoPresenterTest, WithTapsATapEndsTheFirstWaitAndSpeedsTheFillUp) {
    struct Case {
        bool taps;
        const char* secondFill;  // the counter after one frame of filling
    };
    // The first tier part runs from 150 to 200, 50 points in 1 second. A frame of 0.1 s adds 5 and
    // shows 155; at speed 1.5 it adds 7.5, and 157.5 is cut to 157.
    for (const Case& c : {Case{false, "155/200"}, Case{true, "157/200"}}) {
        InfoFixture f({100, 200, 500}, 150, 280, c.taps);
        f.popup->Tick(0.1f, true);
        if (!c.taps) {
            EXPECT_EQ(f.popup->State(), LoyaltyUIStates::None) << "a tap ends nothing without taps";
            // Together with the tapped frame this makes ten frames of 0.1 s, the full first wait
            // that the tap cuts short in the other case.
            for (int i = 0; i < 9; ++i) f.popup->Tick(0.1f, false);
        }
        ASSERT_EQ(f.popup->State(), LoyaltyUIStates::Progressing);
        EXPECT_FLOAT_EQ(f.popup->TimeScale(), c.taps ? 1.5f : 1.0f);
        // Two frames are needed because only one of them counts towards the fill after the state
        // has changed to Progressing.
        f.popup->Tick(0.1f, false);
        f.popup->Tick(0.1f, false);
        EXPECT_EQ(f.view->counters.back(), c.secondFill);
    }
}

}  // namespace
}  // namespace Brask::Tezra::LoyaltyProgram::UI
