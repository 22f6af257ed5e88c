// What the application binds over the owners of services that lower subsystems declare, started
// as tezra starts it: the clan features' access is the backend's feature access, the restart
// prompt opens the shell's popup on the UI core's stack, the bird unlock's offers are the offer
// controller's, and the player storage's retry question is the shared error popup.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "client/GameLifetimeScope.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/StartScreenLanding.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "flock/ports/store/UnlockOffers.h"
#include "player/storage/StorageNeighbours.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "server/ports/backend/ClanFeatureAccess.h"
#include "server/ports/ui/RestartPopup.h"
#include "shell/app/RestartApplicationPopupView.h"
#include "store/offers/OfferUnlockOffers.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIErrorPopup.h"

namespace {

using namespace Brask::Tezra;

// Each test boots the client through StartUp, then checks that a port owned by a lower subsystem
// is backed by the expected object or behaves as that object does. Services come from the returned
// root container, except the unlock offers, which are read from the global ServiceLocator.
// Asynchronous answers move on only while the test runs frames, and the loops are bounded, so a
// task that never ends fails a check and does not hang the run. The full-screen popup stack is the
// shared state on which the popup tests look for the views.
class OwnerBindingsTests : public ClientTests::StartScreenBootTest {
protected:
    OwnerBindingsTests() : StartScreenBootTest("tezra-owner-bindings") {}

    static UI::IFullScreenPopupStack& Stack(Runtime::DI::LifetimeScope& container) {
        UI::IFullScreenPopupStack* stack = container.Resolve<UI::IUICore>()->GetFullScreenPopupStack();
        EXPECT_NE(stack, nullptr);
        return *stack;
    }
};

TEST_F(OwnerBindingsTests, TheClanAccessAndTheRestartPromptAreTheirOwners) {
    auto container = StartUp();
    ASSERT_TRUE(container);

    auto access = container->Resolve<Backend::Compliance::IFeatureAccessController>();
    // The two answers are compared with each other and not with a fixed true or false, so the
    // check holds whichever access the started application grants.
    EXPECT_EQ(container->Resolve<Backend::IClanFeatureAccessCheck>()->HasClanAccess(),
              access->HasAccess(Backend::Compliance::ClanFeatureAccess::Clans));

    UI::IFullScreenPopupStack& stack = Stack(*container);
    // The popup must be absent first, or finding it after Show would prove nothing.
    ASSERT_FALSE(stack.HasPopupWith<RestartApplication::UI::RestartApplicationPopupView>());
    auto view = container->Resolve<UI::IRestartApplicationPopupStack>()->CreateAndInit();
    ASSERT_NE(view, nullptr);
    Runtime::Task<void> shown = view->Show();
    for (int frame = 0; frame < 60 && !shown.IsCompleted(); ++frame) Frame();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(stack.HasPopupWith<RestartApplication::UI::RestartApplicationPopupView>());
    container->Resolve<GameStates::IEventManager>()->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    // This loop has no early exit: the test waits for something that must not happen, so all 60
    // frames run to give a dismissal time to show.
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_TRUE(stack.HasPopupWith<RestartApplication::UI::RestartApplicationPopupView>())
        << "the back key does not dismiss the restart popup";
}

TEST_F(OwnerBindingsTests, TheBirdUnlocksOffersAreTheOfferControllers) {
    auto container = StartUp();
    ASSERT_TRUE(container);
    EXPECT_NE(std::dynamic_pointer_cast<Offers::OfferControllerUnlockOffers>(
                  ServiceLocator<Flock::IUnlockOfferController>::Service()),
              nullptr);
}

TEST_F(OwnerBindingsTests, TheStoragesRetryQuestionIsTheSharedErrorPopupAndRetryAnswersTrue) {
    auto container = StartUp();
    ASSERT_TRUE(container);
    auto popups = container->Resolve<Player::Storage::IStoragePopups>();
    // Both answers are asked in one start, so the first question must also leave the stack able to
    // take a second one.
    for (bool retry : {true, false}) {
        Runtime::Task<bool> answer = popups->ShowRetryAbortAsync("Error", "Your saved progress could not be loaded.");
        for (int frame = 0; frame < 20; ++frame) Frame();
        auto* popup = Stack(*container).Find<UI::GUIErrorPopup>();
        ASSERT_NE(popup, nullptr);
        // The popup is open by now, yet the task must still be pending: only a button may settle
        // it.
        EXPECT_FALSE(answer.IsCompleted());
        UI::GUI::Button* button = retry ? popup->OkButton() : popup->CancelButton();
        ASSERT_NE(button, nullptr);
        button->PerformClick();
        for (int frame = 0; frame < 60 && !answer.IsCompleted(); ++frame) Frame();
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_EQ(answer.Result(), retry);
    }
}

}  // namespace
