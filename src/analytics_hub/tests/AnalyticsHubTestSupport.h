/*
 * Lets a test build a hub on fakes and read back what came out of it. SetUp gives the fake service
 * factory the recording service, and Launch initialises a hub over that factory, so logged events
 * end up in service->events. The store, collector, event manager and service belong to the fixture
 * and not to a hub, so a second Launch in one test meets what the first one stored, like a restart
 * of the app. The network state and the automation sink are process-wide, so TearDown resets both.
 */
#pragma once
// The analytics hub's test fixture: a device store in memory, a recording analytics service,
// a logger that keeps its warnings, and the hub made from them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/hub/Automation.h"
#include "backend/tests/BackendTestSupport.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/Application.h"
#include "game/orchestration/events/EventManager.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageProvider.h"

namespace Brask::Tezra::Analytics::Hub::HubTestSupport {

using Player::Storage::StorageErrorCode;
using Sent = ::Vantor::EventParameters;
using Collector = Frameworks::Diagnostics::Crashes::Analytics::AnalyticsMetadataCollector;

// A device store in memory that answers at once; `loadError` replaces every answer.
class MemoryStorage final : public Player::Storage::StorageProvider {
public:
    // Saving cannot fail here, so the error delegate has no name. Both maps are written before
    // saveSuccess runs, so a callback that reads the store finds the new value.
    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess, SaveErrorDelegate,
              bool encrypt) override {
        values[key] = value;
        encrypted[key] = encrypt;
        saveSuccess(key);
    }
    void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError, bool) override {
        // Tested before the lookup, so a set error wins even when the key has a value.
        if (loadError_) return loadError(key, *loadError_);
        auto found = values.find(key);
        // A missing key is an error, while a key stored as "" is a success with empty text. The
        // session counter tests depend on the difference: the first gives session 0, the second an
        // unknown count.
        if (found == values.end()) return loadError(key, StorageErrorCode::NoSuchKeyError);
        loadSuccess(key, found->second);
    }
    void LoadFromUsers(const std::vector<std::string>&, const std::string& key, LoadFromUsersSuccessDelegate,
                       LoadFromUsersErrorDelegate loadError) override {
        // Reading other users' data always fails in this store, whatever the key.
        loadError(key, StorageErrorCode::Unknown);
    }

    std::map<std::string, std::string> values;
    std::map<std::string, bool> encrypted;
    // Empty means normal answers. Once set, the error stays until the test changes it.
    std::optional<StorageErrorCode> loadError_;
};

class RecordingVantorAnalytics final : public ::Vantor::IAnalytics {
public:
    void Log(const std::string& eventName, const Sent& parameters) override {
        // Name and fields are copied, so later changes by the caller do not alter the record.
        events.emplace_back(eventName, parameters);
    }
    void LogPostInstallEvent(const std::string& eventName) override { postInstalls.push_back(eventName); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : events) names.push_back(name);
        return names;
    }
    // Needs at least one logged event, since back() on an empty vector is undefined. The reference
    // points into events, so the next Log may invalidate it.
    const Sent& Last() const { return events.back().second; }

    std::vector<std::pair<std::string, Sent>> events;
    std::vector<std::string> postInstalls;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Keeps the order in which the fields were sent, so comparing the result with a vector also checks
// their order.
inline std::vector<std::string> Keys(const Sent& parameters) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters) keys.push_back(key);
    return keys;
}

// The marker "<absent>" tells a key that was not sent from one sent with an empty value.
inline std::string ValueOf(const Sent& parameters, const std::string& key) {
    for (const auto& [k, value] : parameters) {
        if (k == key) return value;
    }
    return "<absent>";
}

class AnalyticsHubTests : public ::testing::Test {
protected:
    void SetUp() override {
        factory->analytics = service;
        collector->Initialize(10);
        // Tests that expect network_type "2" rely on this setting.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        // A sink may hold references to locals of the test body, which are gone by now, so it must
        // not stay for the next test.
        Automation::SetSink(nullptr);
    }

    // Leaves out Init, for tests that look at the hub before it has a service.
    std::unique_ptr<Analytics> MakeHub() {
        return std::make_unique<Analytics>(storage, collector, contexts, nullptr, events, logger);
    }
    std::unique_ptr<Analytics> Launch() {
        auto hub = MakeHub();
        hub->Init(BackendTests::MakeHub(factory));
        return hub;
    }

    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    std::shared_ptr<Collector> collector = std::make_shared<Collector>();
    std::shared_ptr<AnalyticsContextService> contexts = std::make_shared<AnalyticsContextService>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<RecordingVantorAnalytics> service = std::make_shared<RecordingVantorAnalytics>();
    std::shared_ptr<BackendTests::FakeServiceFactory> factory = std::make_shared<BackendTests::FakeServiceFactory>();
};

// A merge of the remote save with every field set.
inline Player::Storage::PlayerDataMergeOccurredEventArgs Merge() {
    // Each value can be recognised in the logged fields: UsedRemote gives change_type "remote",
    // the source's name becomes the context, and "42" arrives as arg2.
    Player::Storage::PlayerDataMergeOccurredEventArgs merge({}, {});
    merge.UsedRemote = true;
    merge.Source = Player::Storage::PlayerDataMergeSource::Remote_ForcedRemote;
    merge.MismatchPairsJson = "{}";
    merge.PlayerDataHash = "h";
    merge.LastSaveDate = "01/02/2026 03:04:05";
    merge.SequenceNumber = "7";
    merge.Secret = "42";
    merge.PlayerDataId = "p";
    return merge;
}

}  // namespace Brask::Tezra::Analytics::Hub::HubTestSupport
