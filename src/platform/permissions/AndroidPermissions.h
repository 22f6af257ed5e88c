#pragma once
// Android runtime permissions asked for at start-up. The plugin talks to the
// native permissions plugin through the Android bridge, keeps the queue of
// permissions still missing and tells its listener (a controller) what to show;
// the controller decides which permissions are required and drives the popup.
// The start-up wait (AndroidPermissionsInitializer) asks every controller in
// turn and steps them once a frame until all report their permissions granted.
//
// Main thread only; the native callbacks must be delivered on it too.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Platform::Permissions {

class AndroidPermissionsContainer {
public:
    // Empty names are refused ("permission string can not be empty"); a name already present is ignored.
    void AddRequiredPermission(const std::string& permission);
    void AddRequiredPermissions(const std::vector<std::string>& permissions);
    const std::vector<std::string>& RequiredPermissions() const { return m_permissions; }

private:
    std::vector<std::string> m_permissions;
};

struct AndroidPermissionEventArgs {
    std::string Permission;
};

struct AndroidPermissionDeniedEventArgs : AndroidPermissionEventArgs {
    bool ShouldShowRequestPermissionRationale = false;
};

// What the plugin raises; the controller base listens.
class IAndroidPermissionsListener {
public:
    virtual ~IAndroidPermissionsListener() = default;
    virtual void OnPluginReset() = 0;
    virtual void OnPluginPreRequestPermission(const AndroidPermissionEventArgs& e) = 0;
    virtual void OnPluginPermissionDenied(const AndroidPermissionDeniedEventArgs& e) = 0;
    virtual void OnPluginAllPermissionsGranted() = 0;
};

class AndroidPermissionsPlugin {
public:
    static constexpr const char* JavaClass = "com.brask.androidpermissionsplugin.AndroidPermissions";
    static constexpr const char* RequestedPrefix = "PERMISSION_REQUESTED";

    AndroidPermissionsPlugin() = default;
    ~AndroidPermissionsPlugin();
    AndroidPermissionsPlugin(const AndroidPermissionsPlugin&) = delete;
    AndroidPermissionsPlugin& operator=(const AndroidPermissionsPlugin&) = delete;

    void SetListener(IAndroidPermissionsListener* listener) { m_listener = listener; }

    void Initialize(const std::vector<std::string>& requiredPermissions);
    // Hides the explanation and shows the system dialog one frame later.
    void Continue();
    void Settings();
    const std::optional<std::string>& CurrentPermission() const { return m_currentPermission; }

    void InitializeJavaPlugin();
    void ShutdownJavaPlugin();
    bool IsJavaPluginInitialized() const { return m_plugin != 0; }

    // Called by the native side when a request was answered.
    void PermissionGrantedCallback(const std::string& permission);
    void PermissionDeniedCallback(const std::string& permission);

    // The next frame's step: runs what the last frame put off (the request after Continue, the
    // check after the return from the settings).
    void Update();
    void OnApplicationPause(bool paused);

private:
    void CheckNextPermission();
    void RefreshPermissionQueue();
    void RequestPermission(const std::string& permission);
    bool CheckPermission(const std::string& permission);
    bool ShouldShowRequestPermissionRationale(const std::string& permission);
    void OpenSettings(const std::string& permission);
    Engine::IAndroidBridge& NativePlugin() const;
    void RaiseReset();
    // Raises Reset now and runs `step` on the next frame step.
    void ResetThen(std::function<void()> step);

    IAndroidPermissionsListener* m_listener = nullptr;
    std::shared_ptr<Engine::IAndroidBridge> m_bridge;
    Engine::JavaObjectHandle m_plugin = 0;
    Engine::JavaObjectHandle m_activityContext = 0;
    std::vector<std::string> m_requiredPermissions;
    std::deque<std::string> m_permissionQueue;
    std::set<std::string> m_preRequestedPermissions;
    std::optional<std::string> m_currentPermission;
    std::function<void()> m_nextFrameStep;
};

class AndroidPermissionsControllerBase : private IAndroidPermissionsListener {
public:
    explicit AndroidPermissionsControllerBase(std::shared_ptr<AndroidPermissionsPlugin> plugin);
    ~AndroidPermissionsControllerBase() override;
    AndroidPermissionsControllerBase(const AndroidPermissionsControllerBase&) = delete;
    AndroidPermissionsControllerBase& operator=(const AndroidPermissionsControllerBase&) = delete;

    void AskForPermissions();
    void Continue();
    void Settings();
    const std::optional<std::string>& CurrentPermission() const;
    bool ArePermissionsGranted() const { return m_arePermissionsGranted; }
    // The frame step of the scene object the controller and its plugin share.
    virtual void Update();
    AndroidPermissionsPlugin& Plugin() const { return *m_permissionsPlugin; }

protected:
    virtual void OnInitializePermissions(AndroidPermissionsContainer& container) = 0;
    virtual void OnReset() = 0;
    virtual void OnPreRequestPermission(const std::string& permission) = 0;
    virtual void OnPermissionDenied(const std::string& permission, bool neverAskAgainWasChecked) = 0;
    virtual void OnAllPermissionsGranted() = 0;

private:
    void OnPluginReset() override;
    void OnPluginPreRequestPermission(const AndroidPermissionEventArgs& e) override;
    void OnPluginPermissionDenied(const AndroidPermissionDeniedEventArgs& e) override;
    void OnPluginAllPermissionsGranted() override;

    std::shared_ptr<AndroidPermissionsPlugin> m_permissionsPlugin;
    bool m_arePermissionsGranted = false;
};

enum class AndroidPermissionsPopupMode { Continue = 0, MoreInfo = 1 };

// The popup's state: what is shown, and the clicks. Closing quits the application.
class AndroidPermissionsPopupController {
public:
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetMode(AndroidPermissionsPopupMode mode) { m_mode = mode; }
    AndroidPermissionsPopupMode Mode() const { return m_mode; }
    void SetMessage(std::string text) { m_message = std::move(text); }
    const std::string& Message() const { return m_message; }
    bool IsContinueButtonVisible() const { return m_mode == AndroidPermissionsPopupMode::Continue; }
    // The more-info, settings and close buttons.
    bool AreMoreInfoButtonsVisible() const { return m_mode == AndroidPermissionsPopupMode::MoreInfo; }

    void SetContinueAction(std::function<void()> action) { m_continueAction = std::move(action); }
    void SetMoreInfoAction(std::function<void()> action) { m_moreInfoAction = std::move(action); }
    void SetSettingsAction(std::function<void()> action) { m_settingsAction = std::move(action); }

    void ContinueClicked();
    void MoreInfoClicked();
    void SettingsClicked();
    void CloseClicked();
    // The back key released while the popup is shown closes it (and so quits).
    void OnBackKeyReleased();

private:
    bool m_enabled = false;
    AndroidPermissionsPopupMode m_mode = AndroidPermissionsPopupMode::Continue;
    std::string m_message;
    std::function<void()> m_continueAction;
    std::function<void()> m_moreInfoAction;
    std::function<void()> m_settingsAction;
};

// The game's controller: one table row, which the expansion-file support drops, so nothing is required.
class AndroidPermissionsController final : public AndroidPermissionsControllerBase {
public:
    static constexpr const char* HelpCentreHost = "https://support.tezra.game/";
    static constexpr const char* HelpCentreFrontPage = "hc/en-us/";

    // The language name answers the current language; the opener opens an address.
    AndroidPermissionsController(std::shared_ptr<AndroidPermissionsPlugin> plugin,
                                 std::function<std::string()> languageName,
                                 std::function<void(const std::string&)> openUrl);
    AndroidPermissionsController();

    // Created on first use; hidden rather than destroyed.
    AndroidPermissionsPopupController& PopupController();
    const std::map<std::string, std::string>& Permissions() const { return m_permissions; }
    void OnMoreInfo();

protected:
    void OnInitializePermissions(AndroidPermissionsContainer& container) override;
    void OnReset() override;
    void OnPreRequestPermission(const std::string& permission) override;
    void OnPermissionDenied(const std::string& permission, bool neverAskAgainWasChecked) override;
    void OnAllPermissionsGranted() override;

private:
    static std::vector<std::string> AdjustObbFileSupportPermissions(std::vector<std::string> permissions);

    std::function<std::string()> m_languageName;
    std::function<void(const std::string&)> m_openUrl;
    std::unique_ptr<AndroidPermissionsPopupController> m_popupController;
    // The popup's template instance, destroyed with the controller.
    std::shared_ptr<void> m_popupView;
    std::map<std::string, std::string> m_permissions;
    std::map<std::string, std::map<std::string, std::string>> m_localizedPremissionFaqs;
};

// A plain controller of the same contract: it requires the four permissions of its table and shows
// the flow in a continue button, a more-info button and a feedback text.
class AndroidPermissionsControllerExample final : public AndroidPermissionsControllerBase {
public:
    struct PermissionInfo {
        std::string Message;
        std::string URL;
    };

    // The opener opens an address.
    AndroidPermissionsControllerExample(std::shared_ptr<AndroidPermissionsPlugin> plugin,
                                        std::function<void(const std::string&)> openUrl);

    // The table in the order the permissions are asked for.
    const std::vector<std::pair<std::string, PermissionInfo>>& Permissions() const { return m_permissions; }
    bool IsContinueButtonShown() const { return m_continueShown; }
    bool IsMoreInfoButtonShown() const { return m_moreInfoShown; }
    bool IsFeedbackShown() const { return m_feedbackShown; }
    const std::string& Feedback() const { return m_feedback; }

    // The continue button asks the plugin to go on; the more-info button opens the current
    // permission's address.
    void ContinueClicked();
    void MoreInfoClicked();

protected:
    void OnInitializePermissions(AndroidPermissionsContainer& container) override;
    void OnReset() override;
    void OnPreRequestPermission(const std::string& permission) override;
    void OnPermissionDenied(const std::string& permission, bool neverAskAgainWasChecked) override;
    void OnAllPermissionsGranted() override;

private:
    const PermissionInfo* Find(const std::string& permission) const;

    std::function<void(const std::string&)> m_openUrl;
    std::vector<std::pair<std::string, PermissionInfo>> m_permissions;
    bool m_continueShown = false;
    bool m_moreInfoShown = false;
    bool m_feedbackShown = false;
    std::string m_feedback;
};

// The start-up wait: every controller in turn, stepped once a frame until its permissions are granted;
// meanwhile the application's pause and resume reach its plugin.
class AndroidPermissionsInitializer final {
public:
    using Dependencies = std::tuple<>;

    AndroidPermissionsInitializer();
    explicit AndroidPermissionsInitializer(std::vector<std::shared_ptr<AndroidPermissionsControllerBase>> controllers);

    Runtime::Task<void> AskForAllPermissions();

private:
    std::vector<std::shared_ptr<AndroidPermissionsControllerBase>> m_controllers;
};

}  // namespace Brask::Tezra::Platform::Permissions
