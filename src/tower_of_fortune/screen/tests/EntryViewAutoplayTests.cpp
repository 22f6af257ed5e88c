// Autoplay on the tower screen: the switch's own layer, the play check of a cloud-save floor, and
// the layer stack left clean however the loop ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using GameServer::Common::Models::Rewards::RewardType;

class EntryViewAutoplayTest : public EntryViewTest {
protected:
    EntryViewAutoplayTest() {
        // Four reward cards and no pig: whichever card autoplay picks, the turn is not stopped by
        // a bad card.
        for (int32_t i = 0; i < 4; ++i)
            dealer->cards.push_back(std::make_shared<Cards::RewardCard>(
                Testing::MakeReward(RewardType::HardCurrency, 5), false, std::nullopt));
        // Short steps let the ride, the door and the deal fit into the one second (100 frames of
        // 0.01) that OpenOnFirstFloor runs.
        config.FloorIndicatorDuration = 0.1f;
        config.DoorOpenDuration = 0.1f;
        config.LineUpCardsDuration = 0.1f;
        config.SavingRateInFloors = 1;  // every floor is a cloud-save floor
    }

    // Opens the screen on floor 1 of a started run, with the switch offered.
    void OpenOnFirstFloor() {
        Open();
        start = screen->StartAsync(true);
        loop.RunFrames(100, 0.01);
        // A failed ASSERT here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(start.IsCompleted());
        screen->SetCanAutoPlay(true);
        screen->SetAutoPlayActive(false);  // shows the switch
        // Drops what the start itself reported, so ActionNames() begins with the switch's own
        // action.
        actions->clear();
    }

    bool AutoplayLayerStacked() const {
        std::vector<Tezra::UI::UIInteractionLayer*> layers = coordinator->Layers();
        return std::any_of(layers.begin(), layers.end(), [](const Tezra::UI::UIInteractionLayer* layer) {
            // A prefix test: rfind from position 0 matches only at the start, so text after the
            // layer's name does not matter. Null entries in the stack are skipped.
            return layer && layer->ToString().rfind(EntryView::AUTOPLAY_LAYER_NAME, 0) == 0;
        });
    }

    std::vector<std::string> ActionNames() const {
        std::vector<std::string> names;
        for (const auto& action : *actions) names.push_back(action.Action);
        return names;
    }

    // Held by the fixture, so the start task outlives the helper that began it.
    Runtime::Task<void> start;
};

TEST_F(EntryViewAutoplayTest, AFailedPlayCheckOnACloudFloorStopsAutoplayWithoutReportingItDisabled) {
    OpenOnFirstFloor();
    // Set after the first floor is open, so the start is not affected and autoplay's check is the
    // one that fails.
    connection->online = false;
    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(autoPlay->EnabledButtonImpl()->Layer(), Layer());  // switched off again
    EXPECT_FALSE(AutoplayLayerStacked());
    EXPECT_TRUE(collect->IsEnabled());
    // No "autoplay_disabled" here: that action belongs to the player's own click, as the next test
    // shows.
    EXPECT_EQ(ActionNames(), std::vector<std::string>{"autoplay_enabled"});
    EXPECT_EQ(connection->silentChecks.back(), false);  // autoplay's check asks with the popup off
}

TEST_F(EntryViewAutoplayTest, TheSwitchMovesToItsOwnLayerWhileAutoplayRunsAndBackWhenSwitchedOff) {
    OpenOnFirstFloor();
    // An unanswered check holds the turn in the middle, which gives the test time to look at the
    // layers while autoplay runs.
    connection->pending = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(AutoplayLayerStacked());
    // The switch has to sit on the top layer to stay clickable while the rest of the screen, the
    // collect button included, is held disabled.
    EXPECT_EQ(autoPlay->EnabledButtonImpl()->Layer().get(), coordinator->TopLayer());
    EXPECT_FALSE(collect->IsEnabled());

    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);
    // No frame runs between the click and this check, so the layer must leave the stack within the
    // click itself.
    EXPECT_FALSE(AutoplayLayerStacked());
    EXPECT_EQ(autoPlay->EnabledButtonImpl()->Layer(), Layer());
    EXPECT_EQ(ActionNames(), (std::vector<std::string>{"autoplay_enabled", "autoplay_disabled"}));
    // The turn begun earlier is still waiting for its check. The answer lets it unwind, and the
    // collect button is looked at after that.
    connection->pending->TrySetResult(false);
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(collect->IsEnabled());
}

TEST_F(EntryViewAutoplayTest, TheAutoplayLayerLeavesTheStackWhenTheScreenGoesMidTurn) {
    OpenOnFirstFloor();
    connection->pending = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);
    loop.RunFrames(3, kFrame);
    ASSERT_TRUE(AutoplayLayerStacked());
    // The screen goes while the check is pending, so the loop never reaches its normal end and the
    // layer has to be removed by the teardown.
    Engine::Object::Destroy(screenObject);
    loop.RunFrames(3, kFrame);
    EXPECT_FALSE(AutoplayLayerStacked());
    // The turn's play check answers late: it finds the screen gone and closes its popup.
    connection->pending->TrySetResult(true);
    // Each popup shown while connecting needs its own hide, even though no screen is left to ask
    // for it.
    EXPECT_EQ(connecting->hidden, connecting->shown);
}

TEST_F(EntryViewAutoplayTest, AutoplayHalvesTheScaledDurationsAtTheBuiltInSpeed) {
    config.SavingRateInFloors = 0;  // no play check
    config.RevealCardDuration = 0.3f;
    OpenOnFirstFloor();
    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);
    loop.RunFrames(10, 0.01);
    std::vector<float> reveals;
    // Only the moves that turn a card face up count here; those to the lift and to the slots have
    // other durations.
    for (const auto& view : cardViews)
        for (const auto& move : view->moves)
            if (move.flip == CardFlip::ShowFront) reveals.push_back(move.duration);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(reveals.empty());
    // Half of the configured 0.3 seconds.
    for (float duration : reveals) EXPECT_FLOAT_EQ(duration, 0.15f);
    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);  // off again
    // Three seconds for the turn in progress to run out before the fixture is torn down.
    loop.RunFrames(300, 0.01);
}

TEST_F(EntryViewAutoplayTest, APigStopsAutoplayAndAsksTheBadCardQuestion) {
    dealer->cards.clear();
    // Pigs in all four places, so the result does not depend on which card autoplay picks.
    for (int32_t i = 0; i < 4; ++i) dealer->cards.push_back(std::make_shared<Cards::PigCard>());
    OpenOnFirstFloor();
    ASSERT_EQ(autoPlay->EnabledButtonImpl()->Click(), Tezra::UI::ClickResult::Clicked);
    loop.RunFrames(100, 0.01);
    ASSERT_NE(badCardPrompt, nullptr);
    EXPECT_FALSE(AutoplayLayerStacked());
    EXPECT_EQ(autoPlay->EnabledButtonImpl()->Layer(), Layer());
    // The pig switches autoplay off without an "autoplay_disabled" action, as a failed check does.
    EXPECT_EQ(ActionNames(), (std::vector<std::string>{"autoplay_enabled", "encountered_pig"}));
    // The turn ends with the question's answer.
    EXPECT_FALSE(Layer()->CurrentOperation->HasFinished());
    // Answers through the callback the screen gave the prompt; the turn's operation may finish
    // only after this.
    badCardPrompt->onContinue();
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(Layer()->CurrentOperation->HasFinished());
    EXPECT_TRUE(collect->IsEnabled());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
