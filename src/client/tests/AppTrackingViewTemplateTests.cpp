// The in-game app-tracking popup opens from its shipped template on a real UI core with the
// localised text of its key, and the presenter's wait ends at the continue press or when the popup
// goes away without one.
#include <gtest/gtest.h>

#include <memory>

#include "analytics/consent/InGameAppTrackingView.h"
#include "client/tests/PopupTemplateFixture.h"
#include "client/AppTrackingWiring.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

using View = Analytics::InGameAppTrackingView;

// Starts each test with a fresh popup stack and a one-entry text table. The view and the code that
// opens it meet only through the global service locator.
class AppTrackingViewTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    AppTrackingViewTemplateTests() {
        // The only key with a text. A key that is missing from the table comes back as itself,
        // which is why the second test expects "Other-Key" on the label.
        localization->texts["IDFA-Popup-Description"] = "Why we ask";
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
    }
    // The locator outlives the fixture, so the table is taken out here before a later test can
    // read it.
    ~AppTrackingViewTemplateTests() override {
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
    }

    // Initialised before the constructor body runs, which fills the table and then publishes it.
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

TEST_F(AppTrackingViewTemplateTests, TheLabelSaysTheKeysTextAndTheContinuePressEndsTheWait) {
    std::shared_ptr<Analytics::IInGameAppTrackingView> handle =
        Bootstrap::ShowInGameAppTrackingView("IDFA-Popup-Description");
    ASSERT_TRUE(handle);
    Frames(3);
    auto* view = dynamic_cast<View*>(core->PopupStack()->Peek());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->m_label.Get(), nullptr);
    EXPECT_EQ(view->m_label->Text(), "Why we ask");
    // The task is held rather than awaited, because only the frames run by the test can move it
    // on.
    Runtime::Task<void> wait = handle->ShowAndWaitForInputAsync();
    Frames(2);
    EXPECT_FALSE(wait.IsCompleted()) << "the popup waits for the press";

    ASSERT_NE(view->m_continueButton.Get(), nullptr);
    view->m_continueButton->PerformClick();
    Frames(5);
    EXPECT_TRUE(wait.IsCompleted());
    // Looked up afresh on the stack, since the view pointer may no longer be valid once the popup
    // has closed.
    EXPECT_EQ(core->PopupStack()->Find<View>(), nullptr) << "the popup closes after the press";
}

TEST_F(AppTrackingViewTemplateTests, APopupGoneWithoutAPressEndsTheWait) {
    std::shared_ptr<Analytics::IInGameAppTrackingView> handle = Bootstrap::ShowInGameAppTrackingView("Other-Key");
    ASSERT_TRUE(handle);
    Frames(3);
    auto* view = dynamic_cast<View*>(core->PopupStack()->Peek());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_label->Text(), "Other-Key");
    Runtime::Task<void> wait = handle->ShowAndWaitForInputAsync();
    // Closes the popup without touching the continue button, so the wait has to notice that the
    // view itself has gone.
    view->Back();
    Frames(3);
    EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(AppTrackingViewTemplateTests, WithoutAPopupStackThereIsNoView) {
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
    // Has to be in scope before the call, because the error is logged while the call runs.
    TestSupport::ExpectLoggedErrors expected("no popup stack or template");
    EXPECT_FALSE(Bootstrap::ShowInGameAppTrackingView("IDFA-Popup-Description"));
}

}  // namespace
}  // namespace Brask::Tezra
