#pragma once
// The golden pig challenge's popup: the challenge's bird (tinted while the player does not own
// it), its rewards, the time left, the free entries left or the gem price, and the play button.
// Shown after a won challenge run it hands out the rewards about a second after opening, marks
// the challenge done and plays the completion; a done challenge's play does nothing.
//
// The show task ends once: on close (the close button, the back action or the end of the
// countdown) or on an entry that started the run. A failed entry keeps the popup open and logs
// no close. With no price for the next entry (no paid prices configured) play shows disabled.
//
// One presenter and view per showing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/core/gameplay/GoldenPigEntry.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Player {
class IWallet;
}
namespace Brask::Tezra::Rewards {
class IRewardConverter;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
class IRewardContainerFactory;
}  // namespace Brask::Tezra::Rewards::UI
namespace Brask::Tezra::UI {
class INotificationBadgePresenter;
}
namespace Brask::Tezra::UI::Components {
class IInventoryBarPresenter;
class ITimeLabelPresenter;
}  // namespace Brask::Tezra::UI::Components

namespace Brask::Tezra::Events::GoldenPig {

using GoldenPigServerReward = ::Brask::Tezra::GameServer::Common::Models::Rewards::Reward;
using GoldenPigRewardWidgets = std::vector<std::shared_ptr<Rewards::UI::IRewardContainer>>;

class IGoldenPigChallengeView {
public:
    static constexpr const char* JustCompletedTrigger = "JustCompletedEvent";
    static constexpr const char* CompletedTrigger = "CompleteEvent";

    virtual ~IGoldenPigChallengeView() = default;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> Close() = 0;
    virtual void SetRewards(const GoldenPigRewardWidgets& rewards) = 0;
    virtual void SetPlayButton(bool isFree, int32_t entryTickets, int32_t maxEntryTickets, int32_t gemCost,
                               bool isButtonEnabled, std::shared_ptr<Player::IWallet> wallet) = 0;
    virtual void SetCompletedEvent(bool animated) = 0;
    virtual void SetBirdSprite(const std::string& birdId, bool isBirdUnlocked) = 0;
};

class IGoldenPigRewardContainerFactory {
public:
    virtual ~IGoldenPigRewardContainerFactory() = default;
    virtual GoldenPigRewardWidgets Create(const std::vector<GoldenPigServerReward>& rewards) = 0;
};

class IGoldenPigRewardHandler {
public:
    virtual ~IGoldenPigRewardHandler() = default;
    virtual Runtime::Task<void> GiveRewards(std::vector<GoldenPigServerReward> rewards) = 0;
};

class IGoldenPigChallengeAnalytics {
public:
    virtual ~IGoldenPigChallengeAnalytics() = default;
    virtual void LogPopupShown(const GoldenPigEvent& event, bool openedByUser) = 0;
    virtual void LogPopupClosed(const GoldenPigEvent& event, bool openedByUser, const std::string& status) = 0;
};

class IGoldenPigChallengePresenter {
public:
    virtual ~IGoldenPigChallengePresenter() = default;
    // Ends when the popup has closed.
    virtual Runtime::Task<void> Show(bool justCompletedEvent, bool openedByUser) = 0;
    virtual Runtime::Task<void> OnPlayButtonClick() = 0;
    virtual Runtime::Task<void> OnCloseButtonClick() = 0;
    virtual void Dispose() = 0;
};

// Each server reward as a medium reward widget with its art and a green amount below.
class GoldenPigRewardContainerFactory final : public IGoldenPigRewardContainerFactory {
public:
    GoldenPigRewardContainerFactory(std::shared_ptr<Rewards::IRewardConverter> converter,
                                    std::shared_ptr<Rewards::UI::IRewardContainerFactory> containers,
                                    std::shared_ptr<Frameworks::Localization::ILocale> locale);
    GoldenPigRewardWidgets Create(const std::vector<GoldenPigServerReward>& rewards) override;

private:
    std::shared_ptr<Rewards::IRewardConverter> m_converter;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_containers;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

// Grants the rewards as gameplay-event rewards a second after it is asked, on the hand-out screen.
class GoldenPigRewardHandler final : public IGoldenPigRewardHandler {
public:
    static constexpr int32_t DelayMilliseconds = 1000;
    using DelayFunction = std::function<Runtime::Task<void>(int32_t milliseconds)>;

    // Without `delay` the engine clock's delay.
    GoldenPigRewardHandler(std::shared_ptr<Rewards::IRewardConverter> converter,
                           std::shared_ptr<Rewards::IRewardSystem> rewardSystem, DelayFunction delay = {});
    Runtime::Task<void> GiveRewards(std::vector<GoldenPigServerReward> rewards) override;

private:
    std::shared_ptr<Rewards::IRewardConverter> m_converter;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    DelayFunction m_delay;
};

class GoldenPigChallengeAnalytics final : public IGoldenPigChallengeAnalytics {
public:
    static constexpr const char* Context = "golden_pig_challenge";
    static constexpr const char* EntryPoint = "StartScreen";

    explicit GoldenPigChallengeAnalytics(std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    void LogPopupShown(const GoldenPigEvent& event, bool openedByUser) override;
    void LogPopupClosed(const GoldenPigEvent& event, bool openedByUser, const std::string& status) override;

private:
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
};

struct GoldenPigChallengeServices {
    std::shared_ptr<IGoldenPigChallengeView> View;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> Countdown;
    std::shared_ptr<UI::INotificationBadgePresenter> Badge;
    std::shared_ptr<IGoldenPigRewardContainerFactory> RewardContainerFactory;
    std::shared_ptr<IGoldenPigEntryHandler> EntryHandler;
    std::shared_ptr<IGoldenPigRewardHandler> RewardHandler;
    std::shared_ptr<IGemPriceProvider> PriceProvider;
    std::shared_ptr<UI::Components::IInventoryBarPresenter> GemBar;
    std::shared_ptr<IGoldenPigChallengeAnalytics> Analytics;
    std::shared_ptr<Player::IWallet> Wallet;
};

// Make it with std::make_shared: the countdown's end reaches it weakly.
class GoldenPigChallengePresenter final : public IGoldenPigChallengePresenter,
                                          public std::enable_shared_from_this<GoldenPigChallengePresenter> {
public:
    GoldenPigChallengePresenter(GoldenPigChallengeServices services, GoldenPigEventPtr event, GoldenPigDataPtr data);
    ~GoldenPigChallengePresenter() override;

    Runtime::Task<void> Show(bool justCompletedEvent, bool openedByUser) override;
    Runtime::Task<void> OnPlayButtonClick() override;
    Runtime::Task<void> OnCloseButtonClick() override;
    // Stops the countdown.
    void Dispose() override;

private:
    Runtime::Task<void> HandOutRewards();
    void EndShow();

    GoldenPigChallengeServices m_services;
    GoldenPigEventPtr m_event;
    GoldenPigDataPtr m_data;
    bool m_openedByUser = false;
    Runtime::TaskCompletionSource<bool> m_showCompletion;
};

}  // namespace Brask::Tezra::Events::GoldenPig
