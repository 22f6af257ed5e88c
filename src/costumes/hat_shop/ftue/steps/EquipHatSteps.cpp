/*
 * Plays two tutorial steps: the first points at the hat card and waits for a press, the second
 * takes the line down and gives the screen back to the player. Each Execute copies the step's
 * members into a free coroutine, so the running task keeps its collaborators without needing the
 * step object. The overlay is looked up for each use through Script::Live, which throws once the
 * overlay is gone and so ends the step.
 */
#include "costumes/hat_shop/ftue/steps/EquipHatSteps.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/steps/FtueScript.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace {

using EquipHatStepsLocalization = std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>;

// The costume popup is open by the time the tutorial gets here.
Runtime::Task<void> WaitForCostumePopupToOpen(const std::shared_ptr<UI::IFullScreenPopupStack>&) {
    // The task is already complete, so awaiting it goes straight on. The stack is not looked at,
    // which is why it may be null.
    return Runtime::CompletedTask();
}

Runtime::Task<void> WaitForCostumePopupToClose(const std::shared_ptr<UI::IFullScreenPopupStack>&) {
    return Runtime::CompletedTask();
}

Runtime::Task<void> PlayEquipHat(Script::Overlay overlay, EquipHatStepsLocalization localization,
                                 std::shared_ptr<UI::IFullScreenPopupStack> popupStack,
                                 std::shared_ptr<IEquipHatViewItemsProvider> items) {
    co_await WaitForCostumePopupToOpen(popupStack);
    Script::Say(overlay, *localization, "BYD-Equipping-Hats-FTUE-New2");
    // Asked for when the step plays, not when it is built, so the provider may gain its card in
    // between.
    UI::GUI::Button* card = Script::Require(items->WholeCardButton(), "hat card");
    Script::Live(overlay).ShowPointer(card->Transform(), 0.0f);
    co_await Script::Press(overlay, card);
    // Reached only after the wait for the card has ended, so the pointer and the line stay up to
    // guide the player until then.
    Script::Live(overlay).HidePointer();
    Script::Live(overlay).HideMessage();
}

Runtime::Task<void> PlayWaitForCostumePopupClose(Script::Overlay overlay,
                                                 std::shared_ptr<UI::IFullScreenPopupStack> popupStack) {
    Script::Live(overlay).HideMessage();
    // Input is opened before the waits so that the player can use the costume popup during them;
    // nothing in this step locks it again.
    Script::Live(overlay).UnlockInteraction();
    co_await WaitForCostumePopupToOpen(popupStack);
    co_await WaitForCostumePopupToClose(popupStack);
}

}  // namespace

EquipHatStep::EquipHatStep(EquipHatStepsLocalization localization,
                           std::shared_ptr<UI::IFullScreenPopupStack> popupStack,
                           std::shared_ptr<IEquipHatViewItemsProvider> viewItems)
    : m_localization(std::move(localization)), m_popupStack(std::move(popupStack)), m_viewItems(std::move(viewItems)) {
    // Only the two collaborators that PlayEquipHat dereferences are required.
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
    if (!m_viewItems) throw Runtime::ArgumentNullException("viewItems");
}

Runtime::Task<void> EquipHatStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayEquipHat(std::move(toolkit), m_localization, m_popupStack, m_viewItems);
}

WaitForCostumePopupCloseStep::WaitForCostumePopupCloseStep(std::shared_ptr<UI::IFullScreenPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {}

Runtime::Task<void> WaitForCostumePopupCloseStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayWaitForCostumePopupClose(std::move(toolkit), m_popupStack);
}

}  // namespace Brask::Tezra::HatShop::Ftue
