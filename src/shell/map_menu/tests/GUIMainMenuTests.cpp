// The saga map's main menu: the start-level button's locks, its event effect and its first show,
// and the back key on the map.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/screens/EnergyBadge.h"
#include "shell/app/GamepadInput.h"
#include "shell/map_menu/GUIMainMenu.h"
#include "shell/map_menu/StartLevelAction.h"
#include "shell/map_menu/tests/MapMenuFakes.h"
#include "ui/core/Button.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/saga/SagaMapEvents.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace MapMenuTesting;

class StartLevel final : public IStartLevelAction {
public:
    int presses = 0;
    std::shared_ptr<UI::UIOperation> OnStartLevelPressed(std::function<void()>) override {
        ++presses;
        return std::make_shared<UI::FinishedOperation>();
    }
};

class GUIMainMenuTest : public ClientCommonsTests::FrameTest {
protected:
    GUIMainMenuTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<Saga::IEnergyProvider>::SetService(energy);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        StartLevelButtonServices services;
        services.Energy = energy;
        services.Quests = quests.controller;
        services.MapEvents = hub;
        services.StatusListener = notifier;
        services.TweakData = std::make_shared<Configuration::TweakDataConfiguration>();
        root = Engine::GameObject::Create("UIRoot");
        menu = CreateGUIMainMenu(root->Transform(), services);
        Frame();
        menu->Init(layer, &startLevel, nullptr);
        button = menu->StartLevelButton();
    }
    ~GUIMainMenuTest() override {
        Engine::Object::DestroyImmediate(root);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<Saga::IEnergyProvider>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    void MoveAvatarTo(int32_t total, int32_t chapter, int32_t level) {
        events->Send(Saga::AvatarMoveEventArgs(total, chapter, level));
    }
    bool Enabled() const { return button->Button()->IsEnabled(); }
    bool LockShown() const { return button->m_lockBadge->ActiveSelf(); }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Energy> energy = std::make_shared<Energy>();
    Quests quests{2};
    std::shared_ptr<MapEvent> otherEvent = std::make_shared<MapEvent>();
    std::shared_ptr<TreasureTrove> troveEvent = std::make_shared<TreasureTrove>();
    std::shared_ptr<Saga::SagaMapEventController> hub = std::make_shared<Saga::SagaMapEventController>(
        std::vector<std::shared_ptr<Saga::ISagaMapEvent>>{otherEvent, troveEvent});
    std::shared_ptr<Saga::SagaEventStatusNotifier> notifier = std::make_shared<Saga::SagaEventStatusNotifier>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("MainMenu");
    StartLevel startLevel;
    Engine::GameObject* root = nullptr;
    GUIMainMenu* menu = nullptr;
    GUIStartLevelButton* button = nullptr;
};

TEST_F(GUIMainMenuTest, AnOpenChapterQuestLocksTheButtonUntilItIsCompleted) {
    MoveAvatarTo(11, 2, 1);
    EXPECT_FALSE(Enabled());
    EXPECT_TRUE(LockShown());

    // The quests controller reports the completion with a new object over the same quest.
    *quests.completed = true;
    auto completed = quests.controller->TryGetQuest(2, 1);
    ASSERT_TRUE(completed);
    button->HandleSagaQuestCompletion(completed);
    EXPECT_TRUE(Enabled());
    EXPECT_FALSE(LockShown());

    *quests.completed = false;
    MoveAvatarTo(12, 2, 2);
    EXPECT_TRUE(Enabled()) << "only the chapter's first level has its quest";
}

TEST_F(GUIMainMenuTest, MissingEnergyDisablesTheButtonAtTheNextCheckAndAPressStillRunsTheAction) {
    MoveAvatarTo(3, 1, 3);
    ASSERT_TRUE(Enabled());
    energy->enough = false;
    Frames(5, 0.1);
    EXPECT_TRUE(Enabled()) << "the badge checks once a second";
    Frames(6, 0.1);
    EXPECT_FALSE(Enabled());
    EXPECT_FALSE(LockShown()) << "the lock badge is the quest's";

    button->Button()->PerformClick();
    EXPECT_EQ(startLevel.presses, 1);

    energy->enough = true;
    Frames(11, 0.1);
    EXPECT_TRUE(Enabled());
}

TEST_F(GUIMainMenuTest, TheEventEffectFollowsTheTreasureTroveOnly) {
    Engine::GameObject* effect = button->m_eventActiveEffect.Get();
    EXPECT_FALSE(effect->ActiveSelf());
    notifier->NotifySagaEventStatusChanged(*troveEvent, true);
    EXPECT_TRUE(effect->ActiveSelf());
    notifier->NotifySagaEventStatusChanged(*otherEvent, false);
    EXPECT_TRUE(effect->ActiveSelf()) << "another event's status leaves it";
    notifier->NotifySagaEventStatusChanged(*troveEvent, false);
    EXPECT_FALSE(effect->ActiveSelf());

    troveEvent->active = true;
    button->UpdateEventEffect();
    EXPECT_TRUE(effect->ActiveSelf()) << "an active treasure trove in the hub";
}

TEST_F(GUIMainMenuTest, TheFirstShowOnlyTellsTheShellTheButtonIsIn) {
    MenuRoot::isStartButtonAnimFinish = false;
    button->Show();
    EXPECT_TRUE(MenuRoot::isStartButtonAnimFinish);
    MenuRoot::isStartButtonAnimFinish = false;
    button->Hide();
    button->Show();
    EXPECT_FALSE(MenuRoot::isStartButtonAnimFinish);
}

TEST_F(GUIMainMenuTest, TheBackKeyWithNoPopupOpenSendsThePowerKeysShortPress) {
    std::vector<OutInputType> inputs;
    events->RegisterHandler<OnOutInputEvent>(
        std::function<void(const OnOutInputEvent&)>([&](const OnOutInputEvent& e) { inputs.push_back(e.inputType); }));
    events->Send(UI::AndroidBackPressedOnEmptyPopupStackEventArgs{});
    EXPECT_EQ(inputs, std::vector<OutInputType>{OutInputType::InputShortPressPower});
    EXPECT_EQ(static_cast<int32_t>(inputs.at(0)), 41);

    Engine::Object::DestroyImmediate(menu->GameObject());
    inputs.clear();
    events->Send(UI::AndroidBackPressedOnEmptyPopupStackEventArgs{});
    EXPECT_TRUE(inputs.empty()) << "the destroyed menu has let go of the key";
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
