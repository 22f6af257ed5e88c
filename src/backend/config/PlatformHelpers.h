#pragma once
// Small services at the edge between the game and the device: the device-level mute
// preferences and the avatar-frame asset manager with its asset requests.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/frames/IFrameAssetManager.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Commons::Vantor {

enum class MusicMuteState : int32_t { UnMuted = 0, Muted = 1 };
TEZRA_ENUM(MusicMuteState, UnMuted, Muted)
enum class SfxMuteState : int32_t { UnMuted = 0, Muted = 1 };
TEZRA_ENUM(SfxMuteState, UnMuted, Muted)

// The mute states kept in the device preferences "devprefs_musicMuteState" and
// "devprefs_sfxMuteState" (absent: UnMuted); each change is stored and logged.
class DevicePrefs {
public:
    static constexpr const char* MusicKey = "devprefs_musicMuteState";
    static constexpr const char* SfxKey = "devprefs_sfxMuteState";

    explicit DevicePrefs(std::shared_ptr<Logging::IDebugLogger> logger);

    MusicMuteState GetMusicMuteState() const { return m_musicMuteState; }
    void SetMusicMuteState(MusicMuteState state);
    SfxMuteState GetSfxMuteState() const { return m_sfxMuteState; }
    void SetSfxMuteState(SfxMuteState state);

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
};

// A request answered at once without an asset: what a frame request gives while no frames
// bundle is loaded (nothing in this system loads one).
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

class FrameAssetManager final : public Backend::IFrameAssetManager {
public:
    static constexpr const char* FramesAssetBundleName = "assetbundle_android_frames";
    static constexpr const char* ManifestName = "AssetBundles_Android";

    using Interfaces = std::tuple<Backend::IFrameAssetManager>;

    // The bus the done events go to; null: the service locator's, looked up at each send.
    explicit FrameAssetManager(std::shared_ptr<GameStates::IEventManager> events = nullptr);

    bool Initialize();
    // The frame template of tier level + 1 ("frametier" + (level + 1)) from the frames bundle.
    std::shared_ptr<AsyncAssetRequest> GetFrameForLevelAsync(int32_t level);
    // Sends one done event per finished request, the last added first, and drops it.
    void Update() override;
    bool IsInitialized() const { return m_initialized; }

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::vector<std::shared_ptr<AsyncAssetRequest>> m_pendingRequests;
    bool m_initialized = false;
};

}  // namespace Brask::Tezra::Commons::Vantor
