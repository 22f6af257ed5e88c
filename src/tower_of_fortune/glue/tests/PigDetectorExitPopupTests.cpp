// The pig-detector exit question's presenter: the charges it hands the view, the answer it takes
// from the view's exit, and a terminate by another view.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/Exception.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"

namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI {
namespace {

// Holds a single exit handler with its key. RemoveExit clears it only for the same key, so a test
// can see whether the presenter unregistered what it had registered.
class PigDetectorExitPopupTestsFakeView final : public IPigDetectorExitView {
public:
    void SetPigDetectorCharges(int32_t value) override { charges.push_back(value); }
    void AddExit(const void* key, ExitHandler handler) override {
        exitKey = key;
        exit = std::move(handler);
    }
    void RemoveExit(const void* key) override {
        if (key == exitKey) exit = nullptr;
    }
    std::vector<int32_t> charges;
    const void* exitKey = nullptr;
    ExitHandler exit;
};

TEST(PigDetectorExitPresenterTest, ShowsTheChargesAndAnswersTheFirstExitOnly) {
    PigDetectorExitPresenter presenter(3);
    PigDetectorExitPopupTestsFakeView view;
    presenter.Init(view);
    EXPECT_EQ(view.charges, std::vector<int32_t>{3});
    Runtime::Task<bool> answer = presenter.GetResultAsync();
    EXPECT_FALSE(answer.IsCompleted());
    ASSERT_TRUE(view.exit);
    view.exit(false);
    // The second answer must change nothing: false came first, so the result stays false even
    // though true follows.
    view.exit(true);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());  // exit, not play on
    // Terminating with the view given to Init takes the exit handler off it again.
    presenter.Terminate(view);
    EXPECT_FALSE(view.exit);
}

// A presenter belongs to the view it was initialised with. Another view raises the exception, and
// the handler on the shown view stays registered, so the refused call has no side effect.
TEST(PigDetectorExitPresenterTest, TerminateByAnotherViewIsRefused) {
    PigDetectorExitPresenter presenter(1);
    PigDetectorExitPopupTestsFakeView shown, other;
    presenter.Init(shown);
    try {
        presenter.Terminate(other);
        // Reached only if Terminate did not throw; FAIL also leaves the test at once.
        FAIL() << "no exception";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Terminate called on invalid presenter");
    }
    EXPECT_TRUE(shown.exit);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI
