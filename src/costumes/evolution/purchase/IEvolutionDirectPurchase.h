#pragma once
// Buying a hat part's next evolution with black pearls, as the hat shop offers it: whether the
// upgrade may be offered and at what price (the data provider), the confirmation popup that
// spends the pearls and hands out the evolution (the presenter), and the factory that builds a
// new presenter or data provider on every call.
//
// Main thread only. Whoever asks the factory owns what it returns; a presenter serves one
// confirmation at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardSource.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes::Evolution {

enum class EvolutionDirectPurchaseAvailability : int32_t { Allowed = 0, Locked = 1, Unavailable = 2 };
TEZRA_ENUM(EvolutionDirectPurchaseAvailability, Allowed, Locked, Unavailable)

class IEvolutionDirectPurchaseDataProvider {
public:
    virtual ~IEvolutionDirectPurchaseDataProvider() = default;

    // Unavailable unless the set's tier sells evolutions, the part is owned below its highest
    // released tier; then Allowed when every core bird owns its part of the set at the part's
    // tier or higher, else Locked.
    virtual EvolutionDirectPurchaseAvailability GetPurchaseAvailability(
        const ::Brask::Tezra::Costumes::CostumePartId& part) const = 0;
    // The owned tier + 1 (an unowned part counts as Basic); InvalidOperationException when the
    // highest released tier is owned.
    virtual ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier
    GetRequiredEvolutionLevelForNextEvolution(const ::Brask::Tezra::Costumes::CostumePartId& part) const = 0;
    // The black pearls of the next evolution; InvalidOperationException for a part not owned,
    // fully upgraded or of a tier that sells no evolution.
    virtual int32_t GetPrice(const ::Brask::Tezra::Costumes::CostumePartId& part) const = 0;
    // Whether the set's tier sells evolutions at all.
    virtual bool IsDirectPurchaseAvailable(const std::string& costumeId) const = 0;
};

class IEvolutionDirectPurchasePresenter {
public:
    virtual ~IEvolutionDirectPurchasePresenter() = default;

    // Shows the confirmation; the task answers true when the part was upgraded, false when the
    // player closed the popup, the purchase failed or the popup went without an answer.
    // InvalidOperationException "Last show operation is still in progress" while one is open.
    virtual Runtime::Task<bool> ShowConfirmation(
        ::Brask::Tezra::Costumes::CostumePartId part, int32_t price,
        ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource rewardSource) = 0;
};

class IEvolutionDirectPurchaseFactoryAdapter {
public:
    virtual ~IEvolutionDirectPurchaseFactoryAdapter() = default;

    // A new presenter over a new, hidden confirmation popup.
    virtual std::shared_ptr<IEvolutionDirectPurchasePresenter> CreatePurchasePresenter() = 0;
    virtual std::shared_ptr<IEvolutionDirectPurchaseDataProvider> CreatePurchaseDataProvider() = 0;
};

}  // namespace Brask::Tezra::Costumes::Evolution
