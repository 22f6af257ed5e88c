// The guest-bird challenge popup from its shipped template, shown before an event run with the
// extra-bird challenge through the composition root's pre-run popup views: no back button, OK
// closes it and lets the run go on; the other pre-run popups go to the run entry's views.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/content/small_popups/EventPreRunPopupViews.h"
#include "events/content/small_popups/SmallFeaturePopups.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/entry/PreRunPopups.h"
#include "server/model/events/EventType.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using GuestBirdPopupTestsPopup = GameStates::PreRunPopup;

// Plays the run entry's views behind the event popups. Every call completes at once, and only the
// popups passed to ShowPopupAndWaitForClose are recorded, so a test can tell what was forwarded.
class GuestBirdPopupTestsInner final : public GameStates::IPreRunPopupViews {
public:
    Runtime::Task<void> ShowNewThingsAsync(int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(
        GameStates::SpellSelectPopupInitContext) override {
        // An empty optional: no spells were chosen.
        return Runtime::FromResult(std::optional<Run::SpellSelection>());
    }
    Runtime::Task<void> ShowPopupAndWaitForClose(GuestBirdPopupTestsPopup popup) override {
        forwarded.push_back(popup);
        return Runtime::CompletedTask();
    }
    std::vector<GuestBirdPopupTestsPopup> forwarded;
};

class GuestBirdChallengePopupTest : public ClientCommonsTests::FrameTest {
protected:
    // The core is registered twice, under its class and under its interface, because each type has
    // its own service slot. Both come after Initialize, which runs with the event manager and
    // coordinator already set.
    GuestBirdChallengePopupTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // Both slots of the core are cleared along with the others; one left set would keep this
    // test's core alive into the next.
    ~GuestBirdChallengePopupTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    // Shared with the views under test, so the test can read the recorded popups afterwards.
    std::shared_ptr<GuestBirdPopupTestsInner> inner = std::make_shared<GuestBirdPopupTestsInner>();
};

TEST_F(GuestBirdChallengePopupTest, AnExtraBirdChallengeRunWaitsForThePopupWithoutBackButtonUntilOK) {
    // The handler talks to the event views, which wrap the inner ones: a popup either is shown
    // here or is passed on to inner.
    auto views = std::make_shared<Events::SmallPopups::EventPreRunPopupViews>(inner);
    GameStates::ExtraBirdChallengePopupHandler handler(views);
    auto plain = std::make_shared<GameStates::StartEventRunInfo>();
    ASSERT_TRUE(handler.Show(plain).IsCompletedSuccessfully());  // no challenge: no popup
    // The argument true includes inactive objects, so this also rules out a popup that was created
    // but left hidden.
    EXPECT_EQ(Engine::Object::FindObjectOfType<Events::SmallPopups::GUIGuestBirdChallengePopup>(true), nullptr);

    auto challenge = std::make_shared<GameStates::StartEventRunInfo>();
    // The challenge among the active modifier events is the only thing set apart from the plain
    // run above, so it alone decides that the popup appears.
    challenge->ActiveModifierEvents = {GameServer::Common::Models::Events::EventType::ExtraBirdChallenge};
    Runtime::Task<void> shown = handler.Show(challenge);
    // A fixed number of frames with no early exit: the task must still be pending after them,
    // since it is what holds back the run.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(shown.IsCompleted());
    auto* popup = Engine::Object::FindObjectOfType<Events::SmallPopups::GUIGuestBirdChallengePopup>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->BackButton(), nullptr);
    // The button exists in the template but must not be visible. Checking the hierarchy instead of
    // the button's own flag also accepts a parent that has been switched off.
    EXPECT_FALSE(popup->BackButton()->GameObject()->ActiveInHierarchy());

    auto* ok = popup->Transform()->Find("OK");
    ASSERT_NE(ok, nullptr);
    ok->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    // The close may need some frames, so the task gets up to 50 to complete after the press.
    for (int i = 0; i < 50 && !shown.IsCompleted(); ++i) Frame();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The popup is gone from the scene and not merely hidden, since inactive objects are searched
    // too.
    EXPECT_EQ(Engine::Object::FindObjectOfType<Events::SmallPopups::GUIGuestBirdChallengePopup>(true), nullptr);
    // The guest-bird popup was handled entirely by the event views; the inner ones were not asked
    // to show anything.
    EXPECT_TRUE(inner->forwarded.empty());

    // The others go to the run entry's views.
    ASSERT_TRUE(views->ShowPopupAndWaitForClose(GuestBirdPopupTestsPopup::TermsOfService).IsCompletedSuccessfully());
    // The popup is forwarded once and unchanged, and its task finished at once because the inner
    // views complete immediately.
    EXPECT_EQ(inner->forwarded, std::vector<GuestBirdPopupTestsPopup>{GuestBirdPopupTestsPopup::TermsOfService});
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
