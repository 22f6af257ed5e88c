/*
 * Lets an outside owner follow a popup through handlers for exit, destruction, frames, focus and
 * activation. The exit is reported at most once, by a close after Show or else by destruction.
 * Once m_going is set, the frame, focus and activation handlers stay silent; Discard also drops
 * the exit and destroyed handlers, so the owner hears nothing more.
 */
#include "ui/popups/CompliancePopups.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace Brask::Tezra::UI {

// ---- CompliancePopup

CompliancePopup::CompliancePopup() {
    // The stack hides a popup it makes hidden: only a close after a show is an exit.
    Exited.Add([this] {
        if (m_shown) RaiseExited();
    });
}

void CompliancePopup::SetExitedHandler(std::function<void()> handler) { m_exited = std::move(handler); }

void CompliancePopup::SetDestroyedHandler(std::function<void()> handler) { m_destroyed = std::move(handler); }

void CompliancePopup::SetFrameHandler(std::function<void(float)> handler) { m_frame = std::move(handler); }

void CompliancePopup::SetBecameActiveHandler(std::function<void()> handler) {
    m_becameActiveHandler = std::move(handler);
}

void CompliancePopup::Show(std::function<void()> onDone) {
    // Set before the base call, so a close that happens during it already counts as an exit.
    m_shown = true;
    GUIPopup::Show(std::move(onDone));
}

void CompliancePopup::SetFocusHandler(std::function<void(bool)> handler) { m_focus = std::move(handler); }

void CompliancePopup::OnApplicationFocus(bool focused) {
    if (m_focus && !m_going) m_focus(focused);
}

void CompliancePopup::Discard() {
    if (m_going) return;
    m_going = true;
    // Cleared before TearDown, so nothing it triggers can reach the owner.
    m_exited = nullptr;
    m_destroyed = nullptr;
    m_frame = nullptr;
    m_becameActiveHandler = nullptr;
    m_focus = nullptr;
    try {
        TearDown();
    } catch (const Runtime::Exception& error) {
        // The failure is only logged, so the object is still destroyed below.
        Engine::Debug::LogWarning("Taking the popup " + Name() + " apart failed: " + error.Message());
    }
    Engine::Object::Destroy(GameObject());
}

Engine::Transform& CompliancePopup::Child(const std::string& path) const {
    // An empty path means the popup's own transform.
    Engine::Transform* child = path.empty() ? Transform() : Transform()->Find(path);
    if (child == nullptr) {
        throw Runtime::InvalidOperationException("The popup " + PopupClassName(*this) + " has no child '" + path +
                                                 "'.");
    }
    return *child;
}

void CompliancePopup::Update() {
    if (m_frame && !m_going) m_frame(Engine::Time::DeltaTime());
}

void CompliancePopup::LateUpdate() {
    if (!m_becameActive) return;
    // Cleared before the handler runs, so one activation is reported once.
    m_becameActive = false;
    if (m_becameActiveHandler && !m_going) m_becameActiveHandler();
}

void CompliancePopup::RaiseExited() {
    if (m_hasExited) return;
    m_hasExited = true;
    // Moved to a local first, so the handler may set a new one without destroying itself while it
    // runs.
    if (auto exited = std::move(m_exited)) exited();
}

void CompliancePopup::OnDestroy() {
    m_going = true;
    m_frame = nullptr;
    m_becameActiveHandler = nullptr;
    m_focus = nullptr;
    GUIPopup::OnDestroy();
    // Covers a popup destroyed without a close; the owner hears of the exit before the
    // destruction.
    RaiseExited();
    if (auto destroyed = std::move(m_destroyed)) destroyed();
}

// ---- CompliancePopupWithoutCloseButton

void CompliancePopupWithoutCloseButton::SetupBackButton(bool, ClickDelegate handler) {
    // The caller's flag is ignored and the base gets true in every case.
    CompliancePopup::SetupBackButton(true, std::move(handler));
}

}  // namespace Brask::Tezra::UI
