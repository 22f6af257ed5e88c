/*
 * Keeps the local copy of a clan's chat: it fetches messages, merges them by id into a list sorted
 * by time, sends new ones and tells listeners what changed. Initialize comes first; it subscribes
 * to player updates, which choose the clan whose chat is held and start the first fetch. PollChat
 * then repeats the fetch, asking from the time of the last message held. A sent message waits in
 * the pending list until a fetch brings back the same id. The requests are coroutines that can
 * outlast the controller, so they check a weak reference after each wait before touching any
 * member.
 */
#include "social/clans/ChatController.h"

#include <algorithm>

#include "backend/session/BackendCache.h"
#include "bootstrap/commons/async/TaskExtensions.h"
#include "bootstrap/commons/json/JsonHelper.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpMessageHandler.h"
#include "social/clans/ClanController.h"

namespace Brask::Tezra::Social {

// The checks read the member because the argument has already been moved from. Only these two
// services are required; the code below tests each of the others before using it.
ChatController::ChatController(Services services) : m_services(std::move(services)) {
    if (!m_services.ChatService) throw Runtime::ArgumentNullException("chatService");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
}

// The handler captures a bare this pointer, so it must be removed before the object goes away.
// Destroying m_alive afterwards makes the weak references held by running requests expire.
ChatController::~ChatController() {
    *m_alive = false;
    if (m_playerHandler) {
        m_services.EventManager->RemoveHandler<Player::BackendPlayers::BackendPlayerUpdatedArgs>(m_playerHandler);
    }
}

// May be called again to switch the chat on or off: the flag is updated each time, but the handler
// is registered once, so an update is not handled twice.
void ChatController::Initialize(bool isChatEnabled) {
    m_isChatEnabled = isChatEnabled;
    if (m_playerHandler) return;
    m_playerHandler = m_services.EventManager->RegisterHandler<Player::BackendPlayers::BackendPlayerUpdatedArgs>(
        std::function<void(const Player::BackendPlayers::BackendPlayerUpdatedArgs&)>(
            [this](const Player::BackendPlayers::BackendPlayerUpdatedArgs& args) { OnPlayerUpdated(args); }));
}

std::shared_ptr<ClanController> ChatController::Clans() { return m_services.Clans ? m_services.Clans() : nullptr; }

// Gives an empty string when there is no provider, no player or no player id yet.
std::string ChatController::LocalPlayerId() const {
    if (!m_services.BackendPlayer || !m_services.BackendPlayer->Player()) return std::string();
    return m_services.BackendPlayer->Player()->PlayerId.value_or(std::string());
}

void ChatController::Log(const std::string& message) const {
    if (m_services.Logger) {
        m_services.Logger->Log(message);
    } else {
        Engine::Debug::Log(message);
    }
}

// The weak reference is taken before the wait, because afterwards this may be gone. A failed
// request is logged and ends the fetch normally, so the caller sees no error and the list stays as
// it was.
Runtime::Task<void> ChatController::GetChatMessagesAsync(Runtime::Guid clanId) {
    std::weak_ptr<bool> alive = m_alive;
    std::vector<ChatMessage> received;
    try {
        received = co_await m_services.ChatService->GetChatMessages(clanId, GetLastMessageTime());
    } catch (const Runtime::Net::HttpRequestException& error) {
        if (!alive.expired()) Log("[ChatController] Fetching the clan chat failed: " + error.Message());
        co_return;
    }
    if (alive.expired()) co_return;
    AddNewMessages(std::move(received));
}

// Merges a batch in steps: drop the messages already held, count the unread ones, settle the
// pending ones, sort, then tell the listeners. An empty batch changes nothing and raises no event.
void ChatController::AddNewMessages(std::vector<ChatMessage> messages) {
    if (messages.empty()) return;
    if (m_services.BackendCache) {
        std::vector<std::string> senders;
        senders.reserve(messages.size());
        for (const ChatMessage& message : messages) senders.push_back(message.PlayerId);
        // Only warms the cache of names and profiles; the answer is not needed here.
        m_services.BackendCache->TryGetPlayers(
            &senders, [](const auto&) {}, [](const auto&) {});
    }

    // Checks each message against both the stored list and this batch, so an id that comes twice
    // in one answer is added once. The sender ids were copied above, before messages are moved out
    // here.
    std::vector<ChatMessage> fresh;
    for (ChatMessage& message : messages) {
        const auto held = [&message](const ChatMessage& known) { return known.MessageId == message.MessageId; };
        if (std::any_of(m_chatMessages.begin(), m_chatMessages.end(), held)) continue;
        if (std::any_of(fresh.begin(), fresh.end(), held)) continue;
        fresh.push_back(std::move(message));
    }

    const std::string localId = LocalPlayerId();
    int32_t unread = 0;
    for (const ChatMessage& message : fresh) {
        // The limit is the latest time before this batch, as it is updated after the loop. With a
        // limit of 100, messages from others at 90 and 120 and one's own at 130 give one unread.
        // In the first batch the limit is 0, so old history does not count as unread.
        if (m_latestReceivedMsgTime != 0 && message.Time > m_latestReceivedMsgTime && message.PlayerId != localId) {
            ++unread;
        }
        m_chatMessages.push_back(message);
        auto pending =
            std::find_if(m_pendingMessages.begin(), m_pendingMessages.end(),
                         [&message](const ChatMessage& sent) { return sent.MessageId == message.MessageId; });
        // The server has returned a message sent from here: it is now in the main list, so its
        // pending entry goes.
        if (pending != m_pendingMessages.end()) {
            m_pendingMessages.erase(pending);
            OnRemovePendingMessage.Raise(message);
        }
    }
    // Stable: messages of equal time keep the order they arrived in.
    std::stable_sort(m_chatMessages.begin(), m_chatMessages.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.Time < b.Time; });
    // The list cannot be empty here: a batch with messages either added some or held only known
    // ones. The event below is raised even when nothing was new, with an empty list and zero
    // unread.
    m_latestReceivedMsgTime = m_chatMessages.back().Time;
    OnNewChatMessages.Raise(fresh, unread);
}

// The text and the callbacks are taken by value because the callbacks are used after the wait. A
// stored message goes to the pending list and not to the main one; the next fetch that returns its
// id moves it over. A refusal that can be read reaches onFail, while an empty error record is only
// logged.
Runtime::Task<void> ChatController::SetChatMessageAsync(
    std::string message, std::function<void()> onSuccess,
    std::function<void(const Online::DetailedErrorResponse&)> onFail) {
    if (!m_cachedClanId) throw Runtime::InvalidOperationException("There is no clan chat to send to.");
    std::weak_ptr<bool> alive = m_alive;
    GameServer::Common::Models::Clans::MessageRequest request;
    request.Message = std::move(message);
    ChatMessage stored;
    try {
        stored = co_await m_services.ChatService->SetChatMessage(*m_cachedClanId, request);
    } catch (const Runtime::Net::HttpRequestException& error) {
        // The chat service writes the server's error record as the message; read it back with
        // the same mapping. Text that is no JSON raises here and faults the task.
        const auto refusal =
            ::Online::Json::JsonHelper::DeserializeObject<std::optional<Online::DetailedErrorResponse>>(
                error.Message());
        if (!refusal) {
            if (!alive.expired()) Log("[ChatController] Sending a chat message failed: " + error.Message());
            co_return;
        }
        if (alive.expired()) co_return;
        if (refusal->errorCode == Online::ErrorCode::ProfanityMessage) OnRecievedProfanityMessage.Raise();
        if (onFail) onFail(*refusal);
        co_return;
    }
    if (alive.expired()) co_return;
    m_pendingMessages.push_back(stored);
    OnAddPendingMessage.Raise(stored);
    if (onSuccess) onSuccess();
}

// Reads the configuration on every call, so a changed interval applies from the next wait. Zero or
// a negative value would make the chat poll without a pause, so the default is used and a warning
// is written once, not at every poll.
int32_t ChatController::PollIntervalInSeconds() {
    int32_t interval = DefaultPollIntervalInSeconds;
    if (m_services.ServerConfiguration) {
        interval = m_services.ServerConfiguration->GetConfiguration().ClanChatPollIntervalInSeconds;
    }
    if (interval > 0) return interval;
    if (!m_warnedAboutInterval) {
        m_warnedAboutInterval = true;
        Engine::Debug::LogWarning("[ChatController] ClanChatPollIntervalInSeconds is " + std::to_string(interval) +
                                  "; the chat polls every " + std::to_string(DefaultPollIntervalInSeconds) +
                                  " seconds instead.");
    }
    return DefaultPollIntervalInSeconds;
}

// Never ends by itself; whoever runs the routine has to stop it. It waits for each fetch to finish
// before the pause starts, so its own requests do not overlap. CanChat must come first, as it
// ensures that there is a clan id to read.
Engine::Routine ChatController::PollChat() {
    while (true) {
        if (CanChat()) {
            Runtime::Task<void> fetch = GetChatMessagesAsync(*m_cachedClanId);
            co_yield TaskExtensions::AsIEnumerator(fetch);
        }
        co_yield Engine::WaitForSeconds(static_cast<float>(PollIntervalInSeconds()));
    }
}

// Relies on the list being sorted by time, so that the last entry is the newest. An empty list
// gives 0, which asks for the chat from the beginning.
int64_t ChatController::GetLastMessageTime() const { return m_chatMessages.empty() ? 0 : m_chatMessages.back().Time; }

// A sender who is not among the clan's current members, for instance after leaving, is shown as
// "Member", as is everyone when no clan is loaded.
std::string ChatController::GetMemberRoleForMessage(const ChatMessage& message) {
    auto clans = Clans();
    if (clans && clans->Clan()) {
        for (const auto& member : clans->Clan()->Members) {
            if (!member.PlayerId || *member.PlayerId != message.PlayerId) continue;
            if (member.ClanRole == RoleType::Leader) return "Leader";
            if (member.ClanRole == RoleType::CoLeader) return "Co-Leader";
            break;
        }
    }
    return "Member";
}

// Needs both the cached clan id and a loaded clan, since the two are set in different places and
// can differ for a while.
bool ChatController::CanChat() {
    if (!m_isChatEnabled || !m_cachedClanId) return false;
    auto clans = Clans();
    return clans && clans->Clan().has_value();
}

// Clears the lists before raising the event, so listeners that read the chat in response find it
// empty.
void ChatController::Reset() {
    m_chatMessages.clear();
    m_pendingMessages.clear();
    m_memberNameCache.clear();
    OnChatCleared.Raise();
}

// Acts when the clan changes: the first update for a clan stores its id and starts a fetch, and
// later updates with the same id return early. The id is stored before the fetch so that an update
// arriving meanwhile does not start a second one. Without a player or a clan, the chat is cleared
// and the id dropped, which makes CanChat false and pauses the polling.
void ChatController::OnPlayerUpdated(const Player::BackendPlayers::BackendPlayerUpdatedArgs& args) {
    auto clans = Clans();
    const bool inClan = clans && clans->Clan().has_value();
    if (args.UpdatedPlayer && inClan) {
        const Runtime::Guid clanId = clans->Clan()->ClanId;
        if (m_cachedClanId == clanId || !m_isChatEnabled) return;
        m_cachedClanId = clanId;
        // Not awaited: the merge lands whenever the answer does.
        Runtime::Task<void> fetch = GetChatMessagesAsync(clanId);
        (void)fetch;
        return;
    }
    Reset();
    m_cachedClanId.reset();
}

}  // namespace Brask::Tezra::Social
