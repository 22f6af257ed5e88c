#pragma once
// Small services at the edge between the game and the device: the Android expansion-file
// look-up, the device-level mute preferences, the avatar-frame asset manager with its asset
// requests, the profile-picture download, the bridge to the alarm receiver, and the adapters of
// the event bus and the (empty) admin controller.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/frames/IFrameAssetManager.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"
#include "platform/events/MuteEvents.h"
#include "platform/mute/IMuteStateStore.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Player {
class IFacebookPictureSource;
}
namespace Engine {
class IAndroidBridge;
class Texture2D;
}
namespace Brask::Frameworks::Assets::AssetBundles {
class AssetBundle;
class AssetBundleRequest;
}  // namespace Brask::Frameworks::Assets::AssetBundles

namespace Brask::Tezra::Commons::Vantor {

// Where the main expansion file of the installed package lies. Reads the package through the
// Android bridge at construction (its error is raised when the package cannot be read); without
// a bridge (off Android) there is no package and no expansion folder.
class ObbHelper {
public:
    explicit ObbHelper(std::shared_ptr<Engine::IAndroidBridge> bridge);

    const std::string& PackageName() const { return m_packageName; }
    int32_t VersionCode() const { return m_versionCode; }
    // External storage + "/Android/obb/" + package name; none unless the storage is "mounted".
    const std::optional<std::string>& ExtensionFilePath() const { return m_extensionFilePath; }
    // Whether "main.<version code>.<package name>.obb" exists in the expansion folder.
    bool ObbFileExists() const;

private:
    std::string m_packageName;
    int32_t m_versionCode = 0;
    std::optional<std::string> m_extensionFilePath;
};

using Platform::MusicMuteState;
using Platform::SfxMuteState;

// The mute states kept in the device preferences "devprefs_musicMuteState" and
// "devprefs_sfxMuteState" (absent: UnMuted); each change is stored and logged.
class DevicePrefs final : public Platform::IMuteStateStore {
public:
    static constexpr const char* MusicKey = "devprefs_musicMuteState";
    static constexpr const char* SfxKey = "devprefs_sfxMuteState";

    explicit DevicePrefs(std::shared_ptr<Logging::IDebugLogger> logger);

    MusicMuteState GetMusicMuteState() const override { return m_musicMuteState; }
    void SetMusicMuteState(MusicMuteState state) override;
    SfxMuteState GetSfxMuteState() const override { return m_sfxMuteState; }
    void SetSfxMuteState(SfxMuteState state) override;

private:
    MusicMuteState m_musicMuteState = MusicMuteState::UnMuted;
    SfxMuteState m_sfxMuteState = SfxMuteState::UnMuted;
    std::shared_ptr<Logging::IDebugLogger> m_logger;
};

// One asynchronous asset request; AssetKey names what was asked for.
class AsyncAssetRequest {
public:
    virtual ~AsyncAssetRequest() = default;
    virtual bool IsDone() const = 0;
    // Null when nothing was loaded.
    virtual std::shared_ptr<void> Asset() const = 0;
    virtual std::string AssetKey() const = 0;
    // Sends OnAssetRequestDoneArgs with the asset and key on `events`.
    void NotifyDone(GameStates::IEventManager& events) const;
};

// The asynchronous load of one asset of a loaded bundle; AssetKey is the bundle's name, "/" and
// the asset's name. Done with no asset when the bundle holds none of that name.
class AsyncAssetBundleRequest final : public AsyncAssetRequest {
public:
    AsyncAssetBundleRequest(const ::Brask::Frameworks::Assets::AssetBundles::AssetBundle& bundle,
                            std::string assetName);
    bool IsDone() const override;
    std::shared_ptr<void> Asset() const override;
    std::string AssetKey() const override { return m_assetKey; }

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleRequest> m_request;
    std::string m_assetKey;
};

// A request answered at once without an asset: what a frame request gives while no frames
// bundle is loaded.
class CompletedAssetRequest final : public AsyncAssetRequest {
public:
    explicit CompletedAssetRequest(std::string assetKey) : m_assetKey(std::move(assetKey)) {}
    bool IsDone() const override { return true; }
    std::shared_ptr<void> Asset() const override { return nullptr; }
    std::string AssetKey() const override { return m_assetKey; }

private:
    std::string m_assetKey;
};

// Event of the global bus: a frame request is done.
struct OnAssetRequestDoneArgs {
    std::shared_ptr<void> asset;
    std::string assetKey;
};

class FrameAssetManager final : public ::Brask::Tezra::Backend::IFrameAssetManager {
public:
    static constexpr const char* FramesAssetBundleName = "assetbundle_android_frames";
    static constexpr const char* ManifestName = "AssetBundles_Android";

    using Interfaces = std::tuple<::Brask::Tezra::Backend::IFrameAssetManager>;

    // The bus the done events go to; null: the service locator's, looked up at each send.
    explicit FrameAssetManager(std::shared_ptr<GameStates::IEventManager> events = nullptr);

    bool Initialize();
    // The frame template of tier level + 1 ("frametier" + (level + 1)) from the frames bundle,
    // which is taken from the loaded bundles once a loader has loaded it; before that the request
    // is done at once without an asset.
    std::shared_ptr<AsyncAssetRequest> GetFrameForLevelAsync(int32_t level);
    // Sends one done event per finished request, the last added first, and drops it.
    void Update() override;
    bool IsInitialized() const { return m_initialized; }
    // The bundles the frames need before the first level: none, the frames bundle is loaded on
    // demand.
    void AddRequiredAssetsTo(std::vector<std::string>&) const {}

private:
    // The frames bundle, remembered in m_loadedBundles; null while none is loaded.
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle> FramesBundle();

    std::shared_ptr<GameStates::IEventManager> m_events;
    const std::string m_framesAssetBundleName = FramesAssetBundleName;
    std::map<std::string, std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> m_loadedBundles;
    std::vector<std::shared_ptr<AsyncAssetRequest>> m_pendingRequests;
    bool m_initialized = false;
};

// Event of the global bus: a profile picture arrived.
struct OnFacebookProfilePicDownloadArgs {
    std::shared_ptr<Engine::Texture2D> texture;
    std::string facebookId;
};

class FacebookProfilePictureHelper {
public:
    // `events` null: the service locator's bus, looked up when the picture arrives.
    explicit FacebookProfilePictureHelper(std::shared_ptr<Player::IFacebookPictureSource> pictures,
                                          std::shared_ptr<GameStates::IEventManager> events = nullptr);

    // Nothing for an empty id; otherwise the picture, once it arrives as a texture, goes out as
    // OnFacebookProfilePicDownloadArgs.
    void RequestFacebookImage(const std::string& facebookId);

private:
    std::shared_ptr<Player::IFacebookPictureSource> m_pictures;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

// The bridge to the partner's alarm receiver: registers the target object and method with the
// receiver on start and resume, unregisters on destroy. The receiver then messages the target
// object (the HUD's pause button answers "OnAlarmTriggered"). One shared instance survives scene
// loads; a later one destroys its own object. Off Android (no bridge) every call does nothing.
// Errors of the bridge are logged and swallowed.
class AlarmTimerManager final : public Engine::Behaviour {
public:
    static constexpr const char* ReceiverClass = "com.duskfold.stagebindbridge.AlarmTimerReceiver";
    static constexpr const char* ObjectName = "AlarmTimerManager";

    // The shared instance; creates "AlarmTimerManager" (kept across scene loads) when there is none.
    static AlarmTimerManager* Instance();

    std::string targetObjectName = "PauseButtonAnimatedAnchor";
    std::string methodName = "OnAlarmTriggered";
    bool enableDebugLogs = false;

    // The receiver's "selfTest"; false without the Android side or when it fails.
    bool SelfTest();
    // The receiver's "getStatus"; "Not available in Editor" without the receiver class, "Error: "
    // and the message when the call fails.
    std::string GetStatus();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void InitializeAndroid();
    void Register();
    void Unregister();
    void DebugLog(const std::string& line) const;

    std::shared_ptr<Engine::IAndroidBridge> m_bridge;
    bool m_hasActivity = false;
    bool m_hasReceiverClass = false;
};

// The event bus the adapter was built with, behind the bus interface: every call, with its
// event type, goes on to it unchanged.
class EventManagerAdapter final : public GameStates::IEventManager {
public:
    explicit EventManagerAdapter(std::shared_ptr<GameStates::IEventManager> instance);

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override;
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override;
    void RemoveHandlerOf(const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) override;
    void DispatchEvent(const Runtime::TypeInfo& type, const void* event, const GameStates::GameBaseEventArgs* asBase,
                       bool derivedFromBase) override;
    void AddIdentifiedHandler(const Runtime::TypeInfo& type, const GameStates::HandlerIdentity& identity,
                              ErasedHandler handler) override;
    void RemoveIdentifiedHandler(const Runtime::TypeInfo& type, const GameStates::HandlerIdentity& identity) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_instance;
};

// The admin tools' controller; it has no behaviour.
class AdminController {};

}  // namespace Brask::Tezra::Commons::Vantor
