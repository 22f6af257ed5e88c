/*
 * Runs the permission flow against a scripted Android bridge instead of a device. The bridge
 * answers which permissions are granted and whether a rationale is due, and the tests fire the
 * plugin's callbacks by hand where the system dialog would. The plugin turns those answers into
 * events on its controller: reset, explain before asking, denied, all granted. The controller's
 * Continue and Update, or a return from the settings, move the flow on. The current bridge, the
 * quit request and the player preferences outlive a test, so the fixtures clean them up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/permissions/AndroidPermissions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

using namespace Brask::Tezra::Platform::Permissions;
using Engine::JavaObjectHandle;
using Engine::JavaValue;

// Also the tail of the preference key that remembers an earlier request, so the tests build and
// compare keys with these names.
constexpr const char* AndroidPermissionsTestsCamera = "android.permission.CAMERA";
constexpr const char* AndroidPermissionsTestsAudio = "android.permission.RECORD_AUDIO";

// The native permissions plugin: a set of granted permissions and the rationale answers.
class PermissionsBridge final : public Engine::IAndroidBridge {
public:
    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }

    // Each opened object goes through Hold, which lets a test count the handles that were not
    // given back.
    JavaObjectHandle OpenPlayerClass() override { return Hold("player"); }
    JavaObjectHandle CurrentActivity(JavaObjectHandle) override { return Hold("activity"); }
    JavaObjectHandle OpenClass(const std::string& className) override { return Hold("class " + className); }
    // Records the target's name with the method. If handle 3 was given out for "class P", calling
    // instance on it adds "class P.instance", as handle 3 is names[2].
    JavaValue CallStatic(JavaObjectHandle target, const std::string& method, const std::vector<JavaValue>&) override {
        calls.push_back(names.at(target - 1) + "." + method);
        // Thrown before the result is held, so a failing call hands out no handle and `held` shows
        // just those taken earlier.
        if (method == failOn) throw Runtime::InvalidOperationException("native failure");
        return Engine::JavaObject{Hold("plugin")};
    }
    JavaValue CallObject(JavaObjectHandle object, const std::string& method,
                         const std::vector<JavaValue>& args) override {
        // A call on a handle that was already released, or never given out, fails the test here.
        EXPECT_TRUE(std::find(held.begin(), held.end(), object) != held.end());
        std::string permission;
        for (const JavaValue& arg : args) {
            // The last string argument is taken as the permission. With none the text stays empty
            // and the call is recorded by its bare method name, as "shutdown" is.
            if (const auto* text = std::get_if<std::string>(&arg)) permission = *text;
        }
        // Permission checks are left out of the record, so a test can expect an empty or exact
        // call list however often the plugin checks. Rationale questions are recorded, which the
        // first-request test relies on.
        if (method != "checkPermission") calls.push_back(method + (permission.empty() ? "" : " " + permission));
        if (method == failOn) throw Runtime::InvalidOperationException("native failure");
        if (method == "checkPermission") return granted.contains(permission);
        // Indexing the map adds false for an unknown permission, so a test that sets nothing gets
        // "no rationale".
        if (method == "shouldShowRequestPermissionRationale") return rationale[permission];
        return {};
    }
    // Handles are unique, so this removes at most one entry; releasing one twice has no further
    // effect.
    void ReleaseObject(JavaObjectHandle object) override { std::erase(held, object); }

    // Native calls in order, without the permission checks. InitializedPlugin empties it after the
    // set-up calls.
    std::vector<std::string> calls;
    std::vector<JavaObjectHandle> held;
    std::set<std::string> granted;
    std::map<std::string, bool> rationale;
    // The method that throws, for static and object calls alike. Empty means none does, as no
    // method has an empty name.
    std::string failOn;

private:
    // The name is added first and the new size becomes the handle, so the first is 1 and 0 is
    // never given out. Names are not removed on release, so a handle is not used again and
    // names[handle - 1] stays right.
    JavaObjectHandle Hold(std::string name) {
        names.push_back(std::move(name));
        held.push_back(names.size());
        return names.size();
    }
    std::vector<std::string> names;
};

// A controller that requires the permissions it is given and records what the plugin asked of it.
class RecordingController final : public AndroidPermissionsControllerBase {
public:
    RecordingController(std::shared_ptr<AndroidPermissionsPlugin> plugin, std::vector<std::string> required)
        : AndroidPermissionsControllerBase(std::move(plugin)), m_required(std::move(required)) {}
    // The plugin's events in order. The tests compare the whole list, its last entry or its
    // length.
    std::vector<std::string> seen;

protected:
    void OnInitializePermissions(AndroidPermissionsContainer& container) override {
        container.AddRequiredPermissions(m_required);
    }
    void OnReset() override { seen.push_back("reset"); }
    void OnPreRequestPermission(const std::string& permission) override { seen.push_back("pre " + permission); }
    // Marks a denial for good with " never", so the two kinds of denial give different lines.
    void OnPermissionDenied(const std::string& permission, bool neverAsk) override {
        seen.push_back("denied " + permission + (neverAsk ? " never" : ""));
    }
    void OnAllPermissionsGranted() override { seen.push_back("all granted"); }

private:
    std::vector<std::string> m_required;
};

// There is no engine loop here: a test calls Update itself where the next frame would come.
class AndroidPermissionsTest : public ::testing::Test {
protected:
    // A key left by an earlier test would make the permission look already requested. With no
    // rationale set, the flow would then go straight to a denial instead of the first explanation.
    AndroidPermissionsTest() {
        Engine::AndroidBridge::SetCurrent(bridge);
        for (const char* permission : {AndroidPermissionsTestsCamera, AndroidPermissionsTestsAudio}) {
            Engine::PlayerPrefs::DeleteKey(std::string(AndroidPermissionsPlugin::RequestedPrefix) + permission);
        }
    }
    // Bridge and quit request are process-wide, so they are taken back before the next test
    // starts.
    ~AndroidPermissionsTest() override {
        Engine::AndroidBridge::SetCurrent(nullptr);
        Engine::Application::ClearQuitRequest();
    }

    // Clears the calls made by the initialisation, so a test's expected list starts with its own
    // first step.
    std::shared_ptr<AndroidPermissionsPlugin> InitializedPlugin() {
        auto plugin = std::make_shared<AndroidPermissionsPlugin>();
        plugin->InitializeJavaPlugin();
        bridge->calls.clear();
        return plugin;
    }

    std::shared_ptr<PermissionsBridge> bridge = std::make_shared<PermissionsBridge>();
};

TEST_F(AndroidPermissionsTest, TheGamesEmptyListCompletesInTheSameFrameWithoutNativeCalls) {
    auto plugin = std::make_shared<AndroidPermissionsPlugin>();  // never initialised: any native call would throw
    auto controller = std::make_shared<AndroidPermissionsController>(
        plugin, [] { return std::string("English"); }, [](const std::string&) {});
    AndroidPermissionsInitializer initializer({controller});
    auto task = initializer.AskForAllPermissions();
    // Nothing is required, so there is no dialog to wait for: the task is already done when the
    // call returns, and no Update was needed.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(controller->ArePermissionsGranted());
    EXPECT_FALSE(controller->PopupController().IsEnabled());
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(AndroidPermissionsTest, AFirstRequestExplainsThenShowsTheSystemDialogOneFrameAfterContinue) {
    auto plugin = InitializedPlugin();
    bridge->granted.insert(AndroidPermissionsTestsAudio);  // already granted: never queued
    // The granted permission stands first on purpose: the first event names the camera, which
    // shows that the audio one was passed over.
    RecordingController controller(plugin, {AndroidPermissionsTestsAudio, AndroidPermissionsTestsCamera});
    controller.AskForPermissions();
    EXPECT_EQ(controller.seen, (std::vector<std::string>{"reset", "pre android.permission.CAMERA"}));
    EXPECT_TRUE(bridge->calls.empty());  // no preference yet: the rationale is not asked

    // Continue resets the controller at once but leaves the native request to the following
    // Update, which is why the call list is still empty between the two.
    controller.Continue();
    EXPECT_EQ(controller.seen.back(), "reset");
    EXPECT_TRUE(bridge->calls.empty());
    controller.Update();  // the next frame
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"requestPermission android.permission.CAMERA"}));

    // A grant for another permission only writes its preference.
    plugin->PermissionGrantedCallback(AndroidPermissionsTestsAudio);
    // The key is written out instead of being built from the prefix constant, so a changed prefix,
    // which would orphan stored preferences, fails here.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("PERMISSION_REQUESTEDandroid.permission.RECORD_AUDIO"));
    // Audio is not the permission being asked about, so its callback does not move the flow.
    EXPECT_FALSE(controller.ArePermissionsGranted());

    // The bridge is told before the callback runs, so a check made inside the callback already
    // finds the permission granted.
    bridge->granted.insert(AndroidPermissionsTestsCamera);
    plugin->PermissionGrantedCallback(AndroidPermissionsTestsCamera);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PERMISSION_REQUESTEDandroid.permission.CAMERA"), 1);
    EXPECT_TRUE(controller.ArePermissionsGranted());
    EXPECT_EQ(controller.seen.back(), "all granted");
    // With the last permission granted, none is left as the current one.
    EXPECT_FALSE(plugin->CurrentPermission());
}

TEST_F(AndroidPermissionsTest, DenialsAndTheReturnFromSettings) {
    auto plugin = InitializedPlugin();
    RecordingController controller(plugin, {AndroidPermissionsTestsCamera});
    controller.AskForPermissions();
    controller.Continue();
    controller.Update();

    // Denied with a rationale: explain again; denied for good: more info only.
    bridge->rationale[AndroidPermissionsTestsCamera] = true;
    plugin->PermissionDeniedCallback(AndroidPermissionsTestsCamera);
    EXPECT_EQ(controller.seen.back(), "denied android.permission.CAMERA");
    // The same callback is sent twice and just the rationale answer changes in between. That
    // answer alone decides whether the denial counts as one for good, and it is asked again at
    // each denial.
    bridge->rationale[AndroidPermissionsTestsCamera] = false;
    plugin->PermissionDeniedCallback(AndroidPermissionsTestsCamera);
    EXPECT_EQ(controller.seen.back(), "denied android.permission.CAMERA never");

    // A later start with the preference set and no rationale goes straight to the denial.
    controller.AskForPermissions();
    EXPECT_EQ(controller.seen.back(), "denied android.permission.CAMERA never");

    controller.Settings();
    // The call still names the camera: a denial for good leaves it as the current permission, so
    // the settings can be opened for it.
    EXPECT_EQ(bridge->calls.back(), "openAppSettings android.permission.CAMERA");
    // The number of events is compared, not the last one, since a repeated event would look the
    // same as none.
    size_t seen = controller.seen.size();
    plugin->OnApplicationPause(false);  // back without the permission: nothing changes
    controller.Update();
    EXPECT_EQ(controller.seen.size(), seen);

    bridge->granted.insert(AndroidPermissionsTestsCamera);
    // The permission is granted by now, so the missing event comes from the pause itself: the
    // check is made on resuming.
    plugin->OnApplicationPause(true);  // pausing does nothing
    EXPECT_EQ(controller.seen.size(), seen);
    plugin->OnApplicationPause(false);
    // As with Continue, the reset comes at once and the result with the next Update.
    EXPECT_EQ(controller.seen.back(), "reset");
    EXPECT_FALSE(controller.ArePermissionsGranted());
    controller.Update();
    EXPECT_TRUE(controller.ArePermissionsGranted());
}

TEST_F(AndroidPermissionsTest, TheGamesPopupShowsTheModeAndTextAndItsCloseAndBackKeyQuit) {
    auto plugin = InitializedPlugin();
    std::vector<std::string> opened;
    // Captured by reference, so changing it later changes what the controller reads at the next
    // click.
    std::string language = "German";
    AndroidPermissionsController controller(
        plugin, [&] { return language; }, [&](const std::string& url) { opened.push_back(url); });
    auto& popup = controller.PopupController();

    // The game's controller requires no permissions of its own, so the list goes straight to the
    // plugin to bring up its popup.
    plugin->Initialize({AndroidPermissionsTestsCamera});  // first request: continue mode
    EXPECT_TRUE(popup.IsEnabled());
    EXPECT_EQ(popup.Mode(), AndroidPermissionsPopupMode::Continue);
    EXPECT_TRUE(popup.IsContinueButtonVisible());
    EXPECT_FALSE(popup.AreMoreInfoButtonsVisible());
    // Hides the popup. No Update follows, so no native request goes out; the denial below is
    // handed in directly.
    popup.ContinueClicked();
    EXPECT_FALSE(popup.IsEnabled());

    bridge->rationale[AndroidPermissionsTestsCamera] = false;
    plugin->PermissionDeniedCallback(AndroidPermissionsTestsCamera);
    // The denial brings the popup back without a further SetEnabled, now offering more information
    // in place of continuing.
    EXPECT_EQ(popup.Mode(), AndroidPermissionsPopupMode::MoreInfo);
    EXPECT_EQ(popup.Message(), "Android-Permission-Description");  // no text loaded: the key
    EXPECT_FALSE(popup.IsContinueButtonVisible());

    // No table row for the camera: the help centre's front page.
    popup.MoreInfoClicked();
    EXPECT_EQ(opened.back(), std::string(AndroidPermissionsController::HelpCentreHost) + "hc/en-us/");
    popup.SettingsClicked();
    EXPECT_EQ(bridge->calls.back(), "openAppSettings android.permission.CAMERA");

    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    popup.OnBackKeyReleased();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    Engine::Application::ClearQuitRequest();
    popup.SetEnabled(false);
    popup.OnBackKeyReleased();  // hidden: the back key is not the popup's
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    // Unlike the back key, the close action does not look at whether the popup is shown: it asks
    // to quit while hidden.
    popup.CloseClicked();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());

    // The storage permission's article follows the language, falling back to English.
    const std::string storage = "android.permission.WRITE_EXTERNAL_STORAGE";
    bridge->granted.clear();
    // A second Initialize puts storage in place of the camera, and the article and message below
    // follow the new permission.
    plugin->Initialize({storage});
    popup.MoreInfoClicked();
    EXPECT_EQ(opened.back(), std::string(AndroidPermissionsController::HelpCentreHost) + "hc/de/articles/360020236153");
    // No new Initialize is needed, because the language is read at the click. German gave
    // "hc/de/"; an unknown language gives "hc/en-us/" with the same article number.
    language = "Klingon";
    popup.MoreInfoClicked();
    EXPECT_EQ(opened.back(),
              std::string(AndroidPermissionsController::HelpCentreHost) + "hc/en-us/articles/360020236153");
    EXPECT_EQ(popup.Message(), "File-System-Permission-Required-Message");
    // The fixture clears the camera and audio keys only, so this test removes the storage key
    // itself.
    Engine::PlayerPrefs::DeleteKey("PERMISSION_REQUESTED" + storage);
}

// Covers the refused inputs and calls first, then the handle count after failed and successful
// initialisations.
TEST_F(AndroidPermissionsTest, ErrorsAndHandleRelease) {
    AndroidPermissionsContainer container;
    try {
        container.AddRequiredPermission("");
        FAIL();
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("permission string can not be empty"), std::string::npos);
        EXPECT_EQ(e.ParamName(), "permission");
    }
    // The same name twice gives one entry, so a player is not asked twice for one permission.
    container.AddRequiredPermissions({AndroidPermissionsTestsCamera, AndroidPermissionsTestsCamera});
    EXPECT_EQ(container.RequiredPermissions().size(), 1u);

    // Not initialised, while the controller does require a permission. That is the difference from
    // the empty list, which completes with such a plugin.
    auto plugin = std::make_shared<AndroidPermissionsPlugin>();
    RecordingController controller(plugin, {AndroidPermissionsTestsCamera});
    try {
        controller.AskForPermissions();
        FAIL();
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "AndroidPermissionsPlugin is not initialized.");
    }
    EXPECT_THROW(plugin->ShutdownJavaPlugin(), Runtime::InvalidOperationException);

    // A failing instance() releases every handle taken so far.
    bridge->failOn = "instance";
    EXPECT_THROW(plugin->InitializeJavaPlugin(), Runtime::InvalidOperationException);
    EXPECT_TRUE(bridge->held.empty());
    EXPECT_FALSE(plugin->IsJavaPluginInitialized());
    // The same plugin is tried again with a different step failing, and must again leave nothing
    // held.
    bridge->failOn = "initialize";
    EXPECT_THROW(plugin->InitializeJavaPlugin(), Runtime::InvalidOperationException);
    EXPECT_TRUE(bridge->held.empty());

    // A working one keeps the activity and plugin, then releases them with the plugin.
    bridge->failOn.clear();
    {
        AndroidPermissionsPlugin working;
        working.InitializeJavaPlugin();
        EXPECT_EQ(bridge->held.size(), 2u);
        // Makes the native shutdown call. The handles are counted after the closing brace, once
        // the plugin object itself has been destroyed.
        working.ShutdownJavaPlugin();
        EXPECT_EQ(bridge->calls.back(), "shutdown");
    }
    EXPECT_TRUE(bridge->held.empty());
}

TEST_F(AndroidPermissionsTest, TheSampleControllerAsksForItsFourPermissionsAndShowsTheFlow) {
    const std::string storage = "android.permission.WRITE_EXTERNAL_STORAGE";
    const std::vector<std::string> others = {"android.permission.READ_PHONE_STATE", "android.permission.READ_CONTACTS"};
    // The fixture's constructor does not know these three keys, so they are cleared before the
    // flow and again after it, to leave nothing for another test.
    auto forget = [&] {
        for (const std::string& permission : {storage, others[0], others[1]}) {
            Engine::PlayerPrefs::DeleteKey(std::string(AndroidPermissionsPlugin::RequestedPrefix) + permission);
        }
    };
    forget();
    auto plugin = InitializedPlugin();
    // One of the four is already granted, so the flow has three left to ask for and begins with
    // storage.
    bridge->granted.insert(AndroidPermissionsTestsAudio);
    std::vector<std::string> opened;
    AndroidPermissionsControllerExample controller(plugin, [&](const std::string& url) { opened.push_back(url); });
    ASSERT_EQ(controller.Permissions().size(), 4u);
    EXPECT_EQ(controller.Permissions()[1].first, AndroidPermissionsTestsAudio);
    // The text ends with the last part of the permission's name: "android.permission.RECORD_AUDIO"
    // gives "information on RECORD_AUDIO".
    EXPECT_EQ(controller.Permissions()[1].second.Message, "information on RECORD_AUDIO");

    controller.AskForPermissions();
    EXPECT_EQ(controller.CurrentPermission(), storage);
    EXPECT_EQ(controller.Feedback(), "information on WRITE_EXTERNAL_STORAGE");
    EXPECT_TRUE(controller.IsFeedbackShown() && controller.IsContinueButtonShown());
    EXPECT_FALSE(controller.IsMoreInfoButtonShown());

    controller.ContinueClicked();
    // The negated "or" means both are hidden, leaving the screen to the system dialog.
    EXPECT_FALSE(controller.IsFeedbackShown() || controller.IsContinueButtonShown());
    controller.Update();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"requestPermission " + storage}));

    // Refused for good: only more information is offered, the help centre's English front page.
    plugin->PermissionDeniedCallback(storage);
    // No rationale was set for storage, so the bridge answered false and the denial counts as one
    // for good.
    EXPECT_TRUE(controller.IsMoreInfoButtonShown() && controller.IsFeedbackShown());
    EXPECT_FALSE(controller.IsContinueButtonShown());
    controller.MoreInfoClicked();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://support.tezra.game/hc/en-us/"}));

    // All remaining permissions are granted before a single callback. The plugin finds the other
    // two granted when it moves on, so no further callback is needed to finish.
    bridge->granted.insert({storage, others[0], others[1]});
    plugin->PermissionGrantedCallback(storage);
    EXPECT_TRUE(controller.ArePermissionsGranted());
    EXPECT_EQ(controller.Feedback(), "All Permissions Granted!!!");
    EXPECT_TRUE(controller.IsFeedbackShown());
    EXPECT_FALSE(controller.IsContinueButtonShown() || controller.IsMoreInfoButtonShown());
    forget();
}

// Uses the engine loop, so frames, pausing and resuming reach the plugin through the engine rather
// than by direct calls.
class AndroidPermissionsWaitTest : public EngineTests::EngineTest {
protected:
    AndroidPermissionsWaitTest() {
        Engine::AndroidBridge::SetCurrent(bridge);
        Engine::PlayerPrefs::DeleteKey(std::string(AndroidPermissionsPlugin::RequestedPrefix) +
                                       AndroidPermissionsTestsCamera);
    }
    // Removes the preference as well, since the flow in between may have written it.
    ~AndroidPermissionsWaitTest() override {
        Engine::AndroidBridge::SetCurrent(nullptr);
        Engine::PlayerPrefs::DeleteKey(std::string(AndroidPermissionsPlugin::RequestedPrefix) +
                                       AndroidPermissionsTestsCamera);
    }
    std::shared_ptr<PermissionsBridge> bridge = std::make_shared<PermissionsBridge>();
};

TEST_F(AndroidPermissionsWaitTest, TheStartUpWaitHearsTheReturnFromTheSettings) {
    auto plugin = std::make_shared<AndroidPermissionsPlugin>();
    plugin->InitializeJavaPlugin();
    auto controller =
        std::make_shared<RecordingController>(plugin, std::vector<std::string>{AndroidPermissionsTestsCamera});
    AndroidPermissionsInitializer initializer({controller});
    auto task = initializer.AskForAllPermissions();
    loop.Step(kFrame);
    // The camera is required and not granted, so the start-up wait goes on after the first frame.
    EXPECT_FALSE(task.IsCompleted());
    // This object exists while the wait lasts; the end of the test checks that it has gone. Its
    // null check is an assertion, so the test stops here if the wait never set it up.
    ASSERT_NE(Engine::GameObject::Find("[AndroidPermissions]"), nullptr);

    // The player grants the permission in the settings and comes back.
    bridge->granted.insert(AndroidPermissionsTestsCamera);
    loop.SetApplicationPaused(true);
    loop.SetApplicationPaused(false);
    // Seen before another frame is stepped: the resume itself triggers the check and the reset.
    EXPECT_EQ(controller->seen.back(), "reset");
    // The grant is reported by an Update after the resume and the task can complete only after
    // that, so two frames are given.
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(controller->ArePermissionsGranted());
    // One more frame lets the wait's object be removed after the task has ended.
    loop.Step(kFrame);
    EXPECT_EQ(Engine::GameObject::Find("[AndroidPermissions]"), nullptr);
}

}  // namespace
