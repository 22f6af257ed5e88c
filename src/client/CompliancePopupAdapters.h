#pragma once
// What gives the backend's plain compliance views the popup and widget ports they are written
// against, over a compliance dialog of the UI (ui/popups/CompliancePopups.h) and the UI's
// concrete widgets in its template.
//
// Every adapter reaches its dialog or widget through a handle that reads empty once it is
// gone, so a view that outlives its popup does nothing rather than touch a destroyed object.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/compliance/ports/UIPorts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "runtime/Event.h"
#include "ui/popups/CompliancePopups.h"

namespace Engine::Widgets {
class CenterOnChild;
class Grid;
class Label;
class ProgressBar;
}  // namespace Engine::Widgets

namespace Brask::Tezra::Bootstrap {

// The popup side a view is handed: the dialog's own operations while it lives. Once it is gone
// a show answers false, a close completes at once and the rest do nothing.
class ConsentPopupSide final : public UI::Ports::IConsentPopupView {
public:
    explicit ConsentPopupSide(UI::CompliancePopup& popup);

    UI::CompliancePopup* Popup() const noexcept { return m_popup.Get(); }

    // A destroyed popup counts as closed before its animation ended.
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void Back() override;
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate handler) override;
    void SetBackButtonActive(bool active) override;
    void SetBackButtonEnabled(bool enable) override;
    int32_t GetRenderQueue() const override;
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override;
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override;
    bool BlockAndroidBackButton() const override;
    void SetBlockAndroidBackButton(bool value) override;
    void SetExitedHandler(std::function<void()> handler) override;

    // The view has gone: the popup calls nobody any more, and one that is neither open nor
    // already going (made and never shown, or hidden and left) is destroyed; an open popup
    // closes itself.
    void Release();

private:
    Engine::Ref<UI::CompliancePopup> m_popup;
};

// ---- widgets

class LabelWidget : public UI::Ports::IColoredLabelWidget {
public:
    explicit LabelWidget(Engine::Widgets::Label& label);
    void SetText(const std::string& text) override;
    void SetColor(Engine::Color color) override;

private:
    Engine::Ref<Engine::Widgets::Label> m_label;
};

class ObjectWidget final : public UI::Ports::IObjectWidget {
public:
    explicit ObjectWidget(Engine::GameObject& object);
    void SetActive(bool active) override;

private:
    Engine::Ref<Engine::GameObject> m_object;
};

// A button whose clicks are tracked on its popup's interaction layer.
class ButtonWidget final : public UI::Ports::IButtonWidget {
public:
    ButtonWidget(UI::GUI::Button& button, UI::CompliancePopup& popup);
    // An empty handler leaves the button without one.
    void SetClickAsyncDelegate(std::function<Runtime::Task<void>()> handler) override;
    void SetDisabledClickDelegate(std::function<void()> handler) override;
    void SetEnabled(bool enabled) override;

private:
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<UI::CompliancePopup> m_popup;
};

// Icons are built from their templates under the parent. A template that cannot be built is
// logged as a warning and leaves the confirmation without its icon.
class IconParentWidget final : public UI::Ports::IIconParentWidget {
public:
    explicit IconParentWidget(Engine::Transform& parent);
    void Instantiate(const std::string& assetTemplate, Engine::Vector3 localScale) override;

private:
    Engine::Ref<Engine::Transform> m_parent;
};

// A progress bar used as a slider.
class SliderWidget final : public UI::Ports::ISliderWidget {
public:
    explicit SliderWidget(Engine::Widgets::ProgressBar& bar);
    float Value() const override;
    void SetValue(float value) override;
    void SetOnValueChange(std::function<void()> handler) override;
    // The bar has no thumb of its own: its foreground is what the value moves.
    void CenterThumbPivot() override {}
    void ForceUpdate() override;

private:
    Engine::Ref<Engine::Widgets::ProgressBar> m_bar;
    std::function<void()> m_onValueChange;
    Runtime::Connection m_changed;
};

// The age rows of a grid that centres a row once a drag has come to rest: each row is built
// from its template (a label at its root) under the grid.
class AgeGridWidget final : public UI::Ports::IAgeGrid {
public:
    AgeGridWidget(Engine::Widgets::Grid& grid, Engine::Widgets::CenterOnChild& centering, std::string rowTemplate);
    // A row template that cannot be built is an InvalidOperationException naming it.
    void AddRow(int32_t value, const std::string& label) override;
    void SetOnCenter(std::function<void(int32_t value)> handler) override;

private:
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    std::string m_rowTemplate;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, int32_t>> m_rows;
    std::function<void(int32_t)> m_onCenter;
    Runtime::Connection m_centered;
};

}  // namespace Brask::Tezra::Bootstrap
