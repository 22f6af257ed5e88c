/*
 * Walks a list of required Android permissions one at a time, explaining each before the system
 * dialog appears, and holds start-up back until nothing is missing. A controller collects the
 * names and hands them to its plugin, which queries the Java side and reports back through the
 * listener interface; the controller turns those reports into popup or button state. User clicks
 * travel the other way, and what they trigger is put off to the next Update. InitializeJavaPlugin
 * has to succeed before a non-empty list is asked for, because the first permission check already
 * needs the bridge.
 */
#include "platform/permissions/AndroidPermissions.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "platform/popups/AndroidPermissionsPopupView.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Platform::Permissions {

namespace {

constexpr const char* NotInitialized = "AndroidPermissionsPlugin is not initialized.";
// Serves as the table key, the help article key and the name AdjustObbFileSupportPermissions
// removes, so all three uses have to keep the same string.
constexpr const char* WriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// Releases one Java handle when it leaves scope.
class HeldHandle {
public:
    HeldHandle(Engine::IAndroidBridge& bridge, Engine::JavaObjectHandle handle) : m_bridge(bridge), m_handle(handle) {}
    ~HeldHandle() {
        // Zero stands for no handle, which covers both a failed open and a handle already given
        // away by Take.
        if (m_handle != 0) m_bridge.ReleaseObject(m_handle);
    }
    HeldHandle(const HeldHandle&) = delete;
    HeldHandle& operator=(const HeldHandle&) = delete;
    Engine::JavaObjectHandle Get() const { return m_handle; }
    // Hands ownership to the caller: the stored handle becomes zero, so the destructor releases
    // nothing.
    Engine::JavaObjectHandle Take() { return std::exchange(m_handle, 0); }

private:
    Engine::IAndroidBridge& m_bridge;
    Engine::JavaObjectHandle m_handle;
};

// The bridge answers with a variant, so a Java method that returns anything but a boolean ends in
// an exception naming the method instead of being read as false.
bool AsBool(const Engine::JavaValue& value, const char* method) {
    if (const auto* answer = std::get_if<bool>(&value)) return *answer;
    throw Runtime::InvalidCastException(std::string(method) + " answered no boolean.");
}

// Hears the application's pause and resume for the plugin being waited on.
class PauseForwarder final : public Engine::Behaviour {
public:
    AndroidPermissionsPlugin* plugin = nullptr;

protected:
    void OnApplicationPause(bool paused) override {
        if (plugin != nullptr) plugin->OnApplicationPause(paused);
    }
};

// The forwarder's scene object for as long as the start-up wait runs; none without an engine loop.
class PauseHearing {
public:
    PauseHearing() {
        // Without a loop m_forwarder stays unset, and both Follow and the destructor then do
        // nothing.
        if (Engine::EngineLoop::Current() == nullptr) return;
        Engine::GameObject* object = Engine::GameObject::Create("[AndroidPermissions]");
        Engine::Object::DontDestroyOnLoad(object);
        m_forwarder = object->AddComponent<PauseForwarder>();
    }
    ~PauseHearing() {
        PauseForwarder* forwarder = m_forwarder.Get();
        if (forwarder == nullptr) return;
        // Detached before the destroy, so a pause heard from here on reaches no plugin, even when
        // the loop is gone and the object is left alone.
        forwarder->plugin = nullptr;
        if (Engine::EngineLoop::Current() != nullptr) Engine::Object::Destroy(forwarder->GameObject());
    }
    PauseHearing(const PauseHearing&) = delete;
    PauseHearing& operator=(const PauseHearing&) = delete;
    // Replaces the plugin followed before, so one scene object serves the controllers in turn.
    void Follow(AndroidPermissionsPlugin& plugin) {
        if (PauseForwarder* forwarder = m_forwarder.Get()) forwarder->plugin = &plugin;
    }

private:
    Engine::Ref<PauseForwarder> m_forwarder;
};

}  // namespace

// ---- container ----

void AndroidPermissionsContainer::AddRequiredPermission(const std::string& permission) {
    if (permission.empty()) throw Runtime::ArgumentException("permission string can not be empty", "permission");
    if (std::find(m_permissions.begin(), m_permissions.end(), permission) != m_permissions.end()) return;
    m_permissions.push_back(permission);
}

// Stops at the first empty name by exception; the names before it stay in the container.
void AndroidPermissionsContainer::AddRequiredPermissions(const std::vector<std::string>& permissions) {
    for (const std::string& permission : permissions) AddRequiredPermission(permission);
}

// ---- plugin ----

AndroidPermissionsPlugin::~AndroidPermissionsPlugin() {
    // The bridge is stored only when InitializeJavaPlugin succeeds, so without one there are no
    // handles to release. Sharing ownership of it keeps it alive for these calls.
    if (!m_bridge) return;
    if (m_activityContext != 0) m_bridge->ReleaseObject(m_activityContext);
    if (m_plugin != 0) m_bridge->ReleaseObject(m_plugin);
}

void AndroidPermissionsPlugin::Initialize(const std::vector<std::string>& requiredPermissions) {
    m_requiredPermissions = requiredPermissions;
    // Drops a step left over from an earlier run, which would otherwise act on the new list at the
    // next Update.
    m_nextFrameStep = nullptr;
    RaiseReset();
    CheckNextPermission();
}

void AndroidPermissionsPlugin::Continue() {
    if (!m_currentPermission) return;
    // Copied because the step runs a frame later, when m_currentPermission may hold another name
    // or none.
    std::string permission = *m_currentPermission;
    // The permission was marked as explained when it became current, so this second
    // RequestPermission goes to the system dialog rather than to the explanation again.
    ResetThen([this, permission] { RequestPermission(permission); });
}

// Changes no state here. The outcome is picked up by OnApplicationPause when the user comes back.
void AndroidPermissionsPlugin::Settings() {
    if (m_currentPermission) OpenSettings(*m_currentPermission);
}

void AndroidPermissionsPlugin::InitializeJavaPlugin() {
    Engine::Debug::Log("InitializeJavaPlugin");
    // A second call is harmless: the existing Java object and activity are kept.
    if (m_plugin != 0) return;
    Engine::Debug::Log("InitializeJavaPlugin 2");
    auto bridge = Engine::AndroidBridge::Current();
    if (!bridge)
        throw Runtime::Exception("The engine's Java player class could not be created: there is no Android bridge.");
    // Each handle is guarded as soon as it is obtained, so any throw below releases what was
    // opened so far. The local bridge pointer is declared earlier and therefore outlives the
    // guards.
    HeldHandle player(*bridge, bridge->OpenPlayerClass());
    if (player.Get() == 0) throw Runtime::Exception("The engine's Java player class could not be created.");
    HeldHandle activity(*bridge, bridge->CurrentActivity(player.Get()));
    if (activity.Get() == 0) throw Runtime::Exception("No current Android activity is available.");
    HeldHandle pluginClass(*bridge, bridge->OpenClass(JavaClass));
    if (pluginClass.Get() == 0)
        throw Runtime::Exception(std::string("The Java class ") + JavaClass + " could not be created.");
    Engine::JavaValue instance = bridge->CallStatic(pluginClass.Get(), "instance", {});
    const auto* object = std::get_if<Engine::JavaObject>(&instance);
    // Covers both an answer of another type and an object answer that carries the null handle.
    if (object == nullptr || object->handle == 0) {
        throw Runtime::Exception("The permissions plugin's instance() returned nothing.");
    }
    HeldHandle plugin(*bridge, object->handle);
    bridge->CallObject(plugin.Get(), "initialize", {Engine::JavaObject{activity.Get()}});
    // The members are set only after the Java initialize call has returned. A failure before this
    // leaves m_plugin at zero, so IsJavaPluginInitialized stays false and the call can be
    // repeated.
    m_bridge = bridge;
    m_activityContext = activity.Take();
    m_plugin = plugin.Take();
}

void AndroidPermissionsPlugin::ShutdownJavaPlugin() {
    Engine::Debug::Log("ShutdownJavaPlugin");
    // Throws when the Java plugin was not initialized. The handles stay held and are released by
    // the destructor.
    NativePlugin().CallObject(m_plugin, "shutdown", {Engine::JavaObject{m_activityContext}});
}

void AndroidPermissionsPlugin::PermissionGrantedCallback(const std::string& permission) {
    // The mark is stored for any answered permission, but only an answer for the current one moves
    // the sequence on.
    Engine::PlayerPrefs::SetInt(RequestedPrefix + permission, 1);
    if (m_currentPermission && *m_currentPermission == permission) CheckNextPermission();
}

void AndroidPermissionsPlugin::PermissionDeniedCallback(const std::string& permission) {
    // Stored before the listener hears of it. RequestPermission later reads this mark to tell a
    // permission never asked for from one the system no longer asks about.
    Engine::PlayerPrefs::SetInt(RequestedPrefix + permission, 1);
    AndroidPermissionDeniedEventArgs e;
    e.Permission = permission;
    // Asked afresh after the answer, since the denial itself can change it. The sequence does not
    // advance: the same permission stays current until Continue or a return from the settings.
    e.ShouldShowRequestPermissionRationale = ShouldShowRequestPermissionRationale(permission);
    if (m_listener) m_listener->OnPluginPermissionDenied(e);
}

void AndroidPermissionsPlugin::Update() {
    if (!m_nextFrameStep) return;
    // Emptied before the call, so a step that schedules another one keeps it for the next Update
    // instead of having it wiped, and the running function is not destroyed under itself.
    auto step = std::exchange(m_nextFrameStep, nullptr);
    step();
}

// Only a resume with a permission still open matters. If the user granted it in the system
// settings, the sequence goes on a frame later; otherwise the explanation stays as it is.
void AndroidPermissionsPlugin::OnApplicationPause(bool paused) {
    if (paused || !m_currentPermission) return;
    if (!CheckPermission(*m_currentPermission)) return;
    ResetThen([this] { CheckNextPermission(); });
}

void AndroidPermissionsPlugin::CheckNextPermission() {
    // The queue is rebuilt from the required list on every check rather than continued, so grants
    // and revocations made meanwhile are seen. With A and B required and A granted, the queue
    // becomes B alone, B turns current and the queue is left empty.
    RefreshPermissionQueue();
    if (m_permissionQueue.empty()) {
        // Cleared before the listener is told, so late calls to Continue or Settings and later
        // resumes find nothing to act on.
        m_currentPermission.reset();
        if (m_listener) m_listener->OnPluginAllPermissionsGranted();
        return;
    }
    m_currentPermission = m_permissionQueue.front();
    m_permissionQueue.pop_front();
    RequestPermission(*m_currentPermission);
}

void AndroidPermissionsPlugin::RefreshPermissionQueue() {
    // Forgetting which permissions were explained makes the next one start with its explanation
    // again.
    m_preRequestedPermissions.clear();
    m_permissionQueue.clear();
    for (const std::string& permission : m_requiredPermissions) {
        // Skips names already queued, since Initialize takes a plain list that need not have
        // passed through the container.
        if (std::find(m_permissionQueue.begin(), m_permissionQueue.end(), permission) != m_permissionQueue.end())
            continue;
        if (!CheckPermission(permission)) m_permissionQueue.push_back(permission);
    }
}

void AndroidPermissionsPlugin::RequestPermission(const std::string& permission) {
    // Two passes per permission: the first marks it and raises an event for the listener, the
    // second, reached through Continue, opens the system dialog.
    if (m_preRequestedPermissions.contains(permission)) {
        NativePlugin().CallObject(m_plugin, "requestPermission", {Engine::JavaObject{m_activityContext}, permission});
        return;
    }
    m_preRequestedPermissions.insert(permission);
    // Android answers false for the rationale both before the first request and once it will no
    // longer show the dialog, so the stored mark separates the two. No mark, or a mark with
    // rationale true, leads to the explanation; a mark with rationale false is reported as a
    // denial that only the settings can undo.
    if (!Engine::PlayerPrefs::HasKey(RequestedPrefix + permission) ||
        ShouldShowRequestPermissionRationale(permission)) {
        if (m_listener) m_listener->OnPluginPreRequestPermission({permission});
        return;
    }
    AndroidPermissionDeniedEventArgs e;
    e.Permission = permission;
    e.ShouldShowRequestPermissionRationale = false;
    if (m_listener) m_listener->OnPluginPermissionDenied(e);
}

bool AndroidPermissionsPlugin::CheckPermission(const std::string& permission) {
    return AsBool(NativePlugin().CallObject(m_plugin, "checkPermission", {permission}), "checkPermission");
}

bool AndroidPermissionsPlugin::ShouldShowRequestPermissionRationale(const std::string& permission) {
    return AsBool(NativePlugin().CallObject(m_plugin, "shouldShowRequestPermissionRationale",
                                            {Engine::JavaObject{m_activityContext}, permission}),
                  "shouldShowRequestPermissionRationale");
}

void AndroidPermissionsPlugin::OpenSettings(const std::string& permission) {
    NativePlugin().CallObject(m_plugin, "openAppSettings", {Engine::JavaObject{m_activityContext}, permission});
}

// Every call to the Java object passes through here, so use before InitializeJavaPlugin ends in
// this exception rather than in a call on a null handle.
Engine::IAndroidBridge& AndroidPermissionsPlugin::NativePlugin() const {
    if (m_plugin == 0 || !m_bridge) throw Runtime::InvalidOperationException(NotInitialized);
    return *m_bridge;
}

void AndroidPermissionsPlugin::RaiseReset() {
    if (m_listener) m_listener->OnPluginReset();
}

// Holds one step, and a later one replaces it. If Continue is followed in the same frame by a
// resume that finds the permission granted, only the check runs and no dialog opens.
void AndroidPermissionsPlugin::ResetThen(std::function<void()> step) {
    RaiseReset();
    m_nextFrameStep = std::move(step);
}

// ---- controller base ----

AndroidPermissionsControllerBase::AndroidPermissionsControllerBase(std::shared_ptr<AndroidPermissionsPlugin> plugin)
    : m_permissionsPlugin(std::move(plugin)) {
    if (!m_permissionsPlugin)
        throw Runtime::Exception("The reference to AndroidPermissionsPlugin could not be resolved.");
    // The plugin keeps a single listener, so two controllers must not share one: the second would
    // silence the first. No event may be raised before the derived constructor has finished.
    m_permissionsPlugin->SetListener(this);
}

// The plugin is shared and may outlive this controller, so its raw listener pointer has to be
// cleared.
AndroidPermissionsControllerBase::~AndroidPermissionsControllerBase() { m_permissionsPlugin->SetListener(nullptr); }

// Can finish the whole sequence before returning: when nothing is missing, the granted event
// arrives inside Initialize.
void AndroidPermissionsControllerBase::AskForPermissions() {
    AndroidPermissionsContainer container;
    OnInitializePermissions(container);
    m_permissionsPlugin->Initialize(container.RequiredPermissions());
}

void AndroidPermissionsControllerBase::Continue() { m_permissionsPlugin->Continue(); }
void AndroidPermissionsControllerBase::Settings() { m_permissionsPlugin->Settings(); }
const std::optional<std::string>& AndroidPermissionsControllerBase::CurrentPermission() const {
    return m_permissionsPlugin->CurrentPermission();
}
void AndroidPermissionsControllerBase::Update() { m_permissionsPlugin->Update(); }

void AndroidPermissionsControllerBase::OnPluginReset() { OnReset(); }
void AndroidPermissionsControllerBase::OnPluginPreRequestPermission(const AndroidPermissionEventArgs& e) {
    OnPreRequestPermission(e.Permission);
}
void AndroidPermissionsControllerBase::OnPluginPermissionDenied(const AndroidPermissionDeniedEventArgs& e) {
    // The flag is inverted on the way: a denial with rationale false reaches the controller as
    // "never ask again" true.
    OnPermissionDenied(e.Permission, !e.ShouldShowRequestPermissionRationale);
}
void AndroidPermissionsControllerBase::OnPluginAllPermissionsGranted() {
    // Set before the hook, so an override that reads ArePermissionsGranted already sees true.
    m_arePermissionsGranted = true;
    OnAllPermissionsGranted();
}

// ---- popup ----

void AndroidPermissionsPopupController::ContinueClicked() {
    // Calling an empty std::function throws, so a click without an action set is ignored.
    if (m_continueAction) m_continueAction();
}
void AndroidPermissionsPopupController::MoreInfoClicked() {
    if (m_moreInfoAction) m_moreInfoAction();
}
void AndroidPermissionsPopupController::SettingsClicked() {
    if (m_settingsAction) m_settingsAction();
}
void AndroidPermissionsPopupController::CloseClicked() { Engine::Application::Quit(); }
void AndroidPermissionsPopupController::OnBackKeyReleased() {
    if (m_enabled) CloseClicked();
}

// ---- the game's controller ----

AndroidPermissionsController::AndroidPermissionsController(std::shared_ptr<AndroidPermissionsPlugin> plugin,
                                                           std::function<std::string()> languageName,
                                                           std::function<void(const std::string&)> openUrl)
    : AndroidPermissionsControllerBase(std::move(plugin)),
      m_languageName(std::move(languageName)),
      m_openUrl(std::move(openUrl)),
      m_permissions{{WriteExternalStorage, "File-System-Permission-Required-Message"}} {
    // The names must match what the language function answers, as they become the lookup keys; the
    // codes go into the article path. "German", for example, selects "de". The English row has to
    // stay, because OnMoreInfo falls back on it without a further check.
    const std::pair<const char*, const char*> languages[] = {{"English", "en-us"},
                                                             {"Spanish", "es"},
                                                             {"German", "de"},
                                                             {"French", "fr"},
                                                             {"Italian", "it"},
                                                             {"Japanese", "ja"},
                                                             {"Korean", "ko"},
                                                             {"Brazilian Portuguese", "pt-br"},
                                                             {"Russian", "ru"},
                                                             {"Simplified Chinese", "zh-cn"},
                                                             {"Traditional Chinese", "zh-tw"}};
    auto& articles = m_localizedPremissionFaqs[WriteExternalStorage];
    for (const auto& [name, code] : languages) {
        articles[name] = std::string(HelpCentreHost) + "hc/" + code + "/articles/360020236153";
    }
}

AndroidPermissionsController::AndroidPermissionsController()
    : AndroidPermissionsController(
          std::make_shared<AndroidPermissionsPlugin>(),
          [] { return Frameworks::Localization::LocalizationStore::Language(); },
          [](const std::string& url) { Engine::Application::OpenURL(url); }) {}

// The first Reset already gets here, so popup and view are created during AskForPermissions even
// when no permission is required. The language name is read once, at that moment.
AndroidPermissionsPopupController& AndroidPermissionsController::PopupController() {
    if (!m_popupController) {
        m_popupController = std::make_unique<AndroidPermissionsPopupController>();
        // Capturing this is sound because the popup controller is owned by this object and does
        // not outlive it.
        m_popupController->SetContinueAction([this] { Continue(); });
        m_popupController->SetMoreInfoAction([this] { OnMoreInfo(); });
        m_popupController->SetSettingsAction([this] { Settings(); });
        // The view is built on the popup controller. Its member is declared after the
        // controller's, so it is destroyed first.
        m_popupView =
            AndroidPermissionsPopupView::Create(*m_popupController, m_languageName ? m_languageName() : std::string());
    }
    return *m_popupController;
}

std::vector<std::string> AndroidPermissionsController::AdjustObbFileSupportPermissions(
    std::vector<std::string> permissions) {
    std::erase(permissions, std::string(WriteExternalStorage));
    return permissions;
}

void AndroidPermissionsController::OnInitializePermissions(AndroidPermissionsContainer& container) {
    std::vector<std::string> keys;
    for (const auto& [permission, key] : m_permissions) keys.push_back(permission);
    // The only table row is removed here, so the plugin receives an empty list, makes no bridge
    // call and reports everything granted at once.
    container.AddRequiredPermissions(AdjustObbFileSupportPermissions(std::move(keys)));
}

void AndroidPermissionsController::OnReset() { PopupController().SetEnabled(false); }

void AndroidPermissionsController::OnPreRequestPermission(const std::string& permission) {
    // The explanation and a denial that can be asked again look the same to the user: message plus
    // continue button.
    OnPermissionDenied(permission, false);
}

void AndroidPermissionsController::OnPermissionDenied(const std::string& permission, bool neverAskAgainWasChecked) {
    auto& popup = PopupController();
    popup.SetMode(neverAskAgainWasChecked ? AndroidPermissionsPopupMode::MoreInfo
                                          : AndroidPermissionsPopupMode::Continue);
    // The general text goes with the settings route. Otherwise the permission's own row gives the
    // key, and a permission without a row uses its name as the key. An explanation for the storage
    // permission thus asks for "File-System-Permission-Required-Message" in Continue mode.
    std::string key = "Android-Permission-Description";
    if (!neverAskAgainWasChecked) {
        auto row = m_permissions.find(permission);
        key = row != m_permissions.end() ? row->second : permission;
    }
    popup.SetMessage(Frameworks::Localization::LocalizationStore::Get(key, true));
    // Shown last, so the popup does not appear with the previous mode or text.
    popup.SetEnabled(true);
}

void AndroidPermissionsController::OnAllPermissionsGranted() { PopupController().SetEnabled(false); }

void AndroidPermissionsController::OnMoreInfo() {
    const auto& current = CurrentPermission();
    // No current permission and a permission without articles take the same way out, to the help
    // centre's front page.
    auto row = current ? m_localizedPremissionFaqs.find(*current) : m_localizedPremissionFaqs.end();
    if (row == m_localizedPremissionFaqs.end()) {
        m_openUrl(std::string(HelpCentreHost) + HelpCentreFrontPage);
        return;
    }
    auto article = row->second.find(m_languageName());
    // A language outside the table gets the English article, which the constructor adds for each
    // permission it lists.
    if (article == row->second.end()) article = row->second.find("English");
    m_openUrl(article->second);
}

// ---- the sample controller ----

AndroidPermissionsControllerExample::AndroidPermissionsControllerExample(
    std::shared_ptr<AndroidPermissionsPlugin> plugin, std::function<void(const std::string&)> openUrl)
    : AndroidPermissionsControllerBase(std::move(plugin)), m_openUrl(std::move(openUrl)) {
    const std::string frontPage =
        std::string(AndroidPermissionsController::HelpCentreHost) + AndroidPermissionsController::HelpCentreFrontPage;
    // A vector keeps this order, and it is the order the permissions are asked for.
    for (const char* name : {"WRITE_EXTERNAL_STORAGE", "RECORD_AUDIO", "READ_PHONE_STATE", "READ_CONTACTS"}) {
        m_permissions.emplace_back(std::string("android.permission.") + name,
                                   PermissionInfo{std::string("information on ") + name, frontPage});
    }
}

void AndroidPermissionsControllerExample::ContinueClicked() { Plugin().Continue(); }

void AndroidPermissionsControllerExample::MoreInfoClicked() {
    const auto& current = CurrentPermission();
    const PermissionInfo* info = current ? Find(*current) : nullptr;
    // Does nothing without a current permission, a matching row or an opener.
    if (info != nullptr && m_openUrl) m_openUrl(info->URL);
}

void AndroidPermissionsControllerExample::OnInitializePermissions(AndroidPermissionsContainer& container) {
    for (const auto& [permission, info] : m_permissions) container.AddRequiredPermission(permission);
}

void AndroidPermissionsControllerExample::OnReset() {
    // Hides the buttons and the feedback, while the text itself stays until the next event
    // overwrites it.
    m_continueShown = false;
    m_moreInfoShown = false;
    m_feedbackShown = false;
}

void AndroidPermissionsControllerExample::OnPreRequestPermission(const std::string& permission) {
    OnPermissionDenied(permission, false);
}

void AndroidPermissionsControllerExample::OnPermissionDenied(const std::string& permission,
                                                             bool neverAskAgainWasChecked) {
    const PermissionInfo* info = Find(permission);
    m_feedback = info != nullptr ? info->Message : permission;
    m_feedbackShown = true;
    // Switches one button on and leaves the other alone. Turning them off is the job of Reset,
    // which Continue raises before each system dialog.
    if (neverAskAgainWasChecked) {
        m_moreInfoShown = true;
    } else {
        m_continueShown = true;
    }
}

void AndroidPermissionsControllerExample::OnAllPermissionsGranted() {
    m_continueShown = false;
    m_moreInfoShown = false;
    m_feedback = "All Permissions Granted!!!";
    m_feedbackShown = true;
}

// The pointer leads into m_permissions and stays valid because the table is not changed after
// construction. Null means the permission has no row.
const AndroidPermissionsControllerExample::PermissionInfo* AndroidPermissionsControllerExample::Find(
    const std::string& permission) const {
    for (const auto& [name, info] : m_permissions) {
        if (name == permission) return &info;
    }
    return nullptr;
}

// ---- start-up wait ----

AndroidPermissionsInitializer::AndroidPermissionsInitializer()
    : AndroidPermissionsInitializer({std::make_shared<AndroidPermissionsController>()}) {}

AndroidPermissionsInitializer::AndroidPermissionsInitializer(
    std::vector<std::shared_ptr<AndroidPermissionsControllerBase>> controllers)
    : m_controllers(std::move(controllers)) {}

// A coroutine that reads m_controllers between frames, so the initializer must live until the task
// has finished.
Runtime::Task<void> AndroidPermissionsInitializer::AskForAllPermissions() {
    // While a controller is waited on, the return from the system settings reaches its plugin.
    std::optional<PauseHearing> pauses;
    for (const auto& controller : m_controllers) {
        controller->AskForPermissions();
        // A controller with nothing missing is granted by now, so it costs no frame and creates no
        // scene object.
        if (!controller->ArePermissionsGranted()) {
            if (!pauses) pauses.emplace();
            pauses->Follow(controller->Plugin());
        }
        // Asking the next controller waits for this one, so only one sequence is open at a time.
        // There is no timeout: a refused permission keeps the loop running until it is granted.
        while (!controller->ArePermissionsGranted()) {
            co_await Commons::Async::Awaitable::NextFrameAsync();
            // Runs the step put off by a click or a resume. Without this call a Continue would
            // hide the popup and never reach the system dialog.
            controller->Update();
        }
    }
}

}  // namespace Brask::Tezra::Platform::Permissions
