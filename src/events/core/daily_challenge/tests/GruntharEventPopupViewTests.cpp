// The Grunthar event popup's two button flows: what each button runs, in which order, and when the
// show task ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/core/daily_challenge/GruntharEventPopupView.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI {
namespace {

namespace GruntharEventPopupViewTestsUI = ::Brask::Tezra::UI;

// The popup side: records "shown" and "tween"; the closing tween ends when the test says so.
class GruntharEventPopupViewTestsPopup final : public GruntharEventPopupViewTestsUI::IPopupView {
public:
    // The default initializers of the members below run before this body, so coordinator and layer
    // already exist here.
    GruntharEventPopupViewTestsPopup() { coordinator->PushLayer(layer); }

    Runtime::Task<bool> ShowAsync() override {
        calls->push_back("shown");
        // Completes at once, so a show task that stays pending is waiting for a button or for
        // destruction, not for this call.
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls->push_back("tween");
        // The task stays pending until the test calls tween.SetResult, which lets a test look at
        // the state between the click and the end of the tween.
        return tween.Task();
    }
    void Back() override {}
    void SetBackClickAsyncDelegate(GruntharEventPopupViewTestsUI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<GruntharEventPopupViewTestsUI::UICoordinator> GetUICoordinator() const override {
        return coordinator;
    }
    std::shared_ptr<GruntharEventPopupViewTestsUI::UIInteractionLayer> GetInteractionLayer() const override {
        return layer;
    }

    // Ownership is shared because the view's callbacks hold the log too and may write to it while
    // the view is being destroyed.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    Runtime::TaskCompletionSource<void> tween;
    std::shared_ptr<GruntharEventPopupViewTestsUI::UICoordinator> coordinator =
        std::make_shared<GruntharEventPopupViewTestsUI::UICoordinator>();
    std::shared_ptr<GruntharEventPopupViewTestsUI::UIInteractionLayer> layer =
        std::make_shared<GruntharEventPopupViewTestsUI::UIInteractionLayer>("Grunthar");
};

// Builds a view with three buttons on the fake popup and logs the view's actions and the popup's
// calls in one list, so that a test can compare their order across both.
class GruntharEventPopupViewTests : public EngineTests::EngineTest {
protected:
    GruntharEventPopupViewTests() {
        // The go-to button uses the application's coordinator.
        ::ServiceLocator<GruntharEventPopupViewTestsUI::UICoordinator>::SetService(popup.coordinator);
        Engine::GameObject* object = Engine::GameObject::Create("GruntharEventPopup");
        view = object->AddComponent<GruntharEventPopupView>();
        closeButton = MakeButton("Close");
        goToButton = MakeButton("GoTo");
        okButton = MakeButton("Ok");
        view->SetWidgets(nullptr, closeButton, goToButton, okButton);
        view->Initialize(popup);
        auto calls = popup.calls;
        view->OnClose = [calls] { calls->push_back("OnClose"); };
        view->OnGoTo = [calls] { calls->push_back("OnGoTo"); };
        view->OnTearDown = [calls] { calls->push_back("OnTearDown"); };
    }
    // The coordinator registered by the constructor belongs to this fixture's popup, so the
    // locator has to let go of it when the fixture ends.
    ~GruntharEventPopupViewTests() override {
        ::ServiceLocator<GruntharEventPopupViewTestsUI::UICoordinator>::SetService(nullptr);
    }

    static GruntharEventPopupViewTestsUI::GUI::Button* MakeButton(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<GruntharEventPopupViewTestsUI::GUI::Button>();
    }
    std::vector<std::string>& Log() { return *popup.calls; }

    GruntharEventPopupViewTestsPopup popup;
    GruntharEventPopupView* view = nullptr;
    GruntharEventPopupViewTestsUI::GUI::Button* closeButton = nullptr;
    GruntharEventPopupViewTestsUI::GUI::Button* goToButton = nullptr;
    GruntharEventPopupViewTestsUI::GUI::Button* okButton = nullptr;
};

TEST_F(GruntharEventPopupViewTests, GoToClosesFirstAndThenRunsItsActionWithoutTheCloseAction) {
    view->SetupGoToFlowButtons();
    EXPECT_TRUE(goToButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(closeButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(okButton->GameObject()->ActiveSelf());
    Runtime::Task<bool> shown = view->ShowAsync();

    goToButton->PerformClick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown", "tween"})) << "the action waits for the tween";
    EXPECT_FALSE(shown.IsCompleted());
    // The rest of the go-to flow runs inside SetResult, so the log and the show task can be
    // checked right after it without waiting.
    popup.tween.SetResult();

    EXPECT_EQ(Log(), (std::vector<std::string>{"shown", "tween", "OnGoTo"}));
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
}

// The order is the reverse of the go-to button's: OnClose runs inside the click, ahead of the
// tween, while the show task still waits for the tween to end. Both buttons must leave the same
// log.
TEST_F(GruntharEventPopupViewTests, CloseAndOkRunTheCloseActionBeforeTheTweenAndEndTheShowAfterIt) {
    for (bool okFlow : {false, true}) {
        SCOPED_TRACE(okFlow ? "ok" : "close");
        Log().clear();
        // A completion source finishes once, and the first round has used this one up, so the
        // second round needs a new one to hold the tween open again.
        popup.tween = {};
        if (okFlow) {
            view->SetupOkFlowButtons();
            EXPECT_FALSE(goToButton->GameObject()->ActiveSelf());
            EXPECT_FALSE(closeButton->GameObject()->ActiveSelf());
            EXPECT_TRUE(okButton->GameObject()->ActiveSelf());
        } else {
            view->SetupGoToFlowButtons();
        }
        // Showing the same view again must give a new pending task, not the completed one from the
        // first round.
        Runtime::Task<bool> shown = view->ShowAsync();

        (okFlow ? okButton : closeButton)->PerformClick();
        EXPECT_EQ(Log(), (std::vector<std::string>{"shown", "OnClose", "tween"}));
        EXPECT_FALSE(shown.IsCompleted());
        popup.tween.SetResult();
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_TRUE(shown.Result());
    }
}

TEST_F(GruntharEventPopupViewTests, AViewWithoutActionsClosesAndIsDestroyedQuietly) {
    // Each of the three actions is optional, so the view has to check for an empty one before
    // calling it.
    view->OnClose = nullptr;
    view->OnGoTo = nullptr;
    view->OnTearDown = nullptr;
    view->SetupOkFlowButtons();
    Runtime::Task<bool> shown = view->ShowAsync();
    // The tween is finished before the click, so closing runs straight through and the show task
    // is complete when PerformClick returns.
    popup.tween.SetResult();

    okButton->PerformClick();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    Engine::Object::DestroyImmediate(view->GameObject());
    // Neither the missing actions nor the destruction adds an entry, and no second tween starts.
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown", "tween"}));
}

TEST_F(GruntharEventPopupViewTests, DestroyingTheViewRunsTheTearDownAndEndsAPendingShow) {
    view->SetupOkFlowButtons();
    Runtime::Task<bool> shown = view->ShowAsync();

    Engine::Object::DestroyImmediate(view->GameObject());

    EXPECT_EQ(Log(), (std::vector<std::string>{"shown", "OnTearDown"}));
    ASSERT_TRUE(shown.IsCompleted());
    // False marks a show that ended by destruction, where a button gives true. Ending the task
    // matters because code awaiting it would otherwise never resume.
    EXPECT_FALSE(shown.Result());
}

}  // namespace
}  // namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI
