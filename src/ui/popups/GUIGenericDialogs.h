#pragma once
// Reusable dialogs whose texts the caller supplies (shown unchanged): a yes/no
// question with optional art, in a normal and a large template, and a
// header-and-body message with one continue button.
//
// Yes and continue replace the popup's Exited handlers with one that runs the
// callback once the closing tween has ended, so handlers added before do not
// run; no (and the back key) closes with the handlers as added.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {

class GUIGenericYesNoPopup : public GUIPopup {
public:
    struct InitContext : GUIPopup::InitContextBase {
        std::string HeaderText, DescriptionText, QuestionText, ArtId;
    };

    using GUIPopup::Init;
    void Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
              std::shared_ptr<UICoordinator> coordinator) override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    std::function<void()> YesCallback;
    GUI::Button* YesButton() const { return m_yesButton.Get(); }
    GUI::Button* NoButton() const { return m_noButton.Get(); }
    Engine::Transform* ArtContainer() const { return m_artContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_yesButton", s.m_yesButton);
        v("m_noButton", s.m_noButton);
        v("m_headerLabel", s.m_headerLabel);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_questionLabel", s.m_questionLabel);
        v("m_artIdentifiers", s.m_artIdentifiers);
        v("m_artTemplates", s.m_artTemplates);
        v("m_artContainer", s.m_artContainer);
    }

private:
    std::shared_ptr<UIOperation> OnYes();
    std::shared_ptr<UIOperation> OnNo();

    Engine::Ref<GUI::Button> m_yesButton, m_noButton;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel, m_descriptionLabel, m_questionLabel;
    // The art entries: identifier and template path at the same index.
    std::vector<std::string> m_artIdentifiers, m_artTemplates;
    Engine::Ref<Engine::Transform> m_artContainer;
};

class GUIGenericYesNoLargePopup : public GUIGenericYesNoPopup {};

class GUIGenericHeaderBodyPopup : public GUIPopup {
public:
    struct InitContext : GUIPopup::InitContextBase {
        std::string Header, Body;
        bool HideContinue = false;
    };

    using GUIPopup::Init;
    void Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
              std::shared_ptr<UICoordinator> coordinator) override;
    std::shared_ptr<UIOperation> Leave();
    std::shared_ptr<UIOperation> Stay();

    std::function<void()> LeaveCallback;
    GUI::Button* ExitButton() const { return m_exitBtn.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_bodyLabel", s.m_bodyLabel);
        v("m_exitBtn", s.m_exitBtn);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_headerLabel, m_bodyLabel;
    Engine::Ref<GUI::Button> m_exitBtn;
};

}  // namespace Brask::Tezra::UI
