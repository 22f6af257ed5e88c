// The mini-meta event: the board, the time left, the end of the contest with its reward, the
// hand-out and the popup's texts and overlays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/leaderboards/GUIEventLeaderboard.h"
#include "events/content/mini_meta/GUIMiniMetaEventPopup.h"
#include "events/content/mini_meta/GUIMiniMetaEventViewModel.h"
#include "events/content/mini_meta/MiniMetaEventPopupFlow.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "events/core/leaderboards/tests/LeaderboardTestSupport.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "player/account/Wallets.h"
#include "player/controller/SocialManager.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/HttpErrors.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::MiniMeta::Testing {
namespace {

namespace MetaModels = ::Brask::Tezra::GameServer::Common::Models;
using ::Brask::Tezra::Events::Currency::ScreenTesting::CountingStorage;
using ::Brask::Tezra::Events::Currency::ScreenTesting::RecordingRewardSystem;
using ::Brask::Tezra::Events::Leaderboards::EventLeaderboardFactory;
using ::Brask::Tezra::Events::Leaderboards::Testing::ScriptedLeaderboardService;
using ::Brask::Tezra::Events::Testing::ContentEvents;
using MetaField = MetaModels::Events::LeaderboardField;
using MetaRewardType = MetaModels::Rewards::RewardType;

// Builds a plain reward of the record's type and quantity, and remembers the sources asked for.
class MiniMetaTestsConverter final : public Rewards::IBackendRewardConverter {
public:
    // The source is noted before the fail switch is read, so a refused conversion is recorded too.
    // Returning null plays a reward that cannot be built.
    Rewards::RewardPtr Convert(const Rewards::ServerReward& reward, MetaModels::Rewards::RewardSource source,
                               const Events::ExcludeEventConfiguration& exclude) override {
        sources.push_back(source);
        EXPECT_TRUE(exclude.IsDefault());
        if (fail) return nullptr;
        return std::make_shared<Rewards::BaseReward>(reward.Type, reward.Quantity, "name", "description", "art");
    }
    std::vector<MetaModels::Rewards::RewardSource> sources;
    bool fail = false;
};

// Ranks count from zero and serve as the index into the event's reward list: rank 0 takes the
// first record, rank 1 the second, and rank 2 is past the two records used here.
MetaModels::Events::RankedLeaderboardEntry MiniMetaTestsEntry(std::string id, int32_t score, int32_t rank) {
    MetaModels::Events::RankedLeaderboardEntry entry;
    entry.SetPlayerId(std::move(id));
    entry.SetScore(score);
    entry.SetRank(rank);
    return entry;
}

MetaModels::Players::PublicPlayer MiniMetaTestsPlayer(std::string id) {
    MetaModels::Players::PublicPlayer player;
    player.PlayerId = id;
    player.Name = "name of " + id;
    return player;
}

// Two reward records: 5 free bird tokens for the first place, 3 black pearls for the second.
constexpr const char* kMiniMetaTestsData =
    R"({"MinimumFlockPower":0,"Leaderboard":{"TrackedField":"PigsPopped","TrackedFieldId":"","MaxNumPlayers":50},)"
    R"("Rewards":[{"Type":"FreeBirdToken","Quantity":5},{"Type":"BlackPearl","Quantity":3}]})";

// Runs the real view model, tracker and event bus on a scripted leaderboard service, with the time
// and the reward services faked. The fixture records what the model publishes, grants and saves,
// so a test drives time and reads the vectors.
class MiniMetaViewModelTest : public EngineTests::EngineTest {
protected:
    MiniMetaViewModelTest() {
        // The balance behind the info-bar test: 12 less the 5 tokens of the first place gives the
        // 7 the counter has to start from.
        wallet->FreeBirdTokens = 12;
        bus->RegisterHandler<Profile::UpdateFreeBirdTokenVisually>(
            std::function<void(const Profile::UpdateFreeBirdTokenVisually&)>(
                [this](const Profile::UpdateFreeBirdTokenVisually& update) {
                    // A missing start value is recorded as -1, so it cannot pass for a count from
                    // zero.
                    tokenUpdates.emplace_back(update.From.value_or(-1), update.To);
                }));
        bus->RegisterHandler<::Core::Player::Wallets::UpdatePearlsVisually>(
            std::function<void(const ::Core::Player::Wallets::UpdatePearlsVisually&)>(
                [this](const ::Core::Player::Wallets::UpdatePearlsVisually& update) {
                    pearlUpdates.push_back(update.Amount);
                }));
    }

    // The event ends `end` from now, with a grace period of `grace`.
    MiniMetaEvent MakeEvent(Runtime::TimeSpan end, Runtime::TimeSpan grace) {
        // The contest ends at the event's end less the grace period. An end of 3 hours with a
        // grace of 1 leaves 2 hours to play, while an end of 1 hour with a grace of 2 means that
        // it ended an hour ago.
        auto record = ::Brask::Tezra::Events::Testing::MakeEvent(events.time->now - Runtime::TimeSpan::FromDays(1),
                                                                 events.time->now + end,
                                                                 MetaModels::Events::EventType::MiniMetaEvent);
        record.GracePeriod = grace;
        record.Data = kMiniMetaTestsData;
        return std::make_shared<const MetaModels::Events::TypedEvent<MetaModels::Events::MiniMetaEventConfiguration>>(
            record.ToEvent<MetaModels::Events::MiniMetaEventConfiguration>());
    }

    // Besides returning the services this replaces the fixture's tracker, so it has to run before
    // `tracker` is read or handed to a model.
    GUIMiniMetaEventViewModelServices Services(const GameServer::Common::Models::Events::Event& event) {
        MetaModels::Events::LocalLeaderboardConfiguration board;
        board.TrackedField = MetaField::PigsPopped;
        tracker = EventLeaderboardFactory::GetInstance(event, board, std::make_shared<EventLeaderboardDetails>(),
                                                       service, events.time, bus, nullptr);
        GUIMiniMetaEventViewModelServices services;
        services.ServerTime = events.time;
        services.Events = events.controller;
        services.EventManager = bus;
        services.RewardConverter = converter;
        services.RewardSystem = rewardSystem;
        services.Storage = storage;
        services.LocalPlayerId = [] { return std::string("me"); };
        services.LocalUser = [] { return std::make_shared<Player::TEZRAUser>("me"); };
        services.Wallet = [this] { return wallet; };
        services.FetchPlayers = [this](std::vector<std::string> ids,
                                       std::function<void(const PublicPlayers&)> onSuccess,
                                       std::function<void(const Online::DetailedErrorResponse&)> onError) {
            // The ids are noted first, so a held or failing lookup still shows what was asked for.
            askedIds.push_back(std::move(ids));
            if (holdLookup) {
                // The list of players is read when the test releases the lookup, not when the
                // model asks. A held lookup does not look at lookupError.
                heldLookup = [this, onSuccess] { onSuccess(players); };
                return;
            }
            if (lookupError) onError(*lookupError);
            else onSuccess(players);
        };
        return services;
    }

    std::shared_ptr<GUIMiniMetaEventViewModel> Open(const MiniMetaEvent& event) {
        // Must come before the model is made, because this call creates the tracker passed to it
        // on the next line.
        GUIMiniMetaEventViewModelServices services = Services(*event);
        auto model = std::make_shared<GUIMiniMetaEventViewModel>(event, tracker, 0.1f, std::move(services));
        model->BindRemainingTime([this](const Runtime::TimeSpan& left) { published.push_back(left); });
        // Bound before Start, like the observer above it. The callback copies the collected flag,
        // the save count and the number of registered rewards at the moment of publishing, because
        // looking at them later could not prove that saving came first.
        model->BindFinalPosition([this, event](const MiniMetaRow& row) {
            // What was saved when the row was published.
            finals.push_back(row);
            collectedWhenPublished.push_back(data(event)->HasCollectedReward);
            savesWhenPublished.push_back(storage->saves);
            registeredWhenPublished.push_back(rewardSystem->registered.size());
        });
        model->Start();
        return model;
    }

    std::shared_ptr<MiniMetaEventData> data(const MiniMetaEvent& event) {
        // The record comes from the events controller and not from the model, so it carries over
        // from one opening of the same event to the next.
        return events.controller->GetEventDataComponent<MiniMetaEventData>(*event);
    }
    // Frames of 20 ms for the given seconds.
    void Run(double seconds) {
        // Steps while the elapsed time is below the target, so the loop covers at least the given
        // time and overshoots by about a frame at most.
        for (double t = 0; t < seconds; t += kFrame) loop.Step(kFrame);
    }
    // Sets the answer for the player's own entry. The rank matters here, as it picks the reward;
    // the score of 40 is not checked by the tests.
    void ScorePlayerEntry(int32_t rank) {
        service->playerScore = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardScoreResponse>();
        service->playerScore->LeaderboardEntry = MiniMetaTestsEntry("me", 40, rank);
    }

    ContentEvents events;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<ScriptedLeaderboardService> service = std::make_shared<ScriptedLeaderboardService>();
    std::shared_ptr<MiniMetaTestsConverter> converter = std::make_shared<MiniMetaTestsConverter>();
    std::shared_ptr<RecordingRewardSystem> rewardSystem = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::shared_ptr<Leaderboards::EventLeaderboardTracker> tracker;
    PublicPlayers players;
    std::optional<Online::DetailedErrorResponse> lookupError;
    bool holdLookup = false;
    std::function<void()> heldLookup;
    std::vector<std::vector<std::string>> askedIds;
    std::vector<Runtime::TimeSpan> published;
    std::vector<MiniMetaRow> finals;
    std::vector<bool> collectedWhenPublished;
    std::vector<int32_t> savesWhenPublished;
    std::vector<size_t> registeredWhenPublished;
    std::vector<std::pair<int32_t, int32_t>> tokenUpdates;
    std::vector<int32_t> pearlUpdates;
};

// The end is 3 hours away with 1 hour of grace, so the first tick shows 2 hours. Half an hour
// later it shows 90 minutes, and after one more minute 89.
TEST_F(MiniMetaViewModelTest, CountsDownToTheEndBeforeTheGracePeriod) {
    const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(3), Runtime::TimeSpan::FromHours(1));
    auto model = Open(event);
    ASSERT_EQ(published, std::vector<Runtime::TimeSpan>{Runtime::TimeSpan::FromHours(2)});  // the first tick
    events.time->now = events.time->now + Runtime::TimeSpan::FromMinutes(30);
    // Just over the poll interval of 0.1 seconds, so at least one more tick must have come.
    Run(0.12);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), Runtime::TimeSpan::FromMinutes(90));
    EXPECT_TRUE(model->IsTicking());

    model->StopTick();
    const size_t seen = published.size();
    events.time->now = events.time->now + Runtime::TimeSpan::FromMinutes(1);
    Run(0.5);
    EXPECT_EQ(published.size(), seen);  // a stopped tick publishes nothing more
    // A refresh asked for by hand still publishes after the tick has stopped; only the repeating
    // tick is off.
    model->RefreshData();
    EXPECT_EQ(published.back(), Runtime::TimeSpan::FromMinutes(89));
    EXPECT_TRUE(finals.empty());
}

// Ranks 0 and 1 earn the two reward records. Ranks 2 and 9 are past the list and earn nothing, yet
// their result must be marked as collected and saved as well, so that the final row is not shown
// at every opening.
TEST_F(MiniMetaViewModelTest, TheEndCollectsThePlaceRewardOnceSavedBeforeTheFinalRowIsShown) {
    struct Case {
        int32_t rank;
        std::optional<MetaRewardType> reward;
    };
    for (const Case& c : {Case{0, MetaRewardType::FreeBirdToken}, Case{1, MetaRewardType::BlackPearl},
                          Case{2, std::nullopt}, Case{9, std::nullopt}}) {
        SCOPED_TRACE(c.rank);
        // The recorders belong to the fixture and outlive each case, so they are cleared before
        // the next one; otherwise the counts and the [0] lookups would read the previous rank's
        // results.
        finals.clear();
        published.clear();
        collectedWhenPublished.clear();
        savesWhenPublished.clear();
        registeredWhenPublished.clear();
        rewardSystem->registered.clear();
        storage->saves = 0;
        ScorePlayerEntry(c.rank);

        // Opened in the grace period: the contest is over already.
        const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(1), Runtime::TimeSpan::FromHours(2));
        auto model = Open(event);
        // One time is published on opening, and it is negative because the contest ended an hour
        // before.
        ASSERT_EQ(published.size(), 1u);
        EXPECT_LT(published.front(), Runtime::TimeSpan());
        EXPECT_TRUE(finals.empty());  // the overlay waits one poll interval
        // At about 0.06 seconds the poll interval of 0.1 has not passed, so no final row may
        // appear yet; the next run takes the total to about 0.16.
        Run(0.06);
        EXPECT_TRUE(finals.empty());
        Run(0.1);
        ASSERT_EQ(finals.size(), 1u);
        EXPECT_FALSE(model->IsTicking());
        // With the result in, the tracker must stop counting as well, not just the model's tick.
        EXPECT_FALSE(tracker->IsCounting());

        EXPECT_EQ(finals[0]->DataListIndex, c.rank);
        // These copies were taken inside the observer, so they show that the flag was set, the one
        // save made and the reward registered before the row was published.
        EXPECT_TRUE(collectedWhenPublished[0]);
        EXPECT_EQ(savesWhenPublished[0], 1);
        EXPECT_EQ(registeredWhenPublished[0], c.reward ? 1u : 0u);
        EXPECT_TRUE(data(event)->HasCollectedReward);
        if (c.reward) {
            ASSERT_TRUE(finals[0]->Reward);
            EXPECT_EQ(finals[0]->Reward->RewardType(), *c.reward);
            EXPECT_EQ(rewardSystem->registered[0].source, MetaModels::Rewards::RewardSource::MiniMeta);
            // Must be the same object as the cached reward, not an equal one, so that the reward
            // granted is the one later handed out.
            EXPECT_EQ(rewardSystem->registered[0].reward, model->CachedReward());
        } else {
            EXPECT_FALSE(finals[0]->Reward);
            EXPECT_FALSE(model->CachedReward());
        }

        // Opened again: the result is collected, nothing is granted twice.
        auto again = Open(event);
        // Three poll intervals give the second opening ample time to publish or grant again. The
        // counts must stay where the first opening left them.
        Run(0.3);
        EXPECT_EQ(finals.size(), 1u);
        EXPECT_EQ(rewardSystem->registered.size(), c.reward ? 1u : 0u);
    }
}

// A fetch without an entry must leave no trace: no flag, no reward and no save. Otherwise the
// player would lose the reward, since the next opening would take the result as collected.
TEST_F(MiniMetaViewModelTest, AFailingOwnEntryFetchEndsTheRoutineAndTheNextOpeningFetchesAgain) {
    TestSupport::ExpectLoggedErrors expected("final entry");
    const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(1), Runtime::TimeSpan::FromHours(2));
    // A null score response stands for an own entry that could not be fetched.
    service->playerScore = nullptr;
    auto model = Open(event);
    Run(0.3);
    EXPECT_FALSE(model->IsEndRunning());
    EXPECT_TRUE(finals.empty());
    EXPECT_FALSE(data(event)->HasCollectedReward);
    EXPECT_TRUE(rewardSystem->registered.empty());
    EXPECT_EQ(storage->saves, 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "final entry"));

    // The first model is dropped before the service has an answer, so the reward counted below can
    // come only from the second opening.
    model.reset();
    ScorePlayerEntry(0);
    auto next = Open(event);
    Run(0.3);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_TRUE(data(event)->HasCollectedReward);
    EXPECT_EQ(rewardSystem->registered.size(), 1u);
}

// Holds the player's entry until the test answers.
class MiniMetaTestsHeldEntryService final : public Leaderboards::IEventLeaderboardService {
public:
    // The score and table calls answer null at once; only the player's entry is held back, as that
    // is the one this test needs to time.
    Runtime::Task<Leaderboards::LeaderboardScoreResponsePtr> AddScore(Runtime::Guid, int32_t) override {
        return Runtime::FromResult(Leaderboards::LeaderboardScoreResponsePtr());
    }
    Runtime::Task<Leaderboards::LeaderboardTableResponsePtr> GetLeaderboard(Runtime::Guid) override {
        return Runtime::FromResult(Leaderboards::LeaderboardTableResponsePtr());
    }
    Runtime::Task<Leaderboards::LeaderboardScoreResponsePtr> GetPlayerScore(Runtime::Guid, std::string) override {
        // Counts the requests, so a test can be sure the model is waiting on the entry before it
        // destroys the model.
        ++asked;
        // Every call returns the task of the same completion source, so one SetResult answers them
        // all.
        return held.Task();
    }
    int asked = 0;
    Runtime::TaskCompletionSource<Leaderboards::LeaderboardScoreResponsePtr> held;
};

// The model is destroyed while its end routine waits for the player's entry. The late answer must
// not mark, grant or save anything, since no popup is left to show the result.
TEST_F(MiniMetaViewModelTest, AnEntryArrivingAfterThePopupHasGoneCollectsNothing) {
    const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(1), Runtime::TimeSpan::FromHours(2));
    auto heldService = std::make_shared<MiniMetaTestsHeldEntryService>();
    // Called for the services alone. The tracker it stores in the fixture is not the one used
    // here: the model gets heldTracker, which asks the held service.
    GUIMiniMetaEventViewModelServices services = Services(*event);
    MetaModels::Events::LocalLeaderboardConfiguration board;
    auto heldTracker = EventLeaderboardFactory::GetInstance(*event, board, std::make_shared<EventLeaderboardDetails>(),
                                                            heldService, events.time, bus, nullptr);
    auto model = std::make_shared<GUIMiniMetaEventViewModel>(event, heldTracker, 0.1f, std::move(services));
    model->Start();
    // Twice the poll interval, enough for the end routine to pass its first wait and request the
    // entry.
    Run(0.2);
    ASSERT_EQ(heldService->asked, 1);
    EXPECT_TRUE(model->IsEndRunning());

    // Releases the only strong pointer to the model, and the waiting routine has to go with it.
    model.reset();
    Run(0.1);
    auto response = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardScoreResponse>();
    response->LeaderboardEntry = MiniMetaTestsEntry("me", 40, 0);
    // Rank 0 would earn the first reward if the model were still there, so an empty record below
    // means that the late entry was dropped.
    heldService->held.SetResult(response);
    Run(0.1);
    EXPECT_FALSE(data(event)->HasCollectedReward);
    EXPECT_TRUE(rewardSystem->registered.empty());
    EXPECT_EQ(storage->saves, 0);
}

// When the reward of a place cannot be built, the row is not published and the flag stays clear.
// Collecting here would use up the result without giving the player anything.
TEST_F(MiniMetaViewModelTest, APlaceWhoseRewardCannotBeBuiltStaysUncollected) {
    TestSupport::ExpectLoggedErrors expected("could not be built");
    const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(1), Runtime::TimeSpan::FromHours(2));
    converter->fail = true;
    ScorePlayerEntry(0);
    auto model = Open(event);
    Run(0.3);
    EXPECT_TRUE(finals.empty());
    EXPECT_FALSE(data(event)->HasCollectedReward);
    EXPECT_TRUE(rewardSystem->registered.empty());
}

TEST_F(MiniMetaViewModelTest, TheBoardGivesTiedPlacesTheSameRewardAndSkipsPlayersOffTheBoard) {
    TestSupport::ExpectLoggedErrors expected("not on the board");
    service->table = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>();
    // The ranks are 0, 0 and 2: two tied players share the first place and the next rank is
    // skipped. Both must get the first reward record, and rank 2 falls past the two records.
    service->table->LeaderboardEntries = {MiniMetaTestsEntry("a", 90, 0), MiniMetaTestsEntry("me", 90, 0),
                                          MiniMetaTestsEntry("c", 50, 2)};
    // The lookup answers in another order than the table and adds a player who has no entry. Rows
    // must therefore be matched by player id and not by position.
    players = {MiniMetaTestsPlayer("c"), MiniMetaTestsPlayer("ghost"), MiniMetaTestsPlayer("me"),
               MiniMetaTestsPlayer("a")};
    auto model = Open(MakeEvent(Runtime::TimeSpan::FromHours(3), Runtime::TimeSpan::FromHours(1)));
    MiniMetaRows rows;
    // Binding after Start is fine for the board, since it is published by the fetch below and not
    // by the tick.
    model->BindLeaderboardEntries([&rows](const MiniMetaRows& value) { rows = value; });
    auto operation = std::make_shared<UI::AsyncOperation>();
    model->FetchLeaderboardEntries(operation);
    Run(0.04);

    EXPECT_TRUE(operation->HasFinished());
    ASSERT_EQ(askedIds.size(), 1u);
    // The ids are asked for in the order of the table, while the rows follow the order of the
    // answer.
    EXPECT_EQ(askedIds[0], (std::vector<std::string>{"a", "me", "c"}));
    ASSERT_EQ(rows.size(), 3u);  // in the lookup's order, "ghost" left out
    EXPECT_EQ(rows[0]->Entry().PlayerId(), "c");
    EXPECT_EQ(rows[1]->Entry().PlayerId(), "me");
    EXPECT_EQ(rows[2]->Entry().PlayerId(), "a");
    EXPECT_FALSE(rows[0]->Reward);  // rank 2 is past the two rewards
    ASSERT_TRUE(rows[1]->Reward);
    ASSERT_TRUE(rows[2]->Reward);
    EXPECT_EQ(rows[1]->Reward->RewardType(), MetaRewardType::FreeBirdToken);
    EXPECT_EQ(rows[2]->Reward->RewardType(), MetaRewardType::FreeBirdToken);
    for (const MiniMetaRow& row : rows) {
        EXPECT_EQ(row->TrackedField, MetaField::PigsPopped);
        ASSERT_TRUE(row->User);
        // The looked-up players had just an id and a name, so the model must fill in the progress
        // and the card collection for a row to be usable.
        EXPECT_TRUE(row->User->Progress);
        EXPECT_TRUE(row->User->CardCollection);
        ASSERT_TRUE(row->Player);
    }
    EXPECT_EQ(rows[2]->User->Name(), "name of a");
    for (auto source : converter->sources) EXPECT_EQ(source, MetaModels::Rewards::RewardSource::MiniMeta);
}

// Both failures must still finish the operation. The popup flow waits for that before it shows the
// popup, so an operation left open would keep the popup hidden for good.
TEST_F(MiniMetaViewModelTest, AFailedLookupOrAMissingTableFinishesTheFetchWithAnEmptyBoard) {
    TestSupport::ExpectLoggedErrors expected("GUIMiniMetaEventViewModel.FetchLeaderboardEntries - NotFound - gone");
    auto model = Open(MakeEvent(Runtime::TimeSpan::FromHours(3), Runtime::TimeSpan::FromHours(1)));
    int told = 0;
    model->BindLeaderboardEntries([&told](const MiniMetaRows&) { ++told; });

    auto noTable = std::make_shared<UI::AsyncOperation>();
    model->FetchLeaderboardEntries(noTable);
    Run(0.04);
    EXPECT_TRUE(noTable->HasFinished());
    // Without a table there are no ids, so the players lookup must not be called at all.
    EXPECT_TRUE(askedIds.empty());

    service->table = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>();
    service->table->LeaderboardEntries = {MiniMetaTestsEntry("a", 1, 0)};
    lookupError = Online::DetailedErrorResponse{};
    lookupError->errorCode = Online::ErrorCode::NotFound;
    lookupError->message = "gone";
    auto failed = std::make_shared<UI::AsyncOperation>();
    model->FetchLeaderboardEntries(failed);
    Run(0.04);
    EXPECT_TRUE(failed->HasFinished());
    // The observer is not told about a failed fetch, not even with an empty list; the finished
    // operation is the sole signal.
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "GUIMiniMetaEventViewModel.FetchLeaderboardEntries - NotFound - gone"));
}

TEST_F(MiniMetaViewModelTest, TheShownRewardIsHandedOutAndTheInfoBarCountsFromWalletLessAmountToWallet) {
    struct Case {
        int32_t rank;
        std::vector<std::pair<int32_t, int32_t>> tokens;
        std::vector<int32_t> pearls;
    };
    // The wallet's 12 counts as the balance with the reward already in it, so 5 tokens run from 12
    // - 5 = 7 up to 12. The pearl update carries just the amount, 3, and rank 5 has no reward and
    // sends nothing.
    for (const Case& c : {Case{0, {{7, 12}}, {}}, Case{1, {}, {3}}, Case{5, {}, {}}}) {
        SCOPED_TRACE(c.rank);
        finals.clear();
        tokenUpdates.clear();
        pearlUpdates.clear();
        rewardSystem->registered.clear();
        ScorePlayerEntry(c.rank);
        auto model = Open(MakeEvent(Runtime::TimeSpan::FromHours(1), Runtime::TimeSpan::FromHours(2)));
        Run(0.3);
        ASSERT_EQ(finals.size(), 1u);
        // No popup is bound here, so the test makes the call that the popup's overlay callback
        // makes in the real flow.
        model->OnRewardShown();
        EXPECT_EQ(tokenUpdates, c.tokens);
        EXPECT_EQ(pearlUpdates, c.pearls);
    }
}

// Wires only the popup's time label.
struct MiniMetaFlowTestsWire {
    Engine::Widgets::Label* timeLeft;
    // Overload resolution prefers this exact match for label fields. Fields of other types fall to
    // the empty template below and stay unwired, as do labels with another name.
    void operator()(const char* field, Engine::Ref<Engine::Widgets::Label>& ref) {
        if (std::string(field) == "m_timeLeftLabel") ref = timeLeft;
    }
    template <class U>
    void operator()(const char*, U&) {}
};

// Walks the flow through its three waits: for the held lookup, for the popup to close, and for
// time passing after the end. It proves that the popup stays hidden until the board is in and
// hears nothing once the flow has finished.
TEST_F(MiniMetaViewModelTest, TheFlowShowsThePopupOnceTheBoardIsFetchedAndLetsGoWhenItCloses) {
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    auto* popup = MakeWith<GUIMiniMetaEventPopup>("MiniMeta");
    auto* timeLeft = Make("TimeLeft")->AddComponent<Engine::Widgets::Label>();
    MiniMetaFlowTestsWire wire{timeLeft};
    GUIMiniMetaEventPopup::SceneFields(wire, *popup);
    popup->SetLocalization(std::make_shared<UI::Tests::TableLocalization>());

    service->table = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>();
    service->table->LeaderboardEntries = {MiniMetaTestsEntry("me", 4, 0)};
    players = {MiniMetaTestsPlayer("me")};
    // Set before the flow starts, so the fetch is sure to be pending when the loop below looks at
    // the hidden popup.
    holdLookup = true;
    const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(3), Runtime::TimeSpan::FromHours(1));
    MiniMetaEventPopupFlowServices flow;
    flow.ViewModel = Services(*event);
    // Reads the fixture's tracker when the flow calls it; Services on the line above has already
    // created that tracker.
    flow.FindTracker = [this](const Runtime::Guid&) { return tracker; };
    flow.PollInterval = 0.1f;
    flow.CreatePopup = [&](std::shared_ptr<GUIMiniMetaEventPopupInitContext> context) {
        popup->Init(context, *stack, coordinator);
        return popup;
    };
    int shownCalls = 0;
    flow.OnShown = [&] { ++shownCalls; };
    std::weak_ptr<Leaderboards::EventLeaderboardTracker> trackerSeen = tracker;

    Engine::Routine routine = ShowMiniMetaEventPopup(event, std::move(flow));
    // The flow yields once per step while the lookup is held, so each MoveNext must report that it
    // is still running.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(routine.MoveNext());
        loop.Step(kFrame);
    }
    EXPECT_FALSE(popup->IsOpen());  // the board is still on its way
    EXPECT_EQ(shownCalls, 0);
    ASSERT_TRUE(heldLookup);
    heldLookup();
    // One step is enough: the flow sees the operation finished, shows the popup and runs OnShown
    // before it yields again.
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(shownCalls, 1);

    const std::string before = timeLeft->Text();
    // Takes 61 minutes off the 2 hours left, which leaves 59. The eight frames that follow cover
    // more than one poll interval, so a tick must bring the new time to the label.
    events.time->now = events.time->now + Runtime::TimeSpan::FromMinutes(61);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(routine.MoveNext());
        loop.Step(kFrame);
    }
    EXPECT_NE(timeLeft->Text(), before);  // the tick reaches the popup

    popup->Back();
    bool running = true;
    // Bounded, so that a popup which never closes makes the test fail instead of run forever.
    for (int i = 0; i < 100 && running; ++i) {
        running = routine.MoveNext();
        loop.Step(kFrame);
    }
    EXPECT_FALSE(running);
    const std::string closed = timeLeft->Text();
    // The time moves on by another ten minutes and three poll intervals pass. The popup object
    // still exists, so a tick left running or an observer left bound would change its label.
    events.time->now = events.time->now + Runtime::TimeSpan::FromMinutes(10);
    Run(0.3);
    EXPECT_EQ(timeLeft->Text(), closed);  // stopped and unbound
}

// The first pass has no tracker lookup and stops there. The second finds a tracker but has no
// CreatePopup, so it gets as far as building the view model. An empty callback thus counts the
// same as one that returns null.
TEST_F(MiniMetaViewModelTest, TheFlowEndsWithAnErrorLineWithoutATrackerOrAPopup) {
    TestSupport::ExpectLoggedErrors noTracker("no popup opens");
    TestSupport::ExpectLoggedErrors noPopup("cannot be made");
    const MiniMetaEvent event = MakeEvent(Runtime::TimeSpan::FromHours(3), Runtime::TimeSpan::FromHours(1));
    for (bool withTracker : {false, true}) {
        MiniMetaEventPopupFlowServices flow;
        flow.ViewModel = Services(*event);
        if (withTracker) flow.FindTracker = [this](const Runtime::Guid&) { return tracker; };
        bool shown = false;
        flow.OnShown = [&shown] { shown = true; };
        Engine::Routine routine = ShowMiniMetaEventPopup(event, std::move(flow));
        // The very first step must return false: both failures end the flow before it ever yields.
        EXPECT_FALSE(routine.MoveNext()) << withTracker;
        EXPECT_FALSE(shown) << withTracker;
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no leaderboard tracker"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot be made"));
}

// Tests the popup on its own, without a view model: the labels and icons are wired by hand and the
// tests call the popup's handlers directly.
class MiniMetaPopupTest : public EngineTests::EngineTest {
protected:
    MiniMetaPopupTest() {
        // Just these two keys have a text. The table gives back any other key unchanged, which
        // lets a test see which key the popup asked for.
        localization->texts = {{"Clan-Event-Completed", "Completed"}, {"Early-Bird-Offer-Popup-Time", "Ends in"}};
        popup = MakeWith<GUIMiniMetaEventPopup>("MiniMeta");
        name = Make("Name")->AddComponent<Engine::Widgets::Label>();
        objective = Make("Objective")->AddComponent<Engine::Widgets::Label>();
        timeLeft = Make("TimeLeft")->AddComponent<Engine::Widgets::Label>();
        for (int i = 0; i < 6; ++i) icons.push_back(Make("Icon" + std::to_string(i)));
        // Wired after the labels and icons exist, because the wire copies the fixture's pointers
        // into the popup's fields.
        Wire wire{this};
        GUIMiniMetaEventPopup::SceneFields(wire, *popup);
        popup->SetLocalization(localization);
    }

    struct Wire {
        MiniMetaPopupTest* test;
        void operator()(const char* field, Engine::Ref<Engine::Widgets::Label>& ref) {
            const std::string n = field;
            // The two named labels get their own widget and every other label field shares
            // timeLeft, so a new label in the popup would write over the time text unless it is
            // named here.
            ref = n == "m_eventName" ? test->name : n == "m_eventObjective" ? test->objective : test->timeLeft;
        }
        void operator()(const char*, std::vector<Engine::Ref<Engine::GameObject>>& refs) {
            for (Engine::GameObject* icon : test->icons) refs.emplace_back(icon);
        }
        template <class U>
        void operator()(const char*, U&) {}
    };

    // `left` is the time to the end of the contest. The event itself ends an hour later, and the
    // grace period of one hour takes that off again.
    void Open(std::string data, Runtime::TimeSpan left) {
        auto record = ::Brask::Tezra::Events::Testing::MakeEvent(time->now - Runtime::TimeSpan::FromDays(1),
                                                                 time->now + left + Runtime::TimeSpan::FromHours(1),
                                                                 MetaModels::Events::EventType::MiniMetaEvent);
        record.GracePeriod = Runtime::TimeSpan::FromHours(1);
        record.Data = std::move(data);
        auto context = std::make_shared<GUIMiniMetaEventPopupInitContext>();
        context->EventConfiguration =
            std::make_shared<const MetaModels::Events::TypedEvent<MetaModels::Events::MiniMetaEventConfiguration>>(
                record.ToEvent<MetaModels::Events::MiniMetaEventConfiguration>());
        context->ServerTime = time;
        popup->Init(context, stack, coordinator);
    }

    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    UI::FullScreenPopupStack stack{[]() -> Engine::Transform* { return nullptr; }, coordinator};
    GUIMiniMetaEventPopup* popup = nullptr;
    Engine::Widgets::Label* name = nullptr;
    Engine::Widgets::Label* objective = nullptr;
    Engine::Widgets::Label* timeLeft = nullptr;
    std::vector<Engine::GameObject*> icons;
};

TEST(GUIMiniMetaEventPopupKeys, NameTheMetricOrTheBirdOfAPerBirdMetric) {
    struct Case {
        MetaField field;
        const char* birdId;
        const char* title;
        const char* description;
    };
    // The bird id counts for feathers and flung birds alone: PigsPopped is given one and still
    // yields the plain key. The name inside a key comes from a table and need not resemble the id,
    // as DarEzid gives Duv.
    for (const Case& c : {
             // The keys are compared letter by letter. This description key has a space after Mini
             // where the others have a hyphen, and the popup test below stores its text under the
             // same spelling.
             Case{MetaField::FeathersCollected, "BrumbleBird", "Mini-Meta-BrumbleFeathers-Title",
                  "Mini Meta-BrumbleFeathers-Description"},
             Case{MetaField::FeathersCollected, "", "Mini-Meta-Feathers-Title", "Mini-Meta-Feathers-Description"},
             Case{MetaField::BirdFlung, "DarEzid", "Mini-Meta-DuvFlung-Title", "Mini-Meta-DuvFlung-Description"},
             Case{MetaField::BirdFlung, "", "Mini-Meta-BirdsFlung-Title", "Mini-Meta-BirdsFlung-Description"},
             Case{MetaField::PigsPopped, "DarEzid", "Mini-Meta-Pigs-Title", "Mini-Meta-Pigs-Description"},
             Case{MetaField::SpellsUsed, "", "Mini-Meta-Spells-Title", "Mini-Meta-Spells-Description"},
             Case{MetaField::StarsCollected, "", "Mini-Meta-Stars-Title", "Mini-Meta-Stars-Description"},
             Case{MetaField::BlackPearlsCollected, "", "Mini-Meta-BlackPearls-Title",
                  "Mini-Meta-BlackPearls-Description"},
         }) {
        EXPECT_EQ(GUIMiniMetaEventPopup::GetTitleKey(c.field, c.birdId), c.title);
        EXPECT_EQ(GUIMiniMetaEventPopup::GetDescriptionKey(c.field, c.birdId), c.description);
    }
}

TEST(GUIMiniMetaEventPopupKeys, ABirdOutsideTheNameTableFallsBackToThePlainTextAndSaysSo) {
    // This is a plain TEST without the engine fixture, so it needs its own log capture, in place
    // before the call that logs.
    EngineTests::LogCapture log;
    TestSupport::ExpectLoggedErrors expected("has no name");
    // An unknown bird yields the key used for no bird at all, so the player sees a general title,
    // while the log names the id that lacks an entry.
    EXPECT_EQ(GUIMiniMetaEventPopup::GetTitleKey(MetaField::BirdFlung, "UnknownBird"), "Mini-Meta-BirdsFlung-Title");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "UnknownBird"));
}

TEST_F(MiniMetaPopupTest, ShowsTheMetricItsIconAndTheTimeLeftThenTheCompletedText) {
    // Only the description gets a text, so one opening shows both outcomes: a translated objective
    // and a title that falls back to its key.
    localization->texts["Mini Meta-BrumbleFeathers-Description"] = "Collect Brumble's feathers";
    Open(R"({"Leaderboard":{"TrackedField":"FeathersCollected","TrackedFieldId":"BrumbleBird"}})",
         Runtime::TimeSpan::FromHours(2));
    EXPECT_EQ(name->Text(), "Mini-Meta-BrumbleFeathers-Title");  // no text for the key: the key
    EXPECT_EQ(objective->Text(), "Collect Brumble's feathers");
    // Exactly one of the six icons may be on. Index 3 belongs to the feathers metric, so the order
    // of the icon list in the scene matters.
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i]->ActiveSelf(), i == 3) << i;
    EXPECT_EQ(timeLeft->Text().rfind("Ends in ", 0), 0u) << timeLeft->Text();

    // Zero counts as over just like a negative time, so the label never shows a countdown of
    // nothing.
    popup->OnTimeTick(Runtime::TimeSpan::FromSeconds(-1));
    EXPECT_EQ(timeLeft->Text(), "Completed");
    popup->OnTimeTick(Runtime::TimeSpan());
    EXPECT_EQ(timeLeft->Text(), "Completed");
}

// The fixture wires no overlays, so the popup logs errors but must still report the overlay as
// shown. The reward is handed out on that call, and a popup that kept silent would withhold it.
TEST_F(MiniMetaPopupTest, TheFinalPlaceWithoutOverlaysStillRunsTheHandOut) {
    TestSupport::ExpectLoggedErrors expected("overlay");
    Open(R"({"Leaderboard":{"TrackedField":"StarsCollected"}})", Runtime::TimeSpan::FromHours(2));
    int shown = 0;
    popup->BindOverlayShown([&shown] { ++shown; });
    auto row = std::make_shared<Leaderboards::EventLeaderboardElementData>();
    row->SetEntry(MiniMetaTestsEntry("me", 3, 4));
    popup->OnEventFinished(row);
    // The second call repeats the final place with a reward on the row. Both the path with a
    // reward and the one without must report, hence the count of 2.
    row->Reward = std::make_shared<Rewards::BaseReward>(MetaRewardType::BlackPearl, 1, "n", "d", "a");
    popup->OnEventFinished(row);
    EXPECT_EQ(shown, 2);
    // Init needs the mini-meta context; any other context type is refused with an exception
    // instead of opening a popup without an event.
    EXPECT_THROW(popup->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), stack, coordinator),
                 Runtime::InvalidCastException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::MiniMeta::Testing
