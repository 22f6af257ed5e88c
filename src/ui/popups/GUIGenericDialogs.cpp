/*
 * Fills the reusable yes/no and header-and-body dialogs from their contexts and turns button
 * presses into callbacks. Init binds the buttons to methods that start the closing tween; yes and
 * leave first put their callback on Exited, so it runs when the popup has gone. The callbacks are
 * read at that moment, so a caller may set them after Init.
 */
#include "ui/popups/GUIGenericDialogs.h"

#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::UI {

namespace {

void SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void GUIGenericYesNoPopup::Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
                                std::shared_ptr<UICoordinator> coordinator) {
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    if (GUI::Button* yes = m_yesButton.Get())
        yes->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnYes(); }, GetUICoordinator());
    if (GUI::Button* no = m_noButton.Get())
        no->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnNo(); }, GetUICoordinator());
    auto yesNo = std::dynamic_pointer_cast<InitContext>(context);
    // The buttons are bound before this check, so a popup given another context type can still be
    // closed; it just keeps the template's texts and gets no art.
    if (!yesNo) return;
    SetText(m_headerLabel, yesNo->HeaderText);
    SetText(m_descriptionLabel, yesNo->DescriptionText);
    SetText(m_questionLabel, yesNo->QuestionText);
    // Stops at the shorter list: with three identifiers and two templates, only indexes 0 and 1
    // are tried. The first match wins, even if its template yields no object, and an unknown id
    // shows no art.
    for (size_t i = 0; i < m_artIdentifiers.size() && i < m_artTemplates.size(); ++i) {
        if (m_artIdentifiers[i] != yesNo->ArtId) continue;
        if (Engine::GameObject* art = Engine::Templates::Instantiate(m_artTemplates[i], m_artContainer.Get())) {
            art->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
            art->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        }
        break;
    }
}

std::shared_ptr<UIOperation> GUIGenericYesNoPopup::OnYes() {
    // Clearing first also means that a second press before the popup exits leaves one handler, so
    // the callback runs once.
    Exited.Clear();
    Exited.Add([this] {
        if (YesCallback) YesCallback();
    });
    return BackAfterTween();
}

std::shared_ptr<UIOperation> GUIGenericYesNoPopup::OnNo() { return BackAfterTween(); }

void GUIGenericYesNoPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    // Goes through the button rather than calling OnNo, so the back key takes the same path as a
    // click. Without a no button the key does nothing.
    if (GUI::Button* no = m_noButton.Get()) no->PerformClick();
}

void GUIGenericHeaderBodyPopup::Init(std::shared_ptr<GUIPopup::InitContextBase> context,
                                     FullScreenPopupStack& popupStack, std::shared_ptr<UICoordinator> coordinator) {
    auto headerBody = std::dynamic_pointer_cast<InitContext>(context);
    // Without its continue button the popup is a dead end on purpose: neither the dialog's back
    // button nor the back key may close it.
    const bool blocking = headerBody && headerBody->HideContinue;
    // Has to be set before the base Init receives the context. It changes the caller's own context
    // object, which matters if that object is used again.
    if (blocking) headerBody->HideBackButton = true;
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    if (blocking) SetBlockAndroidBackButton(true);
    if (headerBody) {
        SetText(m_headerLabel, headerBody->Header);
        SetText(m_bodyLabel, headerBody->Body);
    }
    GUI::Button* exit = m_exitBtn.Get();
    if (exit == nullptr) return;
    // A blocking popup gets no click delegate, and its button is hidden as well.
    if (blocking) {
        exit->GameObject()->SetActive(false);
    } else {
        exit->SetClickDelegate(
            GetInteractionLayer(), [this] { return Leave(); }, GetUICoordinator());
    }
}

std::shared_ptr<UIOperation> GUIGenericHeaderBodyPopup::Leave() {
    Exited.Clear();
    Exited.Add([this] {
        if (LeaveCallback) LeaveCallback();
    });
    return BackAfterTween();
}

// Closes without touching Exited, so handlers added by the caller still run and LeaveCallback is
// not added.
std::shared_ptr<UIOperation> GUIGenericHeaderBodyPopup::Stay() { return BackAfterTween(); }

}  // namespace Brask::Tezra::UI
