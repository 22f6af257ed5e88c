/*
 * Shows a permission controller's state in a popup built from a template, and passes clicks and
 * the back key on to that controller. Create builds and binds the view and hands out an owner
 * whose release takes the popup down. Awake makes the coordinator that Bind needs for the buttons,
 * so it has to run before a controller is bound. After that, Update polls the controller and
 * Refresh copies its state to the widgets. The controller is held as a raw pointer and must stay
 * alive until Bind(nullptr).
 */
#include "platform/popups/AndroidPermissionsPopupView.h"

#include <exception>
#include <string>

#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/Label.h"
#include "platform/permissions/AndroidPermissions.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Platform::Permissions {

namespace {

// Skips a button reference that is empty. The click runs to its end inside the delegate, which
// then answers with a finished operation, so there is nothing left to wait for.
void BindClick(const Engine::Ref<UI::GUI::Button>& button, const std::shared_ptr<UI::UICoordinator>& coordinator,
               std::function<void()> click) {
    UI::GUI::Button* target = button.Get();
    if (target == nullptr) return;
    target->SetClickDelegate(
        coordinator->GlobalLayer,
        [click = std::move(click)]() -> std::shared_ptr<UI::UIOperation> {
            click();
            return std::make_shared<UI::FinishedOperation>();
        },
        coordinator);
}

void SetActive(const Engine::Ref<UI::GUI::Button>& button, bool active) {
    if (UI::GUI::Button* target = button.Get()) target->GameObject()->SetActive(active);
}

}  // namespace

AndroidPermissionsPopupView::AndroidPermissionsPopupView() = default;
AndroidPermissionsPopupView::~AndroidPermissionsPopupView() = default;

std::shared_ptr<void> AndroidPermissionsPopupView::Create(AndroidPermissionsPopupController& controller,
                                                          const std::string& languageName) {
    // Without a loop, or before the scene components are registered (a bare test), there is no popup.
    if (Engine::EngineLoop::Current() == nullptr ||
        Engine::ComponentRegistry::Find("AndroidPermissionsPopupController") == nullptr) {
        return nullptr;
    }
    Engine::GameObject* root = nullptr;
    // A template that fails to build is logged and answered with null, so the caller has to cope
    // with having no popup.
    try {
        root = Engine::Templates::Instantiate(TemplatePath);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The permission popup could not be built: ") + error.what());
        return nullptr;
    }
    if (root == nullptr) return nullptr;
    auto* view = root->GetComponent<AndroidPermissionsPopupView>();
    if (view == nullptr) return nullptr;
    // The popup outlives scene changes; the owner returned below ends its life instead.
    Engine::Object::DontDestroyOnLoad(root);
    view->Bind(&controller);
    view->AdjustForLanguage(languageName);
    // The deleter ignores the raw pointer and asks the reference, because the engine may have
    // destroyed the view before the owner lets go. Unbinding comes before Destroy, so no later
    // click or update reaches the controller.
    return std::shared_ptr<void>(view, [instance = Engine::Ref<AndroidPermissionsPopupView>(view)](void*) {
        if (AndroidPermissionsPopupView* alive = instance.Get()) {
            alive->Bind(nullptr);
            Engine::Object::Destroy(alive->GameObject());
        }
    });
}

void AndroidPermissionsPopupView::Awake() {
    m_coordinator = std::make_shared<UI::UICoordinator>(
        ::ServiceLocator<Frameworks::Diagnostics::Crashes::Breadcrumbs::IInteractionLayerBreadcrumbLogger>::Service());
}

// Null unbinds. The delegates then stay on the buttons but do nothing, since they capture the view
// and check m_controller at the time of the click.
void AndroidPermissionsPopupView::Bind(AndroidPermissionsPopupController* controller) {
    m_controller = controller;
    if (m_controller == nullptr) return;
    BindClick(m_continueButton, m_coordinator, [this] {
        if (m_controller) m_controller->ContinueClicked();
    });
    BindClick(m_moreInfoButton, m_coordinator, [this] {
        if (m_controller) m_controller->MoreInfoClicked();
    });
    BindClick(m_settingsButton, m_coordinator, [this] {
        if (m_controller) m_controller->SettingsClicked();
    });
    BindClick(m_closeButton, m_coordinator, [this] {
        if (m_controller) m_controller->CloseClicked();
    });
    // Shows the new controller's state at once, without waiting for the next Update.
    Refresh();
}

void AndroidPermissionsPopupView::SetCharacterSpacing(int32_t titleSpacing, int32_t textSpacing,
                                                      int32_t buttonSpacing) {
    auto apply = [](const std::vector<Engine::Ref<Engine::Widgets::Label>>& labels, int32_t spacing) {
        for (const auto& label : labels) {
            if (Engine::Widgets::Label* target = label.Get()) target->SetSpacingX(spacing);
        }
    };
    apply(m_titleLabels, titleSpacing);
    apply(m_textLabels, textSpacing);
    apply(m_buttonLabels, buttonSpacing);
}

// Moves only the first entry of the button label list, so the order of that list matters. The
// value replaces the old x and is not added to it: -16 puts the label at x = -16 wherever it
// stood.
void AndroidPermissionsPopupView::OffsetButtonTexts(int32_t centerButton) {
    if (m_buttonLabels.empty()) return;
    Engine::Widgets::Label* label = m_buttonLabels.front().Get();
    if (label == nullptr) return;
    Engine::Transform* transform = label->Transform();
    Engine::Vector3 position = transform->LocalPosition();
    position.x = static_cast<float>(centerButton);
    transform->SetLocalPosition(position);
}

// The names must match exactly. Any other name changes nothing: the current spacing stays,
// including one set by an earlier call.
void AndroidPermissionsPopupView::AdjustForLanguage(const std::string& languageName) {
    if (languageName == "Simplified Chinese" || languageName == "Traditional Chinese") {
        SetCharacterSpacing(22, 12, 22);
        OffsetButtonTexts(-16);
    } else if (languageName == "Korean") {
        SetCharacterSpacing(25, 7, 8);
    } else if (languageName == "Japanese") {
        SetCharacterSpacing(10, 3, 10);
    }
}

void AndroidPermissionsPopupView::Update() {
    if (m_controller == nullptr) return;
    // The key counts only while the controller is enabled. It is handled before Refresh, so a
    // state it changes shows in the same update, and Refresh checks the controller again in case
    // the handler unbound it.
    if (m_controller->IsEnabled() && Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) {
        m_controller->OnBackKeyReleased();
    }
    Refresh();
}

void AndroidPermissionsPopupView::Refresh() {
    if (m_controller == nullptr) return;
    // Switches the panel and not the view's own object, whose Update has to keep running to notice
    // that the controller is enabled again.
    if (Engine::Transform* panel = m_panel.Get()) panel->GameObject()->SetActive(m_controller->IsEnabled());
    if (Engine::Widgets::Label* label = m_infoLabel.Get()) {
        // This runs on every update, so the text is set only when it differs.
        if (label->Text() != m_controller->Message()) label->SetText(m_controller->Message());
    }
    SetActive(m_continueButton, m_controller->IsContinueButtonVisible());
    // One flag drives three buttons together. The continue button has its own flag, so keeping the
    // two modes apart is up to the controller.
    const bool moreInfo = m_controller->AreMoreInfoButtonsVisible();
    SetActive(m_moreInfoButton, moreInfo);
    SetActive(m_settingsButton, moreInfo);
    SetActive(m_closeButton, moreInfo);
}

void RegisterPermissionsPopupSceneComponents() {
    // Create looks up this same name and answers null when it is not registered.
    Engine::ComponentRegistry::Register<AndroidPermissionsPopupView>("AndroidPermissionsPopupController");
}

}  // namespace Brask::Tezra::Platform::Permissions
