/*
 * Runs the download permission question, the download progress display and the missing-content
 * fallback. A permission popup binds its buttons in Awake to its own coordinator, and both answers
 * end in Decide, which hands one result to the callback; the Alt variant first asks again through
 * a dialog of the popup stack, in a coroutine. The progress popup passes amounts on to the bar on
 * its template and fades its label with coroutines. MissingAssets loads its texts in
 * InitializeLocalization, which Show does not call, so a caller that needs them loads them first.
 */
#include "ui/popups/AssetDownloadPopups.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "bootstrap/localization/Locale.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Localization.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIGenericDialogs.h"

namespace Brask::Tezra::UI {

// ---- Permission popups

void AssetDownloadPermissionPopup::Awake() {
    // Must exist before the buttons are bound: the bindings here and in both versions of
    // BindCancel read its GlobalLayer.
    m_coordinator = std::make_shared<UICoordinator>(
        ::ServiceLocator<Frameworks::Diagnostics::Crashes::Breadcrumbs::IInteractionLayerBreadcrumbLogger>::Service());
    if (GUI::Button* next = m_continueButton.Get())
        next->SetClickDelegate(
            m_coordinator->GlobalLayer, [this] { return ContinueClicked(); }, m_coordinator);
    BindCancel();
}

void AssetDownloadPermissionPopup::BindCancel() {
    if (GUI::Button* cancel = m_cancelButton.Get())
        cancel->SetClickDelegate(
            m_coordinator->GlobalLayer, [this] { return CancelClicked(); }, m_coordinator);
}

std::shared_ptr<UIOperation> AssetDownloadPermissionPopup::ContinueClicked() {
    Decide(true);
    return std::make_shared<FinishedOperation>();
}

std::shared_ptr<UIOperation> AssetDownloadPermissionPopup::CancelClicked() {
    Decide(false);
    return std::make_shared<FinishedOperation>();
}

void AssetDownloadPermissionPopup::Decide(bool download) {
    if (m_decided) return;
    // Set before the callback runs, so a callback that leads back here cannot decide twice. The
    // popup stays up after the decision; removing it takes a call to Kill.
    m_decided = true;
    if (m_callbackAction) m_callbackAction(download);
}

void AssetDownloadPermissionPopup::SetHeader(const std::string& message) {
    if (Engine::Widgets::Label* label = m_headerLabel.Get()) label->SetText(message);
}

void AssetDownloadPermissionPopup::SetMessage(const std::string& message) {
    if (Engine::Widgets::Label* label = m_infoLabel.Get()) label->SetText(message);
}

void AssetDownloadPermissionPopup::HideCloseButton() {
    if (GUI::Button* cancel = m_cancelButton.Get()) cancel->GameObject()->SetActive(false);
}

void AssetDownloadPermissionPopup::Kill() { Engine::Object::Destroy(GameObject()); }

void AssetDownloadPermissionPopupAlt::HideCloseButton() {
    AssetDownloadPermissionPopup::HideCloseButton();
    // The button is already inactive when the grid lays out its children again, so the order of
    // these two calls matters.
    if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
}

void AssetDownloadPermissionPopupAlt::BindCancel() {
    if (GUI::Button* cancel = m_cancelButton.Get())
        cancel->SetClickDelegate(
            m_coordinator->GlobalLayer, [this] { return CancelAltClicked(); }, m_coordinator);
}

std::shared_ptr<UIOperation> AssetDownloadPermissionPopupAlt::CancelAltClicked() {
    auto operation = std::make_shared<AsyncOperation>();
    // Tracked before the coroutine starts, because Confirm can finish the operation in its first
    // step. Until it finishes, the global layer is busy and both buttons of this popup refuse
    // presses.
    m_coordinator->TrackOperation(*m_coordinator->GlobalLayer, operation);
    StartCoroutine(Confirm(operation));
    return operation;
}

Engine::Routine AssetDownloadPermissionPopupAlt::Confirm(std::shared_ptr<AsyncOperation> operation) {
    std::shared_ptr<UICore> core = ::ServiceLocator<UICore>::Service();
    IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        // Without the UI there is no one to ask: the buttons unlock and nothing is decided.
        operation->MarkAsFinished();
        co_return;
    }
    auto context = std::make_shared<GUIGenericYesNoPopup::InitContext>();
    context->HeaderText = Engine::Widgets::Localization::Get("Additional-Download-Cancel-Popup-Header");
    context->DescriptionText =
        "\n" + Engine::Widgets::Localization::Get("Additional-Download-Cancel-Popup-Description");
    context->ArtId = "Brumble";
    // Both flags are shared with the dialog's callbacks, which may still be called after this
    // coroutine has ended and its locals are gone.
    auto confirmed = std::make_shared<bool>(false);
    auto closed = std::make_shared<bool>(false);
    Engine::Ref<GUIGenericYesNoPopup> dialog(stack->Show<GUIGenericYesNoPopup>(context));
    if (GUIGenericYesNoPopup* shown = dialog.Get()) {
        shown->YesCallback = [confirmed, closed] {
            *confirmed = true;
            *closed = true;
        };
        // An exit by any other way than Yes sets only this flag, so the refusal stays unconfirmed.
        shown->Exited.Add([closed] { *closed = true; });
    }
    while (!*closed && dialog.Get() != nullptr) co_yield nullptr;
    // Reached once the dialog was answered, exited or destroyed, or at once if none was shown. The
    // operation finishes first, so the layer is free again when the callback runs. Yes confirms
    // the refusal and reports false; otherwise nothing is decided and the player can still choose
    // either button.
    operation->MarkAsFinished();
    if (*confirmed) Decide(false);
}

// ---- Progress popup

IAnimatedProgressBar* GUIAssetDownloadPopup::ProgressBar() const {
    // Looked up on every call, so the callers skip their bar work when the object or its component
    // is absent.
    Engine::GameObject* object = m_progressBar.Get();
    return object != nullptr ? object->GetComponent<IAnimatedProgressBar>() : nullptr;
}

void GUIAssetDownloadPopup::Init() {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetAlpha(0.0f);
    if (IAnimatedProgressBar* bar = ProgressBar()) {
        bar->SetStopAnimationOnSetAmount(true);
        bar->SetCapDeltaTime(true);
        // With animate false the bar jumps to 0.01 at once; the two options above are in place
        // before this first amount.
        bar->SetAmount(0.01f, false, 0.0f);
    }
    // Ends a fade left over from earlier use, which would otherwise go on changing the alpha just
    // set to zero.
    StopAllCoroutines();
}

void GUIAssetDownloadPopup::UpdateAmount(float amount) {
    if (IAnimatedProgressBar* bar = ProgressBar()) bar->SetAmount(amount, true, 0.0f);
}

void GUIAssetDownloadPopup::AnimateTo(float amount, float duration) {
    if (IAnimatedProgressBar* bar = ProgressBar()) bar->SetAmountOverDuration(amount, duration, 0.0f);
}

void GUIAssetDownloadPopup::SetBlackness(float blackness) {
    if (Engine::Widgets::Widget* black = m_blackScreen.Get())
        black->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, blackness));
}

void GUIAssetDownloadPopup::SetOpacity(float opacity) {
    if (Engine::Widgets::Widget* widget = m_opacityWidget.Get()) widget->SetAlpha(opacity);
}

void GUIAssetDownloadPopup::SetLabel(const std::string&, bool animate) {
    // Two fades running together would both write the label's alpha, so the earlier one ends
    // first.
    StopAllCoroutines();
    if (animate) StartCoroutine(FadeOutAndIn());
}

Engine::Routine GUIAssetDownloadPopup::FadeOutAndIn() {
    Engine::Widgets::Label* label = m_label.Get();
    // Starting from the present alpha avoids a jump after an interrupted fade: stopped at 0.4, the
    // label goes from 0.4 to 0 and then from 0 to 1. Each yielded routine has to end before the
    // next step.
    const float current = label != nullptr ? label->Alpha() : 0.0f;
    auto out = std::make_shared<Engine::Routine>(FadeLabel(current, 0.0f));
    co_yield out;
    auto in = std::make_shared<Engine::Routine>(FadeLabel(0.0f, 1.0f));
    co_yield in;
}

Engine::Routine GUIAssetDownloadPopup::FadeLabel(float from, float to) {
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        // The field m_labelFadeSpeed works as a duration in seconds: at 0.3, a frame of 0.03 s
        // adds about 0.1, so the fade takes about ten frames. Zero or less completes it in one
        // step.
        fraction =
            std::min(1.0f, fraction + (m_labelFadeSpeed > 0.0f ? Engine::Time::DeltaTime() / m_labelFadeSpeed : 1.0f));
        // The clamp keeps the alpha between from and to even if the curve overshoots. Halfway
        // along a linear curve, a fade from 1 to 0 gives 1 + (0 - 1) * 0.5 = 0.5.
        const float eased = std::clamp(m_labelFadeCurve.Evaluate(fraction), 0.0f, 1.0f);
        if (Engine::Widgets::Label* label = m_label.Get()) label->SetAlpha(from + (to - from) * eased);
        co_yield nullptr;
    }
}

void GUIAssetDownloadPopup::KillPopup() { Engine::Object::Destroy(GameObject()); }

// ---- Missing assets

void MissingAssets::Awake() {
    if (m_localization.empty()) Engine::Debug::LogError("MissingAssets has no built-in localisation.");
}

void MissingAssets::InitializeLocalization() {
    if (m_localizationInitialized) return;
    // Set before loading, so a failed attempt is not repeated and its error is logged once.
    m_localizationInitialized = true;
    using namespace Frameworks::Localization;
    const SupportedLanguage language = Locale::ChooseLanguage(Locale::GetPreferredLanguages());
    // An empty path skips the load and ends in the same error branch as a resource that cannot be
    // read.
    std::optional<std::vector<uint8_t>> bytes =
        m_localization.empty() ? std::nullopt : Engine::Resources::LoadBytes(m_localization);
    if (!bytes) {
        Engine::Debug::LogError("The built-in localisation '" + m_localization + "' is missing.");
        return;
    }
    LocalizationHelper::PopulateDictionaryWithLocalizationData(
        *bytes, LocalizationHelper::ConvertToLocalizationLanguageString(language));
}

Engine::GameObject* MissingAssets::Show() {
    Engine::GameObject* popup = Engine::Templates::Instantiate(m_missingAssetsPopup);
    // The pose is reset only when a popup was made; a null result goes on to the caller.
    if (popup != nullptr) UI::ResetLocalPose(popup->Transform());
    return popup;
}

}  // namespace Brask::Tezra::UI
