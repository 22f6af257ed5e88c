/*
 * Shows the values of a view model on the popup's labels, progress bar and animation. Init
 * subscribes to the model, Update refreshes it each frame, and changed values come back through
 * the handlers, which write to the widgets. Hide and OnDestroy cut that link again. The widgets
 * used here are optional: one that is not wired is skipped.
 */
#include "events/content/bring_the_anger/GUIBringTheAngerEventPopup.h"

#include <limits>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "events/content/bring_the_anger/GUIBringTheAngerViewModel.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "ui/core/Button.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::BringTheAnger {

void GUIBringTheAngerEventPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                      std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<GUIBringTheAngerPopupInitContext>(context);
    // Both context checks come before the base Init, so a wrong context throws before anything is
    // set up or subscribed.
    if (!own) throw Runtime::InvalidCastException();
    if (!own->ViewModel) throw Runtime::ArgumentNullException("ViewModel");
    // Services set earlier are kept and only the gaps are filled. One that is still missing is
    // tolerated: the text methods below check for it.
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_services.Locale) m_services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    UI::GUIPopup::Init(context, popupStack, coordinator);
    // Set before the handlers are added, because they read the target and the ratio from it
    // without a check.
    m_viewModel = own->ViewModel;

    // These handlers capture the popup, so the model must be unbound before the popup goes.
    m_viewModel->GlobalPopTotal.AddValueChanged([this](const int64_t& total) { OnGlobalGlobalPopValueChanged(total); });
    m_viewModel->PopRateScale.AddValueChanged([this](const double& scale) { OnPopRateChanged(scale); });
    m_viewModel->TimeRemaining.AddValueChanged(
        [this](const Runtime::TimeSpan& remaining) { OnTimeRemainingChanged(remaining); });

    // Draws the current total now instead of waiting for its next change. The personal count has
    // no handler, so this one call sets it for the whole showing.
    OnGlobalGlobalPopValueChanged(m_viewModel->GlobalPopTotal.Value());
    SetPersonalPopCount(m_viewModel->GetPersonalPopCount());

    if (UI::GUI::Button* button = m_openInfoButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnOpenInfoClicked(); }, GetUICoordinator());
}

void GUIBringTheAngerEventPopup::Hide() {
    if (m_viewModel) m_viewModel->Unbind();
    UI::GUIPopup::Hide();
}

void GUIBringTheAngerEventPopup::OnDestroy() {
    // Covers a popup destroyed without Hide. After a Hide this is a second Unbind, so Unbind must
    // stand being repeated.
    if (m_viewModel) m_viewModel->Unbind();
    UI::GUIPopup::OnDestroy();
}

void GUIBringTheAngerEventPopup::Update() {
    UI::GUIPopup::Update();
    // There is no model before Init, and such frames refresh nothing.
    if (m_viewModel) m_viewModel->RefreshData();
}

std::shared_ptr<UI::UIOperation> GUIBringTheAngerEventPopup::OnOpenInfoClicked() {
    if (m_viewModel) Engine::Application::OpenURL(m_viewModel->GetInfoUrl());
    // The press is over as soon as the link is handed on, so the button gets an operation that has
    // already finished.
    return std::make_shared<UI::FinishedOperation>();
}

void GUIBringTheAngerEventPopup::OnGlobalGlobalPopValueChanged(int64_t total) {
    if (Engine::Widgets::Label* label = m_globalPigPopsLabel.Get())
        label->SetText(NumberText(total) + " / " + NumberText(m_viewModel->GetGlobalPigPopTarget()));
    // The fill comes from the model's own ratio, not from the total passed in.
    if (Engine::Widgets::Texture* bar = m_globalProgressFillBar.Get())
        bar->SetFillAmount(m_viewModel->GetGlobalPoppedRatio());
}

void GUIBringTheAngerEventPopup::SetPersonalPopCount(int64_t count) {
    // Without localization the bare number is shown instead of the translated sentence.
    if (Engine::Widgets::Label* label = m_personalPigPopsLabel.Get())
        label->SetText(m_services.Localization
                           ? Runtime::Format(m_services.Localization->Get("Bring-The-Anger-YourPop"), NumberText(count))
                           : NumberText(count));
}

void GUIBringTheAngerEventPopup::OnPopRateChanged(double scale) {
    // The scale is used directly as playback speed, so 2.0 plays the animation twice as fast as
    // 1.0.
    if (Engine::Animator* animator = m_globalPigPopsAnimation.Get()) animator->SetSpeed(static_cast<float>(scale));
}

void GUIBringTheAngerEventPopup::OnTimeRemainingChanged(Runtime::TimeSpan remaining) {
    Engine::Widgets::Label* label = m_timeRemainingLabel.Get();
    // Both the sentence and the printed time need localization; without it the label keeps its
    // text.
    if (label == nullptr || !m_services.Localization) return;
    label->SetText(Runtime::Format(m_services.Localization->Get("Bring-The-Anger-TimeLeft"),
                                   UI::GUIHelper::GetPrettyPrintedTime(remaining, *m_services.Localization)));
}

std::string GUIBringTheAngerEventPopup::NumberText(int64_t number) const {
    if (!m_services.Locale) return std::to_string(number);
    // The locale's method takes 32 bits. 2147483647 still goes through it, while 2147483648 would
    // no longer fit the cast and takes the path below.
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
        return m_services.Locale->ConvertNumberToString(static_cast<int32_t>(number));
    // The locale's text form for counts past 32 bits: its culture's grouping, plain digits for a
    // neutral culture.
    const Runtime::CultureInfo& culture = m_services.Locale->GetCultureInfo();
    // "N0" groups the digits and shows no decimals: 3000000000 becomes 3,000,000,000 in a culture
    // that groups by threes with commas.
    return culture.IsNeutralCulture() ? std::to_string(number) : Runtime::ToString(number, "N0", culture);
}

// Has to run before the popup is looked up by its registered name. The second call is made for its
// effect alone, so its result is dropped.
void RegisterBringTheAngerSceneComponents() {
    Engine::ComponentRegistry::Register<GUIBringTheAngerEventPopup>("GUIBringTheAngerEventPopup");
    // The UI configuration maps the popup's type to its template.
    (void)::Brask::Tezra::UI::TypeRef::Of<GUIBringTheAngerEventPopup>();
}

}  // namespace Brask::Tezra::Events::BringTheAnger
