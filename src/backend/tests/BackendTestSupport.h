/*
 * Lets tests drive a real hub without a server or a device. MakeHub builds the hub over a
 * FakeServiceFactory, which hands out recording or deferred services and falls back to the local
 * ones. A test places its own service in the factory before the hub asks for it, then reads the
 * recorded calls and triggers the stored callbacks itself. Callbacks run on the calling thread,
 * inside the fake's method or inside the test's trigger. LogCapture stands apart from the hub and
 * swaps the engine's global log sink for as long as it lives.
 */
#pragma once
// Fakes shared by the backend-services tests: an in-memory device store, a
// session that records what it is asked, services that answer when the test
// says so, a factory handing them to the hub, and a capture of the engine log.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/sdk/VantorServices.h"
#include "backend/session/TEZRACloud.h"
#include "backend/session/VantorServiceFactory.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "engine/Debug.h"

namespace BackendTests {

namespace Vantor = ::Vantor;
using Brask::Tezra::Commons::Vantor::TEZRACloud;

// Collects what the engine logs while it exists, and passes errors, asserts and exceptions on
// to the sink it replaced, the test main's, so that one the test did not declare with
// TestSupport::ExpectLoggedErrors fails it.
class LogCapture {
public:
    // The sink holds a pointer to this object, which is why copying is ruled out below. It looks
    // at m_previous when a message arrives, after the assignment has been made.
    LogCapture() {
        m_previous =
            Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
                // The view is copied into a string, since its text need not last beyond the call.
                entries.push_back({type, std::string(message)});
                // Other log types are recorded and go no further, so they do not reach the
                // replaced sink while a capture is alive.
                if (type == Engine::LogType::Error || type == Engine::LogType::Assert ||
                    type == Engine::LogType::Exception) {
                    if (m_previous) m_previous(type, message, stackTrace);
                }
            });
    }
    // Puts back the sink found at construction. Nested captures must therefore end in reverse
    // order, as they do in nested scopes; otherwise a sink pointing to a dead capture would be
    // installed again.
    ~LogCapture() { Engine::Debug::SetSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        Engine::LogType type;
        std::string message;
    };
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const Entry& entry : entries) messages.push_back(entry.message);
        return messages;
    }
    size_t Count(Engine::LogType type) const {
        size_t count = 0;
        for (const Entry& entry : entries) count += entry.type == type ? 1 : 0;
        return count;
    }
    std::vector<Entry> entries;

private:
    Engine::Debug::Sink m_previous;
};

// Strings and integers live in separate maps. After SetString("k", "1"), GetInt("k", 5) still
// returns 5: nothing is converted between them.
class MemoryObjectStore final : public IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override { strings[key] = data; }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        auto found = ints.find(key);
        return found == ints.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; }
    // True when either map holds the key, even if its stored string is empty.
    bool HasKey(const std::string& key) override { return strings.count(key) + ints.count(key) > 0; }
    // Values can be read as soon as they are set, and they are gone when the store is destroyed.
    void Persist() override {}
    // Clears both maps; leaving one out would keep HasKey true after a delete. An unknown key is
    // ignored.
    void DeleteKey(const std::string& key) override {
        strings.erase(key);
        ints.erase(key);
    }

    std::map<std::string, std::string> strings;
    std::map<std::string, int32_t> ints;
};

// A session that records calls; finding a player fails with a network failure.
class RecordingSession final : public Vantor::ISession {
public:
    bool IsAlive() const override { return true; }
    std::shared_ptr<Vantor::RemoteConfiguration> RemoteConfig() const override { return nullptr; }
    // Succeeds before the method returns, so the caller must be ready for the callback during the
    // call. Login and both Restore methods work the same way, and each needs a callback that can
    // be called.
    void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback) override { onSuccess(); }
    void Login(Vantor::NetworkCredentials, NewSessionSuccessCallback onSuccess, FailureCallback) override {
        onSuccess();
    }
    void Restore(NewSessionSuccessCallback onSuccess, FailureCallback) override {
        // Marks a restore without a token, so the list shows which of the two overloads was used.
        restores.push_back("(none)");
        onSuccess();
    }
    void Restore(std::string refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback) override {
        restores.push_back(refreshToken);
        onSuccess();
    }
    void SetAttachRequestedCallback(AttachRequestedCallback) override {}
    void Attach(std::string) override {}
    std::optional<std::string> GetEncodedAppEnv() const override { return std::nullopt; }
    void SetEncodedAppEnv(const std::string&) override {}
    bool IsAppEnvSet() const override { return false; }
    uint64_t GetSessionId() const override { return 7; }
    Vantor::AccessToken GetAccessToken() const override { return Vantor::AccessToken("token", 99); }
    std::string GetRefreshToken() const override { return "refresh"; }
    std::shared_ptr<Vantor::IPlayer> GetCurrentPlayer() const override { return player; }
    void FindPlayers(Vantor::SessionIdType, std::vector<std::string>, FindPlayersSuccessCallback,
                     FailureCallback onError) override {
        onError(Vantor::SessionErrorCode::ErrorNetworkFailure);
    }
    void FindPlayer(Vantor::NetworkCredentials, FindPlayerSuccessCallback, FailureCallback onError) override {
        onError(Vantor::SessionErrorCode::ErrorNetworkFailure);
    }
    void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback) override {
        onSuccess(GetAccessToken());
    }
    std::vector<std::string> GetRequestHeaders() const override { return {}; }
    std::string GetAccessTokenString() const override { return "token"; }
    Vantor::IdentitySessionParameters GetParams() const override { return parameters; }
    std::string GetAccountId() const override { return {}; }
    Vantor::FailureDetails GetFailureDetails() const override { return {}; }
    // Keeps the field name and drops the value. Fields set together through SetProfileFields are
    // not recorded.
    void SetProfileField(const std::string& field, const Runtime::Json::JsonValue&) override {
        profileFields.push_back(field);
    }
    void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>&) override {}
    void ClearProfileFields() override {}
    // A count instead of a flag, so a second dispose can be noticed.
    void Dispose() override { ++disposed; }

    Vantor::IdentitySessionParameters parameters;
    std::shared_ptr<Vantor::IPlayer> player;
    std::vector<std::string> restores;
    std::vector<std::string> profileFields;
    int disposed = 0;
};

// Answers a sync only when the test says so.
class DeferredNetworkTime final : public Vantor::INetworkTime {
public:
    void Sync(SyncSuccess onSuccess, SyncError onError) override {
        ++calls;
        pending.push_back({std::move(onSuccess), std::move(onError)});
    }
    // Answers all waiting calls with the same time. The list is emptied before the callbacks run,
    // so a callback that syncs again joins the next round instead of changing the list being
    // walked.
    void Succeed(double seconds) {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& call : waiting) call.first(seconds);
    }
    void Fail() {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& call : waiting) call.second(1, "down");
    }
    int calls = 0;
    std::vector<std::pair<SyncSuccess, SyncError>> pending;
};

// Answers a fetch only when the test says so.
class DeferredAppConfiguration final : public Vantor::IAppConfiguration {
public:
    // Keeps the callbacks of the latest fetch; a second call replaces the first pair, though both
    // are counted. The test answers by calling success or error itself.
    void Fetch(FetchSuccess onSuccess, FetchError onError) override {
        ++calls;
        success = std::move(onSuccess);
        error = std::move(onError);
    }
    FetchSuccess success;
    FetchError error;
    int calls = 0;
};

// Answers the age request only when the test says so.
class DeferredConsents final : public Vantor::IConsents {
public:
    // ages[i] and requests[i] belong to the same call. A request stays in the list after the test
    // has answered it.
    void SetPlayerAge(int32_t age, ConsentsSuccessCallback onSuccess, ErrorCallback onError) override {
        ages.push_back(age);
        requests.push_back({std::move(onSuccess), std::move(onError)});
    }
    // Fails at once, unlike the age request, so nothing is left waiting for a test to answer.
    void GetConsents(const std::string&, ConsentsSuccessCallback, ErrorCallback onError) override {
        onError(Vantor::ConsentsErrorCode::OtherError, "");
    }
    void UpdateAnswer(const std::string&, const std::string&, Vantor::ConsentsAnswer, std::function<void()>,
                      ErrorCallback onError) override {
        onError(Vantor::ConsentsErrorCode::OtherError, "");
    }
    void Dispose() override { ++disposed; }
    std::vector<int32_t> ages;
    std::vector<std::pair<ConsentsSuccessCallback, ErrorCallback>> requests;
    int disposed = 0;
};

// The local binding, except for the services a test puts in place.
class FakeServiceFactory final : public Brask::Tezra::Commons::Vantor::IVantorServiceFactory {
public:
    // The factory keeps a reference to each session, so a test can still read its calls after the
    // hub has let it go.
    std::shared_ptr<Vantor::ISession> CreateSession(Vantor::IdentitySessionParameters parameters) override {
        auto session = std::make_shared<RecordingSession>();
        session->parameters = std::move(parameters);
        sessions.push_back(session);
        return session;
    }
    std::shared_ptr<Vantor::Ads> CreateAds(std::shared_ptr<Vantor::ISession> session) override {
        return local.CreateAds(session);
    }
    std::shared_ptr<Vantor::IBilling> CreateBilling(std::shared_ptr<Vantor::ISession> session,
                                                    std::shared_ptr<Vantor::BillingProvider> provider) override {
        ++billings;
        return local.CreateBilling(session, provider);
    }
    // A service set by the test is returned for each session alike; null means that the local
    // factory makes one. The analytics, configuration and push methods choose in the same way.
    std::shared_ptr<Vantor::INetworkTime> CreateTime(std::shared_ptr<Vantor::ISession> session) override {
        return time ? time : local.CreateTime(session);
    }
    std::shared_ptr<Vantor::IStorage> CreateStorage(std::shared_ptr<Vantor::ISession> session) override {
        // Notes which session each storage was made for, so a test can see whether storage was
        // made again for a new session.
        storageSessions.push_back(session);
        return local.CreateStorage(session);
    }
    std::shared_ptr<Vantor::IAssets> CreateAssets(std::shared_ptr<Vantor::ISession> session) override {
        return local.CreateAssets(session);
    }
    std::shared_ptr<Vantor::IAnalytics> CreateAnalytics(std::shared_ptr<Vantor::ISession> session) override {
        return analytics ? analytics : local.CreateAnalytics(session);
    }
    std::shared_ptr<Vantor::IAppConfiguration> CreateAppConfiguration(
        std::shared_ptr<Vantor::ISession> session) override {
        return appConfiguration ? appConfiguration : local.CreateAppConfiguration(session);
    }
    std::shared_ptr<Vantor::OfflineMatchmaker> CreateOfflineMatchmaker(
        std::shared_ptr<Vantor::ISession> session) override {
        return local.CreateOfflineMatchmaker(session);
    }
    std::shared_ptr<Vantor::IPushNotifications> CreatePushNotifications(std::shared_ptr<Vantor::ISession> session,
                                                                        std::string deviceToken) override {
        return push ? push : local.CreatePushNotifications(session, deviceToken);
    }
    // Here the default is a new DeferredConsents per call, not the local service. Two calls leave
    // two entries in madeConsents, while a test that sets consents finds that list empty.
    std::shared_ptr<Vantor::IConsents> CreateConsents(std::shared_ptr<Vantor::ISession>) override {
        if (consents) return consents;
        auto made = std::make_shared<DeferredConsents>();
        madeConsents.push_back(made);
        return made;
    }
    std::shared_ptr<Vantor::IEraser> CreateEraser(std::shared_ptr<Vantor::ISession> session) override {
        return local.CreateEraser(session);
    }
    std::shared_ptr<Vantor::GameLogs> CreateGameLogs(std::shared_ptr<Vantor::ISession> session) override {
        return local.CreateGameLogs(session);
    }

    Brask::Tezra::Commons::Vantor::LocalVantorServiceFactory local;
    std::vector<std::shared_ptr<RecordingSession>> sessions;
    std::vector<std::shared_ptr<Vantor::ISession>> storageSessions;
    std::vector<std::shared_ptr<DeferredConsents>> madeConsents;
    std::shared_ptr<Vantor::INetworkTime> time;
    std::shared_ptr<Vantor::IAppConfiguration> appConfiguration;
    std::shared_ptr<Vantor::IAnalytics> analytics;
    std::shared_ptr<Vantor::IPushNotifications> push;
    std::shared_ptr<Vantor::IConsents> consents;
    int billings = 0;
};

inline constexpr const char* DummySecret = "AbcdefghijklmnopqrstuvwxyzABCDEF";

// A hub over the fakes, without the logger switch.
inline std::shared_ptr<TEZRACloud> MakeHub(
    std::shared_ptr<FakeServiceFactory> factory,
    std::shared_ptr<Brask::Tezra::Commons::Vantor::IConsentsAdapter> adapter = nullptr,
    std::shared_ptr<Brask::Tezra::Commons::Vantor::IPushRegistration> push = nullptr) {
    // Without an adapter the hub gets the real ConsentsAdapter; a null push registration is passed
    // on as null.
    if (!adapter) adapter = std::make_shared<Brask::Tezra::Commons::Vantor::ConsentsAdapter>();
    // The factory is moved into the hub, so a test that wants to read its records keeps its own
    // shared pointer.
    return std::make_shared<TEZRACloud>(nullptr, std::move(adapter), std::move(factory), DummySecret, std::move(push));
}

}  // namespace BackendTests
