/*
 * Frames the daily window of levels by working out a camera position from the level points'
 * bounds, the field of view and the UI height ratio. The wrapped chapter camera does the actual
 * moving; the other calls are forwarded to it, or answer zero, null, false or an empty list once
 * its Ref is empty. The map supplies both the window and the points, so MoveToPoint needs the
 * map's point list filled first.
 */
#include "saga/map/StaticSagaMapCameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Root.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"

namespace Brask::Tezra::Saga {

namespace {

// Scales the margins with the UI: a design height of 720 on an active height of 960 gives 0.75,
// which takes the top margin from 0.237 to about 0.178. The zero check keeps the division defined.
float UIRootHeightRatio() {
    auto provider = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = provider ? provider->UIRoot() : nullptr;
    const Engine::Widgets::Root* widgets = root != nullptr ? Engine::Widgets::Root::Find(root) : nullptr;
    if (widgets == nullptr || widgets->ActiveHeight() <= 0) return 1.0f;
    return static_cast<float>(widgets->ManualHeight()) / static_cast<float>(widgets->ActiveHeight());
}

}  // namespace

StaticSagaMapCameraController::StaticSagaMapCameraController(ChapterCameraController* chapterCamera, WorldMap* worldMap,
                                                             HeightRatio heightRatio)
    : m_chapterCamera(chapterCamera),
      m_worldMap(worldMap),
      m_heightRatio(heightRatio ? std::move(heightRatio) : HeightRatio(&UIRootHeightRatio)) {
    if (chapterCamera != nullptr) {
        chapterCamera->SetIsInteractionEnabled(false);
        chapterCamera->SetUseDefaultLimits(false);
    }
}

Engine::Vector3 StaticSagaMapCameraController::CameraPosition() const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr ? c->CameraPosition() : Engine::Vector3::Zero();
}

Engine::Transform* StaticSagaMapCameraController::CameraTransform() const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr ? c->CameraTransform() : nullptr;
}

std::vector<Engine::Camera*> StaticSagaMapCameraController::GetCameras() const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr ? c->GetCameras() : std::vector<Engine::Camera*>{};
}

bool StaticSagaMapCameraController::HasMovedSinceLastPanStart() const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr && c->HasMovedSinceLastPanStart();
}

bool StaticSagaMapCameraController::IsCharacterMovingToPoint() const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr && c->IsCharacterMovingToPoint();
}

void StaticSagaMapCameraController::SetIsCharacterMovingToPoint(bool moving) {
    if (ChapterCameraController* c = m_chapterCamera.Get()) c->SetIsCharacterMovingToPoint(moving);
}

bool StaticSagaMapCameraController::IsInteractionEnabled() const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr && c->IsInteractionEnabled();
}

void StaticSagaMapCameraController::SetIsInteractionEnabled(bool enabled) {
    if (ChapterCameraController* c = m_chapterCamera.Get()) c->SetIsInteractionEnabled(enabled);
}

bool StaticSagaMapCameraController::IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const {
    ChapterCameraController* c = m_chapterCamera.Get();
    return c != nullptr && c->IsVisibleInXAxis(position, bounds);
}

void StaticSagaMapCameraController::SetXPosOnLowerRightBounds(float x) {
    if (ChapterCameraController* c = m_chapterCamera.Get()) c->SetXPosOnLowerRightBounds(x);
}

void StaticSagaMapCameraController::MoveToPoint(Engine::Vector3 point, float duration) {
    ChapterCameraController* chapterCamera = m_chapterCamera.Get();
    if (chapterCamera == nullptr) return;
    // The boss move skips the framing, so the given point and duration reach the chapter camera
    // unchanged and the margins keep their last values.
    if (m_bossMoveActive) {
        chapterCamera->MoveToPoint(point, duration);
        return;
    }
    WorldMap* map = m_worldMap.Get();
    Engine::Camera* camera = chapterCamera->MainCamera();
    DailySagaLevelLimitController* limit = map != nullptr ? map->DailyLevelLimitController() : nullptr;
    if (camera == nullptr || limit == nullptr) return;
    // The ratio is read again on each framing move, so a changed UI height takes effect with the
    // next one. The two margins must add up to less than 1, or the angle below closes to zero and
    // the distance has no finite value.
    const float ratio = m_heightRatio();
    m_topMargin = TopMarginFactor * ratio;
    m_bottomMargin = BottomMarginFactor * ratio;

    constexpr float kInf = std::numeric_limits<float>::infinity();
    float left = kInf;
    float right = -kInf;
    float bottom = kInf;
    float top = -kInf;
    bool any = false;
    // Both ends of the window are included. The bounds grow by the point's radius, so whole points
    // fit in the frame and not just their centres.
    for (int32_t level = limit->FirstDailyLevel(); level <= limit->LastDailyLevel(); ++level) {
        const ChapterScreenLevelPoint* levelPoint = map->GetLevelPoint(level);
        if (levelPoint == nullptr) continue;
        const Engine::Vector3 at = levelPoint->Transform()->Position();
        const float radius = levelPoint->GetRadius();
        left = std::min(left, at.x - radius);
        right = std::max(right, at.x + radius);
        bottom = std::min(bottom, at.y - radius);
        top = std::max(top, at.y + radius);
        any = true;
    }
    if (!any) return;

    const float width = right - left;
    const float height = top - bottom;
    const float verticalFov = camera->FieldOfView() * Engine::Mathf::Deg2Rad;
    // The margins take their share of the view angle. With a 60 degree view and margins of 0.237
    // and 0.213, 33 degrees remain; a height of 10 then needs a distance d of about 16.9, where
    // the full view is about 19.5 high. The larger top margin puts y about 0.23 above the middle
    // of the points.
    const float b = std::tan(verticalFov * (1.0f - (m_topMargin + m_bottomMargin)) / 2.0f);
    const float d = (height / 2.0f) / b;
    const float visibleHeight = std::tan(verticalFov / 2.0f) * 2.0f * d;
    const float y = ((top + m_topMargin * visibleHeight) + (bottom - m_bottomMargin * visibleHeight)) / 2.0f;
    const float verticalDepth = -d;
    const float horizontalFov = 2.0f * std::atan(std::tan(verticalFov / 2.0f) * camera->Aspect());
    const float horizontalDepth = -(width / 2.0f) / std::tan(horizontalFov / 2.0f);
    // Depths are negative, so the smaller one is the camera position further back, where both
    // width and height fit.
    const float depth = std::min(verticalDepth, horizontalDepth);
    const float x = right - std::tan(horizontalFov / 2.0f) * std::abs(depth);

    if (duration > 0.0f) {
        const Engine::Vector3 current = chapterCamera->CameraPosition();
        // The depth is set at once, so the eased move that follows differs from its target in x
        // and y alone.
        if (current.z != depth) chapterCamera->SetCameraPosition({current.x, current.y, depth});
        chapterCamera->MoveToPoint({x, y, depth}, duration);
    } else {
        chapterCamera->SetCameraPosition({x, y, depth});
    }
}

}  // namespace Brask::Tezra::Saga
