#pragma once
// Conversions between the game server's mailbox records and the mailbox's own messages.
//
// A server message's sender and attachments carry JSON text of their own; none of it is trusted:
// a sender that does not read becomes an empty signature, a reward that does not convert leaves
// the whole message out, and a go-to or picture that does not read is skipped (logged). No error
// of that text leaves these functions.
//
// Main thread only.

#include <optional>

#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/core/RewardData.h"
#include "server/model/mailbox/Message.h"
#include "server/model/rewards/Reward.h"
#include "social/mailbox/MailboxMessages.h"

namespace Brask::Tezra::Mailbox {

class MailboxExtensions {
public:
    MailboxExtensions() = delete;

    // False when a reward attachment gives no reward dictionary: the message is to be left out.
    static bool TryConvertToClientModel(const GameServer::Common::Models::Mailbox::Message& msg,
                                        MailboxMessage& message,
                                        Rewards::IRewardConfigurationConverter& rewardConverter);
    // The server record to consume: header, body, sender and the rewards, go-tos and picture
    // addresses; downloaded pictures stay behind. RewardsProcessed is false.
    static GameServer::Common::Models::Mailbox::Message ToMessage(const MailboxMessage& message);
    // With the feather swap and the mutable amount excluded, reward replacement events not
    // ignored; none when the reward does not convert (or its converter throws, logged).
    static std::optional<Rewards::RewardData> GetRewardConfiguration(
        const GameServer::Common::Models::Rewards::Reward& reward, Rewards::IRewardConfigurationConverter& converter);
};

}  // namespace Brask::Tezra::Mailbox
