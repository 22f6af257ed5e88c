/*
 * Plays three endings of the tutorial, two of which light a panel by dimming the screen around it
 * and lift the dimming before they end. Shared helpers start and stop the dimming, and each ending
 * orders them with its own lines, pauses and taps. The coroutines receive copies of a step's
 * members, so a running ending does not depend on the step object. Once the overlay is gone, the
 * next lookup throws and the rest of the ending is skipped.
 */
#include "costumes/hat_shop/ftue/steps/FinishSteps.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/steps/FtueScript.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace {

using FinishStepsLocalization = std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>;
using FinishStepsItems = std::shared_ptr<INewUserFinishViewItemsProvider>;

// Called by the constructors on their members, once the parameters have been moved from; the
// exceptions carry the constructors' parameter names.
void CheckFinishCollaborators(const FinishStepsLocalization& localization, const FinishStepsItems& items) {
    if (!localization) throw Runtime::ArgumentNullException("localization");
    if (!items) throw Runtime::ArgumentNullException("viewItems");
}

Runtime::Task<void> FinishStepsDimAroundPanel(Script::Overlay overlay, FinishStepsItems items) {
    // Locked before the panel is looked up and the dimming begins. The lock stays on when this
    // helper returns, and FinishStepsStopDimming does not lift it.
    Script::Live(overlay).LockInteraction();
    Engine::Widgets::Panel* panel = Script::Require(items->Panel(), "finish panel");
    // The order is left, top, right, bottom. Across, the paddings add 25 - 12 = 13 in total, and
    // down, 8 + 11 = 19.
    Runtime::Task<bool> dimmed = Script::Live(overlay).HighlightAndDimLightsAroundAsync(
        panel, FINISH_PADDING_LEFT, FINISH_PADDING_TOP, FINISH_PADDING_RIGHT, FINISH_PADDING_BOTTOM);
    co_await dimmed;
    // Called for its check alone: it throws if the overlay went while the dimming ran.
    Script::Live(overlay);
}

Runtime::Task<void> FinishStepsStopDimming(Script::Overlay overlay) {
    Runtime::Task<bool> undimmed = Script::Live(overlay).StopHighlightAndDimmingAsync();
    co_await undimmed;
    Script::Live(overlay);
}

Runtime::Task<void> PlayNewUserFinish(Script::Overlay overlay, FinishStepsLocalization localization,
                                      FinishStepsItems items) {
    co_await FinishStepsDimAroundPanel(overlay, items);
    Script::Say(overlay, *localization, "Hat-Shop-FTUE5", UI::Tutorial::Side::Right);
    // The wait for a tap starts only after this pause, so the line has at least a second on
    // screen: a tap at 400 ms comes before the wait, one at 1500 ms can end it.
    co_await Runtime::Delay(NewUserFinishStep::BEFORE_TAP_MILLISECONDS);
    co_await Script::Tap(overlay);
    // The first line is still up while the light returns; the second one follows on an undimmed
    // screen.
    co_await FinishStepsStopDimming(overlay);
    Script::Say(overlay, *localization, "Hat-Shop-FTUE6");
    co_await Script::Tap(overlay);
    Script::Live(overlay).HideMessage();
}

Runtime::Task<void> PlayNewUserFinishImproved(Script::Overlay overlay, FinishStepsLocalization localization,
                                              FinishStepsItems items) {
    co_await FinishStepsDimAroundPanel(overlay, items);
    Script::Say(overlay, *localization, "HatShop-FTUE-HatsByRarity", UI::Tutorial::Side::Right);
    // This variant asks for no tap and goes on by itself after 4 seconds.
    co_await Runtime::Delay(NewUserFinishStepImproved::LINE_MILLISECONDS);
    co_await FinishStepsStopDimming(overlay);
    // Hidden after the dimming has been lifted, so the line is up for the 4 seconds and the time
    // the lifting takes.
    Script::Live(overlay).HideMessage();
}

// The line stays up for its period; the step does not wait for it.
Runtime::Task<void> PlayOldUserFinish(Script::Overlay overlay, FinishStepsLocalization localization) {
    Script::Say(overlay, *localization, "BYD-Equipping-Hats-FTUE-Old4", UI::Tutorial::Side::Left,
                OldUserFinishStep::LINE_SECONDS);
    // Nothing is awaited here, so this statement is what makes the function a coroutine and gives
    // it a task to return.
    co_return;
}

}  // namespace

NewUserFinishStep::NewUserFinishStep(FinishStepsLocalization localization, FinishStepsItems viewItems)
    : m_localization(std::move(localization)), m_viewItems(std::move(viewItems)) {
    CheckFinishCollaborators(m_localization, m_viewItems);
}

Runtime::Task<void> NewUserFinishStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayNewUserFinish(std::move(toolkit), m_localization, m_viewItems);
}

NewUserFinishStepImproved::NewUserFinishStepImproved(FinishStepsLocalization localization, FinishStepsItems viewItems)
    : m_localization(std::move(localization)), m_viewItems(std::move(viewItems)) {
    CheckFinishCollaborators(m_localization, m_viewItems);
}

Runtime::Task<void> NewUserFinishStepImproved::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayNewUserFinishImproved(std::move(toolkit), m_localization, m_viewItems);
}

// Takes no view items, because this ending lights no panel.
OldUserFinishStep::OldUserFinishStep(FinishStepsLocalization localization) : m_localization(std::move(localization)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

Runtime::Task<void> OldUserFinishStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayOldUserFinish(std::move(toolkit), m_localization);
}

}  // namespace Brask::Tezra::HatShop::Ftue
