#pragma once
// Hands a list of resource quantities to a player in one go. A legacy
// quantity is handed out by the composite distributor's own means; for any
// other the composite distributor makes a deposit transaction (or none), and
// all deposits run, after the withdrawals that pay for them, as one range
// through the transaction handler, so payment and goods are applied together.
//
// The quantities are handled one after the other. A failure of the
// composite distributor or the handler ends the distribution with it;
// legacy quantities already handed out stay handed out.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/resources/commons/transactions/MultiResourceTransactionHandler.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/resources/PlayerId.h"
#include "server/model/resources/ResourceQuantity.h"

namespace Brask::Tezra::Resources::Commons::Distribution {

using PlayerId = ::Brask::Tezra::GameServer::PlayerId;
using ResourceQuantity = ::Brask::Game::Commons::Resources::ResourceQuantity;
using ResourceTransaction = ::Brask::Game::Commons::Resources::Transactions::ResourceTransaction;
using PlayerResourceSequence = ::Brask::Game::Commons::Resources::Transactions::PlayerResourceSequence;

class ICompositeExchangeResourceDistributor {
public:
    virtual ~ICompositeExchangeResourceDistributor() = default;
    virtual Runtime::Task<bool> IsLegacyResourceAsync(ResourceQuantity resourceQuantity) = 0;
    // None when no deposit is to be made.
    virtual Runtime::Task<std::optional<ResourceTransaction>> TryCreateResourceDepositTransactionAsync(
        PlayerId playerId, ResourceQuantity resourceQuantity) = 0;
    virtual Runtime::Task<bool> DistributeLegacyResourceAsync(PlayerId playerId, ResourceQuantity resourceQuantity) = 0;
};

// One specialised distributor.
class IExchangeResourceDistributor {
public:
    virtual ~IExchangeResourceDistributor() = default;
    virtual Runtime::Task<bool> IsLegacyResourceAsync(ResourceQuantity resourceQuantity) = 0;
    virtual Runtime::Task<ResourceTransaction> CreateDepositTransactionAsync(PlayerId playerId,
                                                                             ResourceQuantity resourceQuantity) = 0;
    virtual Runtime::Task<bool> CanDistributeAsync(ResourceQuantity resourceQuantity) = 0;
    virtual Runtime::Task<bool> DistributeLegacyResourceAsync(PlayerId playerId, ResourceQuantity resourceQuantity) = 0;
};

class DistributeExchangeResourceException : public Runtime::Exception {
public:
    DistributeExchangeResourceException(std::string message, std::exception_ptr inner)
        : Runtime::Exception(std::move(message), inner) {}
    const char* TypeName() const noexcept override { return "DistributeExchangeResourceException"; }
};

class ResourceDistributor {
public:
    ResourceDistributor(std::shared_ptr<ICompositeExchangeResourceDistributor> distributor,
                        std::shared_ptr<Transactions::MultiResourceTransactionHandler> transactionHandler);
    virtual ~ResourceDistributor() = default;

    // ArgumentNullException "resourceQuantities" for an absent list. The
    // affected player resources; an empty sequence when nothing was to run.
    virtual Runtime::Task<PlayerResourceSequence> DistributeAsync(
        PlayerId playerId, std::optional<std::vector<ResourceQuantity>> resourceQuantities);
    // One quantity paid for by one withdrawal. ArgumentNullException
    // "distributionResourceQuantity" or "withdrawalTransaction".
    virtual Runtime::Task<PlayerResourceSequence> DistributeExchangeAsync(
        PlayerId playerId, std::optional<ResourceQuantity> distributionResourceQuantity,
        std::optional<ResourceTransaction> withdrawalTransaction);

private:
    Runtime::Task<PlayerResourceSequence> DistributeInternalAsync(
        PlayerId playerId, std::optional<std::vector<ResourceQuantity>> resourceQuantities,
        std::vector<ResourceTransaction> withdrawals);

    std::shared_ptr<ICompositeExchangeResourceDistributor> m_distributor;
    std::shared_ptr<Transactions::MultiResourceTransactionHandler> m_transactionHandler;
};

}  // namespace Brask::Tezra::Resources::Commons::Distribution
