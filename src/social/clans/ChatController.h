#pragma once
// The player's clan chat: polls the chat service for messages newer than the newest one held,
// merges them into one list ordered by server time (equal times keep their arrival order)
// without duplicates, counts the new messages of other members as unread, and keeps the
// player's own sent messages as pending until a poll brings them back. The chat views listen to
// its notifications, each of which starts with a handler that does nothing.
//
// Chat is loaded for one clan at a time (the cached clan). The clan controller is reached when
// first used: it needs this controller in turn.
//
// Main thread only. A poll and a clan-switch fetch may overlap; each merge drops messages it
// holds already, so a message received twice is added once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TezraServerConfiguration.h"
#include "runtime/Event.h"
#include "runtime/di/LateResolve.h"
#include "runtime/tasks/Task.h"
#include "server/client/rest/ClanServices.h"

namespace Brask::Tezra::Backend::Session {
class BackendCache;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Social {

class ClanController;

using ChatMessage = GameServer::Common::Models::Clans::ChatMessage;

class ChatController final {
public:
    using ServerConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>;

    // The poll interval used when the configured one is 0 or less.
    static constexpr int32_t DefaultPollIntervalInSeconds = 10;

    struct Services {
        std::shared_ptr<Online::IChatService> ChatService;
        std::shared_ptr<Player::BackendPlayers::IBackendPlayerProvider> BackendPlayer;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Backend::Session::BackendCache> BackendCache;
        std::shared_ptr<ServerConfigurationProvider> ServerConfiguration;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        Runtime::DI::LateService<ClanController> Clans;
    };

    // ArgumentNullException for a missing chat service or event bus.
    explicit ChatController(Services services);
    ~ChatController();
    ChatController(const ChatController&) = delete;
    ChatController& operator=(const ChatController&) = delete;

    // (new messages in arrival order, unread count); raised after every non-empty answer.
    Runtime::Event<const std::vector<ChatMessage>&, int32_t> OnNewChatMessages;
    Runtime::Event<const ChatMessage&> OnAddPendingMessage;
    Runtime::Event<const ChatMessage&> OnRemovePendingMessage;
    Runtime::Event<> OnChatCleared;
    Runtime::Event<> OnRecievedProfanityMessage;

    // Stores the flag and starts following the backend player record; once.
    void Initialize(bool isChatEnabled);
    bool IsChatEnabled() const { return m_isChatEnabled; }

    // Fetches and merges what is newer than the newest held message. A transport failure is
    // logged and swallowed; any other error faults the task.
    Runtime::Task<void> GetChatMessagesAsync(Runtime::Guid clanId);
    // Sends to the cached clan's chat (InvalidOperationException without one). A refusal whose
    // text is the server's error record reaches `onFail` (a profanity refusal also raises
    // OnRecievedProfanityMessage); a refusal text that is not JSON faults the task.
    Runtime::Task<void> SetChatMessageAsync(std::string message, std::function<void()> onSuccess = {},
                                            std::function<void(const Online::DetailedErrorResponse&)> onFail = {});
    // Never ends by itself: fetches while chat can run, then waits the configured interval; it
    // stops with the component that started it.
    Engine::Routine PollChat();

    void AddNewMessages(std::vector<ChatMessage> messages);
    // Time of the last held message, 0 when none is held.
    int64_t GetLastMessageTime() const;
    // "Leader", "Co-Leader", or "Member" (also for a sender outside the member list).
    std::string GetMemberRoleForMessage(const ChatMessage& message);
    bool CanChat();
    // Empties the messages, pending messages and name cache and raises OnChatCleared; the cached
    // clan and the newest time stay.
    void Reset();

    const std::vector<ChatMessage>& ChatMessages() const { return m_chatMessages; }
    const std::vector<ChatMessage>& PendingMessages() const { return m_pendingMessages; }
    const std::optional<Runtime::Guid>& CachedClanId() const { return m_cachedClanId; }

private:
    void OnPlayerUpdated(const Player::BackendPlayers::BackendPlayerUpdatedArgs& args);
    // The configured interval, or the default (logged once) when it is 0 or less.
    int32_t PollIntervalInSeconds();
    std::shared_ptr<ClanController> Clans();
    std::string LocalPlayerId() const;
    void Log(const std::string& message) const;

    Services m_services;
    std::vector<ChatMessage> m_chatMessages;
    std::vector<ChatMessage> m_pendingMessages;
    std::unordered_map<std::string, std::string> m_memberNameCache;
    std::optional<Runtime::Guid> m_cachedClanId;
    int64_t m_latestReceivedMsgTime = 0;
    bool m_isChatEnabled = false;
    bool m_warnedAboutInterval = false;
    GameStates::EventHandlerKey m_playerHandler = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::Social
