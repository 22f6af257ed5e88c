/*
 * Lets the blueprint code run in tests without a real backend, device storage or application
 * settings. A request recorded by the scripted server passes through KeyServer to the shared key
 * exchange, and the answer is turned back into the form the scripted server sends. The providers
 * return what they were built with, and TemporaryFolder makes the unique name that a ScopedFolder
 * then creates and removes. The object store and the counting clients keep their state in public
 * members, which tests read and set directly.
 */
#pragma once
// Fakes of the blueprint tests: the server's side of the key exchange, fixed
// providers, a scratch folder, the device store and the server clock.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/crypto/AesExtensions.h"
#include "runtime/Guid.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/Rsa.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Base64.h"
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/gateway/RewardRepositories.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "testing/server/GatewayKeyExchange.h"

namespace Brask::Tezra::Online::Testing {

// The server's side of the key exchange (the shared test server's), answering the scripted
// server's requests.
class KeyServer : public ::Brask::Tezra::Testing::Server::GatewayKeyExchange {
public:
    using GatewayKeyExchange::Answer;
    // Copies the method, target and body into the exchange's own request type and leaves its other
    // fields at their defaults. The using line above keeps the base overload visible, which this
    // one would otherwise hide.
    Gateway::Testing::Answer Answer(const Gateway::Testing::Seen& seen) {
        ::Brask::Tezra::Testing::Server::HttpRequest request;
        request.Method = seen.Method;
        request.Target = seen.Target;
        request.Body = seen.Body;
        // The qualified name calls the base exchange with the converted request, so the state set
        // on this object, such as a scripted status, decides the answer.
        const auto answer = GatewayKeyExchange::Answer(request);
        return {answer.Status, answer.Body, answer.ContentType};
    }
};

// Gives out one shared client on every call, so callers hold the same object the test built.
template <class T>
class FixedProvider final : public IApiGatewayClientProvider<T> {
public:
    explicit FixedProvider(std::shared_ptr<T> client) : m_client(std::move(client)) {}
    std::shared_ptr<T> GetClient() override { return m_client; }

private:
    std::shared_ptr<T> m_client;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// A folder of its own under the temporary directory, removed at the end.
class ScopedFolder {
public:
    // Creates missing parent folders as well and accepts a folder that is already there. A real
    // failure throws, so a test does not start without its folder.
    explicit ScopedFolder(std::string path) : m_path(std::move(path)) { std::filesystem::create_directories(m_path); }
    // The error_code form keeps a failed removal, such as a file still open, from throwing out of
    // a destructor.
    ~ScopedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Not copyable, since two owners would each remove the same folder, the first while the other
    // still uses it.
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Only makes the name and creates nothing. For "blueprints" it is "tezra-blueprints-" and a new
// GUID under the temporary directory, which keeps test runs beside each other apart.
inline std::string TemporaryFolder(const std::string& purpose) {
    return (std::filesystem::temp_directory_path() / ("tezra-" + purpose + "-" + Runtime::Guid::NewGuid().ToString()))
        .string();
}

class FixedPath final : public IBlueprintRepositoryPathProvider {
public:
    explicit FixedPath(std::string path) : m_path(std::move(path)) {}
    std::string GetPath() override { return m_path; }

private:
    std::string m_path;
};

// Keeps strings only. SetInt stores nothing, so GetInt gives the caller's default and HasKey does
// not see integer keys.
class MemoryObjectStore final : public ::IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override { values[key] = data; }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        // Looks the key up with find because operator[] would add a missing key, and HasKey would
        // then report it.
        auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    int32_t GetInt(const std::string&, int32_t defaultValue) override { return defaultValue; }
    void SetInt(const std::string&, int32_t) override {}
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    // Counts the calls only. Values can be read back as soon as they are set, with or without a
    // Persist.
    void Persist() override { ++persists; }
    void DeleteKey(const std::string& key) override { values.erase(key); }

    std::map<std::string, std::string> values;
    int persists = 0;
};

// Counts the erases the revoker starts; an erase may be made to fail.
class CountingBlueprintClients final : public IBlueprintClients {
public:
    // This getter and the ones below return null, so the fake only suits code that loads or erases
    // the whole bundle.
    std::shared_ptr<ClanBattleEventBlueprintClientRepository> ClanBattleEvents() override { return nullptr; }
    std::shared_ptr<ClanRankLevelBlueprintClientRepository> ClanRankLevels() override { return nullptr; }
    std::shared_ptr<EventBlueprintClientRepository> Events() override { return nullptr; }
    std::shared_ptr<PlayerActivityBlueprintClientRepository> PlayerActivities() override { return nullptr; }
    std::shared_ptr<RegionBlueprintClientRepository> Regions() override { return nullptr; }
    std::shared_ptr<ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() override { return nullptr; }
    std::shared_ptr<CostumeBlueprintClientRepository> Costumes() override { return nullptr; }
    std::shared_ptr<SeasonPassBlueprintClient> SeasonPass() override { return nullptr; }
    std::shared_ptr<SparklesBlueprintClient> Sparkles() override { return nullptr; }
    std::shared_ptr<ClanLeagueBlueprintRepository> ClanLeagues() override { return nullptr; }
    std::shared_ptr<CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() override { return nullptr; }
    std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() override { return nullptr; }
    std::shared_ptr<IRewardRepositories> RewardRepositories() override { return nullptr; }
    Runtime::Task<void> LoadAllAsync() override {
        ++loads;
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> EraseAllAsync() override {
        // Counted before the failure is considered, so a failed erase counts as well.
        ++erases;
        // The failure travels in the returned task and is not thrown by the call, so the caller
        // meets it when it waits.
        if (failErase) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("disk gone")));
        return Runtime::CompletedTask();
    }

    int loads = 0;
    int erases = 0;
    bool failErase = false;
};

}  // namespace Brask::Tezra::Online::Testing
