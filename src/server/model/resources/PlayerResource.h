#pragma once
// A player's balance of one resource. Balances change only through resource
// transactions; the handler that executes them attaches the executed
// transactions to the balances it hands back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "server/model/resources/ResourceTransaction.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

// The four balance fields. The recharge, cap and reset rules work on any
// implementation that is also a repository item (CreatedAt, ModifiedAt).
class IPlayerResource {
public:
    virtual ~IPlayerResource() = default;

    virtual Runtime::Guid PlayerId() const = 0;
    virtual void SetPlayerId(Runtime::Guid value) = 0;
    virtual std::string ResourceId() const = 0;
    virtual void SetResourceId(std::string value) = 0;
    virtual int64_t Amount() const = 0;
    virtual void SetAmount(int64_t value) = 0;
    // UTC; the moment up to which recharge steps have been counted.
    virtual std::optional<Runtime::DateTime> LastRecharge() const = 0;
    virtual void SetLastRecharge(std::optional<Runtime::DateTime> value) = 0;
};

class PlayerResource : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid>,
                       public IPlayerResource {
public:
    PlayerResource() = default;

    Runtime::Guid PlayerId() const override { return m_playerId; }
    void SetPlayerId(Runtime::Guid value) override { m_playerId = value; }
    std::string ResourceId() const override { return m_resourceId; }
    void SetResourceId(std::string value) override { m_resourceId = std::move(value); }
    int64_t Amount() const override { return m_amount; }
    void SetAmount(int64_t value) override { m_amount = value; }
    std::optional<Runtime::DateTime> LastRecharge() const override { return m_lastRecharge; }
    void SetLastRecharge(std::optional<Runtime::DateTime> value) override { m_lastRecharge = value; }

    // The executed transactions that produced this state; absent unless the
    // transaction handler attached them.
    std::optional<std::vector<Resources::Transactions::ResourceTransaction>> Transactions;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v("PlayerId", s.PlayerResource::m_playerId);
        v("ResourceId", s.PlayerResource::m_resourceId);
        v("Amount", s.PlayerResource::m_amount);
        v("LastRecharge", s.PlayerResource::m_lastRecharge);
        v("Transactions", s.Transactions);
    }

private:
    Runtime::Guid m_playerId;
    std::string m_resourceId;
    int64_t m_amount = 0;
    std::optional<Runtime::DateTime> m_lastRecharge;
};
TEZRA_JSON_RECORD(PlayerResource);

}  // namespace Brask::Game::Commons::Resources::PlayerResources
