#pragma once
// The returning-player gift popup's presenter: it builds the day's rewards, shows the popup with
// the advisor's line, and on the claim hands the rewards out and closes the popup. The start-up
// action starts ShowAsync without waiting and polls IsClosed, so every way the popup goes sets
// it: the claim's close, a failed showing, reward build or claim (logged, the popup closed at
// once), a popup hidden before it opened, and the view's destruction. A failing grant is logged;
// whatever the grant did stays done.
//
// A presenter is made for one showing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/sections/progression/config/ReturnGiftConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
class IUICore;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Progression::ReturnGift {

class IReturnGiftPopupView;

class IReturnGiftPopupPresenter {
public:
    virtual ~IReturnGiftPopupPresenter() = default;
    virtual void SetRewardsData(const std::vector<ReturnGiftRewardDictionary>& rewardsData) = 0;
    virtual Runtime::Task<void> ShowAsync() = 0;
    virtual bool IsClosed() const = 0;
};

class ReturnGiftPopupPresenter final : public IReturnGiftPopupPresenter,
                                       public std::enable_shared_from_this<ReturnGiftPopupPresenter> {
public:
    static constexpr const char* AdvisorTextKey = "ReturningGift-AdvisoryBird";
    static constexpr const char* AdvisorCharacter = "DarEzid";
    static constexpr int32_t ClaimRenderQueue = 4700;

    // A member left empty is a service that is not there: no advisor line, keys as texts; without
    // the reward factory or system the claim fails (logged) and closes the popup.
    struct Services {
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::function<UI::GUIAdvisorCharacter*()> Advisor;
        std::function<std::string(const std::string&)> Localize;
    };

    // Binds the view's claim button and destruction; the view must be alive now.
    static std::shared_ptr<ReturnGiftPopupPresenter> Create(IReturnGiftPopupView& view, Services services);

    void SetRewardsData(const std::vector<ReturnGiftRewardDictionary>& rewardsData) override;
    Runtime::Task<void> ShowAsync() override;
    bool IsClosed() const override { return m_isClosed; }
    const Rewards::RewardList& RewardsList() const noexcept { return m_rewards; }

    Runtime::Task<void> OnViewButtonClaimClick();

    ReturnGiftPopupPresenter(IReturnGiftPopupView& view, Services services);

private:
    // Logs the failure and closes the popup at once.
    void Fail(const std::string& what);
    void HideAdvisor();

    IReturnGiftPopupView* m_view;
    Services m_services;
    Rewards::RewardList m_rewards;
    bool m_claiming = false;
    bool m_isClosed = false;
};

class IReturnGiftPopupPresenterFactory {
public:
    virtual ~IReturnGiftPopupPresenterFactory() = default;
    // Null (logged) when the popup cannot be made.
    virtual std::shared_ptr<IReturnGiftPopupPresenter> Create() = 0;
};

// Makes the popup on the UI core's full-screen popup stack, not shown, with its presenter.
class ReturnGiftPopupPresenterFactory final : public IReturnGiftPopupPresenterFactory {
public:
    // The UI core, reward factory, reward system and localisation of the service locator, read at
    // each Create.
    ReturnGiftPopupPresenterFactory() = default;
    std::shared_ptr<IReturnGiftPopupPresenter> Create() override;
};

}  // namespace Brask::Tezra::Progression::ReturnGift
