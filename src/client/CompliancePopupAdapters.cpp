/*
 * Translates the calls of the compliance views into calls on a UI dialog and its widgets. Each
 * adapter looks its target up anew at every call and falls back to a neutral result when it is
 * gone. Buttons also need their dialog, whose interaction layer and coordinator go with every
 * click handler. The slider and the age grid work the other way as well: they subscribe to their
 * widget once and pass its events to whichever handler is set at that moment.
 */
#include "client/CompliancePopupAdapters.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Bootstrap {

// ---- ConsentPopupSide

ConsentPopupSide::ConsentPopupSide(UI::CompliancePopup& popup) : m_popup(&popup) {}

Runtime::Task<bool> ConsentPopupSide::ShowAsync() {
    UI::CompliancePopup* popup = m_popup.Get();
    // A popup that is already closing is refused like a destroyed one. The raw pointer is good
    // only up to the await below, since the popup may be destroyed while the animation runs;
    // nothing after it touches the popup.
    if (popup == nullptr || popup->IsGoing()) co_return false;
    Runtime::Task<bool> showing = popup->ShowAsync();
    bool shown = false;
    try {
        shown = co_await showing;
    } catch (const Runtime::OperationCanceledException&) {
        // Destroyed before the open animation ended.
        shown = false;
    }
    co_return shown;
}

Runtime::Task<void> ConsentPopupSide::BackAfterTweenAsync() {
    UI::CompliancePopup* popup = m_popup.Get();
    if (popup == nullptr || popup->IsGoing()) co_return;
    Runtime::Task<void> closing = popup->BackAfterTweenAsync();
    // Only cancellation is swallowed; another exception from the close still reaches the caller.
    try {
        co_await closing;
    } catch (const Runtime::OperationCanceledException&) {
        // Destroyed before the close animation ended: it is closed all the same.
    }
}

void ConsentPopupSide::Back() {
    UI::CompliancePopup* popup = m_popup.Get();
    if (popup != nullptr && !popup->IsGoing()) popup->Back();
}

void ConsentPopupSide::SetBackClickAsyncDelegate(UI::ClickAsyncDelegate handler) {
    // The setters ask only whether the popup exists, so they still reach one that is closing.
    // Showing, going back and Release check IsGoing as well.
    if (UI::CompliancePopup* popup = m_popup.Get()) popup->SetBackClickAsyncDelegate(std::move(handler));
}

void ConsentPopupSide::SetBackButtonActive(bool active) {
    if (UI::CompliancePopup* popup = m_popup.Get()) popup->SetBackButtonActive(active);
}

void ConsentPopupSide::SetBackButtonEnabled(bool enable) {
    if (UI::CompliancePopup* popup = m_popup.Get()) popup->SetBackButtonEnabled(enable);
}

// Without a popup the getters answer neutral values: queue 0, a null coordinator or layer, and a
// back button that is not blocked.
int32_t ConsentPopupSide::GetRenderQueue() const {
    UI::CompliancePopup* popup = m_popup.Get();
    return popup != nullptr ? popup->GetRenderQueue() : 0;
}

std::shared_ptr<UI::UICoordinator> ConsentPopupSide::GetUICoordinator() const {
    UI::CompliancePopup* popup = m_popup.Get();
    return popup != nullptr ? popup->GetUICoordinator() : nullptr;
}

std::shared_ptr<UI::UIInteractionLayer> ConsentPopupSide::GetInteractionLayer() const {
    UI::CompliancePopup* popup = m_popup.Get();
    return popup != nullptr ? popup->GetInteractionLayer() : nullptr;
}

bool ConsentPopupSide::BlockAndroidBackButton() const {
    UI::CompliancePopup* popup = m_popup.Get();
    return popup != nullptr && popup->BlockAndroidBackButton();
}

void ConsentPopupSide::SetBlockAndroidBackButton(bool value) {
    if (UI::CompliancePopup* popup = m_popup.Get()) popup->SetBlockAndroidBackButton(value);
}

// A handler that comes too late is still called, so a view waiting for the exit is not left
// waiting. That call happens before this method returns, and the caller must be ready for it.
void ConsentPopupSide::SetExitedHandler(std::function<void()> handler) {
    UI::CompliancePopup* popup = m_popup.Get();
    if (popup == nullptr) {
        // Gone already: it has closed.
        if (handler) handler();
        return;
    }
    popup->SetExitedHandler(std::move(handler));
}

void ConsentPopupSide::Release() {
    UI::CompliancePopup* popup = m_popup.Get();
    if (popup == nullptr || popup->IsGoing()) return;
    // The handlers go before Discard, so that destroying the popup cannot call back into a view
    // that has already gone.
    popup->SetExitedHandler(nullptr);
    popup->SetDestroyedHandler(nullptr);
    popup->SetFrameHandler(nullptr);
    popup->SetBecameActiveHandler(nullptr);
    popup->SetFocusHandler(nullptr);
    if (!popup->IsOpen()) popup->Discard();
}

// ---- widgets

LabelWidget::LabelWidget(Engine::Widgets::Label& label) : m_label(&label) {}

void LabelWidget::SetText(const std::string& text) {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(text);
}

void LabelWidget::SetColor(Engine::Color color) {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetColor(color);
}

ObjectWidget::ObjectWidget(Engine::GameObject& object) : m_object(&object) {}

void ObjectWidget::SetActive(bool active) {
    if (Engine::GameObject* object = m_object.Get()) object->SetActive(active);
}

ButtonWidget::ButtonWidget(UI::GUI::Button& button, UI::CompliancePopup& popup) : m_button(&button), m_popup(&popup) {}

void ButtonWidget::SetClickAsyncDelegate(std::function<Runtime::Task<void>()> handler) {
    UI::GUI::Button* button = m_button.Get();
    UI::CompliancePopup* popup = m_popup.Get();
    // The popup is needed as much as the button, as it supplies the layer and the coordinator for
    // the click.
    if (button == nullptr || popup == nullptr) return;
    // An empty std::function throws when it is called, so a handler that completes at once is set
    // in its place. This also replaces the handler set before.
    if (!handler) {
        button->SetClickAsyncDelegate(
            popup->GetInteractionLayer(), [] { return Runtime::CompletedTask(); }, popup->GetUICoordinator());
        return;
    }
    button->SetClickAsyncDelegate(popup->GetInteractionLayer(), std::move(handler), popup->GetUICoordinator());
}

void ButtonWidget::SetDisabledClickDelegate(std::function<void()> handler) {
    UI::GUI::Button* button = m_button.Get();
    UI::CompliancePopup* popup = m_popup.Get();
    if (button == nullptr || popup == nullptr) return;
    // The button expects an operation to follow, while the port offers a plain callback. The
    // callback therefore runs to its end here and an already finished operation is returned. An
    // empty handler gives a click that does nothing.
    button->SetDisabledClickDelegate(
        popup->GetInteractionLayer(),
        [handler = std::move(handler)]() -> std::shared_ptr<UI::UIOperation> {
            if (handler) handler();
            return std::make_shared<UI::FinishedOperation>();
        },
        popup->GetUICoordinator());
}

void ButtonWidget::SetEnabled(bool enabled) {
    if (UI::GUI::Button* button = m_button.Get()) button->SetEnabled(enabled);
}

IconParentWidget::IconParentWidget(Engine::Transform& parent) : m_parent(&parent) {}

void IconParentWidget::Instantiate(const std::string& assetTemplate, Engine::Vector3 localScale) {
    Engine::Transform* parent = m_parent.Get();
    if (parent == nullptr) return;
    Engine::GameObject* icon = nullptr;
    // The icon is decoration, so a template that fails to build must not stop the confirmation
    // from being shown.
    try {
        icon = Engine::Templates::Instantiate(assetTemplate, parent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogWarning("The confirmation's icon " + assetTemplate +
                                  " could not be built: " + std::string(error.Message()));
        return;
    }
    if (icon != nullptr) icon->Transform()->SetLocalScale(localScale);
}

SliderWidget::SliderWidget(Engine::Widgets::ProgressBar& bar) : m_bar(&bar) {
    // Subscribed once for the widget's life; SetOnValueChange only swaps the function called here.
    // The subscription holds this, so the widget must stay at its address. m_changed is declared
    // last and is therefore destroyed before the handler it would call.
    m_changed = bar.OnChange().Subscribe([this] {
        if (m_onValueChange) m_onValueChange();
    });
}

float SliderWidget::Value() const {
    Engine::Widgets::ProgressBar* bar = m_bar.Get();
    return bar != nullptr ? bar->Value() : 0.0f;
}

void SliderWidget::SetValue(float value) {
    if (Engine::Widgets::ProgressBar* bar = m_bar.Get()) bar->SetValue(value);
}

void SliderWidget::SetOnValueChange(std::function<void()> handler) { m_onValueChange = std::move(handler); }

void SliderWidget::ForceUpdate() {
    if (Engine::Widgets::ProgressBar* bar = m_bar.Get()) bar->ForceUpdate();
}

AgeGridWidget::AgeGridWidget(Engine::Widgets::Grid& grid, Engine::Widgets::CenterOnChild& centering,
                             std::string rowTemplate)
    : m_grid(&grid), m_rowTemplate(std::move(rowTemplate)) {
    m_centered = centering.OnCenter().Subscribe([this](Engine::GameObject* centred) {
        if (centred == nullptr || !m_onCenter) return;
        // Rows are matched by object, not by name or label. With rows for 17, 18 and 19, centring
        // the second row's object calls the handler with 18; an object that AddRow did not make is
        // ignored.
        for (const auto& [row, value] : m_rows) {
            if (row.Get() == centred) {
                m_onCenter(value);
                // Leaves the loop at once, because the handler may have added rows and so
                // invalidated the iteration.
                return;
            }
        }
    });
}

void AgeGridWidget::AddRow(int32_t value, const std::string& label) {
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid == nullptr) return;
    Engine::GameObject* row = nullptr;
    try {
        // A failure here is passed on, unlike that of an icon: without its row an age could not be
        // chosen.
        row = Engine::Templates::Instantiate(m_rowTemplate, grid->Transform());
    } catch (const Runtime::Exception& error) {
        throw Runtime::InvalidOperationException("The age row " + m_rowTemplate +
                                                 " could not be built: " + error.Message());
    }
    if (row == nullptr) return;
    // The name is the value in decimal, "18" for 18. The choice is not read back from it but from
    // m_rows.
    row->SetName(std::to_string(value));
    // A template without a label at its root still gives a row that can be chosen, only without
    // text.
    if (auto* text = row->GetComponent<Engine::Widgets::Label>()) text->SetText(label);
    m_rows.emplace_back(row, value);
    // Laid out again after each row, so the grid is in order whenever the caller stops adding.
    grid->Reposition();
}

void AgeGridWidget::SetOnCenter(std::function<void(int32_t)> handler) { m_onCenter = std::move(handler); }

}  // namespace Brask::Tezra::Bootstrap
