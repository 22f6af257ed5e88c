// The run's start shows the saga map's new-thing intro for its level: it waits for the close
// only when an intro was shown, and a failing intro is logged without holding up the run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Presenter and factory in one object: Create returns this same fake through a non-owning pointer,
// so the test's fields steer the presenter that the views receive.
class FakeIntro final : public Saga::INewThingIntroPopupPresenter, public Saga::INewThingIntroPresenterFactory {
public:
    bool hasIntro = true;
    bool fails = false;
    std::vector<int32_t> levelsAsked;
    Runtime::TaskCompletionSource<void> closed;

    Runtime::Task<bool> TryInitializeViewAsync(int32_t totalLevelNumber) override {
        levelsAsked.push_back(totalLevelNumber);
        // This function is not a coroutine, so the exception leaves the call itself instead of
        // arriving in a returned task. The level has already been noted by then.
        if (fails) throw Runtime::InvalidOperationException("No intro asset.");
        return Runtime::FromResult(hasIntro);
    }
    Runtime::Task<void> WaitUntilClosedAsync() override { return closed.Task(); }
    std::shared_ptr<Saga::INewThingIntroPopupPresenter> Create() override {
        return std::shared_ptr<Saga::INewThingIntroPopupPresenter>(std::shared_ptr<void>(), this);
    }
};

class NewThingsPreRunTest : public EngineTests::EngineTest {
protected:
    FakeIntro intro;
    // Points at intro without owning it, so the member is not deleted twice.
    std::shared_ptr<FakeIntro> factory{std::shared_ptr<void>(), &intro};
};

TEST_F(NewThingsPreRunTest, AShownIntroHoldsTheRunUntilItClosesAndNoIntroHoldsNothing) {
    SpellSelectPreRunPopupViews views(nullptr, nullptr, factory);
    Runtime::Task<void> shown = views.ShowNewThingsAsync(12);
    EXPECT_EQ(intro.levelsAsked, std::vector<int32_t>{12});
    EXPECT_FALSE(shown.IsCompleted());
    // No frame is run between this and the next check, so the waiting task has to complete
    // directly from the result.
    intro.closed.SetResult();
    EXPECT_TRUE(shown.IsCompleted());

    intro.hasIntro = false;
    // A fresh, unfinished source: if the code waited for a close although nothing was shown, the
    // task below would stay pending.
    intro.closed = Runtime::TaskCompletionSource<void>();
    EXPECT_TRUE(views.ShowNewThingsAsync(13).IsCompleted()) << "nothing shown, nothing waited for";

    // Built without a factory, the views have no intro to ask for and finish at once.
    SpellSelectPreRunPopupViews withoutSaga;
    EXPECT_TRUE(withoutSaga.ShowNewThingsAsync(12).IsCompleted());
}

TEST_F(NewThingsPreRunTest, AFailingIntroIsLoggedAndTheRunGoesOn) {
    TestSupport::ExpectLoggedErrors expected("No intro asset.");
    intro.fails = true;
    SpellSelectPreRunPopupViews views(nullptr, nullptr, factory);
    Runtime::Task<void> shown = views.ShowNewThingsAsync(3);
    EXPECT_TRUE(shown.IsCompleted());
    // Checked besides completion, because a faulted task also counts as completed.
    EXPECT_FALSE(shown.IsFaulted());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
