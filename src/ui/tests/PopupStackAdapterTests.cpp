/*
 * Exercises the popup stack adapters, which create views that carry a popup component beside them.
 * The lazy adapter is made before any core is registered and looks for the stack when used; the
 * plain one is handed the stack directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {

namespace {

class PopupStackAdapterTests : public UICoreTest {
protected:
    ~PopupStackAdapterTests() override { ::ServiceLocator<UICore>::SetService(nullptr); }

    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UICore> core = std::make_shared<UICore>(coordinator, nullptr);
};

TEST_F(PopupStackAdapterTests, TheLazyAdapterMadeEarlyCreatesAHiddenViewWithItsPopupSideOnceTheCoreRuns) {
    LazyPopupStackAdapter adapter;
    ::ServiceLocator<UICore>::SetService(core);
    // The core is registered but not yet initialized, so there is no stack to ask and the call
    // must throw.
    EXPECT_THROW(adapter.IsOnStack<SidedView>(), Runtime::InvalidOperationException);
    core->Initialize();

    SidedView* view = adapter.CreateAndInit<SidedView, TestPopupSide>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->given, view->GetComponent<TestPopupSide>());
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
    EXPECT_FALSE(adapter.IsOnStack<SidedView>());
    // Showing the popup component puts its object on the stack, and the view on that same object
    // is then found.
    view->GetComponent<PopupA>()->Show();
    EXPECT_TRUE(adapter.IsOnStack<SidedView>()) << "found through the popup that carries the view";
}

TEST_F(PopupStackAdapterTests, AViewWithoutAPopupSideFailsAndStaysHidden) {
    core->Initialize();
    PopupStackAdapter adapter(core->PopupStack());
    // A try block rather than EXPECT_THROW, because the message is compared as well.
    try {
        adapter.CreateAndInit<BareView, TestPopupSide>();
        ADD_FAILURE() << "a view without a popup side must fail";
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(),
                  "No IPopupView component found when creating view with type Brask.Tezra.UI.Tests.BareView");
    }
    EXPECT_TRUE(core->PopupStack()->IsEmpty());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
