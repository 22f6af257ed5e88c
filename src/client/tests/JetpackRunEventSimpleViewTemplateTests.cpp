// The jetpack-run lobby from its shipped template on a real UI core: its labels, the ticket
// price's colours, the start button reporting taps to Start while enabled and to DisabledStart
// while disabled, info, back running Close before the closing tween, the thrusters stopped when
// it closes, and a view destroyed under its handle. The factory builds the lobby over the
// template from the locator's services; a view torn down while the lobby is open ends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "events/content/jetpack_run/JetpackRunEventSimplePresenterFactory.h"
#include "events/content/jetpack_run/JetpackRunEventSimpleView.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "testing/ExpectLoggedErrors.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using ::Brask::Tezra::Events::JetpackRun::JetpackRunEventSimpleView;

// Opens the lobby view on a real popup stack and drives it by clicking its buttons and running
// frames. Open() wires the view's four actions to append a word to calls, so a test reads both
// which actions ran and in what order. Part() reaches widgets by their path in the template, and
// Settle() runs frames until a show task is done. The last test goes through the presenter factory
// instead, with extra services that it sets on the locator and clears itself.
class JetpackRunEventSimpleViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    JetpackRunEventSimpleViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are on the locator before the core is initialized,
        // and the core itself is published afterwards.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    // Empties the static slots so that the next test does not find this one's services; the
    // members themselves are released after this body.
    ~JetpackRunEventSimpleViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    JetpackRunEventSimpleView* Open() {
        // The aliasing shared_ptr points at the stack but shares ownership of the core, so the
        // core stays alive as long as the adapter holds it. The adapter is local, while the view
        // stays usable after it is gone.
        UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
        auto* view = stack.CreateAndInit<JetpackRunEventSimpleView>();
        if (view == nullptr) return nullptr;
        // These callbacks capture the fixture, so the view's buttons may be clicked only while the
        // fixture lives.
        view->SetClose([this] { calls.push_back("close"); });
        view->SetStart([this] { calls.push_back("start"); });
        view->SetDisabledStart([this] { calls.push_back("disabled start"); });
        view->SetShowInfo([this] { calls.push_back("info"); });
        return view;
    }
    // Returns null both when the path does not exist and when the object there has no component of
    // type T. Slashes in the path step down through children, as in "Start/TicketAmount".
    template <class T>
    static T* Part(JetpackRunEventSimpleView& view, const char* path) {
        Engine::Transform* found = view.Transform()->Find(path);
        return found != nullptr ? found->GameObject()->GetComponent<T>() : nullptr;
    }
    // Gives up after 100 frames without failing the test, so callers assert on the task
    // afterwards.
    void Settle(Runtime::Task<void>& task) {
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) Frame();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::vector<std::string> calls;
};

TEST_F(JetpackRunEventSimpleViewTemplateTest, TheButtonsReachTheActionsAndThePriceTakesItsColour) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->TimeLeftLabel(), nullptr);
    view->SetHighScore("Best 120");
    EXPECT_EQ(Part<Engine::Widgets::Label>(*view, "HighScore")->Text(), "Best 120");
    auto* price = Part<Engine::Widgets::Label>(*view, "Start/TicketAmount");
    ASSERT_NE(price, nullptr);
    // The text is the same in both calls, so the flag alone accounts for the change in colour: the
    // red channel goes from 0.55 with false to 1.0 with true.
    view->SetTicketAmount("1", false);
    EXPECT_EQ(price->Text(), "1");
    EXPECT_FLOAT_EQ(price->Color().r, 0.55f);
    view->SetTicketAmount("1", true);
    EXPECT_FLOAT_EQ(price->Color().r, 1.0f);

    Runtime::Task<void> shown = view->ShowAsync();
    Settle(shown);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    auto* start = Part<UI::GUI::Button>(*view, "Start");
    ASSERT_NE(start, nullptr);
    // A disabled start button still takes the click but passes it to the other action, which is
    // why both clicks leave an entry in calls.
    view->EnableStartButton(false);
    start->PerformClick();
    view->EnableStartButton(true);
    start->PerformClick();
    Part<UI::GUI::Button>(*view, "Info")->PerformClick();
    // Calling this directly must run the same action as the Info button, hence "info" twice in the
    // expected list.
    view->ShowEventDescription();
    EXPECT_EQ(calls, (std::vector<std::string>{"disabled start", "start", "info", "info"}));
}

TEST_F(JetpackRunEventSimpleViewTemplateTest, BackRunsCloseThenStopsTheThrustersAndPlaysTheClosingTween) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    // The handle refers to the view without keeping it alive, so View() turns null once the view
    // is destroyed.
    Events::JetpackRun::JetpackRunEventSimpleViewHandle handle{Engine::Ref<JetpackRunEventSimpleView>(view)};
    Runtime::Task<void> shown = handle.ShowAsync();
    Settle(shown);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    std::vector<Engine::ParticleSystem*> thrusters{Part<Engine::ParticleSystem>(*view, "Art/ThrusterLeft"),
                                                   Part<Engine::ParticleSystem>(*view, "Art/ThrusterRight")};
    for (Engine::ParticleSystem* thruster : thrusters) {
        ASSERT_NE(thruster, nullptr);
        // Started by hand so that IsStopped() below proves that closing stopped them, and not that
        // they never ran.
        thruster->Play();
    }

    // Kept from before the click, because the loop below needs the object to see whether it was
    // deactivated.
    Engine::GameObject* object = view->GameObject();
    Part<UI::GUI::Button>(*view, "Back")->PerformClick();
    // No frame has run since the click, so the close action and the stopping of the thrusters both
    // happen within the click itself, ahead of the tween.
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    for (Engine::ParticleSystem* thruster : thrusters) EXPECT_TRUE(thruster->IsStopped());
    // The view is tested first, so object is not touched once it has been destroyed. The closing
    // may end either by destroying the popup or by deactivating it.
    for (int i = 0; i < 100 && handle.View() != nullptr && object->ActiveSelf(); ++i) Frame();
    EXPECT_TRUE(handle.View() == nullptr || !object->ActiveSelf()) << "the closing tween ran to its end";

    // If the popup was merely hidden it is destroyed here, and the following frame carries that
    // out. Either way the handle is empty for the checks below.
    if (handle.View() != nullptr) Engine::Object::Destroy(object);
    Frame();
    ASSERT_EQ(handle.View(), nullptr);
    // With the view gone, the handle's setter does nothing, its label is null and its closing task
    // comes back already completed, so a caller that waits on it is not left hanging.
    handle.SetHighScore("gone");
    EXPECT_EQ(handle.TimeLeftLabel(), nullptr);
    Runtime::Task<void> back = handle.BackAfterTweenAsync();
    EXPECT_TRUE(back.IsCompletedSuccessfully());
}

TEST_F(JetpackRunEventSimpleViewTemplateTest, TheFactoryBuildsTheLobbyOverItsTemplateAndATornDownViewEndsIt) {
    namespace Models = GameServer::Common::Models::Events;
    // The event data components are registered before the content events are built, as the test
    // later asks the controller for this event's data.
    Events::RegisterEventDataComponents();
    Events::Testing::ContentEvents content;
    auto texts = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    ::ServiceLocator<Events::EventController>::SetService(content.controller);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(content.time);
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(texts);
    // The configured quantity of 2 is the number of tickets the player starts with. It is separate
    // from the price on the start button, which is 1.
    auto event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
        content.Add(Models::EventType::JetpackRun, R"({"InitialTicketQuantity": 2})")
            ->ToEvent<Models::JetpackRunEventConfiguration>());

    std::shared_ptr<Events::JetpackRun::JetpackRunEventSimplePresenter> lobby;
    {
        // The inner scope limits the expected error to the factory call; the lobby must still be
        // created after logging it.
        TestSupport::ExpectLoggedErrors expected("The jetpack-run lobby opens without analytics");
        lobby = Events::JetpackRun::JetpackRunEventSimplePresenterFactory().Create(event, {});
    }
    ASSERT_NE(lobby, nullptr);
    // Creating the lobby must not put it on the stack; it is ShowAsync() that does so.
    ASSERT_EQ(core->GetFullScreenPopupStack()->Count(), 0) << "made hidden";
    Runtime::Task<void> shown = lobby->ShowAsync();
    Settle(shown);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    // The presenter was built by the factory, so the test has no view pointer of its own and finds
    // the view through the popup on the stack.
    auto* view =
        core->GetFullScreenPopupStack()->Find<UI::GUIFullscreenPopup>()->GetComponent<JetpackRunEventSimpleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Part<Engine::Widgets::Label>(*view, "Start/TicketAmount")->Text(), "1");
    EXPECT_EQ(content.controller->GetEventDataComponent<Events::JetpackRunEventData>(*event)->Tickets(), 2);

    Runtime::Task<bool> closed = lobby->WaitForCloseAsync();
    EXPECT_FALSE(closed.IsCompleted());
    // After the reset the test keeps just this weak pointer. The presenter must live on through
    // the view, and it must expire once the view is destroyed.
    std::weak_ptr<Events::JetpackRun::JetpackRunEventSimplePresenter> weak = lobby;
    lobby.reset();
    Engine::Object::Destroy(view->GameObject());
    // Destroy takes effect with this frame, so the view pointer must not be used after it. The
    // pending wait then completes with false instead of staying open.
    Frame();
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(closed.Result()) << "nothing follows a lobby torn down with its scene";
    EXPECT_TRUE(weak.expired()) << "the view held the presenter";

    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    ::ServiceLocator<Events::EventController>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
