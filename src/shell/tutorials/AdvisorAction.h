#pragma once
// "Advisor": shows the advisor with a localised text after DelayToShow seconds of real time, or
// hides it. The step finishes in the frame it starts; its showing routine holds it shared and
// goes on by itself, also after the plan is disposed.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "shell/tutorials/AutomationAction.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::StartScreen {

class AdvisorAction final : public AutomationAction, public std::enable_shared_from_this<AdvisorAction> {
public:
    // Shows nothing, though the step runs as for any other text.
    static constexpr const char* kBirdPowerText = "Bird-Power-Tutorial";
    // Also moves the key-control lessons to their room-indicator step.
    static constexpr const char* kRoomIndicatorText = "Tutorial-Highlight-Room-Indicator";
    static constexpr int32_t kRoomIndicatorZivStep = 7;

    // Localisation key of the text.
    std::string Text;
    bool Show = false;
    // Seconds the text stays; 0 (kept as +infinity once entered) until hidden.
    float Delay = 0.0f;
    // Seconds of real time before the text shows.
    float DelayToShow = 0.0f;
    UI::GUIAdvisorCharacter::Side Side = UI::GUIAdvisorCharacter::Side::Right;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

private:
    static Engine::Routine ShowRoutine(std::shared_ptr<AdvisorAction> self);
};

}  // namespace Brask::Tezra::StartScreen
