#pragma once
// What the backend session controller reads of and hands to the clans, home and social
// subsystem: the mailbox's segment groups and messages, the player's clan and the clan-chest
// products. That subsystem implements and binds them.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/clans/Clan.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/mailbox/Message.h"

namespace Brask::Tezra::Social {

class IMailboxSessionData {
public:
    virtual ~IMailboxSessionData() = default;
    virtual std::vector<std::string> SegmentGroups() = 0;
    virtual void SetMessages(std::vector<GameServer::Common::Models::Mailbox::Message> messages) = 0;
};

class IClanSessionData {
public:
    virtual ~IClanSessionData() = default;
    // The player's clan; none without one.
    virtual std::optional<Runtime::Guid> ClanId() = 0;
    virtual void SetClanChests(std::vector<GameServer::Common::Models::Clans::ClanChestProduct> clanChests) = 0;
};

// The clan controller's read of one clan, as the backend cache fetches it.
class IClanInfoSource {
public:
    virtual ~IClanInfoSource() = default;
    virtual Runtime::Task<Online::HttpResponse<GameServer::Common::Models::Clans::Clan>> GetClanInfoAsync(
        Runtime::Guid clanId) = 0;
};

}  // namespace Brask::Tezra::Social
