// The gacha chest walked online: the start screen's chests button opens the chest shop, the free
// chest's buy button opens the chest's card table on the hand-out screen, and the player picks a
// card. The application is closed with the table still shown: at the next start the player is
// given what was theirs and not yet given (the picked card, or the chest itself when nothing was
// picked), once; the start after that hands out nothing. What reaches the game server of a chest
// is the season quest's count of opened chests.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/WalkDriver.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Transform.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/gacha/GUIGachaRewardVisualization.h"
#include "rewards/screens/gacha/GUIGachaShopItem.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "shell/start_screen/StartScreenState.h"
#include "shell/startup/StartupController.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;
using Rewards::Screens::GUIGachaRewardVisualization;

// An unclaimed reward as plain JSON.
nlohmann::json ChestWalkEntry(const Runtime::Json::JsonValue& saved) {
    return nlohmann::json::parse(saved.Get().dump());
}

std::vector<nlohmann::json> ChestWalkEntries(const std::vector<Runtime::Json::JsonValue>& list) {
    std::vector<nlohmann::json> entries;
    for (const auto& saved : list) entries.push_back(ChestWalkEntry(saved));
    return entries;
}

int32_t ChestWalkGems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class GachaChestWalkTests : public ClientTests::OnlineWalkTest {
protected:
    GachaChestWalkTests() : OnlineWalkTest("tezra-gacha-chest-walk") {
        // Every reward the running client hands out (a chest too, when its table is shown), as
        // the reward writes itself; feathers with the bird they go to (a card's feathers of a bird
        // drawn at random write no bird).
        duringStartUp = [this] {
            auto events = ServiceLocator<GameStates::IEventManager>::Service();
            if (!events || events.get() == m_heard) return;
            m_heard = events.get();
            events->RegisterHandler<Player::RewardConsumedArgs>([this](const Player::RewardConsumedArgs& args) {
                if (!args.Reward) return;
                nlohmann::json reward =
                    nlohmann::json::parse(Rewards::RewardDataJson::ToJson(args.Reward->ToDictionary()).Get().dump());
                const auto* bird = dynamic_cast<const Rewards::IRewardWithIdentifier*>(args.Reward.get());
                if (args.Reward->RewardType() == GameServer::Common::Models::Rewards::RewardType::Feathers &&
                    bird != nullptr)
                    reward["Identifier"] = bird->Identifier();
                consumed.push_back(std::move(reward));
            });
        };
    }

    static Engine::GameObject* Shown(const std::string& name) {
        Engine::GameObject* found = Engine::GameObject::Find(name);
        return found != nullptr && found->ActiveInHierarchy() ? found : nullptr;
    }
    static Gacha::UI::GUIGachasPopup* ChestShop() {
        auto* popup = Engine::Object::FindObjectOfType<Gacha::UI::GUIGachasPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    }
    static Engine::GameObject* ShopObject(const std::string& path) {
        auto* shop = ChestShop();
        if (shop == nullptr) return nullptr;
        Engine::Transform* found = shop->Transform()->Find(path);
        return found != nullptr && found->GameObject()->ActiveInHierarchy() ? found->GameObject() : nullptr;
    }
    static GUIGachaRewardVisualization* Table() {
        auto* table = Engine::Object::FindObjectOfType<GUIGachaRewardVisualization>();
        return table != nullptr && table->GameObject()->ActiveInHierarchy() ? table : nullptr;
    }
    // The first card of the table's deal, once the player can press it.
    static Engine::GameObject* PickableCard() {
        auto* table = Table();
        if (table == nullptr || table->GetCards().empty()) return nullptr;
        Engine::GameObject* button = table->GetCards().front()->Button();
        return ClientTests::WalkDriver::Pressable(button) ? button : nullptr;
    }
    // The table's close button, shown with the remaining rewards after a pick.
    static Engine::GameObject* TableClose() {
        auto* table = Table();
        Engine::GameObject* close =
            table != nullptr && table->m_closeButton.Get() != nullptr ? table->m_closeButton->GameObject() : nullptr;
        return ClientTests::WalkDriver::Pressable(close) ? close : nullptr;
    }
    static bool HandoutOpen() {
        auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
        return screen != nullptr && screen->IsOpen();
    }
    static std::vector<nlohmann::json> UnclaimedNow() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        auto document = player ? player->GetPlayerDataController().GetDocument() : nullptr;
        return document && document->RewardData ? ChestWalkEntries(document->RewardData->UnclaimedRewards)
                                                : std::vector<nlohmann::json>{};
    }
    // As the device store holds them.
    static std::vector<nlohmann::json> SavedUnclaimed() {
        std::string text;
        auto store = Player::Storage::LocalStorageProviderFactory(nullptr).Create();
        if (!store->LoadSync(std::string(::PlayerData::PRIVATE_DATA_KEY), text, true) || text.empty()) return {};
        const ::PlayerData saved(::PlayerData::ReadSections(text), false);
        return saved.RewardData ? ChestWalkEntries(saved.RewardData->UnclaimedRewards) : std::vector<nlohmann::json>{};
    }
    // The start screen has shown its menu and its start-up queue has run every list to its end.
    bool StartupQueueRan() const {
        std::shared_ptr<::Brask::Tezra::StartScreen::StartScreenState> state;
        std::shared_ptr<::Brask::Tezra::StartScreen::StartupController> queue;
        if (!container || !container->TryResolve(state) || !container->TryResolve(queue)) return false;
        return state->HasShownMenu() && !queue->IsInteractionLocked() && queue->ActionsBeforeMenuShown.empty() &&
               queue->ActionsAfterMenuShown.empty() && queue->ActionsLast.empty();
    }

    // From the start screen: the chests button, the free chest's card, its buy button; answers
    // once the chest's table has dealt its cards.
    bool OpenTheFreeChest() {
        if (!FramesUntil([] { return Shown("GachasButton") != nullptr; }) || !Press(Shown("GachasButton")))
            return false;
        if (!FramesUntil([] { return ShopObject("Rows/Free/CardTemplate(Clone)/Purchase") != nullptr; })) return false;
        Step("chest shop");
        const std::string card = "Rows/Free/CardTemplate(Clone)/";
        if (!Press(ShopObject(card + "Purchase"))) return false;
        if (!FramesUntil([&] { return ClientTests::WalkDriver::Pressable(ShopObject(card + "BuyGroup/Buy")); }))
            return false;
        Step("chest shop, free chest");
        if (!Press(ShopObject(card + "BuyGroup/Buy"))) return false;
        if (!FramesUntil([] { return Table() != nullptr && !Table()->GetCards().empty(); })) return false;
        Step("chest table");
        return true;
    }
    // Picks the first card; answers once the remaining rewards show with the close button.
    bool PickACard() {
        if (!FramesUntil([] { return PickableCard() != nullptr; }) || !Press(PickableCard())) return false;
        Step("chest table, card picked");
        if (!FramesUntil([] { return TableClose() != nullptr; })) return false;
        Step("chest table, the rest shown");
        return true;
    }
    // From the start screen: the chests button; answers once the free chest's card shows its
    // cooldown (its time left, not "free") and takes no buy, then goes back to the start screen.
    bool TheFreeChestCoolsDown() {
        if (!FramesUntil([] { return Shown("GachasButton") != nullptr; }) || !Press(Shown("GachasButton")))
            return false;
        const std::string card = "Rows/Free/CardTemplate(Clone)";
        const bool coolsDown = FramesUntil([&] {
            Engine::GameObject* free = ShopObject(card);
            auto* item = free != nullptr ? free->GetComponent<Gacha::UI::GUIGachaShopItem>() : nullptr;
            return item != nullptr && !item->Active() && ShopObject(card + "/TimeLeft") != nullptr &&
                   ShopObject(card + "/Free") == nullptr;
        });
        Step("chest shop, free chest cooling down");
        if (!Press(ShopObject("BackButton")) || !FramesUntil([] { return ChestShop() == nullptr; })) return false;
        return coolsDown;
    }
    // Steps frames until the start-up queue has run; false when a hand-out showed meanwhile.
    bool StartsWithoutAHandout() {
        bool handedOut = false;
        EXPECT_TRUE(FramesUntil([this, &handedOut] {
            handedOut = handedOut || HandoutOpen();
            return StartupQueueRan();
        })) << "the start-up queue runs";
        return !handedOut;
    }

    std::vector<nlohmann::json> consumed;

private:
    const GameStates::IEventManager* m_heard = nullptr;
};

const nlohmann::json kFreeChest = {{"RewardType", "FreeGacha"}, {"Amount", 1}, {"RewardSource", "FreeGacha"}};
// The tests' season's quest of opening a chest.
const std::string kOpenChestQuest = "5e1d0a7c-3a8f-4c1e-9b2d-000000000201";
// As the chest writes itself.
const nlohmann::json kFreeChestItself = {{"RewardType", "FreeGacha"}, {"Amount", 1}};

// Closed after the pick: the picked card is all the player was given; the chest is not handed
// out again, and neither are the rewards the table only showed.
TEST_F(GachaChestWalkTests, ClosedAfterAPickOnlyThePickedCardIsHandedOutAtTheNextStart) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    const int32_t gems = ChestWalkGems();
    ASSERT_TRUE(OpenTheFreeChest());
    EXPECT_EQ(UnclaimedNow(), std::vector<nlohmann::json>{kFreeChest}) << "the chest waits unclaimed";
    ASSERT_EQ(server.Players().size(), 1u);
    const std::string player = server.Players().front();
    EXPECT_TRUE(FramesUntil([&] { return server.QuestCounter(player, kOpenChestQuest) == 1; }))
        << "the shown chest counts once for the season's quest";
    ASSERT_TRUE(PickACard());
    const std::vector<nlohmann::json> picked = UnclaimedNow();
    ASSERT_EQ(picked.size(), 1u) << "the picked card takes the chest's place";
    EXPECT_NE(picked.front().value("RewardType", ""), "FreeGacha");
    EXPECT_EQ(picked.front().value("RewardSource", ""), "FreeGacha") << "the card keeps the chest's source";
    EXPECT_EQ(consumed, std::vector<nlohmann::json>{kFreeChestItself})
        << "only the chest was shown; the card is given when the table closes";
    CloseApplication();
    Step("closed");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(SavedUnclaimed(), picked) << "the saved document keeps the card, not the chest";

    consumed.clear();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, again");
    ASSERT_TRUE(TakeRewardHandout(3000, HandoutPress::ContinueTap)) << "the card is handed out";
    Step("start screen, card taken");
    nlohmann::json card = picked.front();
    card.erase("RewardSource");
    EXPECT_EQ(consumed, std::vector<nlohmann::json>{card}) << "the card once, no chest";
    EXPECT_EQ(UnclaimedNow(), std::vector<nlohmann::json>{});
    EXPECT_EQ(ChestWalkGems(), gems) << "the free chest costs nothing";
    EXPECT_TRUE(TheFreeChestCoolsDown()) << "the free chest taken before the close is not offered free again";
    CloseApplication();
    Step("closed, again");
    EXPECT_EQ(SavedUnclaimed(), std::vector<nlohmann::json>{}) << "the hand-out is saved";

    consumed.clear();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, third time");
    EXPECT_TRUE(StartsWithoutAHandout());
    EXPECT_EQ(consumed, std::vector<nlohmann::json>{});
    EXPECT_EQ(server.QuestCounter(player, kOpenChestQuest), 1) << "no chest was shown again";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

// Closed before any pick: the chest is the player's whole; the next start shows its table again,
// the player picks, and the start after that has nothing to hand out.
TEST_F(GachaChestWalkTests, ClosedBeforeAPickTheChestIsShownAgainAtTheNextStart) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(OpenTheFreeChest());
    ASSERT_EQ(server.Players().size(), 1u);
    const std::string player = server.Players().front();
    EXPECT_TRUE(FramesUntil([&] { return server.QuestCounter(player, kOpenChestQuest) == 1; }))
        << "the shown chest counts once for the season's quest";
    CloseApplication();
    Step("closed");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(SavedUnclaimed(), std::vector<nlohmann::json>{kFreeChest});

    consumed.clear();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, again");
    ASSERT_TRUE(FramesUntil([] { return Table() != nullptr && !Table()->GetCards().empty(); }))
        << "the chest's table shows again";
    Step("chest table, again");
    // The chest is prepared again from the saved document, and its preparation reports the opening
    // to the season's quest again, as a chest prepared does: the count does not know the chest was
    // shown before.
    EXPECT_TRUE(FramesUntil([&] { return server.QuestCounter(player, kOpenChestQuest) == 2; }))
        << "the chest shown again counts again";
    ASSERT_TRUE(PickACard());
    const std::vector<nlohmann::json> picked = UnclaimedNow();
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_TRUE(Press(TableClose()));
    Step("chest table, closed");
    ASSERT_TRUE(TakeRewardHandout(3000, HandoutPress::ContinueTap)) << "the card is handed out";
    Step("start screen, card taken");
    nlohmann::json card = picked.front();
    card.erase("RewardSource");
    EXPECT_EQ(consumed, (std::vector<nlohmann::json>{kFreeChestItself, card}));
    EXPECT_EQ(UnclaimedNow(), std::vector<nlohmann::json>{});
    EXPECT_TRUE(TheFreeChestCoolsDown()) << "the free chest taken before the close is not offered free again";
    CloseApplication();
    Step("closed, again");
    EXPECT_EQ(SavedUnclaimed(), std::vector<nlohmann::json>{});

    consumed.clear();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, third time");
    EXPECT_TRUE(StartsWithoutAHandout());
    EXPECT_EQ(consumed, std::vector<nlohmann::json>{});
    EXPECT_EQ(server.QuestCounter(player, kOpenChestQuest), 2) << "no chest was shown a third time";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
