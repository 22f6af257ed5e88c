/*
 * Recalculates the flock's total power whenever one of six game events arrives and stores it as
 * the player's maximum when it is a new high, logging a milestone on the way. It also builds the
 * analytics field that names what is boosting flock power at the moment. Event registrations are
 * held as a set of keys that Dispose gives back to the same event manager. The boost field is put
 * together from reason objects: each is asked IsBoosting first, and Get is called only after a
 * yes.
 */
#include "flock/power/FlockPowerAnalytics.h"

#include <array>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "flock/birds/BirdUnlockEvents.h"
#include "flock/deck/DeckChangedEvent.h"
#include "flock/ports/events/BirdFever.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/IEventConfiguration.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::BuildYourDeck {

// --- flock power change ---

FlockPowerChangeEventHandler::FlockPowerChangeEventHandler(
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> calculators)
    : m_calculators(std::move(calculators)) {
    // Rejected here because OnCheckFlockPowerChange dereferences the factory without a check.
    if (!m_calculators) throw Runtime::ArgumentNullException("calculators");
}

// The registered handlers capture this, so they must be removed before the object goes away.
FlockPowerChangeEventHandler::~FlockPowerChangeEventHandler() { Dispose(); }

void FlockPowerChangeEventHandler::Initialize() {
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Logger = ::ServiceLocator<Analytics::IAnalyticsLogger>::Service();
    // The progress is looked up at each check, not once here, so a player controller registered
    // later is still found. No controller gives null, and the check then does nothing.
    services.Progress = []() -> std::shared_ptr<Player::PlayerProgress> {
        auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetProgress() : nullptr;
    };
    Initialize(std::move(services));
}

void FlockPowerChangeEventHandler::Initialize(Services services) {
    // Must run before m_services is replaced: the old keys belong to the old event manager. It
    // also makes a repeated Initialize register each handler once, not twice.
    Dispose();
    m_services = std::move(services);
    GameStates::IEventManager* events = m_services.Events.get();
    // m_keys stays empty on this path, so Dispose returns before it would touch the null manager.
    if (events == nullptr) return;
    auto check = [this](const auto&) { OnCheckFlockPowerChange(); };
    // The order here is a contract with Dispose, which removes by index: keys[0] must be the card
    // level handler and keys[5] the deck handler. Change both lists together.
    m_keys = {
        events->RegisterHandler<Flock::CardLevelChangedEventArgs>(check),
        events->RegisterHandler<Costumes::CostumeChangedEventArgs>(check),
        events->RegisterHandler<Hatchling::HatchlingScoreMultiplierUpdatedEvent>(check),
        events->RegisterHandler<Cards::BirdUnlockedEventArgs>(check),
        events->RegisterHandler<Flock::GuestBirdSelectedEventArgs>(check),
        events->RegisterHandler<DeckChangedEventArgs>(check),
    };
}

void FlockPowerChangeEventHandler::Dispose() {
    if (!m_keys) return;
    // Empties m_keys while taking the keys, so a second Dispose finds nothing to remove.
    const std::array<GameStates::EventHandlerKey, 6> keys = *std::exchange(m_keys, std::nullopt);
    GameStates::IEventManager* events = m_services.Events.get();
    events->RemoveHandler<Flock::CardLevelChangedEventArgs>(keys[0]);
    events->RemoveHandler<Costumes::CostumeChangedEventArgs>(keys[1]);
    events->RemoveHandler<Hatchling::HatchlingScoreMultiplierUpdatedEvent>(keys[2]);
    events->RemoveHandler<Cards::BirdUnlockedEventArgs>(keys[3]);
    events->RemoveHandler<Flock::GuestBirdSelectedEventArgs>(keys[4]);
    events->RemoveHandler<DeckChangedEventArgs>(keys[5]);
}

void FlockPowerChangeEventHandler::OnCheckFlockPowerChange() {
    std::shared_ptr<Player::PlayerProgress> progress = m_services.Progress ? m_services.Progress() : nullptr;
    if (!progress) return;
    const int32_t current = m_calculators->CreateTotalFlockPowerCalculator()->Calculate();
    const int32_t reached = progress->MaxFlockPowerReached;
    // Equal or lower power ends here, so the stored maximum is only ever raised by this method.
    if (reached >= current) return;
    // True only for the step that crosses the milestone. With a maximum one below it and a current
    // power at or above it, the event is logged; the next check starts from the raised maximum and
    // skips it. A missing logger skips the log but not the new maximum.
    if (current >= kMilestonePower && reached < kMilestonePower && m_services.Logger) {
        m_services.Logger->LogPostInstall(Runtime::Format("flock_power_{0}", kMilestonePower));
    }
    progress->MaxFlockPowerReached = current;
}

// --- boost reasons ---

BirdFeverReason::BirdFeverReason(std::shared_ptr<Events::IBirdFeverMultipliers> birdFeverService)
    : m_birdFeverService(std::move(birdFeverService)) {}

// A missing service counts as no boost, which keeps callers away from Get, where the service is
// dereferenced unchecked.
bool BirdFeverReason::IsBoosting() { return m_birdFeverService && m_birdFeverService->IsEventActive(); }

std::string BirdFeverReason::Get() {
    return GetReasonString(BIRD_FEVER, std::to_string(m_birdFeverService->GetBirdMultiplier()));
}

HatchlingFeverReason::HatchlingFeverReason(
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider)
    : m_hatchlingScoreMultiplierProvider(std::move(hatchlingScoreMultiplierProvider)) {}

bool HatchlingFeverReason::IsBoosting() {
    // The bonus is 1 while no fever runs, so only a larger value counts.
    return m_hatchlingScoreMultiplierProvider && m_hatchlingScoreMultiplierProvider->GetBonusScoreMultiplier() > 1;
}

std::string HatchlingFeverReason::Get() {
    // The pet's multiplier comes first, then the fever's bonus: 50 and 2 are passed on as 50|2.
    return GetReasonString(HATCHLING_FEVER,
                           Runtime::Format("{0}|{1}", m_hatchlingScoreMultiplierProvider->HatchlingScoreMultiplier(),
                                           m_hatchlingScoreMultiplierProvider->GetBonusScoreMultiplier()));
}

CostumeEventReason::CostumeEventReason(
    std::shared_ptr<Events::IEventController> eventController,
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeInventoryController,
    std::shared_ptr<Costumes::ICostumeController> costumeControllerScoreMultiplier)
    : m_eventController(std::move(eventController)),
      m_costumeInventoryController(std::move(costumeInventoryController)),
      m_costumeControllerScoreMultiplier(std::move(costumeControllerScoreMultiplier)) {}

bool CostumeEventReason::IsBoosting() {
    // Cleared first so that an early return cannot leave the set of an earlier event for Get.
    m_hatSetId.reset();
    if (!m_eventController || !m_costumeInventoryController || !m_costumeControllerScoreMultiplier) return false;
    using Configuration = GameServer::Common::Models::Events::ITOFCostumeEventConfiguration;
    const std::vector<Events::LiveEventPtr> running = m_eventController->GetRunningEvents<Configuration>();
    // Only the first running costume event is considered.
    if (running.empty() || !running.front()) return false;
    std::shared_ptr<Configuration> configuration = running.front()->ToEvent<Configuration>().Configuration();
    if (!configuration) return false;
    // Kept for Get, which reads the set from here. It is stored even when the player owns nothing
    // of the set and the answer is false.
    m_hatSetId = configuration->HatSetId();
    return m_costumeInventoryController->IsAnyCostumeOwnedOfSet(*m_hatSetId);
}

std::string CostumeEventReason::Get() {
    if (!m_hatSetId) throw Runtime::InvalidOperationException("Ask IsBoosting before the costume event's text.");
    return GetReasonString(
        TOF_COSTUME_EVENT,
        Runtime::ToStringInvariant(m_costumeControllerScoreMultiplier->GetScoreMultiplierForSet(*m_hatSetId, true)));
}

// --- boost field ---

FlockpowerBoostAnalytics::FlockpowerBoostAnalytics(std::vector<std::shared_ptr<IFlockpowerBoostReason>> reasons)
    : m_reasons(std::move(reasons)) {}

void FlockpowerBoostAnalytics::AddFields(Analytics::AnalyticsFields& data) {
    std::string joined;
    for (const auto& reason : m_reasons) {
        // Asking right before Get matters for the costume reason, whose IsBoosting call fetches
        // the set that Get needs.
        if (!reason || !reason->IsBoosting()) continue;
        if (!joined.empty()) joined += ",";
        joined += reason->Get();
    }
    // Added even when nothing boosts, with an empty text. Two boosting reasons give their texts
    // with one comma between them.
    data.Add(FLOCK_POWER_BOOST, std::move(joined));
}

std::shared_ptr<FlockpowerBoostAnalytics> FlockpowerBoostAnalyticsFactory::Create(Services services) {
    // The order of this list is the order of the reasons in the field. Null services are accepted,
    // as each reason then reports no boost.
    return std::make_shared<FlockpowerBoostAnalytics>(std::vector<std::shared_ptr<IFlockpowerBoostReason>>{
        std::make_shared<BirdFeverReason>(std::move(services.BirdFever)),
        std::make_shared<HatchlingFeverReason>(std::move(services.Hatchling)),
        std::make_shared<CostumeEventReason>(std::move(services.EventController), std::move(services.CostumeInventory),
                                             std::move(services.CostumeScoreMultiplier)),
    });
}

std::shared_ptr<FlockpowerBoostAnalytics> FlockpowerBoostAnalyticsFactory::Create(
    std::shared_ptr<Events::IEventController> eventController,
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeInventory,
    std::shared_ptr<Costumes::ICostumeController> costumeScoreMultiplier) {
    // Filled by position, so the arguments must follow the member order of Services.
    return Create(Services{::ServiceLocator<Events::IBirdFeverMultipliers>::Service(),
                           ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::Service(),
                           std::move(eventController), std::move(costumeInventory), std::move(costumeScoreMultiplier)});
}

}  // namespace Brask::Tezra::BuildYourDeck
