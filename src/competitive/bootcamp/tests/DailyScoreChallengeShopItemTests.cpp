// The eagle shop's items: the stock rules, the item tile and the confirmation popup's purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeShopItem.h"
#include "competitive/bootcamp/tests/FakeEagleShop.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Rewards::RewardModels::RewardType;
using Testing::FakeShop;
using Testing::Item;
using Testing::Reward;

// Item takes the season count and maximum, then the lifetime count and maximum. The remainder
// under a cap is maximum minus count, and the cap with the smaller remainder supplies both numbers
// of the stock info.
TEST(DirurEzorStock, TheCapLeavingFewerDecidesAndAMaximumBelowOneIsNoCap) {
    struct Case {
        DirurEzorItem item;
        bool limited;
        int32_t remaining;
        int32_t maximum;
    };
    // In the first row the season leaves 2 - 1 = 1 and the lifetime 5 - 1 = 4, so the result is 1
    // of 2. In the third, counting the maximum of -1 as a cap would leave -1 and make the item
    // look sold out, yet 2 of 2 is expected.
    const std::vector<Case> cases = {
        {Item(1, 2, 1, 5), true, 1, 2},   // the season's remainder is smaller
        {Item(0, 3, 1, 2), true, 1, 2},   // the lifetime's is smaller
        {Item(0, 2, 0, -1), true, 2, 2},  // a negative lifetime maximum is no cap: not sold out
        {Item(1, 2, 0, 0), true, 1, 2},  {Item(0, 0, 4, 5), true, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item.MaxSeasonPurchaseCount << "/" << c.item.MaxLifeTimePurchaseCount);
        EXPECT_EQ(HasLimitedStock(c.item), c.limited);
        const auto [remaining, maximum] = GetItemStockInfo(c.item);
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(maximum, c.maximum);
    }
    // Purchases alone do not limit an item: with both maximums below one, counts of 3 and 9 still
    // leave it unlimited.
    EXPECT_FALSE(HasLimitedStock(Item(3, 0, 9, 0)));
    EXPECT_FALSE(HasLimitedStock(Item(3, -1, 9, -1)));
}

// Owns a single part, Red's Pirate hat, and knows Pirate as the one released set. The set-wide
// ownership questions answer false, so a part can count as owned only through IsPartOwned.
class FakeCostumes final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    bool IsPartOwned(const Costumes::CostumePartId& part) override {
        return part.SetId == "Pirate" && part.BirdId == "Red";
    }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string& setId) override { return setId == "Pirate"; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
};

// Builds a reward for one hat, identified by set and bird together; both halves matter to the
// ownership cases below.
Rewards::RewardPtr Costume(const std::string& setId, const std::string& birdId) {
    auto costume = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
    costume->SetAmount(1);
    costume->SetCostumePartId(Costumes::CostumePartId(setId, birdId));
    return costume;
}

// Costume ownership comes from the inventory and avatar ownership from the shop's purchase list,
// while release concerns just the costumes.
TEST(DirurEzorRewards, OwnershipAndReleaseFollowTheCostumesAndTheShopsData) {
    FakeCostumes costumes;
    Commons::Persistence::PersistentData::PersistentDirurEzorData shopData;
    // An avatar counts as owned once its id is in this list, hence av7 is owned and av8 is not.
    shopData.PurchasedShopItems = {"av7"};
    struct Case {
        const char* name;
        Rewards::RewardPtr reward;
        bool owned;
        bool released;
    };
    const std::vector<Case> cases = {
        {"owned hat", Costume("Pirate", "Red"), true, true},
        {"hat of an owned set, other bird", Costume("Pirate", "Blues"), false, true},
        {"hat of an unreleased set", Costume("Ninja", "Red"), false, false},
        {"bought avatar", std::make_shared<Rewards::Classes::AvatarReward>("av7", nullptr, nullptr), true, true},
        {"other avatar", std::make_shared<Rewards::Classes::AvatarReward>("av8", nullptr, nullptr), false, true},
        {"gems", Reward(RewardType::HardCurrency, 10), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDirurEzorRewardOwned(c.reward, &costumes, &shopData), c.owned);
        EXPECT_EQ(IsDirurEzorRewardReleased(c.reward, &costumes), c.released);
        // Without an inventory and shop data the answers fall back to not owned and released, even
        // for the owned hat and the unreleased one.
        EXPECT_FALSE(IsDirurEzorRewardOwned(c.reward, nullptr, nullptr));
        EXPECT_TRUE(IsDirurEzorRewardReleased(c.reward, nullptr));
    }
}

// Implements both costume interfaces so that one object can be registered under each of them.
class FakeCostumeController final : public Costumes::ICostumeController,
                                    public Costumes::ICostumeControllerScoreMultiplier {
public:
    // Far from the part's 1.25, so a text built from the set's multiplier instead of the part's
    // would show up as 9.
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 9.0f; }
    std::vector<Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, Player::IPlayerController&, float, float,
        bool) override {
        return {};
    }
    bool AreAllCostumesTiersOwned() override { return false; }
    // The two forms differ, so the expected plain "Pirate" proves that the name is asked for
    // without the hat word.
    std::string GetLocalizedSetName(const std::string& setId, bool includeHatWord) override {
        return setId + (includeHatWord ? " hats" : "");
    }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return false; }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId& part, bool) override {
        return part.BirdId == "Red" ? 1.25f : 0.0f;
    }
};

TEST(DirurEzorCostumeTexts, TheLocatedCostumesNameTheSetAndScoreThePart) {
    auto costumes = std::make_shared<FakeCostumeController>();
    ::ServiceLocator<Costumes::ICostumeController>::SetService(costumes);
    ::ServiceLocator<Costumes::ICostumeControllerScoreMultiplier>::SetService(costumes);
    // Takes the CostumeTexts callback of the popup's default services, which is what this test
    // covers; the popup tests further down replace it with a fixed answer.
    auto textsOf = GUIDirurEzorConfirmationPopup::Services::FromServiceLocator().CostumeTexts;
    std::optional<DirurEzorCostumeTexts> texts = textsOf(Costume("Pirate", "Red"));
    // Evaluated while the fakes are still registered, since the lookup goes through the locator.
    const bool noneForGems = !textsOf(Reward(RewardType::HardCurrency, 5)).has_value();
    ::ServiceLocator<Costumes::ICostumeController>::SetService(nullptr);
    ::ServiceLocator<Costumes::ICostumeControllerScoreMultiplier>::SetService(nullptr);
    // The assertions wait until the locator is emptied: ASSERT_TRUE leaves the test on failure,
    // and the fakes would otherwise stay registered for later tests.
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Name, "Pirate");
    EXPECT_FLOAT_EQ(texts->ScoreMultiplier, 1.25f);
    EXPECT_TRUE(noneForGems);
}

// Plays both the connection checker and the popup stack, so that showing, checking and closing
// land in one list and their order can be compared.
class FakeConnection final : public Online::IConnectionChecker, public UI::IConnectingPopupStack {
public:
    // Holds a reference to the connection's steps, so it must not outlive the FakeConnection that
    // made it.
    class Popup final : public UI::IConnectingPopup {
    public:
        explicit Popup(std::vector<std::string>& steps) : m_steps(steps) {}
        // Records the closing and returns null, so there is no tween to wait for and the check can
        // finish synchronously.
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            m_steps.push_back("close");
            return nullptr;
        }

    private:
        std::vector<std::string>& m_steps;
    };
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showConnectionPopup,
                                             bool canCloseRetryPopupInOfflineMode) override {
        // to_string turns a bool into 1 or 0, so "check 100" means silent is true and the other
        // two flags are false.
        steps.push_back("check " + std::to_string(silent) + std::to_string(showConnectionPopup) +
                        std::to_string(canCloseRetryPopupInOfflineMode));
        return Runtime::FromResult(online);
    }
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext context) override {
        steps.push_back(context.Type == UI::ConnectionType::InternetConnection ? "show internet" : "show other");
        return std::make_shared<Popup>(steps);
    }
    std::vector<std::string> steps;
    bool online = true;
};

// The player sees the connecting popup, not the checker's own one: the check is silent and asks
// for no popup, and the connecting popup closes whether or not there is a connection.
TEST(DirurEzorConnection, TheBuysCheckAsksSilentlyBehindTheConnectingPopup) {
    auto connection = std::make_shared<FakeConnection>();
    ::ServiceLocator<Online::IConnectionChecker>::SetService(connection);
    ::ServiceLocator<UI::IConnectingPopupStack>::SetService(connection);
    for (bool online : {true, false}) {
        connection->steps.clear();
        connection->online = online;
        Runtime::Task<bool> check = GUIDirurEzorConfirmationPopup::Services::FromServiceLocator().TestConnection();
        EXPECT_TRUE(check.IsCompletedSuccessfully());
        // The result is read only after success, so an unfinished or failed task is reported by
        // the expectation above and not by reading it.
        if (check.IsCompletedSuccessfully()) {
            EXPECT_EQ(check.Result(), online);
        }
        EXPECT_EQ(connection->steps, (std::vector<std::string>{"show internet", "check 100", "close"}));
    }
    ::ServiceLocator<Online::IConnectionChecker>::SetService(nullptr);
    ::ServiceLocator<UI::IConnectingPopupStack>::SetService(nullptr);
}

// ---- tile and popup ----

class DirurEzorItemTest : public EngineTests::EngineTest {
protected:
    // Builds a tile with the child objects it switches on and off, and services that record
    // instead of opening anything. The fake shop writes into the same steps as the popup's
    // services, which lets a test compare the order of shop calls and popup effects.
    DirurEzorItemTest() {
        shop->steps = &steps;
        tile = MakeWith<GUIDirurEzorItem>("Tile");
        Engine::GameObject* price = Make("Price");
        price->AddComponent<Engine::Widgets::Label>();
        tile->m_priceLabel = price->AddComponent<Shops::UI::GUIPriceLabel>();
        Engine::GameObject* stock = Make("Stock");
        stockText = stock->AddComponent<Engine::Widgets::Label>();
        tile->m_stockLabel = stock->AddComponent<Commons::UI::CappedCounterLabel>();
        tile->m_stockLabel->SetLabel(stockText);
        tile->m_soldOutLabel = Make("SoldOut");
        tile->m_purchasedObject = Make("Purchased");
        tile->m_itemParent = Make("ItemParent")->Transform();
        GUIDirurEzorItem::Services services;
        services.IsOwned = [this](const Rewards::RewardPtr&) { return owned; };
        services.Text = [](const std::string& key) { return "<" + key + ">"; };
        // The seconds are cut to whole numbers for the record, so 3 seconds reads as "3" in the
        // expected text.
        services.AdvisorSay = [this](const std::string& text, float seconds, const std::string& character) {
            said.push_back(text + " " + std::to_string(static_cast<int>(seconds)) + " " + character);
        };
        // The request is stored and nothing opens; a test plays the popup's part by calling
        // PurchaseDone on the stored request.
        services.ShowConfirmation = [this](GUIDirurEzorItem::ConfirmationRequest request,
                                           std::function<void()> exited) {
            requests.push_back(std::move(request));
            exits.push_back(std::move(exited));
        };
        tile->SetServices(std::move(services));
    }

    // A test chooses only the counts and maximums; id 5, price 60 and a reward of 10 hard currency
    // are set here and come back in the confirmation request.
    void InitWith(DirurEzorItem item) {
        item.ItemId = 5;
        item.Price = 60;
        item.Reward = Reward(RewardType::HardCurrency, 10);
        shop->items->push_back(item);
        // The pointer shares ownership of the whole list but points at its last element, so the
        // tile counts purchases on the shop's own item. With a copy, the checks on
        // shop->items->back() would see no change.
        tile->Init(nullptr, std::shared_ptr<DirurEzorItem>(shop->items, &shop->items->back()), nullptr);
    }

    // Builds a popup whose services record into the fixture. ownVisuals and flock have to be set
    // before the call because they are read here, while online and missingBird are read when the
    // callbacks run and can change later. SetServices comes before Setup so that the texts and art
    // can be made from these callbacks.
    GUIDirurEzorConfirmationPopup* MakePopup(std::shared_ptr<GUIDirurEzorConfirmationPopup::InitContext> context) {
        auto* popup = MakeWith<GUIDirurEzorConfirmationPopup>("Popup");
        popup->m_headerLabel = MakeWith<Engine::Widgets::Label>("Header");
        popup->m_topMessageLabel = MakeWith<Engine::Widgets::Label>("Message");
        popup->m_flockpowerContainer = Make("FlockPower");
        popup->m_itemParent = Make("PopupItemParent")->Transform();
        popup->m_birdFlock = flock;
        popup->m_score = MakeWith<Engine::Widgets::Label>("Score");
        popup->m_flockpowerSprite = MakeWith<Engine::Widgets::Sprite>("PowerIcon");
        GUIDirurEzorConfirmationPopup::Services services;
        services.Shop = shop;
        services.TestConnection = [this]() -> Runtime::Task<bool> {
            steps.push_back("connection");
            return Runtime::FromResult(online);
        };
        services.MissingCostumeBird = [this](const Rewards::RewardPtr&) { return missingBird; };
        // Answers the same for any reward, so Pirate texts on a popup for another reward type
        // would reveal that it asked for them wrongly.
        services.CostumeTexts = [](const Rewards::RewardPtr&) -> std::optional<DirurEzorCostumeTexts> {
            return DirurEzorCostumeTexts{"Pirate hats", "Hats of the sea", "Power-Pirate", 1.5f};
        };
        services.EagleCoins = [this] { return shop->coins; };
        services.AnimateEagleCoinBar = [this](int32_t from, int32_t to) -> Runtime::Task<void> {
            steps.push_back("bar " + std::to_string(from) + "->" + std::to_string(to));
            return Runtime::CompletedTask();
        };
        services.ReportSpend = [this](int32_t delta, int32_t itemId) {
            steps.push_back("spend " + std::to_string(delta) + " item " + std::to_string(itemId));
        };
        services.GiveReward = [this](Rewards::RewardData data) -> Runtime::Task<void> {
            // Records whether the reward data carries the ExcludeEvents key, not its value.
            steps.push_back(std::string("give") + (data.count("ExcludeEvents") ? " excluding events" : ""));
            return Runtime::CompletedTask();
        };
        // With ownVisuals the callback stays unset, which lets a test see what the popup does by
        // itself on a purchase.
        if (!ownVisuals) services.PlayPurchaseVisuals = [this] { steps.push_back("particles"); };
        // Remembers the object in art so that a test can check its parent and whether it is still
        // shown.
        services.CreateArt = [this](const Rewards::RewardPtr&, Engine::Transform* parent) {
            art = Make("Art");
            art->Transform()->SetParent(parent, false);
            return art;
        };
        services.Text = [](const std::string& key) { return "<" + key + ">"; };
        // Puts the arguments inside the brackets after the key, so a looked-up text used as an
        // argument appears nested, as in "<Gacha-Name-Convention-Chest-Dynamic
        // <Rarity-Info-Rare>>".
        services.Format = [](const std::string& key, const std::vector<std::string>& arguments) {
            std::string text = "<" + key;
            for (const std::string& argument : arguments) text += " " + argument;
            return text + ">";
        };
        services.AdvisorSay = [this](const std::string& text, float seconds, const std::string& character) {
            said.push_back(text + " " + std::to_string(static_cast<int>(seconds)) + " " + character);
        };
        services.Close = [this]() -> Runtime::Task<void> {
            steps.push_back("close");
            return Runtime::CompletedTask();
        };
        popup->SetServices(std::move(services));
        popup->Setup(std::move(context));
        return popup;
    }

    std::vector<std::string> steps;
    bool ownVisuals = false;
    UI::VisualBirdFlock* flock = nullptr;
    Engine::GameObject* art = nullptr;
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    GUIDirurEzorItem* tile = nullptr;
    Engine::Widgets::Label* stockText = nullptr;
    bool owned = false;
    bool online = true;
    // Empty means that the costume's bird is available; a name makes the popup refuse the
    // purchase.
    std::optional<std::string> missingBird;
    std::vector<std::string> said;
    std::vector<GUIDirurEzorItem::ConfirmationRequest> requests;
    std::vector<std::function<void()>> exits;
};

// The season allows 2 and 1 is bought, so this purchase uses up the cap although the lifetime
// maximum of 5 leaves more.
TEST_F(DirurEzorItemTest, TheLastAllowedPurchaseSellsTheTileOutAndGreysIt) {
    InitWith(Item(1, 2, 1, 5));
    EXPECT_TRUE(tile->m_stockLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(tile->m_soldOutLabel->ActiveSelf());
    EXPECT_FALSE(tile->IsGreyed());

    std::shared_ptr<UI::UIOperation> click = tile->OnClicked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Cost, 60);
    EXPECT_EQ(requests[0].ItemId, 5);
    // The click's operation stays open for as long as the confirmation does and ends with
    // PurchaseDone.
    EXPECT_FALSE(click->HasFinished());
    requests[0].PurchaseDone();
    EXPECT_TRUE(click->HasFinished());
    // The shop's own object counted the purchase.
    EXPECT_EQ(shop->items->back().SeasonPurchaseCount, 2);
    EXPECT_EQ(shop->items->back().LifeTimePurchaseCount, 2);
    EXPECT_TRUE(tile->m_soldOutLabel->ActiveSelf());
    EXPECT_FALSE(tile->m_priceLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(tile->m_stockLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(tile->IsGreyed());

    // A click on a sold-out tile finishes at once: the advisor speaks and no second request is
    // made.
    EXPECT_TRUE(tile->OnClicked()->HasFinished());
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(said, std::vector<std::string>{"<Event-Shop-Label-SoldOut> 3 Aquilor"});
}

// Ownership outranks the stock: 2 of 2 are left, yet the price and stock label are hidden and a
// click brings the owned text, not a confirmation.
TEST_F(DirurEzorItemTest, AnOwnedRewardShowsThePurchasedMarkAndTheOwnedText) {
    owned = true;
    InitWith(Item(0, 2, 0, 0));
    EXPECT_TRUE(tile->m_purchasedObject->ActiveSelf());
    EXPECT_FALSE(tile->m_priceLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(tile->m_stockLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(tile->IsGreyed());
    EXPECT_TRUE(tile->OnClicked()->HasFinished());
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(said, std::vector<std::string>{"<Daily-Score-Challenge-Owned> 3 Aquilor"});
}

TEST_F(DirurEzorItemTest, AnOwnedAvatarsFrameIsGreyedOnceItArrives) {
    owned = true;
    Engine::GameObject* avatarObject = Make("Avatar");
    // The avatar must hang below the item parent before InitWith, because the tile is expected to
    // have hooked its OnFrameSet by the end of Init.
    avatarObject->Transform()->SetParent(tile->m_itemParent.Get(), false);
    auto* avatar = avatarObject->AddComponent<Profile::GUIPhotoOrAvatarWidget>();
    InitWith(Item(0, 0, 0, 0));
    ASSERT_TRUE(tile->IsGreyed());
    // The frame's sprites come after the tile was greyed.
    auto* frame = MakeWith<Engine::Widgets::Sprite>("Frame");
    auto* glow = MakeWith<Engine::Widgets::Sprite>("Glow");
    auto* shadow = MakeWith<Engine::Widgets::Sprite>("Shadow");
    // The sprites are alike but for their names, and those decide the outcome: Frame takes the
    // purchased colour, Glow is switched off and Shadow keeps its colour.
    for (Engine::Widgets::Sprite* sprite : {frame, glow, shadow})
        sprite->Transform()->SetParent(avatarObject->Transform(), false);
    const Engine::Color untouched = shadow->Color();
    // Asserted before the call, since there is nothing to invoke if the tile did not subscribe.
    ASSERT_TRUE(avatar->OnFrameSet);
    avatar->OnFrameSet();
    EXPECT_EQ(frame->Color(), tile->m_purchasedColor);
    EXPECT_FALSE(glow->GameObject()->ActiveSelf());
    EXPECT_EQ(shadow->Color(), untouched);
}

// With both maximums at 0, 40 earlier purchases neither sell the item out nor bring up the stock
// label, and a click still asks for confirmation.
TEST_F(DirurEzorItemTest, AnUncappedItemShowsNoStockAndStaysForSale) {
    InitWith(Item(40, 0, 40, 0));
    EXPECT_FALSE(tile->m_stockLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(tile->m_soldOutLabel->ActiveSelf());
    tile->OnClicked();
    EXPECT_EQ(requests.size(), 1u);
}

// A reward type without texts of its own, here EagleCoin, leaves both labels empty, and none of
// these three types shows the flock power that belongs to costumes.
TEST_F(DirurEzorItemTest, ThePopupsTextsFollowTheRewardType) {
    struct Case {
        RewardType type;
        std::string header;
        std::string message;
    };
    for (const Case& c : {Case{RewardType::PremiumGacha, "<Gacha-Name-Convention-Chest-Dynamic <Rarity-Info-Rare>>",
                               "<Daily-Score-Challenge-Shop-Rare>"},
                          Case{RewardType::ArenaTicket, "<Arena-Tickets-Title>", "<Arena-Tickets-Message>"},
                          Case{RewardType::EagleCoin, "", ""}}) {
        auto context = std::make_shared<GUIDirurEzorConfirmationPopup::InitContext>();
        context->Reward = Reward(c.type);
        GUIDirurEzorConfirmationPopup* popup = MakePopup(context);
        EXPECT_EQ(popup->m_headerLabel->Text(), c.header);
        EXPECT_EQ(popup->m_topMessageLabel->Text(), c.message);
        EXPECT_FALSE(popup->m_flockpowerContainer->ActiveSelf());
    }
}

// A costume is shown on the bird flock and any other reward as created art, so the object that the
// purchase must hide differs between the two passes.
TEST_F(DirurEzorItemTest, ThePopupShowsTheCostumesBirdOrTheRewardsArtAndABuyHidesIt) {
    ownVisuals = true;
    flock = MakeWith<UI::VisualBirdFlock>("Flock");
    UI::BirdLoaderDesc red;
    red.Identifier = "Red";
    UI::BirdLoaderDesc blues;
    blues.Identifier = "Blues";
    // Two birds are configured so that the later count of 1 proves the popup reduced the flock to
    // the costume's bird.
    flock->Configure({red, blues}, 3000);
    struct Case {
        const char* name;
        Rewards::RewardPtr reward;
        bool costume;
    };
    for (const Case& c :
         {Case{"hat", Costume("Pirate", "Red"), true}, Case{"gems", Reward(RewardType::HardCurrency, 10), false}}) {
        SCOPED_TRACE(c.name);
        // Forgets the previous pass's art, so the null check below fails if this popup creates
        // none.
        art = nullptr;
        auto context = std::make_shared<GUIDirurEzorConfirmationPopup::InitContext>();
        context->Cost = 60;
        context->Reward = c.reward;
        GUIDirurEzorConfirmationPopup* popup = MakePopup(context);
        Engine::GameObject* shown = c.costume ? flock->GameObject() : art;
        ASSERT_NE(shown, nullptr);
        if (c.costume) {
            EXPECT_TRUE(flock->Initiated());
            ASSERT_EQ(flock->BirdsLoaderDescs().size(), 1u);
            EXPECT_EQ(flock->BirdsLoaderDescs()[0].Identifier, "Red");
        } else {
            EXPECT_EQ(art->Transform()->Parent(), popup->m_itemParent.Get());
        }
        EXPECT_TRUE(shown->ActiveSelf());
        Runtime::Task<void> bought = popup->OnBuyClickedAsync();
        ASSERT_TRUE(bought.IsCompletedSuccessfully());
        EXPECT_FALSE(shown->ActiveSelf());
        // The parent stays active, which shows that the purchase hid the art itself and not its
        // container.
        EXPECT_TRUE(popup->m_itemParent->GameObject()->ActiveSelf());
        // The second pass costs 60 again, so the balance is refilled whatever the first purchase
        // took.
        shop->coins = 100;
    }
}

// The texts, icon and score come straight from CostumeTexts, and the multiplier 1.5f is written
// without trailing zeros.
TEST_F(DirurEzorItemTest, ACostumesPopupShowsItsSetAndFlockPower) {
    auto context = std::make_shared<GUIDirurEzorConfirmationPopup::InitContext>();
    context->Reward = Costume("Pirate", "Red");
    GUIDirurEzorConfirmationPopup* popup = MakePopup(context);
    EXPECT_EQ(popup->m_headerLabel->Text(), "Pirate hats");
    EXPECT_EQ(popup->m_topMessageLabel->Text(), "Hats of the sea");
    EXPECT_TRUE(popup->m_flockpowerContainer->ActiveSelf());
    EXPECT_EQ(popup->m_flockpowerSprite->SpriteName(), "Power-Pirate");
    EXPECT_EQ(popup->m_score->Text(), "1.5");
}

// Follows a purchase from the tile's click through the popup and back to the tile, first with a
// shop that refuses and then, in the same popup, with one that accepts.
TEST_F(DirurEzorItemTest, APurchaseSpendsThenGrantsAndAFailedOneChangesNothing) {
    InitWith(Item(0, 2, 0, 0));
    tile->OnClicked();
    ASSERT_EQ(requests.size(), 1u);
    auto context = std::make_shared<GUIDirurEzorConfirmationPopup::InitContext>();
    context->Cost = requests[0].Cost;
    context->ItemId = requests[0].ItemId;
    context->Reward = requests[0].Reward;
    // Wraps the tile's own callback, so "done" marks its place in the order and the call still
    // reaches the tile to raise the counts.
    context->PurchaseDone = [this] {
        steps.push_back("done");
        requests[0].PurchaseDone();
    };
    shop->lastCost = 60;
    GUIDirurEzorConfirmationPopup* popup = MakePopup(context);

    shop->buySucceeds = false;
    Runtime::Task<void> failed = popup->OnBuyClickedAsync();
    ASSERT_TRUE(failed.IsCompletedSuccessfully());
    // A refused buy ends here: no coin animation, reported spend, save, reward or closing follows,
    // and the popup stays usable for another try.
    EXPECT_EQ(steps, (std::vector<std::string>{"connection", "buy 5"}));
    EXPECT_EQ(shop->coins, 100);
    EXPECT_EQ(shop->items->back().SeasonPurchaseCount, 0);
    EXPECT_EQ(shop->items->back().LifeTimePurchaseCount, 0);

    steps.clear();
    shop->buySucceeds = true;
    Runtime::Task<void> bought = popup->OnBuyClickedAsync();
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    // The spend is reported and saved before the reward is given, and the tile is told last, after
    // the popup has closed. The bar runs from 100 to 100 - 60 = 40.
    EXPECT_EQ(steps, (std::vector<std::string>{"connection", "buy 5", "bar 100->40", "spend -60 item 5", "save 77",
                                               "particles", "give excluding events", "close", "done"}));
    EXPECT_EQ(shop->items->back().SeasonPurchaseCount, 1);
    EXPECT_EQ(shop->items->back().LifeTimePurchaseCount, 1);
    EXPECT_TRUE(said.empty());
}

// Each row breaks one condition and keeps the others fulfilled, so the advisor's line shows which
// check stopped the purchase. Without a connection the advisor says nothing.
TEST_F(DirurEzorItemTest, NoConnectionAMissingBirdOrTooFewCoinsBuyNothing) {
    struct Case {
        bool online;
        std::optional<std::string> missingBird;
        int32_t coins;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {false, std::nullopt, 100, {}},
        {true, std::string("Red"), 100, {"<Feat-Unlock-Bird Red> 2 DarEzid"}},
        {true, std::nullopt, 59, {"<Daily-Score-Challenge-Shop-Cant-Afford> 3 Aquilor"}},
    };
    for (const Case& c : cases) {
        steps.clear();
        said.clear();
        online = c.online;
        missingBird = c.missingBird;
        shop->coins = c.coins;
        auto context = std::make_shared<GUIDirurEzorConfirmationPopup::InitContext>();
        context->Cost = 60;
        context->ItemId = 9;
        context->Reward = Reward(RewardType::Costume);
        Runtime::Task<void> buy = MakePopup(context)->OnBuyClickedAsync();
        ASSERT_TRUE(buy.IsCompletedSuccessfully());
        // The connection is checked first in all three cases, and the missing "buy" shows that the
        // shop was not asked.
        EXPECT_EQ(steps, std::vector<std::string>{"connection"});
        EXPECT_EQ(said, c.said);
    }
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
