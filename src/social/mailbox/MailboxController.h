#pragma once
// The player's mailbox: the messages of the last non-empty list the server sent (converted, those
// whose reward does not convert left out), whether any is unread, the player's segment groups, the
// picture downloads and the consume of a message on the game server.
//
// The messages arrive with the session refresh (SetMessages) or through Refresh. An empty list
// never clears the box. Refresh never fails: an unsuccessful answer is logged and passed on as an
// empty successful one, leaving the messages as they were. Consuming does not mark the message:
// the screens do.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/ports/social/SessionSocialData.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/routines/Routine.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/mailbox/MailboxRequests.h"
#include "social/mailbox/MailboxMessages.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Gateway::Clients {
class IMailboxClient;
}
namespace Brask::Tezra::Player {
class PNGTextureImageCache;
}
namespace Brask::Tezra::Rewards {
class IRewardConfigurationConverter;
}

namespace Brask::Tezra::Mailbox {

class IMailboxService;

class MailboxController final : public IMailboxMessagesController, public Social::IMailboxSessionData {
public:
    using TweakDataProvider = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    using Interfaces = std::tuple<IMailboxController, IMailboxMessagesController, Social::IMailboxSessionData>;

    struct Services {
        // Taken at each use.
        std::function<std::shared_ptr<IMailboxService>()> Service;
        std::function<std::shared_ptr<Gateway::Clients::IMailboxClient>()> ConsumeClient;
        std::function<std::shared_ptr<Rewards::IRewardConfigurationConverter>()> RewardConverter;
        std::shared_ptr<TweakDataProvider> TweakData;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        // Made with the controller when none is given.
        std::shared_ptr<Player::PNGTextureImageCache> ImageCache;
    };

    // ArgumentNullException without a service, consume client, reward converter, tweak data or
    // logger.
    explicit MailboxController(Services services);

    // Takes the groups from the tuning data and starts the picture downloader.
    void Initialize();

    bool HasUnreadMessages() override;
    std::vector<std::shared_ptr<MailboxMessage>> MailboxMessages() override { return m_messages; }
    std::string CombinedGroupIdentifiers() override { return m_combinedGroupIdentifiers; }
    Runtime::Task<void> ConsumeMessageAsync(std::shared_ptr<MailboxMessage> message) override;

    std::vector<std::string> SegmentGroups() override { return m_groupIdentifiers; }
    void SetMessages(std::vector<GameServer::Common::Models::Mailbox::Message> messages) override;

    const std::vector<std::string>& GroupIdentifiers() const { return m_groupIdentifiers; }
    // Also sets the combined groups: joined with ",".
    void SetGroupIdentifiers(std::vector<std::string> groups);
    bool HasRefreshedSuccessfullyOnce() const { return m_hasRefreshedSuccessfullyOnce; }

    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Mailbox::GetMessagesResponse>> Refresh();
    // For each message, its first picture address (https only; plain http only on the loopback
    // host): waits for the image cache and adds the picture as an attachment when it arrived.
    Engine::Routine DownloadImageAttachments();

private:
    Services m_services;
    std::vector<std::string> m_groupIdentifiers;
    std::string m_combinedGroupIdentifiers;
    bool m_hasRefreshedSuccessfullyOnce = false;
    std::vector<std::shared_ptr<MailboxMessage>> m_messages;
};

}  // namespace Brask::Tezra::Mailbox
