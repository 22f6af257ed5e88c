#pragma once
// The pig thief's popups and its content for the out-of-birds popup of a run of the event's level.
//
// The start popup (time left and the rewards), the end popup (one layout per way the event ends)
// and the information popup (time left, rewards and pages of explanation) each are a view on a
// popup template, made hidden through the popup stack, and a presenter that fills and shows it
// and completes its closed signal when the player closes it. A presenter serves one showing.
//
// The out-of-birds content replaces the popup's default content; the give-up confirmation shows
// "LoseEvent" with the rewards the player would lose when one more loss lets the thief escape,
// else "Default".
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "player/sections/saga/PigThiefEventAction.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"
#include "saga/map_events/pig_thief/PigThiefOutOfBirdsContent.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Saga {

class PigThiefAnalytics;
class PigThiefController;

// What a popup view forwards to its popup frame.
class PigThiefPopupViewBase : public KXBehaviour, public UI::IPopupViewInitializableOf<> {
public:
    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }
    UI::IPopupView* PopupView() const noexcept { return m_popupView; }
    // False at once without a frame.
    Runtime::Task<bool> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();

protected:
    // The handler on the frame's layer and coordinator.
    void BindButton(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick);

    UI::IPopupView* m_popupView = nullptr;
};

class PigThiefEventStartView : public PigThiefPopupViewBase {
public:
    UI::ITimeLabelView* TimeLabelView() const { return m_timeLabelView.Get(); }
    void SetOkButtonCallback(std::function<Runtime::Task<void>()> onClick) {
        BindButton(m_okButton.Get(), std::move(onClick));
    }
    void SetRewards(const Rewards::RewardList& rewards, Rewards::UI::IRewardContainerFactory& factory,
                    Frameworks::Localization::ILocale& locale);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_okButton", s.m_okButton);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_rewardGrid", s.m_rewardGrid);
    }

    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    Engine::Ref<Rewards::UI::RewardGrid> m_rewardGrid;
};

class PigThiefEventEndView : public PigThiefPopupViewBase {
public:
    void SetOkButtonCallback(std::function<Runtime::Task<void>()> onClick) {
        BindButton(m_okButton.Get(), std::move(onClick));
    }
    void SetLayout(const std::string& layout);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_okButton", s.m_okButton);
        v("m_layoutSwitcher", s.m_layoutSwitcher);
    }

    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
};

class PigThiefInfoPopupView : public PigThiefPopupViewBase {
public:
    // Keeps the frame and prepares the page indicator: one page per child of the page grid, page 0
    // first, on the frame's layer.
    void Initialize(UI::IPopupView& popupView) override;
    UI::ITimeLabelView* TimeLabelView() const { return m_timeLabelView.Get(); }
    void SetRewards(const Rewards::RewardList& rewards, Rewards::UI::IRewardContainerFactory& factory,
                    Frameworks::Localization::ILocale& locale);
    void SetBackClickAsyncDelegate(std::function<Runtime::Task<void>()> onBack);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_rewardGrid", s.m_rewardGrid);
        v("m_pageGrid", s.m_pageGrid);
        v("m_indicator", s.m_indicator);
    }

    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    Engine::Ref<Rewards::UI::RewardGrid> m_rewardGrid;
    Engine::Ref<Engine::Transform> m_pageGrid;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_indicator;
};

// The information page about the escape: each time it is enabled it shows how many levels ahead
// the thief escapes (the controller's escape distance, from the service locator).
class PigThiefEscapeInfoPage : public KXBehaviour {
public:
    static constexpr const char* InfoTextKey = "PigThief-Info-Content2";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

    Engine::Ref<Engine::Widgets::Label> m_label;

protected:
    void OnEnable() override;
};

// What the start and the information presenters read.
struct PigThiefPopupServices {
    Rewards::RewardList Rewards;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> RewardContainerFactory;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::shared_ptr<PigThiefAnalytics> Analytics;
};

class PigThiefEventStartPresenter final : public std::enable_shared_from_this<PigThiefEventStartPresenter> {
public:
    // The view must outlive the showing or be destroyed first.
    PigThiefEventStartPresenter(PigThiefEventStartView& view, PigThiefPopupServices services);
    ~PigThiefEventStartPresenter();

    // Counts down to the end time, fills the rewards and ends once the popup is shown (logged).
    Runtime::Task<void> ShowAsync(Runtime::DateTime eventEndTime);
    // Ends when the OK button has closed the popup, or when the view or this presenter is gone.
    Runtime::Task<void> WaitUntilClosedAsync();

private:
    Runtime::Task<void> OnOkClicked();

    Engine::Ref<PigThiefEventStartView> m_view;
    PigThiefPopupServices m_services;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    // Ends the closed signal when the view is destroyed without being closed.
    Runtime::CancellationTokenRegistration m_viewDestroyed;
};

class PigThiefEventEndPresenter final : public std::enable_shared_from_this<PigThiefEventEndPresenter> {
public:
    static constexpr const char* UnsupportedMessage = "Unsupported event end type: ";

    explicit PigThiefEventEndPresenter(PigThiefEventEndView& view);
    ~PigThiefEventEndPresenter();

    // "Escaped", "Timeout" or "Completed"; any other action fails (InvalidOperationException
    // UnsupportedMessage + its name) before anything is shown.
    static std::string LayoutFor(PigThiefEventAction action);
    Runtime::Task<void> ShowAsync(PigThiefEventAction action);
    Runtime::Task<void> WaitUntilClosedAsync();

private:
    Runtime::Task<void> OnOkClicked();

    Engine::Ref<PigThiefEventEndView> m_view;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    // Ends the closed signal when the view is destroyed without being closed.
    Runtime::CancellationTokenRegistration m_viewDestroyed;
};

class PigThiefInfoPopupPresenter final : public std::enable_shared_from_this<PigThiefInfoPopupPresenter> {
public:
    PigThiefInfoPopupPresenter(PigThiefInfoPopupView& view, PigThiefPopupServices services);
    ~PigThiefInfoPopupPresenter();

    // Counts down, fills the rewards, binds the frame's back control and ends once shown (logged).
    Runtime::Task<void> ShowAsync(Runtime::DateTime eventEndTime);
    Runtime::Task<void> WaitUntilClosedAsync();

private:
    Runtime::Task<void> OnBackClicked();

    Engine::Ref<PigThiefInfoPopupView> m_view;
    PigThiefPopupServices m_services;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    // Ends the closed signal when the view is destroyed without being closed.
    Runtime::CancellationTokenRegistration m_viewDestroyed;
};

class PigThiefInfoPopupFactory {
public:
    // Services left empty come from the service locator (the rewards are the controller's active
    // ones); the popup stack is the service locator's when null.
    explicit PigThiefInfoPopupFactory(std::shared_ptr<UI::IPopupStack> popupStack = nullptr,
                                      std::optional<PigThiefPopupServices> services = std::nullopt);
    // Null (logged) when the popup cannot be made.
    std::shared_ptr<PigThiefInfoPopupPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::optional<PigThiefPopupServices> m_services;
};

// The popup services of the service locator, with the controller's active rewards.
PigThiefPopupServices PigThiefPopupServicesFromServiceLocator();

class PigThiefOutOfBirdsView : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V&, Self&) {}
};

class PigThiefOutOfBirdsConfirmationView : public KXBehaviour {
public:
    static constexpr const char* LoseEventLayout = "LoseEvent";
    static constexpr const char* DefaultLayout = "Default";

    void SetLoseEventLayout(bool willLoseEvent);
    void SetRewards(const Rewards::RewardList& rewards, Rewards::UI::IRewardContainerFactory& factory,
                    Frameworks::Localization::ILocale& locale);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_rewardGrid", s.m_rewardGrid);
    }

    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    Engine::Ref<Rewards::UI::RewardGrid> m_rewardGrid;
};

class PigThiefOutOfBirdsContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    // A new view from its template; null (logged) when none can be made.
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return false; }
};

struct PigThiefConfirmationServices {
    std::shared_ptr<PigThiefController> Controller;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> RewardContainerFactory;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
};

class PigThiefOutOfBirdsConfirmationContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    // Services left empty come from the service locator when the content is made.
    explicit PigThiefOutOfBirdsConfirmationContentProvider(PigThiefConfirmationServices services = {});
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return false; }

private:
    PigThiefConfirmationServices m_services;
};

class PigThiefOutOfBirdsContentFactory final : public IPigThiefOutOfBirdsContentFactory {
public:
    using Interfaces = std::tuple<IPigThiefOutOfBirdsContentFactory>;

    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateContentProvider() override;
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateConfirmationContentProvider() override;
};

}  // namespace Brask::Tezra::Saga
