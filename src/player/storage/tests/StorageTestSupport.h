#pragma once
// Fakes shared by the storage tests: preferences in memory, a logger that
// keeps what it is given, and a temporary folder removed with the fixture.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage::Testing {

class MemoryObjectStore final : public IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override {
        strings[key] = data;
        ints.erase(key);
    }
    std::string GetString(const std::string& key) override { return GetString(key, {}); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        auto found = ints.find(key);
        return found == ints.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& key, int32_t value) override {
        ints[key] = value;
        strings.erase(key);
    }
    bool HasKey(const std::string& key) override { return strings.contains(key) || ints.contains(key); }
    void Persist() override { ++persisted; }
    void DeleteKey(const std::string& key) override {
        strings.erase(key);
        ints.erase(key);
    }

    std::map<std::string, std::string> strings;
    std::map<std::string, int32_t> ints;
    int persisted = 0;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// A fresh folder under the system's temporary directory, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw Runtime::IOException("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace Brask::Tezra::Player::Storage::Testing

#include <deque>
#include <functional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/storage/StorageProvider.h"
#include "runtime/tasks/Delay.h"

namespace Brask::Tezra::Player::Storage::Testing {

// An event bus that calls the handlers of an event's type in registration order.
class TestEventManager final : public GameStates::IEventManager {
protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        for (auto& [key, entry] : m_handlers) {
            if (entry.first == &type) entry.second(event);
        }
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        m_handlers.emplace(++m_lastKey, std::make_pair(&type, std::move(handler)));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey key) override { m_handlers.erase(key); }

private:
    std::map<GameStates::EventHandlerKey, std::pair<const Runtime::TypeInfo*, ErasedHandler>> m_handlers;
    GameStates::EventHandlerKey m_lastKey = 0;
};

// A delay clock the test runs by hand: delays wait until RunDue, which
// fires them in order and records how long each asked for.
class ManualDelayScheduler final : public Runtime::IDelayScheduler {
public:
    void Schedule(int64_t delayTicks, std::function<void()> callback, Runtime::CancellationToken) override {
        requested.push_back(delayTicks);
        pending.push_back(std::move(callback));
    }
    // Fires every pending delay, including those scheduled while firing.
    void RunAll() {
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }

    std::vector<int64_t> requested;
    std::deque<std::function<void()>> pending;
};

// Installs a ManualDelayScheduler for the life of the object.
class ManualDelays {
public:
    ManualDelays() : scheduler(std::make_shared<ManualDelayScheduler>()) { Runtime::SetDelayScheduler(scheduler); }
    ~ManualDelays() { Runtime::SetDelayScheduler(nullptr); }
    std::shared_ptr<ManualDelayScheduler> scheduler;
};

// A store over another one whose answers wait until Release: a cloud that
// answers later.
class DeferredStorage final : public StorageProvider {
public:
    explicit DeferredStorage(std::shared_ptr<StorageProvider> inner) : m_inner(std::move(inner)) {}

    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
              SaveErrorDelegate saveError, bool encrypt) override {
        ++saves;
        m_waiting.push_back([=, this] { m_inner->Save(key, value, saveSuccess, saveError, encrypt); });
    }
    void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
              bool encrypted) override {
        m_waiting.push_back([=, this] { m_inner->Load(key, loadSuccess, loadError, encrypted); });
    }
    void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                       LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) override {
        m_waiting.push_back([=, this] { m_inner->LoadFromUsers(users, key, loadSuccess, loadError); });
    }
    // Answers every waiting call, including calls made while answering.
    void Release() {
        while (!m_waiting.empty()) {
            auto next = std::move(m_waiting.front());
            m_waiting.pop_front();
            next();
        }
    }
    size_t Waiting() const { return m_waiting.size(); }

    int saves = 0;

private:
    std::shared_ptr<StorageProvider> m_inner;
    std::deque<std::function<void()>> m_waiting;
};

}  // namespace Brask::Tezra::Player::Storage::Testing
