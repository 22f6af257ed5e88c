/*
 * Adds up the hat coins that one roll paid for duplicates and sends the sum as a single currency
 * change. Track first sums the rewards, then looks up the running chest events to name the event
 * and, for a free roll, its pull numbers. It keeps no state between calls, and a std::exception
 * raised while reporting ends in a log line, so the purchase goes on.
 */
#include "costumes/costume_chest/DuplicateCoinsAnalytics.h"

#include <exception>

#include "analytics/core/CurrencyChangeEvent.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "engine/Debug.h"
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::CostumeChest {

namespace {

// Hands the service back so that the check fits in a member initialiser: a null one throws before
// the object exists.
template <class T>
std::shared_ptr<T> DuplicateCoinsAnalyticsRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

DuplicateCoinsAnalytics::DuplicateCoinsAnalytics(
    std::shared_ptr<Analytics::CurrencyChangeEvent> currencyChange, std::shared_ptr<Events::IEventFetcher> eventFetcher,
    std::shared_ptr<Events::CostumeChestFreePullController> freePullController)
    : m_currencyChange(DuplicateCoinsAnalyticsRequired(std::move(currencyChange), "currencyChange")),
      m_eventFetcher(DuplicateCoinsAnalyticsRequired(std::move(eventFetcher), "eventFetcher")),
      m_freePullController(DuplicateCoinsAnalyticsRequired(std::move(freePullController), "freePullController")) {}

void DuplicateCoinsAnalytics::Track(const Rewards::RewardList& rewards, int32_t rollAmount, bool isFree) {
    int32_t coins = 0;
    for (const Rewards::RewardPtr& reward : rewards) {
        // Only the reward's type decides: a hat plus duplicates worth 20 and 30 coins give 50.
        if (std::dynamic_pointer_cast<Costumes::DuplicateCostumeCoins>(reward) != nullptr) coins += reward->Amount();
    }
    if (coins == 0) return;
    try {
        const std::vector<Events::LiveEventPtr> running =
            m_eventFetcher->GetRunningEvents<GameServer::Common::Models::Events::CostumeChestEventConfiguration>();
        // Zero or several running events do not stop the report: it is still sent, with empty
        // details.
        if (running.size() != 1) {
            Engine::Debug::LogError(Runtime::Format(
                "[DuplicateCoinsAnalytics] {0} costume chest events run while a roll reports its hat coins; {1}",
                static_cast<int64_t>(running.size()), "the report names no event and counts no free pull"));
        }
        // Only the one running event is named and has its free pulls counted.
        std::string details;
        // Stays empty without a single running event, so a free roll then reports an empty context
        // too.
        std::string usedAndDay;
        if (running.size() == 1) {
            details = running.front()->Id().ToString();
            // Two used pulls and pull number 3 give FreePull_2_3.
            usedAndDay =
                Runtime::Format("FreePull_{0}_{1}", m_freePullController->GetNumberOfUsedPulls(*running.front()),
                                m_freePullController->GetPullNumber(*running.front()));
        }
        std::string gemsContext;
        if (isFree) {
            gemsContext = usedAndDay;
        } else {
            gemsContext = rollAmount == 1 ? "SingleRollGemPrice" : "MultiRollGemPrice";
        }
        m_currencyChange->Send(details, std::optional<std::string>("DuplicateCostumeCoins"), coins, gemsContext);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[DuplicateCoinsAnalytics] The hat coins of a roll were not reported: ") +
                                error.what());
    }
}

}  // namespace Brask::Tezra::CostumeChest
