/*
 * Checks the conversion without a scene, from the arithmetic up to the builder.
 * ConversionTestsWorld supplies a wallet, reward services, a bus and a storage that record what
 * reaches them, and the tests drive either the controller directly or a presenter over a recording
 * view. No routine runs here, so a test calls EmptyWalletFlowComplete itself at the point where
 * the real view would. The order under test is: show the amount, empty the wallet and register the
 * reward with one save, then hand the reward out on OK.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/currency/conversion/ConversionController.h"
#include "events/currency/conversion/CurrencyEventConversionPresenter.h"
#include "events/currency/conversion/EventConversionBuilder.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "server/model/events/Event.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "player/controller/InventoryChange.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "rewards/core/RewardData.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Currency::Conversion {
namespace {

using namespace ScreenTesting;

// Stands in for the popup and records the presenter's calls without acting on them, so nothing
// moves on until the test says so.
class ConversionTestsView final : public ICurrencyEventConversionView {
public:
    // Starts at -1 so that a call with amount 0 can be told from no call.
    int32_t emptiedAmount = -1;
    std::string description;
    Rewards::RewardPtr shownReward;
    std::string amountText;
    // Keeps each call in order, which lets a test check that the first one disabled OK and the
    // latest one enabled it.
    std::vector<bool> okEnabled;
    int32_t hides = 0;
    int32_t backs = 0;

    void StartWalletEmptying(int32_t amount, const std::string& text, std::shared_ptr<::Engine::Sprite>) override {
        emptiedAmount = amount;
        description = text;
    }
    void ShowConvertedReward(Rewards::RewardPtr reward, const std::string& text) override {
        shownReward = std::move(reward);
        amountText = text;
    }
    void SetOkButtonEnabled(bool enabled) override { okEnabled.push_back(enabled); }
    void Hide() override { ++hides; }
    Runtime::Task<void> Back() override {
        ++backs;
        return Runtime::CompletedTask();
    }
};

struct ConversionTestsWorld {
    std::shared_ptr<ScreenTestWallet> wallet = std::make_shared<ScreenTestWallet>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory = RecordingRewardFactory();
    std::shared_ptr<RecordingRewardSystem> system = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();

    // The wallet is filled before the controller is built because the controller reads its
    // starting amount then; filling it afterwards would not change the conversion.
    std::shared_ptr<ConversionController> Controller(float rate, int32_t amount) {
        wallet->amount = amount;
        return std::make_shared<ConversionController>(
            ConversionController::Services{wallet, factory, system, nullptr, bus, storage},
            ConversionController::ConversionControllerArgs{"Currency-Name", rate, "RainbowFeathers"});
    }
};

TEST(CurrencyEventConversionTests, ConvertsTheStartingAmountTruncatedAndGrantsNothingBelowOne) {
    struct Case {
        float rate;
        int32_t amount;
        int32_t expected;
    };
    // The fraction is cut off, not rounded: 0.5 x 7 = 3.5 gives 3, and 0.1 x 9 = 0.9 gives 0. The
    // 0.3 x 10 case guards against float error turning an exact 3 into 2.
    for (const Case& c : std::vector<Case>{{0.5f, 7, 3}, {2.0f, 7, 14}, {0.1f, 9, 0}, {0.3f, 10, 3}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " x " + std::to_string(c.amount));
        EXPECT_EQ(ConversionController::ConvertedAmount(c.rate, c.amount), c.expected);
        // A new world for each case, so rewards recorded for one rate cannot count for the next.
        ConversionTestsWorld world;
        auto controller = world.Controller(c.rate, c.amount);
        controller->ClearWallet();
        EXPECT_EQ(world.wallet->amount, 0);
        // Taken when the controller was built: the same after the wallet was emptied.
        Rewards::RewardPtr reward = controller->GetConvertedReward();
        EXPECT_EQ(reward->Amount(), c.expected);
        EXPECT_EQ(world.factory->calls.back().source, FakeRewardSource::CurrencyEventConversion);
        Runtime::Task<void> grant = controller->GiveConvertedReward();
        ASSERT_TRUE(grant.IsCompleted());
        // With a result of 0 the wallet has still been emptied, but no reward is registered or
        // handed out.
        if (c.expected < 1) {
            EXPECT_TRUE(world.system->registered.empty());
            EXPECT_TRUE(world.system->handouts.empty());
        } else {
            ASSERT_EQ(world.system->handouts.size(), 1u);
            EXPECT_EQ(world.system->handouts[0].source, FakeRewardSource::CurrencyEventConversion);
            EXPECT_EQ(world.system->handouts[0].renderQueue, -1);
            EXPECT_FALSE(world.system->handouts[0].registers);  // registered with the emptying
            // The reward handed out is the one registered while emptying, not a second one made
            // for the hand-out.
            EXPECT_EQ(world.system->handouts[0].rewards.front(), world.system->registered.front().reward);
        }
    }
}

TEST(CurrencyEventConversionTests, ClearWalletReportsEmptiesRegistersAndSavesTogether) {
    ConversionTestsWorld world;
    std::vector<Player::InventoryChangeEventArgs> changes;
    world.bus->RegisterHandler<Player::InventoryChangeEventArgs>(
        std::function<void(const Player::InventoryChangeEventArgs&)>(
            [&](const Player::InventoryChangeEventArgs& change) { changes.push_back(change); }));
    auto controller = world.Controller(0.5f, 7);
    int32_t walletAtSave = -1;
    size_t registeredAtSave = 0;
    // Captures the state at the moment of saving, since checks made after ClearWallet could not
    // show whether the save came too early.
    world.storage->onSave = [&] {
        walletAtSave = world.wallet->amount;
        registeredAtSave = world.system->registered.size();
    };

    controller->ClearWallet();

    ASSERT_EQ(changes.size(), 1u);
    // The change reports the whole starting amount as a loss, -7, not the converted 3.
    EXPECT_EQ(changes[0].HardCurrencyDelta, -7);
    EXPECT_EQ(static_cast<int32_t>(changes[0].Type), 93);
    EXPECT_EQ(static_cast<int32_t>(changes[0].CurrencyType), 11);
    // The detail text joins the reward type and the converted amount: 7 x 0.5 = 3.5, cut to 3,
    // gives RainbowFeathers_3.
    EXPECT_EQ(changes[0].Details, "RainbowFeathers_3");
    EXPECT_EQ(changes[0].OriginalSource, "");
    EXPECT_FALSE(changes[0].CurrencyDetails.has_value());
    EXPECT_FALSE(changes[0].Context.has_value());
    EXPECT_EQ(world.wallet->amount, 0);
    ASSERT_EQ(world.system->registered.size(), 1u);
    EXPECT_EQ(world.system->registered[0].source, FakeRewardSource::CurrencyEventConversion);
    EXPECT_EQ(world.storage->saves, 1);
    // Both halves must be in place when the save runs. A save between them could store an empty
    // wallet with no reward, or a reward beside a full wallet.
    EXPECT_EQ(walletAtSave, 0);
    EXPECT_EQ(registeredAtSave, 1u);
}

struct ConversionPresenterTestsFixture : ::testing::Test {
    ConversionTestsWorld world;
    std::shared_ptr<ConversionTestsView> view = std::make_shared<ConversionTestsView>();
    std::shared_ptr<CurrencyEventConversionPresenter> presenter;

    // Uses a rate of 0.5 throughout, so opening with 7 converts to 3. Init runs at once and leaves
    // the presenter waiting for the emptying to be reported.
    void Open(int32_t amount) {
        presenter = std::make_shared<CurrencyEventConversionPresenter>(
            world.Controller(0.5f, amount), std::make_shared<PlainLocale>(), std::make_shared<KeyTexts>());
        presenter->Init(view);
    }
};

TEST_F(ConversionPresenterTestsFixture, OkIsRefusedUntilTheWalletIsEmptiedThenGrantsAndCompletes) {
    Open(7);
    EXPECT_EQ(view->emptiedAmount, 7);
    EXPECT_EQ(view->description, "Currency-Conversion-Popup-Subheader|Currency-Name");
    // Exactly one call so far, and it disables OK.
    EXPECT_EQ(view->okEnabled, std::vector<bool>{false});

    // The presenter refuses the press by itself, whatever the button's state: it returns a
    // finished operation, and the wallet keeps its 7.
    std::shared_ptr<UI::UIOperation> early = presenter->OnOkClicked();
    EXPECT_TRUE(early->HasFinished());
    EXPECT_TRUE(world.system->handouts.empty());
    EXPECT_EQ(world.wallet->amount, 7);
    EXPECT_FALSE(presenter->IsConversionFlowCompleted());

    // Takes the view's part at the end of the emptying sequence; only now does the wallet drop to
    // 0 and OK become available.
    presenter->EmptyWalletFlowComplete();
    EXPECT_EQ(world.wallet->amount, 0);
    EXPECT_EQ(view->amountText, "x3");
    EXPECT_EQ(view->okEnabled.back(), true);

    // Holds the hand-out open, so the time between the press and the grant can be checked: the
    // view is hidden, but the flow is not complete.
    world.system->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    EXPECT_TRUE(presenter->OnOkClicked()->HasFinished());
    presenter->OnOkClicked();  // a second press while granting starts nothing
    EXPECT_EQ(view->hides, 1);
    ASSERT_EQ(world.system->handouts.size(), 1u);
    EXPECT_FALSE(presenter->IsConversionFlowCompleted());
    // Finishing the hand-out runs the rest of the flow inside this call, so the checks below need
    // no waiting.
    world.system->pending->SetResult();
    EXPECT_EQ(view->backs, 1);
    EXPECT_TRUE(presenter->IsConversionFlowCompleted());
}

TEST_F(ConversionPresenterTestsFixture, AFailedHandOutStillCompletesTheFlowAndLeavesTheRewardRegistered) {
    Open(7);
    presenter->EmptyWalletFlowComplete();
    // Set after the emptying, so the reward is already registered and saved when the hand-out
    // fails.
    world.system->fail = true;
    {
        // The failure is expected to be logged; the inner scope limits that allowance to this one
        // press.
        TestSupport::ExpectLoggedErrors expected;
        presenter->OnOkClicked();
    }
    EXPECT_EQ(view->backs, 1);
    EXPECT_TRUE(presenter->IsConversionFlowCompleted());
    // The popup closes although the grant failed, and the reward stays registered from the
    // emptying, whose save is still the only one.
    EXPECT_EQ(world.system->registered.size(), 1u);
    EXPECT_EQ(world.storage->saves, 1);
}

TEST(CurrencyEventConversionTests, BothOpenersBuildTheSameConversionAndAnUnknownIdBuildsNone) {
    ConversionTestsWorld world;
    world.wallet->amount = 7;
    auto event = std::make_shared<GameServer::Common::Models::Events::Event>();
    event->SetId(Runtime::Guid::NewGuid());
    event->Type = GameServer::Common::Models::Events::EventType::CurrencyEvent;
    // The rate and the currency name come from this JSON, so the texts checked below show that the
    // builder read the configuration.
    event->Data = R"({"CurrencyNameLocalization":"Coins","CurrencyToFallbackConversionRate":0.5,)"
                  R"("Shop":{"Items":[{"Id":1,"Prices":[10]}]}})";
    // EventAssets and ConversionRewardType stay unset, and the conversion is built and run without
    // them.
    EventConversionBuilder::Services services;
    services.RewardFactory = world.factory;
    services.RewardSystem = world.system;
    services.EventManager = world.bus;
    services.Storage = world.storage;
    services.Locale = std::make_shared<PlainLocale>();
    services.Localization = std::make_shared<KeyTexts>();
    services.RunningEvents = [event] { return std::vector<EventConversionBuilder::EventPtr>{event}; };
    services.Wallet = [&world](const GameServer::Common::Models::Events::Event&) {
        return std::static_pointer_cast<ICurrencyEventData>(world.wallet);
    };

    std::vector<std::string> shown;
    // Both presenters are built before the loop body first runs, so each one starts from a wallet
    // of 7.
    for (auto presenter : {EventConversionBuilder::BuildPresenter(*event, world.wallet, services),
                           EventConversionBuilder::BuildPresenter(event->Id(), services)}) {
        ASSERT_TRUE(presenter);
        auto view = std::make_shared<ConversionTestsView>();
        presenter->Init(view);
        EXPECT_EQ(view->description, "Currency-Conversion-Popup-Subheader|Coins");
        presenter->EmptyWalletFlowComplete();
        shown.push_back(view->amountText);
        // Emptying sets the shared wallet to 0. Refilling it gives the check at the end a 7 that
        // an unknown id must leave alone.
        world.wallet->amount = 7;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"x3", "x3"}));

    TestSupport::ExpectLoggedErrors expected("No running event");
    EXPECT_FALSE(EventConversionBuilder::BuildPresenter(Runtime::Guid::NewGuid(), services));
    EXPECT_EQ(world.wallet->amount, 7);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Conversion
