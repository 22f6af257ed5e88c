#pragma once
// The paid repick a tower live event may offer after a pick while its special card was in the
// hand: whether a floor allows one, what it costs, and the popup that asks the player and takes
// the gems. `RezidEdUrereruRepicker` is the events' entry; the popup's presenter works over
// `ITowerManiaRepickPopupView`, which the popup component implements.
//
// Only a withdrawal the player document reports as `Success` grants the repick; any other answer
// is handled as not enough gems (the gem shop opens, the popup stays). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class ConfirmationHandler;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
class GUIPriceLabel;
}  // namespace Brask::Tezra::Shop
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
namespace GUI {
class AnimatedButton;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Events::TowerMania::UI {

class TowerManiaRepickPopupAnalytics {
public:
    static constexpr const char* POPUP_SHOWN_ANALYTICS_CONTEXT = "tof_cardrepick_popup";
    static constexpr const char* CURRENCY_CHANGE_ANALYTICS_DETAILS = "CardRepick";

    // ArgumentNullException for no popup analytics.
    explicit TowerManiaRepickPopupAnalytics(std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    virtual ~TowerManiaRepickPopupAnalytics() = default;

    virtual void SendPopupShownAnalyticsEvent(int32_t repickCost);
    // Status "Success" when the player repicked, else "Closed".
    virtual void SendPopupClosedAnalyticsEvent(bool didRepick, int32_t repickCost);

private:
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
};

}  // namespace Brask::Tezra::Events::TowerMania::UI

namespace Brask::Tezra::RezidEdUrereru::Repick {

using GameServer::Common::Models::Events::TofEventRepickConfiguration;

class IRezidEdUrereruRepickPopupLauncher {
public:
    virtual ~IRezidEdUrereruRepickPopupLauncher() = default;
    // Shows the popup at that price; true when the player paid for a repick.
    virtual Runtime::Task<bool> LaunchAsync(int32_t repickCost) = 0;
};

class RezidEdUrereruRepicker final {
public:
    using Dependencies = std::tuple<std::shared_ptr<IRezidEdUrereruRepickPopupLauncher>>;

    // ArgumentNullException for no launcher.
    explicit RezidEdUrereruRepicker(std::shared_ptr<IRezidEdUrereruRepickPopupLauncher> popupLauncher);

    // A configuration is given and RepickMinFloor <= currentFloor <= RepickMaxFloor.
    static bool CanRepick(int32_t currentFloor, const std::optional<TofEventRepickConfiguration>& config);

    // Asks the player through the popup. InvalidOperationException "Can't call this with a number of
    // visible cards of {n}" when the price list has fewer than n entries (before any popup). A hand
    // without a visible card has no list price: no popup, false.
    Runtime::Task<bool> HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost,
                                          const TofEventRepickConfiguration& config);

    static int32_t GetNumberOfVisibleCards(const Cards::CardList& cards);
    // The continue price when the price follows the pig, else RepickGemPrice[count - visible].
    // InvalidOperationException (the text above) for a count the list has no price for.
    static int32_t GetContinueCost(int32_t continueCost, int32_t visibleCardsCount,
                                   const TofEventRepickConfiguration& config);

private:
    std::shared_ptr<IRezidEdUrereruRepickPopupLauncher> m_popupLauncher;
};

// What the presenter sees of the popup.
class ITowerManiaRepickPopupView {
public:
    using Listener = std::function<void()>;
    using ListenerId = uint64_t;

    virtual ~ITowerManiaRepickPopupView() = default;
    virtual ListenerId AddOnContinuePressed(Listener listener) = 0;
    virtual void RemoveOnContinuePressed(ListenerId id) = 0;
    virtual ListenerId AddOnRepickPressed(Listener listener) = 0;
    virtual void RemoveOnRepickPressed(ListenerId id) = 0;
    // Binds each button's click, on the popup's layer, to its action.
    virtual void RegisterClickDelegates() = 0;
    virtual void SetRepickCost(int32_t repickCost) = 0;
    virtual void DisableAndroidBackButton() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void ShowGemsBar() = 0;
    virtual void HideGemsBar() = 0;
};

class RezidEdUrereruRepickPopupPresenter final
    : public std::enable_shared_from_this<RezidEdUrereruRepickPopupPresenter> {
public:
    // ArgumentNullException for a missing view, analytics, event manager or player; no
    // confirmation handler asks nothing (a spend counts as confirmed), no gem shop opens none.
    RezidEdUrereruRepickPopupPresenter(
        std::shared_ptr<ITowerManiaRepickPopupView> view,
        std::shared_ptr<Events::TowerMania::UI::TowerManiaRepickPopupAnalytics> analytics,
        std::shared_ptr<GameStates::IEventManager> eventManager,
        std::shared_ptr<Player::IPlayerTransactions> playerController,
        std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> confirmationHandler,
        std::shared_ptr<Shop::IGemShopFactory> gemShopFactory, int32_t repickCost);
    ~RezidEdUrereruRepickPopupPresenter();

    void Initialize();
    // The player's answer, once the popup has closed.
    Runtime::Task<bool> WaitForUserInputAndCloseAsync();

    void RegisterListeners();
    void UnregisterListeners();
    void OnContinuePressed();
    void OnRepickPressed();
    Runtime::Task<void> ShowConfirmationPopupAsync();
    Runtime::Task<void> BuyContinueAsync();
    Runtime::Task<void> OpenGemShopAsync();
    // Withdraws the gems; only a successful withdrawal animates the gems bars and closes with a
    // repick. Answers whether it did.
    bool PayGemsAndComplete(int32_t continueCost, int32_t gemsInPocket);
    void ClosePopup(bool didRepick);

private:
    std::shared_ptr<ITowerManiaRepickPopupView> m_view;
    std::shared_ptr<Events::TowerMania::UI::TowerManiaRepickPopupAnalytics> m_popupAnalytics;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Player::IPlayerTransactions> m_playerController;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> m_confirmationHandler;
    std::shared_ptr<Shop::IGemShopFactory> m_gemShopFactory;
    int32_t m_repickCost = 0;
    std::optional<Runtime::TaskCompletionSource<bool>> m_tcs;
    std::optional<ITowerManiaRepickPopupView::ListenerId> m_continueListener;
    std::optional<ITowerManiaRepickPopupView::ListenerId> m_repickListener;
};

// The popup's component on its template.
class RezidEdUrereruRepickPopupView final : public Tezra::UI::GUIPopup, public ITowerManiaRepickPopupView {
public:
    ListenerId AddOnContinuePressed(Listener listener) override;
    void RemoveOnContinuePressed(ListenerId id) override;
    ListenerId AddOnRepickPressed(Listener listener) override;
    void RemoveOnRepickPressed(ListenerId id) override;
    void RegisterClickDelegates() override;
    void SetRepickCost(int32_t repickCost) override;
    void DisableAndroidBackButton() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    // Both keep the player information bar's gems bar hidden: the popup never shows it.
    void ShowGemsBar() override;
    void HideGemsBar() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("continueButton", s.continueButton);
        v("repickButton", s.repickButton);
        v("priceLabel", s.priceLabel);
    }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> continueButton;
    Engine::Ref<Tezra::UI::GUI::AnimatedButton> repickButton;
    Engine::Ref<Shop::GUIPriceLabel> priceLabel;

protected:
    void OnDestroy() override;

private:
    struct Actions {
        ListenerId next = 0;
        std::vector<std::pair<ListenerId, Listener>> continuePressed;
        std::vector<std::pair<ListenerId, Listener>> repickPressed;
    };
    static void Invoke(std::vector<std::pair<ListenerId, Listener>> listeners);

    std::shared_ptr<Actions> m_actions = std::make_shared<Actions>();
};

class RezidEdUrereruRepickPopupFactory final {
public:
    // Null: the UI core's full-screen popup stack at Create.
    explicit RezidEdUrereruRepickPopupFactory(std::shared_ptr<Tezra::UI::IFullScreenPopupStack> popupStack = nullptr);
    // Shows the popup and builds its presenter over the services of the service locator.
    // InvalidOperationException when the popup stack, the event manager or the player is missing,
    // or the popup cannot be shown.
    std::shared_ptr<RezidEdUrereruRepickPopupPresenter> Create(int32_t repickCost);

private:
    std::shared_ptr<Tezra::UI::IFullScreenPopupStack> m_popupStack;
};

class RezidEdUrereruRepickPopupLauncher final : public IRezidEdUrereruRepickPopupLauncher {
public:
    using Interfaces = std::tuple<IRezidEdUrereruRepickPopupLauncher>;
    using Dependencies = std::tuple<>;

    // A popup that cannot be shown is logged and answers false.
    Runtime::Task<bool> LaunchAsync(int32_t repickCost) override;
};

void RegisterRezidEdUrereruRepickSceneComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::Repick
