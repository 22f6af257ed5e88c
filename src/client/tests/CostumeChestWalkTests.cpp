// The costume chest walked online: the game server schedules a costume chest event, its button
// shows on the start screen, a press opens the chest's screen on its purchase tab, and its buy
// button spends the chest's price in gems and has the server roll the chest once; the reveal is
// played (the slingshot pulled and let go), the roll's reward handed out, and the wallet keeps
// the outcome after a restart; a reward the reveal did not reach is handed out at the next start.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "costumes/CostumeController.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventView.h"
#include "costumes/costume_chest/handout/CostumeChestAllRewardsOverlay.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "shell/start_screen/StartScreenState.h"
#include "shell/startup/StartupController.h"
#include "testing/server/Faults.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;

const std::string kChestEvent = "5e1d0a7c-3a8f-4c1e-9b2d-00000000c301";
constexpr int32_t kSingleRollPrice = 50;
constexpr const char* kQuestCountLine = "/game/1/seasonpass/quests/increment-range";
constexpr std::chrono::milliseconds kLateAnswer{300};
// The black pearls a hat reward gives when the player owns every hat (the costume configuration's
// payout of the lowest tier).
constexpr int32_t kDefaultPearlPayout = 10;

int32_t ChestWalkGems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class CostumeChestWalkTests : public ClientTests::OnlineWalkTest {
protected:
    CostumeChestWalkTests() : OnlineWalkTest("tezra-costume-chest-walk") {}

    static Engine::GameObject* EventButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    static CostumeChest::CostumeChestEventView* ChestScreen() {
        auto* view = Engine::Object::FindObjectOfType<CostumeChest::CostumeChestEventView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }
    // The chest screen's object at `path` when it is shown.
    static Engine::GameObject* ChestObject(const std::string& path) {
        auto* view = ChestScreen();
        if (view == nullptr) return nullptr;
        Engine::Transform* found = view->Transform()->Find(path);
        return found != nullptr && found->GameObject()->ActiveInHierarchy() ? found->GameObject() : nullptr;
    }
    // The player document's unclaimed rewards while the application runs, and as the device store
    // holds them (-1: no document).
    static int64_t UnclaimedRewardsNow() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        auto document = player ? player->GetPlayerDataController().GetDocument() : nullptr;
        return document && document->RewardData ? static_cast<int64_t>(document->RewardData->UnclaimedRewards.size())
                                                : -1;
    }
    static int64_t SavedUnclaimedRewards() {
        std::string text;
        auto store = Player::Storage::LocalStorageProviderFactory(nullptr).Create();
        if (!store->LoadSync(std::string(::PlayerData::PRIVATE_DATA_KEY), text, true) || text.empty()) return -1;
        const ::PlayerData saved(::PlayerData::ReadSections(text), false);
        return saved.RewardData ? static_cast<int64_t>(saved.RewardData->UnclaimedRewards.size()) : -1;
    }
    static bool HandoutOpen() {
        auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
        return screen != nullptr && screen->IsOpen();
    }
    // The start screen has shown its menu and its start-up queue has run every list to its end.
    bool StartupQueueRan() const {
        std::shared_ptr<StartScreen::StartScreenState> state;
        std::shared_ptr<StartScreen::StartupController> queue;
        if (!container || !container->TryResolve(state) || !container->TryResolve(queue)) return false;
        return state->HasShownMenu() && !queue->IsInteractionLocked() && queue->ActionsBeforeMenuShown.empty() &&
               queue->ActionsAfterMenuShown.empty() && queue->ActionsLast.empty();
    }
    void PressBackKey() {
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        input.KeyDown(frame, Engine::KeyCode::Escape);
        input.KeyUp(frame + 1, Engine::KeyCode::Escape);
        FramesUntil([frame] { return Engine::ScriptedInput::NextFrame() > frame + 2; });
    }
};

// The chest's screen while its reveal runs: one of the reveal's screens is up and not exiting.
bool Revealing() {
    for (auto* screen : Engine::Object::FindObjectsOfType<CostumeChest::VisualRewardSequenceScreen>())
        if (!screen->IsExiting()) return true;
    return false;
}

CostumeChest::VisualRewardSequenceScreen* RevealScreen(const std::string& name) {
    for (auto* screen : Engine::Object::FindObjectsOfType<CostumeChest::VisualRewardSequenceScreen>())
        if (screen->GameObject()->Name() == name) return screen;
    return nullptr;
}

int32_t ChestWalkPearls() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->SecondaryCurrency : -1;
}

TEST_F(CostumeChestWalkTests, ABuyOnTheChestsScreenRollsOnTheServerOnceAndItsRewardStays) {
    server.ScheduleEvent("costume-chest-event.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; })) << "the chest's button shows";
    Step("start screen, event button");
    const int32_t gemsBefore = ChestWalkGems();
    ASSERT_GE(gemsBefore, kSingleRollPrice);
    const int32_t pearlsBefore = ChestWalkPearls();
    auto costumes = container->Resolve<Costumes::CostumeController>();
    const Costumes::CostumePartId rolledHat("PirateHats", "DarEzid");
    EXPECT_FALSE(costumes->IsPartOwned(rolledHat));

    // The button opens the chest's screen on its purchase tab; its back button closes it, and the
    // button opens it again.
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return ChestObject("PurchaseContent/Buy") != nullptr; }))
        << "the chest's screen opens";
    Step("costume chest screen");
    EXPECT_EQ(ChestScreen()->ActiveTab(), CostumeChest::CostumeChestEventTab::Purchase);
    ASSERT_TRUE(Press(ChestObject("Header/Back")));
    ASSERT_TRUE(FramesUntil([] { return ChestScreen() == nullptr && EventButton() != nullptr; }))
        << "the back button closes the chest's screen";
    Step("start screen, back from the chest");
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return ChestObject("PurchaseContent/Buy") != nullptr; }));
    Step("costume chest screen");
    EXPECT_TRUE(server.LinesUnder("/game/1/events/costume_chest/").empty()) << "opening the screen rolls nothing";

    // Buy: the price is taken and the server rolls once; the reveal starts with the slingshot,
    // which the player pulls down and lets go.
    ASSERT_TRUE(Press(ChestObject("PurchaseContent/Buy")));
    ASSERT_TRUE(FramesUntil([] {
        auto* slingshot = RevealScreen("Slingshot");
        return slingshot != nullptr && slingshot->GameObject()->ActiveInHierarchy();
    })) << "the reveal starts";
    Step("costume chest, reveal");
    EXPECT_EQ(ChestWalkGems(), gemsBefore - kSingleRollPrice);
    const std::vector<std::string> rolls = server.LinesUnder("/game/1/events/costume_chest/roll");
    EXPECT_EQ(rolls.size(), 1u);
    const Engine::Vector2 size(static_cast<float>(Engine::Screen::Width()),
                               static_cast<float>(Engine::Screen::Height()));
    // The pull waits for the slingshot's way in: the player pulls until it lets go.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (RevealScreen("Slingshot")->IsExiting()) return true;
            if (input.PendingCount() == 0)
                input.Drag(Engine::ScriptedInput::NextFrame() + 30, Engine::Vector2(size.x / 2, size.y * 0.7f),
                           Engine::Vector2(size.x / 2, size.y * 0.05f), 20);
            return false;
        },
        1200))
        << "the pulled slingshot lets go";
    Step("costume chest, slingshot released");
    ASSERT_TRUE(TakeRewardHandout(3000, HandoutPress::ContinueTap)) << "the roll's reward is handed out";
    Step("costume chest, hand-out taken");
    ASSERT_TRUE(FramesUntil([] { return !Revealing() && ChestObject("PurchaseContent/Buy") != nullptr; }, 3000))
        << "the reveal ends on the chest's screen";
    Step("costume chest screen, after the reveal");
    // The shipped costume catalogue holds no hat, so every hat counts as owned and the rolled hat's
    // reward is the default black-pearl payout in its place.
    EXPECT_FALSE(costumes->IsPartOwned(rolledHat));
    EXPECT_EQ(ChestWalkPearls(), pearlsBefore + kDefaultPearlPayout) << "the roll's reward is handed out";

    // The server's record: one roll of the chest's event, for one result, with no hat owned yet.
    ASSERT_EQ(server.Players().size(), 1u);
    const auto records = server.CostumeChestRolls(server.Players().front());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().EventId, kChestEvent);
    EXPECT_EQ(records.front().NumRolls, 1);
    EXPECT_EQ(records.front().OwnedCostumes, 0);

    // The device's back key leaves for the start screen; a restart against the same server keeps the hat and the gems,
    // and rolls nothing again.
    PressBackKey();
    ASSERT_TRUE(FramesUntil([] { return ChestScreen() == nullptr && EventButton() != nullptr; }))
        << "the back key closes the chest's screen";
    Step("start screen, after the chest");
    const int32_t gemsAfter = ChestWalkGems();
    EXPECT_EQ(gemsAfter, gemsBefore - kSingleRollPrice);
    EXPECT_EQ(server.Resource(server.Players().front(), "HardCurrency"), gemsAfter) << "the server holds the gems left";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    CloseApplication();
    Step("closed");
    EXPECT_EQ(SavedUnclaimedRewards(), 0) << "the handed-out reward is not kept for a second hand-out";
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, again");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));
    EXPECT_EQ(ChestWalkPearls(), pearlsBefore + kDefaultPearlPayout) << "the reward is kept";
    EXPECT_EQ(ChestWalkGems(), gemsAfter) << "the price is not given back";
    EXPECT_EQ(server.LinesUnder("/game/1/events/costume_chest/roll").size(), 1u);
    EXPECT_EQ(server.CostumeChestRolls(server.Players().front()).size(), 1u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

// Closed while the reveal runs: nothing is logged, the gems stay spent, and the roll's reward,
// registered before the reveal, waits in the saved document; the next start hands it out once.
TEST_F(CostumeChestWalkTests, ClosedDuringTheRevealTheRollsRewardIsHandedOutOnceAtTheNextStart) {
    server.ScheduleEvent("costume-chest-event.json");
    // The roll's quest count is answered late, after the application has ended: the answer touches
    // nothing of the application that is gone.
    Testing::Server::FaultInjector::Inject(server.Http(), "POST " + std::string(kQuestCountLine),
                                           Testing::Server::Fault::SlowAnswer(kLateAnswer));
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));
    const int32_t gemsBefore = ChestWalkGems();
    const int32_t pearlsBefore = ChestWalkPearls();
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return ChestObject("PurchaseContent/Buy") != nullptr; }));
    Step("costume chest screen");
    ASSERT_TRUE(Press(ChestObject("PurchaseContent/Buy")));
    ASSERT_TRUE(FramesUntil([] {
        auto* slingshot = RevealScreen("Slingshot");
        return slingshot != nullptr && slingshot->GameObject()->ActiveInHierarchy();
    }));
    Step("costume chest, reveal");
    ASSERT_TRUE(FramesUntil([this] { return !server.LinesUnder(kQuestCountLine).empty(); }))
        << "the roll's quest count is asked";
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(RevealScreen("Slingshot") != nullptr && !RevealScreen("Slingshot")->IsExiting());
    CloseApplication();
    Step("closed");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    ASSERT_EQ(SavedUnclaimedRewards(), 1) << "the roll's reward is kept unclaimed";

    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, again");
    ASSERT_TRUE(TakeRewardHandout(3000, HandoutPress::ContinueTap)) << "the saved reward is handed out";
    Step("start screen, saved reward taken");
    EXPECT_EQ(ChestWalkPearls(), pearlsBefore + kDefaultPearlPayout) << "the roll's reward is given";
    EXPECT_EQ(ChestWalkGems(), gemsBefore - kSingleRollPrice);
    EXPECT_EQ(UnclaimedRewardsNow(), 0);
    EXPECT_EQ(server.LinesUnder("/game/1/events/costume_chest/roll").size(), 1u);
    // The late answer has reached the client before the walk checks what it left.
    FramesUntil([asked] { return std::chrono::steady_clock::now() - asked > 3 * kLateAnswer; }, 100000);
    CloseApplication();
    Step("closed, again");
    EXPECT_EQ(SavedUnclaimedRewards(), 0) << "the hand-out is saved";

    // A further start has nothing to hand out: its start-up queue runs to its end without a hand-out.
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, third time");
    bool handedOut = false;
    ASSERT_TRUE(FramesUntil([this, &handedOut] {
        handedOut = handedOut || HandoutOpen();
        return StartupQueueRan();
    })) << "the start-up queue runs";
    EXPECT_FALSE(handedOut);
    EXPECT_EQ(ChestWalkPearls(), pearlsBefore + kDefaultPearlPayout);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
