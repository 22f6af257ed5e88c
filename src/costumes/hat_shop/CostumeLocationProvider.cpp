/*
 * Builds a set of flags telling where a hat can be had: the hat shop is always in it, and each
 * further source adds its flag when its own test passes. The tests do not depend on one another's
 * results, and each puts its question to the collaborators given at construction. The answer is
 * worked out anew on every call and not stored here.
 */
#include "costumes/hat_shop/CostumeLocationProvider.h"

#include <algorithm>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "costumes/CostumeController.h"
#include "costumes/hat_shop/AdventureHatEventProvider.h"
#include "costumes/hat_shop/ArenaShopLocationHandler.h"
#include "costumes/hat_shop/HatsInEventShopProvider.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/screens/GachaServices.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/IEventConfiguration.h"
#include "store/shop/EventShopHelper.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

CostumeLocationProvider::CostumeLocationProvider(
    std::shared_ptr<Costumes::CostumeController> costumes, std::shared_ptr<IHatsInEventShopProvider> hatsInEventShop,
    std::shared_ptr<EventCurrencyConfigurationProvider> eventCurrencyConfiguration,
    std::shared_ptr<IArenaShopLocationHandler> arenaShop, std::shared_ptr<Rewards::Screens::IGachaController> gachas,
    std::shared_ptr<AdventureHatEventProvider> adventures)
    : m_costumes(std::move(costumes)),
      m_hatsInEventShop(std::move(hatsInEventShop)),
      m_eventCurrencyConfiguration(std::move(eventCurrencyConfiguration)),
      m_arenaShop(std::move(arenaShop)),
      m_gachas(std::move(gachas)),
      m_adventures(std::move(adventures)) {
    // All six are required because a single GetCostumeLocationType call can reach every one of
    // them; a missing one is reported here instead of during a lookup.
    if (!m_costumes) throw Runtime::ArgumentNullException("costumes");
    if (!m_hatsInEventShop) throw Runtime::ArgumentNullException("hatsInEventShop");
    if (!m_eventCurrencyConfiguration) throw Runtime::ArgumentNullException("eventCurrencyConfiguration");
    if (!m_arenaShop) throw Runtime::ArgumentNullException("arenaShop");
    if (!m_gachas) throw Runtime::ArgumentNullException("gachas");
    if (!m_adventures) throw Runtime::ArgumentNullException("adventures");
}

CostumeLocationType CostumeLocationProvider::GetCostumeLocationType(const Costumes::CostumePartId& partId) {
    // Every test runs, even after an earlier one has passed: the flags name every source.
    CostumeLocationType location = CostumeLocationType::HatShop;
    // A part that passes only the arena and gacha tests ends as HatShop, ArenaShop and Gacha
    // combined. An exception from one test ends the call, so no partial set is returned.
    if (IsArenaShopCostume(partId)) location |= CostumeLocationType::ArenaShop;
    if (IsEventCostume(partId)) location |= CostumeLocationType::EventShop;
    if (IsTofCostume(partId)) location |= CostumeLocationType::TofCostume;
    if (IsAqbCostume(partId)) location |= CostumeLocationType::AqbCostume;
    if (IsSagaCostume(partId)) location |= CostumeLocationType::SagaCostume;
    if (IsAvailableInGacha(partId)) location |= CostumeLocationType::Gacha;
    if (IsAvailableInAdventure(partId)) location |= CostumeLocationType::Adventure;
    return location;
}

bool CostumeLocationProvider::IsArenaShopCostume(const Costumes::CostumePartId& partId) {
    return m_arenaShop->IsCostumePartAvailableOnArena(partId);
}

bool CostumeLocationProvider::IsEventCostume(const Costumes::CostumePartId& partId) {
    // While currency events are not allowed, the event shop's hat list is not read at all.
    if (!m_eventCurrencyConfiguration->GetConfiguration().AllowCurrencyEvent) return false;
    return ::EventShopHelper::MatchingHatInShopItems(m_hatsInEventShop->Get(), partId);
}

// True when the running event is for the part's set and its drop list names the part's bird with a
// floor. With no event, no configuration, another set or no drop list the answer is false.
bool CostumeLocationProvider::IsTofCostume(const Costumes::CostumePartId& partId) {
    Events::LiveEventPtr event = m_costumes->GetRunningTOFCostumeEvent();
    if (!event) return false;
    auto configuration =
        event->ToEvent<GameServer::Common::Models::Events::ITOFCostumeEventConfiguration>().Configuration();
    if (!configuration || configuration->HatSetId() != partId.SetId) return false;
    if (!configuration->HatDropInfos()) return false;
    const auto& drops = *configuration->HatDropInfos();
    // Finds the first entry for the bird only: if that one has no floor, a later entry for the
    // same bird does not count.
    auto drop =
        std::find_if(drops.begin(), drops.end(), [&partId](const auto& info) { return info.BirdId == partId.BirdId; });
    // The end test must come first, since reading Floor needs a found entry. Floor is tested for
    // presence and not for its value, so a floor of 0 counts.
    return drop != drops.end() && drop->Floor.has_value();
}

// Goes by the set's tier alone, without looking at the bird or at any running event. The arena
// handler asks for the same tier on its unforced path, so a part that passes there carries both
// flags.
bool CostumeLocationProvider::IsAqbCostume(const Costumes::CostumePartId& partId) {
    return m_costumes->GetTierIdByCostumeName(partId.SetId) ==
           GameServer::Common::Models::Costumes::CostumeTierId::Vaunty;
}

// Asks by set id, so every bird's part of a set gets the same answer.
bool CostumeLocationProvider::IsSagaCostume(const Costumes::CostumePartId& partId) {
    return m_costumes->IsSagaCostume(partId.SetId);
}

bool CostumeLocationProvider::IsAvailableInGacha(const Costumes::CostumePartId& partId) {
    return m_gachas->IsCostumeIdAvailableInAnyGacha(partId);
}

bool CostumeLocationProvider::IsAvailableInAdventure(const Costumes::CostumePartId& partId) {
    // Needed only to receive the event found; the flag depends on the answer alone, so the event
    // is dropped.
    Events::LiveEventPtr event;
    return m_adventures->TryGetAvailableEvent(partId, event);
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
