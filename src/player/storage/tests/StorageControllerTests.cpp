/*
 * Exercises the storage controller over in-memory device and cloud stores: when a save writes, how
 * unreadable texts load, and how device and cloud copies are pushed, merged or refused. The
 * fixture owns the files, cloud, popups and logger, while MakeController builds a controller on
 * top of them, so a second call in one test behaves like a restart over the same data. Most steps
 * finish before the call returns; the rest wait until the test answers a popup, releases a
 * deferred store or runs the scheduled delays. One test uses a real folder instead, to make a file
 * replacement fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/document/PlayerData.h"
#include "player/sections/game/birds/RunSeed.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/File.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using namespace Testing;
using Configuration::StorageConfiguration;

// Counts the writes of the combined document.
class CountingFileSystem final : public FileSystem<MemoryFileSystemImpl> {
public:
    using FileSystem::FileSystem;
    // Compares the path with that of the combined document, so writes of other files, such as the
    // index, leave the count alone. The count goes up before the write is passed on and therefore
    // counts attempts.
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override {
        if (relativePath == LocalClientStorageProvider::PathOfKey("CombinedPlayerData")) ++documentWrites;
        FileSystem::WriteAllBytes(relativePath, data);
    }
    int documentWrites = 0;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class RecordingPopups final : public IStoragePopups {
public:
    void ShowBlockingError(std::string header, std::string body) override {
        blocking.emplace_back(header + "|" + body);
    }
    // Each popup gets a new completion source, because one that has been answered cannot take a
    // second result. A test must therefore call answer.SetResult after the popup appears: true
    // means retry, false means abort. A result set earlier would go to the source that is replaced
    // here.
    Runtime::Task<bool> ShowRetryAbortAsync(std::string, std::string body) override {
        retryAbortBodies.push_back(body);
        answer = Runtime::TaskCompletionSource<bool>();
        return answer.Task();
    }
    std::vector<std::string> blocking;
    std::vector<std::string> retryAbortBodies;
    Runtime::TaskCompletionSource<bool> answer;
};

// Gives the blocking popup a known id, which a test then looks for in the popup's text.
class FixedCustomerId final : public ICustomerIdSource {
public:
    std::string CustomerId() const override { return "CUSTOMER-42"; }
};

// The player keeps the device copy.
class KeepLocalCopyPopup final : public IPlayerDataResolverPopup {
public:
    // Answers before Show returns, so a merge that reaches the popup needs no further step from
    // the test.
    void Show(PlayerDataMergeOutcome outcome, MergeDoneCallback onDone, bool) override {
        outcome.SelectedPlayerData = outcome.LocalPlayerData;
        onDone(std::move(outcome));
    }
};

class ControllerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the clock already exists and can be set to
    // a fixed moment.
    ControllerTest() { time->SetNow(Runtime::DateTime(2024, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc)); }

    // Replaces `local` with a new provider over the same files and preferences, so what an earlier
    // controller saved is still there. With no argument the controller gets the fixture's
    // in-memory cloud, which is likewise shared by the controllers of one test.
    std::shared_ptr<StorageController> MakeController(std::shared_ptr<StorageProvider> cloudStore = nullptr) {
        local = std::make_shared<LocalClientStorageProvider>(files, preferences, logger, impl);
        auto handler = std::make_shared<StorageControllerErrorHandler>(logger, popups, configuration,
                                                                       std::make_shared<FixedCustomerId>());
        auto made = std::make_shared<StorageController>(local, cloudStore ? cloudStore : cloud,
                                                        MakeFixedVersionInformation(appVersion),
                                                        MakeLocatedPatchSources(), time, handler, logger, events);
        return made;
    }

    // Relies on the save calling back before it returns. If it does not, the check fails and the
    // helper answers Failed, so no caller reads an empty optional.
    static SaveResult SaveLocal(StorageController& controller, const PlayerDataPtr& document) {
        std::optional<SaveResult> result;
        controller.SaveToLocalStorage(document, [&](SaveResult r) { result = r; });
        EXPECT_TRUE(result.has_value());
        return result.value_or(SaveResult::Failed);
    }

    // Expects the load to be finished on return, as it is with in-memory files. The result is a
    // document read back from storage, so a test can compare it with the one it saved.
    PlayerDataPtr LoadLocal(StorageController& controller) {
        auto task = controller.LoadLocalDataFromDiskAsync(std::make_shared<const PlayerDataConfiguration>());
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Writes through the provider, so the stored entry itself is in order and only its content is
    // bad. Needs MakeController first, since `local` is null until then. The ASSERT leaves just
    // this helper, not the calling test.
    void StoreCombinedText(const std::string& text) { ASSERT_TRUE(local->SaveSync("CombinedPlayerData", text, true)); }

    // Must stay above `files`: members are initialised in the order of declaration, and `files` is
    // built from this object. Tests also use it directly to delete or inspect files behind the
    // provider's back.
    std::shared_ptr<MemoryFileSystemImpl> impl = std::make_shared<MemoryFileSystemImpl>();
    std::shared_ptr<CountingFileSystem> files = std::make_shared<CountingFileSystem>(impl);
    std::shared_ptr<MemoryObjectStore> preferences = std::make_shared<MemoryObjectStore>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> time =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<FakeConfigurationDataProvider<StorageConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<StorageConfiguration>>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<MemoryStorageProvider> cloud = std::make_shared<MemoryStorageProvider>();
    std::shared_ptr<LocalClientStorageProvider> local;
    // MakeController reads this when it runs, so a test that wants another version has to change
    // it beforehand.
    std::string appVersion = "1.3.0";
};

// Follows the write count and the sequence number through three saves. The first writes with the
// number still at 0, the second finds nothing changed and writes nothing, and the third sees 12
// gems, writes again and moves the number to 1.
TEST_F(ControllerTest, TwoUnchangedSavesWriteOnceAndRestoreSequenceAndSecret) {
    auto controller = MakeController();
    auto document = std::make_shared<PlayerData>();
    ASSERT_EQ(SaveLocal(*controller, document), SaveResult::Success);
    EXPECT_EQ(files->documentWrites, 1);
    EXPECT_EQ(document->Metadata->Local().SequenceNumber, 0) << "a cleared fold writes without counting";
    EXPECT_FALSE(document->Metadata->Id.empty());
    // A copy, not a reference, so the comparison below would notice a sequence number or secret
    // that the skipped save had left altered.
    const auto afterFirst = document->Metadata->Local();

    ASSERT_EQ(SaveLocal(*controller, document), SaveResult::Success);
    EXPECT_EQ(files->documentWrites, 1);
    EXPECT_EQ(document->Metadata->Local(), afterFirst);

    document->Wallet->Gems = 12;
    ASSERT_EQ(SaveLocal(*controller, document), SaveResult::Success);
    EXPECT_EQ(files->documentWrites, 2);
    EXPECT_EQ(document->Metadata->Local().SequenceNumber, 1);
    EXPECT_EQ(LoadLocal(*controller)->Wallet->Gems, 12);
}

// Shows that an equal fold alone is not enough to skip a write. Two gem counts with the same fold
// are searched for, one is saved, and then the other must still reach the disk.
TEST_F(ControllerTest, AChangeWhoseFoldCollidesIsStillWritten) {
    // The fold keeps only 17 bits of the wallet text's hash: find two wallets
    // with the same fold.
    auto foldWith = [](int32_t gems) {
        // A new document for each count keeps everything but the gems the same, so the fold
        // depends on them alone.
        PlayerData probe;
        probe.Wallet->Gems = gems;
        // Called for its side effect: building the text is what sets the hash read on the next
        // line.
        probe.GetCombinedPlayerDataJson();
        return probe.Metadata->PlayerDataHash();
    };
    std::map<int64_t, int32_t> seen;
    std::optional<std::pair<int32_t, int32_t>> pair;
    // 17 bits give 131072 folds. With an even spread, a first collision is likely after some
    // hundreds of counts, so 20000 leaves a wide margin while still bounding the search.
    for (int32_t gems = 0; gems < 20000 && !pair; ++gems) {
        // emplace keeps the entry that is already there. When it refuses, found->second is the
        // earlier count with this fold and gems is the later one, which together make the pair.
        auto [found, inserted] = seen.emplace(foldWith(gems), gems);
        if (!inserted) pair = std::make_pair(found->second, gems);
    }
    ASSERT_TRUE(pair) << "no fold collision among the first 20000 gem counts";

    auto controller = MakeController();
    auto document = std::make_shared<PlayerData>();
    document->Wallet->Gems = pair->first;
    SaveLocal(*controller, document);
    // This repeat has nothing to write. The two writes expected at the end are the first save and
    // the one after the gems change.
    SaveLocal(*controller, document);
    const int64_t fold = document->Metadata->PlayerDataHash();
    document->Wallet->Gems = pair->second;
    ASSERT_EQ(SaveLocal(*controller, document), SaveResult::Success);
    EXPECT_EQ(document->Metadata->PlayerDataHash(), fold) << "the fold did not change";
    EXPECT_EQ(files->documentWrites, 2);
    EXPECT_EQ(LoadLocal(*controller)->Wallet->Gems, pair->second);
}

// Runs against a real folder, because the failure is raised in Runtime::File, just before the new
// file replaces the old one. A failed save must leave the counters as they were and clear the
// fold, and the cleared fold is what makes the next save write.
TEST(StorageControllerDevice, AFailedWriteRestoresTheCountersAndTheNextSaveWrites) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    TemporaryFolder folder;
    auto impl = std::make_shared<DefaultFileSystemImpl>(folder.Path());
    auto logger = std::make_shared<FakeDebugLogger>();
    auto local = std::make_shared<LocalClientStorageProvider>(std::make_shared<FileSystem<DefaultFileSystemImpl>>(impl),
                                                              std::make_shared<MemoryObjectStore>(), logger, impl);
    StorageController controller(local, std::make_shared<StorageWithNoConnectivity>(),
                                 MakeFixedVersionInformation("1.0.0"), MakeLocatedPatchSources(), nullptr,
                                 std::make_shared<StorageControllerErrorHandler>(logger, nullptr, nullptr, nullptr),
                                 logger);
    auto document = std::make_shared<PlayerData>();
    // The callback may be null. The first save writes without counting and the second counts the
    // change, so `before` holds a counter that has already moved and a wrong reset to the start
    // would show.
    controller.SaveToLocalStorage(document, nullptr);
    document->Wallet->Gems = 1;
    controller.SaveToLocalStorage(document, nullptr);
    const auto before = document->Metadata->Local();

    document->Wallet->Gems = 2;
    // The hook is set on the File class, not on this controller, so it has to be removed right
    // after the save. Left in place, it would make the later save fail as well.
    Runtime::File::SetBeforeReplaceHook([](const std::string&) { throw Runtime::IOException("disk full"); });
    std::optional<SaveResult> result;
    controller.SaveToLocalStorage(document, [&](SaveResult r) { result = r; });
    Runtime::File::SetBeforeReplaceHook(nullptr);
    EXPECT_EQ(result, SaveResult::Failed);
    EXPECT_EQ(document->Metadata->Local(), before);
    // Zero is the cleared fold. With it the next save writes even though the document has not
    // changed since the failed attempt.
    EXPECT_EQ(document->Metadata->PlayerDataHash(), 0);
    EXPECT_TRUE(logger->HasError("Unknown"));

    controller.SaveToLocalStorage(document, [&](SaveResult r) { result = r; });
    // The variable still held Failed from the attempt before, so Success proves that the callback
    // ran again.
    EXPECT_EQ(result, SaveResult::Success);
    EXPECT_EQ(document->Metadata->Local(), before) << "the forced write does not count";
    auto loaded = controller.LoadLocalDataFromDiskAsync(nullptr).Result();
    EXPECT_EQ(loaded->Wallet->Gems, 2);
    EXPECT_FALSE(loaded->CreatedAfterLoadingError());
}

// Separates an empty stored value from a broken one. The text "null" gives an ordinary new
// document with no error, while the three texts in the loop give a document marked as made after a
// loading error.
TEST_F(ControllerTest, StoredTextsThatDoNotReadAsADocument) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto controller = MakeController();
    StoreCombinedText("null");
    auto fromNull = LoadLocal(*controller);
    EXPECT_FALSE(fromNull->CreatedAfterLoadingError());
    EXPECT_TRUE(logger->ErrorsAndExceptions().empty());

    // The texts fail at different depths: no JSON at all, JSON that is an array instead of an
    // object, and a proper object whose metadata section has an array as Local. A broken metadata
    // section spoils the whole document, unlike a broken wallet, which costs just that section.
    for (const std::string text : {"not json at all", "[1,2]", "{\"PD_Metadata\":\"{\\\"Local\\\":[]}\"}"}) {
        SCOPED_TRACE(text);
        // Without clearing, the error logged for the first text would satisfy the check for the
        // later ones.
        logger->Clear();
        StoreCombinedText(text);
        auto loaded = LoadLocal(*controller);
        EXPECT_TRUE(loaded->CreatedAfterLoadingError());
        EXPECT_TRUE(logger->HasError("Exception while loading local CombinedPlayerData. Message: "));
    }
    EXPECT_TRUE(impl->Exists(LocalClientStorageProvider::PathOfKey("CombinedPlayerData") + ".unreadable-1"));
    EXPECT_TRUE(popups->retryAbortBodies.empty()) << "a device copy does not block by default";
}

// The document's file stays intact here, but without the index its content is not accepted. The
// player gets a marked document without progress, and the old bytes are set aside under a new name
// instead of being lost.
TEST_F(ControllerTest, ADeletedIndexGivesAMarkedDocumentAndKeepsTheOldFile) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto controller = MakeController();
    auto document = std::make_shared<PlayerData>();
    document->PlayerProgress->PigsPopped = 40;
    SaveLocal(*controller, document);
    const std::string path = LocalClientStorageProvider::PathOfKey("CombinedPlayerData");
    const auto stored = impl->ReadAllBytes(path);
    // Both files have to go: the last-good copy could otherwise stand in for the index and the
    // load would succeed.
    impl->DeleteFile("save/index");
    impl->DeleteFile("save/index.last-good");

    auto restarted = MakeController();
    auto loaded = LoadLocal(*restarted);
    EXPECT_TRUE(loaded->CreatedAfterLoadingError());
    EXPECT_FALSE(loaded->HasProgress());
    EXPECT_EQ(impl->ReadAllBytes(path + ".unreadable-1"), stored);
    // This save writes to the original path, which is the moment when the 40 pigs would be lost if
    // they had not been copied aside.
    SaveLocal(*restarted, loaded);
    EXPECT_EQ(impl->ReadAllBytes(path + ".unreadable-1"), stored) << "the next write leaves the copy";
}

TEST_F(ControllerTest, OneBadSectionKeepsItsDefaultWhileTheOthersLoad) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto controller = MakeController();
    auto document = std::make_shared<PlayerData>();
    document->PlayerProgress->PigsPopped = 40;
    document->LoyaltyData->LoyaltyPoints = 7;
    document->Wallet->Gems = 90;
    // The combined text is an object whose values are themselves JSON texts, one per section.
    // Replacing one value therefore breaks the wallet while the outer text still parses.
    auto tree = nlohmann::ordered_json::parse(document->GetCombinedPlayerDataJson());
    tree["PD_Wallet"] = "{ this is not json";
    StoreCombinedText(tree.dump());

    auto loaded = LoadLocal(*controller);
    EXPECT_FALSE(loaded->CreatedAfterLoadingError());
    // 90 gems were saved, so 0 can only be the default and not a value read from the damaged text.
    EXPECT_EQ(loaded->Wallet->Gems, 0);
    EXPECT_EQ(loaded->PlayerProgress->PigsPopped, 40);
    EXPECT_EQ(loaded->LoyaltyData->LoyaltyPoints, 7);
    EXPECT_TRUE(logger->HasError("PD_Wallet"));
    // The stored text is kept aside even though the document is not marked, so the wallet's old
    // content remains on the device after the next save.
    EXPECT_TRUE(impl->Exists(LocalClientStorageProvider::PathOfKey("CombinedPlayerData") + ".unreadable-1"));
}

TEST(StorageControllerSections, AMissingWalletTakesTheRichestSimilarOne) {
    const auto& keys = PlayerData::GetAllKeys();
    struct Case {
        Runtime::OrderedDictionary<std::string, std::string> stored;
        int32_t gems;
        int32_t paidGems;
    };
    // Case one has no exact key, so the highest gem count, 7, is taken from the similar ones. Case
    // two has no similar key and keeps the default 0. In case three the exact key wins with 2 gems
    // although a similar one has 9. In case four both have 5 gems; the first stored gives 1 paid
    // gem, whereas sorting would put PD_Wallet2 first and give 2. Paid gems do not break the tie.
    const std::vector<Case> cases{
        {{{"PD_Wallet_a", "{\"Gems\":3}"}, {"PD_WalletB", "{\"Gems\":7}"}, {"PD_Wallet_c", "{\"Gems\":7}"}}, 7, 0},
        {{{"PD_PlayerProgress", "{}"}}, 0, 0},
        {{{"PD_Wallet", "{\"Gems\":2}"}, {"PD_WalletB", "{\"Gems\":9}"}}, 2, 0},
        // Of equals the first in the stored text stays, whatever the keys' sort order.
        {{{"PD_WalletOld", "{\"Gems\":5,\"PaidGems\":1}"}, {"PD_Wallet2", "{\"Gems\":5,\"PaidGems\":2}"}}, 5, 1},
    };
    for (const auto& c : cases) {
        auto sections = StorageController::ToConflictHandlingData(keys, c.stored);
        // at throws if the section is missing, and the cast gives null if it has another type, so
        // the check below must come before the wallet is read.
        auto wallet = std::dynamic_pointer_cast<Wallet>(sections.at("PD_Wallet"));
        ASSERT_TRUE(wallet);
        EXPECT_EQ(wallet->Gems, c.gems);
        EXPECT_EQ(wallet->PaidGems, c.paidGems);
    }
}

// Below ten entries two calls give different ids; from ten on the id is computed from the first
// ten, so the same history gives the same id. The eleventh entry is there to show that it does not
// change the result.
TEST(MetadataIdInitializer, TenTournamentEntriesGiveAFixedId) {
    PlayerData document;
    for (int day = 1; day <= 9; ++day) {
        // The pattern has a fixed zero before the day, which is why the loop stops at 9 and the
        // two-digit days are added by hand.
        document.ArenaPlayerState->StarsEarnedInTournament.insert_or_assign(Runtime::Format("2024-01-0{0}", day), day);
    }
    const std::string nine = MetadataIdInitializer::GetMetadataId(document);
    EXPECT_NE(nine, MetadataIdInitializer::GetMetadataId(document));
    document.ArenaPlayerState->StarsEarnedInTournament.insert_or_assign("2024-01-10", 10);
    document.ArenaPlayerState->StarsEarnedInTournament.insert_or_assign("2024-01-11", 11);
    // S = (1..10) + 1000 * (0..9) = 55 + 45000; T = days 1..10 + 1000 * 2024 * 10 + 10000000 * 45.
    const int64_t s = 55 + 45000;
    // The middle term is 1000 * 2024 = 2024000 for each of ten entries. The last is 10000000 times
    // the positions 0 to 9, whose sum is 45. The total is 470240055.
    const int64_t t = 55 + 20240000 + 450000000;
    std::array<uint8_t, 16> bytes{};
    for (int b = 0; b < 8; ++b) {
        // Lowest byte first: s = 45055 is 0xafff and gives ff, af, then zeros; t is 0x1c074b37 and
        // gives 37, 4b, 07, 1c. The id prints its first group as a number, hence 0000afff, but t's
        // bytes in stored order, hence 374b-071c.
        bytes[b] = static_cast<uint8_t>(s >> (8 * b));
        bytes[8 + b] = static_cast<uint8_t>(t >> (8 * b));
    }
    EXPECT_EQ(MetadataIdInitializer::GetMetadataId(document), Runtime::Guid(bytes).ToString("D"));
    // First four bytes, next two and next two little-endian, the last eight as they are.
    EXPECT_EQ(MetadataIdInitializer::GetMetadataId(document), "0000afff-0000-0000-374b-071c00000000");
    EXPECT_EQ(MetadataIdInitializer::GetMetadataId(document).size(), 36u);
}

// Saving keeps the version the document carries, so the load finds 1.2.0 against the app's 1.3.0,
// raises the event and stamps the new version. Once that is saved, another load has nothing left
// to patch.
TEST_F(ControllerTest, AnOlderSaveIsPatchedOnceAndStampedWithTheAppVersion) {
    std::vector<std::pair<std::string, std::string>> patched;
    events->RegisterHandler<PlayerDataPatchedEventArgs>(
        [&](const PlayerDataPatchedEventArgs& e) { patched.emplace_back(e.FromVersion, e.ToVersion); });
    auto controller = MakeController();
    auto document = std::make_shared<PlayerData>();
    document->PlayerProgress->ClientBundleVersionUsedInLastSave = "1.2.0";
    SaveLocal(*controller, document);

    auto loaded = LoadLocal(*controller);
    EXPECT_EQ(patched, (std::vector<std::pair<std::string, std::string>>{{"1.2.0", "1.3.0"}}));
    EXPECT_EQ(loaded->PlayerProgress->ClientBundleVersionUsedInLastSave, "1.3.0");
    // Clearing the fold forces the next save to write, so the stamped version is sure to reach the
    // disk before the second load.
    loaded->Metadata->SetPlayerDataHash(0);
    SaveLocal(*controller, loaded);
    LoadLocal(*controller);
    EXPECT_EQ(patched.size(), 1u);
}

// The deferred store holds back its answer until Release, which leaves room for a change while a
// push is on its way. What counts as seen by the cloud must be the entry that was sent, not the
// newer one the document has by the time the answer comes.
TEST_F(ControllerTest, ACloudPushAlwaysWritesAndRecordsTheEntryItPushed) {
    auto deferred = std::make_shared<DeferredStorage>(cloud);
    auto controller = MakeController(deferred);
    auto document = std::make_shared<PlayerData>();
    SaveLocal(*controller, document);
    document->Wallet->Gems = 5;
    SaveLocal(*controller, document);
    // Copied after a counted save, so it is a distinct entry that the later change can be told
    // apart from.
    const auto pushed = document->Metadata->Local();

    auto push = controller->SynchronizeWithCloudAsync(document);
    EXPECT_EQ(document->Metadata->Local(), pushed) << "the push itself does not count";
    document->Wallet->Gems = 6;  // a change while the cloud has not answered
    SaveLocal(*controller, document);
    ASSERT_NE(document->Metadata->Local(), pushed);
    deferred->Release();
    ASSERT_TRUE(push.IsCompletedSuccessfully());
    // Recording the current entry instead would claim that the cloud holds the 6 gems, although it
    // was sent 5.
    EXPECT_EQ(document->Metadata->LastSeenRemote(), pushed);

    auto again = controller->SynchronizeWithCloudAsync(document);
    deferred->Release();
    EXPECT_EQ(deferred->saves, 2) << "an unchanged push still writes";
}

// Another device's lineage in the cloud, ahead on progress.
PlayerDataPtr OtherDevicesCopy() {
    // Two increments and its own secret give this copy a history unlike that of a document saved
    // in the tests. The 500 pigs and 50 loyalty points make it easy to recognise after a merge.
    auto other = std::make_shared<PlayerData>();
    other->PlayerProgress->PigsPopped = 500;
    other->LoyaltyData->LoyaltyPoints = 50;
    other->Metadata->IncrementLocalSequenceNumber();
    other->Metadata->IncrementLocalSequenceNumber();
    other->Metadata->SetNewLocalSecret(777);
    return other;
}

// The push meets a different copy in the cloud, loads it, merges and saves again after one delay.
// The merged document must end up in three places: the push's result, the cloud and the device.
TEST_F(ControllerTest, AConflictMergesTheCloudCopyInsteadOfOverwritingIt) {
    ManualDelays delays;
    cloud->ReportConflictOnChangedData = true;
    auto controller = MakeController();
    auto resolver = std::make_shared<PlayerDataMergeResolverWithFallback>();
    // The popup would keep the device copy with its 3 pigs, so the 500 expected below shows that
    // the heuristics settled the merge.
    resolver->Initialize(std::make_shared<PopupPlayerDataMergeResolver>(std::make_shared<KeepLocalCopyPopup>()),
                         std::make_shared<PlayerDataHeuristics>(nullptr, std::vector<HeuristicDependency>{}));
    controller->SetConflictResolver(resolver);

    auto other = OtherDevicesCopy();
    cloud->Save("CombinedPlayerData", other->GetCombinedPlayerDataJson(), nullptr, nullptr, true);
    auto mine = std::make_shared<PlayerData>();
    mine->PlayerProgress->PigsPopped = 3;
    SaveLocal(*controller, mine);
    mine->Wallet->Gems = 1;
    SaveLocal(*controller, mine);

    auto push = controller->SynchronizeWithCloudAsync(mine);
    // The retry waits on a scheduled delay; until the scheduler runs it, the push stays open.
    delays.scheduler->RunAll();
    ASSERT_TRUE(push.IsCompletedSuccessfully());
    PlayerDataPtr result = push.Result();
    EXPECT_EQ(result->PlayerProgress->PigsPopped, 500) << "the further copy wins";
    EXPECT_EQ(result->LoyaltyData->LoyaltyPoints, 50);
    // The two agree only if the merged copy was accepted by the cloud and its current entry was
    // recorded as seen.
    EXPECT_EQ(result->Metadata->LastSeenRemote(), result->Metadata->Local());
    std::string inCloud;
    cloud->Load(
        "CombinedPlayerData", [&](const std::string&, const std::string& v) { inCloud = v; }, nullptr, true);
    // Parsed twice, because the section is stored as a text inside the outer object.
    EXPECT_EQ(nlohmann::ordered_json::parse(
                  nlohmann::ordered_json::parse(inCloud)["PD_PlayerProgress"].get<std::string>())["PigsPopped"],
              500);
    EXPECT_EQ(LoadLocal(*controller)->PlayerProgress->PigsPopped, 500);
    EXPECT_EQ(delays.scheduler->requested.size(), 1u);
}

// Neither error makes the push fail or wait for a retry: the task is complete as soon as the call
// returns. They differ in the log alone, where an unavailable service leaves no error and a
// networking failure leaves one.
TEST_F(ControllerTest, AFailedCloudPushStillSavesOnTheDeviceAndOnlyARealFailureIsLogged) {
    struct Case {
        StorageErrorCode code;
        size_t errors;
    };
    // The offline mode answers every cloud save with ServiceNotAvailableError by design.
    const Case cases[] = {{StorageErrorCode::ServiceNotAvailableError, 0}, {StorageErrorCode::NetworkingError, 1}};
    for (const Case& c : cases) {
        logger->Clear();
        // The code is copied into the lambda, which stays installed in the cloud after this pass.
        // The next pass replaces it.
        cloud->JustBeforeSave = [code = c.code](std::optional<StorageErrorCode>& error) { error = code; };
        auto controller = MakeController();
        auto document = std::make_shared<PlayerData>();
        document->PlayerProgress->PigsPopped = 7;
        // No local save comes first, so the 7 pigs read back from the device were put there by a
        // push.
        auto push = controller->SynchronizeWithCloudAsync(document);
        ASSERT_TRUE(push.IsCompletedSuccessfully()) << ToString(c.code);
        EXPECT_EQ(LoadLocal(*controller)->PlayerProgress->PigsPopped, 7) << ToString(c.code);
        EXPECT_EQ(logger->ErrorsAndExceptions().size(), c.errors) << ToString(c.code);
        if (c.errors > 0) {
            EXPECT_TRUE(logger->HasError(ToString(c.code)));
        }
    }
}

// The first attempt is followed by three retries, each waiting twice as long as the one before:
// 10, 20 and 40 million. After that a normal push ends in a fault, while a forced upload reports
// the same outcome as false.
TEST_F(ControllerTest, ACloudThatAlwaysConflictsIsGivenUpAfterThreeRetries) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    ManualDelays delays;
    auto controller = MakeController();
    cloud->JustBeforeSave = [](std::optional<StorageErrorCode>& error) { error = StorageErrorCode::ConflictError; };
    auto document = std::make_shared<PlayerData>();
    auto push = controller->SynchronizeWithCloudAsync(document);
    delays.scheduler->RunAll();
    ASSERT_TRUE(push.IsFaulted());
    EXPECT_EQ(delays.scheduler->requested, (std::vector<int64_t>{10'000'000, 20'000'000, 40'000'000}));

    auto forced = controller->ForceUploadAsync(document);
    delays.scheduler->RunAll();
    ASSERT_TRUE(forced.IsCompleted());
    EXPECT_FALSE(forced.Result());
    // The scheduler keeps its list from the first push, so 6 means that the forced upload also
    // made three retries.
    EXPECT_EQ(delays.scheduler->requested.size(), 6u);
}

// Signs in twice over the same files, and the order matters. First an empty device takes the
// cloud's copy and saves it; the offline sign-in then finds those 500 pigs on the device and keeps
// them against an empty cloud copy.
TEST_F(ControllerTest, SignInMergesTheDeviceAndCloudCopies) {
    auto resolver = std::make_shared<PlayerDataMergeResolverWithFallback>();
    resolver->Initialize(std::make_shared<PopupPlayerDataMergeResolver>(std::make_shared<KeepLocalCopyPopup>()),
                         std::make_shared<PlayerDataHeuristics>(nullptr, std::vector<HeuristicDependency>{}));
    auto signIn = [&](StorageController& controller) {
        std::optional<PlayerDataMergeOutcome> outcome;
        controller.LoadLocalDataFromDiskAndMergeWithCloud(
            std::make_shared<const PlayerDataConfiguration>(),
            [&](PlayerDataMergeOutcome o) { outcome = std::move(o); }, resolver, PlayerDataMergeContext{});
        // The merge has to call back before returning. If it does not, the default outcome lets
        // the later checks fail without reading an empty optional.
        EXPECT_TRUE(outcome);
        return outcome.value_or(PlayerDataMergeOutcome{});
    };

    // A new installation against cloud progress.
    cloud->Save("CombinedPlayerData", OtherDevicesCopy()->GetCombinedPlayerDataJson(), nullptr, nullptr, true);
    auto controller = MakeController();
    auto fresh = signIn(*controller);
    EXPECT_EQ(fresh.Source, PlayerDataMergeSource::Remote_LocalIsDefault);
    EXPECT_EQ(LoadLocal(*controller)->PlayerProgress->PigsPopped, 500) << "the choice is saved on the device";

    // Offline: the cloud copy is a new document.
    auto offline = MakeController(std::make_shared<StorageWithNoConnectivity>());
    auto outcome = signIn(*offline);
    EXPECT_EQ(outcome.Source, PlayerDataMergeSource::Local_RemoteEmpty);
    EXPECT_EQ(outcome.SelectedPlayerData->PlayerProgress->PigsPopped, 500);
}

// Neither side has progress here, so progress cannot decide. The device copy is marked as made
// after a loading error and must lose to a cloud copy that was read properly, or a blank document
// would replace it.
TEST_F(ControllerTest, ACloudCopyThatWasReadWinsOverAnUnreadableDeviceCopy) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto resolver = std::make_shared<PlayerDataMergeResolverWithFallback>();
    resolver->Initialize(std::make_shared<PopupPlayerDataMergeResolver>(std::make_shared<KeepLocalCopyPopup>()),
                         std::make_shared<PlayerDataHeuristics>(nullptr, std::vector<HeuristicDependency>{}));
    auto cloudCopy = std::make_shared<PlayerData>();  // read from text, no progress of its own
    // Moves the sequence number off zero, so the cloud copy differs from a document that has just
    // been created.
    cloudCopy->Metadata->IncrementLocalSequenceNumber();
    cloud->Save("CombinedPlayerData", cloudCopy->GetCombinedPlayerDataJson(), nullptr, nullptr, true);
    auto controller = MakeController();
    StoreCombinedText("garbage");
    std::optional<PlayerDataMergeOutcome> outcome;
    controller->LoadLocalDataFromDiskAndMergeWithCloud(nullptr, [&](PlayerDataMergeOutcome o) { outcome = o; },
                                                       resolver, {});
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->LocalPlayerData->CreatedAfterLoadingError());
    EXPECT_EQ(outcome->Source, PlayerDataMergeSource::Remote_LocalIsDefault);
}

// While the popup is open the load gives no answer. Retry reads the cloud again within the same
// load; abort answers with a document that does not come from the cloud and makes this controller
// refuse pushes from then on.
TEST_F(ControllerTest, ABlockedCloudLoadOffersRetryAndAbort) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto controller = MakeController();
    cloud->Save("CombinedPlayerData", "not a document", nullptr, nullptr, true);
    std::vector<PlayerDataPtr> answers;
    controller->LoadData(cloud, nullptr, true, [&](PlayerDataPtr d) { answers.push_back(d); });
    ASSERT_TRUE(answers.empty()) << "a cloud copy that cannot be read blocks by default";
    ASSERT_EQ(popups->retryAbortBodies.size(), 1u);
    EXPECT_NE(popups->retryAbortBodies[0].find("CUSTOMER-42"), std::string::npos);

    // Retry reads again: the cloud now holds a document.
    cloud->Save("CombinedPlayerData", OtherDevicesCopy()->GetCombinedPlayerDataJson(), nullptr, nullptr, true);
    // The load resumes inside SetResult, so its answer can be checked on the next line.
    popups->answer.SetResult(true);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->PlayerProgress->PigsPopped, 500);

    // Abort goes on without the cloud copy and keeps this run away from the cloud.
    cloud->Save("CombinedPlayerData", "still not a document", nullptr, nullptr, true);
    controller->LoadData(cloud, nullptr, true, [&](PlayerDataPtr d) { answers.push_back(d); });
    // Answers the second popup, which brought its own completion source; the first one was used up
    // by the retry.
    popups->answer.SetResult(false);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1]->IsConstructedFromCloudData());
    EXPECT_TRUE(controller->CloudPushesRefused());
    auto push = controller->SynchronizeWithCloudAsync(std::make_shared<PlayerData>());
    // A refused push still completes normally, so the caller sees no error. The unchanged cloud
    // text below is the evidence that nothing was sent.
    ASSERT_TRUE(push.IsCompletedSuccessfully());
    std::string inCloud;
    cloud->Load(
        "CombinedPlayerData", [&](const std::string&, const std::string& v) { inCloud = v; }, nullptr, true);
    EXPECT_EQ(inCloud, "still not a document");
}

// Here the unreadable copy turns up in the middle of a push: the save conflicts, the reload fails
// and the popup opens. After an abort neither a push nor a forced upload may go on to its retry,
// since that would overwrite the copy the player was asked about.
TEST_F(ControllerTest, AnAbortWhileAConflictReloadsStopsThePushAndTheForcedUpload) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    ManualDelays delays;
    cloud->ReportConflictOnChangedData = true;
    cloud->Save("CombinedPlayerData", "not a document", nullptr, nullptr, true);
    auto controller = MakeController();
    auto push = controller->SynchronizeWithCloudAsync(std::make_shared<PlayerData>());
    ASSERT_EQ(popups->retryAbortBodies.size(), 1u) << "the conflict reloads the unreadable cloud copy";
    popups->answer.SetResult(false);
    delays.scheduler->RunAll();
    ASSERT_TRUE(push.IsCompletedSuccessfully());
    std::string inCloud;
    auto readCloud = [&] {
        cloud->Load(
            "CombinedPlayerData", [&](const std::string&, const std::string& v) { inCloud = v; }, nullptr, true);
        return inCloud;
    };
    EXPECT_TRUE(readCloud() == "not a document") << "the copy that could not be read is not replaced";

    cloud->ReportConflictOnChangedData = false;
    // Stored before the hook below is installed; otherwise this save would use up the one conflict
    // meant for the upload.
    cloud->Save("CombinedPlayerData", "not a document", nullptr, nullptr, true);
    // A new controller is needed, because the first one refuses pushes after its abort.
    auto forcedController = MakeController();
    // Just the first save conflicts; the lambda is mutable so that it can remember this. A retry
    // after the abort would succeed and replace the text, so finding the old text shows that no
    // retry was made.
    cloud->JustBeforeSave = [first = true](std::optional<StorageErrorCode>& error) mutable {
        if (first) error = StorageErrorCode::ConflictError;
        first = false;
    };
    auto forced = forcedController->ForceUploadAsync(std::make_shared<PlayerData>());
    ASSERT_EQ(popups->retryAbortBodies.size(), 2u);
    popups->answer.SetResult(false);
    delays.scheduler->RunAll();
    ASSERT_TRUE(forced.IsCompleted());
    EXPECT_FALSE(forced.Result());
    EXPECT_TRUE(readCloud() == "not a document");
}

// The public part is saved as usual until a load of the combined document from the cloud fails;
// after that the controller leaves the public entry alone too.
TEST_F(ControllerTest, ThePublicSubsetStopsOnceACloudCopyFailedToRead) {
    // With the popup switched off the failed load carries on by itself, so the test has nothing to
    // answer.
    configuration->value.ShowBlockingPopupUponCloudProgressLoadError = false;
    auto controller = MakeController();
    auto document = std::make_shared<PlayerData>();
    controller->SavePublicPlayerData(document);
    std::optional<std::string> stored;
    cloud->Load(
        "PublicPlayerData", [&](const std::string&, const std::string& v) { stored = v; }, nullptr, true);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, document->GetPublicPlayerDataJson());

    // On the device "null" loads as a plain new document, but from the cloud it counts as a failed
    // read.
    cloud->Save("CombinedPlayerData", "null", nullptr, nullptr, true);
    controller->LoadData(cloud, nullptr, true, [](PlayerDataPtr) {});
    EXPECT_TRUE(controller->FailedToParsePlayerDataFromCloud());
    // A marker text: a public save that still went through would replace it with the document's
    // JSON.
    cloud->Save("PublicPlayerData", "old", nullptr, nullptr, true);
    controller->SavePublicPlayerData(document);
    cloud->Load(
        "PublicPlayerData", [&](const std::string&, const std::string& v) { stored = v; }, nullptr, true);
    EXPECT_EQ(*stored, "old");
}

// Each store is left out in turn, and the message must name the missing one. The other arguments
// are null in both calls, so the complaint about the store has to come before any about them.
TEST(StorageController, RefusesMissingStores) {
    auto store = std::make_shared<MemoryStorageProvider>();
    auto make = [&](std::shared_ptr<StorageProvider> local, std::shared_ptr<StorageProvider> cloud) {
        StorageController(local, cloud, nullptr, nullptr, nullptr, nullptr);
    };
    try {
        make(nullptr, store);
        // Reached only if the constructor accepts the null store. An exception of another type is
        // not caught below and fails the test as well.
        FAIL();
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Local storage must be set but isn't");
    }
    try {
        make(store, nullptr);
        FAIL();
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Cloud storage must be set but isn't");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
