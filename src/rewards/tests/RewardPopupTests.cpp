/*
 * Runs reward popups frame by frame over a fake level and checks both what the player sees and
 * what the reward system hands out. Popups are built by hand as scene objects; those that get
 * opened have their fields and coordinator set first, then Init with the shared popup stack. Time
 * moves when a test calls Frames, so an expectation between two such calls looks at one moment of
 * a delay, an animation or a handout. Results are read back from the popup, the entries the
 * fixture records and the event bus.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/screens/RewardPopups.h"
#include "rewards/tests/FakeGameData.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace HandoutTesting;
namespace PopupUI = ::Brask::Tezra::UI;
using PopupPickupType = ::Brask::Tezra::Levels::LevelPickupType;
namespace PopupShell = ::Brask::Tezra::StartScreen;
using PickupStored = ::Brask::Tezra::Player::Ports::Game::LevelPickupEventArgs;

// The identifier is the part that matters: the pickup event must carry it as its LevelID. The
// definition is null, so a popup path that reads it would need a fuller fake.
class PopupLevel final : public ::Brask::Tezra::Level::ILevelProxy {
public:
    std::shared_ptr<::Brask::Tezra::Level::LevelDefinition> LoadDefinition() override { return nullptr; }
    std::string LevelIdentifier() const override { return "level_7"; }
};

class RewardPopupTest : public HandoutTest {
protected:
    // The popups go before the fixture's bus and stack do.
    ~RewardPopupTest() override {
        // Get gives null for an object that is already gone, because the popup closed or the test
        // destroyed it, so nothing is destroyed twice.
        for (const auto& made : popups) {
            if (Engine::GameObject* object = made.Get()) Engine::Object::DestroyImmediate(object);
        }
    }
    // The root is recorded before the component is added, so the destructor finds it however the
    // test ends.
    template <class T>
    T* Popup(const std::string& name) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        popups.emplace_back(root);
        return root->AddComponent<T>();
    }
    static Engine::Transform* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child->Transform();
    }
    // A chest popup with a hint pointer, opened for the pickup.
    Screens::GUIOpenChestPopup* Chest(::Brask::Tezra::Levels::LevelPickup pickup) {
        auto* popup = Popup<Screens::GUIOpenChestPopup>("chest");
        Engine::GameObject* root = popup->GameObject();
        // The pointer and its target are wired before Init and Show, so they are in place when the
        // wait for the hint begins.
        popup->m_tutorialPointer = Child(root, "pointer")->GameObject()->AddComponent<PopupShell::TutorialPointer>();
        popup->m_tutorialPointerTarget = Child(root, "target");
        popup->SetUICoordinator(coordinator);
        popup->Init(std::make_shared<Screens::GUIOpenChestPopup::InitContext>(std::move(pickup),
                                                                              std::make_shared<PopupLevel>()),
                    *stack);
        popup->Show();
        return popup;
    }

    std::vector<Engine::Ref<Engine::GameObject>> popups;
    // Must stay declared above the stack, whose initialiser uses it: members are built in
    // declaration order.
    std::shared_ptr<PopupUI::UICoordinator> coordinator = std::make_shared<PopupUI::UICoordinator>();
    std::shared_ptr<PopupUI::FullScreenPopupStack> stack =
        std::make_shared<PopupUI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

TEST_F(RewardPopupTest, ClosingTheBonusPopupIsItsOnlyOutcomeAndGivesNothing) {
    auto* popup = Popup<Screens::GUIBonusRewardPopup>("bonus");
    // Starts from the other outcome, so the ClosedPopup expected at the end has to be written by
    // the popup itself.
    popup->Action = Screens::GUIBonusRewardPopup::UserAction::WatchedVideo;
    RewardPtr bonus = Tagged("bonus", Kind::HardCurrency, 5);
    Runtime::Task<bool> waited =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(popup->WaitForUser(bonus)));
    Frames(3);
    EXPECT_FALSE(waited.IsCompleted()) << "waits for the player";
    // The video is marked as watched first and the popup torn down after it, with no frame
    // between, so both outcomes are pending when the waiting routine next runs.
    popup->SetVideoAdWatched();
    popup->TearDown();
    Frames(1);
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_EQ(popup->Action, Screens::GUIBonusRewardPopup::UserAction::ClosedPopup) << "closing wins";
    EXPECT_TRUE(system->GetQueuedRewards(Kind::HardCurrency).empty());
    EXPECT_TRUE(Entries("consume:").empty());
}

TEST_F(RewardPopupTest, TheChestHintComesAfterHalfASecondForTheFirstBirdsCardAndFourSecondsOtherwise) {
    struct Case {
        PopupPickupType type;
        const char* bird;
        int framesBeforeHint;
    };
    // The short wait needs both the card type and this bird: changing either one alone gives the
    // 40 frames. Five frames for half a second and 40 for four seconds both make a frame a tenth
    // of a second.
    for (const Case& entry : {Case{PopupPickupType::Card, "ZoruDevu", 5}, Case{PopupPickupType::Card, "Zipp", 40},
                              Case{PopupPickupType::Token, "ZoruDevu", 40}}) {
        SCOPED_TRACE(std::string(entry.bird) + (entry.type == PopupPickupType::Card ? " card" : " token"));
        Screens::GUIOpenChestPopup* popup = Chest({entry.type, entry.bird, 3});
        PopupShell::TutorialPointer* pointer = popup->m_tutorialPointer.Get();
        // Brackets the due frame by one on each side: for 5 frames the hint is hidden after 4 and
        // visible after 6, for 40 it is hidden after 39 and visible after 41.
        Frames(entry.framesBeforeHint - 1);
        EXPECT_FALSE(pointer->Visible());
        Frames(2);
        EXPECT_TRUE(pointer->Visible());
        EXPECT_EQ(pointer->Target(), popup->m_tutorialPointerTarget.Get());
        Engine::Object::DestroyImmediate(popup->GameObject());
    }

    // Opened before its time: no hint, though the popup is still there when the hint was due.
    LocatorSlot<Rewards::IRewardFactory> factorySlot{factory};
    Screens::GUIOpenChestPopup* opened = Chest({PopupPickupType::Card, "ZoruDevu", 3});
    // Held as a reference, not a raw pointer, because closing destroys the popup's objects; the
    // assertion below then fails cleanly instead of reading a dead pointer.
    Engine::Ref<PopupShell::TutorialPointer> pointer(opened->m_tutorialPointer.Get());
    Frames(1);
    // Opened at frame 1 and checked at frame 6, by which time the loop above has shown that an
    // unopened chest has its hint.
    opened->BackAfterTween();
    Frames(5);
    ASSERT_NE(pointer.Get(), nullptr);
    EXPECT_FALSE(pointer->Visible());
    // Lets the handout go on while the factory slot is still in place.
    Frames(10);
}

TEST_F(RewardPopupTest, TheChestsFeathersAreHandedOutAndThePickupStoredBeforeThePopupCloses) {
    auto pickups = std::make_shared<std::vector<PickupStored>>();
    // The handler holds its own share of the list, as it stays registered on the fixture's bus
    // after the test's locals are gone.
    events->RegisterHandler<PickupStored>([pickups](const PickupStored& stored) { pickups->push_back(stored); });
    LocatorSlot<Rewards::IRewardFactory> factorySlot{factory};
    // Runs in the middle of the handout, so it pins the order; the single "show:" entry expected
    // below proves that it did run.
    screen->whileShowing = [&](RewardPtr) { EXPECT_TRUE(pickups->empty()) << "stored once the handout ended"; };
    Screens::GUIOpenChestPopup* popup = Chest({PopupPickupType::Token, "Zipp", 12});
    Engine::Ref<Screens::GUIOpenChestPopup> held(popup);
    auto operation = popup->BackAfterTween();
    EXPECT_TRUE(popup->ChestOpened());
    EXPECT_TRUE(popup->BackAfterTween()->HasFinished()) << "a chest opens once";
    Frames(20);
    ASSERT_EQ(Entries("show:").size(), 1u);
    ASSERT_EQ(pickups->size(), 1u);
    EXPECT_EQ(pickups->at(0).LevelID, "level_7");
    EXPECT_EQ(pickups->at(0).Pickup->Count, 12);
    EXPECT_EQ(Entries("consume:"), std::vector<std::string>{"consume:Zipp@LevelPickup"});
    EXPECT_TRUE(operation->HasFinished());
    // A closed popup is destroyed with its scene object.
    EXPECT_TRUE(held.Get() == nullptr || !held->IsOpen());
}

TEST_F(RewardPopupTest, LayoutBsBackButtonIsTheDailyGiftsAndIsDisabledWhileTheGemsFly) {
    auto data = std::make_shared<RewardTesting::FakeGameData>();
    // Chosen before Init, which reads the setting to pick the layout.
    data->tweak->UseAlternativeDailyGiftPopup = true;
    LocatorSlot<::Brask::Tezra::Player::IGameDataProvider> dataSlot{data};
    auto* popup = Popup<Screens::GUIDailyGiftReceivedPopup>("gift");
    Engine::GameObject* root = popup->GameObject();
    popup->m_layoutA = Child(root, "a")->GameObject();
    popup->m_layoutB = Child(root, "b")->GameObject();
    popup->m_backButtonB = Child(popup->m_layoutB.Get(), "back")->GameObject()->AddComponent<PopupUI::GUI::Button>();
    popup->m_numGemsReceivedLabel = Child(root, "label")->GameObject()->AddComponent<Engine::Widgets::Label>();
    popup->SetUICoordinator(coordinator);
    popup->Init(std::make_shared<Screens::GUIDailyGiftReceivedPopup::InitContext>(25), *stack);

    EXPECT_FALSE(popup->m_layoutA->ActiveSelf());
    EXPECT_TRUE(popup->m_layoutB->ActiveSelf());
    ASSERT_EQ(popup->BackButton(), popup->m_backButtonB.Get());
    EXPECT_EQ(popup->m_numGemsReceivedLabel->Text(), "x 25");
    EXPECT_FALSE(popup->BackButton()->IsEnabled()) << "while the gems fly";
    // No Show is needed: Init alone starts the gems, and six frames are enough for them to land.
    Frames(6);
    EXPECT_TRUE(popup->BackButton()->IsEnabled());
}

}  // namespace
