/*
 * Exercises the bank from four sides: the controller's rules, the merge of saved data, the two
 * presenters against recording views, and the real popup template on a popup stack. Finished runs
 * enter through the event bus and raise the gem count, which the controller mirrors onto the store
 * product. A delivery copies that product's gems into the ledger, raises the event on which the
 * bank is emptied, and then saves. The purchase's answer is settled separately, and a claim turns
 * the ledger entry into credited gems. The fixtures build on one another and share one clock, bank
 * section, ledger and payments fake.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/mapping/RewardMapper.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "store/billing/PaymentControllerEvents.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"
#include "store/billing/PiggyBank.h"
#include "store/billing/PiggyBankScreens.h"
#include "store/billing/PurchaseLedger.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "store/billing/PiggyBankViews.h"
#include "testing/ExpectLoggedErrors.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "store/offers/OfferEvents.h"

namespace Brask::Tezra::PiggyBank {
namespace {

using Player::PurchaseStatus;
using Runtime::DateTime;

// A clock that stands still until a test assigns now. Both readings return the same instant, so no
// result depends on the machine's time zone. The ledger is given its own fake server time, so
// moving this clock does not move the ledger's.
class PiggyBankTestsClock final : public Commons::LocalTime::ILocalTime {
public:
    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return now; }
    DateTime now{2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc};
};

// Hands out the same object on every call, so what a controller writes is visible to the test
// through value, and a test's edit is visible to the controller. Replacing the pointer itself
// stands for loading a section afresh, as the restart test does.
template <class T>
class Holder final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

// The store side: a purchase answers through a completion source the test settles; a delivery
// records the product's gems in the ledger and announces it, as the payment controller does.
class PiggyBankTestsPayments final : public Store::IPaymentController, public Store::IPaymentControllerEvents {
public:
    // The product is one shared object: GetProduct gives it to the controller, which writes the
    // bank's gems into it, and Deliver reads them back. Handing out copies would break that path
    // and the ledger would record the wrong amount.
    PiggyBankTestsPayments() { product = NewProduct(); }
    static std::shared_ptr<Store::PaymentProduct> NewProduct() {
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = "com.brask.quon.piggybank";
        info.Price = "$4.99";
        return std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    }
    // Logs the id and leaves the task open until the test calls SetResult on answer. Each purchase
    // replaces answer, so a test has to settle one purchase before it starts the next, and answer
    // is null until the first purchase.
    Runtime::Task<PurchaseStatus> PurchaseProductAsync(std::string id,
                                                       std::optional<Store::PurchaseProperties>) override {
        bought.push_back(id);
        answer = std::make_shared<Runtime::TaskCompletionSource<PurchaseStatus>>();
        return answer->Task();
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& id,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        return id == "com.brask.quon.piggybank" ? product : nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseSucceeded() override {
        return succeeded;
    }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseFailed() override { return failed; }

    // One voucher delivered: recorded with the product's gems, announced, then saved; a known
    // receipt is not granted again.
    void Deliver(const std::string& receipt) {
        Store::Billing::DeliveredPurchase record;
        record.ReceiptId = receipt;
        record.ProductId = "com.brask.quon.piggybank";
        record.Gems = product->Gems;
        if (!ledger->Record(record)) return;
        succeeded.Raise(product);
        if (onSave) onSave();
    }

    std::shared_ptr<Store::PaymentProduct> product;
    std::vector<std::string> bought;
    // Settled by the test and independent of Deliver, so a test can put the delivery before the
    // answer, long after a pending answer, or leave it out.
    std::shared_ptr<Runtime::TaskCompletionSource<PurchaseStatus>> answer;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> failed;
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger;
    // Called at the moment a delivery would be written to disk; tests use it to capture the state
    // of both sections at that point. Empty by default, hence the check before the call.
    std::function<void()> onSave;
};

class PiggyBankTest : public ::testing::Test {
protected:
    // The ledger is made in the constructor's body because it needs ledgerSection, which is
    // declared after payments; by the time the body runs, every member exists.
    PiggyBankTest() {
        payments->ledger = std::make_shared<::Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            ledgerSection, std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
                               Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc)));
    }

    // Builds a controller on the fixture's shared fakes. The payments fake fills two roles,
    // purchase calls and purchase events, so a delivery reaches the same controller that started
    // the purchase. The lambdas capture the fixture, so they read lastUnlocked when called and not
    // when built, and the controller must not outlive the fixture. An invalid configuration makes
    // this throw.
    std::unique_ptr<PiggyBankController> Make() {
        PiggyBankController::Services s;
        s.LocalTime = clock;
        s.Configuration = config;
        s.EventManager = bus;
        s.PaymentController = payments;
        s.PaymentEvents = payments;
        s.Data = bank;
        s.LastRunUnlocked = [this] { return lastUnlocked; };
        s.SaveToLocalStorage = [this] { ++saves; };
        s.StoreOfferIntent = [this](const std::string& a, const std::string& b, const std::string& c) {
            intent = a + "|" + b + "|" + c;
        };
        return std::make_unique<PiggyBankController>(std::move(s));
    }
    // Sends the event synchronously, so the gem count can be checked on the next line. With the
    // default section a star is worth 6 gems: Finish(3) adds 18.
    void Finish(int32_t stars, GameStates::RunFinishedEventType type = GameStates::RunFinishedEventType::RunCompleted) {
        GameStates::RunFinishedEventArgs args(type);
        args.StarsGained = stars;
        bus->Send(args);
    }

    std::shared_ptr<PiggyBankTestsClock> clock = std::make_shared<PiggyBankTestsClock>();
    // The feature is available unless a test says otherwise.
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PiggyBankConfiguration>> config =
        [] {
            auto section = std::make_shared<
                Commons::Configuration::Testing::FakeConfigurationDataProvider<PiggyBankConfiguration>>();
            section->value.IsFeatureAvailable = true;
            return section;
        }();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<PiggyBankTestsPayments> payments = std::make_shared<PiggyBankTestsPayments>();
    std::shared_ptr<Holder<PiggyBankPersistentData>> bank = std::make_shared<Holder<PiggyBankPersistentData>>();
    std::shared_ptr<Holder<Store::Billing::DelayedPurchasePersistentData>> ledgerSection =
        std::make_shared<Holder<Store::Billing::DelayedPurchasePersistentData>>();
    // High enough for the default required level, so a test that does not set it gets a bank that
    // accepts gains.
    int32_t lastUnlocked = 20;
    int32_t saves = 0;
    std::string intent;
};

// Follows one controller through a normal gain, runs that must not count, the cap, and a cap
// lowered while the bank holds more than it allows.
TEST_F(PiggyBankTest, StarsFillTheBankUpToItsCapAndOnlyCompletedRunsCount) {
    auto controller = Make();
    std::vector<std::string> unlocked;
    bus->RegisterHandler<Offers::OfferUnlockedEventArgs>(
        [&](const Offers::OfferUnlockedEventArgs& e) { unlocked.push_back(e.OfferId + "/" + e.LevelType); });

    Finish(3);
    EXPECT_EQ(controller->GemsCollected(), 18);
    EXPECT_EQ(payments->product->Gems, 18) << "the product's gems follow the bank";
    // Three runs that must leave the 18 untouched: a completed run without stars, a failed run
    // with stars, and an arena run with stars. The last two show that the event's type decides,
    // not the star count alone.
    Finish(0);
    Finish(3, GameStates::RunFinishedEventType::RunFailed);
    Finish(3, GameStates::RunFinishedEventType::ArenaCompleted);
    EXPECT_EQ(controller->GemsCollected(), 18);
    EXPECT_TRUE(unlocked.empty());

    // 590 plus 3 * 6 would be 608, so this gain is cut to the cap of 600 rather than refused as a
    // whole.
    controller->SetGemsCollected(590);
    Finish(3);
    EXPECT_EQ(controller->GemsCollected(), 600);
    EXPECT_TRUE(controller->IsBankFull());
    Finish(3);
    EXPECT_EQ(controller->GemsCollected(), 600) << "a full bank gains nothing";
    // One entry although two runs finished at the cap: the offer is announced once, and the run
    // that finds the bank already full does not announce it again.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"PiggyBankOffer_1/Saga"}));
    EXPECT_EQ(saves, 0) << "a gain waits for the document's next save";

    // A cap lowered below the content: not full, and the next gain lands on the new cap.
    config->value.MaximumGems = 500;
    EXPECT_FALSE(controller->IsBankFull());
    // The bank holds 600 against a cap of 500. The gain of 6 is not added on top; the result is
    // limited to the cap, so the count falls from 600 to 500.
    Finish(1);
    EXPECT_EQ(controller->GemsCollected(), 500);
}

TEST_F(PiggyBankTest, AvailabilityFollowsTheSwitchTheLevelAndTheCooldown) {
    struct Case {
        bool on;
        int32_t lastUnlocked;
        int32_t cooldownHoursAhead;
        bool available;
    };
    // The level has to be passed, not just reached: with a required level of 10, a last unlocked
    // run of 10 is refused and 11 is accepted. An offset of 0 hours puts the end of the cooldown
    // exactly at now, and that already counts as over, while one hour ahead closes the feature
    // even at level 30.
    for (const Case& c : {Case{true, 10, 0, false}, Case{true, 11, 0, true}, Case{false, 30, 0, false},
                          Case{true, 30, 1, false}, Case{true, 0, 0, false}}) {
        config->value.IsFeatureAvailable = c.on;
        config->value.RequiredLevel = 10;
        lastUnlocked = c.lastUnlocked;
        bank->value->CooledDownTime = clock->now.AddHours(c.cooldownHoursAhead);
        auto controller = Make();
        EXPECT_EQ(controller->IsFeatureAvailable(), c.available) << c.lastUnlocked << " " << c.on;
        // Set back to 0 because all cases share one bank section. An available bank then shows
        // exactly 18, and an unavailable one stays at 0, so the availability check also governs
        // gains and not just what is displayed.
        bank->value->GemsCollected = 0;
        Finish(3);
        EXPECT_EQ(controller->GemsCollected(), c.available ? 18 : 0);
    }
}

TEST_F(PiggyBankTest, AnInvalidConfigurationIsRefused) {
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three lambdas would have three different types and the braced list could not be deduced.
    for (auto change : {+[](PiggyBankConfiguration& c) { c.MaximumGems = 0; },
                        +[](PiggyBankConfiguration& c) { c.GemsGainedPerStar = 0; },
                        +[](PiggyBankConfiguration& c) { c.MinimumGems = 601; }}) {
        // Each round starts from a default section, so exactly one value is out of range. A
        // minimum of 601 is refused because it lies above the default cap of 600, which would
        // leave a bank that can never be bought.
        config->value = PiggyBankConfiguration();
        change(config->value);
        EXPECT_THROW(Make(), Rewards::Mapping::InvalidProgramException);
    }
}

// Walks the whole purchase: the order, the delivery with its save, the store's answer, the claim,
// and the cooldown. The bank is emptied by the delivery and not by the answer, which is why saved
// is checked before SetResult.
TEST_F(PiggyBankTest, ASuccessfulPurchaseDeliversTheBanksGemsOnceAndEmptiesItInTheDeliverysSave) {
    config->value.CooldownHours = 24;
    bank->value->GemsCollected = 450;
    auto controller = Make();
    std::vector<std::string> outcomes;
    auto sub = controller->OnPurchaseComplete().Subscribe([&](PurchaseStatus status, int32_t gems) {
        outcomes.push_back(std::string(Runtime::EnumToString(status)) + " " + std::to_string(gems));
    });
    int32_t credited = 0;
    PiggyBankDeliveryClaim claim(payments->ledger, [&](int32_t gems) { credited += gems; });
    // What the delivery's save writes.
    std::string saved;
    payments->onSave = [&] {
        saved = std::to_string(bank->value->GemsCollected) + " " +
                std::to_string(ledgerSection->value->DeliveredPurchases.size());
    };

    controller->Purchase();
    EXPECT_EQ(payments->bought, (std::vector<std::string>{"com.brask.quon.piggybank"}));
    EXPECT_EQ(intent, "PiggyBankOffer_1|PiggyBankOffer_1|com.brask.quon.piggybank");
    payments->Deliver("r1");
    EXPECT_EQ(saved, "0 1") << "the emptied bank goes into the save that holds the delivery";
    EXPECT_EQ(ledgerSection->value->DeliveredPurchases.at(0).Gems, 450);
    payments->answer->SetResult(PurchaseStatus::Success);
    // The outcome still reports 450 although the bank already reads 0 here, so the amount sold has
    // to be remembered from before the delivery emptied the bank.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Success 450"}));

    EXPECT_EQ(claim.Claim("com.brask.quon.piggybank"), 450);
    EXPECT_EQ(claim.Claim("com.brask.quon.piggybank"), 0) << "a delivery is handed out once";
    EXPECT_EQ(credited, 450);
    EXPECT_EQ(controller->GemsCollected(), 0);
    EXPECT_EQ(payments->product->Gems, 0);
    EXPECT_FALSE(controller->IsFeatureAvailable()) << "the cooldown began";
    // Exactly 24 hours later the feature is back, the same inclusive boundary as in the
    // availability test.
    clock->now = clock->now + Runtime::TimeSpan::FromHours(24);
    EXPECT_TRUE(controller->IsFeatureAvailable());
}

// A purchase may stay pending past the end of the session. The inner block ends the first
// controller's life, and the later delivery has to be handled by a second controller that never
// saw the purchase start.
TEST_F(PiggyBankTest, APendingPurchaseDeliveredAtTheNextStartEmptiesTheBankOnce) {
    bank->value->GemsCollected = 450;
    {
        auto controller = Make();
        std::vector<int32_t> outcomes;
        auto sub = controller->OnPurchaseComplete().Subscribe([&](PurchaseStatus status, int32_t gems) {
            outcomes.push_back(static_cast<int32_t>(status) * 1000 + gems);
        });
        controller->Purchase();
        payments->answer->SetResult(PurchaseStatus::Pending);
        // Status and gems are packed into one number as status * 1000 + gems. 2000 therefore means
        // status 2, which is Pending, with 0 gems reported.
        EXPECT_EQ(outcomes, (std::vector<int32_t>{2000}));
        EXPECT_EQ(controller->GemsCollected(), 450) << "a pending purchase leaves the bank";
    }
    // The next start: the bank's controller is built before the held voucher is delivered.
    payments->product = PiggyBankTestsPayments::NewProduct();
    // The controller has to exist before the delivery. Building it copies the bank's 450 onto the
    // fresh product, and Deliver records what the product holds; delivered earlier, the record
    // would miss the 450 and nobody would empty the bank.
    auto controller = Make();
    EXPECT_EQ(payments->product->Gems, 450) << "set when the controller is built";
    payments->Deliver("r1");
    // The second delivery of the same receipt ends at the ledger's refusal, so the ledger keeps
    // one entry and the bank is not emptied a second time.
    payments->Deliver("r1");
    EXPECT_EQ(controller->GemsCollected(), 0);
    EXPECT_EQ(ledgerSection->value->DeliveredPurchases.size(), 1u);
    PiggyBankDeliveryClaim claim(payments->ledger, [](int32_t) {});
    EXPECT_EQ(claim.Claim("com.brask.quon.piggybank"), 450);
}

// The process ends after the delivery's save and before the hand-out: the next start reads both
// sections back from what that save wrote.
TEST_F(PiggyBankTest, ARestartAfterTheDeliverysSaveLeavesTheBankEmptyAndTheGemsOwedOnce) {
    const std::string productId = "com.brask.quon.piggybank";
    config->value.CooldownHours = 24;
    bank->value->GemsCollected = 450;
    std::string savedBank;
    std::string savedLedger;
    // Serializes both sections at the instant of the delivery's save, before the answer is
    // settled. Anything changed in memory after this point is lost to the second half of the test,
    // as it would be when the process ends.
    payments->onSave = [&] {
        savedBank = Runtime::Json::Serialize(*bank->value);
        savedLedger = Runtime::Json::Serialize(*ledgerSection->value);
    };
    {
        auto controller = Make();
        controller->Purchase();
        payments->Deliver("r1");
        payments->answer->SetResult(PurchaseStatus::Success);
    }
    ASSERT_FALSE(savedBank.empty());

    // New objects are read back from the saved text, so nothing carries over by pointer. The
    // ledger and the product are rebuilt as well, since the old ones could still hold state from
    // before the restart.
    bank->value =
        std::make_shared<PiggyBankPersistentData>(Runtime::Json::Deserialize<PiggyBankPersistentData>(savedBank));
    ledgerSection->value = std::make_shared<Store::Billing::DelayedPurchasePersistentData>(
        Runtime::Json::Deserialize<Store::Billing::DelayedPurchasePersistentData>(savedLedger));
    payments->ledger = std::make_shared<::Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
        ledgerSection, std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
                           Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc)));
    payments->product = PiggyBankTestsPayments::NewProduct();
    payments->onSave = nullptr;
    auto controller = Make();
    EXPECT_EQ(controller->GemsCollected(), 0);
    EXPECT_EQ(payments->product->Gems, 0) << "nothing more is owed for a new purchase";
    EXPECT_FALSE(controller->IsFeatureAvailable()) << "the cooldown came back with the bank";
    payments->Deliver("r1");  // the store hands the same voucher over again
    EXPECT_EQ(ledgerSection->value->DeliveredPurchases.size(), 1u);

    int32_t credited = 0;
    PiggyBankDeliveryClaim claim(payments->ledger, [&](int32_t gems) { credited += gems; });
    // The hand-out never happened before the restart, so the 450 is still owed and comes from the
    // saved ledger entry. The second claim finds nothing left and credits nothing, which keeps the
    // total at 450.
    EXPECT_EQ(claim.Claim(productId), 450);
    EXPECT_EQ(claim.Claim(productId), 0);
    EXPECT_EQ(credited, 450);
}

// The copies are compared by pointer: Resolve returns one of the two objects untouched and does
// not merge their fields. With 120 against 300 both call directions pick the 300 copy, together
// with its cooldown time. At 300 against 300 the object being asked wins, and it also wins against
// null.
TEST(PiggyBankDataTest, TheCopyWithMoreGemsWinsWholeAndATieKeepsTheLocal) {
    auto local = std::make_shared<PiggyBankPersistentData>();
    local->GemsCollected = 120;
    local->CooledDownTime = DateTime(2026, 1, 1, Runtime::DateTimeKind::Utc);
    auto remote = std::make_shared<PiggyBankPersistentData>();
    remote->GemsCollected = 300;
    remote->CooledDownTime = DateTime(2026, 2, 2, Runtime::DateTimeKind::Utc);
    EXPECT_EQ(local->Resolve(remote), remote);
    EXPECT_EQ(remote->Resolve(local), remote);
    auto tie = std::make_shared<PiggyBankPersistentData>();
    tie->GemsCollected = 300;
    EXPECT_EQ(tie->Resolve(remote), tie);
    EXPECT_EQ(tie->Resolve(nullptr), tie);
}

// The key, and for a format text the key with its arguments: "key(400)".
class Texts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary d) override { m_dictionary = std::move(d); }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Substitutes only the first argument, which is enough for the texts checked here: a minimum
    // of 400 turns the key into key(400), so a test sees both which text was chosen and which
    // number went in.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return key + "(" + Runtime::FormatList("{0}", arguments) + ")";
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Keeps the last value the presenter sent for each part of the popup, so tests can check the
// presenter without a scene. Closings and advisor messages are kept as lists, because there the
// number of calls matters too.
class PopupView final : public UI::IPiggyBankPopupView {
public:
    void SetSpeechBubbleFeed(const std::string& message, const std::string& stars, const std::string& gems) override {
        bubble = message + " " + stars + "=" + gems;
    }
    void SetSpeechBubbleFull(const std::string& message) override { bubble = message; }
    void SetProgressMeter(const std::string& collected, float progress, float amountY, float thresholdY) override {
        collectedText = collected;
        fill = progress;
        amountContainerY = amountY;
        thresholdLineY = thresholdY;
    }
    void SetMiscTexts(const std::string& h, const std::string& d, const std::string& m) override {
        header = h;
        description = d;
        maxGems = m;
    }
    void SetGemPilesEmpty() override { piles = "empty"; }
    void SetGemPilesFillingUp() override { piles = "medium"; }
    void SetGemPilesFull() override { piles = "full"; }
    void TriggerBankEmptyAnimation() override { trigger = "Empty"; }
    void TriggerBankFillingUpAnimation() override { trigger = "FillingUp"; }
    void TriggerBankFullAnimation() override { trigger = "Full"; }
    void TriggerPurchaseAnimationAndClose(int32_t gems) override { closedWithGems.push_back(gems); }
    void SetPurchaseButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
    void SetAdvisorText(const std::string& text, float duration) override {
        advisor.push_back(text + " " + Runtime::Format("{0}", duration));
    }
    void SetPriceLabel(const std::string& p) override { price = p; }
    void SetAnalyticsParameters(const std::string& id, const std::string& location) override {
        analytics = id + "/" + location;
    }

    std::string bubble, collectedText, header, description, maxGems, piles, trigger, price, analytics;
    // The fill starts at -1, a value no real progress has, so a meter that was never set cannot
    // pass for an empty one.
    float fill = -1, amountContainerY = 0, thresholdLineY = 0;
    bool buttonEnabled = false;
    std::vector<int32_t> closedWithGems;
    std::vector<std::string> advisor;
};

// Records the button's last state. A test reads hidden to tell whether the presenter withdrew the
// button, for instance once a cooldown begins.
class ButtonView final : public UI::IButtonView {
public:
    void UpdateGemsLabel(const std::string& text) override { label = text; }
    void UpdateProgressBar(float value) override { fill = value; }
    void ToggleFullAnimation(bool on) override { full = on; }
    void ToggleNotificationBadge(bool on) override { badge = on; }
    void SetHidden() override { hidden = true; }
    std::string label;
    float fill = -1;
    bool full = false, badge = false, hidden = false;
};

class PiggyBankScreensTest : public PiggyBankTest {
protected:
    std::shared_ptr<PiggyBankController> MakeShared() { return std::shared_ptr<PiggyBankController>(Make()); }
    // The claim is captured by value as a shared pointer, so it lives as long as the presenter
    // that calls it. It is tied to the ledger in use at this moment; replacing payments->ledger
    // afterwards would leave the presenter on the old one. Claimed gems add up in credited, which
    // makes a double hand-out visible as 900 instead of 450.
    std::unique_ptr<UI::PopupPresenter> Popup(std::shared_ptr<PiggyBankController> controller) {
        auto claim =
            std::make_shared<PiggyBankDeliveryClaim>(payments->ledger, [this](int32_t gems) { credited += gems; });
        return std::make_unique<UI::PopupPresenter>(controller, texts,
                                                    [claim] { return claim->Claim("com.brask.quon.piggybank"); });
    }
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    int32_t credited = 0;
};

TEST_F(PiggyBankScreensTest, ThePopupShowsTheBanksStateAndItsMeter) {
    struct Case {
        int32_t gems;
        std::string trigger, piles, description, bubble;
        bool buyable;
        float amountY;
    };
    // The cases sit on the boundaries. 399 and 400 look alike but only 400, the minimum, can be
    // bought; 0 and 600 switch to the empty and full presentation. The container's height is gems
    // / 600 * 240 - 128, so 399 gives 159.6 - 128 = 31.6 and 600 gives 112, while the threshold
    // line stays at 42 whatever the bank holds.
    for (const Case& c : {
             Case{0, "Empty", "empty", "Piggy-Bank-Locked-Description2(400)", "Piggy-Bank-Feed 1=6", false, -128.0f},
             Case{399, "FillingUp", "medium", "Piggy-Bank-Description", "Piggy-Bank-Feed 1=6", false, 31.6f},
             Case{400, "FillingUp", "medium", "Piggy-Bank-Description", "Piggy-Bank-Feed 1=6", true, 32.0f},
             Case{600, "Full", "full", "Piggy-Bank-Full-Description", "Piggy-Bank-Full", true, 112.0f},
         }) {
        bank->value->GemsCollected = c.gems;
        auto controller = MakeShared();
        auto presenter = Popup(controller);
        PopupView view;
        presenter->Initialize(view);
        EXPECT_EQ(view.trigger, c.trigger) << c.gems;
        EXPECT_EQ(view.piles, c.piles) << c.gems;
        EXPECT_EQ(view.description, c.description) << c.gems;
        EXPECT_EQ(view.bubble, c.bubble) << c.gems;
        EXPECT_EQ(view.buttonEnabled, c.buyable) << c.gems;
        EXPECT_NEAR(view.amountContainerY, c.amountY, 1e-3) << c.gems;
        EXPECT_FLOAT_EQ(view.thresholdLineY, 42.0f);
        EXPECT_EQ(view.collectedText, std::to_string(c.gems));
        EXPECT_EQ(view.header, "Piggy-Bank-Title");
        EXPECT_EQ(view.maxGems, "Piggy-Bank-Max(600)");
        EXPECT_EQ(view.price, "$4.99");
        EXPECT_EQ(view.analytics, "PiggyBankOffer_1/Saga");
        // The view is declared after the presenter and is therefore destroyed first; disposing
        // here makes the presenter let go while the view still exists.
        presenter->Dispose();
    }
}

// Runs three purchases in turn on one controller, with a popup and a button both listening to it,
// and checks how each answer changes the two views.
TEST_F(PiggyBankScreensTest, BuyingFromThePopupHandsOutTheDeliveryOnceAndTellsFailureAndPending) {
    config->value.CooldownHours = 24;
    bank->value->GemsCollected = 450;
    auto controller = MakeShared();
    auto presenter = Popup(controller);
    PopupView view;
    presenter->Initialize(view);
    UI::PiggyBankButtonPresenter button(controller, [] {});
    ButtonView buttonView;
    button.Initialize(buttonView);
    EXPECT_EQ(buttonView.label, "450/600");

    // Failed: told, and buying comes back.
    presenter->OnPressedPurchaseButton();
    // Buying is switched off as soon as the button is pressed, before the store answers, so a
    // second press cannot start another purchase meanwhile.
    EXPECT_FALSE(view.buttonEnabled);
    payments->answer->SetResult(PurchaseStatus::Failed);
    EXPECT_EQ(view.advisor, (std::vector<std::string>{"Purchase-Failed 1.5"}));
    EXPECT_TRUE(view.buttonEnabled);

    // Pending: told, buying stays off, the bank keeps its gems.
    presenter->OnPressedPurchaseButton();
    payments->answer->SetResult(PurchaseStatus::Pending);
    EXPECT_EQ(view.advisor.back(), "Purchase-Pending 3");
    EXPECT_FALSE(view.buttonEnabled);
    EXPECT_EQ(controller->GemsCollected(), 450);
    EXPECT_FALSE(buttonView.hidden);

    // Success: the delivery's gems are credited once and animated; the cooldown hides the button.
    controller->Purchase();
    // The delivery has to come before the success answer: on success the popup claims from the
    // ledger, and with no entry there the claim would give 0 gems to credit and animate.
    payments->Deliver("r1");
    payments->answer->SetResult(PurchaseStatus::Success);
    EXPECT_EQ(view.closedWithGems, (std::vector<int32_t>{450}));
    EXPECT_EQ(credited, 450);
    EXPECT_TRUE(buttonView.hidden);
    EXPECT_FALSE(controller->IsFeatureAvailable());
    presenter->Dispose();
    button.Dispose();
}

// The cooldown setting is left at its default here, so after the purchase the button stays visible
// and has to redraw itself from 600/600 to 0/600. Only the button listens in this test, without a
// popup to claim the delivery.
TEST_F(PiggyBankScreensTest, TheButtonShowsAFullBankAndRefreshesAfterAPurchaseWithoutCooldown) {
    bank->value->GemsCollected = 600;
    auto controller = MakeShared();
    int32_t opened = 0;
    UI::PiggyBankButtonPresenter button(controller, [&] { ++opened; });
    ButtonView view;
    button.Initialize(view);
    EXPECT_EQ(view.label, "600/600");
    EXPECT_FLOAT_EQ(view.fill, 1.0f);
    EXPECT_TRUE(view.full && view.badge);
    button.OnIconPressed();
    EXPECT_EQ(opened, 1);

    controller->Purchase();
    payments->Deliver("r1");
    payments->answer->SetResult(PurchaseStatus::Success);
    EXPECT_FALSE(view.hidden);
    EXPECT_FALSE(view.full || view.badge);
    EXPECT_EQ(view.label, "0/600");
    button.Dispose();
}

// The shipped popup template on a real popup stack, opened through the factory's button presenter.
class PiggyBankSceneTest : public PiggyBankScreensTest {
protected:
    // Component types are registered before any template is opened, because the template's parts
    // are looked up by name. The factory is static, so the lambdas handed to it capture this
    // fixture and must be removed again in the destructor.
    PiggyBankSceneTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        Tezra::UI::RegisterUISceneComponents();
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        RegisterPiggyBankComponents();
        Tezra::UI::UI::Initialize();
        PiggyBankFactoryServices services;
        services.CreateController = [this] {
            ++made;
            return MakeShared();
        };
        services.Localization = texts;
        // A new claim object is made for every call and then thrown away. That a delivery is
        // handed out once therefore cannot rest on the claim object; it has to be remembered in
        // the ledger they share.
        services.ClaimDelivery = [this](const std::string& productId) {
            return PiggyBankDeliveryClaim(payments->ledger, [this](int32_t gems) { credited += gems; })
                .Claim(productId);
        };
        services.PopupStack = [this] { return stack.get(); };
        PiggyBankFactory::SetServices(std::move(services));
    }
    // Undoes the global state so the next test starts fresh. The body runs before the members are
    // destroyed, so the factory drops its lambdas and cached controller while the stack and the
    // payments fake still exist.
    ~PiggyBankSceneTest() override {
        PiggyBankFactory::Reset();
        Engine::Resources::SetRoot("");
        Tezra::UI::UI::Initialize();
    }
    // Opens the popup the way a player does, through the button's press. Returns null when the
    // factory gives no presenter, as during a cooldown. The presenter is stored in the fixture so
    // it stays alive while the popup is open, and the returned pointer must not be used after the
    // popup has left the stack.
    UI::PiggyBankPopup* OpenPopup() {
        auto presenter = PiggyBankFactory::TryCreatePiggyBankButtonPresenter();
        if (!presenter) return nullptr;
        presenter->OnIconPressed();
        buttonPresenter = presenter;
        return stack->Find<UI::PiggyBankPopup>();
    }

    // Declared first and so destroyed last, after the stack and the coordinator. The coordinator
    // likewise has to stay above the stack, whose initializer uses it.
    Engine::EngineLoop loop;
    static constexpr double kFrame = 0.02;
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<UI::PiggyBankButtonPresenter> buttonPresenter;
    int32_t made = 0;
};

// Checks the same boundaries as the presenter test, but on the labels, sprites and positions of
// the real template. All rounds share one cached controller, so each new gem count has to be read
// from the bank section at the time the popup opens.
TEST_F(PiggyBankSceneTest, ThePopupPlacesItsMeterAndLocksBuyingBelowTheMinimum) {
    struct Case {
        int32_t gems;
        float amountY;
        const char* description;
        bool buyable;
    };
    for (const Case& c : {Case{399, 399.0f / 600.0f * 240.0f - 128.0f, "Piggy-Bank-Description", false},
                          Case{600, 112.0f, "Piggy-Bank-Full-Description", true},
                          Case{0, -128.0f, "Piggy-Bank-Locked-Description2(400)", false}}) {
        SCOPED_TRACE(c.gems);
        bank->value->GemsCollected = c.gems;
        UI::PiggyBankPopup* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->m_thresholdLine->LocalPosition().y, 42.0f);
        EXPECT_FLOAT_EQ(popup->m_amountContainer->LocalPosition().y, c.amountY);
        EXPECT_EQ(popup->m_descriptionLabel->Text(), c.description);
        EXPECT_EQ(popup->m_collectedAmountLabel->Text(), std::to_string(c.gems));
        EXPECT_EQ(popup->m_purchaseButtonSprite->SpriteName(), c.buyable ? "button_base" : "button_base_grey");
        EXPECT_EQ(popup->AnalyticsPopupId(), "PiggyBankOffer_1");
        // The click is sent even when the button is grey, so the test proves that a locked bank
        // starts no purchase and does not merely look locked.
        popup->m_purchaseButton->PerformClick();
        EXPECT_EQ(payments->bought.size(), c.buyable ? 1u : 0u) << "a locked bank is not bought";
        // The store turns the purchase down, so it does not wait past the test.
        if (payments->answer) payments->answer->SetResult(PurchaseStatus::Failed);
        // Cleared so that the next round's null check means this round and not the last one, and
        // so that the count of bought ids starts from 0 again.
        payments->answer.reset();
        payments->bought.clear();
        stack->ClearEverything();
        // Lets the cleared stack settle before the next popup is opened, so the search in
        // OpenPopup finds the new one.
        loop.RunFrames(2, kFrame);
    }
    EXPECT_EQ(made, 1) << "one controller serves every factory call";
}

TEST_F(PiggyBankSceneTest, ABoughtBankCreditsOnceClosesThePopupAndTheFactoryThenAnswersNothing) {
    config->value.CooldownHours = 24;
    bank->value->GemsCollected = 450;
    UI::PiggyBankPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->m_purchaseButton->PerformClick();
    ASSERT_EQ(payments->bought.size(), 1u);
    payments->Deliver("receipt-1");
    payments->answer->SetResult(PurchaseStatus::Success);
    EXPECT_EQ(credited, 450);
    EXPECT_EQ(bank->value->GemsCollected, 0);
    // 200 frames of 0.02 seconds are 4 seconds of simulated time for the closing animation. The
    // gems were already credited before the first of these frames, so crediting does not wait for
    // the animation. After this the popup pointer must not be used.
    loop.RunFrames(200, kFrame);
    EXPECT_EQ(stack->Find<UI::PiggyBankPopup>(), nullptr) << "the popup closes after the purchase";
    EXPECT_EQ(credited, 450) << "credited once";

    EXPECT_EQ(PiggyBankFactory::TryCreatePiggyBankButtonPresenter(), nullptr) << "on cooldown";
    EXPECT_EQ(PiggyBankFactory::CachedController(), nullptr) << "the unavailable controller is dropped";
    // Once the 24 hours have passed, the factory builds a new controller on demand, since the
    // previous one was dropped.
    clock->now = clock->now + Runtime::TimeSpan::FromHours(24);
    EXPECT_NE(PiggyBankFactory::TryCreatePiggyBankButtonPresenter(), nullptr);
}

// No button or popup is opened here. The start-up unit alone has to create the controller, because
// a delivery that arrives before anyone listens would be recorded without emptying the bank.
TEST_F(PiggyBankSceneTest, TheStartUpUnitMakesTheControllerSoAPendingPurchaseDeliveredLaterEmptiesTheBank) {
    bank->value->GemsCollected = 450;
    PiggyBankFactoryServices services;
    services.CreateController = [this] { return MakeShared(); };
    PiggyBankInitializer initializer(services);
    Runtime::Task<void> init = initializer.InitializeAsync();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    ASSERT_NE(PiggyBankFactory::CachedController(), nullptr);
    payments->Deliver("receipt-pending");
    EXPECT_EQ(bank->value->GemsCollected, 0);
    // The bank is empty but the gems are not credited yet: the entry stays in the ledger as
    // unpresented until something claims it.
    EXPECT_EQ(payments->ledger->OldestUnpresented("com.brask.quon.piggybank")->Gems, 450);

    // Drops the controller cached by the first half; otherwise the last check would find that one
    // and say nothing about the refused configuration.
    PiggyBankFactory::Reset();
    config->value.MaximumGems = 0;
    // Has to exist before the second start so that it catches the message. The exception that a
    // cap of 0 raises on construction ends up as this logged error, and the start-up task still
    // completes.
    TestSupport::ExpectLoggedErrors expected("Invalid configuration for piggy bank!");
    PiggyBankInitializer invalid(services);
    Runtime::Task<void> refused = invalid.InitializeAsync();
    EXPECT_TRUE(refused.IsCompletedSuccessfully()) << "an invalid configuration does not stop the start";
    EXPECT_EQ(PiggyBankFactory::CachedController(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::PiggyBank
