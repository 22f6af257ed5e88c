/*
 * Drives the account screens' popups through a real UI core and its popup stack, with test visuals
 * and a local event bus in place of the game's. A test shows a popup through UICorePopups, finds
 * it on the stack, steps frames until its animation is over, and then closes it by code or by the
 * back key. The tasks handed out by the popups are checked before and after those frames, because
 * closing takes time. The event bus, the resource root and the UI set-up are global, so the
 * fixture installs them and takes them down around each test.
 */
#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/account/UIAccountServices.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/tests/UITestPopups.h"

namespace {

using namespace Brask::Tezra;
using Player::Account::UICorePopups;
namespace Ports = UI::Ports;

// The popups' event bus: an event reaches the handlers of its type that were registered when it
// was sent, in registration order, less those removed meanwhile (a popup that closes on the back
// key lets go of its handler while the key is handled).
class PopupEventBus final : public GameStates::IEventManager {
protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The keys are collected first because a handler may add or remove entries while it runs,
        // which could invalidate an iterator over the map. Keys only grow and the map is sorted by
        // key, so this is also registration order.
        std::vector<GameStates::EventHandlerKey> keys;
        for (const auto& [key, entry] : m_handlers) {
            // Types are matched by the address of their TypeInfo, so sender and handler must refer
            // to the same object.
            if (entry.first == &type) keys.push_back(key);
        }
        for (GameStates::EventHandlerKey key : keys) {
            auto found = m_handlers.find(key);
            if (found == m_handlers.end()) continue;
            // A copy is called, since a handler that removes itself would otherwise destroy the
            // function that is still running.
            ErasedHandler handler = found->second.second;
            handler(event);
        }
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        // The key is raised before use, so the first handler gets 1 and 0 is never handed out.
        m_handlers.emplace(++m_lastKey, std::make_pair(&type, std::move(handler)));
        return m_lastKey;
    }
    // Keys are unique across all event types, so the type is not needed here, and an unknown key
    // removes nothing.
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey key) override { m_handlers.erase(key); }

private:
    std::map<GameStates::EventHandlerKey, std::pair<const Runtime::TypeInfo*, ErasedHandler>> m_handlers;
    GameStates::EventHandlerKey m_lastKey = 0;
};

// The account screens' popups on a started UI core's stack, with the UI's test popups and templates.
class UIAccountPopupsTest : public EngineTests::EngineTest {
protected:
    UIAccountPopupsTest() {
        UI::Tests::RegisterTestComponents();
        UI::Tests::RegisterFakeVisualLoaders();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/src/ui/tests/resources");
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        core->Initialize();
        stack = core->GetFullScreenPopupStack();
    }
    ~UIAccountPopupsTest() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }
    // Frames enough for the 0.1 s open or close animation.
    void Settle() {
        for (int frame = 0; frame < 10; ++frame) loop.Step(kFrame);
    }
    void PressBack() { events->Send(GameStates::AndroidBackButtonPressedEventArgs{}); }

    // Declaration order matters: the core is built from the coordinator and the popups from the
    // core. The popups receive the core before it is initialized.
    std::shared_ptr<GameStates::IEventManager> events = std::make_shared<PopupEventBus>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    UI::IFullScreenPopupStack* stack = nullptr;
    UICorePopups popups{core};
};

TEST_F(UIAccountPopupsTest, TheConnectingPopupStaysUntilItsOpenerClosesItAndGivesItsPlace) {
    std::shared_ptr<Ports::IClosablePopup> popup = popups.ShowConnectingPopup(UI::ConnectionType::InternetConnection);
    auto* shown = stack->Find<UI::GUIConnectingPopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(popup->PopupTransform(), shown->Transform());
    // The popup is fully open before the key is pressed, so the key is not ignored merely because
    // of the opening animation.
    Settle();
    PressBack();
    Settle();
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    EXPECT_FALSE(closed.IsCompleted()) << "the back key never closes a connecting popup";

    // Both tasks wait for the same closing: the one from WaitUntilClosedAsync, taken earlier, and
    // the one returned here.
    Runtime::Task<void> closing = popup->CloseAsync();
    EXPECT_FALSE(closing.IsCompleted()) << "it closes with its animation";
    Settle();
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(popup->CloseAsync().IsCompleted()) << "a closed popup has nothing left to close";
}

TEST_F(UIAccountPopupsTest, TheErrorPopupShowsTheAskedButtonsAndCompletesOnceClosed) {
    // The caller gets a task and no popup handle, so the test has to look the popup up on the
    // stack.
    Runtime::Task<void> shown = popups.ShowErrorPopupAsync(Ports::ErrorPopupButtons::OK);
    auto* popup = stack->Find<UI::GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->OkButtonLabel(), nullptr);
    EXPECT_TRUE(popup->OkButton()->GameObject()->ActiveSelf());
    Settle();
    EXPECT_FALSE(shown.IsCompleted());
    // Goes straight to the popup instead of through the event bus. The task completes after the
    // closing frames.
    popup->Back();
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(UIAccountPopupsTest, TheOfflinePopupsRetryCallsBackAndClosesIt) {
    int retries = 0;
    // The callback refers to the local counter, which is declared first and so outlives the popup
    // handle.
    std::shared_ptr<Ports::IClosablePopup> popup = popups.ShowOfflinePopup([&retries] { ++retries; });
    ASSERT_NE(stack->Find<UI::GUIOfflinePopup>(), nullptr);
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    Settle();
    EXPECT_EQ(retries, 0);
    PressBack();  // the back key retries once the popup has opened
    Settle();
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(stack->IsEmpty());
}

// Runs without the fixture, so no core exists. The exception has to leave the call itself: one
// stored in the returned task would not satisfy EXPECT_THROW.
TEST(UIAccountPopupsWithoutCore, ShowingAPopupBeforeTheUICoreHasItsStackRaises) {
    UICorePopups popups(nullptr);
    EXPECT_THROW(popups.ShowConnectingPopup(UI::ConnectionType::Facebook), Runtime::InvalidOperationException);
    EXPECT_THROW(popups.ShowOfflinePopup({}), Runtime::InvalidOperationException);
    EXPECT_THROW((void)popups.ShowErrorPopupAsync(Ports::ErrorPopupButtons::Back), Runtime::InvalidOperationException);
}

}  // namespace
