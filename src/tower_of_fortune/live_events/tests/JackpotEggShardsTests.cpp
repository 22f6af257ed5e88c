// The jackpot egg shards event: its loot-table shards, the shards inventory and the pick rules.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/routines/Routine.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"
#include "commons/system/ServiceLocator.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsWidgets.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards {
namespace {

namespace Models = GameServer::Common::Models;
using Models::Rewards::RewardSource;
using Models::Rewards::RewardType;
using Testing::MakeReward;

// Has no co_await, so a caller that runs it gets straight to the end. The co_return is what makes
// the function a coroutine at all.
Engine::Routine JackpotEggShardsTestsNothing() { co_return; }

// The reward factory's shards and eggs: plain rewards of the type and amount asked for.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> ShardsRewardFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    // The fake's behaviour is set through callbacks, which the caller can still replace because
    // the factory comes back as its concrete type.
    auto factory = std::make_shared<Fake>();
    // The entry point decides the answer: Data and TryCreate give null, Typed and
    // IgnoringReplacements build a reward, and any other entry throws. A typed request for 8
    // shards therefore comes back as a plain reward of that type with amount 8.
    factory->build = [](const Fake::Call& call) -> Rewards::RewardPtr {
        if (call.entry == Fake::Entry::Data || call.entry == Fake::Entry::TryCreate) return nullptr;
        // Throws instead of returning null, so code that starts using another entry point is
        // noticed at the call and not later through an empty reward.
        if (call.entry != Fake::Entry::Typed && call.entry != Fake::Entry::IgnoringReplacements)
            throw Runtime::NotSupportedException();
        return MakeReward(call.type, call.amount);
    };
    factory->buildList = [](const std::vector<Rewards::RewardData>&, RewardSource) { return Rewards::RewardList(); };
    // Merging and subtracting are refused: these tests expect separate rewards, for example three
    // eggs of amount 1 and not one egg of amount 3.
    factory->merge = [](const Rewards::RewardPtr&, const Rewards::RewardPtr&) -> Rewards::RewardPtr {
        throw Runtime::NotSupportedException();
    };
    factory->subtract = [](const Rewards::RewardPtr&, int32_t) -> Rewards::RewardPtr {
        throw Runtime::NotSupportedException();
    };
    return factory;
}

// The identifiers of the rewards asked for without replacements.
std::vector<std::string> JackpotEggShardsTestsEggIds(const Rewards::Testing::FakeRewardFactory& factory) {
    // Ids come out in call order with duplicates kept, so three requests for one egg give three
    // equal strings. A call whose data has no "Identifier", or holds one that is not a string, is
    // skipped, which can make the list shorter than the number of calls.
    std::vector<std::string> ids;
    for (const auto& call : factory.CallsOf(Rewards::Testing::FakeRewardFactory::Entry::IgnoringReplacements))
        if (auto found = call.data.find("Identifier"); found != call.data.end())
            if (auto id = found->second.As<std::string>()) ids.push_back(*id);
    return ids;
}

// Stands in for the reward queue. Only RegisterReward keeps anything; the other operations do
// nothing and return finished tasks, empty routines, false or an empty list.
class QueueRecorder final : public Rewards::IRewardSystem {
public:
    // Each reward with the `first` flag it was registered with, in the order of registration.
    std::vector<std::pair<Rewards::RewardPtr, bool>> registered;
    void RegisterReward(Rewards::RewardPtr reward, Rewards::RewardSourceInfoPtr, bool first) override {
        registered.emplace_back(std::move(reward), first);
    }
    // Drops the batch without recording it, so rewards registered this way would not show up in
    // `registered`.
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return JackpotEggShardsTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return JackpotEggShardsTestsNothing();
    }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return JackpotEggShardsTestsNothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return JackpotEggShardsTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return JackpotEggShardsTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return JackpotEggShardsTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return JackpotEggShardsTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }
};

// Hands out the one factory it was built with, so the calls recorded by the fake can be read after
// the code under test has used it.
struct FactoryProvider final : Rewards::IRewardFactoryProvider {
    std::shared_ptr<Rewards::IRewardFactory> held;
    explicit FactoryProvider(std::shared_ptr<Rewards::IRewardFactory> value) : held(std::move(value)) {}
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return held; }
};
// The same for the reward system: the test keeps its own pointer to the recorder and sees what was
// queued through this provider.
struct SystemProvider final : Rewards::IRewardSystemProvider {
    std::shared_ptr<Rewards::IRewardSystem> held;
    explicit SystemProvider(std::shared_ptr<Rewards::IRewardSystem> value) : held(std::move(value)) {}
    std::shared_ptr<Rewards::IRewardSystem> Get() override { return held; }
};

// The one running event's configuration, answered without an event fetcher.
class JackpotEggShardsTestsFixedConfiguration final : public JackpotEggShardsConfigurationProvider {
public:
    // The base class needs an event fetcher and a clock. It gets a fetcher that finds nothing and
    // a fake time, while the overrides below answer from the public fields.
    JackpotEggShardsTestsFixedConfiguration()
        : JackpotEggShardsConfigurationProvider(
              [] { return nullptr; },
              std::make_shared<Tezra::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime())) {}
    // Shared and changeable: GetConfig returns this same object, so a test can alter the threshold
    // or the drops after the objects that use the provider are built.
    std::shared_ptr<JackpotEggShardsEventConfiguration> config = std::make_shared<JackpotEggShardsEventConfiguration>();
    Runtime::DateTime endDate{638'000'000'123'456'789};
    // Answers both running questions, so this configuration cannot describe an event that is in
    // its grace period.
    bool running = true;
    std::shared_ptr<const JackpotEggShardsEventConfiguration> GetConfig() override { return config; }
    Runtime::DateTime GetEventEndDate() override { return endDate; }
    bool IsRunning() override { return running; }
    bool IsRunningNotInGrace() override { return running; }
};

// Keeps the shard count in a plain field in place of the persistent store. Tests set it as the
// starting amount and read it back as the result.
class StoredShards final : public JackpotEggShardsPersistentDataController {
public:
    explicit StoredShards(std::shared_ptr<JackpotEggShardsConfigurationProvider> provider)
        : JackpotEggShardsPersistentDataController(std::move(provider)) {}
    int32_t shards = 0;
    int32_t GetCollectedShards() override { return shards; }
    void SetCollectedShards(int32_t value) override { shards = value; }
};

// The base gets a null dependency, which the overridden send does not touch. It notes the amount
// in place of sending an event.
class RecordingAnalytics final : public Analytics::JackpotEggShardsAnalytics {
public:
    RecordingAnalytics() : JackpotEggShardsAnalytics(nullptr) {}
    std::vector<int32_t> sent;
    void SendCurrencyChangedEvent(int32_t addedAmount) override { sent.push_back(addedAmount); }
};

// Floors 5, 10 and 15 carry six hard currency pairs each, with tiers 1 to 6 and the amount equal
// to the tier. No shards are in the table at the start, so any found later were put there by the
// modifier.
std::vector<FloorRewardInfo> LootTable() {
    std::vector<FloorRewardInfo> table;
    for (int32_t floor : {5, 10, 15}) {
        FloorRewardInfo entry{floor, {}};
        // Tier and position differ by one: tier 1 sits at index 0, tier 6 at index 5.
        for (int32_t tier = 1; tier <= 6; ++tier)
            entry.RewardTierPairs.push_back({MakeReward(RewardType::HardCurrency, tier), tier, nullptr});
        table.push_back(std::move(entry));
    }
    // A floor that exists but has no pairs to replace, for the edge case where a drop names it.
    table.push_back(FloorRewardInfo{20, {}});
    return table;
}

// Packs floor and position into one number, floor * 100 + index: shards in the fifth pair of floor
// 15 give 1504. The index stays below 100 here, so `% 100` recovers it. Results follow the table's
// order.
std::vector<int32_t> ShardPairs(const std::vector<FloorRewardInfo>& table) {
    std::vector<int32_t> positions;
    for (const FloorRewardInfo& entry : table)
        for (size_t i = 0; i < entry.RewardTierPairs.size(); ++i)
            if (entry.RewardTierPairs[i].Reward->RewardType() == RewardType::JackpotEggShards)
                positions.push_back(entry.Floor * 100 + static_cast<int32_t>(i));
    return positions;
}

// The placement has to depend on the event's end date alone, so that a player who reopens the
// tower finds the shards where they were. One modifier and one generator serve both openings to
// show that earlier draws leave no trace.
TEST(JackpotEggShardsLootTableModifierTest, EveryOpeningOfOneEventPutsTheShardsIntoTheSamePairs) {
    auto factory = ShardsRewardFactory();
    // A real generator, because a scripted one with a constant answer would give equal placements
    // even if the seed were ignored.
    auto random = std::make_shared<Tezra::Commons::System::RandomAdapter>(
        std::make_shared<Tezra::Commons::System::SystemRandom>());
    JackpotEggShardsLootTableModifier modifier(random, std::make_shared<FactoryProvider>(factory));
    // Each entry is floor, drop chance, shard amount and tier. The first one puts 3 shards of tier
    // 9 on floor 5; tier 9 is not in the table, so it can only have come from the drop.
    const std::vector<JackpotEggShardsDropInfo> drops{{5, 40, 3, 9}, {15, 40, 8, 11}, {20, 40, 1, 1}, {30, 40, 1, 1}};
    const Runtime::DateTime end{638'000'000'123'456'789};

    std::vector<FloorRewardInfo> first = LootTable();
    modifier.ModifyLootTable(end, drops, first);
    (void)random->Next(0, 1000);  // draws in between do not matter
    // Starts from a fresh table, since the first one already holds shards and was changed in
    // place.
    std::vector<FloorRewardInfo> second = LootTable();
    modifier.ModifyLootTable(end, drops, second);

    const std::vector<int32_t> pairs = ShardPairs(first);
    ASSERT_EQ(pairs.size(), 2u);  // floor 20 has no pairs, floor 30 no entry
    EXPECT_EQ(ShardPairs(second), pairs);
    // ShardPairs walks the table in order, so its first entry belongs to floor 5, the table's
    // first element. A value of 502 would mean index 2.
    const RewardTierPair& onFive = first[0].RewardTierPairs[static_cast<size_t>(pairs[0] % 100)];
    EXPECT_EQ(onFive.Tier, 9);
    EXPECT_EQ(onFive.Reward->Amount(), 3);
    // The seed folds the 64-bit tick count into 32 bits by combining the low and high halves with
    // exclusive or. A tick count of 2^33 + 5 has the halves 5 and 2 and gives 7.
    EXPECT_EQ(JackpotEggShardsLootTableModifier::SeedOf(end),
              static_cast<int32_t>(static_cast<uint32_t>(end.Ticks()) ^ static_cast<uint32_t>(end.Ticks() >> 32)));
}

// The real inventory handler on recorded or in-memory services. The handler comes last because its
// initializer uses the members above it, and members are built in the order of declaration.
struct InventoryFixture {
    std::shared_ptr<JackpotEggShardsTestsFixedConfiguration> configuration =
        std::make_shared<JackpotEggShardsTestsFixedConfiguration>();
    std::shared_ptr<StoredShards> stored = std::make_shared<StoredShards>(configuration);
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = ShardsRewardFactory();
    std::shared_ptr<QueueRecorder> queue = std::make_shared<QueueRecorder>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    JackpotEggShardsInventoryHandler handler{std::make_shared<SystemProvider>(queue),
                                             std::make_shared<FactoryProvider>(factory), configuration, stored,
                                             analytics};

    // Runs after the handler is built. That is early enough, as the handler holds the provider and
    // the provider returns this same configuration object.
    InventoryFixture() {
        configuration->config->EggId = "golden_egg";
        // Ten shards make one egg; the figures in the tests below rest on this threshold.
        configuration->config->ShardsAmount = 10;
    }
};

// 9 stored and 25 added make 34 shards: three full sets of ten become eggs, and the remaining 4
// are stored.
TEST(JackpotEggShardsInventoryHandlerTest, EveryFullSetBecomesAnEggQueuedFirst) {
    InventoryFixture fixture;
    fixture.stored->shards = 9;
    EXPECT_EQ(fixture.handler.ConsumeShards(25, nullptr), 3);
    EXPECT_EQ(fixture.stored->shards, 4);
    ASSERT_EQ(fixture.queue->registered.size(), 3u);
    // Each set is queued as its own egg of amount 1, with `first` set on all three.
    for (const auto& [egg, first] : fixture.queue->registered) {
        EXPECT_EQ(egg->RewardType(), RewardType::Jackpot);
        EXPECT_EQ(egg->Amount(), 1);
        EXPECT_TRUE(first);
    }
    // The eggs are asked for without replacements, once per set, each time with the configured egg
    // id.
    EXPECT_EQ(JackpotEggShardsTestsEggIds(*fixture.factory),
              (std::vector<std::string>{"golden_egg", "golden_egg", "golden_egg"}));
    // Analytics hears once about the 25 shards that were added, not about the total of 34 or the 4
    // left over.
    EXPECT_EQ(fixture.analytics->sent, (std::vector<int32_t>{25}));
}

// The set count cannot be found by dividing by zero, so a threshold of 0 must be handled apart.
// The shards are still added, 7 + 8 = 15, and nothing is queued.
TEST(JackpotEggShardsInventoryHandlerTest, AThresholdOfZeroGivesNoEggAndKeepsTheShards) {
    InventoryFixture fixture;
    fixture.configuration->config->ShardsAmount = 0;
    fixture.stored->shards = 7;
    EXPECT_EQ(fixture.handler.ConsumeShards(8, nullptr), 0);
    EXPECT_EQ(fixture.stored->shards, 15);
    EXPECT_TRUE(fixture.queue->registered.empty());
}

// 7 stored and 8 consumed make 15: one egg, with 5 left. The reward keeps these figures as fields,
// so the hand-out can show the way from the old amount to the new one.
TEST(JackpotEggShardsRewardTest, ConsumingReportsTheHandoutFigures) {
    InventoryFixture fixture;
    fixture.stored->shards = 7;
    // Shares ownership with an empty pointer, so it refers to the handler without ever deleting
    // it. The handler is a member of the fixture, which therefore has to outlive the reward.
    auto handler = std::shared_ptr<IJackpotEggShardsInventoryHandler>(std::shared_ptr<void>(), &fixture.handler);
    auto reward = std::make_shared<JackpotEggShardsReward>(8, "Egg Shards", handler);
    bool consumed = false;
    reward->Consume(nullptr, [&consumed](Rewards::RewardPtr, bool) { consumed = true; });
    EXPECT_TRUE(consumed);
    EXPECT_EQ(reward->PreviousAmount, 7);
    EXPECT_EQ(reward->CurrentAmount, 5);
    EXPECT_EQ(reward->ShardsThreshold, 10);
    EXPECT_EQ(reward->ReceivedEggs, 1);

    // After the event: nothing stored, no callback.
    fixture.configuration->running = false;
    // A new reward on the same handler, with the flag reset, so the figures and the callback of
    // the first one cannot be mistaken for its own.
    auto late = std::make_shared<JackpotEggShardsReward>(8, "Egg Shards", handler);
    consumed = false;
    late->Consume(nullptr, [&consumed](Rewards::RewardPtr, bool) { consumed = true; });
    EXPECT_FALSE(consumed);
    // Still the 5 from the first reward; adding the late 8 would have made 13 and paid out another
    // egg.
    EXPECT_EQ(fixture.stored->shards, 5);
}

// Gives the same answer to every integer draw, whatever the range, and ignores the seed. A test
// sets `answer` just before the step that rolls.
class JackpotEggShardsTestsScriptedRandom final : public Tezra::Commons::System::IRandom {
public:
    int32_t answer = 0;
    double NextDouble() override { return 0; }
    int32_t Next(int32_t) override { return answer; }
    int32_t Next(int32_t, int32_t) override { return answer; }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

// Answers at once that no repick was taken, so the repicker can be built without a popup.
struct JackpotEggShardsTestsNoPopup final : Repick::IRezidEdUrereruRepickPopupLauncher {
    Runtime::Task<bool> LaunchAsync(int32_t) override { return Runtime::FromResult(false); }
};

// Five reward cards, the shards at index 3.
CardSelectionContext JackpotEggShardsTestsHand(int32_t picked) {
    CardSelectionContext selection;
    selection.CardContentListAtTimeOfSelect = std::make_shared<Cards::CardList>();
    for (int32_t i = 0; i < 5; ++i) {
        auto card = std::make_shared<Cards::RewardCard>();
        // The amount equals the card's first position, which lets a test tell by the amount which
        // card ended up under the pick. The shards are amount 3.
        card->SetReward(MakeReward(i == 3 ? RewardType::JackpotEggShards : RewardType::HardCurrency, i));
        selection.CardContentListAtTimeOfSelect->push_back(card);
    }
    selection.SelectedCardIndex = picked;
    return selection;
}

// Reads the card now at the picked index. The cast is unchecked and the index is not tested, so
// the hand must consist of reward cards and the pick must lie inside it.
int32_t PickedAmount(const CardSelectionContext& selection) {
    const auto& card = static_cast<const Cards::RewardCard&>(
        *(*selection.CardContentListAtTimeOfSelect)[static_cast<size_t>(selection.SelectedCardIndex)]);
    return card.Reward()->Amount();
}

// The event with real swapper, modifier and repicker. Swapper and modifier share one scripted
// roll, so setting `roll->answer` decides the card roll directly.
struct EventFixture {
    std::shared_ptr<JackpotEggShardsTestsFixedConfiguration> configuration =
        std::make_shared<JackpotEggShardsTestsFixedConfiguration>();
    std::shared_ptr<JackpotEggShardsTestsScriptedRandom> roll = std::make_shared<JackpotEggShardsTestsScriptedRandom>();
    JackpotEggShardsEvent event{
        configuration, std::make_shared<CardSwap::CardRewardSwapper>(roll), nullptr,
        std::make_shared<JackpotEggShardsLootTableModifier>(roll,
                                                            std::make_shared<FactoryProvider>(ShardsRewardFactory())),
        std::make_shared<Repick::RezidEdUrereruRepicker>(std::make_shared<JackpotEggShardsTestsNoPopup>())};

    EventFixture() {
        // One drop: floor 7, chance 40, 5 shards of tier 3. The other floors have no drop info.
        configuration->config->DropInfo = {{7, 40, 5, 3}};
        Models::Events::TofEventRepickConfiguration repick;
        repick.RepickGemPrice = std::vector<int32_t>{10};
        // Repicks are open from floor 2 to floor 8, so floor 7 lies inside and floor 9 outside.
        repick.RepickMinFloor = 2;
        repick.RepickMaxFloor = 8;
        configuration->config->Repick = repick;
    }
};

// A draw of 39 is below the chance of 40 and wins. The shards move from index 3 to the picked
// index 1, so the amount read there is 3. Floor 7 would allow a repick, but a pick that already
// holds the shards gets none.
TEST(JackpotEggShardsEventTest, AWonRollHandsTheShardsOverAndOffersNoRepick) {
    EventFixture fixture;
    fixture.roll->answer = 39;
    CardSelectionContext selection = JackpotEggShardsTestsHand(1);
    fixture.event.ModifyCardSelection(7, selection);
    EXPECT_EQ(PickedAmount(selection), 3);
    EXPECT_FALSE(fixture.event.CanRepick(selection, 7));
}

// A draw of 40 is no longer below the chance of 40, which makes it the smallest losing draw. The
// pick keeps its own card, amount 1, and the missed shards are what opens the repick.
TEST(JackpotEggShardsEventTest, ALostRollKeepsThePickAndOffersARepickInsideTheFloors) {
    EventFixture fixture;
    fixture.roll->answer = 40;
    CardSelectionContext selection = JackpotEggShardsTestsHand(1);
    fixture.event.ModifyCardSelection(7, selection);
    EXPECT_EQ(PickedAmount(selection), 1);
    EXPECT_TRUE(fixture.event.CanRepick(selection, 7));
    EXPECT_FALSE(fixture.event.CanRepick(selection, 9));
    // A floor without drop info rolls nothing.
    CardSelectionContext other = JackpotEggShardsTestsHand(1);
    // The lowest draw would win against any chance above 0, so an unchanged pick on floor 6 shows
    // that the missing drop info stopped the swap.
    fixture.roll->answer = 0;
    fixture.event.ModifyCardSelection(6, other);
    EXPECT_EQ(PickedAmount(other), 1);
}

// The jackpot egg controller the intro asks for the egg's rewards.
class IntroEggs final : public Rewards::JackpotEgg::IJackpotEggController {
public:
    // Writes the flag into the recorded text, so one comparison checks both the id and whether the
    // rainbow swap was asked for.
    Rewards::RewardList GetJackpotRewards(const std::string& id, bool swapAllFeathersToRainbow) override {
        asked.push_back(id + (swapAllFeathersToRainbow ? " rainbow" : ""));
        return {MakeReward(RewardType::HardCurrency, 5), MakeReward(RewardType::HardCurrency, 7)};
    }
    int32_t GetJackpotEggIndex() override { return 0; }
    int32_t GetDailyJackpotRewardAmount() override { return 0; }
    Rewards::RewardList GetDailyJackpotRewards(bool) override { return {}; }
    void RefreshRandomDailyJackpotRewardIndex() override {}
    int32_t GetRandomJackpotRewardIndex() override { return 0; }
    std::vector<std::string> asked;
};

class JackpotEggShardsIntroTest : public EngineTests::EngineTest {
protected:
    // The initializer reaches the egg controller through the global service locator. `eggs` is
    // already built here, as member initializers run before the constructor's body; the destructor
    // clears the service so later tests do not find it.
    JackpotEggShardsIntroTest() { ::ServiceLocator<Rewards::JackpotEgg::IJackpotEggController>::SetService(eggs); }
    ~JackpotEggShardsIntroTest() override {
        ::ServiceLocator<Rewards::JackpotEgg::IJackpotEggController>::SetService(nullptr);
    }
    // Only the label is wired; the bar's graphic stays unset. The object is switched off, so a
    // test that finds it active knows the widget turned it on.
    UI::JackpotEggShardsProgressBar* Bar(const std::string& name) {
        auto* bar = MakeWith<UI::JackpotEggShardsProgressBar>(name);
        bar->amountLabel = Engine::Ref<Engine::Widgets::Label>(MakeWith<Engine::Widgets::Label>(name + " label"));
        bar->GameObject()->SetActive(false);
        return bar;
    }
    // Uses the real widget provider, which searches the scenes, and a handler pointer that owns
    // nothing. The fixture keeps the handler alive for as long as the initializer is used.
    UI::JackpotEggShardsToFWidgetInitializer Initializer() {
        return UI::JackpotEggShardsToFWidgetInitializer(
            std::make_shared<UI::JackpotEggShardsToFWidgetProvider>(), std::make_shared<Rewards::JackpotEggProvider>(),
            std::shared_ptr<JackpotEggShardsInventoryHandler>(std::shared_ptr<void>(), &inventory.handler));
    }

    std::shared_ptr<IntroEggs> eggs = std::make_shared<IntroEggs>();
    InventoryFixture inventory;
};

// The widget and both bars start inactive, so the initializer has to find the widget in that state
// and then show all of it.
TEST_F(JackpotEggShardsIntroTest, TheIntroShowsTheEggAndEveryBarWithTheStoredShards) {
    inventory.stored->shards = 7;
    auto* intro = MakeWith<RezidEdUrereruIntroPopup>("intro");
    Engine::GameObject* info = Make("info");
    intro->SetInfoContentObject(info);
    auto* widget = MakeWith<UI::JackpotEggShardsToFWidget>("shards widget");
    widget->progressBars = {Engine::Ref<UI::JackpotEggShardsProgressBar>(Bar("top")),
                            Engine::Ref<UI::JackpotEggShardsProgressBar>(Bar("bottom"))};
    widget->GameObject()->SetActive(false);

    Initializer().Initialize(*intro->GameObject(), "golden_egg");

    EXPECT_FALSE(info->ActiveSelf()) << "the intro's own info content is switched off";
    EXPECT_TRUE(widget->GameObject()->ActiveSelf()) << "found although inactive, and shown";
    // Asked exactly once, and without the " rainbow" suffix, which means the feather swap was not
    // requested.
    EXPECT_EQ(eggs->asked, std::vector<std::string>{"golden_egg"});
    for (auto& bar : widget->progressBars) {
        EXPECT_TRUE(bar->GameObject()->ActiveSelf());
        // 7 is the stored amount and 10 the configured threshold; both bars get the same pair.
        EXPECT_EQ(bar->AmountText(), "7/10");
    }
}

TEST_F(JackpotEggShardsIntroTest, WithoutTheWidgetTheIntroKeepsItsOwnContent) {
    auto* intro = MakeWith<RezidEdUrereruIntroPopup>("intro");
    Engine::GameObject* info = Make("info");
    intro->SetInfoContentObject(info);
    // Has to exist before the call, as it covers the errors logged during its lifetime.
    TestSupport::ExpectLoggedErrors expected("no shards widget");
    Initializer().Initialize(*intro->GameObject(), "golden_egg");
    EXPECT_TRUE(info->ActiveSelf());
    // The widget is looked up before the egg's rewards are asked for, so a missing widget ends the
    // work before the controller is used and before the info content is hidden.
    EXPECT_TRUE(eggs->asked.empty());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards
