/*
 * Assembles the hat-shop tutorial launcher from its step factories, the costume configuration and
 * the tutorial repository. The launcher's factory is the entry point: it has the equip step's
 * factory built over the caller's view items, obtains the other step factories and passes
 * everything to the constructor, which only stores it.
 */
#include "costumes/hat_shop/ftue/HatShopFtueLauncher.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/StageFactories.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::HatShop::Ftue {

HatShopFtueLauncher::HatShopFtueLauncher(std::shared_ptr<CostumeConfigurationProvider> costumeConfiguration,
                                         std::shared_ptr<IIntroStepFactory> introStepFactory,
                                         std::shared_ptr<IGiveHatFactory> giveHatFactory,
                                         std::shared_ptr<IEquipHatStepFactory> equipHatStepFactory,
                                         std::shared_ptr<IFinishStepFactory> finishStepFactory,
                                         std::shared_ptr<IHatShopFtueRepository> repository)
    : m_costumeConfiguration(std::move(costumeConfiguration)),
      m_introStepFactory(std::move(introStepFactory)),
      m_giveHatFactory(std::move(giveHatFactory)),
      m_equipHatStepFactory(std::move(equipHatStepFactory)),
      m_finishStepFactory(std::move(finishStepFactory)),
      m_repository(std::move(repository)) {}

// The view items are checked before any service is looked up or created. The repository and the
// localisation adapter are made here, while the popup stack is taken from the registered UI core.
std::shared_ptr<IEquipHatStepFactory> EquipHatStepFactoryFactory::Create(
    std::shared_ptr<IEquipHatViewItemsProvider> viewItems) {
    if (!viewItems) throw Runtime::ArgumentNullException("viewItems");
    // Stays null when no UI core is registered; the step factory is still created and receives
    // that null.
    std::shared_ptr<UI::IFullScreenPopupStack> popupStack;
    if (auto core = ::ServiceLocator<UI::UICore>::Service()) popupStack = core->PopupStack();
    return std::make_shared<EquipHatStepFactory>(HatShopFtueRepositoryFactory::Create(),
                                                 std::make_shared<Frameworks::Localization::LocalizationAdapter>(),
                                                 std::move(popupStack), std::move(viewItems));
}

std::shared_ptr<HatShopFtueLauncher> HatShopFtueLauncherFactory::Create(
    std::shared_ptr<HatShopFtueLauncher::CostumeConfigurationProvider> costumeConfiguration,
    std::shared_ptr<IIntroViewItemsProvider>, std::shared_ptr<IBuyHatViewItemsProvider>,
    std::shared_ptr<IEquipHatViewItemsProvider> equipHatViewItems, std::shared_ptr<INewUserFinishViewItemsProvider>) {
    // Checked first, so a missing configuration throws before any step factory is made.
    if (!costumeConfiguration) throw Runtime::ArgumentNullException("costumeConfiguration");
    // Built in its own statement because it throws on null view items; that way the failure comes
    // before the intro, give-hat and finish factories are created.
    std::shared_ptr<IEquipHatStepFactory> equipHat = EquipHatStepFactoryFactory::Create(std::move(equipHatViewItems));
    // The repository comes from a separate call to the same factory that the equip step's creation
    // uses.
    return std::make_shared<HatShopFtueLauncher>(
        std::move(costumeConfiguration), IntroFactoryFactory::Create(), GiveHatFactoryFactory::Create(),
        std::move(equipHat), FinishFactoryFactory::Create(), HatShopFtueRepositoryFactory::Create());
}

}  // namespace Brask::Tezra::HatShop::Ftue
