// The native player statistics: the plugin's start and stop, and its answers relayed to the bus,
// the backend session and the hub.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/telemetry/GmsPlayerStats.h"
#include "analytics/telemetry/GmsPlayerStatsProvider.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Analytics {
namespace {

using namespace Hub::HubTestSupport;

// Stands in for the Android side with fixed handles: 1 for the player class, 2 for the activity, 3
// for an opened class. The distinct numbers let a test tell which object was passed on. Only
// OpenClass and CallStatic record what they were given, in call order.
class RecordingBridge final : public Engine::IAndroidBridge {
public:
    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }
    Engine::JavaObjectHandle OpenPlayerClass() override { return 1; }
    Engine::JavaObjectHandle CurrentActivity(Engine::JavaObjectHandle) override { return 2; }
    Engine::JavaObjectHandle OpenClass(const std::string& name) override {
        opened.push_back(name);
        return 3;
    }
    Engine::JavaValue CallStatic(Engine::JavaObjectHandle target, const std::string& method,
                                 const std::vector<Engine::JavaValue>& args) override {
        calls.push_back({target, method, args});
        return {};
    }
    struct Call {
        Engine::JavaObjectHandle target;
        std::string method;
        std::vector<Engine::JavaValue> args;
    };
    std::vector<std::string> opened;
    std::vector<Call> calls;
};

// Runs each test with its own engine loop and keeps what the provider puts out: log lines in
// `lines`, name and value pairs in `fields`.
class PlayerStatsTests : public AnalyticsHubTests {
protected:
    void SetUp() override {
        AnalyticsHubTests::SetUp();
        // The sink captures this fixture, so the previous one is kept and TearDown puts it back
        // before the fixture is destroyed. A line is stored as its type, a space and the message;
        // the third argument is dropped.
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            lines.emplace_back(std::string(Engine::LogTypeName(type)) + " " + std::string(message));
        });
    }
    void TearDown() override {
        loop.Quit();
        // The current bridge is shared by the whole process; left set, it would carry over into
        // the next test.
        Engine::AndroidBridge::SetCurrent(nullptr);
        Engine::Debug::SetSink(m_previous);
        AnalyticsHubTests::TearDown();
    }
    // Connects the shared provider to the base fixture's bus and to `fields`. A test has to call
    // this before OnResult, or neither output is recorded for it.
    GmsPlayerStatsProvider* Provider() {
        auto* provider = GmsPlayerStatsProvider::Instance();
        provider->SetOutputs(events,
                             [this](const std::string& name, float value) { fields.emplace_back(name, value); });
        return provider;
    }

    Engine::EngineLoop loop;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, float>> fields;

private:
    Engine::Debug::Sink m_previous;
};

TEST_F(PlayerStatsTests, AnAnswerReachesTheBusTheSessionAndTheHub) {
    // The hub is held in a local so that it lives until the end of the test, where the event it
    // sends is checked.
    auto hub = Launch();
    std::vector<GmsPlayerStats> sent;
    events->RegisterHandler<GmsPlayerStatsEventArgs>(std::function<void(const GmsPlayerStatsEventArgs&)>(
        [&sent](const GmsPlayerStatsEventArgs& e) { sent.push_back(*e.PlayerStats); }));
    auto* provider = Provider();
    EXPECT_EQ(GmsPlayerStatsProvider::Instance(), provider);
    // No frame is stepped before the checks below, so all three outputs have to be delivered
    // within this call.
    provider->OnResult(
        R"({"ChurnProbability":0.25,"SpendProbability":0.5,"TotalSpendNext28Days":3.5,"HighSpenderProbability":0.1})");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ChurnProbability, 0.25f);
    // Comparing whole vectors also fixes the order, which differs from the JSON: the high-spend
    // value comes last there but second here.
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, float>>{{"gpgs_churn_probability", 0.25f},
                                                                  {"gpgs_highspend_probability", 0.1f},
                                                                  {"gpgs_spend_probability", 0.5f},
                                                                  {"gpgs_spendnext28days", 3.5f}}));
    ASSERT_EQ(service->Names().back(), "gms_playerstats");
    // The hub's event carries probabilities as percent text, so 0.25 becomes "25" and 0.1 becomes
    // "10"; the spend amount stays unscaled at "3.5".
    EXPECT_EQ(ValueOf(service->Last(), "ps_churn"), "25");
    EXPECT_EQ(ValueOf(service->Last(), "ps_spend"), "50");
    EXPECT_EQ(ValueOf(service->Last(), "ps_highspend"), "10");
    EXPECT_EQ(ValueOf(service->Last(), "ps_spend_next28days"), "3.5");
}

TEST_F(PlayerStatsTests, AnAnswerThatIsNoJsonLogsTwoLinesAndSendsNothing) {
    size_t sent = 0;
    events->RegisterHandler<GmsPlayerStatsEventArgs>(
        std::function<void(const GmsPlayerStatsEventArgs&)>([&sent](const GmsPlayerStatsEventArgs&) { ++sent; }));
    auto* provider = Provider();
    // Drops anything logged during set-up, so the count of two below covers OnResult alone.
    lines.clear();
    provider->OnResult("not json");
    EXPECT_EQ(sent, 0u);
    EXPECT_TRUE(fields.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Log [GmsPlayerStatsProvider]: Result not json");
    // rfind with position 0 matches only at the start of the line, so this checks the prefix and
    // leaves the parser's own wording open.
    EXPECT_EQ(lines[1].rfind("Error [GmsPlayerStatsProvider]: Error: ", 0), 0u) << lines[1];
}

TEST_F(PlayerStatsTests, OnAndroidTheRequestStartsThePluginAndTheProviderStopsItOffLinuxNothingStarts) {
    // No bridge is set yet, which is how the test stands for a system other than Android.
    GmsPlayerStatsProvider::Request();
    EXPECT_FALSE(GmsPlayerStatsProvider::Instance()->PluginOpen());
    // Removes the first provider at once, without waiting for a frame, so that the second request
    // does not meet it.
    Engine::Object::DestroyImmediate(GmsPlayerStatsProvider::Instance()->GameObject());

    auto bridge = std::make_shared<RecordingBridge>();
    Engine::AndroidBridge::SetCurrent(bridge);
    GmsPlayerStatsProvider::Request();
    EXPECT_EQ(bridge->opened, std::vector<std::string>{"com.brask.kxplayerstats.KXPlayerStats"});
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].method, "Start");
    ASSERT_EQ(bridge->calls[0].args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(bridge->calls[0].args[0]), "AndroidPlayerStats");
    // std::get throws if the argument holds another type, so the type is checked too; 2 is the
    // handle RecordingBridge returns from CurrentActivity.
    EXPECT_EQ(std::get<Engine::JavaObject>(bridge->calls[0].args[1]).handle, 2u);
    // Nothing calls the plugin directly here: destroying the provider's object is what has to send
    // Stop.
    Engine::Object::DestroyImmediate(GmsPlayerStatsProvider::Instance()->GameObject());
    ASSERT_EQ(bridge->calls.size(), 2u);
    EXPECT_EQ(bridge->calls[1].method, "Stop");
}

TEST(GmsPlayerStatsTests, OnlyAnObjectOfNumbersWithinFloatsRangeIsRead) {
    EXPECT_EQ(ParseGmsPlayerStats(R"({"SpendProbability":0.5})").SpendProbability, 0.5f);
    // A field missing from the object reads as 0 and is not an error.
    EXPECT_EQ(ParseGmsPlayerStats(R"({"SpendProbability":0.5})").ChurnProbability, 0.0f);
    // In turn: empty text, an array in place of an object, a number given as a string, a number
    // that fits a double but exceeds float's maximum of about 3.4e38, and an unclosed object.
    for (const char* bad : {"", "[1]", "{\"ChurnProbability\":\"0.5\"}", "{\"ChurnProbability\":1e300}", "{"}) {
        EXPECT_THROW(ParseGmsPlayerStats(bad), Runtime::FormatException) << bad;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Analytics
