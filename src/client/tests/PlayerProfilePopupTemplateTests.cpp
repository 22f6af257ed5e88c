// The player profile popup's shipped template builds the popup, and the launcher opens a profile on
// it and hides it again for the next profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "profile/events/ProfileEvents.h"
#include "profile_screens/profile_popup/PlayerProfilePopup.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

// Runs the player profile popup against a real UI core, popup stack and event manager, all
// published through the global service locator for the length of one test. Both tests take a
// closed popup, have the launcher open it for the player "me", step frames so that tweens and
// tasks advance, then close it and check that the request's operation has finished and the popup
// remains. They differ in where the popup comes from: one shows the template itself and hands the
// popup to the launcher, the other lets the core create its shared popup and the launcher look it
// up.
class PlayerProfilePopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    PlayerProfilePopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are published before this call and the core itself
        // only after it, so code run by the initialisation can find the first two but not yet the
        // core.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // The locators are static and outlast the fixture, so they are emptied here, in reverse order
    // of setting, while both members are still alive; the next test then starts without this one's
    // services.
    ~PlayerProfilePopupTemplateTests() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(PlayerProfilePopupTemplateTests, ThePopupComesFromItsTemplateAndTheLauncherOpensAndHidesIt) {
    // This scope has no player data controller to read the shown deck from.
    TestSupport::ExpectLoggedErrors expected("The player data controller is not available");
    auto* popup = core->PopupStack()->ShowTemplate<Profile::PlayerProfilePopup>("UI/Profile/PlayerProfilePopup");
    ASSERT_NE(popup, nullptr);
    // The stack shows the popup as it creates it, so it is closed first: the later open can then
    // only come from the launcher.
    popup->BackAfterTween();
    Frames(20);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_NE(popup->m_progressBoard.Get(), nullptr);
    EXPECT_NE(popup->m_buttonGrid.Get(), nullptr);
    EXPECT_NE(popup->m_newNameObject.Get(), nullptr);
    EXPECT_NE(popup->m_bannedLabelObject.Get(), nullptr);
    ASSERT_NE(popup->m_promoteButton.Get(), nullptr);
    EXPECT_FALSE(popup->m_promoteButton.Get()->GameObject()->ActiveSelf()) << "the clan buttons start hidden";
    // With the promote button hidden, the grid has the cell width meant for two buttons.
    EXPECT_EQ(popup->m_buttonGrid.Get()->CellWidth(), static_cast<float>(popup->m_twoButtonLayoutCellWidth));

    int opened = 0;
    // Registered after the template's own showing, and counting only events with Enabled set, so
    // one launch takes the count from 0 to 1 and a hide adds nothing.
    events->RegisterHandler<Profile::GUINestScreenEvent>(
        [&opened](const Profile::GUINestScreenEvent& e) { opened += e.Enabled ? 1 : 0; });
    Profile::PlayerProfilePopupLauncher::Services services;
    services.LocalPlayerId = [] { return std::string("me"); };
    services.Local = [] { return Profile::PlayerProfilePopupLauncher::LocalProfile{}; };
    services.Popup = [popup] { return popup; };
    Profile::PlayerProfilePopupLauncher launcher(services);
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = "me";
    // The test shares this operation with the request, to see after the close that it was
    // finished.
    request.Operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Task<void> shown = launcher.ShowPlayerProfilePopup(request);
    Frames(5);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(core->PopupStack()->Peek(), popup);

    popup->BackAfterTween();
    Frames(20);
    EXPECT_TRUE(request.Operation->HasFinished());
    Engine::Ref<Profile::PlayerProfilePopup> kept(popup);
    EXPECT_NE(kept.Get(), nullptr) << "closing keeps the one instance";
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PlayerProfilePopupTemplateTests, TheUICoresSharedProfilePopupIsTheRealPopupFromTheShippedConfiguration) {
    // This scope has no player data controller to read the shown deck from.
    TestSupport::ExpectLoggedErrors expected("The player data controller is not available");
    core->CreateSharedPopups();
    // The cast gives null both for a missing popup and for one of another type, so the assertion
    // covers either case.
    auto* popup = dynamic_cast<Profile::PlayerProfilePopup*>(core->GetPlayerProfilePopup());
    ASSERT_NE(popup, nullptr) << "the shipped configuration maps the shared profile popup to its template";
    Frames(2);
    EXPECT_FALSE(popup->IsOpen()) << "created hidden";

    // The launcher's own lookup finds it on the UI core.
    Profile::PlayerProfilePopupLauncher::Services services;
    services.LocalPlayerId = [] { return std::string("me"); };
    services.Local = [] { return Profile::PlayerProfilePopupLauncher::LocalProfile{}; };
    Profile::PlayerProfilePopupLauncher launcher(services);
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = "me";
    request.Operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Task<void> shown = launcher.ShowPlayerProfilePopup(request);
    Frames(5);
    EXPECT_TRUE(popup->IsOpen());
    popup->BackAfterTween();
    Frames(20);
    EXPECT_TRUE(request.Operation->HasFinished());
    EXPECT_EQ(core->GetPlayerProfilePopup(), popup) << "closing keeps the shared instance";
}

}  // namespace
}  // namespace Brask::Tezra
