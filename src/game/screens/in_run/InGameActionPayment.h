#pragma once
// What the in-run action popups (reload room, shuffle deck, replace a card
// with a spell, the consumable shop) share: the services they pay through and
// the price rule. A price comes from a tuning list indexed by how often the
// action was used, the last price repeating after the end of the list.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"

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
}
namespace Brask::Tezra::FreeUsage {
class IFreeUsageFactory;
}
namespace Brask::Tezra::Tutorials {
class IInGameActionTutorialPresenterBuilder;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Profile {
class IInfoBarView;
}
namespace Brask::Tezra::Run {
class IRun;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::RunScreens {

// A member left empty is a service that is not there: its step is skipped
// (no free use, the tutorial counted as seen, no confirmation asked, no shop).
struct InGameActionServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Player::IPlayerTransactions> Player;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> Confirmation;
    std::shared_ptr<Shop::IGemShopFactory> GemShop;
    std::shared_ptr<FreeUsage::IFreeUsageFactory> FreeUsage;
    std::shared_ptr<Tutorials::IInGameActionTutorialPresenterBuilder> Tutorials;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    Run::IRun* CurrentRun = nullptr;
    // The player info bar's gems bar; none while the bar is not there.
    std::function<Profile::IInfoBarView*()> GemsBar;
    // The ID of the level last started; none: empty.
    std::function<std::string()> LastPlayedLevelId;
    // The localised text of a key; none: the key itself.
    std::function<std::string(const std::string&)> Localize;

    // The services the composition root put into the service locator, and the current run.
    static InGameActionServices FromServiceLocator();
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
};

// The entry for `uses` earlier uses: min(uses, count - 1); 0 for an empty list.
int32_t PriceForUse(const std::vector<int32_t>& prices, int32_t uses);

// The tuning list as the popups use it: an empty list (a configuration fault)
// logs an error naming `listName` and gives the built-in list instead.
std::vector<int32_t> CheckedPrices(const std::vector<int32_t>& configured, const std::vector<int32_t>& builtIn,
                                   const char* listName);

// Opens the gem shop at the entry point; `operation` finishes when the shop
// flow ends (at once without a shop; a failing flow is logged).
void OpenGemShop(const InGameActionServices& services, Shop::IAPScreenEntryPointType entryPoint,
                 std::shared_ptr<UI::AsyncOperation> operation);

// The wallet's gems for the gems bar (UpdateGemsVisually, absolute).
void SendGemsVisually(const InGameActionServices& services);

// Adds a gems-spent entry (category, cost, room number = room index + 1) to the current run's progress.
void RecordGemsSpent(const InGameActionServices& services, const std::string& category, int32_t gemCost);

}  // namespace Brask::Tezra::RunScreens

namespace Brask::Tezra::RunScreens {

// Holds a popup's toggled event (a pause reason of the run): true once when
// taken, false once when released or destroyed, whatever path closes the popup.
class ToggledEventGuard {
public:
    using Sender = std::function<void(bool)>;
    ToggledEventGuard() = default;
    ~ToggledEventGuard() { Release(); }
    ToggledEventGuard(const ToggledEventGuard&) = delete;
    ToggledEventGuard& operator=(const ToggledEventGuard&) = delete;

    // Sends true; a guard already held is released first.
    void Take(Sender send) {
        Release();
        m_send = std::move(send);
        if (m_send) m_send(true);
    }
    // Sends false when held.
    void Release() {
        Sender send = std::move(m_send);
        m_send = nullptr;
        if (send) send(false);
    }
    bool IsHeld() const noexcept { return static_cast<bool>(m_send); }

private:
    Sender m_send;
};

}  // namespace Brask::Tezra::RunScreens
