/*
 * Keeps the evolution confirmation as readable state, one slot per tier, instead of drawing it.
 * Both mutators reach their slot through At, which shares the range check of Get, so a tier
 * without a slot throws before anything is written. The factory hands out a fresh view per call,
 * and the installer registers that factory for the container.
 */
#include "client/EventShopEvolutionMannequins.h"

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Wirework {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

void EventShopEvolutionMannequins::ActivateMannequinComponent(const Costumes::CostumePartId& part,
                                                              CostumeEvolutionTier mannequinTier,
                                                              const std::string& flockPowerMultiplierText,
                                                              CostumeEvolutionTier targetTier) {
    Mannequin& mannequin = At(mannequinTier);
    mannequin.Active = true;
    mannequin.Part = part;
    // With a target tier of index 2, activating the slots 0 and 1 darkens them, while slot 2
    // becomes the target and stays bright.
    mannequin.IsTarget = mannequinTier == targetTier;
    mannequin.Darkened = !mannequin.IsTarget;
    mannequin.FlockPowerText = flockPowerMultiplierText;
    mannequin.FlockPowerShown = true;
}

// Clears just the flag. The text stays stored until the next activation of the tier, which
// replaces it and shows it again.
void EventShopEvolutionMannequins::HideEvolutionFlockpower(CostumeEvolutionTier tier) {
    At(tier).FlockPowerShown = false;
}

const EventShopEvolutionMannequins::Mannequin& EventShopEvolutionMannequins::Get(CostumeEvolutionTier tier) const {
    // The tier's numeric value is the slot index: of three slots 0 to 2 pass, while -1 or 3
    // throws. The test runs on the signed value, before the cast to size_t would turn -1 into a
    // huge index.
    const auto index = static_cast<int32_t>(tier);
    if (index < 0 || index >= static_cast<int32_t>(m_mannequins.size()))
        throw Runtime::ArgumentOutOfRangeException("tier", "No mannequin for tier " + Runtime::EnumToString(tier));
    return m_mannequins[static_cast<size_t>(index)];
}

EventShopEvolutionMannequins::Mannequin& EventShopEvolutionMannequins::At(CostumeEvolutionTier tier) {
    // Borrows the range check of Get; the cast removes the const that this line itself added.
    return const_cast<Mannequin&>(static_cast<const EventShopEvolutionMannequins&>(*this).Get(tier));
}

std::shared_ptr<Events::IEventShopEvolutionConfirmationView> EventShopEvolutionMannequinsFactory::Create(
    Engine::Transform*, int32_t) {
    // The parent and the render queue are ignored, as the state has no scene object to attach or
    // sort.
    return std::make_shared<EventShopEvolutionMannequins>();
}

void EventShopEvolutionMannequinsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<EventShopEvolutionMannequinsFactory>(Runtime::DI::Lifetime::Singleton)
        .As<Events::IEventShopEvolutionConfirmationViewFactory>();
}

}  // namespace Brask::Tezra::Wirework
