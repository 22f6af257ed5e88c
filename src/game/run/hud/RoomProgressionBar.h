#pragma once
// The run HUD's room progression bar: rooms reached over rooms in the level,
// as a label and an animated fill; a won level shows the completion text and
// a full bar. The HUD's scoring controller makes one controller per run HUD
// (through the factory) in place of the room-slot panel and disposes of it
// when the HUD ends or the room progress is hidden. The controller listens
// only between Initialize and Dispose; the room count is fixed when it is made.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "ui/components/AnimatedProgressBar.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
struct RunFinishedEventArgs;
}  // namespace Brask::Tezra::GameStates

namespace Code::GUI::Widget::RunProgression {

class RoomProgressionBarView final : public Engine::Behaviour {
public:
    // Seconds of every fill animation.
    static constexpr float ANIMATION_DELAY = 4.0f;

    void SetProgressLabel(const std::string& text);
    void UpdateProgress(float progressAmount);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_progressBar", s.m_progressBar);
        v("m_progressLabel", s.m_progressLabel);
    }
    Engine::Ref<Brask::Tezra::UI::Components::AnimatedProgressBar> m_progressBar;
    Engine::Ref<Engine::Widgets::Label> m_progressLabel;
};

class RoomProgressionBarController {
public:
    static inline const std::string LEVEL_COMPLETED_KEY = "Daily-Challenge-Completed-Text";

    // Without a localisation adapter it makes its own.
    RoomProgressionBarController(
        RoomProgressionBarView* view, std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager,
        int32_t roomCount,
        std::shared_ptr<Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localizationAdapter = nullptr);
    ~RoomProgressionBarController();
    RoomProgressionBarController(const RoomProgressionBarController&) = delete;
    RoomProgressionBarController& operator=(const RoomProgressionBarController&) = delete;

    void Initialize();
    void Dispose();

private:
    void ShowProgress(int32_t roomIndex);
    void OnRoomCompleted(const Brask::Tezra::GameStates::GameRoomEventArgs& args);
    void OnLevelCompleted(const Brask::Tezra::GameStates::RunFinishedEventArgs& args);

    Engine::Ref<RoomProgressionBarView> m_view;
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    int32_t m_roomCount;
    Brask::Tezra::GameStates::EventHandlerKey m_roomKey = 0;
    Brask::Tezra::GameStates::EventHandlerKey m_runKey = 0;
    bool m_listening = false;
};

class RoomProgressionBarControllerFactory {
public:
    // Over the global event bus and the room count of RunInfo's current run (0 without one).
    std::unique_ptr<RoomProgressionBarController> Create(RoomProgressionBarView* view);
};

}  // namespace Code::GUI::Widget::RunProgression
