#pragma once
// Owns the splash overlay and the splash texture from the downloadable
// splash bundle. The texture is looked for once: after a failed look the
// built-in picture stays until the manager is disposed.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <tuple>

#include "bootstrap/splash/ISplashManager.h"
#include "engine/scene/Ref.h"

#include "commons/assets/Asset.h"

namespace Brask::Tezra::UI {
class ISplashOverlay;
}

namespace Brask::Tezra::Splash {

// A picture as the bundle stores it: its encoded bytes.
class TextureAsset final : public Brask::Frameworks::Assets::Asset {
public:
    using Asset::Asset;
    static std::shared_ptr<TextureAsset> Create(std::string name, std::vector<uint8_t> bytes) {
        return std::make_shared<TextureAsset>(std::move(name), std::move(bytes));
    }
};

class SplashManager final : public ISplashManager {
public:
    using Interfaces = std::tuple<ISplashManager>;

    static constexpr const char* PlayerIdLabelKey = "Player-ID";

    SplashManager();
    ~SplashManager() override;

    Runtime::CancellationToken SplashOverlayDestructionToken() const override { return m_destructionToken; }
    void DownloadSplashBundle() override;
    void SetSplashScreenTexture(ISplashScreen& splashScreen) override;
    void InitializeOverlay(UI::IUIRootProvider& uiCore, Player::IPlayerController& playerController,
                           GameStates::IEventManager& eventManager) override;
    void DestroyOverlay() override;
    void Dispose() override;

    // Null until the overlay exists and after it is gone.
    UI::ISplashOverlay* Overlay() const { return m_overlay.Get() != nullptr ? m_overlayView : nullptr; }

private:
    Engine::Ref<Engine::GameObject> m_overlay;
    UI::ISplashOverlay* m_overlayView = nullptr;
    std::shared_ptr<Brask::Frameworks::Assets::Asset> m_texture;
    bool m_overlayCreated = false;
    bool m_textureResolutionFailed = false;
    Runtime::CancellationToken m_destructionToken;
};

// Finds the splash texture in the splash bundle, when that bundle is loaded.
class SplashTextureProvider final {
public:
    static constexpr const char* BundleName = "splashscreen_android";
    static constexpr const char* TextureName = "SplashScreen_Skarn";

    // The bundle is unloaded once the texture is read; the texture stays.
    static bool TryGet(std::shared_ptr<Brask::Frameworks::Assets::Asset>& texture);
};

}  // namespace Brask::Tezra::Splash
