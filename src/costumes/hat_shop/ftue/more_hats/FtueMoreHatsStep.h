#pragma once
// The more-hats tutorial's one step, every line on the left until hidden: "you have more hats" and a
// tap; point at the hat set and wait for its button; wait a second and for the hat's purchase popup;
// point at the hat's card and wait for it; point at its equip button (turned 45 degrees) and wait for
// it; after a second, a closing line that ends on a tap or after 3 seconds.
//
// Texts are read through the localisation adapter when shown. A widget the screen does not have, a
// wait for a button that ends without a press, an overlay destroyed before the step ends, or a failed
// purchase-popup source fails the step's task (the step stops where it stands).
//
// Main thread only. The step holds only its collaborators; its task does not need the step to
// outlive it.

#include <cstdint>
#include <memory>

#include "costumes/ftue/FtueStepExecutor.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::HatShop::Ftue {
class IEquipHatViewItemsProvider;
class IIntroViewItemsProvider;
}  // namespace Brask::Tezra::HatShop::Ftue

namespace Brask::Tezra::HatShop::Ftue {

class FtueMoreHatsStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    static constexpr int32_t PopupWaitMilliseconds = 1000;
    static constexpr int32_t LastLineDelayMilliseconds = 1000;
    static constexpr float LastLineTapTimeoutSeconds = 3.0f;
    static constexpr float EquipPointerRotation = 45.0f;

    // ArgumentNullException for a missing collaborator.
    FtueMoreHatsStep(std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localization,
                     std::shared_ptr<IEquipHatViewItemsProvider> equipItems,
                     std::shared_ptr<IIntroViewItemsProvider> introItems,
                     Runtime::TaskCompletionSource<bool> purchasePopupOpened);

    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) override;

    struct Parts;

private:
    static Runtime::Task<void> Run(std::shared_ptr<const Parts> parts,
                                   Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit);
    static Runtime::Task<void> YouHaveMoreHats(std::shared_ptr<const Parts> parts,
                                               Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit);
    static Runtime::Task<void> TapOnTheHatSet(std::shared_ptr<const Parts> parts,
                                              Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit);
    static Runtime::Task<void> WaitPopupToOpen(std::shared_ptr<const Parts> parts);
    static Runtime::Task<void> TapCard(std::shared_ptr<const Parts> parts,
                                       Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit);
    static Runtime::Task<void> TapEquipButton(std::shared_ptr<const Parts> parts,
                                              Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit);
    static Runtime::Task<void> ILikeMyNewHat(std::shared_ptr<const Parts> parts,
                                             Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit);

    std::shared_ptr<const Parts> m_parts;
};

}  // namespace Brask::Tezra::HatShop::Ftue
