/*
 * Checks how the storage provider turns the service's callbacks into its own success and error
 * reports: refusing while offline, reporting conflicts and translating error codes. The fake
 * service answers inside the call and logs each request, so a test can read the outcome at once
 * and also see that nothing was sent. A conflict is the least direct path, since the service asks
 * which copy to keep and then reports success, while the provider has to report an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "player/storage/CorvaneUserStorageProvider.h"
#include "runtime/tasks/Task.h"

namespace {

using Brask::Tezra::Player::Storage::CorvaneStorageErrorConverter;
using Brask::Tezra::Player::Storage::CorvaneUserStorageProvider;
using Brask::Tezra::Player::Storage::StorageErrorCode;
using Sdk = ::Vantor::StorageErrorCode;

// One flag answers every question, so the tests do not depend on which of these checks the
// provider asks.
class Offline final : public Brask::Tezra::Backend::Vantor::IOfflineModeChecker {
public:
    bool offline = false;
    bool IsSessionConnected() override { return !offline; }
    bool IsOfflineMode() override { return offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
};

// Answers each Set the way the test scripts it: a conflict then success, a plain success, or an error.
class Cloud final : public ::Vantor::IStorage {
public:
    struct Conflict {
        std::string remote;
    };
    std::optional<Conflict> conflict;
    std::optional<Sdk> error;
    std::vector<std::string> calls;
    std::string kept;

    // An error ends the call before any conflict is looked at. In a conflict the service keeps
    // whatever text the callback returns and then still calls onSuccess, so the provider must
    // remember the conflict itself to report it as an error.
    void Set(const std::string& key, const std::string& value, SetSuccess onSuccess, SetError onError,
             SetConflict onConflict) override {
        calls.push_back("Set " + key);
        if (error) return onError(key, *error);
        kept = conflict ? onConflict(key, value, conflict->remote) : value;
        onSuccess(key);
    }
    void Get(const std::string& key, GetSuccess onSuccess, GetError onError) override {
        calls.push_back("Get " + key);
        if (error) return onError(key, *error);
        onSuccess(key, "stored");
    }
    // Ignores the scripted error and conflict and gives every user a value, such as "v-b" for "b".
    void Get(const std::vector<std::string>& users, const std::string& key, GetUsersSuccess onSuccess,
             GetError) override {
        calls.push_back("GetUsers " + key);
        std::unordered_map<std::string, std::string> values;
        for (const auto& user : users) values[user] = "v-" + user;
        onSuccess(key, values);
    }
};

// An empty "what" means that neither callback ran.
struct Outcome {
    std::string what, key, local, remote;
    std::optional<StorageErrorCode> code;
};

struct CorvaneStorage : ::testing::Test {
    std::shared_ptr<Cloud> cloud = std::make_shared<Cloud>();
    std::shared_ptr<Offline> offline = std::make_shared<Offline>();
    // The service is fetched through a lambda, and both fakes are declared first because the
    // provider's initializer uses them.
    CorvaneUserStorageProvider provider{[this] { return cloud; }, offline};

    // Relies on the callbacks running before the provider's Save returns, as they write to a
    // local. If both ran, the later one would show.
    Outcome Save(const std::string& key, const std::string& value) {
        Outcome outcome;
        provider.Save(
            key, value,
            [&](const std::string& k) {
                outcome = {"success", k, "", "", std::nullopt};
            },
            [&](const std::string& k, StorageErrorCode code, const std::string& local, const std::string& remote) {
                outcome = {"error", k, local, remote, code};
            },
            true);
        return outcome;
    }
};

// Saving and loading check the offline state first and fail with the local text handed back.
// Loading other users' data skips that check, so its request is the only one in the log.
TEST_F(CorvaneStorage, OfflineSavesAndLoadsNeverReachTheServiceButLoadsFromUsersDo) {
    offline->offline = true;
    const Outcome saved = Save("doc", "local-doc");
    EXPECT_EQ(saved.code, StorageErrorCode::ServiceNotAvailableError);
    EXPECT_EQ(saved.local, "local-doc");
    std::optional<StorageErrorCode> loadError;
    provider.Load(
        "doc", [](const std::string&, const std::string&) {},
        [&](const std::string&, StorageErrorCode code) { loadError = code; }, false);
    EXPECT_EQ(loadError, StorageErrorCode::ServiceNotAvailableError);
    EXPECT_TRUE(cloud->calls.empty());

    std::unordered_map<std::string, std::string> values;
    provider.LoadFromUsers(
        {"a", "b"}, "pub", [&](const std::string&, const auto& got) { values = got; },
        [](const std::string&, StorageErrorCode) {});
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"GetUsers pub"});
    EXPECT_EQ(values.at("b"), "v-b");
}

// The remote copy wins in the service, while the caller gets both texts to settle the difference.
// For other service errors both texts are "0", so they must not be taken for documents.
TEST_F(CorvaneStorage, AConflictKeepsTheRemoteCopyAndReportsBothAndALaterFailureCarriesZeros) {
    cloud->conflict = Cloud::Conflict{"remote-doc"};
    const Outcome conflicted = Save("doc", "local-doc");
    EXPECT_EQ(cloud->kept, "remote-doc");
    EXPECT_EQ(conflicted.what, "error");
    EXPECT_EQ(conflicted.code, StorageErrorCode::ConflictError);
    EXPECT_EQ(conflicted.local, "local-doc");
    EXPECT_EQ(conflicted.remote, "remote-doc");

    // Needed for the third save: in the second the error would win anyway, but a conflict left in
    // place would come back once the error is cleared.
    cloud->conflict.reset();
    cloud->error = Sdk::ErrorNetworkFailure;
    const Outcome failed = Save("doc", "local-2");
    EXPECT_EQ(failed.code, StorageErrorCode::NetworkingError);
    EXPECT_EQ(failed.local, "0");
    EXPECT_EQ(failed.remote, "0");

    cloud->error.reset();
    EXPECT_EQ(Save("doc", "local-3").what, "success") << "each save starts without the old conflict";
}

// None maps to Unknown as well, since the converter is for failures and has no code for success.
// The cast value stands for a number the table does not name.
TEST(CorvaneStorageErrors, MapByNameAndAnythingElseIsUnknown) {
    const std::vector<std::pair<Sdk, StorageErrorCode>> table = {
        {Sdk::ErrorConflict, StorageErrorCode::ConflictError},
        {Sdk::ErrorMalformedRequest, StorageErrorCode::MalformedRequestError},
        {Sdk::ErrorNetworkFailure, StorageErrorCode::NetworkingError},
        {Sdk::ErrorNoSuchKey, StorageErrorCode::NoSuchKeyError},
        {Sdk::ErrorServiceNotAvailable, StorageErrorCode::ServiceNotAvailableError},
        {Sdk::ErrorUndecodableCompressedData, StorageErrorCode::ErrorUndecodableCompressedData},
        {Sdk::None, StorageErrorCode::Unknown},
        {static_cast<Sdk>(7), StorageErrorCode::Unknown},
    };
    for (const auto& [sdk, expected] : table) {
        EXPECT_EQ(CorvaneStorageErrorConverter::ToErrorCode(sdk), expected) << static_cast<int>(sdk);
    }
}

}  // namespace
