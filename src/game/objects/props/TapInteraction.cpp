/*
 * Turns a pointer press into taps on whatever lies under it. Each frame a detector component looks
 * for a new press, picks its camera and has InteractionDetector collect the transforms along the
 * ray through the pointer. TapAll then walks that list. The two detectors differ in the camera, in
 * the conditions that hold a tap back and in whether destructibles are reported; no state is kept
 * between frames.
 */
#include "game/objects/props/TapInteraction.h"

#include <array>

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Physics.h"
#include "engine/ui/widgets/EventSystem.h"
#include "game/birds/TapInteractor.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/run/Destructible.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::Run {

namespace {

// An interactor takes precedence: a destructible on the same object is then not reported. Only
// components on the hit object itself count, not those of its parents.
void TapAll(const std::vector<Engine::Transform*>& hits, bool reportDestructibles) {
    for (Engine::Transform* hit : hits) {
        if (auto* interactor = hit->GameObject()->GetComponent<TapInteractor>()) {
            interactor->Tap(hits);
        } else if (reportDestructibles) {
            if (auto* destructible = hit->GameObject()->GetComponent<Destructible>()) {
                DestructibleTappedEventArgs tapped;
                tapped.Sender = destructible;
                BusSubscriptions::Send(tapped);
            }
        }
    }
}

bool IsPopupOpen() {
    // With no popup stack registered, no popup counts as open and taps go through.
    auto stack = ::ServiceLocator<UI::IFullScreenPopupStack>::Service();
    return stack && stack->Count() > 0;
}

// A toolkit widget with a collider on the "GUI" layer is under the pointer.
bool IsPointerOnGuiWidget() {
    Engine::GameObject* hovered = Engine::Widgets::EventSystem::HoveredObject();
    return hovered != nullptr && hovered->GetComponent<Engine::Collider>() != nullptr &&
           hovered->Layer() == Engine::LayerMask::NameToLayer("GUI");
}

Engine::Camera* ToolkitCamera() {
    // The event system's current camera wins; otherwise the first listed camera with an active,
    // enabled EventSystem is used, and null means there is nothing to cast from.
    if (Engine::Camera* current = Engine::Widgets::EventSystem::CurrentCamera()) return current;
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        auto* system = camera->GetComponent<Engine::Widgets::EventSystem>();
        if (system != nullptr && system->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

}  // namespace

std::vector<Engine::Transform*> InteractionDetector::Get(const Engine::Ray& ray) const {
    // The fixed arrays cap the hits of each world, and only the first count2D and count3D entries
    // are read. 2D hits stay ahead of 3D ones in the result.
    std::array<Engine::RaycastHit2D, kMaxHits> hits2D{};
    std::array<Engine::RaycastHit, kMaxHits> hits3D{};
    const int32_t count2D = Engine::Physics2D::GetRayIntersectionNonAlloc(ray, hits2D);
    const int32_t count3D = Engine::Physics::RaycastNonAlloc(ray, hits3D);
    std::vector<Engine::Transform*> transforms;
    for (int32_t i = 0; i < count2D; ++i) {
        // Null entries are dropped here because TapAll dereferences each transform without a test.
        if (Engine::Collider2D* collider = hits2D[static_cast<size_t>(i)].collider.Get()) {
            transforms.push_back(collider->Transform());
        }
    }
    for (int32_t i = 0; i < count3D; ++i) {
        if (Engine::Transform* transform = hits3D[static_cast<size_t>(i)].Transform()) transforms.push_back(transform);
    }
    return transforms;
}

void TapInteractionDetector::CheckForInteractions() {
    // The button test is true only in the frame of the press, so holding the button does not
    // repeat the tap. It also comes first, so the popup, hover and ray work is done only on a
    // press.
    if (!Engine::Input::GetMouseButtonDown(0) || IsPopupOpen()) return;
    if (IsPointerOnGuiWidget()) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    TapAll(m_detector.Get(camera->ScreenPointToRay(Engine::Input::MousePosition())), true);
}

void HatchlingTapDetector::CheckForInteractions() {
    // Neither an open popup nor a GUI widget under the pointer holds this tap back, and
    // destructibles are not reported.
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    Engine::Camera* camera = ToolkitCamera();
    if (camera == nullptr) return;
    TapAll(m_detector.Get(camera->ScreenPointToRay(Engine::Input::MousePosition())), false);
}

}  // namespace Brask::Tezra::Run
