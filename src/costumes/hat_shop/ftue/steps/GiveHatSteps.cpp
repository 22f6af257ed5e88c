/*
 * Announces a present, waits, then hands the player black pearls worth the focused hat set's
 * price. Both give steps check their services when built, and their Execute starts a coroutine
 * that differs in how the wait ends: by a screen tap or after a fixed delay. Both then go through
 * GiveWithInteractionOpen, which puts GiveFocusedHatPrice between unlocking and locking the
 * overlay. The overlay can vanish during a wait, so it is fetched through Script::Live again
 * afterwards instead of being kept as a plain reference. The buy-hat steps just return a completed
 * task.
 */
#include "costumes/hat_shop/ftue/steps/GiveHatSteps.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/CostumeController.h"
#include "costumes/hat_shop/ftue/steps/FtueScript.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace {

namespace GiveHatStepsModels = ::Brask::Tezra::GameServer::Common::Models::Rewards;
using GiveHatStepsLocalization = std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>;

// Called from both constructors, so a missing service stops the step from being built instead of
// surfacing after the advisor has announced the present. The message names the pointer that is
// null.
void CheckGiftServices(const GiveHatStepsLocalization& localization, const BlackPearlGiftServices& services) {
    if (!localization) throw Runtime::ArgumentNullException("localization");
    if (!services.Costumes) throw Runtime::ArgumentNullException("services.Costumes");
    if (!services.CostumeConfiguration) throw Runtime::ArgumentNullException("services.CostumeConfiguration");
    if (!services.RewardFactory) throw Runtime::ArgumentNullException("services.RewardFactory");
    if (!services.RewardSystem) throw Runtime::ArgumentNullException("services.RewardSystem");
}

// Interaction is open while the handout screen plays, and locked again once it has ended.
Runtime::Task<void> GiveWithInteractionOpen(Script::Overlay overlay, BlackPearlGiftServices services) {
    // The announcement was shown without a period, so it has to be taken down here or it would
    // stay up during the handout.
    Script::Live(overlay).HideMessage();
    Script::Live(overlay).UnlockInteraction();
    co_await GiveFocusedHatPrice(std::move(services));
    // The handout can span many frames, so the overlay is looked up afresh; if it has gone by now,
    // the run ends as cancelled.
    Script::Live(overlay).LockInteraction();
}

Runtime::Task<void> PlayGiveBlackPearls(Script::Overlay overlay, GiveHatStepsLocalization localization,
                                        BlackPearlGiftServices services) {
    Script::Say(overlay, *localization, "BYD-Equipping-Hats-FTUE-New");
    co_await Script::Tap(overlay);
    co_await GiveWithInteractionOpen(overlay, std::move(services));
}

Runtime::Task<void> PlayGiveBlackPearlsImproved(Script::Overlay overlay, GiveHatStepsLocalization localization,
                                                BlackPearlGiftServices services) {
    Script::Say(overlay, *localization, "HatShop-FTUE-BuyHat");
    co_await Runtime::Delay(GiveBlackPearlsStepImproved::LINE_MILLISECONDS);
    co_await GiveWithInteractionOpen(overlay, std::move(services));
}

}  // namespace

Runtime::Task<void> GiveFocusedHatPrice(BlackPearlGiftServices services) {
    const std::string setId = services.CostumeConfiguration->GetConfiguration().HatShopFtueFocusedHatSetId;
    const int32_t price = services.Costumes->GetPrice(setId);

    // The factory gets the type as its enum name, "BlackPearl", and the amount as a boxed int32_t,
    // for example 20000; whoever reads the amount has to unbox that same type.
    Rewards::RewardData description;
    description.insert_or_assign(Rewards::RewardDataKeys::RewardType,
                                 Rewards::Box(Runtime::EnumToString(GiveHatStepsModels::RewardType::BlackPearl)));
    description.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(price));
    Rewards::RewardPtr reward =
        services.RewardFactory->CreateReward(description, GiveHatStepsModels::RewardSource::HatShop);
    // A null reward becomes an error here, before anything is passed to the reward system.
    if (!reward)
        throw Runtime::InvalidOperationException("The black pearls for the hat set " + setId +
                                                 " could not be created.");

    Rewards::RewardList rewards{std::move(reward)};
    // The empty braces stand for no callbacks and the nullptr for no source info; the final true
    // asks for the reward to be registered.
    Runtime::Task<void> handout = services.RewardSystem->GiveRewardsAsync(
        std::move(rewards), GiveHatStepsModels::RewardSource::HatShop, {}, BLACK_PEARLS_RENDER_QUEUE, nullptr, true);
    co_await handout;
}

GiveBlackPearlsStep::GiveBlackPearlsStep(GiveHatStepsLocalization localization, BlackPearlGiftServices services)
    : m_localization(std::move(localization)), m_services(std::move(services)) {
    CheckGiftServices(m_localization, m_services);
}

// Not a coroutine itself: it copies the shared pointers into the one it starts, so the run can go
// on after the step object has been released.
Runtime::Task<void> GiveBlackPearlsStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayGiveBlackPearls(std::move(toolkit), m_localization, m_services);
}

GiveBlackPearlsStepImproved::GiveBlackPearlsStepImproved(GiveHatStepsLocalization localization,
                                                         BlackPearlGiftServices services)
    : m_localization(std::move(localization)), m_services(std::move(services)) {
    CheckGiftServices(m_localization, m_services);
}

Runtime::Task<void> GiveBlackPearlsStepImproved::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) {
    return PlayGiveBlackPearlsImproved(std::move(toolkit), m_localization, m_services);
}

Runtime::Task<void> BuyHatStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit>) { return Runtime::CompletedTask(); }

Runtime::Task<void> BuyHatStepImproved::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit>) {
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::HatShop::Ftue
