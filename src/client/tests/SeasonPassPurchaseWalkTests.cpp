// The season's premium pass bought online, against the tests' game server, through the gem shop and
// from the season pass screen's get-pass button: the store sells the pass's product (the fake store,
// its catalogue widened by this test's own, content/PassStoreProducts.json), the season names its
// sparkle pack, so the pass is on sale, and a bought pass is granted through the product's ticket
// reward, which the game server consumes once; the client then no longer sells it and the season
// pass screen shows the premium track as bought.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bootstrap/commons/time/IServerTime.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/SeasonPassWalk.h"
#include "client/tests/SeasonSparklePack.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "engine/content/Templates.h"
#include "engine/scene/Component.h"
#include "flock/birds/Sparkles.h"
#include "engine/ui/canvas/Button.h"
#include "platform_screens/payment/FakePaymentService.h"
#include "rewards/ui/handout/EventRewardVisualizations.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/end_chest/ConfirmationView.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/end_chest/SeasonEndChestWidget.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "store/billing/IPaymentService.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUIShopScreen.h"
#include "ui/core/Button.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tezra/BuildPaths.h"

namespace {

using namespace Brask::Tezra;
namespace Purchase = Payment::InAppPurchaseProduct;

// The fake store with this test's catalogue added to its own: the store's products, not content of
// the game server. Counts its starts.
class ContentStore final : public Payment::IPaymentService {
public:
    static inline int starts = 0;

    void Init(InitCallback onDone) override {
        ++starts;
        m_store.Init([this, onDone = std::move(onDone)](bool success, const std::string& error) {
            m_products = m_store.Products();
            std::ifstream file(TEZRA_SOURCE_DIR "/src/client/tests/content/PassStoreProducts.json");
            const nlohmann::json content = nlohmann::json::parse(file);
            for (const auto& entry : content.at("Products")) {
                Purchase::Product product;
                product.ProductId = entry.at("ProductId").get<std::string>();
                product.ReferencePrice = entry.at("ReferencePrice").get<float>();
                product.Price = entry.at("Price").get<std::string>();
                product.CurrencyCode = entry.at("CurrencyCode").get<std::string>();
                m_products.push_back(product);
            }
            if (onDone) onDone(success, error);
        });
    }
    void PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                         std::optional<Payment::PurchaseProperties> properties) override {
        m_store.PurchaseProduct(id, std::move(onDone), std::move(properties));
    }
    bool IsInitialized() const override { return m_store.IsInitialized(); }
    const std::vector<Purchase::Product>& Products() const override { return m_products; }
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback onError) override {
        m_store.FetchUnconsumedVouchers(std::move(onSuccess), std::move(onError));
    }
    void ConsumeVoucher(const Payment::Voucher& voucher, ConsumedCallback onSuccess, ErrorCallback onError) override {
        m_store.ConsumeVoucher(voucher, std::move(onSuccess), std::move(onError));
    }

private:
    PlatformScreens::Payment::FakePaymentService m_store;
    std::vector<Purchase::Product> m_products;
};

constexpr const char* kPassSparklesTrail = "PassWalkSparklesTrail";

class ContentStoreScope final : public ClientTests::OnlineStartScreenScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        OnlineStartScreenScope::Configure(builder);
        builder.Register<ContentStore>(Runtime::DI::Lifetime::Singleton).As<Payment::IPaymentService>();
        // The season's sparkle pack, whose trail the test registers as kPassSparklesTrail.
        ClientTests::RegisterSparklePack(builder, "sparkles_testseasonsparkles", "pass_walk_sparkles_icon",
                                         kPassSparklesTrail);
    }
};

const std::string kPassSeason = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";
const char* kPassProduct = "com.brask.quon.seasonpass";

class SeasonPassPurchaseWalkTests : public ClientTests::SeasonPassWalkTest {
protected:
    SeasonPassPurchaseWalkTests() : SeasonPassWalkTest("tezra-season-pass-purchase-walk") {}
    SeasonPassPurchaseWalkTests(const std::string& folderName, std::string contentFolder)
        : SeasonPassWalkTest(folderName, std::move(contentFolder)) {}

    // Waits for the hand-out's season-pass ticket step to show its ticket panel; the number of
    // panels it shows, 0 when it showed none.
    int TicketPanelsShown() {
        Rewards::UI::SeasonPassTicketHandoutVisualization* step = nullptr;
        FramesUntil([&step] {
            step = Engine::Object::FindObjectOfType<Rewards::UI::SeasonPassTicketHandoutVisualization>();
            return step != nullptr && step->ticketReward && step->ticketReward->ActiveInHierarchy();
        });
        return step != nullptr && step->ticketReward && step->ticketReward->ActiveInHierarchy() ? step->PanelCount()
                                                                                                : 0;
    }

    // Buys the pass with the premium pass popup's purchase button and takes the pass's ticket as
    // it is handed out.
    void BuyWithThePassPopup(SeasonPass::Screens::PassPurchaseView* popup) {
        ASSERT_NE(popup->m_purchaseButton.Get(), nullptr);
        ASSERT_TRUE(Press(popup->m_purchaseButton->GameObject()));
        Step("premium pass popup, bought");
        EXPECT_GE(TicketPanelsShown(), 1) << "the ticket step shows the pass's ticket";
        ASSERT_TRUE(TakeRewardHandout()) << "the pass's ticket is handed out";
        Step("season pass, ticket taken");
    }

    // The game server granted the premium pass of one store purchase, once.
    void ExpectGrantedOnceByTheServer(const std::string& player) {
        EXPECT_EQ(server.Resource(player, "PremiumSeasonPass-" + kPassSeason), 1);
        EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/purchase"), 1u);
        const auto consumed = server.Consumptions(player);
        ASSERT_EQ(consumed.size(), 1u) << "one purchase consumed";
        EXPECT_EQ(consumed.begin()->second, 1) << "granted once";
        const auto billings = server.Billings(player);
        ASSERT_EQ(billings.size(), 1u);
        EXPECT_EQ(billings.front().second, kPassProduct);
    }

    // The client's side of a bought pass: the pass is no longer on sale, and the season pass screen
    // shows the premium track as bought, without its get-pass button.
    void ExpectBoughtOnTheClient() {
        auto availability = container->Resolve<SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProvider>();
        EXPECT_TRUE(availability->HasPurchasedCurrentPass());
        EXPECT_FALSE(availability->Get()) << "no longer on sale";
        SeasonPass::MainScreen::MainScreenView* view = Screen();
        ASSERT_NE(view, nullptr);
        SeasonPass::MainScreen::RewardsTabView* rewards = view->m_rewardsTabView.Get();
        EXPECT_TRUE(FramesUntil([rewards] { return rewards->IsPremiumAvailable(); }, 600))
            << "the premium track shows bought";
        ASSERT_NE(rewards->m_seasonPassTicketButton.Get(), nullptr);
        EXPECT_FALSE(rewards->m_seasonPassTicketButton->GameObject()->ActiveInHierarchy()) << "no get-pass button";
    }

    void ExpectNoFault() {
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
        for (const auto& request : server.Http().Requests())
            EXPECT_NE(request.Path, "/game/1/report") << "reported to the server: " << request.Body.substr(0, 300);
    }
};

TEST_F(SeasonPassPurchaseWalkTests, ThePremiumPassIsBoughtInTheGemShopAndGrantedOnceByTheServer) {
    ASSERT_TRUE(StartOnStartScreen<ContentStoreScope>());
    Step("start screen");
    ASSERT_TRUE(OpenSeasonPassScreen());
    SeasonPass::MainScreen::MainScreenView* view = Screen();
    ASSERT_TRUE(PressQuestGoButton(view, ClientTests::kGemLetterQuest));
    ASSERT_TRUE(FramesUntil([] { return GemShop() != nullptr; }));
    Step("gem shop");
    // The season is on sale (it names its sparkle pack, and the player's premium resource is 0) and
    // the store sells the pass: the gem shop lists it.
    Shop::GUIShopItem* pass = nullptr;
    for (const auto& shown : GemShop()->ShopItems()) {
        auto product = shown ? shown->Product() : nullptr;
        if (product && product->Id() == kPassProduct) pass = dynamic_cast<Shop::GUIShopItem*>(shown.get());
    }
    ASSERT_NE(pass, nullptr) << "the gem shop lists the pass";
    ASSERT_NE(pass->Button(), nullptr);
    const std::string player = server.Players().front();
    const std::string premium = "PremiumSeasonPass-" + kPassSeason;
    EXPECT_EQ(server.Resource(player, premium), 0);

    // Bought, the pass's ticket is handed out, the game server consumes the purchase and grants the
    // premium pass, and the shop moves the game to the season pass.
    ASSERT_TRUE(Press(pass->Button()->GameObject()));
    Step("gem shop, pass bought");
    EXPECT_GE(TicketPanelsShown(), 1) << "the ticket step shows the pass's ticket";
    ASSERT_TRUE(TakeRewardHandout()) << "the pass's ticket is handed out";
    Step("gem shop, ticket taken");
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::SeasonPass); }))
        << "the shop moves the game to the season pass";
    Step("season pass, premium");
    FramesUntil([] { return false; }, 120);
    ExpectGrantedOnceByTheServer(player);
    ExpectBoughtOnTheClient();
    ExpectNoFault();
}

// A session that opened no shop has not started the store: the get-pass button's popup starts it
// (as the shops do) before it shows the price.
TEST_F(SeasonPassPurchaseWalkTests, InAFreshSessionTheGetPassButtonShowsThePriceAndThePassIsGrantedOnce) {
    ContentStore::starts = 0;
    ASSERT_NE(Engine::Templates::PrototypeText(R"({"name": "PassWalkSparklesTrail"})", kPassSparklesTrail), nullptr);
    ASSERT_TRUE(StartOnStartScreen<ContentStoreScope>());
    Step("start screen");
    SeasonPass::MainScreen::MainScreenView* view = OpenSeasonPassRewardsTab();
    ASSERT_NE(view, nullptr);
    Engine::UI::Button* getPass = view->m_rewardsTabView->m_seasonPassTicketButton.Get();
    ASSERT_NE(getPass, nullptr);
    ASSERT_TRUE(FramesUntil([getPass] { return getPass->GameObject()->ActiveInHierarchy(); }));
    const std::string player = server.Players().front();
    EXPECT_EQ(server.Resource(player, "PremiumSeasonPass-" + kPassSeason), 0);
    EXPECT_EQ(ContentStore::starts, 0) << "no shop was opened, the store is not started";

    ASSERT_TRUE(Press(getPass->GameObject()));
    SeasonPass::Screens::PassPurchaseView* popup = nullptr;
    ASSERT_TRUE(FramesUntil([&popup] {
        popup = Engine::Object::FindObjectOfType<SeasonPass::Screens::PassPurchaseView>();
        return popup != nullptr && popup->m_headerLabel && !popup->m_headerLabel->Text().empty();
    })) << "the premium pass popup opens";
    Step("premium pass popup");
    EXPECT_EQ(ContentStore::starts, 1);
    ASSERT_NE(popup->m_priceLabel.Get(), nullptr);
    EXPECT_EQ(popup->m_priceLabel->Text(), "$9.99 ") << "the store's price";

    ASSERT_NO_FATAL_FAILURE(BuyWithThePassPopup(popup));
    FramesUntil([] { return false; }, 120);
    EXPECT_TRUE(InState(Code::System::GameState::SeasonPass));
    ExpectGrantedOnceByTheServer(player);
    ExpectBoughtOnTheClient();
    ExpectNoFault();
}

// The season of the shipped content with an end chest (gems on both tracks): the season pass
// screen shows the chest, which opens the end chest popup. Served from a copy of the content.
std::string EndChestContent() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tezra-end-chest-content-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(Testing::Server::TestGameServer::DefaultContentFolder(), folder, fs::copy_options::recursive);
    const fs::path seasons = folder / "blueprints" / "season-pass.json";
    nlohmann::ordered_json content = nlohmann::ordered_json::parse(std::ifstream(seasons));
    nlohmann::ordered_json& season = content.at("Items").at(0);
    season["SeasonEndChests"] = nlohmann::ordered_json::array({{
        {"Id", "5e1d0a7c-3a8f-4c1e-9b2d-000000000401"},
        {"CreatedAt", "2026-06-01T00:00:00Z"},
        {"ModifiedAt", "2026-06-01T00:00:00Z"},
        {"SeasonId", kPassSeason},
        {"SeasonEndChestId", "TestSeasonEndChest"},
        {"FreeRewardId", "HardCurrency"},
        {"FreeMultiplier", 1.0},
        {"PremiumRewardId", "HardCurrency"},
        {"PremiumMultiplier", 2.0},
    }});
    std::ofstream(seasons) << content.dump(2);
    return folder.string();
}

class SeasonPassEndChestWalkTests : public SeasonPassPurchaseWalkTests {
protected:
    SeasonPassEndChestWalkTests()
        : SeasonPassPurchaseWalkTests("tezra-season-pass-end-chest-walk", EndChestContent()) {}
    ~SeasonPassEndChestWalkTests() override {
        std::error_code ignored;
        std::filesystem::remove_all(
            std::filesystem::temp_directory_path() / ("tezra-end-chest-content-" + std::to_string(::getpid())),
            ignored);
    }

    static SeasonPass::EndChest::EndChestPopupView* EndChestPopup() {
        auto* view = Engine::Object::FindObjectOfType<SeasonPass::EndChest::EndChestPopupView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }
};

// The end chest popup's upgrade opens the pass popup over it; the pass popup's buy button, which
// lies over the end chest's claim button, takes the press: the pass is bought once, the pass popup
// and the end chest popup close, and nothing of the chest is claimed.
TEST_F(SeasonPassEndChestWalkTests, ThePassIsBoughtFromTheEndChestsUpgradeOnce) {
    ASSERT_NE(Engine::Templates::PrototypeText(R"({"name": "PassWalkSparklesTrail"})", kPassSparklesTrail), nullptr);
    ASSERT_TRUE(StartOnStartScreen<ContentStoreScope>());
    Step("start screen");
    SeasonPass::MainScreen::MainScreenView* view = OpenSeasonPassRewardsTab();
    ASSERT_NE(view, nullptr);
    SeasonPass::EndChest::SeasonEndChestWidget* chest = view->m_rewardsTabView->endChestWidget.Get();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(FramesUntil([chest] {
        return chest->chestButton.Get() != nullptr && chest->chestButton->GameObject()->ActiveInHierarchy();
    })) << "the season's end chest shows";
    const std::string player = server.Players().front();
    EXPECT_EQ(server.Resource(player, "PremiumSeasonPass-" + kPassSeason), 0);

    ASSERT_TRUE(Press(chest->chestButton->GameObject()));
    SeasonPass::EndChest::EndChestPopupView* endChest = nullptr;
    ASSERT_TRUE(FramesUntil([&endChest] {
        endChest = EndChestPopup();
        return endChest != nullptr && endChest->upgradeButton.Get() != nullptr &&
               endChest->upgradeButton->GameObject()->ActiveInHierarchy() && endChest->upgradeButton->IsEnabled();
    })) << "the end chest popup opens with its upgrade";
    Step("end chest popup");
    FramesUntil([] { return false; }, 60);
    ASSERT_TRUE(Press(endChest->upgradeButton->GameObject()));
    SeasonPass::Screens::PassPurchaseView* popup = nullptr;
    ASSERT_TRUE(FramesUntil([&popup] {
        popup = Engine::Object::FindObjectOfType<SeasonPass::Screens::PassPurchaseView>();
        return popup != nullptr && popup->m_priceLabel && !popup->m_priceLabel->Text().empty();
    })) << "the upgrade opens the premium pass popup";
    Step("end chest popup, premium pass popup");
    EXPECT_EQ(popup->m_priceLabel->Text(), "$9.99 ");
    FramesUntil([] { return false; }, 60);
    ASSERT_NO_FATAL_FAILURE(BuyWithThePassPopup(popup));
    EXPECT_TRUE(FramesUntil([] {
        return EndChestPopup() == nullptr &&
               Engine::Object::FindObjectOfType<SeasonPass::Screens::PassPurchaseView>() == nullptr;
    })) << "the pass popup and the end chest popup close";
    FramesUntil([] { return false; }, 120);
    EXPECT_TRUE(InState(Code::System::GameState::SeasonPass));
    EXPECT_EQ(Engine::Object::FindObjectOfType<SeasonPass::EndChest::ConfirmationPopup::ConfirmationView>(), nullptr)
        << "the press did not reach the end chest's claim";
    EXPECT_TRUE(server.EndChestClaims(player).empty());
    ExpectGrantedOnceByTheServer(player);
    ExpectBoughtOnTheClient();
    ExpectNoFault();
}

// The gem shop opened away from the season pass: from the Tower of Fortune's play button, when the
// free entries are spent and the wallet holds fewer gems than a bought entry costs. Buying the pass
// there moves the game from the tower to the season pass.
TEST_F(SeasonPassPurchaseWalkTests, ThePassBoughtInTheGemShopOfTheTowerOfFortuneMovesTheGameToTheSeasonPass) {
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWith(
        R"({"RezidEdUrereru": {"RezidEdUrereruFeatureAllowed": true, "NumberOfFreeEntries": 3,
            "AmountOfGraceFloors": 3, "UseSaveData": true, "CanBuyEntry": true, "BuyEntryGemCost": 1000000}})")));
    ASSERT_TRUE(StartOnStartScreen<ContentStoreScope>());
    Step("start screen");
    // A returning player past the tower's unlock level (9) who spent the free entries.
    auto controller = ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(controller && controller->GetProgress());
    controller->GetProgress()->SetLastLevelUnlocked(12);
    // Played just now: the free entries are not given again yet.
    auto time = ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    ASSERT_NE(time, nullptr);
    controller->GetProgress()->RezidEdUrereruPlayedTimestamp = time->Now();
    controller->GetProgress()->FreeRezidEdUrereruEntriesUsed = 3;
    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("RezidEdUrereruButton");
        return button != nullptr && button->ActiveInHierarchy();
    }));
    FramesUntil([] { return false; }, 2);
    ASSERT_TRUE(Press("RezidEdUrereruButton"));
    Engine::GameObject* play = nullptr;
    ASSERT_TRUE(FramesUntil([&play] {
        auto* tower = Engine::Object::FindObjectOfType<EntryView>();
        Engine::Transform* found = tower != nullptr && tower->GameObject()->ActiveInHierarchy()
                                       ? tower->Transform()->Find("Intro/Buttons/Play/Button")
                                       : nullptr;
        play = found != nullptr && found->GameObject()->ActiveInHierarchy() ? found->GameObject() : nullptr;
        return play != nullptr;
    })) << "the tower button opens the tower's intro";
    Step("tower of fortune, intro");
    EXPECT_FALSE(InState(Code::System::GameState::SeasonPass));
    FramesUntil([] { return false; }, 30);
    ASSERT_TRUE(Press(play));
    ASSERT_TRUE(FramesUntil([] { return GemShop() != nullptr; }))
        << "without a free entry and with too few gems, play opens the gem shop";
    Step("gem shop");
    Shop::GUIShopItem* pass = nullptr;
    ASSERT_TRUE(FramesUntil([&pass] {
        for (const auto& shown : GemShop()->ShopItems()) {
            auto product = shown ? shown->Product() : nullptr;
            if (product && product->Id() == kPassProduct) pass = dynamic_cast<Shop::GUIShopItem*>(shown.get());
        }
        return pass != nullptr && pass->Button() != nullptr;
    })) << "the gem shop lists the pass";
    const std::string player = server.Players().front();
    EXPECT_EQ(server.Resource(player, "PremiumSeasonPass-" + kPassSeason), 0);

    ASSERT_TRUE(Press(pass->Button()->GameObject()));
    Step("gem shop, pass bought");
    ASSERT_TRUE(TakeRewardHandout()) << "the pass's ticket is handed out";
    Step("gem shop, ticket taken");
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::SeasonPass) && Screen() != nullptr; }))
        << "the shop moves the game from the tower to the season pass";
    Step("season pass, premium");
    FramesUntil([] { return false; }, 120);
    ExpectGrantedOnceByTheServer(player);
    ExpectBoughtOnTheClient();
    ExpectNoFault();
}

}  // namespace
