/*
 * Tests the object store over the engine preferences, the merge of a local and a remote saved
 * record, the round trip of JSON members the record does not know, and the lifetimes that the
 * commons installers register. The store tests share process-wide engine preferences, so their
 * fixture unloads these before and after the body of a test. The record tests build their data in
 * memory or from JSON text, merge with Resolve, then read the fields or the written JSON back. The
 * last test fills one container builder from three installers and compares the pointers that the
 * built scope hands out.
 */
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/logging/LoggingInstaller.h"
#include "bootstrap/commons/logging/VantorInternalLogger.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/PersistenceInstaller.h"
#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/commons/time/LocalTimeInstaller.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::Persistence {
namespace {

namespace fs = std::filesystem;
using PersistentData::PersistentDirurEzorData;
using Runtime::DateTime;

// Points the persistent-data directory at a fresh folder and starts the
// preferences unloaded.
class PlayerPrefsObjectStoreTests : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why the pattern is a mutable
        // string and m_folder is taken from it after the call.
        std::string pattern = (fs::temp_directory_path() / "tezra-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Engine::Application::SetPersistentDataPath(m_folder.string());
        // Drops values still in memory from earlier code, so that the first access reads from the
        // new folder.
        Engine::PlayerPrefs::Unload();
    }

    void TearDown() override {
        // Nothing this test set may stay in memory, since the preferences are static and outlive
        // the fixture.
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        fs::remove_all(m_folder);
    }

    PlayerPrefsObjectStore m_store;
    fs::path m_folder;
};

TEST_F(PlayerPrefsObjectStoreTests, ReadsAndWritesThePreferencesAndMissingKeysGiveDefaults) {
    m_store.SetString("name", "Korrin");
    m_store.SetInt("level", 12);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("name"), "Korrin");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("level"), 12);

    // Written without going through the store. The store must still see it, so it cannot answer
    // from a private copy of the values it wrote itself.
    Engine::PlayerPrefs::SetString("fromEngine", "x");
    EXPECT_EQ(m_store.GetString("fromEngine"), "x");
    EXPECT_TRUE(m_store.HasKey("fromEngine"));

    EXPECT_EQ(m_store.GetString("missing"), "");
    EXPECT_EQ(m_store.GetString("missing", "fallback"), "fallback");
    // The caller's default comes back for a missing key, 7 here. Reading with a default does not
    // create the key: HasKey still answers false on the next line.
    EXPECT_EQ(m_store.GetInt("missing", 7), 7);
    EXPECT_FALSE(m_store.HasKey("missing"));

    m_store.DeleteKey("name");
    // The deletion is checked on both sides, because it has to reach the preferences and not just
    // change what the store reports.
    EXPECT_FALSE(m_store.HasKey("name"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsObjectStoreTests, OnlyPersistedChangesSurviveARestart) {
    m_store.SetString("kept", "yes");
    m_store.SetInt("count", 3);
    // Persist is the dividing line. "kept" and "count" were set before it and are read back after
    // the unload; "unsaved" is set after it and is lost.
    m_store.Persist();
    m_store.SetInt("unsaved", 1);

    Engine::PlayerPrefs::Unload();  // what a restart does
    EXPECT_EQ(m_store.GetString("kept"), "yes");
    // The default differs from the saved 3, so a lost key would show up as 0.
    EXPECT_EQ(m_store.GetInt("count", 0), 3);
    EXPECT_FALSE(m_store.HasKey("unsaved"));
}

TEST(PersistentDirurEzorDataTests, ResolveMergesTheRemoteCopyIntoTheLocalOne) {
    // Both records are owned by shared pointers because Resolve hands back a shared pointer to the
    // local record, which it can do only for an owned one.
    auto local = std::make_shared<PersistentDirurEzorData>();
    // The lists overlap on purpose: "b" is in both copies, and so is season 3, so the merge has to
    // drop repeats.
    local->PurchasedShopItems = {"a", "b"};
    local->ShopViewedForSeasonId = {3, 1};
    local->LastClaimedTransactionid = 5;
    local->LastViewedShopDateTime = DateTime(2024, 3, 1);
    auto remote = std::make_shared<PersistentDirurEzorData>();
    remote->PurchasedShopItems = {"b", "c"};
    remote->ShopViewedForSeasonId = {2, 3, 4};
    remote->LastClaimedTransactionid = 9;
    remote->LastViewedShopDateTime = DateTime(2024, 4, 1);

    auto merged = local->Resolve(remote);
    // The merge changes the local record in place and returns that same object, not a third one.
    EXPECT_EQ(merged.get(), local.get());
    EXPECT_EQ(local->PurchasedShopItems, (std::vector<std::string>{"a", "b", "c"}));
    // Local entries keep their order and the remote ones not yet present follow in theirs: {3, 1}
    // with {2, 3, 4} gives {3, 1, 2, 4}. The result is not sorted.
    EXPECT_EQ(local->ShopViewedForSeasonId, (std::vector<int32_t>{3, 1, 2, 4}));
    // Single values take the larger or later side: 9 beats 5, and April beats March.
    EXPECT_EQ(local->LastClaimedTransactionid, 9);
    EXPECT_EQ(local->LastViewedShopDateTime, DateTime(2024, 4, 1));

    // The larger and later values stay when the local copy has them.
    remote->LastClaimedTransactionid = 2;
    remote->LastViewedShopDateTime = DateTime(2020, 1, 1);
    local->Resolve(remote);
    EXPECT_EQ(local->LastClaimedTransactionid, 9);
    EXPECT_EQ(local->LastViewedShopDateTime, DateTime(2024, 4, 1));
}

// A second kind of ConflictHandlingData, so that Resolve can be handed a record whose type does
// not match its own.
class OtherSection final : public ConflictHandlingData {
public:
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>&) override {
        return Self();
    }
};

TEST(PersistentDirurEzorDataTests, ResolveWithAnotherKindOrNothingKeepsTheLocalCopy) {
    auto local = std::make_shared<PersistentDirurEzorData>();
    local->PurchasedShopItems = {"a"};
    local->LastClaimedTransactionid = 4;
    // Runs the same checks for a record of another type and for a null pointer. In both cases
    // Resolve returns the local record with its fields unchanged and does not throw.
    for (const std::shared_ptr<ConflictHandlingData>& other :
         {std::shared_ptr<ConflictHandlingData>(std::make_shared<OtherSection>()),
          std::shared_ptr<ConflictHandlingData>()}) {
        EXPECT_EQ(local->Resolve(other).get(), local.get());
        EXPECT_EQ(local->PurchasedShopItems, std::vector<std::string>{"a"});
        EXPECT_EQ(local->LastClaimedTransactionid, 4);
    }
}

TEST(PersistentDirurEzorDataTests, ResolveOfARecordNoSharedPointerOwnsIsRefused) {
    // A record on the stack has no shared owner, so Resolve has nothing to return and throws. The
    // null argument is not the cause: the test above passes null to an owned record without an
    // error.
    PersistentDirurEzorData unowned;
    EXPECT_THROW(unowned.Resolve(nullptr), Runtime::InvalidOperationException);
}

TEST(PersistentDirurEzorDataTests, PurchasedAvatarsAreKeptOnceAndComparedExactly) {
    PersistentDirurEzorData data;
    data.SavePurchasedAvatar("hat_01");
    data.SavePurchasedAvatar("hat_01");
    // Saving the same avatar twice leaves one entry. The lookup below is case-sensitive, so
    // "HAT_01" is another item.
    EXPECT_EQ(data.PurchasedShopItems, std::vector<std::string>{"hat_01"});
    EXPECT_TRUE(data.HasPurchasedAvatar("hat_01"));
    EXPECT_FALSE(data.HasPurchasedAvatar("HAT_01"));
}

TEST(UnknownDataTests, MembersUnknownToTheRecordAreWrittenBackUnchangedAfterItsOwn) {
    // The two unknown members stand between known ones, so the order check further down can show
    // that they move behind the record's own.
    const std::string saved = R"({"ShopViewedForSeasonId":[7],"FutureFlag":true,"LastClaimedTransactionid":11,)"
                              R"("FutureShop":{"tier":3,"items":["x",1.5,null]},"PurchasedShopItems":["a"]})";
    auto data = Runtime::Json::Deserialize<PersistentDirurEzorData>(saved);
    EXPECT_EQ(data.LastClaimedTransactionid, 11);

    const nlohmann::ordered_json& unknown = static_cast<const IUnknownData&>(data).UnknownData().Get();
    ASSERT_TRUE(unknown.is_object());
    EXPECT_EQ(unknown.size(), 2u) << "only keys that name no member are kept";
    EXPECT_EQ(unknown.at("FutureFlag"), true);

    // ordered_json keeps the keys in text order. Plain nlohmann::json sorts them, which would make
    // the check of the key order below meaningless.
    auto written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(data));
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    // The record's four members come first, including LastViewedShopDateTime, which the saved text
    // did not have. The unknown ones follow in the order they were read.
    EXPECT_EQ(keys, (std::vector<std::string>{"ShopViewedForSeasonId", "LastClaimedTransactionid", "PurchasedShopItems",
                                              "LastViewedShopDateTime", "FutureFlag", "FutureShop"}));
    auto original = nlohmann::ordered_json::parse(saved);
    EXPECT_EQ(written.at("FutureShop"), original.at("FutureShop"));
    EXPECT_EQ(written.at("FutureFlag"), original.at("FutureFlag"));
}

TEST(UnknownDataTests, ResolveKeepsTheUnknownMembersOfBothCopies) {
    auto local = std::make_shared<PersistentDirurEzorData>(
        Runtime::Json::Deserialize<PersistentDirurEzorData>(R"({"Shared":"local","LocalOnly":1})"));
    auto remote = std::make_shared<PersistentDirurEzorData>(
        Runtime::Json::Deserialize<PersistentDirurEzorData>(R"({"Shared":"remote","RemoteOnly":[2]})"));
    local->Resolve(remote);

    auto written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(*local));
    // Where both copies hold the same unknown key, the local value wins. Keys found on one side
    // alone are kept from either side.
    EXPECT_EQ(written.at("Shared"), "local");
    EXPECT_EQ(written.at("LocalOnly"), 1);
    EXPECT_EQ(written.at("RemoteOnly"), nlohmann::ordered_json::array({2}));

    // A record that kept nothing takes the remote's members too.
    auto empty = std::make_shared<PersistentDirurEzorData>();
    // Uses the remote record a second time, so the first merge must have left its unknown members
    // in place.
    empty->Resolve(remote);
    EXPECT_EQ(nlohmann::ordered_json::parse(Runtime::Json::Serialize(*empty)).at("RemoteOnly"),
              nlohmann::ordered_json::array({2}));
}

// Reports the logger as off whatever is called on it, and gives the container an
// IVantorInternalLogger to resolve.
class OffSdkLogger final : public Logging::Vantor::IVantorInternalLogger {
public:
    bool IsInternalLoggerEnabled() const override { return false; }
    void EnableInternalLogger() override {}
    void DisableInternalLogger() override {}
};

TEST(CommonsInstallerTests, InstallersRegisterTheirServicesWithTheirLifetimes) {
    Runtime::DI::ContainerBuilder builder;
    // The SDK's logger switch comes from the backend services.
    builder.RegisterInstance(std::make_shared<OffSdkLogger>()).As<Logging::Vantor::IVantorInternalLogger>();
    // The installers add registrations to the builder; services are requested from the scope that
    // Build returns afterwards.
    Wirework::PersistenceInstaller().Install(builder);
    Logging::Wirework::LoggingInstaller().Install(builder);
    LocalTime::Wirework::LocalTimeInstaller().Install(builder);
    auto scope = builder.Build();

    auto store = scope->Resolve<IObjectStore>();
    EXPECT_NE(std::dynamic_pointer_cast<PlayerPrefsObjectStore>(store), nullptr);
    // The first store is still held here, so the new one cannot end up at the same address and
    // make the comparison fail by chance.
    EXPECT_NE(scope->Resolve<IObjectStore>(), store) << "a new store per request";
    // The debug logger is shared: two requests on this scope give one object. The enabler and the
    // local time are created anew, and both results stay alive while their pointers are compared.
    EXPECT_EQ(scope->Resolve<Logging::IDebugLogger>(), scope->Resolve<Logging::IDebugLogger>());
    EXPECT_NE(scope->Resolve<Logging::Vantor::VantorLoggerEnabler>(),
              scope->Resolve<Logging::Vantor::VantorLoggerEnabler>());
    EXPECT_NE(scope->Resolve<LocalTime::ILocalTime>(), scope->Resolve<LocalTime::ILocalTime>());
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Persistence
