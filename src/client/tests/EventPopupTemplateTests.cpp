// The live-event popups from their shipped templates on a real UI core: the opener shows the
// generic event popup with the context it is given (and leaves nothing behind when the popup cannot
// set itself up), an event action of the start screen reaches it through the service locator and
// ends when it has closed, and the guest-bird-keys start-up action opens its notice, which closes
// on the player's input after its reading second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/GuestBirdsNoticeWiring.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/popups/EventPopupOpener.h"
#include "events/content/popups/GUIEventPopup.h"
#include "events/content/widgets/GUIGuestBirdsNowUnlockWithKeys.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "shell/startup/AnnouncementStartupActions.h"
#include "shell/startup/EventPopupActions.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace EventPopupTemplateTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using EventPopupTemplateTestsPopup = ::Brask::Tezra::Events::Content::GUIEventPopup;

// Puts a real UI core and the services the event popups ask for into the ServiceLocator, so that a
// test can open a popup through the opener or through a start-screen action. Each test then reads
// the popup back from the core's stack with Top and steps frames by hand until it has closed. The
// destructor empties the locator again.
class EventPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    // The members below are already built when this body runs; what matters here is the order of
    // registration. The event manager and the coordinator are in the locator before the core is
    // initialised, and the core is published under both of its interfaces only afterwards.
    EventPopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        ::ServiceLocator<Events::IEventPopupOpener>::SetService(opener);
    }
    // The locator's entries are static and would outlive the fixture, so each one is reset, in
    // reverse order of registration. The guest-bird notice is registered by one test only;
    // clearing it here also covers that test returning early from a failed ASSERT.
    ~EventPopupTemplateTests() override {
        ::ServiceLocator<StartScreen::IGuestBirdsNowUnlockWithKeysPopup>::SetService(nullptr);
        ::ServiceLocator<Events::IEventPopupOpener>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // An event that is running by the fixture's clock: it began a day before now and ends five
    // hours after it, so the popup has time left to count down. Each call makes a new object, so a
    // test that compares events by pointer has to keep the one it passed on.
    std::shared_ptr<const EventPopupTemplateTestsModels::Event> FeatherFrenzy() const {
        auto event = std::make_shared<EventPopupTemplateTestsModels::Event>(Events::Testing::MakeEvent(
            clock->now - Runtime::TimeSpan::FromDays(1), clock->now + Runtime::TimeSpan::FromHours(5)));
        event->Data = "{}";
        return event;
    }
    // Null both for an empty stack, which is checked before Peek, and for a top popup of another
    // type.
    EventPopupTemplateTestsPopup* Top() const {
        return core->PopupStack()->IsEmpty() ? nullptr
                                             : dynamic_cast<EventPopupTemplateTestsPopup*>(core->PopupStack()->Peek());
    }
    // Reads the object's own flag, not that of its parents. A path that is not found also gives
    // false, so a false result alone does not show that the object exists.
    bool Active(EventPopupTemplateTestsPopup& popup, const std::string& path) const {
        Engine::Transform* found = popup.Transform()->Find(path);
        return found != nullptr && found->GameObject()->ActiveSelf();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // The core gets a fresh coordinator, the same one the constructor publishes through
    // core->Coordinator().
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    // The same opener serves the direct calls in the tests and the lookup through the locator.
    std::shared_ptr<Events::Content::EventPopupOpener> opener = std::make_shared<Events::Content::EventPopupOpener>();
};

TEST_F(EventPopupTemplateTests, TheOpenerShowsThePopupFromItsTemplateWithItsContextAndItClosesThroughBack) {
    auto context = std::make_shared<Events::GUIEventPopupInitContext>();
    context->Event = FeatherFrenzy();
    context->IsGoToEnabled = true;
    context->HasShownOnStartup = true;
    UI::GUIFullscreenPopup* shown = opener->ShowEventPopup(context);
    ASSERT_NE(shown, nullptr);
    EventPopupTemplateTestsPopup* popup = Top();
    ASSERT_EQ(popup, shown) << "on top of the UI core's popup stack";
    // Nothing here serves the analytics the popup's reports need: it opens without them.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No analytics services"));
    // Compares shared pointers: the popup holds the very context that was passed in, not an equal
    // one.
    EXPECT_EQ(popup->Context(), context);
    ASSERT_NE(popup->GoToButton(), nullptr) << "the template wires the go-to button";
    EXPECT_TRUE(Active(*popup, "GoTo"));
    ASSERT_EQ(popup->TimerLabels().size(), 1u);
    EXPECT_FALSE(popup->TimerLabels()[0]->Text().empty()) << "the countdown is shown";
    ASSERT_NE(popup->PopupBackground(), nullptr) << "the template names a background";
    ASSERT_NE(popup->BackButton(), nullptr);

    // The flag lives on the heap and the handler holds its own share of it, so a late Exited call
    // would not write to a dead local.
    auto exited = std::make_shared<bool>(false);
    popup->Exited.Add([exited] { *exited = true; });
    // The popup gets a few frames before the click, and the close gets ten more before the stack
    // is read, because neither is expected to finish within the call that starts it.
    Frames(3);
    popup->BackButton()->PerformClick();
    Frames(10);
    EXPECT_TRUE(*exited);
    EXPECT_TRUE(core->PopupStack()->IsEmpty());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));

    // A gameplay event's popup drops the go-to button and the background from the same template.
    auto gameplay = std::make_shared<EventPopupTemplateTestsModels::Event>(*FeatherFrenzy());
    // The event is handed out as const, so a copy is changed. Only its type differs from the first
    // event and IsGoToEnabled is true again, so the missing button and background come from the
    // type.
    gameplay->Type = EventPopupTemplateTestsModels::EventType::GameplayCostumeEvent;
    context = std::make_shared<Events::GUIEventPopupInitContext>();
    context->Event = gameplay;
    context->IsGoToEnabled = true;
    ASSERT_NE(opener->ShowEventPopup(context), nullptr);
    EXPECT_FALSE(Active(*Top(), "GoTo"));
    EXPECT_FALSE(Top()->PopupBackground()->GameObject()->ActiveSelf());
}

// Two failures of the opener, both answered with null and a logged error: a content template that
// does not exist, and no context at all.
TEST_F(EventPopupTemplateTests, APopupThatCannotSetItselfUpIsLoggedAndLeavesNothingBehind) {
    auto context = std::make_shared<Events::GUIEventPopupInitContext>();
    context->Event = FeatherFrenzy();
    context->ContentTemplate = "UI/Events/NoSuchEventContent";
    // Has to be in place before the first failing call; its scope spans both calls.
    TestSupport::ExpectLoggedErrors expected("[EventPopupOpener]");
    EXPECT_EQ(opener->ShowEventPopup(context), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[EventPopupOpener] The event popup could not be shown"));
    // Objects destroyed at the end of a frame are gone after these frames. The search then
    // includes inactive objects, so a popup that was merely hidden would still be found.
    Frames(2);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<EventPopupTemplateTestsPopup>(true).empty());
    EXPECT_TRUE(core->PopupStack()->IsEmpty());

    EXPECT_EQ(opener->ShowEventPopup(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "without a context"));
}

TEST_F(EventPopupTemplateTests, AnEventActionOpensThePopupThroughTheLocatorsOpenerAndEndsWhenItHasClosed) {
    auto action = std::make_shared<StartScreen::ActionFeatherFrenzyEvent>();
    action->SetEvent(FeatherFrenzy());
    // The routine is stepped by hand: MoveNext gives true while the action has more to do. The
    // first step has to bring the popup up, as no frame runs before Top is read.
    Engine::Routine flow = action->TriggerEvent(false, nullptr);
    ASSERT_TRUE(flow.MoveNext());
    EventPopupTemplateTestsPopup* popup = Top();
    ASSERT_NE(popup, nullptr) << "the action reached the real opener";
    ASSERT_NE(popup->Context(), nullptr);
    EXPECT_EQ(popup->Context()->Event, action->Event());
    EXPECT_FALSE(popup->Context()->HasShownOnStartup) << "opened by the player";
    EXPECT_FALSE(Active(*popup, "GoTo")) << "no master data offers the go-to";

    Frames(3);
    EXPECT_TRUE(flow.MoveNext()) << "the action waits while the popup is open";
    popup->BackButton()->PerformClick();
    bool running = true;
    // A frame runs before each step, so the routine sees what the close has done so far. The loop
    // stops at the first false and never resumes a finished routine; the limit of 20 turns a hang
    // into a failure.
    for (int i = 0; i < 20 && running; ++i) {
        Frame();
        running = flow.MoveNext();
    }
    EXPECT_FALSE(running);
    // The popup was left through its back button, so the action reports no request to go to the
    // event.
    EXPECT_FALSE(action->GoToEvent());
}

TEST_F(EventPopupTemplateTests, TheGuestBirdKeysActionShowsItsNoticeWhichClosesOnInputAfterItsSecond) {
    ::ServiceLocator<StartScreen::IGuestBirdsNowUnlockWithKeysPopup>::SetService(
        std::make_shared<Bootstrap::GuestBirdsNowUnlockWithKeysNotice>());
    StartScreen::ActionGuestBirdUnlockPatchingNotes action;
    Engine::Routine flow = action.Execute(nullptr);
    ASSERT_TRUE(flow.MoveNext());
    ASSERT_FALSE(core->PopupStack()->IsEmpty());
    // The reference turns false once the notice is destroyed, so the later check that it is still
    // open does not touch a dangling pointer.
    Engine::Ref<Events::Content::GUIGuestBirdsNowUnlockWithKeys> notice(
        dynamic_cast<Events::Content::GUIGuestBirdsNowUnlockWithKeys*>(core->PopupStack()->Peek()));
    ASSERT_TRUE(notice) << "the notice from its template";

    Engine::ScriptedInput input;
    // This tap falls on the third of the eight frames below. The second one, set at +3 after them,
    // falls on the fourth frame of the next loop, the twelfth in all. The reading second has to
    // end between the two, so changing an offset or a loop limit can move a tap to the wrong side
    // of it.
    input.Tap(Engine::ScriptedInput::NextFrame() + 2, {5.0f, 5.0f});
    bool running = true;
    for (int i = 0; i < 8 && running; ++i) {
        Frame();
        running = flow.MoveNext();
    }
    EXPECT_TRUE(running) << "input within the reading second is ignored";
    EXPECT_TRUE(notice);

    input.Tap(Engine::ScriptedInput::NextFrame() + 3, {5.0f, 5.0f});
    // Carries on with the same routine and is skipped if that has already ended.
    for (int i = 0; i < 20 && running; ++i) {
        Frame();
        running = flow.MoveNext();
    }
    EXPECT_FALSE(running) << "the action ends once the notice has closed";
    EXPECT_TRUE(core->PopupStack()->IsEmpty());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
