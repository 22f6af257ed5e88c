// The whole client's store purchases against a game server whose answer to the purchase's record
// ("POST /game/2/billing/insertbilling") is lost: the store (the fake payment service a device
// without a store has) has charged, the purchase ledger delivers the voucher, and the game server
// is told of it. Rows with the server gone at the press: the online-only check before the purchase
// fails, the player is told and nothing is charged; the player's next press, with the server back,
// buys. Each row then closes the application and starts it again against the same server.
// A row states what the player sees and what the wallet, the saved document's ledger and the
// server hold afterwards: the purchase is granted exactly once and the server holds its record
// once, whichever answer was lost. The player is driven by the engine's scripted input only.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/tests/FaultTable.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/SeasonPassWalk.h"
#include "client/tests/WalkDriver.h"
#include "engine/ui/widgets/Localization.h"
#include "platform_screens/payment/FakePaymentService.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/storage/StorageController.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestTabView.h"
#include "store/billing/DelayedPurchaseDelivery.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/Voucher.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUIShopScreen.h"
#include "testing/ExpectLoggedErrors.h"
#include "testing/server/Faults.h"
#include "testing/server/TestGameServerOffers.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Testing::Server::Fault;
using Brask::Tezra::Testing::Server::FaultInjector;
using ::ClientTests::RowName;

constexpr const char* kInsertBillingLine = "POST /game/2/billing/insertbilling";
constexpr const char* kGemProduct = "gems.size.1";
constexpr const char* kOfferProduct = "com.brask.quon.offerpack.s";

// The store is the fake payment service, as on a device without a store.
class PurchaseFaultScope final : public ClientTests::OnlineStartScreenScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        OnlineStartScreenScope::Configure(builder);
        builder.Register<PlatformScreens::Payment::FakePaymentService>(Runtime::DI::Lifetime::Singleton)
            .As<Payment::IPaymentService>();
    }
};

enum class Flow { Gems, Offer };
enum class ServerShape { Faulty, Gone };

struct PurchaseRow {
    const char* name;
    Flow flow;
    Fault fault;
    ServerShape shape = ServerShape::Faulty;
    // What the logged errors hold, when the row logs any.
    const char* logged = "";
};

void PrintTo(const PurchaseRow& row, std::ostream* out) { *out << row.name; }

// Every row: the purchase's rewards are handed out once at the purchase, nothing more after the
// restart; the saved ledger holds the receipt consumed and presented; the store holds no voucher;
// the server holds one record of the purchase (sent again by the first voucher run after the
// restart, when the player opens the gem shop, when it never got it).
std::vector<PurchaseRow> PurchaseRows() {
    return {
        // The record never reached the server.
        {"gems, 500 on every attempt", Flow::Gems, Fault::Answering(500), ServerShape::Faulty,
         "ServerException: fault 500"},
        // The application is closed while the request waits for its answer.
        {"gems, no answer", Flow::Gems, Fault::NoAnswer()},
        // The server recorded the purchase, its answer was lost.
        {"gems, reset mid-answer", Flow::Gems, Fault::ResetMidAnswer(), ServerShape::Faulty,
         "ServerException: Request Timeout"},
        {"gems, truncated body", Flow::Gems, Fault::TruncatedBody(), ServerShape::Faulty, "JsonException: "},
        {"gems, malformed body", Flow::Gems, Fault::MalformedBody(), ServerShape::Faulty, "JsonException: "},
        {"offer, 500 on every attempt", Flow::Offer, Fault::Answering(500), ServerShape::Faulty,
         "ServerException: fault 500"},
        {"offer, truncated body", Flow::Offer, Fault::TruncatedBody(), ServerShape::Faulty, "JsonException: "},
        // The server gone at the press: the online state's refresh before the purchase fails after
        // its attempts (logged), the advisor says the feature needs the server, nothing is charged;
        // the server comes back and the player presses buy again, which buys once.
        {"gems, server gone, back at the retry", Flow::Gems, Fault{}, ServerShape::Gone,
         "ServerException: Request Timeout"},
        {"offer, server gone, back at the retry", Flow::Offer, Fault{}, ServerShape::Gone,
         "ServerException: Request Timeout"},
    };
}

int32_t Gems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class PurchaseFaultWalk : public ClientTests::SeasonPassWalkTest {
protected:
    PurchaseFaultWalk() : SeasonPassWalkTest("tezra-purchase-fault-table") {}

    struct SavedLedger {
        int32_t gems = -1;
        std::vector<Store::Billing::DeliveredPurchase> records;
    };

    // The player document as the device holds it, read back through the storage.
    SavedLedger ReadSaved() {
        SavedLedger saved;
        if (!container) return saved;
        auto load = container->Resolve<Player::Storage::IPlayerStorageController>()->LoadLocalDataFromDiskAsync(
            std::make_shared<Player::PlayerDataConfiguration>());
        FramesUntil([&load] { return load.IsCompleted(); }, 600);
        if (!load.IsCompletedSuccessfully() || !load.Result()) return saved;
        const Player::Storage::PlayerDataPtr& document = load.Result();
        if (document->Wallet) saved.gems = document->Wallet->Gems;
        if (document->DelayedPurchasePersistentData)
            saved.records = document->DelayedPurchasePersistentData->DeliveredPurchases;
        return saved;
    }

    size_t StoreVouchers() {
        auto store = std::dynamic_pointer_cast<PlatformScreens::Payment::FakePaymentService>(
            container->Resolve<Payment::IPaymentService>());
        size_t vouchers = 99;
        if (store)
            store->FetchUnconsumedVouchers(
                [&vouchers](const std::vector<Payment::Voucher>& left) { vouchers = left.size(); }, nullptr);
        return vouchers;
    }

    static std::string AdvisorText() {
        auto core = ServiceLocator<UI::UICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        return advisor != nullptr && advisor->IsOnScreenOrAnimating() ? advisor->CurrentText() : std::string();
    }

    // Whether a buy button takes a press: its layer is not held by an earlier purchase.
    static bool TakesPresses(Engine::GameObject* buy) {
        auto* button = buy != nullptr ? buy->GetComponent<UI::GUI::Button>() : nullptr;
        auto core = ServiceLocator<UI::UICore>::Service();
        if (button == nullptr || !core || !core->Coordinator()) return false;
        const std::shared_ptr<UI::GUI::ButtonImpl>& impl = button->EnabledButtonImpl();
        return impl && impl->Layer() && core->Coordinator()->IsInteractionAllowed(impl->Layer().get(), impl.get());
    }

    // The season pass and back: the start screen's next visit (which runs the store's vouchers).
    void VisitSeasonPassAndBack() {
        ASSERT_TRUE(FramesUntil([] {
            auto* button = Engine::GameObject::Find("SeasonPassButton");
            return button != nullptr && button->ActiveInHierarchy();
        }));
        FramesUntil([] { return false; }, 2);
        ASSERT_TRUE(Press("SeasonPassButton"));
        SeasonPass::MainScreen::MainScreenView* pass = nullptr;
        ASSERT_TRUE(FramesUntil([&pass] {
            pass = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
            return pass != nullptr && pass->m_backButton.Get() != nullptr &&
                   InState(Code::System::GameState::SeasonPass);
        }));
        Step("season pass");
        FramesUntil([] { return false; }, 30);
        ASSERT_TRUE(Press(pass->m_backButton->GameObject()));
        ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::StartScreen); }));
        Step("start screen, again");
    }

    // From the start screen to the gem shop, through the season pass quest that sends a player to it.
    void OpenGemShop() {
        ASSERT_TRUE(OpenSeasonPassScreen());
        ASSERT_TRUE(PressQuestGoButton(Screen(), ClientTests::kGemLetterQuest));
        ASSERT_TRUE(FramesUntil([] { return GemShop() != nullptr; }));
        Step("gem shop");
    }

    Engine::GameObject* GemBuyButton() {
        for (const auto& shown : GemShop()->ShopItems()) {
            auto product = shown ? shown->Product() : nullptr;
            auto* item =
                product && product->Id() == kGemProduct ? dynamic_cast<Shop::GUIShopItem*>(shown.get()) : nullptr;
            if (item != nullptr && item->Button() != nullptr) return item->Button()->GameObject();
        }
        return nullptr;
    }

    static Offers::OfferScreenView* OfferScreen() {
        auto* view = Engine::Object::FindObjectOfType<Offers::OfferScreenView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }

    // From the start screen to the offer's screen: the offer starts at the visit after the launch
    // answer profiled the player (here the one the season pass's back button makes).
    void OpenOfferScreen() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        ASSERT_TRUE(player);
        ASSERT_TRUE(FramesUntil([&player] { return player->HasReceivedPrivateProfile(); }));
        ASSERT_NO_FATAL_FAILURE(VisitSeasonPassAndBack());
        const auto offerButton = [] {
            Engine::GameObject* button = Engine::GameObject::Find("OfferButton");
            return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
        };
        ASSERT_TRUE(FramesUntil([&offerButton] { return offerButton() != nullptr; }));
        FramesUntil([] { return false; }, 2);
        Step("start screen, offer button");
        ASSERT_TRUE(Press(offerButton()));
        ASSERT_TRUE(FramesUntil([] { return OfferScreen() != nullptr; }));
        Step("offer screen");
        // The screen's opening tween.
        FramesUntil([] { return false; }, 30);
    }

    Engine::GameObject* OfferBuyButton() {
        Offers::OfferShopItemView* item = OfferScreen() ? OfferScreen()->m_offerShopItemView.Get() : nullptr;
        return item != nullptr && item->Button() != nullptr ? item->Button()->GameObject() : nullptr;
    }
};

class PurchaseFaultTable : public PurchaseFaultWalk, public testing::WithParamInterface<PurchaseRow> {};

TEST_P(PurchaseFaultTable, TheChargedPurchaseIsGrantedOnceAndTheServerHoldsItsRecordOnceAfterARestart) {
    const PurchaseRow& row = GetParam();
    size_t errorsBeforeRestart = 0;
    const bool offer = row.flow == Flow::Offer;
    if (offer) {
        Testing::Server::ServePrivateProfile(server);
        ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(
            ClientTests::ShippedAppConfigurationWith(Testing::Server::OfferMasterConfiguration())));
    }
    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen");
    if (offer) {
        ASSERT_NO_FATAL_FAILURE(OpenOfferScreen());
    } else {
        ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    }
    const std::string player = server.Players().front();
    const int32_t gemsBefore = Gems();
    // The gem product's 80 gems and 10 for its first purchase; the offer's 150 gems.
    const int32_t granted = offer ? 150 : 80 + 10;
    const std::string productId = offer ? kOfferProduct : kGemProduct;

    {
        std::optional<TestSupport::ExpectLoggedErrors> faultsAreLogged;
        if (*row.logged) faultsAreLogged.emplace(row.logged);
        std::optional<Testing::Server::FaultHits> hits;
        if (row.shape == ServerShape::Faulty)
            hits = FaultInjector::Inject(server.Http(), kInsertBillingLine, row.fault);
        else server.Http().GoAway();
        Engine::GameObject* buy = offer ? OfferBuyButton() : GemBuyButton();
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(Press(buy));
        if (row.shape == ServerShape::Faulty) Step(offer ? "offer screen, offer bought" : "gem shop, gems bought");
        if (row.shape == ServerShape::Gone) {
            Step(offer ? "offer screen, buy pressed" : "gem shop, buy pressed");
            // The online-only check fails: the player is told, nothing is bought before the retry.
            const std::string onlineOnly = Engine::Widgets::Localization::Get("AccessibleOnlineOnly-Message");
            const auto pressed = std::chrono::steady_clock::now();
            ASSERT_TRUE(FramesUntil([&onlineOnly] { return AdvisorText() == onlineOnly; }, 30000))
                << row.name << ": the advisor says \"" << AdvisorText() << "\"";
            std::printf("tezra: purchase fault table, %s: the advisor speaks %.1f s after the press\n", row.name,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count());
            Step(offer ? "offer screen, needs the server" : "gem shop, needs the server");
            EXPECT_EQ(Gems(), gemsBefore) << row.name;
            EXPECT_EQ(StoreVouchers(), 0u) << row.name << ": the store has not charged";
            EXPECT_EQ(Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>(), nullptr);
            EXPECT_TRUE(server.Billings(player).empty()) << row.name;
            server.Http().ComeBack();
            // The advisor goes after its 2 s; the purchase that ended gives the layer back.
            EXPECT_TRUE(FramesUntil([] { return AdvisorText().empty(); }, 600)) << row.name;
            buy = offer ? OfferBuyButton() : GemBuyButton();
            ASSERT_TRUE(FramesUntil([&buy] { return TakesPresses(buy); }, 600)) << row.name;
            ASSERT_TRUE(Press(buy)) << row.name << ": the retry";
            Step(offer ? "offer screen, offer bought" : "gem shop, gems bought");
        }
        EXPECT_TRUE(TakeRewardHandout()) << row.name << ": the purchase's rewards are handed out at once";
        Step("rewards taken");
        // The offer's screen ends its reward flow (its loyalty step and closing wait) before the close.
        if (offer) {
            EXPECT_TRUE(FramesUntil([] {
                return Engine::Object::FindObjectOfType<Offers::OfferScreenView>() == nullptr;
            })) << row.name
                << ": the offer's screen closes";
        }
        EXPECT_EQ(Gems(), gemsBefore + granted) << row.name;
        // The record's attempts (a held one is let go by the close).
        if (hits) {
            EXPECT_TRUE(FramesUntil([&hits] { return hits->Count() > 0; }, 20000)) << row.name;
        }
        if (*row.logged) {
            EXPECT_TRUE(FramesUntil([&faultsAreLogged] { return faultsAreLogged->Count() > 0; }, 30000))
                << row.name << ": the lost answer is logged";
        }
        std::printf("tezra: purchase fault table, %s: before the restart the server holds %zu records, %zu sent\n",
                    row.name, server.Billings(player).size(),
                    ClientTests::CountLines(server.Lines(), kInsertBillingLine));
        CloseApplication();
        errorsBeforeRestart = Errors().size();
        if (row.shape == ServerShape::Faulty) FaultInjector::Clear(server.Http(), kInsertBillingLine);
        else server.Http().ComeBack();
    }

    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen, after the restart");
    // The store's billing starts with the first shop the player opens, and the vouchers run then.
    ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    // The shop's voucher run sends the record the server did not take.
    EXPECT_TRUE(FramesUntil([&] { return server.Billings(player).size() == 1u; }, 6000))
        << row.name << ": the server holds the purchase's record";
    FramesUntil([] { return false; }, 300);
    const SavedLedger saved = ReadSaved();
    std::printf(
        "tezra: purchase fault table, %s: wallet %d -> %d, saved %d gems and %zu ledger records, the server holds %zu "
        "records, %zu sent\n",
        row.name, gemsBefore, Gems(), saved.gems, saved.records.size(), server.Billings(player).size(),
        ClientTests::CountLines(server.Lines(), kInsertBillingLine));
    EXPECT_EQ(Gems(), gemsBefore + granted) << row.name << ": granted once";
    EXPECT_EQ(saved.gems, gemsBefore + granted) << row.name << ": the saved document too";
    ASSERT_EQ(saved.records.size(), 1u) << row.name << ": the ledger holds the one receipt";
    EXPECT_EQ(saved.records.front().ProductId, productId);
    EXPECT_TRUE(saved.records.front().Consumed) << row.name;
    EXPECT_TRUE(saved.records.front().Presented) << row.name;
    EXPECT_TRUE(saved.records.front().Reported) << row.name << ": the server's taking of the record is saved";
    EXPECT_EQ(StoreVouchers(), 0u) << row.name << ": the store's voucher is consumed";
    const auto billings = server.Billings(player);
    ASSERT_EQ(billings.size(), 1u) << row.name << ": the server holds one record of the purchase";
    EXPECT_EQ(billings.front().first, saved.records.front().ReceiptId) << row.name;
    EXPECT_EQ(billings.front().second, productId) << row.name;
    EXPECT_EQ(
        std::vector<std::string>(Errors().begin() + static_cast<std::ptrdiff_t>(errorsBeforeRestart), Errors().end()),
        std::vector<std::string>{})
        << row.name << ": nothing fails after the restart";
}

// A retry without a restart: the record of a gem purchase is refused on every attempt (500); the
// next purchase's voucher run sends it again along with its own. Each purchase is granted once,
// the first purchase's bonus with the first only, and the server holds both records.
TEST_F(PurchaseFaultTable, ARecordTheServerRefusedIsSentAgainByTheNextPurchase) {
    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen");
    ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    const std::string player = server.Players().front();
    const int32_t gemsBefore = Gems();
    {
        TestSupport::ExpectLoggedErrors refused("ServerException: fault 500");
        FaultInjector::Inject(server.Http(), kInsertBillingLine, Fault::Answering(500));
        ASSERT_NE(GemBuyButton(), nullptr);
        ASSERT_TRUE(Press(GemBuyButton()));
        Step("gem shop, gems bought");
        ASSERT_TRUE(TakeRewardHandout());
        Step("rewards taken");
        ASSERT_TRUE(FramesUntil([&refused] { return refused.Count() > 0; }, 30000)) << "the refusal is logged";
        FaultInjector::Clear(server.Http(), kInsertBillingLine);
    }
    EXPECT_TRUE(server.Billings(player).empty());
    const size_t errorsBefore = Errors().size();
    ASSERT_TRUE(FramesUntil([this] { return GemShop() != nullptr && GemBuyButton() != nullptr; }));
    FramesUntil([] { return false; }, 30);
    ASSERT_TRUE(Press(GemBuyButton()));
    Step("gem shop, gems bought again");
    ASSERT_TRUE(TakeRewardHandout());
    Step("rewards taken again");
    EXPECT_TRUE(FramesUntil([&] { return server.Billings(player).size() == 2u; }, 6000))
        << "the server holds both records";
    FramesUntil([] { return false; }, 300);
    const SavedLedger saved = ReadSaved();
    std::printf(
        "tezra: purchase fault table, retried by the next purchase: wallet %d -> %d, saved %d gems and %zu ledger "
        "records, the server holds %zu records, %zu sent\n",
        gemsBefore, Gems(), saved.gems, saved.records.size(), server.Billings(player).size(),
        ClientTests::CountLines(server.Lines(), kInsertBillingLine));
    EXPECT_EQ(Gems(), gemsBefore + 80 + 10 + 80) << "each purchase once, the first purchase's bonus once";
    EXPECT_EQ(saved.gems, Gems());
    ASSERT_EQ(saved.records.size(), 2u);
    const auto billings = server.Billings(player);
    ASSERT_EQ(billings.size(), 2u);
    for (const auto& record : saved.records) {
        EXPECT_TRUE(record.Consumed && record.Presented && record.Reported) << record.ReceiptId;
        EXPECT_TRUE(billings[0].first == record.ReceiptId || billings[1].first == record.ReceiptId)
            << record.ReceiptId << " is on the server";
    }
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), kInsertBillingLine), 3u + 2u)
        << "three refused attempts, then each record once";
    EXPECT_EQ(StoreVouchers(), 0u);
    EXPECT_EQ(std::vector<std::string>(Errors().begin() + static_cast<std::ptrdiff_t>(errorsBefore), Errors().end()),
              std::vector<std::string>{});
}

// A first gem purchase whose record the server refuses on every attempt, the application closed
// and started again while the server still holds no record of it (its purchase history is empty),
// then the same product bought again: the second delivery is no first purchase, so the
// first-purchase bonus reaches the wallet once, and the saved ledger holds it on the first record
// only.
TEST_F(PurchaseFaultTable, AFirstPurchaseTheServerDoesNotHoldIsNoFirstPurchaseAgainAfterARestart) {
    TestSupport::ExpectLoggedErrors refused("ServerException: fault 500");
    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen");
    ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    const std::string player = server.Players().front();
    const int32_t gemsBefore = Gems();
    FaultInjector::Inject(server.Http(), kInsertBillingLine, Fault::Answering(500));
    ASSERT_NE(GemBuyButton(), nullptr);
    ASSERT_TRUE(Press(GemBuyButton()));
    Step("gem shop, gems bought");
    ASSERT_TRUE(TakeRewardHandout());
    Step("rewards taken");
    ASSERT_TRUE(FramesUntil([&refused] { return refused.Count() > 0; }, 30000)) << "the refusal is logged";
    EXPECT_EQ(Gems(), gemsBefore + 80 + 10) << "the first purchase with its bonus";
    CloseApplication();

    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen, after the restart");
    ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    ASSERT_TRUE(FramesUntil([this] { return GemShop() != nullptr && GemBuyButton() != nullptr; }));
    FramesUntil([] { return false; }, 300);
    EXPECT_TRUE(server.Billings(player).empty()) << "the server still holds no record";
    ASSERT_TRUE(Press(GemBuyButton()));
    Step("gem shop, gems bought again");
    int handOuts = 0;
    while (TakeRewardHandout(600)) ++handOuts;
    Step("rewards taken again");
    FramesUntil([] { return false; }, 300);
    const SavedLedger saved = ReadSaved();
    std::printf(
        "tezra: purchase fault table, bought again after a restart: wallet %d -> %d, %d hand-outs, saved %d gems and "
        "%zu ledger records, the server holds %zu records\n",
        gemsBefore, Gems(), handOuts, saved.gems, saved.records.size(), server.Billings(player).size());
    EXPECT_EQ(handOuts, 1) << "the gems alone";
    EXPECT_EQ(Gems(), gemsBefore + 80 + 10 + 80) << "the first-purchase bonus once";
    EXPECT_EQ(saved.gems, Gems());
    ASSERT_EQ(saved.records.size(), 2u);
    EXPECT_FALSE(saved.records[0].FirstPurchaseRewardData.empty()) << "the first record holds the bonus";
    EXPECT_TRUE(saved.records[1].FirstPurchaseRewardData.empty()) << "the second does not";
    FaultInjector::Clear(server.Http(), kInsertBillingLine);
}

INSTANTIATE_TEST_SUITE_P(Rows, PurchaseFaultTable, testing::ValuesIn(PurchaseRows()), RowName<PurchaseRow>);

// A first gem purchase whose record answer is lost (the connection reset mid-answer: the server
// took the record), the application killed (no pause, no quit) after the store charged and the
// voucher was consumed, before or during the purchase's hand-out, then started again on the same
// folder against the same server. At the next start the whole delivery reaches the wallet once:
// the start screen's delayed-purchase popup hands out a delivery no screen presented, and the
// saved rewards' claim hands out what the killed hand-out had not shown (the first-purchase
// bonus); the server holds the record once.
enum class KillPoint { BeforeTheHandOut, DuringTheHandOut };

struct KillRow {
    const char* name;
    KillPoint at;
};

void PrintTo(const KillRow& row, std::ostream* out) { *out << row.name; }

class PurchaseKillTable : public PurchaseFaultWalk, public testing::WithParamInterface<KillRow> {
protected:
    static std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> Ledger() {
        return ServiceLocator<Core::BillingSystem::DelayedPurchase::PurchaseLedger>::Service();
    }

    static Core::BillingSystem::DelayedPurchase::DelayedPurchasePopupView* DelayedPurchasePopup() {
        auto* popup =
            Engine::Object::FindObjectOfType<Core::BillingSystem::DelayedPurchase::DelayedPurchasePopupView>();
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }
};

TEST_P(PurchaseKillTable, TheWholeDeliveryReachesTheWalletOnceAtTheNextStart) {
    const KillRow& row = GetParam();
    IgnoreLeaksOfTheApplicationToKill();
    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen");
    ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    const std::string player = server.Players().front();
    const int32_t gemsBefore = Gems();
    // The gem product's 80 gems and 10 for its first purchase.
    const int32_t granted = 80 + 10;
    {
        TestSupport::ExpectLoggedErrors lost("ServerException: Request Timeout");
        const Testing::Server::FaultHits hits =
            FaultInjector::Inject(server.Http(), kInsertBillingLine, Fault::ResetMidAnswer());
        ASSERT_NE(GemBuyButton(), nullptr);
        ASSERT_TRUE(Press(GemBuyButton()));
        if (row.at == KillPoint::BeforeTheHandOut) {
            // The store charged, the ledger holds the delivery consumed, nothing is shown yet.
            ASSERT_TRUE(FramesUntil(
                [] {
                    auto ledger = Ledger();
                    const auto left = ledger ? ledger->Unpresented() : std::vector<Store::Billing::DeliveredPurchase>{};
                    return !left.empty() && left.front().Consumed;
                },
                600));
            ASSERT_EQ(Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>() != nullptr &&
                          Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>()->IsOpen(),
                      false)
                << "killed before the hand-out";
            Step("gem shop, charged, killed before the hand-out");
        } else {
            // The hand-out shows the first reward (the gems), the delivery marked presented.
            ASSERT_TRUE(FramesUntil(
                [] {
                    auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
                    return screen != nullptr && screen->IsOpen() && screen->CanCardClick();
                },
                3000));
            Step("gem shop, hand-out shown, killed");
        }
        EXPECT_EQ(StoreVouchers(), 0u) << row.name << ": the store's voucher is consumed";
        {
            // The teardown stops the purchase's flows where they stand (a killed process logs nothing).
            TestSupport::ExpectLoggedErrors stopped("TaskCanceledException");
            KillApplication();
        }
        // The killed client's record attempts (three, with the back-off waits of the wall clock)
        // end before the next start, failed, as they would with its process.
        EXPECT_TRUE(FramesUntil([&hits] { return hits.Count() >= 3; }, 30000)) << row.name;
        FramesUntil([] { return false; }, 300);
        FaultInjector::Clear(server.Http(), kInsertBillingLine);
    }

    const size_t errorsBeforeRestart = Errors().size();
    ASSERT_TRUE(StartOnStartScreen<PurchaseFaultScope>());
    Step("start screen, after the restart");
    if (row.at == KillPoint::BeforeTheHandOut) {
        ASSERT_TRUE(FramesUntil([] { return DelayedPurchasePopup() != nullptr; }, 3000))
            << row.name << ": the delivery no screen presented is shown at the start";
        auto* popup = DelayedPurchasePopup();
        ASSERT_TRUE(
            FramesUntil([popup] { return ClientTests::WalkDriver::Pressable(popup->m_claimButton->GameObject()); }));
        Step("start screen, delayed purchase popup");
        ASSERT_TRUE(Press(popup->m_claimButton->GameObject()));
    }
    // Each hand-out that opens (the gems, the first-purchase bonus) is taken.
    int handOuts = 0;
    while (TakeRewardHandout(600)) ++handOuts;
    Step("rewards taken");
    EXPECT_EQ(handOuts, 1) << row.name << ": what is owed is handed out at the start, in one hand-out";
    EXPECT_EQ(Gems(), gemsBefore + granted) << row.name << ": the whole delivery, once";
    // The shop's voucher run sends the record again; the server keeps one per receipt.
    ASSERT_NO_FATAL_FAILURE(OpenGemShop());
    EXPECT_TRUE(FramesUntil(
        [&] {
            auto ledger = Ledger();
            return ledger && ledger->Unreported().empty();
        },
        6000))
        << row.name << ": the server's taking of the record is saved";
    FramesUntil([] { return false; }, 300);
    EXPECT_FALSE(Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>() != nullptr &&
                 Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>()->IsOpen())
        << row.name << ": the shop hands nothing out again";
    const SavedLedger saved = ReadSaved();
    std::printf(
        "tezra: purchase kill table, %s: wallet %d -> %d, %d hand-outs after the restart, saved %d gems and %zu ledger "
        "records, the server holds %zu records, %zu sent\n",
        row.name, gemsBefore, Gems(), handOuts, saved.gems, saved.records.size(), server.Billings(player).size(),
        ClientTests::CountLines(server.Lines(), kInsertBillingLine));
    EXPECT_EQ(Gems(), gemsBefore + granted) << row.name;
    EXPECT_EQ(saved.gems, gemsBefore + granted) << row.name << ": the saved document too";
    ASSERT_EQ(saved.records.size(), 1u) << row.name;
    EXPECT_EQ(saved.records.front().ProductId, kGemProduct);
    EXPECT_TRUE(saved.records.front().Consumed && saved.records.front().Presented && saved.records.front().Reported)
        << row.name;
    EXPECT_EQ(StoreVouchers(), 0u) << row.name;
    const auto billings = server.Billings(player);
    ASSERT_EQ(billings.size(), 1u) << row.name << ": the server holds one record of the purchase";
    EXPECT_EQ(billings.front().first, saved.records.front().ReceiptId) << row.name;
    EXPECT_EQ(
        std::vector<std::string>(Errors().begin() + static_cast<std::ptrdiff_t>(errorsBeforeRestart), Errors().end()),
        std::vector<std::string>{})
        << row.name << ": nothing fails after the restart";
}

INSTANTIATE_TEST_SUITE_P(Rows, PurchaseKillTable,
                         testing::Values(KillRow{"killed before the hand-out", KillPoint::BeforeTheHandOut},
                                         KillRow{"killed during the hand-out", KillPoint::DuringTheHandOut}),
                         RowName<KillRow>);

}  // namespace
