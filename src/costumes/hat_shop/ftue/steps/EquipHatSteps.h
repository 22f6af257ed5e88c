#pragma once
// The equip-hat stage of the hat shop tutorial: the player is led onto the focused hat's card in the
// costume popup, and the tutorial then steps aside while the costume popup is used, leaving
// interaction open. The waits for the costume popup to open and to close end at once: the popup
// stack is kept for the screens that will wait on it.
//
// Main thread only.

#include <memory>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::HatShop::Ftue {

class IEquipHatViewItemsProvider;

class EquipHatStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    // `popupStack` may be null.
    EquipHatStep(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                 std::shared_ptr<UI::IFullScreenPopupStack> popupStack,
                 std::shared_ptr<IEquipHatViewItemsProvider> viewItems);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<UI::IFullScreenPopupStack> m_popupStack;
    std::shared_ptr<IEquipHatViewItemsProvider> m_viewItems;
};

class WaitForCostumePopupCloseStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    // `popupStack` may be null.
    explicit WaitForCostumePopupCloseStep(std::shared_ptr<UI::IFullScreenPopupStack> popupStack);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<UI::IFullScreenPopupStack> m_popupStack;
};

}  // namespace Brask::Tezra::HatShop::Ftue
