#pragma once
// The permission popup's template component (registered as "AndroidPermissionsPopupController",
// template "UI/AndroidPermissionsPopup"): it shows the popup controller's state (its panel while
// enabled, the message, the continue button in continue mode, the more-info, settings and close
// buttons in more-info mode), binds the four buttons on its own UI coordinator's global layer to the
// controller's click handlers, and while shown treats a release of the back (escape) key as a close.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
namespace Widgets {
class Label;
}
}  // namespace Engine
namespace Brask::Tezra::UI {
class UICoordinator;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Platform::Permissions {

class AndroidPermissionsPopupController;

class AndroidPermissionsPopupView final : public Engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "UI/AndroidPermissionsPopup";

    AndroidPermissionsPopupView();
    ~AndroidPermissionsPopupView() override;

    // Builds the template, binds it to `controller` and adjusts the spacing for `languageName`. The
    // answer holds the instance: releasing it unbinds and destroys it. Null without a running
    // engine loop (the controller then keeps its state unshown).
    static std::shared_ptr<void> Create(AndroidPermissionsPopupController& controller, const std::string& languageName);

    void Bind(AndroidPermissionsPopupController* controller);
    // The horizontal character spacing of every label of the title, text and button lists.
    void SetCharacterSpacing(int32_t titleSpacing, int32_t textSpacing, int32_t buttonSpacing);
    // Moves the first button label to local x, keeping y and z.
    void OffsetButtonTexts(int32_t centerButton);
    // The spacing and offset for a language: Chinese, Korean and Japanese have their own.
    void AdjustForLanguage(const std::string& languageName);
    // The popup's own coordinator, which reports its layers to the interaction-layer breadcrumbs.
    const std::shared_ptr<UI::UICoordinator>& Coordinator() const { return m_coordinator; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_panel", s.m_panel);
        v("m_infoLabel", s.m_infoLabel);
        v("m_continueButton", s.m_continueButton);
        v("m_moreInfoButton", s.m_moreInfoButton);
        v("m_closeButton", s.m_closeButton);
        v("m_settingsButton", s.m_settingsButton);
        v("m_titleLabels", s.m_titleLabels);
        v("m_textLabels", s.m_textLabels);
        v("m_buttonLabels", s.m_buttonLabels);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    Engine::Ref<Engine::Transform> m_panel;
    Engine::Ref<Engine::Widgets::Label> m_infoLabel;
    Engine::Ref<UI::GUI::Button> m_continueButton, m_moreInfoButton, m_closeButton, m_settingsButton;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_titleLabels, m_textLabels, m_buttonLabels;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    AndroidPermissionsPopupController* m_controller = nullptr;
};

// Registers the popup's component by its template name.
void RegisterPermissionsPopupSceneComponents();

}  // namespace Brask::Tezra::Platform::Permissions
