#pragma once
// The cursor's scene components. CursorControllerComponent runs CursorController over the engine's
// hardware cursor, screen and mouse: one for the process (a later one removes itself), kept across
// scene loads. CursorControllerGPGComponent is the drawn variant: the same hardware cursor logic,
// plus the high-definition images as sprites on a pivot placed under the mouse through a projection
// camera (a missing camera hides the pivot). Images, trigger and the variant's pivot, renderer and
// camera are set on the component when it is placed; the controller is made on its first frame.
//
// Main thread only.

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "platform/input/CursorController.h"

namespace Engine {
class Camera;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Platform::Input {

// The engine's side: Engine::Cursor, Engine::Screen and the left and right mouse buttons.
class EngineCursorDevice final : public ICursorDevice {
public:
    void SetHardwareCursor(const std::string& image) override;
    int32_t ScreenHeight() override;
    bool LeftOrRightButtonHeld() override;
};

// The drawn variant's logic: after each image change the renderer shows the matching sprite, and
// each step places the pivot under the mouse.
class CursorControllerGPG final : public CursorController {
public:
    struct Drawn {
        Engine::Ref<Engine::Transform> cursorPivot;
        Engine::Ref<Engine::SpriteRenderer> cursorRenderer;
        Engine::Ref<Engine::Camera> projectionCamera;
    };

    CursorControllerGPG(std::shared_ptr<ICursorDevice> device, CursorImages images, Drawn drawn);

    void Update() override;
    void SetNormalCursor(bool forced) override;
    void SetPressedCursor(bool forced) override;

private:
    void Show(const std::shared_ptr<Engine::Sprite>& sprite);

    Drawn m_drawn;
    std::shared_ptr<Engine::Sprite> m_cursorSprite;
    std::shared_ptr<Engine::Sprite> m_cursorPressedSprite;
};

class CursorControllerComponent : public Engine::Behaviour {
public:
    CursorImages images;

    // The one controller in use (the drawn variant never is).
    static CursorControllerComponent* Instance() { return s_instance; }
    CursorController* Controller() { return m_controller.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual std::unique_ptr<CursorController> CreateController();

private:
    static inline CursorControllerComponent* s_instance = nullptr;
    std::unique_ptr<CursorController> m_controller;
    // A second controller removes itself and never makes its own.
    bool m_removed = false;
};

class CursorControllerGPGComponent final : public CursorControllerComponent {
public:
    Engine::Transform* cursorPivot = nullptr;
    Engine::SpriteRenderer* cursorRenderer = nullptr;
    Engine::Camera* projectionCamera = nullptr;

protected:
    void Awake() override;
    std::unique_ptr<CursorController> CreateController() override;
};

}  // namespace Brask::Tezra::Platform::Input
