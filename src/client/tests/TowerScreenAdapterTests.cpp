// The tower screen's popups as the client binds them: each comes from its shipped template on the
// UI core's popup stack, and each answers the screen however it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/TowerScreenAdapters.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using RezidEdUrereru::PigDetector::UI::PigDetectorExitPresenter;
using RezidEdUrereru::PigDetector::UI::PigDetectorExitView;

class TowerScreenAdapterTests : public ClientCommonsTests::FrameTest {
protected:
    TowerScreenAdapterTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        services.UICore = core;
        Wirework::BindTowerScreenPopups(services, {});
    }
    ~TowerScreenAdapterTests() override {
        Engine::Widgets::Localization::SetDictionary({});
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    static std::string LabelText(PigDetectorExitView& view, const std::string& path) {
        Engine::Transform* found = view.Transform()->Find(path);
        Engine::Widgets::Label* label =
            found != nullptr ? found->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<no label at " + path + ">";
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    RezidEdUrereru::UI::EntryViewServices services;
};

TEST_F(TowerScreenAdapterTests, ThePigDetectorExitQuestionOpensFromItsTemplateAndTellsTheCharges) {
    Engine::Widgets::Localization::LoadCsv("KEY,English\nPig-Detector-Custom-Exit,Leave and lose {0} detectors?\n");
    Engine::Widgets::Localization::SetLanguage("English");
    ASSERT_TRUE(services.ShowPigDetectorExitView);
    auto presenter = std::make_shared<PigDetectorExitPresenter>(3);
    PigDetectorExitView* view = services.ShowPigDetectorExitView(presenter);
    ASSERT_NE(view, nullptr);

    ASSERT_NE(view->TextLayout(), nullptr);
    std::optional<UI::GUITextLayout::GUIText> top = (*view->TextLayout())[PigDetectorExitView::TOP_MESSAGE_ID];
    ASSERT_TRUE(top && top->Text != nullptr);
    EXPECT_EQ(top->Text->Text(), "Leave and lose 3 detectors?");
    EXPECT_EQ(LabelText(*view, "PigDetector/Quantity"), "Pig-Detector-Title\nx3");

    // Exit answers "leave" with the popup closed.
    Engine::Ref<PigDetectorExitView> shown(view);
    Runtime::Task<bool> answer = presenter->GetResultAsync();
    view->OnExitClicked();
    Frames(30);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(shown.Get(), nullptr);
}

TEST_F(TowerScreenAdapterTests, ThePigDetectorExitQuestionClosedByTheBackKeyAnswersPlayOn) {
    auto presenter = std::make_shared<PigDetectorExitPresenter>(1);
    PigDetectorExitView* view = services.ShowPigDetectorExitView(presenter);
    ASSERT_NE(view, nullptr);
    Runtime::Task<bool> answer = presenter->GetResultAsync();
    view->Back();
    Frames(30);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
}

}  // namespace
}  // namespace Brask::Tezra
