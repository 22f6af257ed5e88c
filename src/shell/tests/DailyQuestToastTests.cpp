// The daily-quest toast: when it shows, how long it stays, the swipe and the Go button.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/core/SeasonPassDailyQuests.h"
#include "server/client/status/IConnectionChecker.h"
#include "shell/app/DailyQuestToast.h"
#include "shell/app/GameStateAdapters.h"
#include "shell/app/ShellSceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::UIWidgets {
namespace {

using ABTest::GUIDailyQuestToast;

// Reading the mark uses it up: the first call returns true and leaves false, so a second call
// returns false until a test sets the field again. Tests also read the field directly to learn
// whether Show asked for it.
class QuestMark final : public SeasonPass::ISeasonPassQuestCompletedEventHandler {
public:
    bool completed = true;
    bool IsDailyQuestCompleted() override { return std::exchange(completed, false); }
};

class Connection final : public Online::IConnectionChecker {
public:
    // Stays pending until a test sets the result, which keeps the connection check open for as
    // long as the test wants to look at the state in between.
    Runtime::TaskCompletionSource<bool> answer;
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showConnectionPopup,
                                             bool canCloseRetryPopupInOfflineMode) override {
        EXPECT_FALSE(silent || showConnectionPopup || canCloseRetryPopupInOfflineMode);
        return answer.Task();
    }
};

// Records requests without acting on them, so the reported state stays StartScreen whatever the
// toast asks for.
class States final : public ::Core::GameState::IGameStateController {
public:
    std::vector<std::pair<::Code::System::GameState, std::shared_ptr<const ::StateInfo>>> requested;
    ::Code::System::GameState GetCurrentGameState() override { return ::Code::System::GameState::StartScreen; }
    ::Code::System::GameState GetPreviousGameState() override { return ::Code::System::GameState::Menu; }
    void ChangeGameState(::Code::System::GameState state, std::shared_ptr<const ::StateInfo> info) override {
        requested.emplace_back(state, std::move(info));
    }
};

class DailyQuestToastTest : public UI::Tests::UICoreTest {
protected:
    // The fakes are already built here, because their member initializers run before this body.
    // The layer has to be pushed, since Show leaves the toast hidden when the coordinator has no
    // top layer.
    DailyQuestToastTest() {
        StartScreen::RegisterShellSceneComponents();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        root = Engine::GameObject::Create("UIRoot");
        toast = Engine::Templates::InstantiateComponent<GUIDailyQuestToast>("UI/GUIDailyQuestToast", root->Transform());
        toast->SetServices({connection, coordinator, mark, states});
        coordinator->PushLayer(layer);
        configuration.IsDailyQuestToastEnabled = true;
        configuration.DailyQuestToastDuration = 2.0f;
    }
    // This body runs before the members are destroyed, so the coordinator and the other fakes
    // still exist during the last frame.
    ~DailyQuestToastTest() override {
        Engine::Object::DestroyImmediate(root);
        Run(1);
    }

    bool Shown() const { return toast->GameObject()->ActiveSelf(); }
    Engine::Collider* SwipeCollider() const {
        return toast->m_swipeUpAction->GameObject()->GetComponent<Engine::Collider>();
    }
    // Adding 0.5 before the cast rounds to the nearest frame count. A quotient of 94.99 gives 95
    // frames, where plain truncation would give 94.
    void RunSeconds(double seconds) { Run(static_cast<int32_t>(seconds / kFrame + 0.5)); }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    std::shared_ptr<QuestMark> mark = std::make_shared<QuestMark>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<States> states = std::make_shared<States>();
    SeasonPass::SeasonPassConfiguration configuration;
    Engine::GameObject* root = nullptr;
    GUIDailyQuestToast* toast = nullptr;
};

// The checks sit around the 2.0 second duration: at 1.9 the show routine still runs, at 2.1 the
// hide routine has taken over, and by 2.6 the toast is inactive. The collider must be enabled
// again by then, or the next showing could not be swiped.
TEST_F(DailyQuestToastTest, ACompletionIsAnnouncedOnceForItsConfiguredTime) {
    EXPECT_FALSE(Shown()) << "hidden between showings";
    toast->Show(configuration);
    EXPECT_TRUE(Shown());
    RunSeconds(1.9);
    EXPECT_STREQ(toast->RunningRoutine(), GUIDailyQuestToast::SHOW_ROUTINE);
    RunSeconds(0.2);
    EXPECT_STREQ(toast->RunningRoutine(), GUIDailyQuestToast::HIDE_ROUTINE);
    EXPECT_FALSE(SwipeCollider()->Enabled()) << "no swipe while it slides out";
    RunSeconds(0.5);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(SwipeCollider()->Enabled());

    toast->Show(configuration);
    EXPECT_FALSE(Shown()) << "no new completion";
}

TEST_F(DailyQuestToastTest, ADisabledToastKeepsTheMarkAndNoTopLayerConsumesIt) {
    // With the toast disabled, Show has to stop before it asks for the mark, because asking would
    // clear it.
    configuration.IsDailyQuestToastEnabled = false;
    toast->Show(configuration);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(mark->completed) << "the mark stays for a later showing";

    configuration.IsDailyQuestToastEnabled = true;
    coordinator->PopLayer(layer.get());
    toast->Show(configuration);
    EXPECT_FALSE(Shown()) << "nothing shows without a top layer";
    EXPECT_FALSE(mark->completed) << "but the mark is consumed";
}

TEST_F(DailyQuestToastTest, ASwipeUpDismissesOnlyWhereEnabled) {
    configuration.IsDailyQuestToastSwipeUpEnabled = false;
    toast->Show(configuration);
    // Calls the handler directly, so the configuration flag is what is tested here and the
    // collider plays no part.
    toast->m_swipeUpAction->OnSwipeUp();
    RunSeconds(1.0);
    EXPECT_STREQ(toast->RunningRoutine(), GUIDailyQuestToast::SHOW_ROUTINE) << "swipe up off: it stays";

    configuration.IsDailyQuestToastSwipeUpEnabled = true;
    // The first showing used up the mark, so it is set again. The 2.0 seconds that follow bring
    // the total to 3.0, enough for the 2.0 second showing and its slide-out to finish before the
    // second Show.
    mark->completed = true;
    RunSeconds(2.0);
    toast->Show(configuration);
    toast->m_swipeUpAction->OnSwipeUp();
    EXPECT_STREQ(toast->RunningRoutine(), GUIDailyQuestToast::HIDE_ROUTINE);
    RunSeconds(0.5);
    EXPECT_FALSE(Shown());
}

TEST_F(DailyQuestToastTest, GoOpensTheSeasonPassQuestTabOnlyWithAConnection) {
    toast->Show(configuration);
    toast->m_goButton->PerformClick();
    // The click has started the check but no answer exists yet, so the layer must be blocked at
    // this point and released again once the answer has been handled.
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get())) << "the layer waits for the check";
    connection->answer.SetResult(false);
    Run(1);
    EXPECT_TRUE(states->requested.empty()) << "no connection: no state change";
    EXPECT_TRUE(Shown()) << "and the toast stays";
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));

    // The old source already holds false, so the second click needs a fresh one. It has to be
    // replaced before the click, which is when the toast asks for the task.
    connection->answer = Runtime::TaskCompletionSource<bool>();
    toast->m_goButton->PerformClick();
    connection->answer.SetResult(true);
    Run(1);
    ASSERT_EQ(states->requested.size(), 1u);
    EXPECT_EQ(states->requested[0].first, ::Code::System::GameState::SeasonPass);
    // The request is stored through its base type, so the cast also proves which kind of info was
    // sent. The assertion after it stops the test before a null pointer is read.
    auto info = std::dynamic_pointer_cast<const SeasonPass::SeasonPassStateInfo>(states->requested[0].second);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->ForcedQuestTabLaunch);
}

}  // namespace
}  // namespace Brask::Tezra::UIWidgets
