/*
 * Links the running hat adventure to season pass quests. The progress calculator combines the
 * levels completed in the event with the counter in the cached quest record, and reads the target
 * from the quest's blueprint. The openable feature accepts the matching quest action and sends the
 * player to the start screen with the event's id. Both look the event up anew on each call and
 * keep no copy, so an event that starts or ends between calls is noticed.
 */
#include "events/content/gameplay_event/HatAdventureSeasonPass.h"

#include <algorithm>
#include <utility>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/gameplay_event/GameplayEventLeaveHandler.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/NumberParsing.h"
#include "season_pass/core/SeasonPassStartScreen.h"
#include "server/model/events/EventType.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace {

using HatAdventureSeasonPassEventType = ::Brask::Tezra::GameServer::Common::Models::Events::EventType;

// The first running hat adventure; null when none runs.
SourceEventPtr HatAdventureSeasonPassFirstRunning(EventController& controller) {
    std::vector<SourceEventPtr> running =
        controller.GetRunningEvents(HatAdventureSeasonPassEventType::GameplayTOFEvolutionEvent);
    // front() on an empty vector is undefined, hence the test. When several events run, the
    // controller's order decides which one counts.
    return running.empty() ? nullptr : running.front();
}

}  // namespace

WinHatAdventureQuestProgressCalculator::WinHatAdventureQuestProgressCalculator(
    std::shared_ptr<EventController> eventController,
    std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> blueprints,
    std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> cache)
    : m_eventController(std::move(eventController)), m_blueprints(std::move(blueprints)), m_cache(std::move(cache)) {
    // Only these two are required. The cache may be null and is tested before use in
    // GetCurrentProgress.
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_blueprints) throw Runtime::ArgumentNullException("blueprints");
}

int32_t WinHatAdventureQuestProgressCalculator::GetCurrentProgress(const std::string& questId) {
    SourceEventPtr running = HatAdventureSeasonPassFirstRunning(*m_eventController);
    if (!running) return 0;
    // Asked before fetching the component, so an event without stored data counts as no progress.
    if (!m_eventController->HasEventData(running->Id())) return 0;
    std::shared_ptr<IGameplayChallengeEventData> data;
    // Event data of another kind makes the fetch throw InvalidCastException. That counts as 0 as
    // well, while other exceptions pass to the caller.
    try {
        data = m_eventController->GetEventDataComponent<IGameplayChallengeEventData>(*running);
    } catch (const Runtime::InvalidCastException&) {
        return 0;
    }
    if (!data) return 0;
    const GameplayEventRecord event =
        running->ToEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>();
    const int32_t levels = GameplayRunQuestHandler::GetCompletedHatAdventureLevels(event, data->CompletedLevels());
    if (!m_cache) return levels;
    // The first record with this id decides, and the higher number wins: counter 5 with 3
    // completed levels gives 5, counter 2 with 3 levels gives 3. Without a matching record the
    // completed levels stand alone.
    for (const SeasonPass::PlayerSeasonPassQuest& quest : m_cache->GetQuests())
        if (quest.QuestId == questId) return std::max(quest.CounterValue, levels);
    return levels;
}

int32_t WinHatAdventureQuestProgressCalculator::GetTargetProgress(const std::string& questId) {
    Runtime::Guid id;
    // The id is compared as a Guid here, not as text as in GetCurrentProgress. Text that does not
    // parse matches no blueprint and ends in the exception after the loop.
    const bool isId = Runtime::Guid::TryParse(questId, id);
    for (const SeasonPass::Blueprints::SeasonPassQuestBlueprint& blueprint : m_blueprints->GetCurrentQuests()) {
        if (!isId || blueprint.Id() != id) continue;
        int32_t target = 0;
        // A blueprint that matches but has a non-integer parameter throws at once; the search does
        // not go on to later blueprints.
        if (!Runtime::TryParseInt32(blueprint.QuestParam, target))
            throw Runtime::ArgumentException("Invalid argument type");
        return target;
    }
    throw Runtime::InvalidOperationException("Could not find quest blueprint of id " + questId);
}

HatAdventureOpenableFeature::HatAdventureOpenableFeature(std::shared_ptr<EventController> eventController)
    : m_eventController(std::move(eventController)) {
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
}

bool HatAdventureOpenableFeature::HasActiveHatAdventureEvent() const {
    return m_eventController->IsEventRunning(HatAdventureSeasonPassEventType::GameplayTOFEvolutionEvent);
}

bool HatAdventureOpenableFeature::CanHandle(const std::string& actionId) {
    // The action is compared first, so the controller is asked only for this feature's own quests.
    // A true answer holds for this moment only, as the event may end before OpenAsync looks it up.
    return actionId == WinHatAdventureLevelActionId && HasActiveHatAdventureEvent();
}

std::shared_ptr<StartScreen::StartScreenStateInfo> HatAdventureOpenableFeature::CreateStartScreenStateInfo() const {
    SourceEventPtr running = HatAdventureSeasonPassFirstRunning(*m_eventController);
    // Without a running event the info carries a default Guid, so callers must not take the id as
    // proof of one. OpenAsync builds its info with the same arguments, so a change here belongs
    // there too.
    return std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::OpenHatAdventure,
                                                               false, 0, true,
                                                               running ? running->Id() : Runtime::Guid(), true);
}

Runtime::Task<void> HatAdventureOpenableFeature::OpenAsync() {
    // The local copy keeps the controller alive while the coroutine is suspended. The feature
    // itself may be destroyed during that wait, so nothing after the co_await may touch a member,
    // which includes calling CreateStartScreenStateInfo.
    std::shared_ptr<EventController> controller = m_eventController;
    // Without a UI core the loading screen is skipped and the state change is still requested.
    if (std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service()) {
        Runtime::Task<void> loading = core->ShowLoadingScreenAsync(nullptr, false);
        co_await loading;
    }
    // Looked up after the wait, so an event that ended while the loading screen came up is not
    // used; the id is then a default Guid.
    SourceEventPtr running = HatAdventureSeasonPassFirstRunning(*controller);
    auto info = std::make_shared<StartScreen::StartScreenStateInfo>(
        StartScreen::StartScreenEntryAction::OpenHatAdventure, false, 0, true,
        running ? running->Id() : Runtime::Guid(), true);
    // Without an event manager no request is sent, and the task still completes normally.
    if (std::shared_ptr<GameStates::EventManager> events = GameStates::EventManager::Instance())
        events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, std::move(info)));
}

}  // namespace Brask::Tezra::Events::GameplayEvent
