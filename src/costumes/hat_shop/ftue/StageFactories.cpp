/*
 * Builds the steps of the tutorial's stages in two ways. The intro and finish factories make their
 * single step inside Create, so the intro's flag is read at that call. The give-hat and equip-hat
 * factories return coroutines, which read their condition and build their steps as the sequence is
 * advanced. The constructors reject missing collaborators, so the coroutine bodies use them
 * without checking; only the popup stack may be null, and it is handed on to the steps as it is.
 */
#include "costumes/hat_shop/ftue/StageFactories.h"

#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "costumes/hat_shop/ftue/HatSetOwnershipProvider.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/steps/EquipHatSteps.h"
#include "costumes/hat_shop/ftue/steps/FinishSteps.h"
#include "costumes/hat_shop/ftue/steps/IntroSteps.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace {

using StageFactoriesStep = std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep>;
using StageFactoriesSteps = ::Brask::Tezra::Costumes::Ftue::FtueSteps;

// The sequences take their collaborators by value: a sequence may outlive its factory.
StageFactoriesSteps GiveHatSteps(std::shared_ptr<IFtueHatSetOwnershipProvider> ownership,
                                 std::shared_ptr<IGiveBlackPearlsStepFactory> giveBlackPearls,
                                 std::shared_ptr<IBuyHatStepFactory> buyHat) {
    // Read once, ahead of both steps: a hat gained during the pearls step does not cancel the buy
    // step. An owner gets an empty sequence, so a consumer must accept a stage with no steps.
    if (ownership->IsOwned()) co_return;
    StageFactoriesStep give = giveBlackPearls->Create();
    co_yield give;
    // Runs only when the consumer comes back for a second step, so the buy-hat factory sees
    // whatever state the pearls step left behind. Creating both steps at the top would lose that.
    StageFactoriesStep buy = buyHat->Create();
    co_yield buy;
}

StageFactoriesSteps EquipHatSteps(std::shared_ptr<IHatShopFtueRepository> repository,
                                  std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                  std::shared_ptr<UI::IFullScreenPopupStack> popupStack,
                                  std::shared_ptr<IEquipHatViewItemsProvider> viewItems) {
    // Decides the length of the stage: with the flag set the sequence has two steps, equip and
    // then wait; without it, the wait alone.
    if (repository->HasSeenOld()) {
        StageFactoriesStep equip = std::make_shared<EquipHatStep>(localization, popupStack, viewItems);
        co_yield equip;
    }
    // Outside the condition, so the stage ends with this step on both paths and is never empty.
    StageFactoriesStep waitForClose = std::make_shared<WaitForCostumePopupCloseStep>(popupStack);
    co_yield waitForClose;
}

}  // namespace

IntroStepFactory::IntroStepFactory(std::shared_ptr<IHatShopFtueRepository> repository,
                                   std::shared_ptr<IIntroViewItemsProvider> viewItems)
    : m_repository(std::move(repository)), m_viewItems(std::move(viewItems)) {
    // The checks look at the members because the parameters have already been moved from and would
    // read null here.
    if (!m_repository) throw Runtime::ArgumentNullException("repository");
    if (!m_viewItems) throw Runtime::ArgumentNullException("viewItems");
}

StageFactoriesStep IntroStepFactory::Create() {
    // Null is a normal answer here, not a failure, so the caller must test the result before
    // running it.
    if (!m_repository->HasSeenOld()) return nullptr;
    // Each created step gets its own localisation adapter but shares the factory's view items.
    return std::make_shared<OldUserIntroStep>(std::make_shared<Frameworks::Localization::LocalizationAdapter>(),
                                              m_viewItems);
}

GiveHatFactory::GiveHatFactory(std::shared_ptr<IFtueHatSetOwnershipProvider> ownership,
                               std::shared_ptr<IGiveBlackPearlsStepFactory> giveBlackPearls,
                               std::shared_ptr<IBuyHatStepFactory> buyHat)
    : m_ownership(std::move(ownership)), m_giveBlackPearls(std::move(giveBlackPearls)), m_buyHat(std::move(buyHat)) {
    if (!m_ownership) throw Runtime::ArgumentNullException("ownership");
    if (!m_giveBlackPearls) throw Runtime::ArgumentNullException("giveBlackPearls");
    if (!m_buyHat) throw Runtime::ArgumentNullException("buyHat");
}

// The members are copied into the coroutine, not moved, so the factory stays usable and Create can
// be called again. Ownership is not read at this point.
StageFactoriesSteps GiveHatFactory::Create() { return GiveHatSteps(m_ownership, m_giveBlackPearls, m_buyHat); }

EquipHatStepFactory::EquipHatStepFactory(std::shared_ptr<IHatShopFtueRepository> repository,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                         std::shared_ptr<UI::IFullScreenPopupStack> popupStack,
                                         std::shared_ptr<IEquipHatViewItemsProvider> viewItems)
    : m_repository(std::move(repository)),
      m_localization(std::move(localization)),
      m_popupStack(std::move(popupStack)),
      m_viewItems(std::move(viewItems)) {
    if (!m_repository) throw Runtime::ArgumentNullException("repository");
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
    if (!m_viewItems) throw Runtime::ArgumentNullException("viewItems");
}

StageFactoriesSteps EquipHatStepFactory::Create() {
    return EquipHatSteps(m_repository, m_localization, m_popupStack, m_viewItems);
}

// Reads no flag, unlike the intro: choosing this finish for the right player is left to the
// caller.
StageFactoriesStep OldUserFinishStepFactory::Create() {
    return std::make_shared<OldUserFinishStep>(std::make_shared<Frameworks::Localization::LocalizationAdapter>());
}

}  // namespace Brask::Tezra::HatShop::Ftue
