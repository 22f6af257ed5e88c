/*
 * Leads the player through six stages in a fixed order, each a static coroutine that Run awaits
 * before it starts the next. The collaborators sit in one const Parts block shared by the
 * coroutines, and the overlay travels as an Engine::Ref that is looked up again after a wait,
 * since it may go while a stage is suspended. An exception in one stage leaves Run at once and
 * skips the later ones. What is on screen carries over between stages, so their order also decides
 * when a line or the pointer is replaced or hidden.
 */
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsStep.h"

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/WhenAll.h"
#include "ui/core/Button.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::HatShop::Ftue {

// Each stage that uses this block holds a shared_ptr to it, so the providers stay alive while the
// task runs even if the step itself is gone.
struct FtueMoreHatsStep::Parts {
    std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localization;
    std::shared_ptr<IEquipHatViewItemsProvider> equipItems;
    std::shared_ptr<IIntroViewItemsProvider> introItems;
    // The step only observes this source through its task and does not complete it.
    Runtime::TaskCompletionSource<bool> purchasePopupOpened;
};

namespace {

using MoreHatsToolkit = ::Brask::Tezra::UI::Tutorial::TutorialToolkit;
using MoreHatsSide = ::Brask::Tezra::UI::Tutorial::Side;
using MoreHatsButton = ::Brask::Tezra::UI::GUI::Button;

// The overlay, or InvalidOperationException once it has gone (with its scene, or disposed).
MoreHatsToolkit& MoreHatsAlive(const Engine::Ref<MoreHatsToolkit>& toolkit) {
    // Looked up anew on each call. The returned reference must not be used across a co_await;
    // callers ask again afterwards.
    MoreHatsToolkit* alive = toolkit.Get();
    if (alive == nullptr)
        throw Runtime::InvalidOperationException("The tutorial overlay went before the more-hats tutorial ended.");
    return *alive;
}

// Turns a missing widget into an exception before the stage says or points at anything. With "hat
// card" the message reads "The more-hats tutorial has no hat card to point at."
MoreHatsButton& MoreHatsWidget(MoreHatsButton* button, const char* what) {
    if (button == nullptr)
        throw Runtime::InvalidOperationException(std::string("The more-hats tutorial has no ") + what +
                                                 " to point at.");
    return *button;
}

// No timer takes the line down, so a stage either hides it or leaves it for the next line to
// follow, as YouHaveMoreHats does.
void MoreHatsSay(MoreHatsToolkit& toolkit, const FtueMoreHatsStep::Parts& parts, const char* key) {
    toolkit.ShowMessage(parts.localization->Get(key), MoreHatsSide::Left,
                        ::Brask::Tezra::UI::Tutorial::ITutorialToolkit::INFINITE_PERIOD);
}

// Opens only the button and waits until it is used; a wait that ends otherwise fails the step.
Runtime::Task<void> MoreHatsWaitFor(Engine::Ref<MoreHatsToolkit> toolkit, MoreHatsButton* button, const char* what) {
    // `what` is a raw pointer that is read after the wait, so its text must outlive the task; the
    // callers pass string literals, which do.
    std::vector<MoreHatsButton*> buttons{button};
    Runtime::Task<bool> pressed = MoreHatsAlive(toolkit).WaitForInputAsync(std::move(buttons));
    const bool used = co_await pressed;
    // Checked before the result, so that an overlay lost during the wait is reported as such and
    // not as a missing press.
    MoreHatsAlive(toolkit);
    if (!used)
        throw Runtime::InvalidOperationException(std::string("The more-hats tutorial's wait for the ") + what +
                                                 " ended without a press.");
}

}  // namespace

FtueMoreHatsStep::FtueMoreHatsStep(
    std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<IEquipHatViewItemsProvider> equipItems, std::shared_ptr<IIntroViewItemsProvider> introItems,
    Runtime::TaskCompletionSource<bool> purchasePopupOpened) {
    if (!localization) throw Runtime::ArgumentNullException("localization");
    if (!equipItems) throw Runtime::ArgumentNullException("equipItems");
    if (!introItems) throw Runtime::ArgumentNullException("introItems");
    // Built after the checks, so a Parts block has its three pointers set and the stages use them
    // without testing again.
    m_parts = std::make_shared<const Parts>(
        Parts{std::move(localization), std::move(equipItems), std::move(introItems), std::move(purchasePopupOpened)});
}

Runtime::Task<void> FtueMoreHatsStep::Execute(Engine::Ref<MoreHatsToolkit> toolkit) {
    return Run(m_parts, std::move(toolkit));
}

Runtime::Task<void> FtueMoreHatsStep::Run(std::shared_ptr<const Parts> parts, Engine::Ref<MoreHatsToolkit> toolkit) {
    co_await YouHaveMoreHats(parts, toolkit);
    co_await TapOnTheHatSet(parts, toolkit);
    // Takes no overlay, as nothing is shown or hidden during this wait; TapCard makes the next
    // check that the overlay is still there.
    co_await WaitPopupToOpen(parts);
    // The card's widgets are asked for only from here on, once the purchase popup has been
    // reported open.
    co_await TapCard(parts, toolkit);
    co_await TapEquipButton(parts, toolkit);
    co_await ILikeMyNewHat(parts, toolkit);
}

Runtime::Task<void> FtueMoreHatsStep::YouHaveMoreHats(std::shared_ptr<const Parts> parts,
                                                      Engine::Ref<MoreHatsToolkit> toolkit) {
    MoreHatsSay(MoreHatsAlive(toolkit), *parts, "HatShop-FTUE-EquippingsHats2");
    Runtime::Task<bool> tapped = MoreHatsAlive(toolkit).WaitForScreenTapAsync(0.0f);
    // The result is not read: however the wait ends, the tutorial goes on as long as the overlay
    // is still there.
    co_await tapped;
    MoreHatsAlive(toolkit);
}

Runtime::Task<void> FtueMoreHatsStep::TapOnTheHatSet(std::shared_ptr<const Parts> parts,
                                                     Engine::Ref<MoreHatsToolkit> toolkit) {
    MoreHatsToolkit& overlay = MoreHatsAlive(toolkit);
    // The pointer aims at the provider's transform while the press is awaited on its button, so
    // both are needed. Both are tested before the new line is shown, so a missing one leaves the
    // screen as the previous stage left it.
    Engine::Transform* target = parts->introItems->Transform();
    if (target == nullptr)
        throw Runtime::InvalidOperationException("The more-hats tutorial has no hat set to point at.");
    MoreHatsButton& button = MoreHatsWidget(parts->introItems->Button(), "hat-set button");
    MoreHatsSay(overlay, *parts, "HatShop-FTUE-EquippingsHats3");
    overlay.ShowPointer(target, 0.0f);
    co_await MoreHatsWaitFor(toolkit, &button, "hat-set button");
    // Fetched again because `overlay` was obtained before the wait and may no longer be valid.
    MoreHatsToolkit& after = MoreHatsAlive(toolkit);
    after.HideMessage();
    after.HidePointer();
}

// Ends when the later of the two is done. A popup that opens after 300 ms still holds the tutorial
// until 1000 ms, and one that opens after 2500 ms holds it until then. If the source was completed
// earlier, only the delay is left; if it never completes, the delay alone does not end the wait.
Runtime::Task<void> FtueMoreHatsStep::WaitPopupToOpen(std::shared_ptr<const Parts> parts) {
    Runtime::Task<> delay = Runtime::Delay(PopupWaitMilliseconds);
    Runtime::Task<bool> opened = parts->purchasePopupOpened.Task();
    Runtime::Task<> both = Runtime::WhenAll(delay, opened);
    co_await both;
}

Runtime::Task<void> FtueMoreHatsStep::TapCard(std::shared_ptr<const Parts> parts,
                                              Engine::Ref<MoreHatsToolkit> toolkit) {
    MoreHatsToolkit& overlay = MoreHatsAlive(toolkit);
    MoreHatsButton& card = MoreHatsWidget(parts->equipItems->WholeCardButton(), "hat card");
    MoreHatsSay(overlay, *parts, "HatShop-FTUE-EquippingsHats4");
    overlay.ShowPointer(card.Transform(), 0.0f);
    co_await MoreHatsWaitFor(toolkit, &card, "hat card");
    // Only the line goes; the pointer stays on the card until TapEquipButton aims it at the equip
    // button.
    MoreHatsAlive(toolkit).HideMessage();
}

// Shows no line of its own: TapCard has hidden the last one, and the turned pointer alone leads
// the player.
Runtime::Task<void> FtueMoreHatsStep::TapEquipButton(std::shared_ptr<const Parts> parts,
                                                     Engine::Ref<MoreHatsToolkit> toolkit) {
    MoreHatsToolkit& overlay = MoreHatsAlive(toolkit);
    MoreHatsButton& equip = MoreHatsWidget(parts->equipItems->EquipButton(), "equip button");
    overlay.ShowPointer(equip.Transform(), EquipPointerRotation);
    co_await MoreHatsWaitFor(toolkit, &equip, "equip button");
    MoreHatsAlive(toolkit).HidePointer();
}

Runtime::Task<void> FtueMoreHatsStep::ILikeMyNewHat(std::shared_ptr<const Parts> parts,
                                                    Engine::Ref<MoreHatsToolkit> toolkit) {
    // The overlay is first looked up after this pause, so one lost in that second fails the stage
    // before the closing line is shown.
    Runtime::Task<> pause = Runtime::Delay(LastLineDelayMilliseconds);
    co_await pause;
    MoreHatsSay(MoreHatsAlive(toolkit), *parts, "HatShop-FTUE-EquippingsHats5");
    // A timeout counts as a normal end, since the result is not read. A line shown at 1 second and
    // left untouched is hidden at about 4 seconds, counted from the start of this stage.
    Runtime::Task<bool> tapped = MoreHatsAlive(toolkit).WaitForScreenTapAsync(LastLineTapTimeoutSeconds);
    co_await tapped;
    MoreHatsAlive(toolkit).HideMessage();
}

}  // namespace Brask::Tezra::HatShop::Ftue
