/*
 * Checks how player resources are read, written and uploaded when the session is offline, the
 * server fails, or both work. One fake server stands behind the repository and the setter,
 * counting reads and logging each set request, so a test can tell an answer made locally from one
 * that came over the gateway. Reads hide failures behind zero amounts, direct writes pass them on,
 * and the upload during a cloud sync absorbs them. Tests flip the offline and failing flags
 * between calls, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/session/FakeSessionManager.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/storage/PlayerDataCloudSynchronizer.h"
#include "player/storage/StorageController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "store/shop/PlayerResources.h"

namespace Brask::Tezra::PlayerResources {
namespace {

using Inventories::OfflinePlayerResourceHttpSetter;
using Inventories::PlayerResourcesUploader;
using Inventories::WalletResourcesMapper;

// The flag is read on every call, so a test can switch between offline and online without
// rebuilding the repository or the setter.
class ResourcesTestsSession final : public Backend::Vantor::FakeSessionManager {
public:
    bool IsOfflineMode() override { return offline; }
    bool offline = false;
};

// The game server's repository and setter: answers what it holds, or fails every call.
class ResourcesTestsServer final : public IReadOnlyPlayerResourceHttpRepository, public IPlayerResourceHttpSetter {
public:
    // Counts the read before failing, so a failed attempt still shows in reads. Returns null for
    // an id it does not hold, which is a different answer from a resource with amount 0.
    PlayerResourcePtr Get(const std::string& resourceId) override {
        ++reads;
        Fail();
        for (const auto& held : resources)
            if (held->ResourceId() == resourceId) return held;
        return nullptr;
    }
    // Fails through a faulted task, whereas GetAllAsync fails by throwing before it returns one.
    // Code tested against this fake therefore meets both forms of failure. The read is counted
    // here on the failing path and inside Get on the other, once in either case.
    Runtime::Task<PlayerResourcePtr> GetAsync(std::string resourceId) override {
        if (!failing) return Runtime::FromResult(Get(resourceId));
        ++reads;
        return Runtime::FromException<PlayerResourcePtr>(Failure());
    }
    PlayerResourceList GetAll() override {
        ++reads;
        Fail();
        return resources;
    }
    Runtime::Task<PlayerResourceList> GetAllAsync() override { return Runtime::FromResult(GetAll()); }

    PlayerResourcePtr Set(const ResourceQuantity& quantity) override { return SetRange({quantity}).front(); }
    Runtime::Task<PlayerResourcePtr> SetAsync(ResourceQuantity quantity) override {
        return Runtime::FromResult(Set(quantity));
    }
    // Logs the request before failing, so sent counts attempts and not successes. The answer is
    // 1000 for every id whatever was asked, which makes a server answer distinguishable from an
    // echo: a request for 9 comes back as 1000 online and as 9 offline.
    PlayerResourceList SetRange(const std::vector<ResourceQuantity>& quantities) override {
        sent.push_back(quantities);
        Fail();
        PlayerResourceList answer;
        for (const auto& quantity : quantities) answer.push_back(MakeLocalResource(quantity.ResourceId, 1000));
        return answer;
    }
    // The failing path returns a faulted task and has to log the request itself, because it never
    // reaches SetRange.
    Runtime::Task<PlayerResourceList> SetRangeAsync(std::vector<ResourceQuantity> quantities) override {
        if (failing) {
            sent.push_back(quantities);
            return Runtime::FromException<PlayerResourceList>(Failure());
        }
        return Runtime::FromResult(SetRange(quantities));
    }

    static std::exception_ptr Failure() {
        return std::make_exception_ptr(Runtime::InvalidOperationException("server unreachable"));
    }
    void Fail() const {
        if (failing) std::rethrow_exception(Failure());
    }

    PlayerResourceList resources;
    std::vector<std::vector<ResourceQuantity>> sent;
    int reads = 0;
    bool failing = false;
};

// Plays both the provider and the client it provides. GetClient uses shared_from_this, so an
// instance must be owned by a shared pointer, as the fixture does.
class ResourcesTestsGateway final : public Online::IApiGatewayRepositories,
                                    public GatewayRepositoriesProvider,
                                    public std::enable_shared_from_this<ResourcesTestsGateway> {
public:
    std::shared_ptr<ReadOnlyResources> PlayerResources() override { return server; }
    std::shared_ptr<ResourceSetter> PlayerResourceSetter() override { return server; }
    std::shared_ptr<Rewards::IRewardHttpRepository> Reward() override { return nullptr; }
    std::shared_ptr<Online::IApiGatewayRepositories> GetClient() override { return shared_from_this(); }

    std::shared_ptr<ResourcesTestsServer> server = std::make_shared<ResourcesTestsServer>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Member order matters, since each initializer uses members declared above it: the gateway and
// session come before the repository and setter, and the setter and configuration before the
// uploader. All of them share one gateway and one session, so a flag set through the fixture
// reaches every path.
struct ResourcesFixture {
    std::shared_ptr<ResourcesTestsGateway> gateway = std::make_shared<ResourcesTestsGateway>();
    std::shared_ptr<ResourcesTestsSession> session = std::make_shared<ResourcesTestsSession>();
    std::shared_ptr<FakeConfigurationDataProvider<Shop::PlayerResourceConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<Shop::PlayerResourceConfiguration>>();
    OfflinePlayerResourceRepository repository{gateway, session};
    std::shared_ptr<OfflinePlayerResourceHttpSetter> setter =
        std::make_shared<OfflinePlayerResourceHttpSetter>(gateway, session);
    PlayerResourcesUploader uploader{{std::make_shared<WalletResourcesMapper>()}, setter, configuration};
    ResourcesTestsServer& server() { return *gateway->server; }
};

TEST(OfflinePlayerResourceRepositoryTest, AnswersZeroOfflineAndOnAnyErrorAndTheServerOtherwise) {
    ResourcesFixture f;
    f.server().resources = {MakeLocalResource("ArenaCoins", 40)};
    struct Case {
        bool offline;
        bool failing;
        int64_t expected;
        size_t all;
        int reads;
    };
    // Offline gives zeros with 0 server reads, so the server is not even asked. A failing server
    // gives the same zeros after 4 reads, one for each of the two single and two full reads below.
    // Only the last case returns the held 40.
    for (const Case& c : {Case{true, false, 0, 0, 0}, Case{false, true, 0, 0, 4}, Case{false, false, 40, 1, 4}}) {
        f.session->offline = c.offline;
        f.server().failing = c.failing;
        f.server().reads = 0;
        for (const PlayerResourcePtr& read :
             {f.repository.Get("ArenaCoins"), f.repository.GetAsync("ArenaCoins").Result()}) {
            ASSERT_TRUE(read);
            EXPECT_EQ(read->ResourceId(), "ArenaCoins");
            EXPECT_EQ(read->Amount(), c.expected);
        }
        EXPECT_EQ(f.repository.GetAll().size(), c.all);
        EXPECT_EQ(f.repository.GetAllAsync().Result().size(), c.all);
        EXPECT_EQ(f.server().reads, c.reads) << "offline " << c.offline;
    }
    // Online, an id the server does not hold stays absent, and reads as 0.
    EXPECT_EQ(f.repository.Get("BlackPearl"), nullptr);
    EXPECT_EQ(GetAmountOrDefault(f.repository.Get("BlackPearl")), 0);
}

// The coins are read offline first and online afterwards from the same controller, so the 0 from
// the offline read must not be remembered when the server's 75 becomes available.
TEST(ArenaCoinsControllerTest, ReadsTheArenaCoinsResourceAndRefusesNoRepository) {
    ResourcesFixture f;
    auto repository = std::make_shared<OfflinePlayerResourceRepository>(f.gateway, f.session);
    ArenaCoins::ArenaCoinsController coins(repository);
    f.session->offline = true;
    EXPECT_EQ(coins.Get(), 0);
    f.session->offline = false;
    f.server().resources = {MakeLocalResource("ArenaCoins", 75)};
    EXPECT_EQ(coins.Get(), 75);
    EXPECT_EQ(coins.GetAsync().Result(), 75);
    coins.InvalidateCache();  // not a caching repository: nothing to drop
    // Written out instead of using EXPECT_THROW because the name of the refused parameter is
    // checked as well.
    try {
        ArenaCoins::ArenaCoinsController none(nullptr);
        FAIL() << "a missing repository was accepted";
    } catch (const Runtime::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "playerResourceRepository");
    }
}

// Unlike the repository, the setter does not hide a failure, because a write that was lost must
// not look accepted. Only the offline state is answered locally, with the requested amounts in the
// requested order.
TEST(OfflinePlayerResourceHttpSetterTest, EchoesOfflineWithoutSendingAndPassesOnlineErrorsOn) {
    ResourcesFixture f;
    f.session->offline = true;
    const std::vector<ResourceQuantity> two{{"BlackPearl", 3}, {"ArenaTicket", 7}};
    for (const PlayerResourceList& echoed : {f.setter->SetRange(two), f.setter->SetRangeAsync(two).Result()}) {
        ASSERT_EQ(echoed.size(), 2u);
        EXPECT_EQ(echoed[0]->ResourceId(), "BlackPearl");
        EXPECT_EQ(echoed[0]->Amount(), 3);
        EXPECT_EQ(echoed[1]->ResourceId(), "ArenaTicket");
        EXPECT_EQ(echoed[1]->Amount(), 7);
    }
    EXPECT_EQ(f.setter->Set({"BlackPearl", 9})->Amount(), 9);
    EXPECT_TRUE(f.server().sent.empty());

    f.session->offline = false;
    EXPECT_EQ(f.setter->Set({"BlackPearl", 9})->Amount(), 1000);  // the server's answer
    f.server().failing = true;
    EXPECT_THROW(f.setter->SetRange(two), Runtime::InvalidOperationException);
    // The async call reports the failure inside the task and does not throw, so the caller sees it
    // only when looking at the task.
    Runtime::Task<PlayerResourceList> failed = f.setter->SetRangeAsync(two);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_TRUE(failed.Exception());
    // One successful Set and two failed range calls make 3; the offline calls above added nothing.
    EXPECT_EQ(f.server().sent.size(), 3u);
}

// Every amount differs, so a mapping that mixes up two fields shows in the comparison. Gems is 150
// and PaidGems 100, which separates the candidates for the uploaded HardCurrency: 150 is Gems
// alone, while adding the paid ones would give 250.
std::shared_ptr<::PlayerData> WalletDocument() {
    auto document = std::make_shared<::PlayerData>();
    document->Wallet->Gems = 150;
    document->Wallet->PaidGems = 100;
    document->Wallet->SecondaryCurrency = 4;
    document->Wallet->FreeBirdTokens = 5;
    document->Wallet->TOFEntryTickets = 6;
    document->Wallet->TOFExpressTickets = 7;
    document->Wallet->ArenaTickets = 8;
    return document;
}

TEST(PlayerResourcesUploaderTest, UploadsTheSixWalletResourcesInOneRequestUnlessSwitchedOff) {
    ResourcesFixture f;
    auto adapter = std::make_shared<Player::Storage::PlayerDataAdapter>(WalletDocument());
    EXPECT_TRUE(f.uploader.UploadAsync(adapter).IsCompletedSuccessfully());
    ASSERT_EQ(f.server().sent.size(), 1u);
    // Compared as an ordered list, so the mapper's order is part of what is checked, and all six
    // amounts have to arrive in one request.
    EXPECT_EQ(f.server().sent[0], (std::vector<ResourceQuantity>{{"HardCurrency", 150},
                                                                 {"BlackPearl", 4},
                                                                 {"FreeBirdToken", 5},
                                                                 {"TOFEntryTicket", 6},
                                                                 {"TOFExpressTicket", 7},
                                                                 {"ArenaTicket", 8}}));

    f.session->offline = true;  // offline: the setter sends nothing
    EXPECT_TRUE(f.uploader.UploadAsync(adapter).IsCompletedSuccessfully());
    f.session->offline = false;
    // The session is back online before the switch is turned off, so this last upload is held back
    // by the switch alone. The count stays at 1 after three calls that all complete successfully.
    f.configuration->value.UpdateFromPlayerState = false;
    EXPECT_TRUE(f.uploader.UploadAsync(adapter).IsCompletedSuccessfully());
    EXPECT_EQ(f.server().sent.size(), 1u);
}

// Returns the document it is given, so the sync succeeds without a cloud and the test can expect
// the very same pointer back.
class ResourcesTestsStorage final : public Player::Storage::IStorageController {
public:
    Runtime::Task<Player::Storage::PlayerDataPtr> SynchronizeWithCloudAsync(
        Player::Storage::PlayerDataPtr playerData) override {
        return Runtime::FromResult(std::move(playerData));
    }
    void SavePublicPlayerData(Player::Storage::PlayerDataPtr) override {}
};

// The upload is a side step of the sync: its failure must not cost the player a sync that has
// otherwise worked. The one entry in sent shows that the upload was really attempted and then
// failed, and was not skipped.
TEST(PlayerResourcesUploaderTest, AServerErrorLeavesTheCloudSyncSuccessful) {
    ResourcesFixture f;
    f.server().failing = true;
    auto uploader = std::make_shared<PlayerResourcesUploader>(
        std::vector<std::shared_ptr<Inventories::IPlayerDataResourcesMapper>>{
            std::make_shared<WalletResourcesMapper>()},
        f.setter, f.configuration);
    Player::Storage::PlayerDataCloudSynchronizer synchronizer(nullptr, std::make_shared<ResourcesTestsStorage>(),
                                                              uploader);
    auto document = WalletDocument();
    auto sync = synchronizer.SynchronizeAsync(document);
    ASSERT_TRUE(sync.IsCompletedSuccessfully());
    EXPECT_EQ(sync.Result().PlayerData, document);
    EXPECT_TRUE(sync.Result().Updated);
    EXPECT_EQ(f.server().sent.size(), 1u);
}

// Amounts are 64-bit but the result is 32-bit, and the value wraps instead of being clamped.
// 4294967301 is 2^32 + 5 and gives 5; 2^31 sets just the sign bit and gives the smallest int32;
// the largest int64 has all low bits set and gives -1. Callers with amounts above 2147483647
// therefore get a wrong-looking number and no error.
TEST(PlayerResourceExtensionsTest, GetAmountOrDefaultKeepsTheLow32Bits) {
    const std::pair<int64_t, int32_t> cases[] = {
        {0, 0},
        {150, 150},
        {-3, -3},
        {4294967301LL, 5},
        {int64_t{1} << 31, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<int64_t>::max(), -1},
    };
    for (const auto& [amount, expected] : cases)
        EXPECT_EQ(GetAmountOrDefault(MakeLocalResource("x", amount)), expected) << amount;
    EXPECT_EQ(GetAmountOrDefault(PlayerResourcePtr{}), 0);
}

}  // namespace
}  // namespace Brask::Tezra::PlayerResources
