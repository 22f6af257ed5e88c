/*
 * Fills in the popup when it opens and turns both of its endings, a press and a destruction, into
 * the same completed choice. Init sets the label and wires the button to OnContinuePressed, which
 * completes the choice and starts the hide.
 */
#include "analytics/consent/InGameAppTrackingView.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/content/ComponentRegistry.h"
#include "runtime/tasks/Task.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Analytics {

void InGameAppTrackingView::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    // The text is taken before the context is moved into the base Init, since the pointer is empty
    // afterwards. A context of another type leaves the label blank.
    std::string text;
    if (auto given = std::dynamic_pointer_cast<InitContext>(context))
        text = given->Localization ? given->Localization->Get(given->TextKey) : given->TextKey;
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(text);
    if (UI::GUI::Button* button = m_continueButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnContinuePressed(); }, GetUICoordinator());
}

Runtime::Task<void> InGameAppTrackingView::ChoiceAsync() { return m_choice.Task(); }

std::shared_ptr<UI::UIOperation> InGameAppTrackingView::OnContinuePressed() {
    m_choice.TrySetResult();
    return HideAfterTween();
}

void InGameAppTrackingView::OnDestroy() {
    // A pressed popup completes its choice twice, at the press and here, so both places use the
    // Try form.
    m_choice.TrySetResult();
    UI::GUIPopup::OnDestroy();
}

void RegisterInGameAppTrackingComponents() {
    Engine::ComponentRegistry::Register<InGameAppTrackingView>("InGameAppTrackingView");
    (void)UI::TypeRef::Of<InGameAppTrackingView>();
}

}  // namespace Brask::Tezra::Analytics
