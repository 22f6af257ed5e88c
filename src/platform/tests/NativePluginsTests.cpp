/*
 * Checks the calls that wipe app data and that read or clear the launch address against a fake
 * Android bridge. The bridge hands out numbered handles, logs method calls and releases in order,
 * and keeps track of the handles still open. Each test compares that log or the open handles, and
 * the teardown requires that no handle is left, also after a native failure. The bridge is
 * installed globally for the length of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "platform/plugins/NativePlugins.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra;
using Engine::JavaObjectHandle;
using Engine::JavaValue;
using Platform::Plugins::DataResetPlugin;
using Platform::Plugins::LaunchURL;

// The app's native side: a wipe plugin and an activity that keeps a launch address.
class PluginBridge final : public Engine::IAndroidBridge {
public:
    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }

    JavaObjectHandle OpenClass(const std::string& className) override { return Hold("class " + className); }
    JavaObjectHandle OpenPlayerClass() override { return Hold("player"); }
    JavaObjectHandle CurrentActivity(JavaObjectHandle playerClass) override {
        // The activity is reached through the player class, so that handle must still be open at
        // this point.
        EXPECT_TRUE(IsHeld(playerClass));
        return Hold("activity");
    }
    JavaValue CallStatic(JavaObjectHandle target, const std::string& method,
                         const std::vector<JavaValue>& args) override {
        EXPECT_TRUE(IsHeld(target));
        EXPECT_TRUE(args.empty());
        // Logged before a failure is thrown, so a failing call still appears in `calls`. Opening a
        // class or an activity is not logged.
        calls.push_back(names.at(target - 1) + "." + method);
        // Thrown before any effect: a failing ClearLaunchURL leaves the address in place.
        if (method == failOn) throw Runtime::InvalidOperationException("native failure");
        if (method == "wipeData") return true;
        if (method == "ClearLaunchURL") launchUrl.reset();
        if (method == "GetLaunchURL" && launchUrl) return *launchUrl;
        // Also the answer of GetLaunchURL once the address is cleared; the caller sees it as no
        // address.
        return {};
    }
    // Takes the handle out of `held` but leaves its name in `names`, so later handles keep their
    // numbers.
    void ReleaseObject(JavaObjectHandle object) override {
        calls.push_back("release " + names.at(object - 1));
        std::erase(held, object);
    }

    std::vector<std::string> calls;
    std::vector<JavaObjectHandle> held;
    std::optional<std::string> launchUrl = "tezra://open?x=1";
    std::string failOn;

private:
    // A handle is the position in `names` counted from 1: the first object gets 1 and its name
    // sits at index 0. Names are not removed, so a number is not used twice.
    JavaObjectHandle Hold(std::string name) {
        names.push_back(std::move(name));
        held.push_back(names.size());
        return names.size();
    }
    bool IsHeld(JavaObjectHandle handle) const { return std::find(held.begin(), held.end(), handle) != held.end(); }
    std::vector<std::string> names;
};

class NativePluginsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::AndroidBridge::SetCurrent(bridge); }
    // The bridge is uninstalled first, but the fixture still owns it, so its open handles can be
    // checked afterwards.
    void TearDown() override {
        Engine::AndroidBridge::SetCurrent(nullptr);
        EXPECT_TRUE(bridge->held.empty()) << "every handle is released";
    }
    std::shared_ptr<PluginBridge> bridge = std::make_shared<PluginBridge>();
};

TEST_F(NativePluginsTest, WipeDataCallsThePluginClassAndReleasesIt) {
    EXPECT_TRUE(DataResetPlugin::WipeData());
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"class com.brask.quon.DataWipePlugin.wipeData",
                                                       "release class com.brask.quon.DataWipePlugin"}));
}

TEST_F(NativePluginsTest, TheLaunchAddressIsReadAndClearedThroughTheActivityEachTimeAnew) {
    EXPECT_EQ(LaunchURL::URL(), std::optional<std::string>("tezra://open?x=1"));
    LaunchURL::Clear();
    EXPECT_EQ(LaunchURL::URL(), std::nullopt) << "no copy is kept";
    // Each access opens the player class and the activity anew and releases them in reverse order,
    // the activity before the player class it came from. Three accesses give three identical
    // groups apart from the method.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                                 "activity.GetLaunchURL",
                                 "release activity",
                                 "release player",
                                 "activity.ClearLaunchURL",
                                 "release activity",
                                 "release player",
                                 "activity.GetLaunchURL",
                                 "release activity",
                                 "release player",
                             }));
}

TEST_F(NativePluginsTest, NativeErrorsReachTheCallerAfterTheHandlesAreReleased) {
    for (const char* method : {"wipeData", "GetLaunchURL", "ClearLaunchURL"}) {
        SCOPED_TRACE(method);
        bridge->failOn = method;
        EXPECT_THROW(
            {
                if (std::string(method) == "wipeData") DataResetPlugin::WipeData();
                else if (std::string(method) == "GetLaunchURL") (void)LaunchURL::URL();
                else LaunchURL::Clear();
            },
            Runtime::InvalidOperationException);
        // Checked after each method, so a leaked handle is tied to the call that caused it instead
        // of showing up at teardown.
        EXPECT_TRUE(bridge->held.empty());
    }
    // With no bridge installed the call is refused with a different exception than a native
    // failure.
    Engine::AndroidBridge::SetCurrent(nullptr);
    EXPECT_THROW(DataResetPlugin::WipeData(), Runtime::NotSupportedException);
}

}  // namespace
