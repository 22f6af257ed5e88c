/*
 * Reads the hat-coin balance from the player resources and adds it to the analytics fields as a
 * decimal string.
 */
#include "costumes/costume_chest/CostumeChestPlayerStateAnalytics.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::CostumeChest {

CostumeChestPlayerStateAnalytics::CostumeChestPlayerStateAnalytics(
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>
        playerResourceRepository)
    : m_playerResourceRepository(std::move(playerResourceRepository)) {
    if (!m_playerResourceRepository) throw Runtime::ArgumentNullException("playerResourceRepository");
}

void CostumeChestPlayerStateAnalytics::AddFields(Analytics::AnalyticsFields& fields) {
    int64_t amount = 0;
    // A failed read is logged and goes no further, so it does not stop the rest of the record from
    // being built. The amount then stays 0, as it does for a resource that is null.
    try {
        if (auto resource = m_playerResourceRepository->Get("DuplicateCostumeCoins")) amount = resource->Amount();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[CostumeChestPlayerStateAnalytics] The hat-coin balance was not read: ") +
                                error.what());
    }
    // Added in either case, so a reported "0" can also mean that the read failed.
    fields.Add("current_hatcoins", std::to_string(amount));
}

}  // namespace Brask::Tezra::CostumeChest
