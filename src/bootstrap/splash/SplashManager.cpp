/*
 * Keeps two independent pieces of state: the splash texture, looked up lazily and cached, and the
 * overlay, created once. A splash screen asks for the texture and is called back with it; the
 * overlay's initializer asks for the overlay, whose lifetime is then followed through an object
 * reference and a cancellation token. Dispose resets the texture side only.
 */
#include "bootstrap/splash/SplashManager.h"

#include <string>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "bootstrap/splash/SplashScreen.h"
#include "bootstrap/splash/SplashScreenDownloader.h"
#include "commons/assets/AssetBundle.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Splash {

SplashManager::SplashManager() = default;
SplashManager::~SplashManager() = default;

void SplashManager::DownloadSplashBundle() {
    auto downloader = ::ServiceLocator<Platform::GameAssetDownloader>::Service();
    if (!downloader) {
        Engine::Debug::LogError("No GameAssetDownloader is registered; the splash bundle is not downloaded.");
        return;
    }
    // The downloader object may be a temporary: its callback holds the shared pointer, not the
    // object.
    SplashScreenDownloader(downloader).StartDownload();
}

void SplashManager::SetSplashScreenTexture(ISplashScreen& splashScreen) {
    // Either outcome of the first lookup, a cached texture or the failure flag, keeps later calls
    // from walking the bundles again.
    if (!m_texture && !m_textureResolutionFailed) {
        std::shared_ptr<Brask::Frameworks::Assets::Asset> texture;
        if (SplashTextureProvider::TryGet(texture)) {
            m_texture = std::move(texture);
        } else {
            m_textureResolutionFailed = true;
        }
    }
    if (m_texture) splashScreen.SetTexture(m_texture);
    splashScreen.SetVisible(true);
}

void SplashManager::InitializeOverlay(UI::IUIRootProvider& uiCore, Player::IPlayerController& playerController,
                                      GameStates::IEventManager& eventManager) {
    if (m_overlayCreated) return;
    std::string customerId = playerController.CustomerId();
    std::string text;
    // An id of "unknown" leaves the text empty; an id of "4711" gives the localized label followed
    // by " : 4711".
    if (customerId != "unknown") {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        if (!localization) throw Runtime::InvalidOperationException("No ILocalizationAdapter is registered.");
        text = localization->Get(PlayerIdLabelKey) + " : " + customerId;
    }
    UI::ISplashOverlay* overlay = uiCore.CreateSplashOverlay();
    if (overlay == nullptr) throw Runtime::InvalidOperationException("The UI core made no splash overlay.");
    overlay->Init(std::move(text), eventManager);
    // The raw view pointer is given out by Overlay() only while this reference still finds the
    // object.
    m_overlay = Engine::Ref<Engine::GameObject>(overlay->OverlayObject());
    m_overlayView = overlay;
    m_destructionToken = overlay->OverlayDestroyedToken();
    // Set last, so that a call that threw above can be repeated and tries again.
    m_overlayCreated = true;
}

void SplashManager::DestroyOverlay() {
    // The token covers an overlay that was already destroyed elsewhere; the reference is checked
    // as well before Destroy.
    if (!m_overlayCreated || m_destructionToken.IsCancellationRequested()) return;
    if (Engine::GameObject* overlay = m_overlay.Get()) Engine::Object::Destroy(overlay);
}

void SplashManager::Dispose() {
    // Clearing the failure flag too lets the next SetSplashScreenTexture look for the bundle
    // again.
    m_texture.reset();
    m_textureResolutionFailed = false;
}

bool SplashTextureProvider::TryGet(std::shared_ptr<Brask::Frameworks::Assets::Asset>& texture) {
    using Brask::Frameworks::Assets::AssetType;
    using Brask::Frameworks::Assets::AssetBundles::AssetBundle;
    // Cleared first, so the caller holds null when no bundle matches.
    texture.reset();
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (bundle->Name() != BundleName) continue;
        texture = bundle->LoadAsset(TextureName, AssetType::Of<TextureAsset>());
        bundle->Unload(false);
        // The first bundle with the name decides: if it lacks the texture, the answer is false and
        // no other bundle is tried.
        return texture != nullptr;
    }
    return false;
}

}  // namespace Brask::Tezra::Splash
