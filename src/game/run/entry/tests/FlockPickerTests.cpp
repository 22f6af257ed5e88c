// The flock picker before an event run: the popup's context, and each way a pick ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "flock/deck/FlockPickerPopup.h"
#include "game/run/entry/FlockPicker.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using CardList = std::vector<std::shared_ptr<Cards::Card>>;

// The test works this popup by hand: it raises done, flips exited and completes tween itself. That
// holds PickAsync at each stage, so the pick can be checked as unfinished before the next step is
// released.
struct FakePopup final : Flock::IGUIFlockPickerPopup {
    Runtime::Event<CardList> done;
    bool exited = false;
    int tweens = 0;
    Runtime::TaskCompletionSource<void> tween;
    Runtime::EventSource<CardList>& DoneSelectingBirds() override { return done; }
    bool HasExited() const override { return exited; }
    Runtime::Event<> exitedEvent;
    Runtime::EventSource<>& PopupExited() override { return exitedEvent; }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++tweens;
        return tween.Task();
    }
};

struct FakePopups final : Flock::IFlockPickerPopups {
    std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
    bool canShow = true;
    std::vector<Flock::IGUIFlockPickerPopup::InitContext> shown;
    std::shared_ptr<Flock::IGUIFlockPickerPopup> ShowFlockPickerPopup(
        Flock::IGUIFlockPickerPopup::InitContext context) override {
        // The context is recorded before canShow is read, so a refused request is still listed in
        // shown.
        shown.push_back(context);
        return canShow ? popup : nullptr;
    }
};

class FlockPickerTests : public ClientCommonsTests::FrameTest {
protected:
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
    FlockPicker picker{popups, bus};
};

// Walks one pick through its stages: the popup is requested at once, nothing ends while no choice
// is made, the choice starts the closing tween, and the result appears when that tween is done.
TEST_F(FlockPickerTests, AConfirmedPickYieldsTheChosenCardsOnceThePopupHasClosed) {
    auto pick = picker.PickAsync(4, Run::EventRunType::BracketTournament);
    ASSERT_EQ(popups->shown.size(), 1u);
    const auto& context = popups->shown[0];
    EXPECT_EQ(context.AmountOfBirdsToPick, 4);
    EXPECT_EQ(context.EventRunType, Run::EventRunType::BracketTournament);
    ASSERT_TRUE(context.AnalyticsHandler);
    EXPECT_EQ(context.AnalyticsHandler->EventRunType, Run::EventRunType::BracketTournament);
    EXPECT_EQ(context.AnalyticsHandler->EventManager, bus);

    Frames(3);
    EXPECT_FALSE(pick.IsCompleted());
    CardList chosen = Cardgame::Testing::MakeCards({"DarEzid", "BlueBird"});
    popups->popup->done.Raise(chosen);
    popups->popup->done.Raise(CardList{});  // only the first choice counts
    Frames(2);
    EXPECT_EQ(popups->popup->tweens, 1);
    EXPECT_FALSE(pick.IsCompleted()) << "the closing animation is awaited";
    // No frame runs between this line and the next check, so the pick has to resume directly from
    // the tween's completion and not on a later poll.
    popups->popup->tween.SetResult();
    ASSERT_TRUE(pick.IsCompleted());
    ASSERT_TRUE(pick.Result());
    EXPECT_EQ(*pick.Result(), chosen);
}

// Covers both ways to end with an empty optional. In each case the task completes normally, so a
// caller tells "no pick" from the missing value and not from a fault.
TEST_F(FlockPickerTests, APopupThatExitsWithoutAChoiceOrCannotBeShownEndsThePickWithout) {
    auto pick = picker.PickAsync(3, Run::EventRunType::Gameplay);
    Frames(3);
    // Only the flag changes here and exitedEvent is not raised, so the picker has to notice
    // HasExited by itself within the two frames that follow.
    popups->popup->exited = true;
    Frames(2);
    ASSERT_TRUE(pick.IsCompleted());
    EXPECT_FALSE(pick.Result());
    // Without a choice there is no closing animation to wait for, so BackAfterTweenAsync must not
    // be called.
    EXPECT_EQ(popups->popup->tweens, 0);

    ::TestSupport::ExpectLoggedErrors expected("could not be shown");
    popups->canShow = false;
    auto refused = picker.PickAsync(3, Run::EventRunType::Gameplay);
    // A refused popup leaves nothing to wait for, so the task is already complete when PickAsync
    // returns and no frame is pumped.
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
