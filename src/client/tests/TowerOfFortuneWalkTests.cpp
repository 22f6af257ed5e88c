// The Tower of Fortune walked online: its configuration comes with the master configuration (kept on
// the device as the backend platform's app configuration after a fetch), a returning player past
// its unlock level enters it from the start screen's tower button, plays a free entry and picks a
// card; the application is closed in the middle of the climb, and at the next start the tower
// takes the climb up where it was, the player collects its loot and leaves for the start screen.
// Another climb goes past floor 13, paying off the pigs it meets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/TowerOfFortuneWalk.h"
#include "client/tests/WalkDriver.h"
#include "engine/scene/Transform.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "player/document/PlayerProgress.h"
#include "testing/server/TestGameServerTowerOfFortune.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;

std::shared_ptr<Player::PlayerProgress> TowerWalkProgress() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    return player ? player->GetProgress() : nullptr;
}

class TowerOfFortuneWalkTests : public ClientTests::TowerOfFortuneWalkTest {
protected:
    TowerOfFortuneWalkTests() : TowerOfFortuneWalkTest("tezra-tower-of-fortune-walk") {}

    static int32_t Floor() {
        EntryView* tower = Tower();
        return tower != nullptr && tower->Model() ? tower->Model()->FloorNumber() : -1;
    }
    // The first card of the hand that takes a press.
    static Engine::GameObject* Card() {
        for (const char* slot : {"Cards/Slot0", "Cards/Slot1", "Cards/Slot2", "Cards/Slot3"}) {
            Engine::GameObject* card = Shown(std::string(slot) + "/GUIMadnessCard/Button");
            auto* button = card ? card->GetComponent<UI::GUI::Button>() : nullptr;
            if (button != nullptr && button->IsEnabled()) return card;
        }
        return nullptr;
    }

    // The first card of the hand that a player can press now: shown, a tap on it lands on it and the
    // tower takes the click.
    static Engine::GameObject* DealtCard() {
        for (const char* slot : {"Cards/Slot0", "Cards/Slot1", "Cards/Slot2", "Cards/Slot3"}) {
            Engine::GameObject* card = Shown(std::string(slot) + "/GUIMadnessCard/Button");
            if (ClientTests::WalkDriver::Pressable(card)) return card;
        }
        return nullptr;
    }

    // The shown object of a sprite of the given art.
    static Engine::GameObject* ShownArt(const char* sprite) {
        for (auto* shown : Engine::Object::FindObjectsOfType<Engine::Widgets::Sprite>())
            if (shown->SpriteName() == sprite && shown->GameObject()->ActiveInHierarchy()) return shown->GameObject();
        return nullptr;
    }

    bool EnterTheTower() {
        return PressWhenShown("RezidEdUrereruButton") && FramesUntil([] { return Tower() != nullptr; });
    }
};

TEST_F(TowerOfFortuneWalkTests, AClimbPickedOnTheFirstFloorIsTakenUpAgainAfterARestartAndItsLootCollected) {
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(
        ClientTests::ShippedAppConfigurationWith(Testing::Server::TowerOfFortuneMasterConfiguration())));
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    // A returning player past the tower's unlock level (9).
    ASSERT_TRUE(TowerWalkProgress());
    TowerWalkProgress()->SetLastLevelUnlocked(12);
    ASSERT_EQ(TowerWalkProgress()->FreeRezidEdUrereruEntriesUsed, 0);

    ASSERT_TRUE(EnterTheTower()) << "the tower button opens the tower";
    Step("tower of fortune, intro");
    ASSERT_TRUE(FramesUntil([] { return Shown("Intro/Buttons/Play/Button") != nullptr; }));
    FramesUntil([] { return false; }, 30);
    ASSERT_TRUE(Press(Shown("Intro/Buttons/Play/Button"))) << "the intro's play button takes a free entry";
    ASSERT_TRUE(FramesUntil([] {
        return Shown("Intro/Popup") == nullptr && Shown("Game") != nullptr && Card() != nullptr;
    })) << "the intro goes and the first floor's cards can be picked: "
        << ::testing::PrintToString(Errors());
    Step("tower of fortune, floor 1");
    EXPECT_EQ(Floor(), 1);

    ASSERT_TRUE(Press(Card())) << "a card of the first floor takes a press";
    // The floors of grace deal no pig: the pick wins the floor's reward and climbs.
    ASSERT_TRUE(FramesUntil([] { return Floor() == 2 && Card() != nullptr; }, 6000)) << "the climb reaches floor 2";
    Step("tower of fortune, floor 2");
    EXPECT_EQ(TowerWalkProgress()->FreeRezidEdUrereruEntriesUsed, 1) << "the free entry is spent";
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // The player closes the application in the middle of the climb.
    CloseApplication();
    Step("application closed");

    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, after the restart");
    ASSERT_TRUE(TowerWalkProgress());
    EXPECT_EQ(TowerWalkProgress()->LastLevelUnlocked(), 12);
    EXPECT_EQ(TowerWalkProgress()->FreeRezidEdUrereruEntriesUsed, 1) << "the spent entry stays spent";
    ASSERT_TRUE(EnterTheTower()) << "the tower button opens the tower again";
    ASSERT_TRUE(FramesUntil([] { return Floor() == 2 && Card() != nullptr; }, 6000))
        << "the climb is taken up again on floor 2";
    Step("tower of fortune, floor 2 again");
    EXPECT_EQ(TowerWalkProgress()->FreeRezidEdUrereruEntriesUsed, 1) << "taking the climb up spends no entry";

    // Collecting asks whether to leave; leaving hands out the loot of floor 1 and closes the tower.
    ASSERT_TRUE(FramesUntil([] { return Shown("Game/Collect") != nullptr; }));
    FramesUntil([] { return false; }, 60);
    ASSERT_TRUE(Press(Shown("Game/Collect"))) << "the collect button takes a press";
    Step("tower of fortune, collect");
    using ExitQuestion = RezidEdUrereru::UI::ExitConfirmationPopup::ExitConfirmationPopupView;
    ExitQuestion* question = nullptr;
    ASSERT_TRUE(FramesUntil([&question] {
        question = Engine::Object::FindObjectOfType<ExitQuestion>();
        return question != nullptr && question->GameObject()->ActiveInHierarchy();
    })) << "the tower asks whether to leave "
        << ::testing::PrintToString(Errors());
    Step("tower of fortune, leave?");
    FramesUntil([] { return false; }, 30);
    ASSERT_NE(question->m_acceptQuitButton.Get(), nullptr);
    ASSERT_TRUE(Press(question->m_acceptQuitButton->GameObject())) << "the leave button takes a press";
    ASSERT_TRUE(TakeRewardHandout(3000, HandoutPress::ContinueTap)) << "the climb's loot is handed out";
    ASSERT_TRUE(FramesUntil([] { return Tower() == nullptr && InState(Code::System::GameState::StartScreen); }))
        << "the tower closes onto the start screen";
    Step("start screen, tower left");
    auto saved = ServiceLocator<RezidEdUrereru::SaveState::TofSaveStateHandler>::Service();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->HasValidSaveState()) << "the collected climb is no longer saved";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
    EXPECT_EQ(server.Players().size(), 1u) << "the restart is the same player";
}

// A climb from the first floor past floor 13, online: each floor's hand is dealt, a card is picked
// and the hand turns face up with its art; a pig met on the way shows on its card and is paid off
// with gems through the bad-card question, which then closes and lets the climb go on; and nothing
// is logged at error level. The climb's configuration fixes the pig chance of floors 5 and 7 at
// 100, so whatever card is tapped there the pig is drawn: the climb pays two continues at least.
// Each continue for gems gives one pig detector charge, which spots the pig of the next floor (6
// and 8) so that no question comes there; and floors 9 to 13 deal a pig detector card, which turns
// up with its art and its charges.
TEST_F(TowerOfFortuneWalkTests, AClimbPastFloorThirteenTurnsEveryCardWithItsArtAndLogsNoError) {
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWith(
        Testing::Server::TowerOfFortuneMasterConfiguration("climb-master-configuration.json"))));
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(TowerWalkProgress());
    TowerWalkProgress()->SetLastLevelUnlocked(12);
    auto data = ServiceLocator<Player::PlayerDataController>::Service();
    ASSERT_TRUE(data);
    // Enough for every continue the climb may need.
    data->GetWallet()->SetGems(100000);

    ASSERT_TRUE(EnterTheTower()) << "the tower button opens the tower";
    ASSERT_TRUE(FramesUntil([] { return Shown("Intro/Buttons/Play/Button") != nullptr; }));
    FramesUntil([] { return false; }, 30);
    ASSERT_TRUE(Press(Shown("Intro/Buttons/Play/Button"))) << "the intro's play button takes a free entry";
    ASSERT_TRUE(FramesUntil([] { return Shown("Game") != nullptr && Card() != nullptr; }));

    using BadCardQuestion = RezidEdUrereru::UI::BadCardPopup::GUICasinoBadCardPopup;
    auto question = [] {
        auto* popup = Engine::Object::FindObjectOfType<BadCardQuestion>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    };
    std::vector<int32_t> pigFloors;
    std::vector<int32_t> chargesAtStart(15, -1);
    std::vector<int32_t> detectorFloors;
    std::vector<std::string> detectorQuantities;
    // What the hand of `floor` shows now of the detector's art.
    auto look = [&](int32_t floor) {
        Engine::GameObject* detector = ShownArt("ToF_pigDetectorOnCard");
        if (detector != nullptr && (detectorFloors.empty() || detectorFloors.back() != floor)) {
            detectorFloors.push_back(floor);
            Engine::Transform* quantity = detector->Transform()->Parent()->Find("Quantity");
            auto* label = quantity ? quantity->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
            detectorQuantities.push_back(label ? label->Text() : "no label");
        }
    };
    while (Floor() >= 1 && Floor() <= 13) {
        const int32_t floor = Floor();
        if (chargesAtStart.at(static_cast<size_t>(floor)) < 0)
            chargesAtStart.at(static_cast<size_t>(floor)) = Tower()->Model()->State().PigDetectorCharges;
        Step("tower of fortune, floor " + std::to_string(floor));
        // The hand is dealt: a card has taken taps for half a second.
        int32_t settled = 0;
        ASSERT_TRUE(FramesUntil([&] {
            look(floor);
            return (settled = DealtCard() != nullptr ? settled + 1 : 0) > 30;
        })) << "the hand of floor "
            << floor << " is dealt";
        Engine::GameObject* picked = DealtCard();
        ASSERT_TRUE(Press(picked)) << "a card of floor " << floor << " takes a press";
        ASSERT_TRUE(FramesUntil(
            [&] {
                look(floor);
                return (Floor() == floor + 1 && Card() != nullptr) || question() != nullptr;
            },
            6000))
            << "floor " << floor << " is neither won nor lost: " << ::testing::PrintToString(Errors());
        if (question() == nullptr) continue;

        Step("tower of fortune, floor " + std::to_string(floor) + ", a pig");
        pigFloors.push_back(floor);
        Engine::Transform* pig = picked->Transform()->Parent()->Find("Front/Art/PigOnCard/AnimatedPig");
        EXPECT_TRUE(pig != nullptr && pig->GameObject()->ActiveInHierarchy()) << "the picked pig shows on its card";
        FramesUntil([] { return false; }, 60);
        const int32_t gems = data->GetWallet()->GetGems();
        ASSERT_TRUE(Press(question()->Transform()->Find("Continue")->GameObject())) << "the continue for gems";
        ASSERT_TRUE(FramesUntil([&] { return question() == nullptr && Card() != nullptr; }, 6000))
            << "the question closes after the continue on floor " << floor;
        EXPECT_LT(data->GetWallet()->GetGems(), gems) << "the continue is paid";
    }
    Step("tower of fortune, floor " + std::to_string(Floor()));
    EXPECT_EQ(Floor(), 14);
    EXPECT_THAT(pigFloors, ::testing::IsSupersetOf({5, 7})) << "the floors of a certain pig deal it";
    // The continues of floors 5 and 7 give a charge each, which floors 6 and 8 spend on their pigs.
    EXPECT_EQ(std::vector<int32_t>(chargesAtStart.begin() + 5, chargesAtStart.begin() + 10),
              (std::vector<int32_t>{0, 1, 0, 1, 0}));
    EXPECT_THAT(pigFloors, ::testing::Not(::testing::Contains(::testing::AnyOf(6, 8)))) << "a spotted pig asks nothing";
    EXPECT_FALSE(detectorFloors.empty()) << "the detector cards turn up with their art";
    // A rare detector of the built-in charges: 2.
    for (const std::string& quantity : detectorQuantities)
        EXPECT_THAT(quantity, ::testing::EndsWith("\nx2")) << "a detector card shows its charges";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
