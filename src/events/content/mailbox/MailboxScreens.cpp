/*
 * Runs the mailbox popup's logic from a list of messages to a consumed one. The popup model fills
 * the list, the list raises the chosen message, and the message view splits its attachments
 * between the reward handler and the go-to handler. Consumption comes back the other way: a
 * handler's event makes the view set the Consumed flag and raise its own event, on which the list
 * recolours. These parts share the message objects by pointer, so a flag set in one is seen by the
 * others. Subscriptions have to stand before the first message is shown.
 */
#include "events/content/mailbox/MailboxScreens.h"

#include <algorithm>
#include <exception>
#include <variant>

#include "backend/compliance/Mailbox.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "events/content/mailbox/MailboxBodyText.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/rewards/RewardSource.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::Mailbox {

namespace MailboxScreensModel = ::Brask::Tezra::Mailbox;
using GameServer::Common::Models::Configs::NotificationAction;
using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

namespace {

const char* MailboxScreensFlag(bool value) { return value ? "True" : "False"; }

const char* MailboxScreensKindName(AnalyticsConsumedType kind) {
    switch (kind) {
        case AnalyticsConsumedType::Text:
            return "Text";
        case AnalyticsConsumedType::Reward:
            return "Reward";
        case AnalyticsConsumedType::GoToAction:
            return "GoToAction";
    }
    // Reached only by a value outside the named kinds; it is reported as plain text.
    return "Text";
}

}  // namespace

void MailboxScreenServices::Send(const ::GenericDiagnosticsEventArgs& args) const {
    // Calling an empty std::function would throw std::bad_function_call, so a missing sender drops
    // the event here.
    if (SendDiagnostics) SendDiagnostics(args);
}

std::string MailboxScreenServices::GroupIdentifiers() const {
    return Controller ? Controller->CombinedGroupIdentifiers() : std::string();
}

// The Consumed flag goes out as it stands at the call: Claim sets it before sending, while
// ShowMessage sends first and marks afterwards.
void SendMailboxConsumed(const MailboxScreenServices& services, const MailboxScreensModel::MailboxMessage& message,
                         AnalyticsConsumedType kind) {
    services.Send(::GenericDiagnosticsEventArgs(MailboxScreensModel::MailboxConstants::ConsumeMessageEvent,
                                                message.Header, message.Body, MailboxScreensFlag(message.Consumed),
                                                message.CreatedAt.ToString(), MailboxScreensKindName(kind),
                                                services.GroupIdentifiers()));
}

std::vector<MailboxMessagePtr> OrderForMailboxList(std::vector<MailboxMessagePtr> messages) {
    // Null entries go first, because the comparison below dereferences both sides and the list
    // later reads its entries without a test.
    std::erase(messages, nullptr);
    std::stable_sort(messages.begin(), messages.end(), [](const MailboxMessagePtr& a, const MailboxMessagePtr& b) {
        // The date decides only between messages with the same flag: unread from day 3, read from
        // day 9 and unread from day 5 become unread 5, unread 3, read 9.
        if (a->Consumed != b->Consumed) return !a->Consumed;
        return a->CreatedAt > b->CreatedAt;
    });
    return messages;
}

// --- list ---

void MailboxMessageList::Init(std::vector<MailboxMessagePtr> messages) {
    // The order is settled here once. Consuming a message later changes its colour but not its
    // place, so the indices in m_selected and m_colours stay valid until the next Init.
    m_entries = OrderForMailboxList(std::move(messages));
    m_selected.reset();
    m_colours.assign(m_entries.size(), MailboxEntryColour::Unread);
    for (size_t i = 0; i < m_entries.size(); ++i) m_colours[i] = RestingColour(i);
}

// Reads the flag from the shared message at the time of the call and does not check the index;
// callers pass one below the entry count.
MailboxEntryColour MailboxMessageList::RestingColour(size_t index) const {
    return m_entries[index]->Consumed ? MailboxEntryColour::Read : MailboxEntryColour::Unread;
}

void MailboxMessageList::ShowMessage(size_t index) {
    if (index >= m_entries.size()) return;
    if (m_selected) m_colours[*m_selected] = MailboxEntryColour::Read;
    // Selected before the event is raised: showing a text message consumes it at once, and the
    // Refresh that follows must already find the new selection.
    m_selected = index;
    OnShowMailboxMessage.Raise(m_entries[index]);
    m_colours[index] = MailboxEntryColour::Selected;
}

void MailboxMessageList::Refresh() {
    // An empty m_selected equals no index, so without a selection the entries simply get their
    // resting colours.
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_colours[i] = (m_selected == i) ? MailboxEntryColour::Selected : RestingColour(i);
}

// --- rewards ---

Rewards::RewardContainerType MailboxRewardContainerType(RewardType type) {
    return (type == RewardType::Costume || type == RewardType::CostumeEvolution)
               ? Rewards::RewardContainerType::WithArt
               : Rewards::RewardContainerType::WithArtAndLowerHeaderNumberGreenColor;
}

float MailboxBackdropHeightScale(float startHeightScale, int32_t rewardCount, int32_t maxPerLine) {
    // A row length of zero, which is the layout's default, would divide by zero below. A count of
    // zero with one reward per line would give -1 extra rows and shrink the backdrop.
    if (maxPerLine <= 0 || rewardCount <= 1) return startHeightScale;
    // Subtracting one keeps a full row from counting as a new one: with three per line, 3 rewards
    // give 2 / 3 = 0 extra rows, 4 give 1 and 7 give 2, so a start scale of 1.0 becomes 1.0, 2.3
    // and 3.6.
    const int32_t extraRows = (rewardCount - 1) / maxPerLine;
    return startHeightScale + 1.3f * static_cast<float>(extraRows);
}

MailboxRewardHandler::MailboxRewardHandler(MailboxScreenServices services,
                                           std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                                           std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                           std::shared_ptr<IMailboxRewardArea> area, Layout layout)
    : m_services(std::move(services)),
      m_rewardFactory(std::move(rewardFactory)),
      m_rewardSystem(std::move(rewardSystem)),
      m_area(std::move(area)),
      m_layout(layout),
      m_backdropHeightScale(layout.StartHeightScale) {}

// Appends to the containers and to m_activeRewards without clearing them, so Reset has to run
// before the next message's rewards are shown.
void MailboxRewardHandler::ShowRewards(std::vector<Rewards::RewardData> rewards, MailboxMessagePtr message) {
    m_message = std::move(message);
    const bool hasRewards = !rewards.empty();
    const bool consumed = m_message && m_message->Consumed;
    m_backdropVisible = hasRewards;
    m_claimVisible = hasRewards && !consumed;
    m_messageHeight = hasRewards ? m_layout.HeightWithRewards : m_layout.HeightWithoutRewards;
    m_unshownRewards = 0;
    if (!hasRewards) return;
    for (Rewards::RewardData& data : rewards) {
        Rewards::RewardPtr reward;
        try {
            if (m_rewardFactory) reward = m_rewardFactory->CreateReward(data, RewardSource::MailBox);
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string("Mailbox: a reward of the message was not understood: ") +
                                      error.what());
        }
        // A missing factory, an exception and a null answer all end here. The count blocks the
        // claim of the whole message: one unbuilt reward out of three keeps the other two from
        // being claimed as well.
        if (!reward) {
            Engine::Debug::LogWarning("Mailbox: a reward of the message was not understood; not shown.");
            ++m_unshownRewards;
            continue;
        }
        const size_t container = m_area->AddRewardContainer(reward, MailboxRewardContainerType(reward->RewardType()));
        // Keeps the data rather than the built reward, since Claim builds the rewards afresh; the
        // move has to come after CreateReward has read the data.
        m_activeRewards.emplace_back(container, std::move(data));
    }
    // Moving elements out leaves the vector's size as it was, so the row count includes rewards
    // that were not shown.
    m_backdropHeightScale = MailboxBackdropHeightScale(m_layout.StartHeightScale, static_cast<int32_t>(rewards.size()),
                                                       m_layout.MaxPerLine);
    if (consumed)
        for (const auto& [container, data] : m_activeRewards) m_area->TintClaimed(container);
}

// Containers and m_activeRewards are cleared together, because the pairs hold the indices the area
// gave out for those containers.
void MailboxRewardHandler::Reset() {
    m_area->ClearRewardContainers();
    m_activeRewards.clear();
    m_claimEnabled = true;
}

// The refusing paths return an operation that is already finished, so a caller waiting on it is
// not left hanging.
std::shared_ptr<UI::AsyncOperation> MailboxRewardHandler::OnClaimButtonClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // A disabled button claims nothing: one claim per showing, so nothing is granted twice.
    if (!m_claimEnabled || !m_claimVisible || !m_services.Controller) {
        operation->MarkAsFinished();
        return operation;
    }
    if (!m_rewardFactory || !m_rewardSystem || m_unshownRewards > 0) {
        // Consuming without a way to grant every reward would lose them: the claim waits until all can be.
        Engine::Debug::LogWarning("Mailbox: a reward of the message cannot be granted; the claim is not sent.");
        operation->MarkAsFinished();
        return operation;
    }
    // Switched off before the claim starts, since Claim suspends while it waits and a second click
    // could arrive meanwhile. A failed claim does not switch it on again; Reset does, when a
    // message is next shown.
    m_claimEnabled = false;
    Runtime::Forget(Claim(operation));
    return operation;
}

// The handler may be destroyed during any of the waits. Its m_alive token then expires, so after
// the first wait the code works on local copies and touches members only behind a check of that
// token. OnClaimButtonClicked has already made sure that controller, factory and reward system
// exist.
Runtime::Task<void> MailboxRewardHandler::Claim(std::shared_ptr<UI::AsyncOperation> operation) {
    const std::weak_ptr<bool> alive = m_alive;
    // Held for the whole claim: the message shown next must not change what this one grants, and
    // once the server took the consume the grant goes on even if the popup has gone meanwhile.
    const MailboxMessagePtr message = m_message;
    const std::vector<std::pair<size_t, Rewards::RewardData>> claimed = m_activeRewards;
    const std::shared_ptr<IMailboxRewardArea> area = m_area;
    const MailboxScreenServices services = m_services;
    const std::shared_ptr<Rewards::IRewardFactory> rewardFactory = m_rewardFactory;
    const std::shared_ptr<Rewards::IRewardSystem> rewardSystem = m_rewardSystem;
    // The connecting popup may go with its stack before it is up or while it closes: its wait then
    // ends cancelled, and the claim still finishes (and, once the server took it, grants).
    co_await area->ShowConnecting().SuppressThrowing();
    // Nothing has been sent to the server yet, so stopping here loses no reward. After the consume
    // the token is not checked again until the hand-out is over.
    if (alive.expired()) {
        operation->MarkAsFinished();
        co_return;
    }
    // The task is kept in a variable because the suppressed wait does not throw; success or
    // failure has to be read from the task afterwards.
    Runtime::Task<void> consume = services.Controller->ConsumeMessageAsync(message);
    co_await consume.SuppressThrowing();
    // Closed before the result is looked at, so that a refused claim takes the connecting popup
    // down too.
    co_await area->CloseConnecting().SuppressThrowing();
    if (!consume.IsCompletedSuccessfully()) {
        // Reading the error observes it: a failed claim is this flow's answer, not a lost fault.
        const bool faulted = consume.Exception() != nullptr;
        Engine::Debug::LogWarning(std::string("Mailbox: the server did not take the claim; nothing was granted") +
                                  (faulted ? "." : " (cancelled)."));
        operation->MarkAsFinished();
        co_return;
    }
    message->Consumed = true;
    SendMailboxConsumed(services, *message, AnalyticsConsumedType::Reward);
    Rewards::RewardList rewards;
    // A reward that cannot be built is logged and left out, so the remaining ones are still handed
    // out. Its container is tinted all the same, as the message is consumed by now.
    for (const auto& [container, data] : claimed) {
        Rewards::RewardPtr reward;
        try {
            reward = rewardFactory->CreateReward(data, RewardSource::MailBox);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("Mailbox: a claimed reward could not be built: ") + error.what());
        }
        area->TintClaimed(container);
        if (reward) rewards.push_back(std::move(reward));
    }
    Runtime::Task<void> handout =
        rewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::MailBox, {}, -1, nullptr, true);
    co_await handout.SuppressThrowing();
    // A failed hand-out is only logged: the server has taken the consume, so the message stays
    // consumed and the operation still finishes.
    if (handout.Exception() != nullptr) Engine::Debug::LogError("Mailbox: the claimed rewards' hand-out failed.");
    if (alive.expired()) {
        operation->MarkAsFinished();
        co_return;
    }
    m_claimEnabled = false;
    operation->MarkAsFinished();
    OnRewardClaimed.Raise();
}

// --- go-to ---

MailboxGotoHandler::MailboxGotoHandler(MailboxScreenServices services,
                                       std::shared_ptr<Backend::Compliance::MailBoxAccessController> accessController,
                                       std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
                                       std::shared_ptr<IMailboxGotoRunner> runner)
    : m_services(std::move(services)),
      m_accessController(std::move(accessController)),
      m_advisor(std::move(advisor)),
      m_runner(std::move(runner)) {}

// Only enables the button again; link, message and label stay until SetGotoLink replaces them.
void MailboxGotoHandler::Reset() { m_enabled = true; }

void MailboxGotoHandler::SetGotoLink(std::optional<MailboxScreensModel::GoToActionAttachment> attachment,
                                     MailboxMessagePtr message, bool haveRewardsOnSameMessage) {
    m_message = std::move(message);
    m_attachment = std::move(attachment);
    Reset();
    // Cleared before the early return, so a message without a link does not keep the previous
    // message's label.
    m_label.clear();
    m_labelFitsText = false;
    if (!m_attachment) return;
    m_label = m_services.Localized(m_attachment->ActionName.empty() ? std::string(DefaultLabelKey)
                                                                    : m_attachment->ActionName);
    m_labelFitsText = !haveRewardsOnSameMessage;
}

std::shared_ptr<UI::AsyncOperation> MailboxGotoHandler::OnGotoButtonClicked() {
    OnGotoClicked.Raise();
    m_enabled = false;
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!m_attachment) {
        operation->MarkAsFinished();
        return operation;
    }
    // Copied because the callback below runs after the mailbox has closed, when m_attachment may
    // hold another link or be gone.
    const NotificationAction action = m_attachment->Action;
    bool allowed = false;
    try {
        // Access is refused unless granted: a missing controller, a false answer and an exception
        // leave `allowed` false.
        allowed = m_accessController && m_accessController->CanAccess(action);
    } catch (const std::exception& error) {
        // A go-to this client does not know is one the player may not follow.
        Engine::Debug::LogWarning(std::string("Mailbox: go-to refused: ") + error.what());
    }
    if (!allowed) {
        if (m_advisor)
            m_advisor->Show(RefusedAdvisorKey, 2.0f, StartScreen::AdvisorSide::Right, "DarEzid", std::nullopt);
        operation->MarkAsFinished();
        return operation;
    }
    if (m_message) SendMailboxConsumed(m_services, *m_message, AnalyticsConsumedType::GoToAction);
    // Only these two actions pass their data on; for others the attachment's data is dropped, even
    // when it is filled.
    std::string actionData = (action == NotificationAction::OpenClanEvent || action == NotificationAction::OpenUrl)
                                 ? m_attachment->ActionData
                                 : std::string();
    if (!m_runner) {
        operation->MarkAsFinished();
        return operation;
    }
    // Captures values instead of `this`, as the handler may not outlive the popup. The weak
    // pointer keeps a runner that stores this callback from owning itself.
    m_runner->CloseMailboxThen([operation, action, actionData = std::move(actionData),
                                runner = std::weak_ptr<IMailboxGotoRunner>(m_runner)]() mutable {
        if (action == NotificationAction::None) {
            operation->MarkAsFinished();
            return;
        }
        if (action == NotificationAction::OpenUrl) {
            // The engine's opener takes only web and store links and logs what it refuses.
            if (!actionData.empty() && !Engine::Application::OpenURL(actionData))
                Engine::Debug::LogWarning("Mailbox: the go-to link was refused.");
            operation->MarkAsFinished();
            return;
        }
        // The runner takes over finishing the operation; if it has gone, the operation is finished
        // here so that nobody waits on it for good.
        if (auto target = runner.lock()) target->RespondToServerNotification(operation, action, std::move(actionData));
        else operation->MarkAsFinished();
    });
    return operation;
}

// --- message view ---

MailboxMessageView::MailboxMessageView(MailboxScreenServices services, std::shared_ptr<MailboxRewardHandler> rewards,
                                       std::shared_ptr<MailboxGotoHandler> gotoHandler)
    : m_services(std::move(services)), m_rewards(std::move(rewards)), m_goto(std::move(gotoHandler)) {
    // Both handlers are used without a test, so the view must be given non-null ones.
    m_goto->Reset();
    m_gotoClicked = m_goto->OnGotoClicked.Subscribe([this] { MarkAsConsumedIfRewardIsConsumed(); });
    m_rewardClaimed = m_rewards->OnRewardClaimed.Subscribe([this] { MarkAsConsumed(); });
}

void MailboxMessageView::ShowMessage(MailboxMessagePtr message) {
    if (!message) return;
    m_message = message;
    m_services.Send(::GenericDiagnosticsEventArgs(MailboxScreensModel::MailboxConstants::ViewMessageEvent,
                                                  message->Header, message->Body, MailboxScreensFlag(message->Consumed),
                                                  message->CreatedAt.ToString(), m_services.GroupIdentifiers()));
    // Clears the previous message's containers and enables both buttons before the new content
    // goes in.
    m_rewards->Reset();
    m_goto->Reset();

    m_body = LocalizeMarkedKeys(message->Body, [this](const std::string& key) { return m_services.Localized(key); });
    m_header = m_services.Localized(message->Header);
    const auto* signature = std::get_if<MailboxScreensModel::SignatureSender>(&message->Sender);
    m_sender = m_services.Localized(signature ? signature->Text : std::string());

    m_picture.reset();
    std::vector<Rewards::RewardData> rewards;
    std::optional<MailboxScreensModel::GoToActionAttachment> gotoLink;
    bool pictureTaken = false;
    // Rewards are collected in full, but only the first picture and the first go-to link are used.
    for (const MailboxScreensModel::MailboxAttachment& attachment : message->Attachments) {
        if (const auto* reward = std::get_if<MailboxScreensModel::RewardAttachment>(&attachment)) {
            rewards.push_back(reward->Reward);
        } else if (const auto* picture = std::get_if<MailboxScreensModel::Texture2DAttachment>(&attachment)) {
            // A flag rather than a test of m_picture, so a first picture with a null texture still
            // counts and a later one does not replace it.
            if (!pictureTaken) m_picture = picture->Texture;
            pictureTaken = true;
        } else if (const auto* link = std::get_if<MailboxScreensModel::GoToActionAttachment>(&attachment)) {
            if (!gotoLink) gotoLink = *link;
        }
    }
    // Taken before the vector is moved from on the next line.
    const bool hasRewards = !rewards.empty();
    m_rewards->ShowRewards(std::move(rewards), message);
    // Rewards already claimed do not count here, so on a consumed message the label may follow its
    // text.
    m_goto->SetGotoLink(std::move(gotoLink), message, hasRewards && !message->Consumed);

    // Without rewards, showing is consuming. The local flag is set without waiting for the server,
    // and a message that is already consumed sends nothing again when reopened.
    if (!hasRewards && !message->Consumed) {
        if (m_services.Controller) Runtime::Forget(m_services.Controller->ConsumeMessageAsync(message));
        SendMailboxConsumed(m_services, *message, AnalyticsConsumedType::Text);
        MarkAsConsumed();
    }
}

void MailboxMessageView::MarkAsConsumed() {
    if (!m_message) return;
    // Set before the event, because the list's Refresh reads this flag to choose the colour.
    m_message->Consumed = true;
    OnMailboxMessageConsumed.Raise(m_message);
}

// A message with rewards is left alone: following its link must not mark it consumed while its
// rewards can still be claimed.
void MailboxMessageView::MarkAsConsumedIfRewardIsConsumed() {
    if (!m_message) return;
    const bool hasRewards = std::ranges::any_of(m_message->Attachments, [](const auto& attachment) {
        return std::holds_alternative<MailboxScreensModel::RewardAttachment>(attachment);
    });
    if (!hasRewards) MarkAsConsumed();
}

// --- popup ---

MailboxPopupModel::MailboxPopupModel(std::shared_ptr<MailboxScreensModel::IMailboxMessagesController> controller,
                                     std::shared_ptr<MailboxMessageView> view)
    : m_view(std::move(view)) {
    m_list.Init(controller ? controller->MailboxMessages() : std::vector<MailboxMessagePtr>());
    // Both subscriptions come before ShowMessage(0), or the first message would be selected
    // without reaching the view. The callbacks hold `this`, so the model must stay at its address.
    m_shown =
        m_list.OnShowMailboxMessage.Subscribe([this](MailboxMessagePtr message) { m_view->ShowMessage(message); });
    m_consumed = m_view->OnMailboxMessageConsumed.Subscribe([this](const MailboxMessagePtr&) { m_list.Refresh(); });
    // Asked of the list rather than the controller, so a mailbox holding nothing but null entries
    // counts as empty.
    m_noMessages = m_list.Entries().empty();
    if (!m_noMessages) m_list.ShowMessage(0);
}

}  // namespace Brask::Tezra::Events::Mailbox
