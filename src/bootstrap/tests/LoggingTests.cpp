/*
 * Checks the debug logging facade and the switch that turns the SDK's internal logger on or off
 * from a stored integer. The logger tests run on a fixture that puts its own sink into the
 * engine's log for the length of a test, so a dropped message shows as a missing entry. The switch
 * tests pair an in-memory store with a fake SDK logger, and both count calls, so a needless write
 * or switch can be told from a needed one. One test uses the real binding in place of the fake,
 * and the last checks that an absent override stays distinct from false.
 */
#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/commons/logging/KXDebugFilter.h"
#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "bootstrap/commons/logging/LoggingConfiguration.h"
#include "bootstrap/commons/logging/VantorInternalLogger.h"
#include "backend/sdk/VantorLoggerSwitch.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Format.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::Logging {
namespace {

struct Entry {
    Engine::LogType type;
    std::string message;
};

// Collects what reaches the engine's log.
class LoggingTests : public ::testing::Test {
protected:
    // SetSink returns the sink it replaces, which is kept so that TearDown can put it back. The
    // lambda captures this, so it must not stay installed once the fixture is gone.
    void SetUp() override {
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            // The view is copied into a string because the text it points to need not outlive the
            // call.
            m_entries.push_back({type, std::string(message)});
        });
    }
    void TearDown() override { Engine::Debug::SetSink(m_previous); }

    std::vector<Entry> m_entries;
    Engine::Debug::Sink m_previous;
};

// Plain and warning calls leave no entry, with or without format arguments. An error gains one
// line break at its end, so even an empty message still produces an entry.
TEST_F(LoggingTests, LoggerWritesOnlyErrorsWithALineBreakAndExceptions) {
    KXDebugLogger logger;
    IDebugLogger& log = logger;
    log.Log("info");
    log.Log("info {0}", {Runtime::FormatArg(1)});
    log.LogWarning("careful {0}", {Runtime::FormatArg("x")});
    EXPECT_TRUE(m_entries.empty());

    log.LogError("[UICoreInitializer] failed");
    log.LogError("");
    log.LogException(std::make_exception_ptr(Runtime::InvalidOperationException("broken state")));
    // The assertion ends the test on a wrong count, which keeps the indexing below within the
    // vector.
    ASSERT_EQ(m_entries.size(), 3u);
    EXPECT_EQ(m_entries[0].type, Engine::LogType::Error);
    EXPECT_EQ(m_entries[0].message, "[UICoreInitializer] failed\n");
    EXPECT_EQ(m_entries[1].type, Engine::LogType::Error);
    EXPECT_EQ(m_entries[1].message, "\n");
    EXPECT_EQ(m_entries[2].type, Engine::LogType::Exception);
    // Only the exception's message is searched for, so the text around it may change without
    // breaking the test.
    EXPECT_NE(m_entries[2].message.find("broken state"), std::string::npos) << m_entries[2].message;
}

TEST_F(LoggingTests, FacadeDropsEveryFormButErrorsAndExceptions) {
    // Even the filter with every flag set does not let a plain message through.
    KXDebug::Log("a", KXDebugFilter::ALL);
    KXDebug::Log("b");
    KXDebug::Log("c", {Runtime::FormatArg(2)});
    KXDebug::LogYellow("d");
    KXDebug::LogYellow("e", {});
    KXDebug::LogGreen("f");
    KXDebug::LogWarning("g", {});
    EXPECT_TRUE(m_entries.empty());

    KXDebug::LogError("h");
    KXDebug::LogException(Runtime::FormatException("bad text"));
    ASSERT_EQ(m_entries.size(), 2u);
    EXPECT_EQ(m_entries[0].message, "h\n");
    EXPECT_EQ(m_entries[1].type, Engine::LogType::Exception);
}

TEST(KXDebugFilterTests, ValuesAndNames) {
    // 2147483647 is the largest 32-bit signed value, so ALL has each bit set except the sign bit.
    EXPECT_EQ(static_cast<int32_t>(KXDebugFilter::ALL), 2147483647);
    EXPECT_EQ(static_cast<int32_t>(KXDebugFilter::Profiling), 1024);
    EXPECT_EQ(Runtime::EnumToString(KXDebugFilter::UI | KXDebugFilter::Audio), "UI, Audio");
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Logging

namespace Brask::Tezra::Commons::Logging::Vantor {
namespace {

// An object store in memory that counts its writes.
class MemoryObjectStore final : public IObjectStore {
public:
    // A key holds one type at a time: storing a string erases an integer of the same name, and
    // SetInt does the reverse. Without this, GetInt could return a stale value after SetString.
    void SetString(const std::string& key, const std::string& data) override {
        ++writes;
        strings[key] = data;
        ints.erase(key);
    }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        auto found = ints.find(key);
        return found == ints.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& key, int32_t value) override {
        ++writes;
        ints[key] = value;
        strings.erase(key);
    }
    bool HasKey(const std::string& key) override { return ints.contains(key) || strings.contains(key); }
    // Counted apart from writes, so a test can show that a value was set but not yet saved.
    void Persist() override { ++persists; }
    void DeleteKey(const std::string& key) override {
        ints.erase(key);
        strings.erase(key);
    }

    // The maps are public so that tests can seed and read values without going through the
    // setters, which would raise the write count.
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;
    int32_t writes = 0;
    int32_t persists = 0;
};

// The switch count rises on each call, even one that leaves the state as it was, so a redundant
// call can be seen.
class SwitchableSdkLogger final : public IVantorInternalLogger {
public:
    explicit SwitchableSdkLogger(bool on) : enabled(on) {}
    bool IsInternalLoggerEnabled() const override { return enabled; }
    void EnableInternalLogger() override {
        enabled = true;
        ++switches;
    }
    void DisableInternalLogger() override {
        enabled = false;
        ++switches;
    }
    bool enabled;
    int32_t switches = 0;
};

TEST(VantorLoggerEnablerTests, InitializeFollowsTheStoredChoiceAndWritesOnlyOnAChange) {
    struct Case {
        const char* name;
        // An empty optional means the key is absent, which is a different case from a stored 0.
        std::optional<int32_t> stored;
        bool sdkOn;
        bool sdkOnAfter;
        std::optional<int32_t> storedAfter;
        int32_t writes;
    };
    const Case cases[] = {
        {"stored 1, SDK off: switched on", 1, false, true, 1, 1},
        {"stored 1, SDK on: nothing", 1, true, true, 1, 0},
        {"absent, SDK off: nothing, key stays absent", std::nullopt, false, false, std::nullopt, 0},
        {"absent, SDK on: switched off", std::nullopt, true, false, 0, 1},
        {"stored 0, SDK on: switched off", 0, true, false, 0, 1},
        {"stored 2 counts as off", 2, true, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<MemoryObjectStore>();
        // Seeding the map directly keeps the write count at 0, so the later check sees only what
        // Initialize wrote.
        if (c.stored) store->ints[VantorLoggerEnabler::ENABLE_INTERNAL_LOGGER_KEY] = *c.stored;
        auto sdk = std::make_shared<SwitchableSdkLogger>(c.sdkOn);
        VantorLoggerEnabler(store, sdk).Initialize();
        EXPECT_EQ(sdk->enabled, c.sdkOnAfter);
        // The key is spelled out here while the seeding uses the constant, so a change to the
        // constant's value, which would orphan saved choices, fails the test.
        auto found = store->ints.find("EnableInternalLogger");
        EXPECT_EQ(found == store->ints.end() ? std::nullopt : std::optional<int32_t>(found->second), c.storedAfter);
        EXPECT_EQ(store->writes, c.writes);
        EXPECT_EQ(store->persists, 0) << "the choice waits for the store's next save";
    }
}

TEST(VantorLoggerEnablerTests, SetEnabledSwitchesEachWay) {
    auto store = std::make_shared<MemoryObjectStore>();
    auto sdk = std::make_shared<SwitchableSdkLogger>(false);
    VantorLoggerEnabler enabler(store, sdk);
    enabler.SetEnabled(true);
    EXPECT_TRUE(sdk->enabled);
    EXPECT_EQ(store->ints.at("EnableInternalLogger"), 1);
    // The SDK logger is already on, so this second call must not reach it and the switch count
    // stays at 1.
    enabler.SetEnabled(true);
    EXPECT_EQ(sdk->switches, 1);
    enabler.SetEnabled(false);
    EXPECT_FALSE(sdk->enabled);
    EXPECT_EQ(store->ints.at("EnableInternalLogger"), 0);
}

// With the real binding a stored 1 is written again, just as in the table row where the SDK starts
// off. Turning it off afterwards adds no write, so the count stays at 1 and the stored 1 is not
// overwritten.
TEST(VantorLoggerEnablerTests, OverThisClientsBindingAStoredOneIsWrittenAgainAndDisableNeverWrites) {
    auto store = std::make_shared<MemoryObjectStore>();
    store->ints["EnableInternalLogger"] = 1;
    VantorLoggerEnabler enabler(store, std::make_shared<::Vantor::VantorLoggerSwitch>());
    enabler.Initialize();
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(store->ints.at("EnableInternalLogger"), 1);
    enabler.Disable();
    enabler.SetEnabled(false);
    EXPECT_EQ(store->writes, 1);
}

// The override has three states: absent, false and true. An absent one is left out when
// serialized, so a round trip does not turn it into false.
TEST(LoggingConfigurationTests, OverrideIsAbsentUnlessTheServerSendsIt) {
    EXPECT_EQ(Runtime::Json::Deserialize<LoggingConfiguration>("{}").EnableVantorLoggerOverride, std::nullopt);
    EXPECT_EQ(Runtime::Json::Deserialize<LoggingConfiguration>(R"({"EnableVantorLoggerOverride":false})")
                  .EnableVantorLoggerOverride,
              false);
    EXPECT_EQ(Runtime::Json::Serialize(LoggingConfiguration{}), "{}");
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Logging::Vantor
