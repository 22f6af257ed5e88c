#include "backend/config/PlatformHelpers.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

template <class E>
E Restore(const char* key) {
    return Engine::PlayerPrefs::HasKey(key) ? static_cast<E>(Engine::PlayerPrefs::GetInt(key)) : E::UnMuted;
}

template <class E>
void LogState(Logging::IDebugLogger& logger, const char* property, E state) {
    logger.Log("[DevicePrefs] " + std::string(property) + ": (" + Runtime::EnumToString(state) + ")");
}

}  // namespace

DevicePrefs::DevicePrefs(std::shared_ptr<Logging::IDebugLogger> logger) : m_logger(std::move(logger)) {
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
    m_musicMuteState = Restore<MusicMuteState>(MusicKey);
    m_sfxMuteState = Restore<SfxMuteState>(SfxKey);
    m_logger->Log("[DevicePrefs] Restore");
    LogState(*m_logger, "MusicMuteState", m_musicMuteState);
    LogState(*m_logger, "SfxMuteState", m_sfxMuteState);
}

void DevicePrefs::SetMusicMuteState(MusicMuteState state) {
    m_musicMuteState = state;
    Engine::PlayerPrefs::SetInt(MusicKey, static_cast<int32_t>(state));
    LogState(*m_logger, "MusicMuteState", state);
}

void DevicePrefs::SetSfxMuteState(SfxMuteState state) {
    m_sfxMuteState = state;
    Engine::PlayerPrefs::SetInt(SfxKey, static_cast<int32_t>(state));
    LogState(*m_logger, "SfxMuteState", state);
}

FrameAssetManager::FrameAssetManager(std::shared_ptr<GameStates::IEventManager> events) : m_events(std::move(events)) {}

bool FrameAssetManager::Initialize() {
    m_initialized = true;
    return true;
}

std::shared_ptr<AsyncAssetRequest> FrameAssetManager::GetFrameForLevelAsync(int32_t level) {
    auto request = std::make_shared<CompletedAssetRequest>(std::string(FramesAssetBundleName) + "/frametier" +
                                                           std::to_string(level + 1));
    m_pendingRequests.push_back(request);
    return request;
}

void FrameAssetManager::Update() {
    std::shared_ptr<GameStates::IEventManager> events = m_events;
    for (size_t i = m_pendingRequests.size(); i-- > 0;) {
        const std::shared_ptr<AsyncAssetRequest> request = m_pendingRequests[i];
        if (!request->IsDone()) continue;
        m_pendingRequests.erase(m_pendingRequests.begin() + static_cast<std::ptrdiff_t>(i));
        if (!events) events = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (events) events->Send(OnAssetRequestDoneArgs{request->Asset(), request->AssetKey()});
    }
}

}  // namespace Brask::Tezra::Commons::Vantor
