/*
 * Sends the gem balance to analytics in answer to two events on the bus. Initialize stores the
 * services and registers both handlers: the ready event reports with a gain of 0, while an
 * inventory change is reported only if ContextOf finds a context for it. Report reads the wallet,
 * builds one set of fields and gives it to the player state, the session and the logger in turn.
 * Dispose removes the handlers and also runs before each new Initialize.
 */
#include "shell/app/GemBalanceAnalytics.h"

#include <string_view>

#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"

namespace Inventories::Analytics {

namespace Tezra = Brask::Tezra;

// The registered handlers capture this, so they have to leave the bus before the object is gone.
InGameCurrencyBalanceEventHandler::~InGameCurrencyBalanceEventHandler() { Dispose(); }

void InGameCurrencyBalanceEventHandler::Initialize() {
    Services services;
    services.Events = ::ServiceLocator<Tezra::GameStates::IEventManager>::Service();
    services.PlayerState = ::ServiceLocator<Tezra::Analytics::IPlayerStateAnalytics>::Service();
    services.Session = ::ServiceLocator<Tezra::Analytics::ISessionAnalytics>::Service();
    services.Logger = ::ServiceLocator<Tezra::Analytics::IAnalyticsLogger>::Service();
    // The player is looked up when the function is called, so a controller registered after
    // Initialize is still found.
    services.Wallet = []() -> std::shared_ptr<Tezra::Player::Wallet> {
        auto player = ::ServiceLocator<Tezra::Player::PlayerController>::Service();
        return player ? player->GetWallet() : nullptr;
    };
    Initialize(std::move(services));
}

void InGameCurrencyBalanceEventHandler::Initialize(Services services) {
    // Must run before m_services is replaced, because the old keys belong to the old bus. Without
    // it a second Initialize would leave two sets of handlers and double the reports.
    Dispose();
    m_services = std::move(services);
    if (!m_services.Events) return;
    m_readyHandler = m_services.Events->RegisterHandler<Tezra::Bootstrap::AllSystemsReadyEventArgs>(
        [this](const Tezra::Bootstrap::AllSystemsReadyEventArgs& args) { OnAllSystemReady(args); });
    m_inventoryHandler = m_services.Events->RegisterHandler<Tezra::Player::InventoryChangeEventArgs>(
        [this](const Tezra::Player::InventoryChangeEventArgs& change) { OnInventoryChangeEvent(change); });
}

void InGameCurrencyBalanceEventHandler::Dispose() {
    // Events also marks whether anything is registered: it is cleared last, so a second Dispose
    // ends here.
    if (!m_services.Events) return;
    if (m_readyHandler) m_services.Events->RemoveHandler<Tezra::Bootstrap::AllSystemsReadyEventArgs>(*m_readyHandler);
    if (m_inventoryHandler) {
        m_services.Events->RemoveHandler<Tezra::Player::InventoryChangeEventArgs>(*m_inventoryHandler);
    }
    m_readyHandler.reset();
    m_inventoryHandler.reset();
    m_services.Events.reset();
}

InGameCurrencyBalanceEventHandler::Fields InGameCurrencyBalanceEventHandler::ReportFields(
    const std::string& context, int32_t gained, const Tezra::Player::Wallet& wallet) {
    const bool seasonPass = context.find("SeasonPass") != std::string::npos;
    // With Gems 150, PaidGems 100 and a gain of 20, a "GemLetter" report gives paid 120 and free
    // 50; a context containing "SeasonPass" gives paid 100. The sum is made in 64 bits, so it may
    // exceed the 32-bit range.
    const int64_t paid = static_cast<int64_t>(wallet.PaidGems) + (seasonPass ? 0 : gained);
    const int64_t free = static_cast<int64_t>(wallet.Gems) - wallet.PaidGems;
    Fields fields = {
        {"context", context},
        {"in_game_currency_name", "gems"},
        {"in_game_currency_balance_paid", std::to_string(paid)},
        {"in_game_currency_balance_free", std::to_string(free)},
    };
    if (gained > 0) fields.emplace_back("in_game_currency_gained_paid", std::to_string(gained));
    return fields;
}

std::optional<std::string> InGameCurrencyBalanceEventHandler::ContextOf(
    const Tezra::Player::InventoryChangeEventArgs& change) {
    using Tezra::Player::InventoryChangeType;
    // Other currencies, spending and zero changes end here, so a reported gain is at least 1.
    if (change.CurrencyType != Tezra::Player::InventoryChangeCurrencyType::Gems || change.HardCurrencyDelta < 1) {
        return std::nullopt;
    }
    std::string context;
    switch (change.Type) {
        case InventoryChangeType::BoughtHardCurrency: {
            // The second piece of the details split at every "-".
            const std::string& details = change.Details;
            // "a-b-c" and "a-b" both give "b". "a" has no second piece and "a--c" has an empty
            // one, so neither is reported.
            size_t first = details.find('-');
            if (first != std::string::npos) {
                size_t second = details.find('-', first + 1);
                context =
                    details.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            }
            break;
        }
        case InventoryChangeType::DailyShopReward:
            context = "GemLetter";
            break;
        case InventoryChangeType::SeasonPass:
        case InventoryChangeType::SeasonPassEndChest:
            // An absent Context compares unequal to "paid", so such a change is left out just like
            // an unpaid reward.
            if (change.Context == std::optional<std::string>("paid")) context = Tezra::Player::ToString(change.Type);
            break;
        default:
            break;
    }
    // An empty context is the common sign for "do not report", shared by unlisted change types,
    // unpaid rewards and unusable details.
    if (context.empty()) return std::nullopt;
    return context;
}

void InGameCurrencyBalanceEventHandler::Report(const std::string& context, int32_t gained) {
    std::shared_ptr<Tezra::Player::Wallet> wallet = m_services.Wallet ? m_services.Wallet() : nullptr;
    // Without a player or wallet the whole report is dropped; no zero balances are sent.
    if (!wallet) return;
    Tezra::Analytics::AnalyticsFields fields;
    for (auto& [key, value] : ReportFields(context, gained, *wallet)) fields.Add(key, value);
    // Each service is optional by itself. State and session data are set before the event is
    // logged.
    if (m_services.PlayerState) m_services.PlayerState->SetPlayerState(fields);
    if (m_services.Session) m_services.Session->SetSessionData(fields);
    if (m_services.Logger) m_services.Logger->LogEvent(EventName, fields);
}

void InGameCurrencyBalanceEventHandler::OnAllSystemReady(const Tezra::Bootstrap::AllSystemsReadyEventArgs&) {
    Report("SessionStart", 0);
}

void InGameCurrencyBalanceEventHandler::OnInventoryChangeEvent(const Tezra::Player::InventoryChangeEventArgs& change) {
    if (std::optional<std::string> context = ContextOf(change)) Report(*context, change.HardCurrencyDelta);
}

}  // namespace Inventories::Analytics
