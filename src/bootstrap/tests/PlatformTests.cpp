/*
 * Tests how the platform code learns its environment from an Android bridge and what depends on
 * it: asset bundle and store names, scene objects that remove or hide themselves, and the early
 * initializer. A fake bridge answers the feature and SDK queries. Detection is a step of its own,
 * so a test installs the bridge, runs InitPlatformDetection or the initializer, and then reads the
 * flags or creates scene objects. Scene objects are judged after a frame has run.
 */
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/engine/AndroidBridge.h"
#include "bootstrap/ports/platform/AndroidTouchScreenKeyboard.h"
#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/platform/PlatformInitializer.h"
#include "bootstrap/platform/PlatformSpecificSceneObject.h"
#include "bootstrap/platform/PlatformStoreProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brask::Tezra::Bootstrap {
namespace {

using Available = PlatformSpecificSceneObject::PlatformAvailable;

// Answers from a feature set that a test may change while the bridge is installed, since the test
// and the bridge registration share the object. The call list records object creation and method
// calls, but not the queries.
class PlatformTestsFakeAndroid final : public Engine::IAndroidBridge {
public:
    bool HasSystemFeature(const std::string& feature) override {
        // The switch is checked before the set, so a failing bridge throws even for features it
        // holds.
        if (failing) throw Runtime::InvalidOperationException("no package manager");
        return features.count(feature) > 0;
    }
    int32_t GetStaticInt(const std::string& className, const std::string& fieldName) override {
        if (failing) throw Runtime::InvalidOperationException("no such class");
        // Level 33 is given for this one class and field. Another name gets -1, so a query for the
        // wrong field would fail the level check.
        return className == "android.os.Build$VERSION" && fieldName == "SDK_INT" ? 33 : -1;
    }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }
    Engine::JavaObjectHandle NewObject(const std::string& className) override {
        calls.push_back("new " + className);
        // The fixed handle 7 appears in later entries and ties a method call to this object.
        return 7;
    }
    Engine::JavaValue CallObject(Engine::JavaObjectHandle object, const std::string& method,
                                 const std::vector<Engine::JavaValue>& args) override {
        // Records handle, method and argument count: init without arguments on object 7 becomes
        // "7.init/0".
        calls.push_back(std::to_string(object) + "." + method + "/" + std::to_string(args.size()));
        return {};
    }

    std::set<std::string> features;
    std::vector<std::string> calls;
    // Affects the feature and static field queries; locales and object calls go on working.
    bool failing = false;
};

// The bridge and the detected environment are process-wide: each test starts
// and ends off Android with nothing detected.
class PlatformTests : public ClientCommonsTests::FrameTest {
protected:
    PlatformTests() { Reset(); }
    ~PlatformTests() override { Reset(); }
    static void Reset() {
        // The bridge has to go before detection runs again at the end. With the bridge still
        // installed, that run would find its features once more instead of clearing the flags.
        Engine::AndroidBridge::SetCurrent(nullptr);
        Platform::AndroidTouchScreenKeyboard::Reset();
        PlatformHelper::InitPlatformDetection();
    }

    // Installs the bridge without running detection. The caller keeps the returned pointer to
    // change features or failing later and to read the recorded calls.
    std::shared_ptr<PlatformTestsFakeAndroid> InstallAndroid(std::set<std::string> features) {
        auto bridge = std::make_shared<PlatformTestsFakeAndroid>();
        bridge->features = std::move(features);
        Engine::AndroidBridge::SetCurrent(bridge);
        return bridge;
    }

    Engine::Ref<PlatformSpecificSceneObject> MakeObject(const std::string& name, Available supported,
                                                        bool hide = false) {
        auto* component = Engine::GameObject::Create(name)->AddComponent<PlatformSpecificSceneObject>();
        // Both settings are made before the test runs a frame. The result is a Ref because the
        // component may be destroyed by then, and a Ref tests false in that case where a raw
        // pointer would dangle.
        component->SetPlatformSupported(supported);
        component->SetHideInsteadOfDestroying(hide);
        return Engine::Ref<PlatformSpecificSceneObject>(component);
    }
};

TEST_F(PlatformTests, BundleNamesCarryThePlatformWordAndTheBundleExtension) {
    // The platform word is Android although no bridge is installed, so the name does not depend on
    // a detected environment.
    EXPECT_EQ(PlatformHelper::PlatformifyAssetBundleName("avatars"), "avatars_Android.asset");
    EXPECT_EQ(PlatformHelper::CreatePropThemeAssetBundleName("Winter"), "PropBundle_Winter_Android.asset");
    EXPECT_TRUE(PlatformHelper::AllowedOnRunningPlatform(PlatformAvailability::All));
    EXPECT_TRUE(PlatformHelper::AllowedOnRunningPlatform(PlatformAvailability::Android));
    EXPECT_FALSE(PlatformHelper::AllowedOnRunningPlatform(PlatformAvailability::iOS));
}

TEST_F(PlatformTests, WithoutAJavaRuntimeNothingIsDetectedAndTheSdkLevelIsZero) {
    EXPECT_EQ(PlatformHelper::AndroidSDKLevel(), 0);
    PlatformHelper::InitPlatformDetection();
    EXPECT_FALSE(PlatformHelper::IsChromeOS());
    EXPECT_FALSE(PlatformHelper::IsGooglePlayGames());
    // Running without a bridge is a normal case, not an error: detection and the SDK query leave
    // the log empty.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlatformTests, DetectionAsksThePackageManagerForBothFeatures) {
    // Reports one feature at a time, so a flag that followed the wrong feature would be noticed.
    auto bridge = InstallAndroid({PlatformHelper::ChromeOSFeature});
    PlatformHelper::InitPlatformDetection();
    EXPECT_TRUE(PlatformHelper::IsChromeOS());
    EXPECT_FALSE(PlatformHelper::IsGooglePlayGames());
    EXPECT_EQ(PlatformHelper::AndroidSDKLevel(), 33);

    // A second detection starts afresh: the ChromeOS flag found by the first run goes back to
    // false.
    bridge->features = {PlatformHelper::GooglePlayGamesFeature};
    PlatformHelper::InitPlatformDetection();
    EXPECT_FALSE(PlatformHelper::IsChromeOS());
    EXPECT_TRUE(PlatformHelper::IsGooglePlayGames());
}

TEST_F(PlatformTests, AFailingBridgeDetectsNothingAndGivesSdkLevelZeroWithErrors) {
    // The failing bridge's calls are logged.
    TestSupport::ExpectLoggedErrors expected("[PlatformHelper]");
    auto bridge = InstallAndroid({PlatformHelper::ChromeOSFeature, PlatformHelper::GooglePlayGamesFeature});
    // This first run succeeds and sets both flags. The false results after the failing run
    // therefore show that old flags are cleared, not that they were never set.
    PlatformHelper::InitPlatformDetection();
    bridge->failing = true;
    PlatformHelper::InitPlatformDetection();
    EXPECT_FALSE(PlatformHelper::IsChromeOS());
    EXPECT_FALSE(PlatformHelper::IsGooglePlayGames());
    EXPECT_EQ(PlatformHelper::AndroidSDKLevel(), 0);
    // Exactly two errors are expected for the failed detection and the SDK level query taken
    // together. The exceptions do not reach the caller.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no package manager"));
}

TEST_F(PlatformTests, StoreNameFollowsTheEnginePlatform) {
    EXPECT_EQ(PlatformStoreProvider::Get(Engine::RuntimePlatform::Android), "Google Play");
    EXPECT_EQ(PlatformStoreProvider::Get(Engine::RuntimePlatform::IPhonePlayer), "App Store");
    // Without an argument the provider uses the application's own platform.
    EXPECT_EQ(PlatformStoreProvider::Get(), PlatformStoreProvider::Get(Engine::Application::Platform()));
}

TEST_F(PlatformTests, OnChromeOSAnAndroidOnlyObjectIsRemovedOrHidden) {
    InstallAndroid({PlatformHelper::ChromeOSFeature});
    PlatformHelper::InitPlatformDetection();
    EXPECT_EQ(PlatformSpecificSceneObject::RunningEnvironment(), Available::ChromeOS);

    // On ChromeOS the Android flag alone does not count as support. Of the three objects, the last
    // stays active because its flags include ChromeOS.
    auto androidOnly = MakeObject("AndroidOnly", Available::Android);
    auto hidden = MakeObject("Hidden", Available::Android, true);
    auto both = MakeObject("Both", Available::Android | Available::ChromeOS);
    Frame();

    EXPECT_FALSE(androidOnly);
    // Hiding keeps the object and switches it off, so the Ref is still valid while ActiveSelf is
    // false.
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->GameObject()->ActiveSelf());
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->GameObject()->ActiveSelf());
}

TEST_F(PlatformTests, OnPlainAndroidOnlyObjectsForOtherEnvironmentsGo) {
    // With nothing detected the environment is plain Android, not an unknown one.
    EXPECT_EQ(PlatformSpecificSceneObject::RunningEnvironment(), Available::Android);
    auto android = MakeObject("Android", Available::Android);
    auto pcOnly = MakeObject("PcOnly", Available::GpgForPC | Available::ChromeOS);
    // An empty set of flags means supported nowhere, not everywhere, so this object is removed.
    auto none = MakeObject("None", Available{});
    Frame();
    EXPECT_TRUE(android);
    EXPECT_FALSE(pcOnly);
    EXPECT_FALSE(none);
}

TEST_F(PlatformTests, TheGamesServicePcVersionWinsOverChromeOS) {
    InstallAndroid({PlatformHelper::ChromeOSFeature, PlatformHelper::GooglePlayGamesFeature});
    PlatformHelper::InitPlatformDetection();
    // Both features are reported, yet the environment counts as GpgForPC alone. An object for
    // ChromeOS only is therefore removed.
    auto chromeOnly = MakeObject("ChromeOnly", Available::ChromeOS);
    auto pc = MakeObject("Pc", Available::GpgForPC);
    Frame();
    EXPECT_FALSE(chromeOnly);
    EXPECT_TRUE(pc);
}

TEST_F(PlatformTests, InitializerDetectsAndStartsTheKeyboardEarly) {
    auto bridge = InstallAndroid({PlatformHelper::GooglePlayGamesFeature});
    PlatformInitializer initializer;
    // The group is looked up from the metadata declared for the type, not from the instance above.
    EXPECT_EQ(DeclarationOf(Runtime::TypeOf<PlatformInitializer>()).Group, InitializationGroup::EarlyInitialization);
    // The returned task is already complete, so the checks below need no frame.
    EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(PlatformHelper::IsGooglePlayGames());
    EXPECT_TRUE(Platform::AndroidTouchScreenKeyboard::IsInitialized());
    // Starting the keyboard creates the Java wrapper, then calls init on it. Comparing the whole
    // list also rules out extra calls.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"new com.brask.tezra.StagebindKeyboardWrapper", "7.init/0"}));
}

TEST_F(PlatformTests, TemplatesNameTheSupportedEnvironmentsOfTheSceneObject) {
    // Makes the component type known by name, so it comes before the template text that refers to
    // it.
    RegisterPlatformSceneComponents();
    auto* root = Engine::Templates::InstantiateText(
        R"({"name": "ExitButton", "components": [{"type": "PlatformSpecificSceneObject",
            "fields": {"_platformSupported": "ChromeOS, GpgForPC", "HideInsteadOfDestroying": true}}]})",
        "ExitButton");
    ASSERT_NE(root, nullptr);
    auto* component = root->GetComponent<PlatformSpecificSceneObject>();
    ASSERT_NE(component, nullptr);
    // The comma-separated names in the text are combined into one set of flags.
    EXPECT_EQ(component->PlatformSupported(), Available::ChromeOS | Available::GpgForPC);
    EXPECT_TRUE(component->HideInsteadOfDestroying());
    Frame();
    // Plain Android is not in the set, so the object is switched off. The raw root pointer may be
    // read after the frame because the template asks for hiding; a destroyed object must not be
    // touched.
    EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
