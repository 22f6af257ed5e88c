#pragma once
// The launch's progress popup: created right after the UI core, its bar creeping towards full
// while the game logs in and sets itself up, faded out and destroyed when the launch navigates to
// its entry point or starts the first tutorial level. One for the whole application. Every
// operation does nothing while there is no popup (before it is created and after the fade-out).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI {
class GUIAssetDownloadPopup;
}

namespace Launch {

class LaunchProgressBarHandler final : public Brask::Tezra::StartScreen::ILaunchProgressBarHandler,
                                       public Brask::Tezra::StartScreen::ILaunchProgressBarAnimation {
public:
    using Interfaces = std::tuple<Brask::Tezra::StartScreen::ILaunchProgressBarHandler,
                                  Brask::Tezra::StartScreen::ILaunchProgressBarAnimation>;

    static constexpr float InitialAnimationSeconds = 15.0f;
    static constexpr float FadeOutDelaySeconds = 0.2f;
    static constexpr float FadeOutSeconds = 0.3f;

    void Initialize(Brask::Tezra::UI::GUIAssetDownloadPopup* assetDownloadPopup);
    // Null before Initialize and after the fade-out.
    Brask::Tezra::UI::GUIAssetDownloadPopup* Popup() const;

    // The bar to full over 15 seconds; the label "Login-Status-Logging-In" without animation.
    void HandleInitialAnimation() override;
    // Waits 0.2 s, then (when the popup is still there) fades it out over about 0.3 s along a
    // smoothstep and destroys it.
    std::shared_ptr<Engine::IEnumerator> HandleFadeOut() override;
    void HandleProgressBarUpdate(float progress);
    void HandleLabelUpdate(const std::string& localizationKey, bool animate);
    // Hands the popup the localised "Loading-Tip-Downloading", the size done so far and `byteString`.
    void HandleProgressLabelUpdate(float progress, int64_t bytesToDownload, const std::string& byteString);

private:
    static Engine::Routine FadeOut(Engine::Ref<Brask::Tezra::UI::GUIAssetDownloadPopup> popup);

    Engine::Ref<Brask::Tezra::UI::GUIAssetDownloadPopup> m_popup;
};

// A launch step of the download family that downloads nothing: its switch is off.
class LaunchStateMissingAssetsDownloader final {
public:
    static constexpr bool ShouldDownloadAssets = false;

    // Completes at once: no list of missing assets is asked for and the handler is not used.
    Runtime::Task<void> DownloadMissingAssetsAsync(
        std::shared_ptr<Brask::Tezra::StartScreen::ILaunchProgressBarHandler> progressBarHandler);
};

}  // namespace Launch
