/*
 * Ties the game to device services and to results that arrive later: the Android expansion file,
 * mute settings, frame assets, profile pictures, an alarm receiver and a forwarding event manager.
 * The parts work independently of each other. Finished frame requests and downloaded pictures are
 * announced as events, through the event manager given at construction or, without one, through
 * that of the service locator at the time of sending. The Android parts stay inactive when there
 * is no bridge.
 */
#include "backend/config/PlatformHelpers.h"

#include "commons/assets/AssetBundle.h"
#include "runtime/text/StringUtil.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "backend/ports/player/ProfilePictures.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/engine/AndroidBridge.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

template <class E>
E Restore(const char* key) {
    // A key that was never stored means unmuted. The stored number is cast straight back to the
    // enumeration, so the enumerators' values must stay the same from one release to the next.
    return Engine::PlayerPrefs::HasKey(key) ? static_cast<E>(Engine::PlayerPrefs::GetInt(key)) : E::UnMuted;
}

template <class E>
void LogState(Logging::IDebugLogger& logger, const char* property, E state) {
    logger.Log("[DevicePrefs] " + std::string(property) + ": (" + Runtime::EnumToString(state) + ")");
}

GameStates::IEventManager* BusOr(const std::shared_ptr<GameStates::IEventManager>& events) {
    return events ? events.get() : ::ServiceLocator<GameStates::IEventManager>::Service().get();
}

}  // namespace

ObbHelper::ObbHelper(std::shared_ptr<Engine::IAndroidBridge> bridge) {
    if (!bridge) return;
    m_packageName = bridge->PackageName();
    m_versionCode = bridge->PackageVersionCode();
    // The path is set only while the external storage is mounted. Without a path, or without a
    // bridge, ObbFileExists answers false.
    if (bridge->ExternalStorageState() == "mounted") {
        m_extensionFilePath = bridge->ExternalStorageDirectory() + "/Android/obb/" + m_packageName;
    }
}

bool ObbHelper::ObbFileExists() const {
    if (!m_extensionFilePath) return false;
    // Package "com.example.game" with version code 42 gives the file name
    // "main.42.com.example.game.obb" inside the package's folder.
    const std::string file =
        *m_extensionFilePath + "/main." + std::to_string(m_versionCode) + "." + m_packageName + ".obb";
    // With the error code overload a missing or unreadable path gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

DevicePrefs::DevicePrefs(std::shared_ptr<Logging::IDebugLogger> logger) : m_logger(std::move(logger)) {
    // Must come before the restore below, which dereferences the logger.
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
    m_musicMuteState = Restore<MusicMuteState>(MusicKey);
    m_sfxMuteState = Restore<SfxMuteState>(SfxKey);
    m_logger->Log("[DevicePrefs] Restore");
    LogState(*m_logger, "MusicMuteState", m_musicMuteState);
    LogState(*m_logger, "SfxMuteState", m_sfxMuteState);
}

void DevicePrefs::SetMusicMuteState(MusicMuteState state) {
    m_musicMuteState = state;
    // Stores the number that the constructor restores at the next start, so both have to use the
    // same key. The sound effects below work the same way under their own key.
    Engine::PlayerPrefs::SetInt(MusicKey, static_cast<int32_t>(state));
    LogState(*m_logger, "MusicMuteState", state);
}

void DevicePrefs::SetSfxMuteState(SfxMuteState state) {
    m_sfxMuteState = state;
    Engine::PlayerPrefs::SetInt(SfxKey, static_cast<int32_t>(state));
    LogState(*m_logger, "SfxMuteState", state);
}

FrameAssetManager::FrameAssetManager(std::shared_ptr<GameStates::IEventManager> events) : m_events(std::move(events)) {}

// Loads nothing: the bundle is looked up when a frame is asked for.
bool FrameAssetManager::Initialize() {
    m_initialized = true;
    return true;
}

// The load starts at construction. The asset name goes into both the request and the key, so it
// must not be moved into the first.
AsyncAssetBundleRequest::AsyncAssetBundleRequest(const ::Brask::Frameworks::Assets::AssetBundles::AssetBundle& bundle,
                                                 std::string assetName)
    : m_request(bundle.LoadAssetAsync(
          assetName, ::Brask::Frameworks::Assets::AssetType::Of<::Brask::Frameworks::Assets::Asset>())),
      m_assetKey(bundle.Name() + "/" + assetName) {}

void AsyncAssetRequest::NotifyDone(GameStates::IEventManager& events) const {
    events.Send(OnAssetRequestDoneArgs{Asset(), AssetKey()});
}

bool AsyncAssetBundleRequest::IsDone() const { return m_request->IsDone(); }

std::shared_ptr<void> AsyncAssetBundleRequest::Asset() const { return m_request->Asset(); }

// Finds the frames bundle among those already loaded and starts no load itself; null means it is
// not loaded now.
std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle> FrameAssetManager::FramesBundle() {
    using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;
    const std::string& name = m_framesAssetBundleName;
    if (auto known = m_loadedBundles.find(name); known != m_loadedBundles.end()) {
        if (known->second->IsLoaded()) return known->second;
        // A remembered bundle that has been unloaded since is dropped, so the search below can
        // find a newly loaded one.
        m_loadedBundles.erase(known);
    }
    for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (Runtime::EqualsOrdinalIgnoreCase(bundle->Name(), name)) {
            // Kept under the configured spelling, not the bundle's own, so the next look-up hits
            // even when the two differ in case.
            m_loadedBundles[name] = bundle;
            return bundle;
        }
    }
    return nullptr;
}

std::shared_ptr<AsyncAssetRequest> FrameAssetManager::GetFrameForLevelAsync(int32_t level) {
    // Levels count from 0 and asset names from 1: level 0 asks for "frametier1", level 4 for
    // "frametier5".
    const std::string assetName = "frametier" + std::to_string(level + 1);
    std::shared_ptr<AsyncAssetRequest> request;
    if (auto bundle = FramesBundle()) request = std::make_shared<AsyncAssetBundleRequest>(*bundle, assetName);
    else request = std::make_shared<CompletedAssetRequest>(m_framesAssetBundleName + "/" + assetName);
    m_pendingRequests.push_back(request);
    return request;
}

void FrameAssetManager::Update() {
    std::shared_ptr<GameStates::IEventManager> events = m_events;
    // Runs backwards because an erase moves only the later entries, which were already visited.
    // Requests that finish in the same pass are therefore announced newest first.
    for (size_t i = m_pendingRequests.size(); i-- > 0;) {
        // The copy keeps the request alive after its entry is erased. Erasing before the
        // announcement lets a handler ask for another frame, which is appended and looked at in
        // the next Update.
        const std::shared_ptr<AsyncAssetRequest> request = m_pendingRequests[i];
        if (!request->IsDone()) continue;
        m_pendingRequests.erase(m_pendingRequests.begin() + static_cast<std::ptrdiff_t>(i));
        if (!events) events = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (events) request->NotifyDone(*events);
    }
}

FacebookProfilePictureHelper::FacebookProfilePictureHelper(std::shared_ptr<Player::IFacebookPictureSource> pictures,
                                                           std::shared_ptr<GameStates::IEventManager> events)
    : m_pictures(std::move(pictures)), m_events(std::move(events)) {
    if (!m_pictures) throw Runtime::ArgumentNullException("pictures");
}

void FacebookProfilePictureHelper::RequestFacebookImage(const std::string& facebookId) {
    if (facebookId.empty()) return;
    m_pictures->GetFacebookPictureUrl(
        facebookId, [events = m_events, facebookId](std::shared_ptr<Engine::Texture2D> texture) {
            if (!texture) return;
            if (GameStates::IEventManager* bus = BusOr(events)) {
                bus->Send(OnFacebookProfilePicDownloadArgs{std::move(texture), facebookId});
            }
        });
}

namespace {

// Returns a reference to the pointer, so Awake and OnDestroy can change the slot through it. The
// slot does not own the manager.
AlarmTimerManager*& AlarmInstanceSlot() {
    static AlarmTimerManager* s_instance = nullptr;
    return s_instance;
}

std::string MessageOf(const std::exception& error) { return error.what(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

AlarmTimerManager* AlarmTimerManager::Instance() {
    if (AlarmTimerManager* existing = AlarmInstanceSlot()) return existing;
    Engine::GameObject* host = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(host);
    // The slot is filled by the component's Awake, not here.
    return host->AddComponent<AlarmTimerManager>();
}

void AlarmTimerManager::Awake() {
    // A second manager destroys its own object and leaves the slot alone. Start,
    // OnApplicationPause and OnDestroy compare the slot with this, so a duplicate neither
    // registers nor unregisters the receiver in place of the first.
    if (AlarmInstanceSlot() && AlarmInstanceSlot() != this) {
        Engine::Object::Destroy(GameObject());
        return;
    }
    AlarmInstanceSlot() = this;
    Engine::Object::DontDestroyOnLoad(GameObject());
    m_bridge = Engine::AndroidBridge::Current();
    InitializeAndroid();
}

void AlarmTimerManager::InitializeAndroid() {
    if (!m_bridge) return;
    try {
        m_hasActivity = m_bridge->HasCurrentActivity();
        m_hasReceiverClass = m_bridge->HasClass(ReceiverClass);
        DebugLog("[AlarmTimerManager] Android initialization successful");
    } catch (const std::exception& error) {
        // Clears both flags, since the first may already be true when the second query throws.
        // Register, Unregister and SelfTest then return early.
        m_hasActivity = m_hasReceiverClass = false;
        Engine::Debug::LogError("[AlarmTimerManager] Android initialization failed: " + MessageOf(error));
    }
}

void AlarmTimerManager::Start() {
    if (AlarmInstanceSlot() == this) Register();
}

void AlarmTimerManager::OnDestroy() {
    if (AlarmInstanceSlot() != this) return;
    // Unregisters while this is still the current instance; clearing the slot afterwards lets a
    // later Instance call build a new manager.
    Unregister();
    AlarmInstanceSlot() = nullptr;
}

void AlarmTimerManager::OnApplicationPause(bool paused) {
    if (AlarmInstanceSlot() != this) return;
    DebugLog(paused ? "[AlarmTimerManager] Application paused" : "[AlarmTimerManager] Application resumed");
    // Registers again at each resume, with the object and method names as they stand at that
    // moment.
    if (!paused) Register();
}

void AlarmTimerManager::Register() {
    if (!m_bridge || !m_hasActivity || !m_hasReceiverClass) return;
    try {
        const bool result =
            m_bridge->CallStaticBoolWithActivity(ReceiverClass, "register", {targetObjectName, methodName});
        DebugLog(std::string("[AlarmTimerManager] Register result: ") + BoolText(result));
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[AlarmTimerManager] Register failed: " + MessageOf(error));
    }
}

void AlarmTimerManager::Unregister() {
    if (!m_bridge || !m_hasActivity || !m_hasReceiverClass) return;
    try {
        m_bridge->CallStaticVoidWithActivity(ReceiverClass, "unregister");
        DebugLog("[AlarmTimerManager] Unregister successful");
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[AlarmTimerManager] Unregister failed: " + MessageOf(error));
    }
}

// False covers three cases: the receiver cannot be reached, the call threw, or the test ran and
// failed. The log tells the last two apart.
bool AlarmTimerManager::SelfTest() {
    if (!m_bridge || !m_hasActivity || !m_hasReceiverClass) return false;
    try {
        const bool result = m_bridge->CallStaticBoolWithActivity(ReceiverClass, "selfTest", {});
        DebugLog(std::string("[AlarmTimerManager] Self test result: ") + BoolText(result));
        return result;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[AlarmTimerManager] Self test failed: " + MessageOf(error));
        return false;
    }
}

std::string AlarmTimerManager::GetStatus() {
    // Asks for no activity, because the status call does not pass one. A failure comes back as
    // text and is not logged.
    if (!m_bridge || !m_hasReceiverClass) return "Not available in Editor";
    try {
        return m_bridge->CallStaticString(ReceiverClass, "getStatus");
    } catch (const std::exception& error) {
        return "Error: " + MessageOf(error);
    }
}

void AlarmTimerManager::DebugLog(const std::string& line) const {
    // The switch silences only these progress lines; errors go directly to the engine log and
    // still appear.
    if (enableDebugLogs) Engine::Debug::Log(line);
}

EventManagerAdapter::EventManagerAdapter(std::shared_ptr<GameStates::IEventManager> instance)
    : m_instance(std::move(instance)) {
    if (!m_instance) throw Runtime::ArgumentNullException("instance");
}

void EventManagerAdapter::SendEvent(const Runtime::TypeInfo& type, const void* event) {
    // This entry point has no base-class view of the event, so it passes null and false, where
    // DispatchEvent hands on what its caller supplied.
    ForwardDispatch(*m_instance, type, event, nullptr, false);
}

GameStates::EventHandlerKey EventManagerAdapter::AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) {
    // The adapter keeps no table of handlers: the key is returned as received, and RemoveHandlerOf
    // passes it on unchanged.
    return ForwardAddHandler(*m_instance, type, std::move(handler));
}

void EventManagerAdapter::RemoveHandlerOf(const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) {
    ForwardRemoveHandler(*m_instance, type, key);
}

void EventManagerAdapter::DispatchEvent(const Runtime::TypeInfo& type, const void* event,
                                        const GameStates::GameBaseEventArgs* asBase, bool derivedFromBase) {
    ForwardDispatch(*m_instance, type, event, asBase, derivedFromBase);
}

void EventManagerAdapter::AddIdentifiedHandler(const Runtime::TypeInfo& type,
                                               const GameStates::HandlerIdentity& identity, ErasedHandler handler) {
    // Here the identity takes the place of a key: nothing is returned, and removal needs the type
    // and the identity.
    ForwardAddIdentifiedHandler(*m_instance, type, identity, std::move(handler));
}

void EventManagerAdapter::RemoveIdentifiedHandler(const Runtime::TypeInfo& type,
                                                  const GameStates::HandlerIdentity& identity) {
    ForwardRemoveIdentifiedHandler(*m_instance, type, identity);
}

}  // namespace Brask::Tezra::Commons::Vantor
