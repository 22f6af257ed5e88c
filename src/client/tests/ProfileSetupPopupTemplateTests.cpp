// The profile setup start-up action's launcher opens the setup popup from its shipped template on a
// real UI core, its tab changes go to the feature tracking, and its task ends when the popup has
// closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ProfileSetupWiring.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "shell/startup/OfferStartupActions.h"
#include "social/progress/FeatureTracking.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

struct SubFeatures final : Social::IFeatureAccessTrackingService {
    void FeatureAccessed(const Analytics::FeatureType&) override {}
    void SubFeatureAccessed(const Analytics::FeatureType& feature) override { entered.push_back(feature.ToString()); }
    void FeatureExited() override {}
    std::vector<std::string> entered;
};

class ProfileSetupPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    ProfileSetupPopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(
            std::make_shared<Bootstrap::ProfileSetupPopupLauncher>());
        ::ServiceLocator<Social::IFeatureAccessTrackingService>::SetService(tracking);
    }
    ~ProfileSetupPopupTemplateTests() override {
        ::ServiceLocator<Social::IFeatureAccessTrackingService>::SetService(nullptr);
        ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<SubFeatures> tracking = std::make_shared<SubFeatures>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(ProfileSetupPopupTemplateTests, TheStartupActionOpensTheSetupPopupAndEndsWhenItCloses) {
    StartScreen::ActionShowPlayerProfileSetup action;
    Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
    EXPECT_TRUE(routine.MoveNext());
    Frames(3);
    auto* popup = dynamic_cast<Profile::GUIPlayerProfileSetupPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_playerIdTitle.Get(), nullptr);
    EXPECT_EQ(popup->m_playerIdTitle.Get()->Text(), "Player-ID:");
    EXPECT_TRUE(routine.MoveNext()) << "the action waits while the popup is open";
    popup->ChangeTabWithTracking(Profile::GUIPlayerProfileTabButtons::TabType::SignIn, false);
    EXPECT_EQ(tracking->entered, std::vector<std::string>{"ProfileSignIn"});

    popup->BackAfterTween();
    Frames(5);
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(core->PopupStack()->Find<Profile::GUIPlayerProfileSetupPopup>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
