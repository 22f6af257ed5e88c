// The costume chest roll against a loopback game server: the spending confirmation, the gems,
// the roll request, the rewards of the results, the reveal and the hand-out, and the paths
// where nothing is rolled.

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analytics/core/CurrencyChangeEvent.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/net/JsonClient.h"
#include "commons/system/ServiceLocator.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "costumes/costume_chest/CostumeChestGemWallet.h"
#include "costumes/costume_chest/CostumeChestPsaStrategy.h"
#include "costumes/costume_chest/CostumeChestRewardFactory.h"
#include "costumes/costume_chest/CostumeChestShopRewardSource.h"
#include "costumes/costume_chest/DuplicateCoinsAnalytics.h"
#include "costumes/costume_chest/PurchaseController.h"
#include "costumes/costume_chest/handout/CostumeChestRewardsHandler.h"
#include "costumes/costume_chest/reveal/CostumeChestRewardSource.h"
#include "costumes/costume_chest/reveal/VisualRewardSequence.h"
#include "costumes/costume_chest/tests/CostumeChestTestSupport.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "flock/costumes/CostumeTiers.h"
#include "game/orchestration/events/EventManager.h"
#include "player/account/Wallets.h"
#include "player/ports/season_pass/QuestActions.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "runtime/net/HttpClient.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/status/IConnectionChecker.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::CostumeChest::Testing {
namespace {

namespace PurchaseTestsPsaNames = Compliance::PaymentServicesAct;
namespace PurchaseTestsEventModels = GameServer::Common::Models::Events;

// --- the roll's reward factory ----------------------------------------------------------------

Gateway::Clients::CostumeChestEventRollResult PurchaseTestsResult(const std::string& set, CostumeEvolutionTier tier,
                                                                  int32_t coins, const std::string& bird = "DarEzid") {
    // Builds one roll result in the form the roll client returns it. A coins value above zero is
    // the server's replacement for the costume, and zero means the costume itself was won.
    Gateway::Clients::CostumeChestEventRollResult result;
    result.CostumeId =
        GameServer::Common::Models::Costumes::CostumeId(GameServer::Common::Models::Costumes::CostumeSetId{set},
                                                        GameServer::Common::Models::Costumes::BirdIdV2{bird}, tier);
    result.ReplacementResourceAmount = coins;
    return result;
}

// In these cases the server's coin amount decides first: above zero the reward is that many hat
// coins. Otherwise Basic becomes a costume and a higher tier an evolution, each with amount 1. The
// last case shows that a single coin is enough, even for a hat that is not owned.
TEST(CostumeChestRewardFactoryTest, ResultsBecomeHatsEvolutionsOrTheServersHatCoins) {
    struct Case {
        std::string name;
        std::optional<FakeHats::Owned> owned;
        CostumeEvolutionTier rolled;
        int32_t coins;
        RewardType type;
        int32_t amount;
    };
    const std::vector<Case> cases = {
        {"unowned basic", std::nullopt, CostumeEvolutionTier::Basic, 0, RewardType::Costume, 1},
        {"unowned final", std::nullopt, CostumeEvolutionTier::Final, 0, RewardType::CostumeEvolution, 1},
        {"unowned upgraded", std::nullopt, CostumeEvolutionTier::Upgraded, 0, RewardType::CostumeEvolution, 1},
        {"owned upgraded, basic", FakeHats::Owned{CostumeEvolutionTier::Upgraded, false}, CostumeEvolutionTier::Basic,
         15, RewardType::DuplicateCostumeCoins, 15},
        {"owned upgraded, upgraded", FakeHats::Owned{CostumeEvolutionTier::Upgraded, false},
         CostumeEvolutionTier::Upgraded, 25, RewardType::DuplicateCostumeCoins, 25},
        {"owned upgraded, final", FakeHats::Owned{CostumeEvolutionTier::Upgraded, false}, CostumeEvolutionTier::Final,
         0, RewardType::CostumeEvolution, 1},
        {"owned at its maximum, final", FakeHats::Owned{CostumeEvolutionTier::Upgraded, true},
         CostumeEvolutionTier::Final, 40, RewardType::DuplicateCostumeCoins, 40},
        {"unowned with coins", std::nullopt, CostumeEvolutionTier::Final, 1, RewardType::DuplicateCostumeCoins, 1},
    };
    // Fresh fakes for each case, so that calls[0] below belongs to this case and no ownership
    // carries over.
    for (const Case& c : cases) {
        auto hats = std::make_shared<FakeHats>();
        if (c.owned) hats->Own("hatA", "DarEzid", c.owned->tier, c.owned->maxOwned);
        auto rewards = CoinsAwareRewardFactory();
        RewardFactory factory(hats, hats, rewards);
        const Rewards::RewardList built =
            factory.Create(CostumeChestRolls{PurchaseTestsResult("hatA", c.rolled, c.coins)});
        ASSERT_EQ(built.size(), 1u) << c.name;
        EXPECT_EQ(built[0]->RewardType(), c.type) << c.name;
        EXPECT_EQ(built[0]->Amount(), c.amount) << c.name;
        // One result must lead to exactly one request to the underlying reward factory, whose
        // recorded data is examined next.
        ASSERT_EQ(rewards->calls.size(), 1u);
        EXPECT_EQ(rewards->calls[0].source, RewardSource::CostumeChest);
        // The rolled tier travels with the data even when the reward is coins, so the coins can
        // still tell which costume they replace.
        EXPECT_EQ(Rewards::Unbox<CostumeEvolutionTier>(rewards->calls[0].data.at("Evolution")), c.rolled) << c.name;
        // The part id is stored as a nested dictionary, so it is unboxed as reward data first and
        // then turned back into a part.
        const auto part = Flock::CostumePartIdDictionary::FromDictionary(
            Rewards::Unbox<Rewards::RewardData>(rewards->calls[0].data.at("CostumePartId")));
        EXPECT_EQ(part.SetId, "hatA");
        EXPECT_EQ(part.BirdId, "DarEzid");
    }
}

// A tier outside the named ones throws instead of falling back to some reward. During a purchase
// such a result is skipped and the remaining ones are kept, as a later test shows.
TEST(CostumeChestRewardFactoryTest, ATierNoRewardStandsForIsRefused) {
    auto hats = std::make_shared<FakeHats>();
    RewardFactory factory(hats, hats, CoinsAwareRewardFactory());
    EXPECT_THROW(
        factory.Create(CostumeChestRolls{PurchaseTestsResult("hatA", static_cast<CostumeEvolutionTier>(7), 0)}),
        Runtime::ArgumentOutOfRangeException);
    // A missing costume source is refused when the factory is built, before any roll could be paid
    // for.
    EXPECT_THROW(RewardFactory(nullptr, hats, CoinsAwareRewardFactory()), Runtime::ArgumentNullException);
}

TEST(CostumeChestRewardFactoryTest, HatCoinsKeepThePartAndTierThroughTheirDictionary) {
    const Costumes::DuplicateCostumeCoins coins(RewardType::DuplicateCostumeCoins, 12, "", "DuplicateCostumeCoins",
                                                Costumes::CostumePartId("hatA", "DarEzid"),
                                                CostumeEvolutionTier::Upgraded);
    // Coins are written to a dictionary and read back by key. The part and the tier have to
    // survive this, as they are the link to the costume that was replaced.
    const Rewards::RewardData data = coins.ToDictionary();
    EXPECT_EQ(Rewards::Unbox<RewardType>(data.at("RewardType")), RewardType::DuplicateCostumeCoins);
    EXPECT_EQ(Rewards::Unbox<int32_t>(data.at("Amount")), 12);
    EXPECT_EQ(Rewards::Unbox<CostumeEvolutionTier>(data.at("Evolution")), CostumeEvolutionTier::Upgraded);
    EXPECT_EQ(
        Flock::CostumePartIdDictionary::FromDictionary(Rewards::Unbox<Rewards::RewardData>(data.at("CostumePartId")))
            .SetId,
        "hatA");

    // Without part and tier the dictionary has two entries, so absent values are left out. A
    // reader has to check that the keys exist before it uses them.
    const Costumes::DuplicateCostumeCoins bare(RewardType::DuplicateCostumeCoins, 3, "", "", std::nullopt,
                                               std::nullopt);
    EXPECT_EQ(bare.ToDictionary().size(), 2u);
}

TEST(CostumeChestPsaStrategyTest, TheTenRollHasItsOwnDescription) {
    // The constructor flag marks the ten-roll and selects the description text. The other keys are
    // each checked for one value of the flag.
    EXPECT_EQ(CostumeChestPsaStrategy(true).DescriptionTextKey(), "SG-PSA-Popup-SubHeader");
    EXPECT_EQ(CostumeChestPsaStrategy(false).DescriptionTextKey(), "SeasonalGacha-Chest-Tab");
    EXPECT_EQ(CostumeChestPsaStrategy(false).AssetKey(), "PremiumGacha");
    EXPECT_EQ(CostumeChestPsaStrategy(true).ButtonTextKey(), "Button-Buy");
}

TEST(CostumeChestShopRewardSourceTest, TheHatCoinShopSellsUnderTheChestWithItsOwnContext) {
    const Runtime::Guid eventId = Runtime::Guid::NewGuid();
    const CostumeChestShopRewardSource shop(eventId);
    const CostumeChestRewardSource roll(eventId);
    EXPECT_EQ(shop.Source(), RewardSource::CostumeChest);
    EXPECT_EQ(shop.Details(), eventId.ToString());
    EXPECT_EQ(shop.Context(), "CostumeCoinShop");
    // Shop and roll both carry the event's id as their details, so the context is what tells a hat
    // coin purchase from a chest roll.
    EXPECT_EQ(roll.Details(), shop.Details());
    EXPECT_EQ(roll.Context(), "CostumeChestShop");
}

// --- the purchase -----------------------------------------------------------------------------

// Answers every POST with the status and body it holds; records the bodies. Stop() closes the
// port, so a later request finds no server.
class PurchaseTestsServer {
public:
    PurchaseTestsServer() {
        // Runs on the server's thread while the test thread calls Answer() and Requests(), hence
        // the lock around the answer and the list. Method, target and body are joined by single
        // spaces, a form the request test relies on when it cuts the body out again.
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request.method + " " + request.target + " " + request.body);
            response.status = m_status;
            response.set_content(m_body, "application/json");
        });
        // GETs receive an empty list and are not recorded, so the size of Requests() counts POSTs
        // alone.
        m_server.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("[]", "application/json");
        });
        // One request per connection: no connection is kept for reuse, so a request made after
        // Stop() has to connect anew and fails.
        m_server.set_keep_alive_max_count(1);
        // The system picks a free port, so test runs side by side don't collide. Binding happens
        // before the thread starts, which makes BaseAddress() valid as soon as the constructor is
        // done.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        // Listening blocks, so it needs its own thread. The constructor then waits until the
        // server runs, so that a test's first request cannot arrive too early.
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            // Also set when listening fails at once. is_running() would then stay false, and the
            // wait below would spin forever without this flag.
            m_listenEnded = true;
        });
        while (!m_server.is_running() && !m_listenEnded) std::this_thread::yield();
    }
    // The thread must have ended before the members it uses are destroyed. A std::thread that is
    // still joinable at its destruction would also terminate the program.
    ~PurchaseTestsServer() { Stop(); }
    // The handlers and the thread hold this object's address, so it must not be copied.
    PurchaseTestsServer(const PurchaseTestsServer&) = delete;
    PurchaseTestsServer& operator=(const PurchaseTestsServer&) = delete;

    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // The answer holds for all later POSTs until it is replaced, so a test sets it before it
    // starts the roll.
    void Answer(int status, std::string body) {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    std::vector<std::string> Requests() {
        // Returns a copy made under the lock, so the caller can walk the list while the server
        // thread may still be adding to it.
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    void Stop() {
        // After the first call the thread is no longer joinable. The destructor can therefore
        // follow a test that has already stopped the server.
        if (!m_thread.joinable()) return;
        // stop() has to precede join(): it makes the blocking listen call return, and without it
        // the join would not end.
        m_server.stop();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    int m_status = 200;
    // Until a test sets an answer, a roll succeeds with no results.
    std::string m_body = R"({"Results":[]})";
    std::vector<std::string> m_requests;
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

// A gem wallet in memory. Withdrawals and refunds act on the same balance, so a roll that was
// refunded ends at its starting amount, and the recorded calls tell it apart from one that was
// never charged.
class PurchaseTestsWallet final : public ICostumeChestGemWallet {
public:
    int32_t Gems() override { return gems; }
    Player::PurchaseStatus RequestGemWithdrawal(const Player::InventoryChangeEventArgs& args) override {
        // Recorded before the balance is checked, so a refused request appears in the list as
        // well.
        withdrawals.push_back(args);
        // The delta is the positive amount to take. With 50 gems and a delta of 100 the request
        // fails and the 50 stay untouched, while an exact match succeeds and leaves 0.
        if (gems < args.HardCurrencyDelta) return Player::PurchaseStatus::Failed;
        gems -= args.HardCurrencyDelta;
        return Player::PurchaseStatus::Success;
    }
    void GiveBackGems(int32_t amount) override {
        gems += amount;
        // Counts refunds, which the balance alone cannot show once the price is back.
        ++saves;
    }

    // The starting balance that the tests below calculate from, for instance 500 - 300 = 200 after
    // a paid roll.
    int32_t gems = 500;
    int32_t saves = 0;
    std::vector<Player::InventoryChangeEventArgs> withdrawals;
};

// Does nothing, and is there because the presenter's base class is built around a view. Its tasks
// are completed from the start.
class PurchaseTestsView final : public PurchaseTestsPsaNames::UI::Spending::IConfirmationView {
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

// One confirmation as it was asked. The strategy is kept as its description key, which is what
// differs between the ten-roll and other rolls.
struct PurchaseTestsAsked {
    int32_t price;
    std::string description;
    int32_t amount;
};

// Replaces the dialog: it notes the question and gives the preset answer at once, so no button
// handler has to be triggered.
class PurchaseTestsConfirmation final : public PurchaseTestsPsaNames::UI::Spending::ConfirmationPresenter {
public:
    PurchaseTestsConfirmation(std::vector<PurchaseTestsAsked>& asked, bool answer)
        : ConfirmationPresenter(std::make_shared<PurchaseTestsView>(), nullptr), m_asked(asked), m_answer(answer) {}
    Runtime::Task<bool> ShowAsync(
        int32_t price, std::shared_ptr<PurchaseTestsPsaNames::UI::Spending::ConfirmationStrategyBase> strategy,
        int32_t amount) override {
        m_asked.push_back({price, strategy->DescriptionTextKey(), amount});
        return Runtime::FromResult(m_answer);
    }

private:
    // Refers to the factory's list, so the questions remain readable after the presenter is gone.
    // The factory has to outlive its presenters.
    std::vector<PurchaseTestsAsked>& m_asked;
    bool m_answer;
};

class PurchaseTestsConfirmations final : public PurchaseTestsPsaNames::UI::IConfirmationPresenterFactory {
public:
    std::shared_ptr<PurchaseTestsPsaNames::UI::Spending::ConfirmationPresenter> Create() override {
        // The answer is copied into the presenter here, so a test has to set it before the roll
        // asks.
        return std::make_shared<PurchaseTestsConfirmation>(asked, answer);
    }
    std::vector<PurchaseTestsAsked> asked;
    bool answer = true;
};

class PurchaseTestsPsa final : public PurchaseTestsPsaNames::PaymentServiceActFeatureChecker {
public:
    // The base receives no services. The override below answers from the flag without needing
    // them.
    PurchaseTestsPsa() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return consent; }
    bool consent = false;
};

class PurchaseTestsConnection final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool popup, bool closable) override {
        // Kept in the order silent, popup, closable, which is how the paid roll test reads them.
        calls.push_back({silent, popup, closable});
        return Runtime::FromResult(online);
    }
    bool online = true;
    std::vector<std::vector<bool>> calls;
};

// Counts the connecting popups shown and still open; a popup closes at once.
class PurchaseTestsPopups final : public UI::IConnectingPopupStack {
public:
    class Popup final : public UI::IConnectingPopup {
    public:
        // The counter belongs to the stack, which must outlive its popups. The fixture's shared
        // pointer keeps it alive for the whole test.
        Popup(int32_t& open, bool failsToClose) : m_open(open), m_failsToClose(failsToClose) {}
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            // Lowered before the possible throw, so a popup that fails while closing still counts
            // as closed. What that case tests is the error, not the counter.
            --m_open;
            if (m_failsToClose) throw Runtime::InvalidOperationException("the popup is gone");
            // The condition holds from the start, so the closing wait ends at its first check.
            return std::make_shared<Engine::WaitUntil>([] { return true; });
        }

    private:
        int32_t& m_open;
        bool m_failsToClose;
    };
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext context) override {
        types.push_back(context.Type);
        ++open;
        // failsToClose is copied when the popup is shown, so changing it later has no effect on a
        // popup that is already open.
        return std::make_shared<Popup>(open, failsToClose);
    }
    std::vector<UI::ConnectionType> types;
    int32_t open = 0;
    bool failsToClose = false;
};

// Notes where the shop was opened from and completes at once, so the roll does not wait for a
// purchase of gems.
class PurchaseTestsGemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
    std::vector<Shop::IAPScreenEntryPointType> opened;
};

class PurchaseTestsQuests final : public SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        // Joined into one string so that a test can compare the whole call, for example "OpenChest
        // CostumeChest 3" for three rolls.
        calls.push_back(actionId + " " + argument + " " + std::to_string(count));
        return Runtime::CompletedTask();
    }
    std::vector<std::string> calls;
};

// Takes the place of the chest's reveal. It can be made to fail, which tests what survives an
// error that comes after the roll was paid for and answered.
class PurchaseTestsReveal final : public IFeaturedCostumeChestRewardsHandler {
public:
    Runtime::Task<void> GiveRewardAsync(CostumeChestRolls rolls, std::shared_ptr<RewardEvaluator> evaluator) override {
        // Noted before the failure is considered, so a failing reveal still shows what it was
        // given.
        revealed.push_back(rolls);
        lastEvaluator = evaluator;
        // The error travels in the returned task instead of being thrown by the call, so it
        // surfaces where the task is awaited.
        if (fails)
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException("boom")));
        return Runtime::CompletedTask();
    }
    std::vector<CostumeChestRolls> revealed;
    std::shared_ptr<RewardEvaluator> lastEvaluator;
    bool fails = false;
};

// Keeps the rewards together with the results they came from, so that a test can check that both
// lists match.
class PurchaseTestsHandout final : public ICostumeChestRewardsHandler {
public:
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, CostumeChestRollResults results) override {
        given.push_back({std::move(rewards), std::move(results)});
        return Runtime::CompletedTask();
    }
    std::vector<std::pair<Rewards::RewardList, CostumeChestRollResults>> given;
};

// A routine that ends without yielding a frame, used for the reward system's routines that play no
// part in a roll.
Engine::Routine PurchaseTestsNothing() { co_return; }

// Records the rewards registered as a list together with their source. The remaining members
// complete at once or return empty values, so a reward given by another way would not show up in
// `registered`.
class PurchaseTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = Rewards::RewardModels::RewardSource;
    void RegisterRewards(const Rewards::RewardList& rewards, Rewards::RewardSourceInfoPtr info) override {
        registered.push_back({rewards, std::move(info)});
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return PurchaseTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return PurchaseTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return PurchaseTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return PurchaseTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return PurchaseTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return PurchaseTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return PurchaseTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }

    std::vector<std::pair<Rewards::RewardList, Rewards::RewardSourceInfoPtr>> registered;
};

// The tier is inserted as raw JSON. A named tier therefore brings its own quotes, as in
// "\"Basic\"", while a bare 7 becomes a number and can stand for a tier that has no name.
std::string PurchaseTestsResultJson(const std::string& set, const std::string& tier, int32_t coins) {
    return R"({"CostumeId":{"SetId":{"Value":")" + set + R"("},"BirdId":{"Value":"DarEzid"},"EvolutionTierId":)" +
           tier + R"(},"ReplacementResourceAmount":)" + std::to_string(coins) + "}";
}

// Runs a real PurchaseController and a real roll client against the loopback server, with fakes
// for the wallet, the dialogs, the reveal and the hand-out. A test prepares the fakes and the
// server's answer, calls Run(), and then reads what the fakes recorded.
class CostumeChestPurchaseTest : public ::testing::Test {
protected:
    CostumeChestPurchaseTest() {
        // The members exist before this body runs, so the server is already listening and its port
        // is known.
        m_httpClient->SetBaseAddress(Runtime::Net::Uri(server.BaseAddress()));
        m_jsonClient = std::make_shared<::Brask::Commons::System::Net::Http::JsonClient>(
            m_httpClient, std::make_shared<::Brask::Commons::Testing::WireSettingsSerializer>(), "/ping");
        m_cache = std::make_shared<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository>(m_jsonClient);
        costumes.Build();
        // These two costumes go into the controller's inventory and are expected in the roll
        // request in this order. The reward factory looks at `hats` instead, which stays empty, so
        // "owned" is not owned as far as the factory can see.
        costumes.Own("owned", "DarEzid", CostumeEvolutionTier::Upgraded);
        costumes.Own("other", "Bird2");
        chest =
            Costumes::Testing::MakeEvent(PurchaseTestsEventModels::EventType::CostumeChestEvent,
                                         std::make_shared<PurchaseTestsEventModels::CostumeChestEventConfiguration>());
        costumes.events->events = {chest};
        ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(quests);
        // The handler captures this fixture, so its key is kept and the destructor removes it
        // again.
        m_gemsKey = bus->RegisterHandler<::Core::Player::Wallets::UpdateGemsVisually>(
            [this](const ::Core::Player::Wallets::UpdateGemsVisually& update) { gemDisplays.push_back(update); });
    }
    // Undoes what reaches beyond the fixture's own members. The service locator is shared by the
    // whole process, so quests left in it would be seen by the next test, and the bus handler must
    // go before gemDisplays is destroyed.
    ~CostumeChestPurchaseTest() override {
        bus->RemoveHandler<::Core::Player::Wallets::UpdateGemsVisually>(m_gemsKey);
        ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(nullptr);
        m_jsonClient->Dispose();
    }

    // Builds a new controller on the shared fakes with each call. Two rolls within one test
    // therefore use different controllers but the same wallet, server and logs.
    std::shared_ptr<PurchaseController> Make() {
        PurchaseControllerServices services;
        services.Wallet = wallet;
        // The real client: the request is serialized and sent over HTTP, so the tests can check
        // the path and the JSON that the server receives.
        services.RollClient = std::make_shared<Gateway::Clients::CostumeChestEventClient>(m_jsonClient, m_cache);
        services.RewardsHandler = handout;
        services.RevealHandler = reveal;
        services.Evaluator = std::make_shared<RewardEvaluator>(
            std::make_shared<PurchaseTestsEventModels::CostumeChestEventConfiguration>(),
            std::make_shared<Costumes::CostumeTierController>(costumes.tiers, costumes.released));
        services.CostumeService = costumes.controller;
        services.ChestRewardFactory = std::make_shared<RewardFactory>(hats, hats, rewardFactory);
        services.RewardSystem = rewardSystem;
        services.ConnectionChecker = connection;
        // The real analytics class, writing to the recording logger. The tests can thus check the
        // finished currency_change event, including the context taken from the free pull state.
        services.CoinsAnalytics = std::make_shared<DuplicateCoinsAnalytics>(
            std::make_shared<Analytics::CurrencyChangeEvent>(
                logger, logger, logger, Analytics::CurrencyChangeEventArgs{"CostumeChestShop", "SeasonalGacha"}),
            costumes.events, freePulls);
        services.PsaFeatureChecker = psa;
        services.Confirmations = confirmations;
        services.ConnectingPopups = popups;
        services.GemShop = gemShop;
        services.EventManager = bus;
        return std::make_shared<PurchaseController>(std::move(services));
    }

    // Runs frames until the roll has ended; its answer, or its error as thrown.
    bool Run(int32_t price, int32_t rollAmount) {
        Runtime::Task<bool> purchase = Make()->Purchase(chest->Id(), price, rollAmount);
        // A roll that never completes should fail its test after 20 seconds and not block the
        // whole run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!purchase.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            // The engine's frames have to be stepped by hand while the answer comes from another
            // thread over a socket. Waiting on the task without stepping would leave the
            // frame-driven parts standing still.
            m_loop.Step(0.1);
            std::this_thread::yield();
        }
        // Result() must not be reached with the task unfinished, so an expired deadline is
        // reported as an error of its own.
        if (!purchase.IsCompleted()) throw std::runtime_error("the purchase did not end");
        try {
            return purchase.Result();
        } catch (const Runtime::AggregateException& error) {
            // Result() wraps a failure in an AggregateException. Its first inner error is thrown
            // instead, so tests can name the type that was really raised, such as
            // InvalidOperationException.
            std::rethrow_exception(error.InnerExceptions().front());
        }
    }

    // Leaves the withdrawals unchecked on purpose of use by the refund test: there gems are taken
    // and given back, and the balance still equals gemsBefore.
    void ExpectNothingRolled(int32_t gemsBefore) {
        EXPECT_EQ(wallet->gems, gemsBefore);
        EXPECT_EQ(popups->open, 0);
        EXPECT_TRUE(quests->calls.empty());
        EXPECT_TRUE(rewardSystem->registered.empty());
        EXPECT_TRUE(reveal->revealed.empty());
        EXPECT_TRUE(handout->given.empty());
    }

    // Declared first, so it is built before the members below and destroyed after them.
    Engine::EngineLoop m_loop;
    PurchaseTestsServer server;
    Costumes::Testing::Costumes costumes;
    Events::LiveEventPtr chest;
    std::shared_ptr<PurchaseTestsWallet> wallet = std::make_shared<PurchaseTestsWallet>();
    std::shared_ptr<PurchaseTestsReveal> reveal = std::make_shared<PurchaseTestsReveal>();
    std::shared_ptr<PurchaseTestsHandout> handout = std::make_shared<PurchaseTestsHandout>();
    // The ownership the reward factory sees, separate from the inventory in `costumes` that fills
    // the request.
    std::shared_ptr<FakeHats> hats = std::make_shared<FakeHats>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewardFactory = CoinsAwareRewardFactory();
    std::shared_ptr<PurchaseTestsRewardSystem> rewardSystem = std::make_shared<PurchaseTestsRewardSystem>();
    std::shared_ptr<PurchaseTestsConnection> connection = std::make_shared<PurchaseTestsConnection>();
    std::shared_ptr<RecordingAnalyticsLogger> logger = std::make_shared<RecordingAnalyticsLogger>();
    std::shared_ptr<FakeFreePulls> freePulls = std::make_shared<FakeFreePulls>();
    std::shared_ptr<PurchaseTestsPsa> psa = std::make_shared<PurchaseTestsPsa>();
    std::shared_ptr<PurchaseTestsConfirmations> confirmations = std::make_shared<PurchaseTestsConfirmations>();
    std::shared_ptr<PurchaseTestsPopups> popups = std::make_shared<PurchaseTestsPopups>();
    std::shared_ptr<PurchaseTestsGemShop> gemShop = std::make_shared<PurchaseTestsGemShop>();
    std::shared_ptr<PurchaseTestsQuests> quests = std::make_shared<PurchaseTestsQuests>();
    // Taken from `costumes`, which therefore has to be declared earlier. The controller and the
    // fixture's gem handler share this bus.
    std::shared_ptr<GameStates::EventManager> bus = costumes.bus;
    std::vector<::Core::Player::Wallets::UpdateGemsVisually> gemDisplays;

private:
    std::shared_ptr<Runtime::Net::HttpClient> m_httpClient = std::make_shared<Runtime::Net::HttpClient>();
    std::shared_ptr<::Brask::Commons::System::Net::Http::JsonClient> m_jsonClient;
    std::shared_ptr<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository> m_cache;
    GameStates::EventHandlerKey m_gemsKey{};
};

// One roll for a price asks only where consent is required. The 5 and 10 rolls ask without it too,
// and the free roll does not ask even with it. Of the sizes tried, ten has its own text and five
// shares that of the single roll.
TEST_F(CostumeChestPurchaseTest, ThePaidRollsAskAsTheActAndTheirSizeRequire) {
    // The cases spend 100 + 100 + 900 + 450 + 0 = 1550 gems from one wallet, more than the 500 it
    // starts with.
    wallet->gems = 5000;
    server.Answer(200, R"({"Results":[)" + PurchaseTestsResultJson("hatA", "\"Basic\"", 0) + "]}");
    struct Case {
        bool consent;
        int32_t price;
        int32_t rolls;
        std::optional<std::string> asked;
    };
    for (const Case& c : {Case{false, 100, 1, std::nullopt}, Case{true, 100, 1, "SeasonalGacha-Chest-Tab"},
                          Case{false, 900, 10, "SG-PSA-Popup-SubHeader"},
                          Case{false, 450, 5, "SeasonalGacha-Chest-Tab"}, Case{true, 0, 1, std::nullopt}}) {
        // The list lives on in the factory across rolls, so it is emptied to let the count below
        // speak for this case alone.
        confirmations->asked.clear();
        psa->consent = c.consent;
        EXPECT_TRUE(Run(c.price, c.rolls));
        if (!c.asked) {
            EXPECT_TRUE(confirmations->asked.empty()) << c.price << " x" << c.rolls;
            // There is no entry to look at when nothing was asked, so the checks on asked[0] must
            // be skipped.
            continue;
        }
        ASSERT_EQ(confirmations->asked.size(), 1u) << c.price << " x" << c.rolls;
        EXPECT_EQ(confirmations->asked[0].description, *c.asked);
        EXPECT_EQ(confirmations->asked[0].price, c.price);
        EXPECT_EQ(confirmations->asked[0].amount, 0);
    }
}

TEST_F(CostumeChestPurchaseTest, ADeclinedConfirmationShowsAndSpendsNothing) {
    psa->consent = true;
    confirmations->answer = false;
    EXPECT_FALSE(Run(100, 1));
    // No popup was ever shown and no request sent, so the question comes before both.
    EXPECT_TRUE(popups->types.empty());
    EXPECT_TRUE(server.Requests().empty());
    ExpectNothingRolled(500);
}

// Follows one successful roll from the withdrawal through the request, the registration and the
// analytics to the reveal, the hand-out and the gem display.
TEST_F(CostumeChestPurchaseTest, APaidRollTakesTheGemsPostsTheRollAndHandsItsRewardsOut) {
    // Three results of different kinds: a hat without coins, then two that the server replaced
    // with 20 and 50 coins. They should become one costume and two coin rewards.
    server.Answer(200, R"({"Results":[)" + PurchaseTestsResultJson("hatA", "\"Basic\"", 0) + "," +
                           PurchaseTestsResultJson("owned", "\"Final\"", 20) + "," +
                           PurchaseTestsResultJson("hatB", "\"Upgraded\"", 50) + "]}");
    EXPECT_TRUE(Run(300, 3));

    ASSERT_EQ(wallet->withdrawals.size(), 1u);
    const Player::InventoryChangeEventArgs& withdrawal = wallet->withdrawals[0];
    EXPECT_EQ(withdrawal.HardCurrencyDelta, 300);
    EXPECT_EQ(withdrawal.Type, Player::InventoryChangeType::CostumeChest);
    EXPECT_EQ(withdrawal.CurrencyType, Player::InventoryChangeCurrencyType::Gems);
    EXPECT_EQ(withdrawal.Details, chest->Id().ToString());
    EXPECT_EQ(withdrawal.OriginalSource, "");
    EXPECT_EQ(withdrawal.CurrencyDetails.value_or(""), "MultiRollGemPrice");
    EXPECT_EQ(withdrawal.Context.value_or(""), "CostumeChestShop");
    EXPECT_EQ(wallet->gems, 200);

    const auto requests = server.Requests();
    // Three rolls make one POST, with their number in the body. A request per roll would fail
    // here.
    ASSERT_EQ(requests.size(), 1u);
    const std::string prefix = "POST /game/1/events/costume_chest/roll ";
    // rfind with position 0 looks for the prefix at the start alone, so 0 means the recorded line
    // begins with it. The rest of the line is the JSON body.
    ASSERT_EQ(requests[0].rfind(prefix, 0), 0u) << requests[0];
    const auto body = nlohmann::json::parse(requests[0].substr(prefix.size()));
    EXPECT_EQ(body["NumRolls"], 3);
    // The inventory is sent along with the roll, so the server can tell which costumes are already
    // owned.
    ASSERT_EQ(body["OwnedCostumes"].size(), 2u);
    EXPECT_EQ(body["OwnedCostumes"][0]["SetId"]["Value"], "owned");
    EXPECT_EQ(body["OwnedCostumes"][1]["SetId"]["Value"], "other");
    // One check for the whole purchase, not silent, with a popup that cannot be closed.
    EXPECT_EQ(connection->calls, (std::vector<std::vector<bool>>{{false, true, false}}));
    EXPECT_EQ(popups->types, (std::vector<UI::ConnectionType>{UI::ConnectionType::InternetConnection}));
    EXPECT_EQ(popups->open, 0);

    ASSERT_EQ(rewardSystem->registered.size(), 1u);
    // Both names refer into the recorded entry. `registered` is compared with the hand-out's list
    // further down.
    const auto& [registered, source] = rewardSystem->registered[0];
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[0]->RewardType(), RewardType::Costume);
    EXPECT_EQ(registered[1]->RewardType(), RewardType::DuplicateCostumeCoins);
    EXPECT_EQ(registered[2]->Amount(), 50);
    EXPECT_EQ(source->Source(), RewardSource::CostumeChest);
    EXPECT_EQ(source->Details(), chest->Id().ToString());
    EXPECT_EQ(source->Context(), "CostumeChestShop");
    EXPECT_EQ(quests->calls, (std::vector<std::string>{"OpenChest CostumeChest 3"}));

    const auto coins = logger->Named("currency_change");
    ASSERT_EQ(coins.size(), 1u);
    // The coins of both replaced results are summed into one event: 20 + 50 = 70. The 300 gems of
    // the price are not part of it.
    EXPECT_EQ(FieldOf(*coins[0], "delta_gems"), "70");
    EXPECT_EQ(FieldOf(*coins[0], "delta_gems_context"), "MultiRollGemPrice");

    ASSERT_EQ(reveal->revealed.size(), 1u);
    EXPECT_EQ(reveal->revealed[0].size(), 3u);
    EXPECT_NE(reveal->lastEvaluator, nullptr);
    ASSERT_EQ(handout->given.size(), 1u);
    // The hand-out receives the list that was registered before, so both steps deal with the same
    // three rewards.
    EXPECT_EQ(handout->given[0].first, registered);
    EXPECT_EQ(handout->given[0].second.size(), 3u);
    ASSERT_EQ(gemDisplays.size(), 1u);
    // The display is set to the balance left after the spend, 500 - 300 = 200. From and To are
    // equal, so the counter has no distance to run.
    EXPECT_EQ(gemDisplays[0].From, 200);
    EXPECT_EQ(gemDisplays[0].To, 200);
    EXPECT_EQ(gemDisplays[0].Mode, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute);
}

TEST_F(CostumeChestPurchaseTest, AFreePullWithdrawsNothingAndStillRolls) {
    // These two values reappear in the analytics context, as "FreePull_1_2" with the used count
    // first and the day second.
    freePulls->used = 1;
    freePulls->day = 2;
    // The result carries 10 coins so that there is a coin gain for the currency event to report.
    server.Answer(200, R"({"Results":[)" + PurchaseTestsResultJson("hatA", "\"Basic\"", 10) + "]}");
    // A price of 0 is what makes this the free path: no withdrawal is requested, not even one of
    // zero gems.
    EXPECT_TRUE(Run(0, 1));
    EXPECT_TRUE(wallet->withdrawals.empty());
    EXPECT_TRUE(confirmations->asked.empty());
    EXPECT_EQ(server.Requests().size(), 1u);
    ASSERT_EQ(logger->Named("currency_change").size(), 1u);
    EXPECT_EQ(FieldOf(*logger->Named("currency_change")[0], "delta_gems_context"), "FreePull_1_2");
}

// With 50 gems for a price of 100 the player is led to the gem shop and the purchase answers
// false. Nothing is sent to the server, so there is no roll to undo.
TEST_F(CostumeChestPurchaseTest, TooFewGemsOpenTheGemShopAndRollNothing) {
    wallet->gems = 50;
    EXPECT_FALSE(Run(100, 1));
    EXPECT_EQ(gemShop->opened,
              (std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::SeasonalGacha}));
    // Pins the number behind the entry point, so that inserting or reordering enum values is
    // noticed here.
    EXPECT_EQ(static_cast<int32_t>(Shop::IAPScreenEntryPointType::SeasonalGacha), 35);
    EXPECT_TRUE(server.Requests().empty());
    ExpectNothingRolled(50);
}

TEST_F(CostumeChestPurchaseTest, OfflineTheRollEndsBeforeAnySpend) {
    connection->online = false;
    EXPECT_FALSE(Run(100, 1));
    // The balance alone could also be the outcome of a refund. The empty list shows that no gems
    // were requested at all.
    EXPECT_TRUE(wallet->withdrawals.empty());
    EXPECT_TRUE(server.Requests().empty());
    ExpectNothingRolled(500);
}

// Covers two ways of getting no answer: the server reports an error, and then no server can be
// reached. In both the purchase answers false, and the gems withdrawn beforehand return.
TEST_F(CostumeChestPurchaseTest, ARollWithoutAnAnswerGivesThePriceBack) {
    TestSupport::ExpectLoggedErrors expected("gems are given back");
    EngineTests::LogCapture log;
    server.Answer(500, R"({"error":"down"})");
    EXPECT_FALSE(Run(100, 1));
    // 500 - 100 + 100 = 500, with no reward registered and no quest progress counted for a roll
    // that brought nothing.
    ExpectNothingRolled(500);
    EXPECT_EQ(wallet->saves, 1);
    ASSERT_EQ(gemDisplays.size(), 1u);
    // The display is updated after a refund too, and shows the restored balance.
    EXPECT_EQ(gemDisplays[0].To, 500);

    // Closes the port, so the next roll fails at the connection and not with an HTTP status.
    server.Stop();
    EXPECT_FALSE(Run(100, 10));
    ExpectNothingRolled(500);
    // The counts cover both rolls of this test: two withdrawals, two refunds and one logged error
    // for each.
    EXPECT_EQ(wallet->withdrawals.size(), 2u);
    EXPECT_EQ(wallet->saves, 2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

TEST_F(CostumeChestPurchaseTest, AResultNoRewardStandsForIsSkippedAndTheOthersAreHandedOut) {
    TestSupport::ExpectLoggedErrors expected("A roll result is skipped");
    EngineTests::LogCapture log;
    // The middle result has the tier number 7, which no reward stands for. It sits between two
    // good ones to show that those after it are still processed.
    server.Answer(200, R"({"Results":[)" + PurchaseTestsResultJson("hatA", "\"Basic\"", 0) + "," +
                           PurchaseTestsResultJson("hatB", "7", 0) + "," +
                           PurchaseTestsResultJson("hatC", "\"Final\"", 0) + "]}");
    EXPECT_TRUE(Run(300, 3));
    ASSERT_EQ(rewardSystem->registered.size(), 1u);
    EXPECT_EQ(rewardSystem->registered[0].first.size(), 2u);
    ASSERT_EQ(handout->given.size(), 1u);
    // The result is dropped from the results as well as from the rewards. Both lists keep two
    // entries, so the same index still means the same roll: hatA, then hatC.
    ASSERT_EQ(handout->given[0].second.size(), 2u);
    EXPECT_EQ(handout->given[0].second[0].CostumeId.SetId.Value, "hatA");
    EXPECT_EQ(handout->given[0].second[1].CostumeId.SetId.Value, "hatC");
    EXPECT_EQ(reveal->revealed[0].size(), 2u);
    // The logged error names the skipped costume, which is the one trace of it left after the
    // roll.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "hatB"));
}

// The reveal comes after the registration, so its error cannot take the reward away. The hand-out
// follows the reveal and is therefore not reached.
TEST_F(CostumeChestPurchaseTest, AFailingRevealKeepsTheRegisteredRewardsAndClosesThePopup) {
    server.Answer(200, R"({"Results":[)" + PurchaseTestsResultJson("hatA", "\"Basic\"", 0) + "]}");
    reveal->fails = true;
    // The error reaches the caller and is not turned into a false answer, which elsewhere means
    // that nothing was rolled.
    EXPECT_THROW(Run(100, 1), Runtime::InvalidOperationException);
    EXPECT_EQ(rewardSystem->registered.size(), 1u);
    EXPECT_EQ(popups->open, 0);
    // The price stays spent, 500 - 100 = 400: the server has answered and the reward is
    // registered, so a refund would give the player both.
    EXPECT_EQ(wallet->gems, 400);
    EXPECT_TRUE(handout->given.empty());
}

// Closing the popup throws after the server has answered. The reward is still found registered, so
// registration must not depend on the popup closing without error.
TEST_F(CostumeChestPurchaseTest, APopupThatFailsToCloseAfterTheRollLosesNoReward) {
    server.Answer(200, R"({"Results":[)" + PurchaseTestsResultJson("hatA", "\"Basic\"", 0) + "]}");
    // Set before the roll starts, as the popup copies the flag when it is shown.
    popups->failsToClose = true;
    EXPECT_THROW(Run(100, 1), Runtime::InvalidOperationException);
    ASSERT_EQ(rewardSystem->registered.size(), 1u);
    EXPECT_EQ(rewardSystem->registered[0].first.size(), 1u);
}

TEST_F(CostumeChestPurchaseTest, CanPurchaseComparesTheWalletsGems) {
    auto controller = Make();
    // Changed after the controller was built, so the comparison has to ask the wallet and not a
    // stored balance.
    wallet->gems = 100;
    // The limit is inclusive: 100 gems are enough for a price of 100 but not for 101.
    EXPECT_TRUE(controller->CanPurchase(100));
    EXPECT_FALSE(controller->CanPurchase(101));
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::Testing
