/*
 * Runs the Android keyboard against a fake Java bridge that writes each object call down as text
 * and remembers the keyboard's text and active flag. The keyboard's state is static and shared by
 * the instances Open returns, so order matters: a bridge is set first, then Init creates the
 * native object, then Open shows it. The fixture undoes this after each test and checks that no
 * native object is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "bootstrap/ports/platform/AndroidTouchScreenKeyboard.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra;
using Engine::JavaValue;
using Platform::AndroidTouchScreenKeyboard;

// Strings get quotes so that a text such as true cannot be mistaken for a flag in the call log.
// Other kinds of value read as none.
std::string Describe(const JavaValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    return "none";
}

// A native keyboard that keeps its text and state as the plugin would.
class KeyboardBridge final : public Engine::IAndroidBridge {
public:
    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }

    Engine::JavaObjectHandle NewObject(const std::string& className) override {
        calls.push_back("new " + className);
        ++live;
        // Handles count up from 1, so the first object's calls are logged with the prefix 1.
        return ++lastHandle;
    }
    JavaValue CallObject(Engine::JavaObjectHandle object, const std::string& method,
                         const std::vector<JavaValue>& args) override {
        std::string line = std::to_string(object) + "." + method + "(";
        for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + Describe(args[i]);
        calls.push_back(line + ")");
        // The call is logged before it fails, but the text and flag stay unchanged.
        if (method == failOn) throw Runtime::InvalidOperationException("native failure");
        // at and get throw when the argument is missing or of another type, so a wrong call fails
        // the test instead of passing unseen.
        if (method == "show" || method == "setText") text = std::get<std::string>(args.at(0));
        if (method == "setActive") activeFlag = std::get<bool>(args.at(0));
        if (method == "getText") return text;
        if (method == "getActive") return activeFlag;
        if (method == "isDone" || method == "wasCanceled") return false;
        return {};
    }
    void ReleaseObject(Engine::JavaObjectHandle object) override {
        calls.push_back("release " + std::to_string(object));
        --live;
    }

    std::vector<std::string> calls;
    std::string failOn;
    std::string text;
    bool activeFlag = false;
    // Objects created minus objects released; it must be back at 0 after each test.
    int live = 0;
    Engine::JavaObjectHandle lastHandle = 0;
};

class TouchScreenKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::AndroidBridge::SetCurrent(bridge); }
    void TearDown() override {
        // Reset must come while the bridge is still set, so that the native object can be released
        // through it. The hide flag is static too and would otherwise carry over into the next
        // test.
        AndroidTouchScreenKeyboard::Reset();
        AndroidTouchScreenKeyboard::set_hideInput(false);
        Engine::AndroidBridge::SetCurrent(nullptr);
        EXPECT_EQ(bridge->live, 0);
    }

    std::shared_ptr<KeyboardBridge> bridge = std::make_shared<KeyboardBridge>();
};

TEST_F(TouchScreenKeyboardTest, OpenShowsTheTextWithDefaultsAndEveryCallReachesTheOneNativeObject) {
    AndroidTouchScreenKeyboard::Init();
    auto first = AndroidTouchScreenKeyboard::Open("abc");
    // Four values reach the native show call: the text, the hint and two flags. The number 3 does
    // not appear in the log.
    auto second = AndroidTouchScreenKeyboard::Open("xy", 3, false, true, true, true, "hint");
    AndroidTouchScreenKeyboard::set_hideInput(true);
    // The second Open replaced the text of the one native keyboard, so the first instance reads xy
    // as well.
    EXPECT_EQ(first.text(), "xy") << "both instances share the native keyboard";
    first.set_active(true);
    EXPECT_TRUE(second.active());
    EXPECT_FALSE(second.done());
    EXPECT_FALSE(second.wasCanceled());
    second.set_text("z");
    // Comparing the whole log also proves that there was a single creation, and that setting
    // hideInput made no native call.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                                 "new com.brask.tezra.StagebindKeyboardWrapper",
                                 "1.init()",
                                 R"(1.show("abc", "", true, false))",
                                 R"(1.show("xy", "hint", false, true))",
                                 "1.getText()",
                                 "1.setActive(true)",
                                 "1.getActive()",
                                 "1.isDone()",
                                 "1.wasCanceled()",
                                 R"(1.setText("z"))",
                             }));
    EXPECT_TRUE(AndroidTouchScreenKeyboard::hideInput());
}

TEST_F(TouchScreenKeyboardTest, AFailedInitReleasesTheObjectAndLeavesNoKeyboard) {
    bridge->failOn = "init";
    EXPECT_THROW(AndroidTouchScreenKeyboard::Init(), Runtime::InvalidOperationException);
    // The object exists before its init call fails, so it has to be released there or it would
    // leak.
    EXPECT_EQ(bridge->calls.back(), "release 1");
    EXPECT_THROW(AndroidTouchScreenKeyboard::Open("abc"), Runtime::InvalidOperationException);

    bridge->failOn.clear();
    AndroidTouchScreenKeyboard::Init();
    // The failed try used handle 1, so these two calls create 2 and 3; one live object means that
    // 2 was released.
    AndroidTouchScreenKeyboard::Init();
    EXPECT_EQ(bridge->live, 1) << "a second start-up releases the first object";
}

TEST_F(TouchScreenKeyboardTest, OffAndroidInitOnlyRecordsAndOpeningThrows) {
    // With no bridge, Init still succeeds and marks itself done, but there is no native object for
    // Open to show, so Open throws.
    Engine::AndroidBridge::SetCurrent(nullptr);
    AndroidTouchScreenKeyboard::Init();
    EXPECT_TRUE(AndroidTouchScreenKeyboard::IsInitialized());
    EXPECT_THROW(AndroidTouchScreenKeyboard::Open("abc"), Runtime::InvalidOperationException);
    EXPECT_TRUE(bridge->calls.empty());
}

}  // namespace
