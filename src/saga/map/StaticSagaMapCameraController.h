#pragma once
// The map camera while the daily level limit is active: the player can neither pan nor zoom, and
// every move frames the level points of today's window (FirstDailyLevel to LastDailyLevel) with a
// top and a bottom margin, the window's right edge on the view's right edge. During a boss move it
// follows the point it is given instead. Everything else goes to the wrapped chapter camera.
//
// Main thread only. Lives as long as the map it was made for.

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "saga/map/ISagaMapCameraController.h"

namespace Brask::Tezra::Saga {

class ChapterCameraController;
class WorldMap;

class StaticSagaMapCameraController final : public ISagaMapCameraController {
public:
    static constexpr float TopMarginFactor = 0.237f;
    static constexpr float BottomMarginFactor = 0.213f;

    // The UI root's design height over its active height; 1 without a UI root.
    using HeightRatio = std::function<float()>;

    // Turns the chapter camera's interaction and bounds clamping off. An empty ratio reads the UI
    // core's root.
    StaticSagaMapCameraController(ChapterCameraController* chapterCamera, WorldMap* worldMap,
                                  HeightRatio heightRatio = nullptr);

    Engine::Vector3 CameraPosition() const override;
    Engine::Transform* CameraTransform() const override;
    std::vector<Engine::Camera*> GetCameras() const override;
    void StartBossMove() override { m_bossMoveActive = true; }
    void EndBossMove() override { m_bossMoveActive = false; }
    bool HasMovedSinceLastPanStart() const override;
    bool IsCharacterMovingToPoint() const override;
    void SetIsCharacterMovingToPoint(bool moving) override;
    bool IsInteractionEnabled() const override;
    void SetIsInteractionEnabled(bool enabled) override;
    bool IsVisibleInXAxis(Engine::Vector3 position, Engine::Bounds bounds) const override;
    // `point` is used only during a boss move. A window level without a point on the map is left
    // out of the frame; with no point at all the camera stays where it is.
    void MoveToPoint(Engine::Vector3 point, float duration) override;
    void SetXPosOnLowerRightBounds(float x) override;

    float TopMargin() const noexcept { return m_topMargin; }
    float BottomMargin() const noexcept { return m_bottomMargin; }

private:
    Engine::Ref<ChapterCameraController> m_chapterCamera;
    Engine::Ref<WorldMap> m_worldMap;
    HeightRatio m_heightRatio;
    bool m_bossMoveActive = false;
    float m_topMargin = 0.0f;
    float m_bottomMargin = 0.0f;
};

}  // namespace Brask::Tezra::Saga
