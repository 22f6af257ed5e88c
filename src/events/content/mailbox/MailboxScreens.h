#pragma once
// The mailbox popup's parts as the scene views drive them: the message list (unread first, then
// newest), the message view (body markers, picture, rewards, go-to, consuming a text message when
// shown), the reward area (containers, backdrop stretch, the claim) and the go-to button (gated by
// the mailbox access controller; a link opens only through the engine's URL opener).
//
// Main thread only. A message is consumed once: shown without rewards, claimed, or (locally,
// without rewards) followed by its go-to.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardType.h"
#include "social/mailbox/MailboxMessages.h"

struct GenericDiagnosticsEventArgs;

namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Backend::Compliance {
class MailBoxAccessController;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Events::Mailbox {

using MailboxMessagePtr = std::shared_ptr<::Brask::Tezra::Mailbox::MailboxMessage>;
using ::Brask::Tezra::Mailbox::AnalyticsConsumedType;

// What every part reaches. A sender or localiser left empty sends nothing or shows keys.
struct MailboxScreenServices {
    std::shared_ptr<::Brask::Tezra::Mailbox::IMailboxMessagesController> Controller;
    std::function<void(const ::GenericDiagnosticsEventArgs&)> SendDiagnostics;
    std::function<std::string(const std::string&)> Localize;

    std::string Localized(const std::string& key) const { return Localize ? Localize(key) : key; }
    void Send(const ::GenericDiagnosticsEventArgs& args) const;
    std::string GroupIdentifiers() const;
};

// "mailbox_consume_msg" for the message with its kind.
void SendMailboxConsumed(const MailboxScreenServices& services, const ::Brask::Tezra::Mailbox::MailboxMessage& message,
                         AnalyticsConsumedType kind);

// Unread messages first, then by creation, newest first; equal ones keep their order.
std::vector<MailboxMessagePtr> OrderForMailboxList(std::vector<MailboxMessagePtr> messages);

enum class MailboxEntryColour { Unread, Read, Selected };

class MailboxMessageList {
public:
    void Init(std::vector<MailboxMessagePtr> messages);
    const std::vector<MailboxMessagePtr>& Entries() const { return m_entries; }
    // Selects the entry and raises OnShowMailboxMessage with its message; past the end, nothing.
    void ShowMessage(size_t index);
    // Colours every entry again (after a message was consumed).
    void Refresh();
    MailboxEntryColour ColourOf(size_t index) const { return m_colours.at(index); }
    std::optional<size_t> Selected() const { return m_selected; }

    Runtime::Event<MailboxMessagePtr> OnShowMailboxMessage;

private:
    MailboxEntryColour RestingColour(size_t index) const;

    std::vector<MailboxMessagePtr> m_entries;
    std::vector<MailboxEntryColour> m_colours;
    std::optional<size_t> m_selected;
};

// Art-only containers for costumes, the container with the green amount for the rest.
Rewards::RewardContainerType MailboxRewardContainerType(GameServer::Common::Models::Rewards::RewardType type);
// The backdrop's height scale: 1.3 more per row past the first (rows of `maxPerLine`).
float MailboxBackdropHeightScale(float startHeightScale, int32_t rewardCount, int32_t maxPerLine);

// The reward area's scene side: containers, the claimed tint, the connecting popup.
class IMailboxRewardArea {
public:
    virtual ~IMailboxRewardArea() = default;
    // Adds a container for the reward under the grid; answers its index.
    virtual size_t AddRewardContainer(const Rewards::RewardPtr& reward, Rewards::RewardContainerType type) = 0;
    virtual void TintClaimed(size_t container) = 0;
    virtual void ClearRewardContainers() = 0;
    // Shows the connecting popup; the task completes once it is up.
    virtual Runtime::Task<void> ShowConnecting() = 0;
    // Closes it after its tween; completes once it has gone.
    virtual Runtime::Task<void> CloseConnecting() = 0;
};

class MailboxRewardHandler {
public:
    struct Layout {
        float StartHeightScale = 1.0f;
        int32_t MaxPerLine = 0;
        float HeightWithRewards = 0.0f;
        float HeightWithoutRewards = 0.0f;
    };
    MailboxRewardHandler(MailboxScreenServices services, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                         std::shared_ptr<Rewards::IRewardSystem> rewardSystem, std::shared_ptr<IMailboxRewardArea> area,
                         Layout layout);

    void ShowRewards(std::vector<Rewards::RewardData> rewards, MailboxMessagePtr message);
    void Reset();
    // Disables the claim button and runs the claim; the operation finishes with it.
    std::shared_ptr<UI::AsyncOperation> OnClaimButtonClicked();

    bool BackdropVisible() const { return m_backdropVisible; }
    bool ClaimButtonVisible() const { return m_claimVisible; }
    bool ClaimButtonEnabled() const { return m_claimEnabled; }
    float BackdropHeightScale() const { return m_backdropHeightScale; }
    float MessageHeight() const { return m_messageHeight; }

    Runtime::Event<> OnRewardClaimed;

private:
    Runtime::Task<void> Claim(std::shared_ptr<UI::AsyncOperation> operation);

    MailboxScreenServices m_services;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<IMailboxRewardArea> m_area;
    Layout m_layout;
    MailboxMessagePtr m_message;
    std::vector<std::pair<size_t, Rewards::RewardData>> m_activeRewards;
    // Rewards of the shown message that could not be built: while any, no claim is sent.
    size_t m_unshownRewards = 0;
    bool m_backdropVisible = false;
    bool m_claimVisible = false;
    bool m_claimEnabled = true;
    float m_backdropHeightScale = 1.0f;
    float m_messageHeight = 0.0f;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Leaving the mailbox for a feature: closes the popup and, once it has gone, opens the feature
// of the action and finishes the operation.
class IMailboxGotoRunner {
public:
    virtual ~IMailboxGotoRunner() = default;
    virtual void CloseMailboxThen(std::function<void()> onExited) = 0;
    virtual void RespondToServerNotification(std::shared_ptr<UI::AsyncOperation> operation,
                                             GameServer::Common::Models::Configs::NotificationAction action,
                                             std::string actionData) = 0;
};

class MailboxGotoHandler {
public:
    static constexpr const char* DefaultLabelKey = "Daily-Quest-Go-Button";
    static constexpr const char* RefusedAdvisorKey = "AgeGate-AdvisoryBird-Feature";

    MailboxGotoHandler(MailboxScreenServices services,
                       std::shared_ptr<Backend::Compliance::MailBoxAccessController> accessController,
                       std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
                       std::shared_ptr<IMailboxGotoRunner> runner);

    void SetGotoLink(std::optional<::Brask::Tezra::Mailbox::GoToActionAttachment> attachment, MailboxMessagePtr message,
                     bool haveRewardsOnSameMessage);
    void Reset();
    std::shared_ptr<UI::AsyncOperation> OnGotoButtonClicked();

    bool ButtonVisible() const { return m_attachment.has_value(); }
    bool ButtonEnabled() const { return m_enabled; }
    const std::string& Label() const { return m_label; }
    // Whether the label's width follows its text (only without claimable rewards).
    bool LabelFitsText() const { return m_labelFitsText; }

    Runtime::Event<> OnGotoClicked;

private:
    MailboxScreenServices m_services;
    std::shared_ptr<Backend::Compliance::MailBoxAccessController> m_accessController;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
    std::shared_ptr<IMailboxGotoRunner> m_runner;
    std::optional<::Brask::Tezra::Mailbox::GoToActionAttachment> m_attachment;
    MailboxMessagePtr m_message;
    bool m_enabled = true;
    bool m_labelFitsText = false;
    std::string m_label;
};

// The selected message: texts, picture, rewards and go-to.
class MailboxMessageView {
public:
    MailboxMessageView(MailboxScreenServices services, std::shared_ptr<MailboxRewardHandler> rewards,
                       std::shared_ptr<MailboxGotoHandler> gotoHandler);

    void ShowMessage(MailboxMessagePtr message);

    const std::string& HeaderText() const { return m_header; }
    const std::string& BodyText() const { return m_body; }
    const std::string& SenderText() const { return m_sender; }
    // The shown picture; none hides its holder.
    const std::shared_ptr<Engine::Texture2D>& Picture() const { return m_picture; }

    Runtime::Event<MailboxMessagePtr> OnMailboxMessageConsumed;

private:
    void MarkAsConsumed();
    void MarkAsConsumedIfRewardIsConsumed();

    MailboxScreenServices m_services;
    std::shared_ptr<MailboxRewardHandler> m_rewards;
    std::shared_ptr<MailboxGotoHandler> m_goto;
    MailboxMessagePtr m_message;
    std::string m_header;
    std::string m_body;
    std::string m_sender;
    std::shared_ptr<Engine::Texture2D> m_picture;
    Runtime::Connection m_gotoClicked;
    Runtime::Connection m_rewardClaimed;
};

// The popup: the list on one side, the selected message on the other.
class MailboxPopupModel {
public:
    MailboxPopupModel(std::shared_ptr<::Brask::Tezra::Mailbox::IMailboxMessagesController> controller,
                      std::shared_ptr<MailboxMessageView> view);

    bool ShowsNoMessages() const { return m_noMessages; }
    MailboxMessageList& List() { return m_list; }

private:
    MailboxMessageList m_list;
    std::shared_ptr<MailboxMessageView> m_view;
    bool m_noMessages = true;
    Runtime::Connection m_shown;
    Runtime::Connection m_consumed;
};

}  // namespace Brask::Tezra::Events::Mailbox
