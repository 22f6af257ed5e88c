/*
 * Shows or hides the advisor as one step of an automation plan. Enter either hides the advisor at
 * once or starts ShowRoutine and returns, leaving the wait and the display to that coroutine.
 */
#include "shell/tutorials/AdvisorAction.h"

#include <limits>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/widgets/Localization.h"
#include "game/birds/Shootable.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::StartScreen {

namespace {

// Null when there is no UI core or the core has no advisor, so callers test the result.
UI::GUIAdvisorCharacter* AdvisorActionAdvisor() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->Advisor() : nullptr;
}

}  // namespace

const PropertyTable& AdvisorAction::Properties() const {
    using A = AdvisorAction;
    static const PropertyTable table = {
        Props::Text<A>("Text", &A::Text),
        Props::Bool<A>("Show", &A::Show),
        Props::Float<A>("Delay", &A::Delay),
        Props::Float<A>("DelayToShow", &A::DelayToShow),
        Props::Enumeration<A, UI::GUIAdvisorCharacter::Side>(
            "Side", &A::Side,
            {{UI::GUIAdvisorCharacter::Side::Right, "Right"}, {UI::GUIAdvisorCharacter::Side::Left, "Left"}}),
    };
    return table;
}

void AdvisorAction::Enter(AutomationContext&) {
    if (!Show || Text.empty()) {
        if (UI::GUIAdvisorCharacter* advisor = AdvisorActionAdvisor()) advisor->ManualHide(true);
        return;
    }
    // The change stays in the field, so a second Enter finds infinity and leaves it alone.
    if (Delay == 0.0f) Delay = std::numeric_limits<float>::infinity();
    // shared_from_this throws unless a shared_ptr owns the action already.
    RoutineHelper::RunRoutine(ShowRoutine(shared_from_this()));
}

Engine::Routine AdvisorAction::ShowRoutine(std::shared_ptr<AdvisorAction> self) {
    if (self->DelayToShow > 0.0f) co_yield RoutineHelper::Delay(self->DelayToShow);
    if (self->Text != kBirdPowerText) {
        // Looked up after the wait, because the advisor may have come or gone during DelayToShow.
        if (UI::GUIAdvisorCharacter* advisor = AdvisorActionAdvisor()) {
            advisor->SetText(Engine::Widgets::Localization::Get(self->Text), self->Delay, self->Side,
                             UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, Engine::Vector3(0.0f, 0.0f, 0.0f));
        } else {
            Engine::Debug::LogWarning("Advisor: no advisor to show " + self->Text);
        }
    }
    // Stands outside the advisor branch, so the lesson step is stored even when no advisor was
    // there.
    if (self->Text == kRoomIndicatorText)
        Engine::PlayerPrefs::SetInt(Run::Shootable::kTutorialStepPreference, kRoomIndicatorZivStep);
}

}  // namespace Brask::Tezra::StartScreen
