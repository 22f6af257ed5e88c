/*
 * Leads the player from the first greeting into the hat set, as a chain of small coroutines that
 * share one overlay and one set of screen widgets. Each Execute passes its overlay, localisation
 * and widgets by value to a Play coroutine, which alternates between saying a line and waiting.
 * Helpers that wait check the overlay again before they return, so a scene unloaded meanwhile ends
 * the run instead of letting the next line be shown. Widgets are asked for at the moment they are
 * used, since the screen may have lost them since the step was built.
 */
#include "costumes/hat_shop/ftue/steps/IntroSteps.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/steps/FtueScript.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace {

using IntroStepsLocalization = std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>;
using IntroStepsItems = std::shared_ptr<IIntroViewItemsProvider>;

// Lights the intro panel with the intro's paddings.
Runtime::Task<void> IntroStepsDimAroundPanel(Script::Overlay overlay, IntroStepsItems items) {
    // A missing panel fails the step here, before any dimming has begun.
    Engine::Widgets::Panel* panel = Script::Require(items->Panel(), "intro panel");
    Runtime::Task<bool> dimmed = Script::Live(overlay).HighlightAndDimLightsAroundAsync(
        panel, INTRO_PADDING_LEFT, INTRO_PADDING_TOP, INTRO_PADDING_RIGHT, INTRO_PADDING_BOTTOM);
    co_await dimmed;
    // Called for its check alone: it throws if the overlay went while the lights were dimming, and
    // the caller never gets to its next line.
    Script::Live(overlay);
}

// Points at the hat set, waits for its button, then takes the dimming and the pointer away.
Runtime::Task<void> IntroStepsEnterHatSet(Script::Overlay overlay, IntroStepsItems items) {
    // Both widgets are looked up before the pointer is shown, so a missing button fails the step
    // without leaving a pointer on the screen.
    Engine::Transform* target = Script::Require(items->Transform(), "intro pointer target");
    UI::GUI::Button* button = Script::Require(items->Button(), "hat set button");
    Script::Live(overlay).ShowPointer(target, 0.0f);
    co_await Script::Press(overlay, button);
    // The pointer goes last, once the undimming has ended, and through a fresh Live because that
    // wait may have outlasted the overlay.
    Runtime::Task<bool> undimmed = Script::Live(overlay).StopHighlightAndDimmingAsync();
    co_await undimmed;
    Script::Live(overlay).HidePointer();
}

// Continues at once if the popup has already opened. There is no time limit: until the popup's
// task completes, the step stays pending on its current line.
Runtime::Task<void> IntroStepsPurchasePopupOpened(Script::Overlay overlay, IntroStepsItems items) {
    Runtime::Task<bool> opened = items->PurchasePopupOpened().Task();
    co_await opened;
    Script::Live(overlay);
}

// The overlay is taken by value, as in the other coroutines here, because the coroutine outlives
// the call that started it and a reference could dangle across the delay.
Runtime::Task<void> IntroStepsWait(Script::Overlay overlay, int32_t milliseconds) {
    co_await Runtime::Delay(milliseconds);
    Script::Live(overlay);
}

// The line stays up (no period) while the step waits.
Runtime::Task<void> IntroStepsShowMessageAndWait(Script::Overlay overlay, IntroStepsLocalization localization,
                                                 std::string key) {
    Script::Say(overlay, *localization, key);
    co_await IntroStepsWait(overlay, NewUserIntroStepImproved::LINE_MILLISECONDS);
}

// Ends as soon as the hat-set button has been used and the dimming is gone; the last line is left
// on the screen for the following step to replace or hide.
Runtime::Task<void> PlayOldUserIntro(Script::Overlay overlay, IntroStepsLocalization localization,
                                     IntroStepsItems items) {
    Script::Say(overlay, *localization, "BYD-Equipping-Hats-FTUE-Old");
    co_await Script::Tap(overlay);
    co_await IntroStepsDimAroundPanel(overlay, items);
    Script::Say(overlay, *localization, "BYD-Equipping-Hats-FTUE-Old2");
    co_await Script::Tap(overlay);
    Script::Say(overlay, *localization, "BYD-Equipping-Hats-FTUE-Old3");
    co_await IntroStepsEnterHatSet(overlay, items);
}

// Goes further than the old-user intro: after the hat set is entered it explains once more, waits
// for the purchase popup and then for one more tap.
Runtime::Task<void> PlayNewUserIntro(Script::Overlay overlay, IntroStepsLocalization localization,
                                     IntroStepsItems items) {
    Script::Say(overlay, *localization, "Hat-Shop-FTUE7");
    co_await Script::Tap(overlay);
    co_await IntroStepsDimAroundPanel(overlay, items);
    Script::Say(overlay, *localization, "Hat-Shop-FTUE2");
    co_await Script::Tap(overlay);
    Script::Say(overlay, *localization, "Hat-Shop-FTUE3");
    co_await IntroStepsEnterHatSet(overlay, items);
    Script::Say(overlay, *localization, "Hat-Shop-FTUE4");
    co_await IntroStepsPurchasePopupOpened(overlay, items);
    co_await Script::Tap(overlay);
}

// Without counting the dimming, the button and the popup, the waits add up to 4000 + 4000 + 500 +
// 4000 = 12500 ms. The line about entering the hat set has no delay of its own, as the button
// press ends it.
Runtime::Task<void> PlayNewUserIntroImproved(Script::Overlay overlay, IntroStepsLocalization localization,
                                             IntroStepsItems items) {
    co_await IntroStepsShowMessageAndWait(overlay, localization, "Hat-Shop-FTUE7");

    co_await IntroStepsDimAroundPanel(overlay, items);
    co_await IntroStepsShowMessageAndWait(overlay, localization, "HatShop-FTUE-BrowseSets");

    Script::Say(overlay, *localization, "HatShop-FTUE-EnterHatSet");
    co_await IntroStepsEnterHatSet(overlay, items);

    Script::Say(overlay, *localization, "HatShop-FTUE-HatPurpose");
    co_await IntroStepsPurchasePopupOpened(overlay, items);
    // The pause after the popup and the reading time are two waits, so the overlay is also checked
    // between them.
    co_await IntroStepsWait(overlay, NewUserIntroStepImproved::AFTER_POPUP_MILLISECONDS);
    co_await IntroStepsWait(overlay, NewUserIntroStepImproved::LINE_MILLISECONDS);
}

}  // namespace

IntroStepBase::IntroStepBase(IntroStepsLocalization localization, IntroStepsItems viewItems)
    : m_localization(std::move(localization)), m_viewItems(std::move(viewItems)) {
    // The checks read the members, as the arguments have already been moved from.
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
    if (!m_viewItems) throw Runtime::ArgumentNullException("viewItems");
}

OldUserIntroStep::OldUserIntroStep(IntroStepsLocalization localization, IntroStepsItems viewItems)
    : IntroStepBase(std::move(localization), std::move(viewItems)) {}

// The step's pointers are copied, not moved, so the coroutine has its own share of them and the
// step keeps its members.
Runtime::Task<void> OldUserIntroStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayOldUserIntro(std::move(toolkit), m_localization, m_viewItems);
}

NewUserIntroStep::NewUserIntroStep(IntroStepsLocalization localization, IntroStepsItems viewItems)
    : IntroStepBase(std::move(localization), std::move(viewItems)) {}

Runtime::Task<void> NewUserIntroStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayNewUserIntro(std::move(toolkit), m_localization, m_viewItems);
}

NewUserIntroStepImproved::NewUserIntroStepImproved(IntroStepsLocalization localization, IntroStepsItems viewItems)
    : IntroStepBase(std::move(localization), std::move(viewItems)) {}

Runtime::Task<void> NewUserIntroStepImproved::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayNewUserIntroImproved(std::move(toolkit), m_localization, m_viewItems);
}

}  // namespace Brask::Tezra::HatShop::Ftue
