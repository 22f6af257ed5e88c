/*
 * Swaps the hardware cursor between a normal and a pressed image by polling the device each frame.
 * Start puts the first image up; Update then follows the button state and applies the image again
 * when the screen height differs from the remembered one. The pressed flag records which image was
 * set last, so unforced calls reach the device only on a change.
 */
#include "platform/input/CursorController.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Platform::Input {

CursorController::CursorController(std::shared_ptr<ICursorDevice> device, CursorImages images)
    : CursorController(std::move(device), std::move(images), true) {}

CursorController::CursorController(std::shared_ptr<ICursorDevice> device, CursorImages images, bool readHeight)
    : m_device(std::move(device)), m_images(std::move(images)) {
    if (!m_device) throw Runtime::ArgumentNullException("device");
    if (readHeight) m_lastScreenHeight = m_device->ScreenHeight();
}

CursorController::~CursorController() {
    if (m_isUpdating) ResetCursor();
}

void CursorController::Start() { SetNormalCursor(true); }

void CursorController::Update() {
    if (m_isUsingSystemCursor) return;
    m_isUpdating = true;
    if (m_device->LeftOrRightButtonHeld()) {
        SetPressedCursor(false);
    } else {
        SetNormalCursor(false);
    }
    // The unforced calls above do nothing while the button state is unchanged, so a new height
    // needs a forced call to choose the image pair again. With a trigger of 1080, going from 720
    // to 1080 brings in the HD image though no button moved.
    int32_t height = m_device->ScreenHeight();
    if (height != m_lastScreenHeight) {
        if (m_isCursorPressed) {
            SetPressedCursor(true);
        } else {
            SetNormalCursor(true);
        }
        m_lastScreenHeight = height;
    }
}

void CursorController::SetNormalCursor(bool forced) {
    if (!m_isCursorPressed && !forced) return;
    m_device->SetHardwareCursor(SupportsHdCursor() ? m_images.normalHD : m_images.normal);
    m_isCursorPressed = false;
}

void CursorController::SetPressedCursor(bool forced) {
    if (m_isCursorPressed && !forced) return;
    m_device->SetHardwareCursor(SupportsHdCursor() ? m_images.pressedHD : m_images.pressed);
    m_isCursorPressed = true;
}

void CursorController::ResetCursor() { m_device->SetHardwareCursor(""); }

void CursorController::SetUseSystemCursor(bool value) {
    m_isUsingSystemCursor = value;
    if (value) {
        ResetCursor();
    } else {
        // This clears the pressed flag; if a button is still held, the next Update puts the
        // pressed image up.
        SetNormalCursor(true);
    }
}

}  // namespace Brask::Tezra::Platform::Input
