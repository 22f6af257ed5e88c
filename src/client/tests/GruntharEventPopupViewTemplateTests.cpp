// The Grunthar event popup from its shipped template on a real UI core: its countdown and buttons
// are bound, each flow shows its own buttons, and pressing OK or the go-to closes the popup and ends
// its show, the go-to running its action after the close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/core/daily_challenge/GruntharEventPopupView.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using ::Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI::GruntharEventPopupView;

class GruntharEventPopupViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    GruntharEventPopupViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    ~GruntharEventPopupViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    GruntharEventPopupView* Open() {
        UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
        return stack.CreateAndInit<GruntharEventPopupView>();
    }
    static Engine::GameObject* Part(GruntharEventPopupView& view, const char* path) {
        Engine::Transform* found = view.Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(GruntharEventPopupViewTemplateTest, EachFlowShowsItsButtonsAndItsButtonClosesThePopup) {
    struct Case {
        bool goToFlow;
        const char* press;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {false, "Ok", {"close"}},
        {true, "Close", {"close"}},
        {true, "GoTo", {"go-to"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->TimeView(), nullptr);
        std::vector<std::string> calls;
        view->OnClose = [&calls] { calls.push_back("close"); };
        view->OnGoTo = [&calls] { calls.push_back("go-to"); };
        if (c.goToFlow) view->SetupGoToFlowButtons();
        else view->SetupOkFlowButtons();
        EXPECT_EQ(Part(*view, "Ok")->ActiveSelf(), !c.goToFlow);
        EXPECT_EQ(Part(*view, "GoTo")->ActiveSelf(), c.goToFlow);
        EXPECT_EQ(Part(*view, "Close")->ActiveSelf(), c.goToFlow);

        Runtime::Task<bool> shown = view->ShowAsync();
        for (int i = 0; i < 50; ++i) Frame();
        EXPECT_FALSE(shown.IsCompleted()) << "the popup stays until a button closes it";
        auto* button = Part(*view, c.press)->GetComponent<UI::GUI::Button>();
        ASSERT_NE(button, nullptr);
        button->PerformClick();
        for (int i = 0; i < 100 && !shown.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_TRUE(shown.Result());
        EXPECT_EQ(calls, c.calls);
    }
}

}  // namespace
}  // namespace Brask::Tezra
