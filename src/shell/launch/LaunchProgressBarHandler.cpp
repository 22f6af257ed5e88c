/*
 * Forwards launch progress to one popup held by reference, which Initialize sets and the other
 * operations look up afresh on each call. Changes to the bar, label and text go straight to the
 * popup, whereas the fade-out is handed back to the caller as a routine spread over several
 * frames.
 */
#include "shell/launch/LaunchProgressBarHandler.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "runtime/tasks/Task.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "engine/ui/widgets/Localization.h"
#include "ui/widgets/GUIHelper.h"

namespace Launch {

using Brask::Tezra::UI::GUIAssetDownloadPopup;

void LaunchProgressBarHandler::Initialize(GUIAssetDownloadPopup* assetDownloadPopup) {
    m_popup = Engine::Ref<GUIAssetDownloadPopup>(assetDownloadPopup);
}

GUIAssetDownloadPopup* LaunchProgressBarHandler::Popup() const { return m_popup.Get(); }

void LaunchProgressBarHandler::HandleInitialAnimation() {
    GUIAssetDownloadPopup* popup = m_popup.Get();
    if (popup == nullptr) return;
    popup->AnimateTo(1.0f, InitialAnimationSeconds);
    popup->SetLabel("Login-Status-Logging-In", false);
}

std::shared_ptr<Engine::IEnumerator> LaunchProgressBarHandler::HandleFadeOut() {
    return std::make_shared<Engine::Routine>(FadeOut(m_popup));
}

// Static and given the reference by value, so the coroutine uses neither the handler nor m_popup,
// and a later Initialize does not redirect a running fade.
Engine::Routine LaunchProgressBarHandler::FadeOut(Engine::Ref<GUIAssetDownloadPopup> popup) {
    co_yield Engine::WaitForSeconds(FadeOutDelaySeconds);
    if (popup.Get() == nullptr) co_return;
    float value = 1.0f;
    while (true) {
        // Repeated on each pass, because the popup can be destroyed while the routine is
        // suspended.
        if (popup.Get() == nullptr) co_return;
        // Tested before the subtraction, so opacity 0 is set one frame before the object is
        // destroyed.
        if (value <= 0.0f) {
            Engine::Object::Destroy(popup->GameObject());
            co_return;
        }
        // A 0.03 s frame takes off 0.1; at value 0.8 the opacity is 1.92 - 1.024 = 0.896. A frame
        // longer than 0.3 s gives a negative value, which the clamp turns into 0.
        value -= Engine::Time::DeltaTime() / FadeOutSeconds;
        const float c = std::clamp(value, 0.0f, 1.0f);
        popup->SetOpacity(3.0f * c * c - 2.0f * c * c * c);
        co_yield nullptr;
    }
}

void LaunchProgressBarHandler::HandleProgressBarUpdate(float progress) {
    if (GUIAssetDownloadPopup* popup = m_popup.Get()) popup->UpdateAmount(progress);
}

void LaunchProgressBarHandler::HandleLabelUpdate(const std::string& localizationKey, bool animate) {
    if (GUIAssetDownloadPopup* popup = m_popup.Get()) popup->SetLabel(localizationKey, animate);
}

void LaunchProgressBarHandler::HandleProgressLabelUpdate(float progress, int64_t bytesToDownload,
                                                         const std::string& byteString) {
    GUIAssetDownloadPopup* popup = m_popup.Get();
    if (popup == nullptr) return;
    // Multiplied as double, since a float cannot hold large byte counts exactly; the cast drops
    // the fraction, so 0.25 of 1001 gives 250.
    const auto done = static_cast<int64_t>(static_cast<double>(bytesToDownload) * progress);
    popup->SetText(Engine::Widgets::Localization::Get("Loading-Tip-Downloading") + " " +
                   Brask::Tezra::UI::GUIHelper::FormatBytesToHumanReadable(done) + "/" + byteString);
}

Runtime::Task<void> LaunchStateMissingAssetsDownloader::DownloadMissingAssetsAsync(
    std::shared_ptr<Brask::Tezra::StartScreen::ILaunchProgressBarHandler>) {
    // Turning the switch on stops the build here.
    static_assert(!ShouldDownloadAssets, "the missing-assets download is switched off");
    return Runtime::CompletedTask();
}

}  // namespace Launch
