#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/canvas/EventSystem.h"
#include "season_pass/main_screen/MainScreenView.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using MainScreen::MainScreenView;
using MainScreen::MainScreenViewAdapter;
using MainScreen::RewardsTabView;

struct ViewRig {
    Engine::EngineLoop loop;
    MainScreenView* view = nullptr;
    RewardsTabView* rewards = nullptr;
    Engine::UI::EventSystem* events = nullptr;
    std::shared_ptr<MainScreenViewAdapter> adapter;
    int backs = 0;

    ViewRig() {
        Engine::GameObject* root = Engine::GameObject::Create("MainScreen");
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        view = root->AddComponent<MainScreenView>();
        rewards = Engine::GameObject::Create("RewardsTab")->AddComponent<RewardsTabView>();
        rewards->m_eventSystem = events;
        view->m_eventSystem = events;
        view->m_rewardsTabView = rewards;
        view->m_questsTabView = Engine::GameObject::Create("QuestsTab")->AddComponent<Screens::QuestTabView>();
        adapter = MainScreenViewAdapter::Create(view);
        adapter->OnBackButtonClicked = [this] { ++backs; };
    }
    void PressEscape() {
        Engine::ScriptedInput input;
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        input.KeyDown(frame, Engine::KeyCode::Escape);
        input.KeyUp(frame + 1, Engine::KeyCode::Escape);
        loop.RunFrames(2, 1.0 / 60.0);
    }
};

TEST(MainScreenView, TheBackKeyWorksOnAndroidOnlyAndNotWhileARewardFlowHoldsInputOff) {
    {
        ViewRig rig;
        rig.PressEscape();
        EXPECT_EQ(rig.backs, 0) << "not on this platform";
        rig.view->Platform = Engine::RuntimePlatform::Android;
        rig.PressEscape();
        EXPECT_EQ(rig.backs, 1);
        // A reward flow keeps the event system off every frame: the key is ignored.
        rig.adapter->RewardsTabView().SetIsRewardFlowActive(true);
        rig.events->SetEnabled(true);
        rig.PressEscape();
        EXPECT_FALSE(rig.events->Enabled());
        EXPECT_EQ(rig.backs, 1);
        rig.adapter->RewardsTabView().SetIsRewardFlowActive(false);
        rig.adapter->SetEventSystemInput(true);
        rig.PressEscape();
        EXPECT_EQ(rig.backs, 2);
    }
}

TEST(MainScreenView, SwitchingShowsOneTabRunsItsBeginThenItsEndAndDestroyingReportsOnce) {
    ViewRig rig;
    std::vector<std::string> log;
    rig.adapter->OnRewardsToggleActiveBegin = [&] { log.push_back("rewards begin"); };
    rig.adapter->OnRewardsToggleActive = [&] { log.push_back("rewards"); };
    rig.adapter->OnQuestToggleActiveBegin = [&] { log.push_back("quests begin"); };
    rig.adapter->OnQuestsToggleActive = [&] { log.push_back("quests"); };
    int disposed = 0;
    rig.adapter->ViewDisposed = [&] { ++disposed; };
    rig.adapter->SetupTabs(true);
    EXPECT_TRUE(rig.rewards->GameObject()->ActiveSelf());
    EXPECT_FALSE(rig.view->m_questsTabView->GameObject()->ActiveSelf());
    rig.view->SwitchTab(false);
    EXPECT_FALSE(rig.rewards->GameObject()->ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"rewards begin", "rewards", "quests begin", "quests"}));
    Engine::Object::Destroy(rig.view->GameObject());
    rig.loop.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(rig.adapter->View(), nullptr) << "the adapter outlives the view safely";
    rig.adapter->SetupTabs(true);
    rig.adapter->SetEventSystemInput(false);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
