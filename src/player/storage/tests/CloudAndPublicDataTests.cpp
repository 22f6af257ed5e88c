/*
 * Runs the cloud synchronizer, the section adapter, the public-data provider and the start-up
 * integrity check against fakes held in memory. The fakes record what they are asked and answer as
 * the test scripts them. Most answer at once, so results can be checked right after the call; the
 * scripted storage controller instead holds its task open until the test finishes it, which makes
 * the time during a push visible. The start-up tests read a task that stays unfinished as a
 * stopped start.
 */
#include <gtest/gtest.h>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/session/TEZRACloud.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/PlayerInitializers.h"
#include "player/document/PlayerData.h"
#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/PlayerDataCloudSynchronizer.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/UserPublicDataProvider.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using namespace Testing;

// A storage controller whose pushes complete when the test says.
class ScriptedStorageController final : public IStorageController {
public:
    // Every call installs a new completion source, because a source can be finished only once. A
    // test must therefore set the result or exception after the request it belongs to; a value set
    // earlier would land on a source that this call replaces.
    Runtime::Task<PlayerDataPtr> SynchronizeWithCloudAsync(PlayerDataPtr playerData) override {
        ++pushes;
        pushed = playerData;
        push = Runtime::TaskCompletionSource<PlayerDataPtr>();
        return push.Task();
    }
    void SavePublicPlayerData(PlayerDataPtr) override { ++publicSaves; }

    int pushes = 0;
    int publicSaves = 0;
    // The latest document handed in, kept so that a test can return the same one as the cloud's
    // answer.
    PlayerDataPtr pushed;
    Runtime::TaskCompletionSource<PlayerDataPtr> push;
};

class CountingUploader final : public IPlayerResourcesUploader {
public:
    // Completes at once, so an upload never holds back the synchronizer's own task and the tests
    // can check both right after finishing the push.
    Runtime::Task<void> UploadAsync(std::shared_ptr<PlayerDataAdapter> data) override {
        uploaded.push_back(data->Document());
        return Runtime::CompletedTask();
    }
    std::vector<PlayerDataPtr> uploaded;
};

// A request made while a push is running joins that push. Its own document is not sent, and its
// task ends with the document of the first request, marked as not updated.
TEST(PlayerDataCloudSynchronizer, TwoRequestsInOneFrameMakeOnePush) {
    auto controller = std::make_shared<ScriptedStorageController>();
    auto uploader = std::make_shared<CountingUploader>();
    auto logger = std::make_shared<FakeDebugLogger>();
    PlayerDataCloudSynchronizer synchronizer(logger, controller, uploader);
    auto first = std::make_shared<PlayerData>();
    // Set beforehand so that the check near the end proves a successful push clears it; on a fresh
    // document that check might hold without any clearing.
    first->PlayerProgress->ForceUseThisData = true;

    auto one = synchronizer.SynchronizeAsync(first);
    auto two = synchronizer.SynchronizeAsync(std::make_shared<PlayerData>());
    EXPECT_EQ(synchronizer.SyncStatus(), CloudSyncStatus::InProgress);
    EXPECT_EQ(controller->pushes, 1);
    EXPECT_EQ(controller->publicSaves, 1);
    // The joined request must wait for the push. Answering it early would hand its caller a
    // document the cloud has not confirmed.
    EXPECT_FALSE(two.IsCompleted());
    const auto infos = logger->Infos();
    EXPECT_NE(
        std::find(infos.begin(), infos.end(), "[SynchronizeWithCloud] Skipping cloud sync - Already in progress."),
        infos.end());

    // Finishing the push completes both waiting tasks before this call returns, which is why the
    // next lines can check them without waiting.
    controller->push.SetResult(first);
    ASSERT_TRUE(one.IsCompletedSuccessfully());
    ASSERT_TRUE(two.IsCompletedSuccessfully());
    EXPECT_TRUE(one.Result().Updated);
    EXPECT_FALSE(two.Result().Updated);
    // The second caller passed a different document, yet receives the one that was pushed. A
    // caller therefore has to take the document from the result and not go on with its own.
    EXPECT_EQ(two.Result().PlayerData, first);
    EXPECT_FALSE(first->PlayerProgress->ForceUseThisData);
    EXPECT_EQ(uploader->uploaded, std::vector<PlayerDataPtr>{first});
    EXPECT_EQ(synchronizer.SyncStatus(), CloudSyncStatus::Ready);
}

TEST(PlayerDataAdapter, FindsASectionByPropertyNameAndTypeAndRaisesForNone) {
    auto document = std::make_shared<PlayerData>();
    const PlayerDataAdapter adapter(document);
    EXPECT_EQ(adapter.Get<Wallet>("Wallet"), document->Wallet);
    EXPECT_EQ(adapter.Get<PlayerProgress>("PlayerProgress"), document->PlayerProgress);
    // The property's name, not the stored key; a name whose section has another type.
    for (auto lookup : {+[](const PlayerDataAdapter& a) { (void)a.Get<Wallet>("PD_Wallet"); },
                        +[](const PlayerDataAdapter& a) { (void)a.Get<PlayerProgress>("Wallet"); }}) {
        // ADD_FAILURE only records and goes on, so a lookup that returns quietly is reported here
        // and cannot pass by skipping the catch block. An exception of an unrelated type is not
        // caught and fails the test as well.
        try {
            lookup(adapter);
            ADD_FAILURE() << "a missing property must raise";
        } catch (const Runtime::Exception& e) {
            EXPECT_NE(e.Message().find(" property for type PlayerData"), std::string::npos) << e.Message();
        }
    }
}

// One failed push faults the request that started it and the one that joined it. The status must
// still return to Ready, or every later request would join a push that has already ended.
TEST(PlayerDataCloudSynchronizer, AFailingPushFailsEveryCallerAndLeavesReady) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto controller = std::make_shared<ScriptedStorageController>();
    PlayerDataCloudSynchronizer synchronizer(nullptr, controller, std::make_shared<CountingUploader>());
    auto one = synchronizer.SynchronizeAsync(std::make_shared<PlayerData>());
    auto two = synchronizer.SynchronizeAsync(std::make_shared<PlayerData>());
    controller->push.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("cloud gone")));
    EXPECT_TRUE(one.IsFaulted());
    EXPECT_TRUE(two.IsFaulted());
    EXPECT_EQ(synchronizer.SyncStatus(), CloudSyncStatus::Ready);

    auto three = synchronizer.SynchronizeAsync(std::make_shared<PlayerData>());
    EXPECT_EQ(controller->pushes, 2) << "the next request pushes again";
    // By now the controller holds the source and the document of the third request, so this
    // finishes the second push and not the failed one.
    controller->push.SetResult(controller->pushed);
    EXPECT_TRUE(three.IsCompletedSuccessfully());
}

// A cloud store that knows some players' public data.
class PublicDataStore final : public StorageProvider {
public:
    // Neither of these two calls back. A provider that went through the single-player load would
    // leave the fixture with no value and no failure, which its own check reports.
    void Save(const std::string&, const std::string&, SaveSuccessDelegate, SaveErrorDelegate, bool) override {}
    void Load(const std::string&, LoadSuccessDelegate, LoadErrorDelegate, bool) override {}
    // Players without an entry are left out of the answer and not given an empty text. Those gaps
    // are how the provider learns whom to ask the gateway for. A scripted failure covers the whole
    // request, with no partial values.
    void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                       LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) override {
        EXPECT_EQ(key, "PublicPlayerData");
        if (fail) {
            loadError(key, StorageErrorCode::NetworkingError);
            return;
        }
        std::unordered_map<std::string, std::string> values;
        for (const auto& user : users) {
            if (known.contains(user)) values[user] = known.at(user);
        }
        loadSuccess(key, values);
    }
    std::map<std::string, std::string> known;
    bool fail = false;
};

class RecordingGateway final : public IStorageGatewayService {
public:
    // Keeps one list per call, so a test sees both how often the gateway was asked and for whom.
    // The prefix in each value shows which route it came by: "gateway:p3" here, "cloud:p2" from
    // the store.
    Runtime::Task<GatewayResponse> GetPublicDataForPlayers(std::vector<std::string> playerIds) override {
        asked.push_back(playerIds);
        GatewayResponse response;
        for (const auto& id : playerIds) response.PlayerIdToDataDict[id] = "gateway:" + id;
        return Runtime::FromResult(response);
    }
    Runtime::Task<GatewayResponse> PingStorageGateway() override { return Runtime::FromResult(gatewayPing); }
    Runtime::Task<GatewayResponse> PingSessionService() override { return Runtime::FromResult(sessionPing); }

    std::vector<std::vector<std::string>> asked;
    GatewayResponse gatewayPing;
    // Carries a text of its own so that a probe result can be told apart from the default gateway
    // ping.
    GatewayResponse sessionPing = [] {
        GatewayResponse response;
        response.Response = "session";
        return response;
    }();
};

// The provider is declared last because members are built in order and its initializer uses the
// store, clock and gateway above it. It reads the source through a lambda that captures this
// fixture, so a test may change the source between calls, but the fixture must not be copied or
// moved.
struct PublicDataFixture {
    std::shared_ptr<PublicDataStore> store = std::make_shared<PublicDataStore>();
    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time = [] {
        auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
        // Starts unsynchronised so that the probe test can show the failing answer first and then
        // switch the clock over.
        clock->synced = false;
        return clock;
    }();
    UserPublicDataSource source = UserPublicDataSource::VantorWithTezraServerFallback;
    UserPublicDataProvider provider{[this] { return source; }, store, time, gateway};

    // The callbacks write to locals, so the provider has to answer before this returns. The check
    // demands exactly one of the two: both or neither fails the test.
    std::optional<PublicDataById> Load(std::vector<std::string> ids) {
        std::optional<PublicDataById> result;
        bool failed = false;
        provider.LoadPublicDataForUsers(
            ids, [&](const PublicDataById& v) { result = v; }, [&] { failed = true; });
        EXPECT_NE(result.has_value(), failed);
        return result;
    }
};

// Of five players the cloud knows p2 and p4, so the gateway gets a single request for p1, p3 and
// p5, and the merged answer holds all five.
TEST(UserPublicDataProvider, TheGatewayIsAskedOnlyForThePlayersTheCloudMissed) {
    PublicDataFixture f;
    f.store->known = {{"p2", "cloud:p2"}, {"p4", "cloud:p4"}};
    auto all = f.Load({"p1", "p2", "p3", "p4", "p5"});
    ASSERT_EQ(f.gateway->asked, (std::vector<std::vector<std::string>>{{"p1", "p3", "p5"}}));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 5u);
    EXPECT_EQ(all->at("p2"), "cloud:p2");
    EXPECT_EQ(all->at("p3"), "gateway:p3");

    f.gateway->asked.clear();
    f.store->known = {{"p1", "cloud:p1"}};
    EXPECT_TRUE(f.Load({"p1"}));
    EXPECT_TRUE(f.gateway->asked.empty()) << "the cloud answered for everyone";

    // A cloud error is not treated as "everyone is missing": the load fails and the gateway is not
    // asked.
    f.store->fail = true;
    EXPECT_FALSE(f.Load({"p1", "p2"}));
    EXPECT_TRUE(f.gateway->asked.empty());
}

TEST(UserPublicDataProvider, TheSourceValueChoosesTheRouteAndTheProbe) {
    PublicDataFixture f;
    f.store->known = {{"p1", "cloud:p1"}};
    // With the cloud alone, p2 is simply absent from a successful answer, hence one entry for two
    // players.
    f.source = UserPublicDataSource::VantorOnly;
    EXPECT_EQ(f.Load({"p1", "p2"})->size(), 1u);
    // The cloud still knows p1, so the gateway's value shows that the cloud was passed over.
    f.source = UserPublicDataSource::TezraServerOnly;
    EXPECT_EQ(f.Load({"p1"})->at("p1"), "gateway:p1");
    EXPECT_EQ(f.provider.CheckConnectivity().Result().Response, "session");
    // With a clean gateway ping the probe answered with the session service's response; once the
    // gateway ping carries an error, that error is the result.
    f.gateway->gatewayPing.ErrorCode = 3;
    EXPECT_EQ(f.provider.CheckConnectivity().Result().ErrorCode, 3);

    // No route is named for this value. The cloud gives p1 and the gateway gives p9, the same path
    // as the source with the fallback.
    f.source = static_cast<UserPublicDataSource>(7);
    f.gateway->asked.clear();
    EXPECT_EQ(f.Load({"p1", "p9"})->size(), 2u);
    EXPECT_EQ(f.gateway->asked.size(), 1u) << "an unknown value takes the combined route";
    auto probe = f.provider.CheckConnectivityAsync();
    ASSERT_TRUE(probe.IsCompleted());
    EXPECT_EQ(probe.Result().ErrorCode, GatewayResponse::ServerUnreachable) << "the clock is not synchronised";
    // The gateway ping still carries error 3 at this point, yet the response is "Ok": on the
    // combined route the probe goes by the clock.
    f.time->synced = true;
    EXPECT_EQ(f.provider.CheckConnectivity().Result().Response, "Ok");
}

// A hashed file system as far as the start-up check sees it.
class CheckedFileSystem final : public FileSystem<MemoryFileSystemImpl>, public IHashedFileSystem {
public:
    using FileSystem::FileSystem;
    IntegrityCheckResult CheckFileSystemIntegrity() override { return result; }
    void RevertAndDisable() override {}
    // Left at its default for the first start-ups, which must pass; later steps overwrite it with
    // a failed result.
    IntegrityCheckResult result;
};

class StoppingPopups final : public IStoragePopups {
public:
    // Joins header and body with a bar so that one comparison covers both texts.
    void ShowBlockingError(std::string header, std::string body) override { shown.push_back(header + "|" + body); }
    Runtime::Task<bool> ShowRetryAbortAsync(std::string, std::string) override { return Runtime::FromResult(false); }
    std::vector<std::string> shown;
};

class Customer final : public ICustomerIdSource {
public:
    std::string CustomerId() const override { return "C-7"; }
};

// The preference is the inverse of the disabling switch: disabled writes 0, enabled writes 1. It
// is written and persisted on each start, also when the check passes.
TEST(HashedFileSystemInitializer, WritesThePreferenceAndStopsStartUpOnAFailedCheck) {
    auto files = std::make_shared<CheckedFileSystem>(std::make_shared<MemoryFileSystemImpl>());
    auto preferences = std::make_shared<MemoryObjectStore>();
    auto store = std::make_shared<LocalClientStorageProvider>(files, preferences, nullptr);
    auto events = std::make_shared<TestEventManager>();
    auto popups = std::make_shared<StoppingPopups>();
    std::vector<GenericDiagnosticsEventArgs> sent;
    events->RegisterHandler<GenericDiagnosticsEventArgs>(
        [&](const GenericDiagnosticsEventArgs& e) { sent.push_back(e); });
    bool disabled = true;
    // Builds a new initializer for each start. The switch is captured by reference, so each one
    // sees the value the test has set by then.
    auto make = [&] {
        return Initializers::HashedFileSystemInitializer(
            nullptr, preferences, events, [&] { return disabled; }, popups, store, std::make_shared<Customer>());
    };

    EXPECT_TRUE(make().InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(preferences->ints.at("EnableHashedFileSystem"), 0);
    disabled = false;
    EXPECT_TRUE(make().InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(preferences->ints.at("EnableHashedFileSystem"), 1);
    EXPECT_GE(preferences->persisted, 2);

    files->result.IsSuccessful = false;
    // Two diagnostics, one of them a trace failure, so the allowance for a single stale checksum
    // does not apply.
    files->result.Diagnostics = {{"hfs_error", "ChecksumFailed", "save/ABC", "IntegrityCheckFailed"},
                                 {"hfs_error", "TraceCheckFailed", "save/ABC", "IntegrityCheckFailed"}};
    // Named, unlike the temporaries above, so that the initializer outlives its task, which stays
    // pending.
    auto initializer = make();
    auto stopped = initializer.InitializeAsync();
    // A stopped start neither succeeds nor faults; its task just never finishes, so whatever waits
    // on it does not run.
    EXPECT_FALSE(stopped.IsCompleted());
    EXPECT_EQ(sent.size(), 2u);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0], "Error: 601|Something went wrong! Please contact Player Support. \n\nC-7");
}

// Without a cloud session the source gives an empty id instead of raising, so the error popup can
// still be built.
TEST(SessionCustomerIdSource, GivesTheCustomerIdOfTheBackendSessionsPlayer) {
    auto cloud =
        std::make_shared<Commons::Vantor::TEZRACloud>(nullptr, std::make_shared<Commons::Vantor::ConsentsAdapter>());
    EXPECT_EQ(MakeSessionCustomerIdSource(cloud)->CustomerId(), "ziv");
    EXPECT_EQ(MakeSessionCustomerIdSource(nullptr)->CustomerId(), "");
}

// Start-up goes on only when the failed check has exactly one diagnostic and that one is a
// checksum failure. Two stale files stop it, and so does one stale file together with a trace
// failure.
TEST(HashedFileSystemInitializer, GoesOnPastOneStaleChecksumAndStopsOnAnyOtherFailure) {
    using Diagnostics = std::vector<GenericDiagnosticsEventArgs>;
    const GenericDiagnosticsEventArgs staleA{"hfs_error", "ChecksumFailed", "save/A", "IntegrityCheckFailed"};
    const GenericDiagnosticsEventArgs staleB{"hfs_error", "ChecksumFailed", "save/B", "IntegrityCheckFailed"};
    const GenericDiagnosticsEventArgs foreign{"hfs_error", "TraceCheckFailed", "save/A", "IntegrityCheckFailed"};
    const GenericDiagnosticsEventArgs missing{"hfs_error", "FileDoesNotExist", "save/A", "IntegrityCheckFailed"};
    const struct {
        Diagnostics diagnostics;
        bool goesOn;
    } cases[] = {
        {{staleA}, true}, {{foreign}, false}, {{missing}, false}, {{staleA, staleB}, false}, {{staleA, foreign}, false},
    };
    for (const auto& c : cases) {
        // Labels the case by its only diagnostic, or by the second of two, since the pairs share
        // their first.
        SCOPED_TRACE(c.diagnostics.size() == 1 ? c.diagnostics[0].Arg0.value_or("")
                                               : c.diagnostics[1].Arg0.value_or("") + " after another");
        auto files = std::make_shared<CheckedFileSystem>(std::make_shared<MemoryFileSystemImpl>());
        auto preferences = std::make_shared<MemoryObjectStore>();
        auto store = std::make_shared<LocalClientStorageProvider>(files, preferences, nullptr);
        auto events = std::make_shared<TestEventManager>();
        auto popups = std::make_shared<StoppingPopups>();
        size_t sent = 0;
        events->RegisterHandler<GenericDiagnosticsEventArgs>([&](const GenericDiagnosticsEventArgs&) { ++sent; });
        files->result = {false, c.diagnostics};
        Initializers::HashedFileSystemInitializer initializer(
            nullptr, preferences, events, [] { return false; }, popups, store, std::make_shared<Customer>());
        auto task = initializer.InitializeAsync();
        EXPECT_EQ(task.IsCompletedSuccessfully(), c.goesOn);
        EXPECT_EQ(popups->shown.size(), c.goesOn ? 0u : 1u);
        // Holds for the tolerated case too: going on does not keep the diagnostic from being sent.
        EXPECT_EQ(sent, c.diagnostics.size()) << "every diagnostic reaches the bus";
    }
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
