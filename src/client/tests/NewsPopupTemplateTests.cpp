// The news popup opens from its shipped template on a real UI core with the news content under
// it, reports the news as shown, and closes through its back button or the content's close
// button, telling its launcher once that it has exited. The tabbed news feed's template opens on
// the stack with its tabs, content bounds and connecting animation bound.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/tests/PopupTemplateFixture.h"
#include "client/NewsWiring.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "platform_screens/news/BraskNews.h"
#include "platform_screens/news/NewsFeedPopup.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

using Popup = PlatformScreens::News::GUIBraskNewsPopup;

class NewsPopupTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    NewsPopupTemplateTests() {
        // The handler writes into this fixture, so its key is kept for the destructor to remove
        // it.
        shownKey = events->RegisterHandler<Platform::NewsShownEventArgs>(
            [this](const Platform::NewsShownEventArgs& args) { shown.push_back(args.EntryPoint); });
    }
    // Runs before `shown` and the base fixture are destroyed, so the event manager can no longer
    // call a handler whose target is gone.
    ~NewsPopupTemplateTests() override { events->RemoveHandler<Platform::NewsShownEventArgs>(shownKey); }

    // The exit callback holds a reference to the caller's counter, so the counter must live until
    // the popup has closed. Returns null when the top popup is of another type.
    Popup* Open(int& exits) {
        Bootstrap::ShowBraskNewsPopup(News::NewsEntryPoint::MainMenuButton, false, [&exits] { ++exits; });
        Frames(3);
        return dynamic_cast<Popup*>(core->PopupStack()->Peek());
    }

    std::vector<News::NewsEntryPoint> shown;
    GameStates::EventHandlerKey shownKey = 0;
};

TEST_F(NewsPopupTemplateTests, TheBackButtonAndTheCloseButtonEachCloseThePopupOnce) {
    for (bool byBackButton : {true, false}) {
        SCOPED_TRACE(byBackButton ? "back button" : "content's close button");
        int exits = 0;
        // Both passes share one fixture, so the entry points of the first are dropped here, while
        // the exit counter is new in each pass.
        shown.clear();
        Popup* popup = Open(exits);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->BackButton(), nullptr);
        PlatformScreens::News::GUIBraskNewsContentBase* content = popup->Content();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->Transform()->Parent(), popup->Transform());
        // Comparing the whole list also rules out a second report for the same opening.
        EXPECT_EQ(shown, std::vector<News::NewsEntryPoint>{News::NewsEntryPoint::MainMenuButton});
        EXPECT_EQ(exits, 0);

        if (byBackButton) {
            // Calls the popup's back step directly instead of clicking the button checked above.
            popup->BackAfterTween();
        } else {
            content->CloseButtonPressed();
        }
        Frames(5);
        // Searches the stack by type, so a news popup left below another one would be found as
        // well.
        EXPECT_EQ(core->PopupStack()->Find<Popup>(), nullptr);
        EXPECT_EQ(exits, 1);
    }
}

TEST_F(NewsPopupTemplateTests, WithoutAPopupStackTheLauncherIsToldAtOnce) {
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
    // Has to be in place before the call that logs the error.
    TestSupport::ExpectLoggedErrors expected("The news popup could not be shown");
    int exits = 0;
    Bootstrap::ShowBraskNewsPopup(News::NewsEntryPoint::MainMenuButton, false, [&exits] { ++exits; });
    // No frame is run in between, so the callback must come from within the call itself.
    EXPECT_EQ(exits, 1);
}

TEST_F(NewsPopupTemplateTests, TheNewsFeedOpensFromItsTemplateWithItsTabAndContentAndItsBackButtonClosesIt) {
    using Feed = PlatformScreens::News::GUINewsFeedPopup;
    // Shown straight from the template with a plain base context, without the launcher the news
    // popup uses.
    auto* feed =
        core->PopupStack()->ShowTemplate<Feed>(Feed::TEMPLATE, std::make_shared<UI::GUIPopup::InitContextBase>());
    ASSERT_NE(feed, nullptr);
    Frames(3);
    EXPECT_EQ(core->PopupStack()->Peek(), feed);
    EXPECT_NE(feed->m_tabController.m_grid.Get(), nullptr);
    EXPECT_NE(feed->m_newsContentBounds.Get(), nullptr);
    ASSERT_NE(feed->m_connectingAnimation.Get(), nullptr);
    // The connecting animation must be bound yet switched off at this point.
    EXPECT_FALSE(feed->m_connectingAnimation->ActiveSelf());
    // Guards the index below: an empty list ends the test here.
    ASSERT_EQ(feed->m_tabController.m_tabs.size(), 1u);
    PlatformScreens::News::GUINewsFeedTab* tab = feed->m_tabController.m_tabs[0].TabObject.Get();
    ASSERT_NE(tab, nullptr);
    // A tab's state drives its animator between the two states.
    auto* animator = tab->GameObject()->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Going to Active and then to Inactive makes the second check depend on a real change,
    // whichever state the tab started in. The two frames give the animator time to switch.
    tab->SetState(PlatformScreens::News::GUINewsFeedTab::State::Active);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Active");
    tab->SetState(PlatformScreens::News::GUINewsFeedTab::State::Inactive);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Inactive");

    ASSERT_NE(feed->BackButton(), nullptr);
    // This close goes through a real click, and the popup must have left the stack ten frames
    // later.
    feed->BackButton()->PerformClick();
    Frames(10);
    EXPECT_EQ(core->PopupStack()->Find<Feed>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
