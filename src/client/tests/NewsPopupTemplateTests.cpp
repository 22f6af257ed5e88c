// The news popup opens from its shipped template on a real UI core with the news content under
// it, reports the news as shown, and closes through its back button or the content's close
// button, telling its launcher once that it has exited.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/NewsWiring.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "platform_screens/news/BraskNews.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using Popup = PlatformScreens::News::GUIBraskNewsPopup;

class NewsPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    NewsPopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        shownKey = events->RegisterHandler<Platform::NewsShownEventArgs>(
            [this](const Platform::NewsShownEventArgs& args) { shown.push_back(args.EntryPoint); });
    }
    ~NewsPopupTemplateTests() override {
        events->RemoveHandler<Platform::NewsShownEventArgs>(shownKey);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    Popup* Open(int& exits) {
        Bootstrap::ShowBraskNewsPopup(News::NewsEntryPoint::MainMenuButton, false, [&exits] { ++exits; });
        Frames(3);
        return dynamic_cast<Popup*>(core->PopupStack()->Peek());
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::vector<News::NewsEntryPoint> shown;
    GameStates::EventHandlerKey shownKey = 0;
};

TEST_F(NewsPopupTemplateTests, TheBackButtonAndTheCloseButtonEachCloseThePopupOnce) {
    for (bool byBackButton : {true, false}) {
        SCOPED_TRACE(byBackButton ? "back button" : "content's close button");
        int exits = 0;
        shown.clear();
        Popup* popup = Open(exits);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->BackButton(), nullptr);
        PlatformScreens::News::GUIBraskNewsContent* content = popup->Content();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->Transform()->Parent(), popup->Transform());
        EXPECT_EQ(shown, std::vector<News::NewsEntryPoint>{News::NewsEntryPoint::MainMenuButton});
        EXPECT_EQ(exits, 0);

        if (byBackButton) {
            popup->BackAfterTween();
        } else {
            content->CloseButtonPressed();
        }
        Frames(5);
        EXPECT_EQ(core->PopupStack()->Find<Popup>(), nullptr);
        EXPECT_EQ(exits, 1);
    }
}

TEST_F(NewsPopupTemplateTests, WithoutAPopupStackTheLauncherIsToldAtOnce) {
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
    TestSupport::ExpectLoggedErrors expected("The news popup could not be shown");
    int exits = 0;
    Bootstrap::ShowBraskNewsPopup(News::NewsEntryPoint::MainMenuButton, false, [&exits] { ++exits; });
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace Brask::Tezra
