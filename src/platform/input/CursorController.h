#pragma once
// CursorController: the game's own mouse cursor. It shows a normal image, a
// pressed one while the left or right button is held, and picks the
// high-definition pair when the screen is at least `hdResolutionTrigger`
// pixels high (re-chosen when the height changes). The device side (hardware
// cursor, screen height, mouse buttons) comes through ICursorDevice.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Brask::Tezra::Platform::Input {

class ICursorDevice {
public:
    virtual ~ICursorDevice() = default;
    // Sets the hardware cursor image (hot spot top-left, automatic mode); an
    // empty name gives the pointer back to the system.
    virtual void SetHardwareCursor(const std::string& image) = 0;
    virtual int32_t ScreenHeight() = 0;
    virtual bool LeftOrRightButtonHeld() = 0;
};

struct CursorImages {
    std::string normal;
    std::string pressed;
    std::string normalHD;
    std::string pressedHD;
    int32_t hdResolutionTrigger = 0;
};

class CursorController {
public:
    CursorController(std::shared_ptr<ICursorDevice> device, CursorImages images);
    virtual ~CursorController();

    // The first frame's step: applies the normal image.
    void Start();
    // The per-frame step.
    virtual void Update();
    virtual void SetNormalCursor(bool forced);
    virtual void SetPressedCursor(bool forced);
    void ResetCursor();

    bool UseSystemCursor() const noexcept { return m_isUsingSystemCursor; }
    void SetUseSystemCursor(bool value);
    bool SupportsHdCursor() { return m_device->ScreenHeight() >= m_images.hdResolutionTrigger; }
    bool IsCursorPressed() const noexcept { return m_isCursorPressed; }

protected:
    // `readHeight` false starts with a remembered height of 0, so the first step re-applies the image.
    CursorController(std::shared_ptr<ICursorDevice> device, CursorImages images, bool readHeight);
    const CursorImages& Images() const noexcept { return m_images; }

private:
    std::shared_ptr<ICursorDevice> m_device;
    CursorImages m_images;
    bool m_isCursorPressed = false;
    bool m_isUsingSystemCursor = false;
    int32_t m_lastScreenHeight = 0;
    bool m_isUpdating = false;
};

}  // namespace Brask::Tezra::Platform::Input
