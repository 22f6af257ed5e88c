/*
 * Drives a carousel of offer screens through fakes and checks its focus, its gates and its
 * closing, first alone and then inside a whole run. One gate holds back created screens, the other
 * tells that closing has begun; releasing opens the first, closing opens both, and destroying the
 * carousel cancels what is still pending. The run tests replace the surroundings with ports that
 * log their calls, so the order of steps can be compared as a list of strings. Apart from the
 * tasks a test ends by hand, the fakes finish at once, so checks follow the calls directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/TaskCompletionSource.h"

#include "runtime/tasks/Task.h"
#include "store/offers/screens/OfferSelectionCarousel.h"

namespace Brask::Tezra::Offers {
namespace {

class FakeScreen final : public IOfferScreenPresenter {
public:
    // Only counts the call and finishes at once; it does not raise onClose. CloseItself does the
    // reverse, raising the event without touching the count, so a test can tell a screen closed by
    // the carousel from one that closed by itself.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closes;
        return Runtime::CompletedTask();
    }
    void SetFocus(bool isFocused) override { focus.push_back(isFocused); }
    Runtime::EventSource<IOfferScreenPresenter*>& OnClose() override { return onClose; }
    void CloseItself() { onClose.Raise(this); }

    Runtime::Event<IOfferScreenPresenter*> onClose;
    std::vector<bool> focus;
    int closes = 0;
};

struct Carousel {
    explicit Carousel(size_t count) : carousel(count) {
        for (size_t i = 0; i < count; ++i) {
            screens.push_back(std::make_shared<FakeScreen>());
            // Screens and waits are filled in slot order, so index i means the same slot in both.
            waits.push_back(carousel.OnScreenCreated(screens.back(), i));
        }
    }
    OfferSelectionCarousel carousel;
    std::vector<std::shared_ptr<FakeScreen>> screens;
    std::vector<Runtime::Task<void>> waits;
};

TEST(OfferSelectionCarouselTest, ScreensWaitForTheGateAndOnlySlotZeroStartsFocused) {
    Carousel c(3);
    for (size_t i = 0; i < 3; ++i) {
        // The whole history is compared, so placing a screen must set its focus exactly once:
        // {true} for slot 0, {false} for the others.
        EXPECT_EQ(c.screens[i]->focus, std::vector<bool>{i == 0}) << "slot " << i;
        EXPECT_FALSE(c.waits[i].IsCompleted()) << "slot " << i << " shows before every slot exists";
    }
    c.carousel.ReleaseCreatedScreens();
    for (const auto& wait : c.waits) EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST(OfferSelectionCarouselTest, StepsMoveTheFocusAndWrapAtBothEnds) {
    Carousel c(3);
    struct Case {
        int32_t direction;
        size_t slot;
        bool wraps;
    };
    // The rows form one walk that begins at slot 0: to 2, to 0, to 1, to 2 and to 0 again.
    // Reordering them would change the expected slots.
    const Case cases[] = {{-1, 2, true}, {+1, 0, true}, {+1, 1, false}, {+1, 2, false}, {+1, 0, true}};
    size_t previous = 0;
    for (const Case& step : cases) {
        const OfferSelectionStep made = c.carousel.Step(step.direction);
        EXPECT_EQ(made.Slot, step.slot);
        EXPECT_EQ(made.WrapsAround, step.wraps) << "to slot " << step.slot;
        EXPECT_FALSE(c.screens[previous]->focus.back()) << "the left screen loses focus";
        EXPECT_TRUE(c.screens[step.slot]->focus.back());
        EXPECT_EQ(c.carousel.Focused(), step.slot);
        previous = step.slot;
    }
}

TEST(OfferSelectionCarouselTest, OneScreenClosingClosesTheOthersOnceAndOpensBothGates) {
    Carousel c(3);
    int closing = 0;
    c.carousel.OnClosing = [&] { ++closing; };
    c.screens[1]->CloseItself();
    EXPECT_EQ(c.screens[0]->closes, 1);
    EXPECT_EQ(c.screens[1]->closes, 0) << "the screen that closed is not closed again";
    EXPECT_EQ(c.screens[2]->closes, 1);
    EXPECT_EQ(closing, 1);
    EXPECT_TRUE(c.carousel.AllClosing().IsCompletedSuccessfully());
    // ReleaseCreatedScreens is not called in this test, so the close alone must open this gate;
    // otherwise a screen that has not been shown yet would keep waiting.
    EXPECT_TRUE(c.waits[0].IsCompletedSuccessfully()) << "a screen still waiting to show is let go";

    c.screens[0]->CloseItself();
    c.carousel.CloseAll();
    EXPECT_EQ(c.screens[1]->closes, 0) << "a second close is ignored";
    EXPECT_EQ(closing, 1);
    // Read before the step, because a step during closing must hand back the slot that already has
    // the focus.
    const size_t focused = c.carousel.Focused();
    EXPECT_EQ(c.carousel.Step(+1).Slot, focused) << "nothing moves while closing";
}

TEST(OfferSelectionCarouselTest, AFailedStoreCheckClosesEveryScreen) {
    Carousel c(2);
    c.carousel.CloseAll();
    EXPECT_EQ(c.screens[0]->closes, 1);
    EXPECT_EQ(c.screens[1]->closes, 1);
    EXPECT_TRUE(c.carousel.AllClosing().IsCompletedSuccessfully());
}

TEST(OfferSelectionCarouselTest, AScreenWithoutAPresenterGetsNoSlotAndHoldsNobodyUp) {
    OfferSelectionCarousel carousel(2);
    auto screen = std::make_shared<FakeScreen>();
    Runtime::Task<void> placed = carousel.OnScreenCreated(screen, 0);
    Runtime::Task<void> missing = carousel.OnScreenCreated(nullptr, 1);
    // Index 5 lies beyond the two slots. Like the null screen at index 1, it must still get a task
    // that completes, or whoever awaits it would hang.
    Runtime::Task<void> pastTheEnd = carousel.OnScreenCreated(std::make_shared<FakeScreen>(), 5);
    EXPECT_EQ(carousel.PresenterAt(1), nullptr);
    EXPECT_EQ(carousel.Step(+1).Slot, 1u) << "an empty slot can still be reached";
    EXPECT_FALSE(screen->focus.back());
    carousel.ReleaseCreatedScreens();
    EXPECT_TRUE(placed.IsCompletedSuccessfully());
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_TRUE(pastTheEnd.IsCompletedSuccessfully());
    carousel.CloseAll();
    EXPECT_EQ(screen->closes, 1);
}

TEST(OfferSelectionCarouselTest, GatesLeftOpenAreCancelledWhenTheCarouselGoes) {
    // Declared outside the block so that both tasks outlive the carousel and show what its
    // destruction did to them.
    Runtime::Task<void> created;
    Runtime::Task<void> closing;
    {
        OfferSelectionCarousel carousel(1);
        created = carousel.OnScreenCreated(std::make_shared<FakeScreen>(), 0);
        closing = carousel.AllClosing();
    }
    EXPECT_TRUE(created.IsCanceled());
    EXPECT_TRUE(closing.IsCanceled());
}

// A run over fakes: every step is recorded; frames, screens and the view wait until released.
struct SelectionRun {
    explicit SelectionRun(size_t count, bool storeUsable) : carousel(count), screens(count) {
        // The ports capture this, so the object has to stay where it was built: a copy's ports
        // would still log into the original.
        ports.EnterInfoBarPopupState = [this] {
            seen.push_back("info bar popup");
            return std::function<void()>([this] { seen.push_back("info bar back"); });
        };
        ports.CheckStore = [this, storeUsable] {
            seen.push_back("store check");
            return Runtime::FromResult(storeUsable);
        };
        ports.OpenScreen = [this](size_t index) -> Runtime::Task<void> {
            seen.push_back("open " + std::to_string(index));
            screens[index] = std::make_shared<FakeScreen>();
            shown.push_back(carousel.OnScreenCreated(screens[index], index));
            // Stays pending until the test settles ended[index]. Closing the fake screen does not
            // settle it, so a test decides separately when a screen has closed and when it has
            // ended.
            return ended[index].Task();
        };
        ports.NextFrame = [this] {
            seen.push_back("frame");
            return Runtime::CompletedTask();
        };
        ports.ShowView = [this] {
            seen.push_back("show view");
            return Runtime::CompletedTask();
        };
        // Logs whether the first screen's gate was already open at this moment, which turns the
        // order of release and placement into a string. It reads shown[0], so OpenScreen must have
        // added an entry before.
        ports.PlaceSlots = [this] { seen.push_back(shown[0].IsCompleted() ? "place after release" : "place"); };
        ports.CloseView = [this] {
            seen.push_back("close view");
            return Runtime::CompletedTask();
        };
        ended.resize(count);
    }
    OfferSelectionCarousel carousel;
    OfferSelectionRunPorts ports;
    std::vector<std::shared_ptr<FakeScreen>> screens;
    std::vector<Runtime::Task<void>> shown;
    std::vector<Runtime::TaskCompletionSource<void>> ended;
    std::vector<std::string> seen;
};

TEST(OfferSelectionCarouselTest, TheRunShowsEveryScreenAndClosesOnceOneClosesRestoringTheInfoBar) {
    SelectionRun run(2, true);
    Runtime::Task<void> done = RunOfferSelection(run.carousel, run.ports);
    // The ports complete at once, so the run has come this far before the call returns and now
    // waits only for its screens.
    EXPECT_EQ(run.seen, (std::vector<std::string>{"info bar popup", "store check", "open 0", "open 1", "frame",
                                                  "show view", "frame", "place after release"}));
    EXPECT_FALSE(done.IsCompleted());
    run.screens[1]->CloseItself();
    EXPECT_EQ(run.screens[0]->closes, 1);
    // Ended in the reverse of the opening order, to show that the run waits for both screens and
    // not just for the one that closed.
    run.ended[1].SetResult();
    EXPECT_FALSE(done.IsCompleted()) << "the other screen has not ended yet";
    run.ended[0].SetResult();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(std::vector<std::string>(run.seen.end() - 2, run.seen.end()),
              (std::vector<std::string>{"close view", "info bar back"}));
}

TEST(OfferSelectionCarouselTest, AFailedStoreCheckInTheRunClosesEveryScreen) {
    SelectionRun run(2, false);
    Runtime::Task<void> done = RunOfferSelection(run.carousel, run.ports);
    EXPECT_EQ(run.screens[0]->closes, 1);
    EXPECT_EQ(run.screens[1]->closes, 1);
    // The screens were opened and closed despite the failed check, but the run still waits for
    // their tasks to end.
    run.ended[0].SetResult();
    run.ended[1].SetResult();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(run.seen.back(), "info bar back");
}

TEST(OfferSelectionCarouselTest, ScreensEndingWithoutClosingStillEndTheRun) {
    SelectionRun run(1, true);
    run.ports.OpenScreen = [&run](size_t index) -> Runtime::Task<void> {
        // A null screen can never report a close. The wait is stored all the same, because
        // PlaceSlots reads shown[0].
        run.shown.push_back(run.carousel.OnScreenCreated(nullptr, index));
        return Runtime::CompletedTask();
    };
    Runtime::Task<void> done = RunOfferSelection(run.carousel, run.ports);
    EXPECT_TRUE(done.IsCompletedSuccessfully()) << "no screen reported a close";
    EXPECT_EQ(run.seen.back(), "info bar back");
}

TEST(OfferSelectionCarouselTest, ACancelledScreenStillEndsTheRunAndRestoresTheInfoBar) {
    SelectionRun run(1, true);
    Runtime::Task<void> done = RunOfferSelection(run.carousel, run.ports);
    EXPECT_FALSE(done.IsCompleted());
    run.ended[0].SetCanceled();
    // The cancellation stays with the screen: the run itself ends successfully rather than
    // cancelled, so its cleanup is reached.
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(run.seen.back(), "info bar back");
}

}  // namespace
}  // namespace Brask::Tezra::Offers
