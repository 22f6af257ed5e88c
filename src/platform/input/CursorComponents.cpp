/*
 * Connects the cursor logic to the engine's mouse, screen and scene. The components own a
 * controller, made in Start through the virtual CreateController, and forward each frame's Update
 * to it. The drawn variant lets the base class do its work first, then mirrors the result on a
 * sprite and moves its pivot.
 */
#include "platform/input/CursorComponents.h"

#include <utility>

#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Brask::Tezra::Platform::Input {

void EngineCursorDevice::SetHardwareCursor(const std::string& image) {
    Engine::Cursor::SetCursor(image, Engine::Vector2(0.0f, 0.0f), Engine::CursorMode::Auto);
}

int32_t EngineCursorDevice::ScreenHeight() { return Engine::Screen::Height(); }

bool EngineCursorDevice::LeftOrRightButtonHeld() {
    return Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButton(1);
}

CursorControllerGPG::CursorControllerGPG(std::shared_ptr<ICursorDevice> device, CursorImages images, Drawn drawn)
    : CursorController(std::move(device), std::move(images), false),
      m_drawn(std::move(drawn)),
      m_cursorSprite(std::make_shared<Engine::Sprite>(Images().normalHD)),
      m_cursorPressedSprite(std::make_shared<Engine::Sprite>(Images().pressedHD)) {
    Show(m_cursorSprite);
}

void CursorControllerGPG::Show(const std::shared_ptr<Engine::Sprite>& sprite) {
    // The renderer is looked up on each call, so a missing one only skips the drawing.
    if (Engine::SpriteRenderer* renderer = m_drawn.cursorRenderer.Get()) renderer->SetSprite(sprite);
}

void CursorControllerGPG::SetNormalCursor(bool forced) {
    CursorController::SetNormalCursor(forced);
    Show(m_cursorSprite);
}

void CursorControllerGPG::SetPressedCursor(bool forced) {
    CursorController::SetPressedCursor(forced);
    Show(m_cursorPressedSprite);
}

void CursorControllerGPG::Update() {
    CursorController::Update();
    Engine::Transform* pivot = m_drawn.cursorPivot.Get();
    if (pivot == nullptr) return;
    Engine::GameObject* object = pivot->GameObject();
    Engine::Camera* camera = m_drawn.projectionCamera.Get();
    if (camera == nullptr) {
        object->SetActive(false);
        return;
    }
    // Undoes the hiding above once a camera is present again.
    if (!object->ActiveSelf()) object->SetActive(true);
    Engine::Vector3 position = camera->ScreenToWorldPoint(Engine::Input::MousePosition());
    // The conversion can give any depth, so the pivot is held in the plane z = 0.
    position.z = 0.0f;
    pivot->SetPosition(position);
}

void CursorControllerComponent::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        // Makes Start return early, so the surplus component never builds a controller.
        m_removed = true;
        Engine::Object::Destroy(this);
        return;
    }
    s_instance = this;
    Engine::Object::DontDestroyOnLoad(GameObject());
}

void CursorControllerComponent::Start() {
    if (m_removed) return;
    m_controller = CreateController();
    m_controller->Start();
}

void CursorControllerComponent::Update() {
    if (m_controller) m_controller->Update();
}

void CursorControllerComponent::OnDestroy() {
    // The controller gives the pointer back to the system if its step ever ran.
    m_controller.reset();
    // A surplus component being destroyed must not clear the pointer to the one in use.
    if (s_instance == this) s_instance = nullptr;
}

std::unique_ptr<CursorController> CursorControllerComponent::CreateController() {
    return std::make_unique<CursorController>(std::make_shared<EngineCursorDevice>(), images);
}

// Does not call the base Awake, so this variant neither registers as the instance nor removes
// itself when another exists.
void CursorControllerGPGComponent::Awake() { Engine::Object::DontDestroyOnLoad(GameObject()); }

std::unique_ptr<CursorController> CursorControllerGPGComponent::CreateController() {
    // The references are taken when the controller is made; later changes to the component's
    // fields do not reach it.
    CursorControllerGPG::Drawn drawn{cursorPivot, cursorRenderer, projectionCamera};
    return std::make_unique<CursorControllerGPG>(std::make_shared<EngineCursorDevice>(), images, std::move(drawn));
}

}  // namespace Brask::Tezra::Platform::Input
