// The golden pig challenge's entry: the price of each entry, the order of the chain's behaviours,
// the locked bird, the spending confirmation, the gem shop, and giving an entry back when the run
// does not start.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "events/content/GoldenPigRunStarter.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/GoldenPigEntry.h"
#include "player/account/IPlayerWallet.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::GoldenPig::Testing {
namespace {

namespace GoldenPigEntryTestsPsa = ::Brask::Tezra::Compliance::PaymentServicesAct;
namespace GoldenPigEntryTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// Answers from a set that holds the bird of the default test event, so the lock lets entries
// through unless a test names another bird.
class GoldenPigEntryTestsCards final : public Player::IGameCardAvailabilityEvaluator {
public:
    bool HasCard(const std::string& cardIdentifier) override { return owned.count(cardIdentifier) > 0; }
    std::set<std::string> owned{"DarEzid"};
};

// What the advisor was asked to say. The offset is kept as present or absent, since its value is
// not compared.
struct GoldenPigEntryTestsLine {
    std::string text;
    float seconds;
    StartScreen::AdvisorSide side;
    std::string character;
    bool hasOffset;
};

class GoldenPigEntryTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {
        // Marks a text that came through the plain key call, so a line shown without being
        // localised first cannot match the expected text.
        lines.push_back({"unlocalised:" + key, 0, StartScreen::AdvisorSide::Left, "", false});
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side,
                       const std::string& character, std::optional<Engine::Vector3> offset) override {
        lines.push_back({text, seconds, side, character, offset.has_value()});
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<GoldenPigEntryTestsLine> lines;
};

// A wallet with a plain balance, charging and refunding at once. Refunds go to the balance and not
// to the purchase list, so a charge that was given back remains visible there.
class GoldenPigEntryTestsWallet final : public ::Core::Player::Wallets::IPlayerWallet {
public:
    bool CanAfford(int32_t cost) const override { return gems >= cost; }
    Runtime::Task<::Core::Player::Wallets::WalletPurchaseStatus> PurchaseAsync(
        int32_t cost, std::optional<::Core::Player::Wallets::PurchaseContext>) override {
        // Noted before the balance is checked, so an empty list means that no purchase was even
        // tried, not just that none succeeded.
        purchases.push_back(cost);
        if (gems < cost) return Runtime::FromResult(::Core::Player::Wallets::WalletPurchaseStatus::Failure);
        gems -= cost;
        return Runtime::FromResult(::Core::Player::Wallets::WalletPurchaseStatus::Success);
    }
    void Refund(int32_t amount) override { gems += amount; }
    int32_t gems = 1000;
    std::vector<int32_t> purchases;
};

// Records each opening of the shop and changes no gems, so an entry that led to the shop stays
// unpaid.
class GoldenPigEntryTestsShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        // Kept as a number, which the case table below compares with 30.
        opened.push_back(static_cast<int32_t>(entryPoint));
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> opened;
};

// Stands in for starting the run, and can be told to fail so that the giving back of entries can
// be tested.
class GoldenPigEntryTestsRuns final : public Content::IGoldenPigRunStarter {
public:
    Runtime::Task<void> Start(
        GoldenPigEntryTestsModels::TypedEvent<GoldenPigEntryTestsModels::GameplayEventConfiguration> event) override {
        // Noted before the failure, so a run that was tried and failed is listed as well.
        started.push_back(event.Id());
        // The failure arrives through the returned task and not as a throw from the call, so the
        // caller meets it when it awaits the start.
        if (fails) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("no loading")));
        return Runtime::CompletedTask();
    }
    std::vector<Runtime::Guid> started;
    bool fails = false;
};

// An empty view for the base class of the confirmation below, whose overridden ShowAsync answers
// without using it.
class GoldenPigEntryTestsView final : public GoldenPigEntryTestsPsa::UI::Spending::IConfirmationView {
public:
    void SetPriceText(int32_t, bool) override {}
    void SetRewardText(const std::string&) override {}
    void SetRewardQuantityText(int32_t) override {}
    void SetButtonText(const std::string&) override {}
    void CreateIcon(const std::string&) override {}
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> CloseAsync() override { return Runtime::CompletedTask(); }
    void SetBuyButtonClickedHandler(std::function<Runtime::Task<void>()>) override {}
    void SetCloseButtonClickedHandler(std::function<Runtime::Task<void>()>) override {}
    void SetDisposeHandler(std::function<void()>) override {}
};

// What one confirmation was asked about: the price and the keys that its strategy supplied.
struct GoldenPigEntryTestsAsked {
    int32_t price;
    std::string asset, button, description;
};

// Answers the spending question at once with a fixed reply, and notes what was asked.
class GoldenPigEntryTestsConfirmation final : public GoldenPigEntryTestsPsa::UI::Spending::ConfirmationPresenter {
public:
    GoldenPigEntryTestsConfirmation(std::vector<GoldenPigEntryTestsAsked>& asked, bool answer)
        : ConfirmationPresenter(std::make_shared<GoldenPigEntryTestsView>(), nullptr),
          m_asked(asked),
          m_answer(answer) {}
    Runtime::Task<bool> ShowAsync(
        int32_t price, std::shared_ptr<GoldenPigEntryTestsPsa::UI::Spending::ConfirmationStrategyBase> strategy,
        int32_t) override {
        m_asked.push_back({price, strategy->AssetKey(), strategy->ButtonTextKey(), strategy->DescriptionTextKey()});
        return Runtime::FromResult(m_answer);
    }

private:
    // A reference into the factory's list, so the factory must outlive the confirmations it made.
    // In return the questions can still be read once the confirmation is gone.
    std::vector<GoldenPigEntryTestsAsked>& m_asked;
    bool m_answer;
};

// Creates a confirmation for each question. The answer is copied at creation, so a test must set
// it before the entry begins.
class GoldenPigEntryTestsConfirmations final : public GoldenPigEntryTestsPsa::UI::IConfirmationPresenterFactory {
public:
    std::shared_ptr<GoldenPigEntryTestsPsa::UI::Spending::ConfirmationPresenter> Create() override {
        return std::make_shared<GoldenPigEntryTestsConfirmation>(asked, answer);
    }
    std::vector<GoldenPigEntryTestsAsked> asked;
    bool answer = true;
};

// The base is built without its dependencies. That works here because the override answers from
// the field and does not use them.
class GoldenPigEntryTestsConsent final : public GoldenPigEntryTestsPsa::PaymentServiceActFeatureChecker {
public:
    GoldenPigEntryTestsConsent() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return consent; }
    bool consent = false;
};

// Builds an event from the three things that decide its price: whether all entries are free, how
// many are, and the list of paid prices. The id is fixed, so separate calls give events with the
// same id.
GoldenPigEventPtr GoldenPigEntryTestsEvent(bool totallyFree, int32_t freeEntries, std::vector<int32_t> prices) {
    auto configuration = std::make_shared<GoldenPigEntryTestsModels::GameplayGoldenPigEventConfiguration>();
    configuration->BirdIdentifier = "DarEzid";
    configuration->TotallyFreeEntry = totallyFree;
    configuration->FreeEntryCount = freeEntries;
    configuration->FreeEntryPriceTier = std::move(prices);
    auto event = std::make_shared<GoldenPigEvent>();
    event->Type = GoldenPigEntryTestsModels::EventType::GameplayGoldenPigEvent;
    event->SetId(Runtime::Guid::Parse("0f8e2a9c-1b3d-4e5f-8a7b-6c5d4e3f2a1b"));
    event->SetConfiguration(configuration);
    return event;
}

// One chain as the golden pig content builds it for a popup.
class GoldenPigEntryTest : public ::testing::Test {
protected:
    GoldenPigEntryTest() {
        cardsConfiguration->CardTemplates.push_back(Cards::CardTemplate{});
        // This bird has a card template and a name but is not among the owned cards, so it can
        // show the locked message. The default bird is owned and needs no template here.
        cardsConfiguration->CardTemplates.back().Identifier = "GoldenPigTestBird";
        cardsConfiguration->CardTemplates.back().NameKey = "Bird-Vudari-Name";
        localization->texts["Bird-Vudari-Name"] = "Vudari";
        localization->texts["Hat-Shop-Unlock-Bird"] = "Unlock {0} first!";
        // These two behaviours are used twice, as links of the chain and as the steps the
        // confirmation goes on to, so both ways share one wallet and one price provider.
        auto gemPaid = std::make_shared<GemPaidEntryBehavior>(runs, wallet, prices);
        auto openShop = std::make_shared<OpenShopEntryBehavior>(wallet, shop, prices);
        // The order decides the outcome. The locked bird comes first so that no price or free
        // ticket gets past it, and the confirmation stands before the shop and the payment so that
        // consent is asked before gems matter.
        handler = std::make_shared<GoldenPigEntryHandler>(
            std::make_shared<BirdLockedEntryBehavior>(cards, advisor, localization, cardsConfiguration),
            std::make_shared<FreeTicketEntryBehavior>(runs, prices),
            std::make_shared<OpenConfirmationEntryBehavior>(consent, confirmations, prices, gemPaid, openShop),
            openShop, gemPaid);
    }

    // Enters with the data held at the time of the call and expects an answer at once. The fakes
    // return finished tasks, so a task still open here means that something waited unexpectedly.
    bool Enter(const GoldenPigEventPtr& event) {
        auto task = handler->Enter(event, data);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    std::shared_ptr<GoldenPigEntryTestsCards> cards = std::make_shared<GoldenPigEntryTestsCards>();
    std::shared_ptr<GoldenPigEntryTestsAdvisor> advisor = std::make_shared<GoldenPigEntryTestsAdvisor>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<Flock::CardsConfiguration> cardsConfiguration = std::make_shared<Flock::CardsConfiguration>();
    std::shared_ptr<GoldenPigEntryTestsWallet> wallet = std::make_shared<GoldenPigEntryTestsWallet>();
    std::shared_ptr<GoldenPigEntryTestsShop> shop = std::make_shared<GoldenPigEntryTestsShop>();
    std::shared_ptr<GoldenPigEntryTestsRuns> runs = std::make_shared<GoldenPigEntryTestsRuns>();
    std::shared_ptr<GoldenPigEntryTestsConfirmations> confirmations =
        std::make_shared<GoldenPigEntryTestsConfirmations>();
    std::shared_ptr<GoldenPigEntryTestsConsent> consent = std::make_shared<GoldenPigEntryTestsConsent>();
    // One provider serves the whole chain and the tests, so a price read in a test comes from the
    // same source as the one charged.
    std::shared_ptr<GemPriceProvider> prices = std::make_shared<GemPriceProvider>();
    std::shared_ptr<GoldenPigChallengeEventData> data = std::make_shared<GoldenPigChallengeEventData>();
    std::shared_ptr<GoldenPigEntryHandler> handler;
};

// Five entries in a row with two free ones and the paid prices 50 and 100.
TEST_F(GoldenPigEntryTest, EntriesAreFreeThenClimbThePaidTiersAndRepeatTheLast) {
    auto event = GoldenPigEntryTestsEvent(false, 2, {50, 100});
    std::vector<std::optional<int32_t>> asked;
    for (int i = 0; i < 5; ++i) {
        // Read before entering, because the entry raises the ticket count and with it the next
        // price.
        asked.push_back(prices->Get(*event, *data));
        EXPECT_TRUE(Enter(event)) << "entry " << i;
    }
    // With 0 and 1 free tickets used the price is 0. Then 0 paid tickets give 50, 1 gives 100, and
    // 2 runs past the end of the list and stays at 100.
    EXPECT_EQ(asked, (std::vector<std::optional<int32_t>>{0, 0, 50, 100, 100}));
    EXPECT_EQ(wallet->purchases, (std::vector<int32_t>{50, 100, 100}));
    // 1000 less 50, 100 and 100.
    EXPECT_EQ(wallet->gems, 750);
    EXPECT_EQ(data->FreeEntryTicketsUsed, 2);
    EXPECT_EQ(data->PaidEntryTicketsUsed, 3);
    // A run starts for each entry, free or paid.
    EXPECT_EQ(runs->started.size(), 5u);
    EXPECT_EQ(runs->started.front(), event->Id());
}

TEST_F(GoldenPigEntryTest, TotallyFreeEntriesKeepCountingAndNeverPay) {
    auto event = GoldenPigEntryTestsEvent(true, 1, {50});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Enter(event));
    // The count goes on past the single free entry configured, as the limit does not apply to a
    // totally free event.
    EXPECT_EQ(data->FreeEntryTicketsUsed, 4);
    EXPECT_EQ(data->PaidEntryTicketsUsed, 0);
    EXPECT_TRUE(wallet->purchases.empty());
}

TEST_F(GoldenPigEntryTest, AnUnownedBirdGetsTheAdvisorsLineAndNoRunWhateverThePrice) {
    // Totally free and without prices, with consent turned on below, so that nothing but the lock
    // can stop the entry.
    auto event = GoldenPigEntryTestsEvent(true, 0, {});
    event->Configuration()->BirdIdentifier = "GoldenPigTestBird";
    consent->consent = true;
    EXPECT_FALSE(handler->ButtonState(*event, *data));
    EXPECT_FALSE(Enter(event));
    ASSERT_EQ(advisor->lines.size(), 1u);
    // The card template leads from the bird to its name key, the key to the name Vudari, and the
    // name takes the place of {0} in the text.
    EXPECT_EQ(advisor->lines[0].text, "Unlock Vudari first!");
    EXPECT_FLOAT_EQ(advisor->lines[0].seconds, 2.0f);
    EXPECT_EQ(advisor->lines[0].side, StartScreen::AdvisorSide::Right);
    // The character who speaks, not the bird that is locked.
    EXPECT_EQ(advisor->lines[0].character, "DarEzid");
    EXPECT_FALSE(advisor->lines[0].hasOffset);
    EXPECT_TRUE(runs->started.empty());
    // A refused entry uses up no free ticket.
    EXPECT_EQ(data->FreeEntryTicketsUsed, 0);

    // Ownership is read at each call, so the button turns on without rebuilding the chain.
    cards->owned.insert("GoldenPigTestBird");
    EXPECT_TRUE(handler->ButtonState(*event, *data));
}

// The bird is neither owned nor known to the card configuration, so no name can be found for the
// advisor's line.
TEST_F(GoldenPigEntryTest, ABirdWithoutACardTemplateFailsTheEntry) {
    auto event = GoldenPigEntryTestsEvent(true, 0, {});
    event->Configuration()->BirdIdentifier = "NoSuchBird";
    // Called directly and outside the throw check: the error has to come through the task, and one
    // thrown by the call itself would fail the test.
    auto task = handler->Enter(event, data);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_ANY_THROW(task.Result());
    EXPECT_TRUE(advisor->lines.empty());
}

TEST_F(GoldenPigEntryTest, PaidEntriesFollowTheConsentAndTheWallet) {
    struct Case {
        const char* name;
        bool consent;
        bool accepts;
        int32_t gems;
        bool entered;
        std::vector<int32_t> purchases;
        std::vector<int32_t> shopOpened;
        size_t confirmationsAsked;
    };
    // The price is 50 in each row, so 60 gems are enough and 40 are not. Too few gems open the
    // shop without trying a purchase, and a declined question does neither. Consent adds the
    // question in front and leaves the rest as it was.
    const std::vector<Case> cases{
        {"no consent, enough gems", false, true, 60, true, {50}, {}, 0},
        {"no consent, too few gems", false, true, 40, false, {}, {30}, 0},
        {"consent declined", true, false, 60, false, {}, {}, 1},
        {"consent accepted, enough gems", true, true, 60, true, {50}, {}, 1},
        {"consent accepted, too few gems", true, true, 40, false, {}, {30}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes live through all the rows, so everything they recorded is cleared and the data
        // replaced; otherwise the counts of one row would add to the next.
        data = std::make_shared<GoldenPigChallengeEventData>();
        // The one free entry is used, which makes the first paid price apply.
        data->FreeEntryTicketsUsed = 1;
        consent->consent = c.consent;
        confirmations->answer = c.accepts;
        confirmations->asked.clear();
        wallet->gems = c.gems;
        wallet->purchases.clear();
        shop->opened.clear();
        runs->started.clear();

        EXPECT_EQ(Enter(GoldenPigEntryTestsEvent(false, 1, {50, 80})), c.entered);
        EXPECT_EQ(wallet->purchases, c.purchases);
        EXPECT_EQ(shop->opened, c.shopOpened);
        EXPECT_EQ(runs->started.size(), c.entered ? 1u : 0u);
        // The paid ticket counts when the run was entered, so a visit to the shop or a declined
        // question leaves the price where it was.
        EXPECT_EQ(data->PaidEntryTicketsUsed, c.entered ? 1 : 0);
        // Asserted, since the first question is read by index when one is expected.
        ASSERT_EQ(confirmations->asked.size(), c.confirmationsAsked);
        if (c.confirmationsAsked) {
            EXPECT_EQ(confirmations->asked[0].price, 50);
            EXPECT_EQ(confirmations->asked[0].asset, "GoldenPigChallenge");
            EXPECT_EQ(confirmations->asked[0].button, "Button-Play");
            EXPECT_EQ(confirmations->asked[0].description, "GoldenPigChallenge-Title");
        }
    }
}

// The entry is taken before the run starts, so a failed start has to undo it, and the error must
// still reach the caller.
TEST_F(GoldenPigEntryTest, ARunThatDoesNotStartGivesTheEntryBack) {
    runs->fails = true;
    {
        SCOPED_TRACE("paid");
        data->FreeEntryTicketsUsed = 2;
        TestSupport::ExpectLoggedErrors expected("gems of the entry were given back");
        auto task = handler->Enter(GoldenPigEntryTestsEvent(false, 2, {50}), data);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_ANY_THROW(task.Result());
        EXPECT_EQ(expected.Count(), 1u);
        // The charge was really made: the purchase is listed, while the balance below is back at
        // 1000 after the refund of 50.
        EXPECT_EQ(wallet->purchases, (std::vector<int32_t>{50}));
        EXPECT_EQ(wallet->gems, 1000);
        EXPECT_EQ(data->PaidEntryTicketsUsed, 0);
    }
    {
        SCOPED_TRACE("free");
        // New data has both free entries left, so this second entry takes a free ticket where the
        // first one paid.
        data = std::make_shared<GoldenPigChallengeEventData>();
        TestSupport::ExpectLoggedErrors expected("free entry was taken back");
        auto task = handler->Enter(GoldenPigEntryTestsEvent(false, 2, {50}), data);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_ANY_THROW(task.Result());
        // The ticket count ends where it began, so this message is what shows that a ticket was
        // taken and returned.
        EXPECT_EQ(expected.Count(), 1u);
        EXPECT_EQ(data->FreeEntryTicketsUsed, 0);
    }
}

// With the free entry used and no paid prices there is no price at all, so the entry is refused
// before any question, payment or shop.
TEST_F(GoldenPigEntryTest, NoPaidPricesAnswerFalseWithoutChargingAndLogOnce) {
    auto event = GoldenPigEntryTestsEvent(false, 1, {});
    consent->consent = true;
    data->FreeEntryTicketsUsed = 1;
    TestSupport::ExpectLoggedErrors expected("has no FreeEntryPriceTier");
    EXPECT_FALSE(Enter(event));
    EXPECT_FALSE(Enter(event));
    // No value rather than 0, because 0 is the price of a free entry and would let the player in.
    EXPECT_EQ(prices->Get(*event, *data), std::nullopt);
    // Two entries and a direct price request on the same event log the missing prices once.
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_TRUE(wallet->purchases.empty());
    EXPECT_TRUE(shop->opened.empty());
    EXPECT_TRUE(confirmations->asked.empty());
    EXPECT_TRUE(runs->started.empty());
    EXPECT_EQ(data->PaidEntryTicketsUsed, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GoldenPig::Testing
