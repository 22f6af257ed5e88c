// The coin boost's info popup, the coin-rush-over overlay and the league trophy.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "competitive/arena/ArenaViews.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Competitive::Arena {
namespace {

// A popup side whose opening lasts until the test ends it; it records what the view asks.
class ArenaViewsTestsPopupView final : public UI::IPopupView {
public:
    // The coordinator and the layer are created by their member initialisers, which have run by
    // the time this body pushes one onto the other.
    ArenaViewsTestsPopupView() { coordinator->PushLayer(layer); }
    Runtime::Task<bool> ShowAsync() override {
        calls.push_back("show");
        // Stays pending until the test completes `opened`, which lets it look at the view in the
        // middle of opening.
        return opened.Task();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("back after tween");
        // A closed popup is destroyed, as the stack does.
        if (destroyOnClose != nullptr) Engine::Object::Destroy(destroyOnClose);
        return Runtime::CompletedTask();
    }
    // Not owned. While it is null, closing destroys nothing and the view can still be examined
    // afterwards.
    Engine::GameObject* destroyOnClose = nullptr;
    void Back() override { calls.push_back("back"); }
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool active) override { calls.push_back(active ? "back on" : "back off"); }
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    std::vector<std::string> calls;
    Runtime::TaskCompletionSource<bool> opened;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("arena");
};

class ArenaViewsTest : public EngineTests::EngineTest {
protected:
    // The button starts out inactive, so a test that later finds it active knows that the view, or
    // the test itself, switched it on.
    UI::GUI::Button* MakeButton(Engine::Component* parent) {
        Engine::GameObject* object = Make("Button");
        object->Transform()->SetParent(parent->Transform(), false);
        object->SetActive(false);
        return object->AddComponent<UI::GUI::Button>();
    }

    ArenaViewsTestsPopupView popup;
};

TEST_F(ArenaViewsTest, TheInfoPopupShowsTheMultiplierAndClosesThroughOk) {
    auto* view = MakeWith<ArenaCoinBoostInfoPopupView>("ArenaCoinBoostInfoPopupView");
    view->m_okButton = MakeButton(view);
    view->m_multiplierLabel = Make("Multiplier")->AddComponent<Engine::Widgets::Label>();
    int closes = 0;
    int tearDowns = 0;
    view->OnClose = [&] { ++closes; };
    view->OnTearDown = [&] { ++tearDowns; };
    view->Initialize(popup);

    Runtime::Task<void> shown = view->ShowAsync();
    EXPECT_EQ(view->m_multiplierLabel->Text(), "x2");
    EXPECT_TRUE(view->m_okButton->GameObject()->ActiveSelf());
    // The back button is switched off before the popup opens, so it is never offered while the
    // popup is showing and OK remains the way out.
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"back off", "show"}));
    EXPECT_FALSE(shown.IsCompleted()) << "the showing lasts as long as the popup's opening";
    popup.opened.SetResult(true);
    // Completing the opening does not finish the showing on the spot; the rest of ShowAsync
    // continues in the frame loop.
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(shown.IsCompleted());

    view->m_okButton->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(popup.calls.back(), "back after tween");
    EXPECT_EQ(closes, 1) << "OnClose follows the closing";
    // Closing and tearing down are separate events: the click reports only the close, and
    // OnTearDown waits until the object is destroyed.
    EXPECT_EQ(tearDowns, 0);

    Engine::Object::Destroy(view->GameObject());
    // Runs a frame to let the destruction take effect. The close count then has to stay at 1,
    // because destroying a view that was already closed must not report a second close.
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(tearDowns, 1);
    EXPECT_EQ(closes, 1);

    // A view that its closing destroys still reports the close.
    auto* closing = MakeWith<ArenaCoinBoostInfoPopupView>("ArenaCoinBoostInfoPopupView");
    closing->m_okButton = MakeButton(closing);
    closing->OnClose = [&] { ++closes; };
    closing->Initialize(popup);
    // A completion source can be completed only once, so another showing needs a new one. It is
    // completed before ShowAsync, so the opening does not hold this view up.
    popup.opened = Runtime::TaskCompletionSource<bool>();
    popup.opened.SetResult(true);
    Runtime::Task<void> again = closing->ShowAsync();
    // Set after the showing has started, so the next close destroys the view in the middle of its
    // own click handling. The count must still go from 1 to 2.
    popup.destroyOnClose = closing->GameObject();
    closing->m_okButton->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(closes, 2);
}

TEST_F(ArenaViewsTest, AContinueClickDuringTheOpeningEndsTheOverlayAtTheNextCheck) {
    auto* view = MakeWith<ArenaCoinRushOverOverlayView>("ArenaCoinRushOverOverlayView");
    view->m_continueButton = MakeButton(view);
    view->m_continueButton->GameObject()->SetActive(true);
    view->Initialize(popup);

    Runtime::Task<void> shown = view->ShowAsync();
    // The opening is still pending, so nothing is polling for the click yet; the view has to store
    // it in a flag for later.
    view->m_continueButton->PerformClick();
    EXPECT_TRUE(view->SkipRequested()) << "remembered while the opening runs";
    popup.opened.SetResult(true);
    // A single frame is enough because the flag is checked before the first 500 ms delay, not
    // after it.
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(shown.IsCompleted()) << "the first check already sees the click";
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"show", "back after tween"}));
    EXPECT_FALSE(view->SkipRequested()) << "cleared for the next showing";

    // Without a click the overlay waits; a click then ends it within one 500 ms check.
    popup.opened = Runtime::TaskCompletionSource<bool>();
    popup.opened.SetResult(true);
    Runtime::Task<void> again = view->ShowAsync();
    // Long enough for several checks to pass without a click, which shows that the overlay does
    // not close by itself.
    loop.RunFrames(60, kFrame);
    EXPECT_FALSE(again.IsCompleted());
    view->m_continueButton->PerformClick();
    // The click lands between two checks. Ten more frames do not reach the next one, and the
    // twenty after those do.
    loop.RunFrames(10, kFrame);
    EXPECT_FALSE(again.IsCompleted()) << "not before the next check";
    loop.RunFrames(20, kFrame);
    EXPECT_TRUE(again.IsCompleted());

    // A view destroyed while it waits ends the wait instead of reading the freed view.
    Runtime::Task<void> last = view->ShowAsync();
    // `opened` is still completed from the previous showing, so this one has gone straight to
    // waiting for a click when its view is destroyed.
    Engine::Object::Destroy(view->GameObject());
    loop.RunFrames(30, kFrame);
    EXPECT_TRUE(last.IsCompleted());
    // Ends as cancelled rather than as a normal finish, so an awaiting caller can tell that the
    // player did not continue.
    EXPECT_TRUE(last.IsCanceled());
}

TEST_F(ArenaViewsTest, TheTrophyShowsArrowsAndOneTweenHidesThem) {
    auto* view = MakeWith<PromotionDemotionTrophyView>("PromotionDemotionTrophyView");
    view->m_promotionArrow = Make("Up");
    view->m_demotionArrow = Make("Down");
    // Arrows and tweens are switched off first, so each one found on later must have been started
    // by the view's own methods.
    view->m_promotionArrow->SetActive(false);
    view->m_demotionArrow->SetActive(false);
    view->m_hideTween = Make("Hide")->AddComponent<Engine::AlphaTween>();
    view->m_tweenColor = Make("Colour")->AddComponent<Engine::ColorTween>();
    view->m_hideTween->SetEnabled(false);
    view->m_tweenColor->SetEnabled(false);

    view->ShowPromotionArrow();
    EXPECT_TRUE(view->m_promotionArrow->ActiveSelf());
    EXPECT_FALSE(view->m_demotionArrow->ActiveSelf());
    view->ShowDemotionArrow();
    // The promotion arrow is not checked again here: showing one arrow is not required to hide the
    // other.
    EXPECT_TRUE(view->m_demotionArrow->ActiveSelf());

    // Hiding starts the fade instead of deactivating the arrow directly, so the check looks at the
    // tween and not at the arrow.
    view->HideDemotionArrow();
    EXPECT_TRUE(view->m_hideTween->Enabled()) << "the hide tween plays";

    view->PlayTweenColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(view->m_tweenColor->Enabled());
    // The requested colour becomes the tween's end value; the colour it starts from is not
    // checked.
    EXPECT_EQ(view->m_tweenColor->To(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    view->StopTweenColor();
    EXPECT_FALSE(view->m_tweenColor->Enabled());
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Arena
