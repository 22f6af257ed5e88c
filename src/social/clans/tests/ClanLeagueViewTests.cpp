// The clan league introduction view over a scripted popup view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "social/clans/ClanLeagueViews.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::SocialTests {
namespace {

// Answers each asynchronous call with a completed task, so the view's own steps run through
// without a loop. The interaction layer is a real object because the test compares it with the
// layer given to the button.
class ScriptedPopupView final : public UI::IPopupView {
public:
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Popup");
    UI::ClickAsyncDelegate back;
    int shown = 0;

    Runtime::Task<bool> ShowAsync() override {
        ++shown;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void Back() override {}
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate handler) override { back = std::move(handler); }
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }
};

TEST(ClanLeagueIntroView, TheGoButtonRunsOnlyTheHandlersAddedBeforeInitializationAndThePartFollowsTheFlag) {
    Engine::EngineLoop loop;
    Engine::GameObject* root = Engine::GameObject::Create("intro");
    auto* view = root->AddComponent<Social::ClanLeagueIntroView>();
    Engine::GameObject* button = Engine::GameObject::Create("go");
    // The parts are assigned by hand and have to be in place before the view is initialized, since
    // that step uses the button and switches the two layouts.
    view->goButton = button->AddComponent<UI::GUI::Button>();
    view->layoutClanPart = Engine::GameObject::Create("clan");
    view->layoutNotClanPart = Engine::GameObject::Create("noClan");
    auto popup = std::make_shared<ScriptedPopupView>();
    // The popup has to be handed over before InitializeAsync, because the button gets its
    // interaction layer from it.
    view->Initialize(popup);

    std::vector<std::string> ran;
    view->GoButtonClickedAsync.Add([&ran] {
        ran.push_back("before");
        return Runtime::CompletedTask();
    });
    // False selects the layout for a player without a clan. This call also fixes the set of
    // handlers that the button runs, so "after", added below, is not called.
    EXPECT_TRUE(view->InitializeAsync(false).IsCompletedSuccessfully());
    view->GoButtonClickedAsync.Add([&ran] {
        ran.push_back("after");
        return Runtime::CompletedTask();
    });
    EXPECT_FALSE(view->layoutClanPart->ActiveSelf());
    EXPECT_TRUE(view->layoutNotClanPart->ActiveSelf());

    // Simulates the press directly on the button's implementation. The completed task shows that
    // the handler has run before the check.
    EXPECT_TRUE(view->goButton->EnabledButtonImpl()->HandleClickedAsync().IsCompletedSuccessfully());
    EXPECT_EQ(ran, std::vector<std::string>{"before"});
    EXPECT_EQ(view->goButton->EnabledButtonImpl()->Layer(), popup->layer);

    EXPECT_TRUE(view->ShowAsync().IsCompletedSuccessfully());
    EXPECT_EQ(popup->shown, 1);
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
