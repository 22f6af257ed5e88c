/*
 * Wires one black-pearl whirl screen together and hands back its presenter, with nothing shown
 * yet. Create makes the hidden popup first, wraps it in an adapter and initialises that, because
 * the presenter later sets its button callbacks through the popup view stored there. The other
 * collaborators come from the service locator: required ones pass through a helper that raises on
 * an empty lookup, the rest are handed on as found. The gems bar gets a small wrapper, so the
 * presenter can hold it without knowing the profile UI.
 */
#include "events/currency/wheels/BlackPearlWhirlFactory.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "events/currency/wheels/BlackPearlWhirlController.h"
#include "events/currency/wheels/BlackPearlWhirlPresenter.h"
#include "events/currency/wheels/BlackPearlWhirlView.h"
#include "player/account/Wallets.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/SharedUITypes.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Events::Currency::Wheels {

namespace {

// The player info's gems bar, for as long as it lives.
class BlackPearlWhirlFactoryGemsBar final : public UI::IElementWithDependencies {
public:
    explicit BlackPearlWhirlFactoryGemsBar(Engine::Ref<Profile::IGemsBarView> bar) : m_bar(std::move(bar)) {}
    // The reference is tested on each call, so a bar that goes away while the whirl is open turns
    // the calls into no-ops.
    void AddDependency(UI::DependencyOwner owner, bool animate) override {
        if (m_bar) m_bar->AddDependency(owner, animate);
    }
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override {
        if (m_bar) m_bar->RemoveDependency(owner, animate);
    }
    bool HasDependency(const UI::DependencyOwner& owner) const override { return m_bar && m_bar->HasDependency(owner); }
    // The animate flag is dropped here; the bar is told the enabled state alone.
    void ToggleAllDependencies(bool isEnabled, bool) override {
        if (m_bar) m_bar->ToggleAllDependencies(isEnabled);
    }

private:
    Engine::Ref<Profile::IGemsBarView> m_bar;
};

// Turns an empty lookup into an error naming the service: for "the gem shop" the text is "The
// black-pearl whirl needs the gem shop".
template <class T>
std::shared_ptr<T> BlackPearlWhirlFactoryService(const char* name) {
    auto service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The black-pearl whirl needs ") + name);
    return service;
}

}  // namespace

std::shared_ptr<BlackPearlWhirlPresenter> BlackPearlWhirlFactory::Create() {
    auto core = BlackPearlWhirlFactoryService<UI::IUICore>("the UI core");
    UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    // A missing stack and a failed creation both give a null view, so the one check below covers
    // the two.
    BlackPearlWhirlView* view = stack != nullptr ? stack->CreateAndInitButDontShow<BlackPearlWhirlView>() : nullptr;
    if (view == nullptr) throw Runtime::InvalidOperationException("The black-pearl whirl popup could not be made");
    auto adapter = std::make_shared<BlackPearlWhirlViewAdapter>(Engine::Ref<BlackPearlWhirlView>(view));
    // Without an IPopupView component the view stays uninitialised: it then ignores the close
    // callback and its ShowAsync yields false.
    if (auto* popupView = view->GameObject()->GetComponent<UI::IPopupView>()) adapter->Initialize(*popupView);

    auto playerData = BlackPearlWhirlFactoryService<Player::IPlayerDataProvider>("the player document");
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    BlackPearlWhirlPresenter::Services services;
    services.View = adapter;
    services.Controller = BlackPearlWhirlFactoryService<BlackPearlWhirlController>("its controller");
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    services.RewardSystem = BlackPearlWhirlFactoryService<Rewards::IRewardSystem>("the reward system");
    // Used for the price label, while payment runs through GemWallet. Without a player controller
    // it stays null, which the presenter's constructor accepts.
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) services.Wallet = player->GetWallet();
    services.GemWallet = std::make_shared<Core::Player::Wallets::PlayerGemWallet>(
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::Wallet>>(playerData),
        Core::Player::Wallets::WalletServices{::ServiceLocator<Player::IPlayerDataStorageController>::Service(), events,
                                              std::make_shared<Core::Player::Wallets::WalletAnalytics>(events)});
    // With no player info or no gems bar the service stays empty, and the presenter's
    // SetGemBarDependency then does nothing.
    if (Profile::IGUIPlayerInfo* info = core->PlayerInfo(); info != nullptr && info->GemsBar() != nullptr)
        services.GemsBar =
            std::make_shared<BlackPearlWhirlFactoryGemsBar>(Engine::Ref<Profile::IGemsBarView>(info->GemsBar()));
    services.GemShopFactory = BlackPearlWhirlFactoryService<::Brask::Tezra::Shop::IGemShopFactory>("the gem shop");
    services.Analytics =
        std::make_shared<BlackPearlWhirlAnalytics>(::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
                                                   ::ServiceLocator<Analytics::ISessionAnalytics>::Service(),
                                                   ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service());
    // Random is left empty on purpose of the default: the presenter's constructor fills in its own
    // adapter.
    return std::make_shared<BlackPearlWhirlPresenter>(std::move(services));
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
