#pragma once
// The wheel of fortune screen: a full-screen popup with a freshly generated wheel, the spins left
// today and the jackpot chance. A spin lands on the slot the controller selects, hands out its
// reward and, while spins remain, refreshes the won slot for the next spin; the last spin of the
// day closes the screen. Spins are the daily bonus rewards of the bonus reward controller: the
// spins left are its rewards left, and IncreaseSpinCount uses one up. An info button opens the
// paged info popup; the first opening shows a one-time advisor message.
//
// No flow of the client opens this screen yet: WheelOfFortuneFactory builds it, and whoever
// opens it shows it, counts a spin and starts it with its own cancellation token.
//
// The presenter reaches the view through IWheelOfFortuneView; the scene view's handlers hold the
// presenter weakly. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "events/currency/wheels/RewardWheel.h"
#include "events/currency/wheels/RewardWithTier.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class IPopupView;
class IUICore;
class UIInteractionLayer;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Commons::Repositories {
class IBoolRepository;
template <class T>
class IRepository;
}  // namespace Brask::Tezra::Commons::Repositories
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Saga {
class BonusRewardController;
}
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
class IMoreInfoPopups;
}  // namespace Brask::Tezra::Social

namespace Brask::Tezra::Events::Currency::Wheels {

class WheelOfFortuneController;

// What the presenter drives of the screen.
class IWheelOfFortuneView {
public:
    using ClickHandler = std::function<Runtime::Task<void>()>;

    virtual ~IWheelOfFortuneView() = default;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> Layer() = 0;
    virtual void SetCloseButtonCallback(ClickHandler handler) = 0;
    virtual void SetInfoButtonCallback(ClickHandler handler) = 0;
    virtual void SetBackButtonActive(bool active) = 0;
    virtual void SetInfoButtonActive(bool active) = 0;
    virtual void SetSpinsLeftLabel(const std::string& text) = 0;
    virtual void SetJackpotChanceLabel(const std::string& text) = 0;
    virtual void SetRewards(const std::vector<RewardWithTier>& rewards) = 0;
    virtual void SetReward(const RewardWithTier& reward, int32_t index) = 0;
    virtual void PlayJackpotEffect() = 0;
    virtual Runtime::Task<void> HighlightReward(int32_t index, Runtime::CancellationToken token) = 0;
    virtual void ResetRewardHighlight() = 0;
    virtual Runtime::Task<void> SpinAsync(int32_t index, Runtime::CancellationToken token) = 0;
    virtual void PauseSpin(bool paused) = 0;
};

class WheelOfFortunePresenter final : public std::enable_shared_from_this<WheelOfFortunePresenter> {
public:
    static constexpr const char* SPINS_LEFT_KEY = "WonderWhirl-MainPopup-ButtonSpinsLeft";
    static constexpr const char* JACKPOT_CHANCE_KEY = "WonderWhirl-MainPopup-Jackpot";
    static constexpr const char* FTUE_KEY = "WonderWhirl-FTUE";
    static constexpr float FtueMessageSeconds = 4.0f;

    struct Services {
        std::shared_ptr<IWheelOfFortuneView> View;
        std::shared_ptr<WheelOfFortuneController> Controller;
        std::shared_ptr<Saga::BonusRewardController> BonusRewardController;
        std::shared_ptr<Commons::Repositories::IBoolRepository> FtueSeenRepository;
        std::shared_ptr<UI::IUICore> UiCore;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Social::IInfoPopupLauncher> InfoPopupLauncher;
    };

    // ArgumentNullException for a missing view, controller, bonus reward controller, flag, localization, reward
    // system or reward factory. Make it with std::make_shared.
    explicit WheelOfFortunePresenter(Services services);

    // Generates a new wheel (a failure fails this before anything is shown), binds the buttons,
    // fills the wheel and the labels, opens the popup, then shows the one-time advisor message.
    Runtime::Task<void> ShowAsync();
    // Ends once the screen has closed.
    Runtime::Task<void> WaitUntilClosedAsync();
    int32_t SpinsLeft();
    // Uses up one spin of the day.
    void IncreaseSpinCount();
    // One spin: hides the back and info buttons, spins onto the selected slot, plays the jackpot
    // effect for the jackpot, highlights the slot and hands its reward out. With spins left the
    // won slot gets a newly created reward from its data; without, the screen closes. A token
    // cancelled by the end of the spin or of the highlight ends it with OperationCanceledException
    // before the hand-out, with the buttons left hidden.
    Runtime::Task<void> SpinWheelAsync(Runtime::CancellationToken token);
    void InitializeVideoAd() {}

    const std::vector<RewardWithTier>& Rewards() const { return m_rewards; }

private:
    static Runtime::Task<void> RunSpin(std::shared_ptr<WheelOfFortunePresenter> self, Runtime::CancellationToken token);
    static Runtime::Task<void> RunShow(std::shared_ptr<WheelOfFortunePresenter> self);
    void RecreateReward(int32_t index);
    void OnOpened();
    Runtime::Task<void> OnInfoButtonClicked();
    Runtime::Task<void> OnExit();

    Services m_services;
    std::vector<RewardWithTier> m_rewards;
    std::optional<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
};

// The screen's scene side: the wheel, the two labels and the info button, over the popup's view.
class WheelOfFortuneView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    void Initialize(UI::IPopupView& popupView) override;

    Runtime::Task<bool> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();
    std::shared_ptr<UI::UIInteractionLayer> Layer();
    void SetCloseButtonCallback(IWheelOfFortuneView::ClickHandler handler);
    void SetInfoButtonCallback(IWheelOfFortuneView::ClickHandler handler);
    void SetBackButtonActive(bool active);
    void SetInfoButtonActive(bool active);
    void SetSpinsLeftLabel(const std::string& text);
    void SetJackpotChanceLabel(const std::string& text);
    RewardWheel* Wheel() const { return m_rewardWheel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardWheel", s.m_rewardWheel);
        v("m_spinsLeftLabel", s.m_spinsLeftLabel);
        v("m_infoButton", s.m_infoButton);
        v("m_jackpotChanceLabel", s.m_jackpotChanceLabel);
    }

    Engine::Ref<RewardWheel> m_rewardWheel;
    Engine::Ref<Engine::Widgets::Label> m_spinsLeftLabel;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<Engine::Widgets::Label> m_jackpotChanceLabel;

private:
    UI::IPopupView& PopupView();

    UI::IPopupView* m_popupView = nullptr;
};

// The presenter's side of the scene view, over a reference that reads empty once the view is
// destroyed (operations then do nothing, or fault for those that wait).
class WheelOfFortuneViewAdapter final : public IWheelOfFortuneView {
public:
    explicit WheelOfFortuneViewAdapter(Engine::Ref<WheelOfFortuneView> view) : m_view(std::move(view)) {}
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    std::shared_ptr<UI::UIInteractionLayer> Layer() override;
    void SetCloseButtonCallback(ClickHandler handler) override;
    void SetInfoButtonCallback(ClickHandler handler) override;
    void SetBackButtonActive(bool active) override;
    void SetInfoButtonActive(bool active) override;
    void SetSpinsLeftLabel(const std::string& text) override;
    void SetJackpotChanceLabel(const std::string& text) override;
    void SetRewards(const std::vector<RewardWithTier>& rewards) override;
    void SetReward(const RewardWithTier& reward, int32_t index) override;
    void PlayJackpotEffect() override;
    Runtime::Task<void> HighlightReward(int32_t index, Runtime::CancellationToken token) override;
    void ResetRewardHighlight() override;
    Runtime::Task<void> SpinAsync(int32_t index, Runtime::CancellationToken token) override;
    void PauseSpin(bool paused) override;

private:
    RewardWheel* Wheel() const;

    Engine::Ref<WheelOfFortuneView> m_view;
};

// The info popup: the more-info popup of kind WheelOfFortuneInfo with its header, and the flag
// "hasSeenWheelOfFortuneInfoPopup" set once it is shown.
class WheelOfFortuneInfoPopupLauncherFactory {
public:
    static constexpr const char* INFO_POPUP_HEADER_LOCA_KEY = "WonderWhirl-InfoPopUp-Title";
    static constexpr const char* HAS_SEEN_WHEEL_OF_FORTUNE_INFO_POPUP = "hasSeenWheelOfFortuneInfoPopup";

    // For each not given, the service locator's is asked at Create.
    explicit WheelOfFortuneInfoPopupLauncherFactory(
        std::shared_ptr<Social::IMoreInfoPopups> popups = nullptr,
        std::shared_ptr<Commons::Repositories::IRepository<bool>> director = nullptr);

    // A launch without more-info popups or without a flag store ends faulted
    // (InvalidOperationException).
    std::shared_ptr<Social::IInfoPopupLauncher> Create() const;
    // InvalidOperationException without a flag store.
    std::shared_ptr<Commons::Repositories::IBoolRepository> CreateRepository() const;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_director;
};

// Builds the screen from the service locator's services and returns its presenter.
class WheelOfFortuneFactory {
public:
    static constexpr const char* FTUE_SEEN_KEY = "hasSeenWheelOfFortune";

    // InvalidOperationException naming what is missing (a service, the UI core's popup stack or
    // the view's template).
    std::shared_ptr<WheelOfFortunePresenter> Create();
    // The flag over the Director's flag store; InvalidOperationException without one.
    static std::shared_ptr<Commons::Repositories::IBoolRepository> CreateFtueSeenRepository(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> director = nullptr);
};

void RegisterWheelOfFortuneSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Wheels
