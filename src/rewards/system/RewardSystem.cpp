/*
 * Queues rewards, mirrors the queue in the player's saved list of unclaimed rewards, and plays it
 * out on a screen one reward at a time. Registering adds to both; a flow then opens the screen,
 * hands out from the front until the queue is empty or a given reward is reached, and closes the
 * screen. A reward leaves both when it is consumed, so what an ended session left over can be
 * claimed from the saved list. The flows are nested coroutines, which the task-returning methods
 * run as tasks. Handing out needs BeginHandoutFlow first, because it throws unless the screen is
 * open.
 */
#include "rewards/system/RewardSystem.h"

#include <algorithm>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/async/TaskExtensions.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/net/ServerException.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/gacha/GachaSources.h"
#include "rewards/ports/flock/CardEvents.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Rewards {

using Commons::Logging::KXDebug;
using RewardModels::RewardSource;
using RewardModels::RewardType;

namespace {

// These are the types RegisterReward splits into single entries when the amount is above one.
bool IsChestType(RewardType type) {
    return type == RewardType::PremiumGacha || type == RewardType::LegendaryGacha || type == RewardType::FreeGacha ||
           type == RewardType::BlackBox;
}

// The answer travels beside the callback data through the nested routines; when it is false,
// HandoutReward passes on none of the callbacks.
bool HasAnyCallback(const RewardCallbackData& data) {
    return data.OnConsume || data.OnVisualizeReward || data.OnVisualizeRewardIndex || data.GetRewardMultiplier ||
           data.OnVisualizeRewardCompleted || data.OnHandoutFlowCompleted;
}

// The persisted form of a queue entry: the reward's data with its source
// (and the repick details of a card repick).
RewardData ToPersistedEntry(const IReward& reward, const IRewardSourceInfo& info) {
    RewardData entry = reward.ToDictionary();
    // Feathers write the bird they were asked for, which may name none (a bird drawn at random, the
    // fallback for a bird the player lacks): restored from that, the bird would be chosen again, and
    // a card the player saw could be handed out for another bird. The entry keeps the bird chosen.
    if (reward.RewardType() == RewardType::Feathers) {
        // The identifier is read through the interface, not from the dictionary. An empty one
        // changes nothing, so the entry keeps what the reward wrote itself.
        if (const auto* feathers = dynamic_cast<const IRewardWithIdentifier*>(&reward);
            feathers != nullptr && !feathers->Identifier().empty())
            entry.insert_or_assign(RewardDataKeys::Identifier, Box(feathers->Identifier()));
    }
    // The source is stored by name because ParseSourceName reads it back by name; renaming an
    // enumerator makes older entries come back as ArenaReward.
    entry.insert_or_assign(RewardDataKeys::RewardSource, Box(Runtime::EnumToString(info.Source())));
    if (const auto* repick = dynamic_cast<const Gacha::GachaRepickSource*>(&info)) {
        RewardData repickData;
        const RepickInfo& details = repick->GetRepickInfo();
        if (details.RepickSourceAndAmount)
            repickData.insert_or_assign("RepickSourceAndAmount", Box(*details.RepickSourceAndAmount));
        if (details.OriginalSource) repickData.insert_or_assign("OriginalSource", Box(*details.OriginalSource));
        // Written even when both texts are absent, since ReadPersistedSource chooses the repick
        // source class by the presence of this dictionary.
        entry.insert_or_assign("RepickInfo", Box(std::move(repickData)));
    }
    return entry;
}

// A missing key, a null value and a value that is not a string all give no text, so a damaged
// repick detail does not stop the restore.
std::optional<std::string> RewardSystemOptionalText(const RewardData& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end() || !found->second) return std::nullopt;
    if (auto text = found->second.As<std::string>()) return *text;
    return std::nullopt;
}

// A name of the enumeration only; numbers and unknown names give ArenaReward.
RewardSource ParseSourceName(const std::string& text) {
    RewardSource source = RewardSource::ArenaReward;
    // Parsing alone is not enough: the value must be a defined one and its name must equal the
    // text exactly, so text that parses in some other form falls through to ArenaReward.
    if (Runtime::EnumTryParse(text, source) && Runtime::EnumIsDefined(source) &&
        Runtime::EnumToString(source) == text) {
        return source;
    }
    return RewardSource::ArenaReward;
}

// A hand-out that failed for a reason that can pass: a time-out or another cancellation, no
// connection, an error answer of the server. Anything else is a fault of the reward, its data or the
// screen, which would fail the same way again.
bool RewardSystemFailureCanPass(const std::exception_ptr& error) {
    // The error is rethrown only to sort it by type. RunHandoutFlow uses the answer to choose
    // between keeping the saved entry and deleting it.
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::OperationCanceledException&) {
        return true;
    } catch (const Runtime::TimeoutException&) {
        return true;
    } catch (const Runtime::Net::HttpRequestException&) {
        return true;
    } catch (const Brask::Commons::System::Net::ServerException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

RewardSystem::RewardSystem(std::shared_ptr<PersistentRewardDataProvider> persistentRewardData,
                           std::shared_ptr<Screens::IFeatherBonusController> featherBonusController,
                           std::shared_ptr<GameStates::IEventManager> eventManager,
                           std::shared_ptr<IRewardFactory> rewardFactory,
                           std::shared_ptr<Screens::IRewardHandoutScreenProvider> screenProvider)
    : m_persistentRewardData(std::move(persistentRewardData)),
      m_featherBonusController(std::move(featherBonusController)),
      m_eventManagerAdapter(std::move(eventManager)),
      m_rewardFactory(std::move(rewardFactory)),
      m_screenProvider(std::move(screenProvider)) {}

RewardSystem::~RewardSystem() {
    *m_alive = false;
    // The handler captures this object, so it must not stay registered after the object is gone.
    // It is still set here when a flow began and did not reach its end.
    if (m_featherBonusHandler) {
        m_eventManagerAdapter->RemoveHandler<Flock::CardLevelChangedEventArgs>(*m_featherBonusHandler);
    }
}

// The screen is fetched on first use and the pointer is kept, not owned. Even a mere IsOpen check
// through this method can therefore spawn the screen.
Screens::IRewardHandoutScreen& RewardSystem::Screen() {
    if (!m_rewardVisualizationScreen)
        m_rewardVisualizationScreen = &m_screenProvider->GetOrSpawnRewardVisualizationScreen();
    return *m_rewardVisualizationScreen;
}

// Only the instance that the service locator holds may touch the saved list. Another instance
// still queues and hands out, but its entries have no saved counterpart.
bool RewardSystem::IsRegisteredInstance() {
    return ServiceLocator<IRewardSystem>::Service().get() == static_cast<IRewardSystem*>(this);
}

// Each access to the saved list goes through here, so the identities match the list's length
// before an index is used. Null means that nothing is persisted, and callers carry on without it.
std::vector<Runtime::Json::JsonValue>* RewardSystem::UnclaimedRewards() {
    if (!IsRegisteredInstance()) return nullptr;
    std::shared_ptr<Screens::PersistentRewardData> data = m_persistentRewardData->Value();
    if (!data) return nullptr;
    SyncPersistedIdentities(data->UnclaimedRewards);
    return &data->UnclaimedRewards;
}

// Gives each saved entry a number that stays the same while positions shift. The numbers run
// parallel to the list, so code that inserts into or erases from one must do the same to the
// other. A list counts as unchanged when both its address and its length match.
void RewardSystem::SyncPersistedIdentities(std::vector<Runtime::Json::JsonValue>& list) {
    if (m_persistedListOwner == &list && m_persistedIdentities.size() == list.size()) return;
    // Another document, or a list changed behind the system's back: what the
    // queue owned of the old list is gone.
    m_persistedListOwner = &list;
    m_persistedIdentities.clear();
    // Numbers are not reused, because the counter only grows. With the counter at 5 and a list of
    // two, the entries become 5 and 6, and an older number held elsewhere finds no match.
    for (size_t i = 0; i < list.size(); ++i) m_persistedIdentities.push_back(m_nextPersistedIdentity++);
    // Without this reset, queued rewards would keep numbers from the old list. They stay in the
    // queue but no longer own a saved entry.
    for (QueueEntry& entry : m_rewardQueue) entry.persistedEntry.reset();
}

// Returns the number of the new saved entry, or nothing when there is no list to write to. The
// list is fetched before a number is drawn, as fetching may renumber everything.
std::optional<uint64_t> RewardSystem::PersistEntry(const RewardData& entry, bool atFront) {
    std::vector<Runtime::Json::JsonValue>* list = UnclaimedRewards();
    if (!list) return std::nullopt;
    const uint64_t identity = m_nextPersistedIdentity++;
    Runtime::Json::JsonValue json = RewardDataJson::ToJson(entry);
    if (atFront) {
        list->insert(list->begin(), std::move(json));
        m_persistedIdentities.insert(m_persistedIdentities.begin(), identity);
    } else {
        list->push_back(std::move(json));
        m_persistedIdentities.push_back(identity);
    }
    return identity;
}

// Having no number, no list or no match is normal and leaves the saved list alone. The entry is
// found by number and not by position, since insertions at the front and removals move positions.
void RewardSystem::RemovePersistedEntry(std::optional<uint64_t> identity) {
    if (!identity) return;
    std::vector<Runtime::Json::JsonValue>* list = UnclaimedRewards();
    if (!list) return;
    auto found = std::find(m_persistedIdentities.begin(), m_persistedIdentities.end(), *identity);
    if (found == m_persistedIdentities.end()) return;
    const auto index = found - m_persistedIdentities.begin();
    list->erase(list->begin() + index);
    m_persistedIdentities.erase(found);
}

// Adds to the in-memory queue only; the caller supplies the saved entry's number. RestoreEntry
// relies on this to queue an entry that is already in the saved list without writing it twice.
void RewardSystem::Enqueue(RewardPtr reward, RewardSourceInfoPtr info, bool atFront,
                           std::optional<uint64_t> persistedEntry) {
    auto position = atFront ? m_rewardQueue.begin() : m_rewardQueue.end();
    auto entry = m_rewardQueue.insert(position, QueueEntry{reward, std::move(info), persistedEntry, {}});
    // Such a reward stays queued while it is on screen and leaves when the user consumes it. The
    // handler removes the front entry, so it counts on this reward being at the front at that
    // moment.
    if (auto* byUser = dynamic_cast<IRewardConsumableByUserAction*>(reward.get())) {
        entry->userConsumeConnection = byUser->OnUserConsumeReward().Subscribe([this] { UnregisterReward(); });
    }
}

// Saves the reward first and queues it second, so that the queue entry can hold the number of its
// saved entry. A null reward is logged and skipped, which also covers a factory that built
// nothing.
void RewardSystem::RegisterReward(RewardPtr reward, RewardSourceInfoPtr rewardSourceInfo, bool addFirstInQueue) {
    if (!reward) {
        KXDebug::LogError("[RewardSystem] A reward to register is missing; it is skipped.");
        return;
    }
    if (!rewardSourceInfo) rewardSourceInfo = std::make_shared<DefaultRewardSource>(RewardSource::ArenaReward);
    const RewardData entry = ToPersistedEntry(*reward, *rewardSourceInfo);
    const std::optional<uint64_t> persisted = PersistEntry(entry, addFirstInQueue);
    Enqueue(reward, rewardSourceInfo, addFirstInQueue, persisted);

    // A chest reward of amount 3 is queued as it is and followed by two singles, for i = 1 and 2,
    // giving three entries. The singles are requested with amount 1, so the nested call does not
    // split them again.
    if (IsChestType(reward->RewardType()) && reward->Amount() > 1) {
        const RewardData metadata = reward->ToDictionary();
        for (int32_t i = 1; i < reward->Amount(); ++i) {
            RewardPtr single = m_rewardFactory->CreateRewardIgnoringEventCurrencyReplacements(
                reward->RewardType(), 1, rewardSourceInfo->Source(), &metadata);
            // The singles go to the back even when the first chest was put at the front. Each gets
            // a saved entry of its own.
            RegisterReward(single, rewardSourceInfo, false);
        }
    }
}

// Replaces the index table that the per-reward callbacks use.
void RewardSystem::RegisterRewards(const RewardList& rewards, RewardSourceInfoPtr info) {
    m_rewardIndices.clear();
    int32_t index = 0;
    for (const RewardPtr& reward : rewards) {
        RegisterReward(reward, info, false);
        if (reward) m_rewardIndices[reward.get()] = index;
        // Null rewards advance the index too, so indices are positions in the caller's list: for
        // A, null, B the table holds 0 for A and 2 for B. Singles split from a chest get no index.
        ++index;
    }
}

void RewardSystem::RemoveQueueEntry(std::list<QueueEntry>::iterator entry) {
    // The number is passed by value before the queue entry is erased, so a renumbering inside the
    // call cannot change what is being looked up.
    RemovePersistedEntry(entry->persistedEntry);
    m_rewardQueue.erase(entry);
}

// Takes the front entry out of the queue and the saved list. An empty queue is accepted.
void RewardSystem::UnregisterReward() {
    if (m_rewardQueue.empty()) return;
    RemoveQueueEntry(m_rewardQueue.begin());
}

void RewardSystem::BeginHandoutFlow(int32_t renderQueue, RewardSource source) {
    m_isHandoutFlowInProgress = true;
    Screens::IRewardHandoutScreen& screen = Screen();
    screen.PrepareRenderQueue(renderQueue);
    screen.Show();
    // Card level changes are watched only while a flow runs, and not for Bundle or LoyaltyProgram.
    // The check for an existing handler prevents a second registration, which would give each
    // bonus twice.
    if (source != RewardSource::Bundle && source != RewardSource::LoyaltyProgram && !m_featherBonusHandler) {
        m_featherBonusHandler = m_eventManagerAdapter->RegisterHandler<Flock::CardLevelChangedEventArgs>(
            [this](const Flock::CardLevelChangedEventArgs& args) { TryToGiveFeatherBonusReward(args); });
    }
}

void RewardSystem::TryToGiveFeatherBonusReward(const Flock::CardLevelChangedEventArgs& args) {
    if (!args.Card || !m_featherBonusController->CanGiveFeatherBonusForCard(*args.Card)) return;
    RewardData data;
    data.insert_or_assign(RewardDataKeys::Identifier, Box(args.Card->CardTemplateIdentifier()));
    data.insert_or_assign(RewardDataKeys::RewardType, Box("CustomGacha"));
    data.insert_or_assign(RewardDataKeys::Amount, Box(int32_t{1}));
    RewardPtr reward = m_rewardFactory->CreateReward(data, RewardSource::FeatherBonus);
    // The bonus goes to the front so that it is shown next, right after the reward that raised the
    // card's level. HandoutFirstImpl notices it by the queue's length.
    RegisterReward(reward, std::make_shared<DefaultRewardSource>(RewardSource::FeatherBonus), true);
}

// Closes the screen, stops watching card levels and runs the end tasks, in that order. An error in
// one step is held back so that the later steps still run, and the first error is thrown at the
// end.
Engine::Routine RewardSystem::EndHandoutFlow(RewardSource source) {
    std::exception_ptr error;
    try {
        auto hide = std::make_shared<Engine::Routine>(Screen().HideAfterTween());
        co_yield hide;
    } catch (...) {
        // The error is stored because a coroutine cannot yield inside a catch block, and the steps
        // that follow have to yield.
        error = std::current_exception();
    }
    if (source != RewardSource::Bundle && source != RewardSource::LoyaltyProgram && m_featherBonusHandler) {
        m_eventManagerAdapter->RemoveHandler<Flock::CardLevelChangedEventArgs>(*m_featherBonusHandler);
        m_featherBonusHandler.reset();
    }
    try {
        auto tasks = std::make_shared<Engine::Routine>(ExecuteEndHandoutTasks());
        co_yield tasks;
    } catch (...) {
        if (!error) error = std::current_exception();
    }
    // Reached after a failed step as well, so an error does not leave the flow marked as running.
    m_isHandoutFlowInProgress = false;
    if (error) std::rethrow_exception(error);
}

Engine::Routine RewardSystem::ExecuteEndHandoutTasks() {
    // Tasks registered while these run belong to the next handout.
    std::vector<std::function<Runtime::Task<void>()>> delegates;
    delegates.swap(m_endHandoutTaskDelegates);
    std::vector<Runtime::Task<void>> started;
    std::exception_ptr error;
    // All tasks are started before the first is awaited, so they can overlap. One that throws on
    // starting does not keep the others from starting.
    for (const auto& start : delegates) {
        try {
            started.push_back(start());
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    }
    // Each started task is awaited even after another has failed; only the first error is
    // reported.
    for (const Runtime::Task<void>& task : started) {
        try {
            std::shared_ptr<Engine::IEnumerator> wait = TaskExtensions::AsIEnumerator(task);
            co_yield wait;
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    }
    if (error) std::rethrow_exception(error);
}

// The function is stored, not started; it runs when a flow ends. An empty function is ignored.
void RewardSystem::RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()> task) {
    if (task) m_endHandoutTaskDelegates.push_back(std::move(task));
}

Engine::Routine RewardSystem::HandoutRegisteredRewards(RewardCallbackData callbackData) {
    // Worked out before the callback data is moved into the inner routine, since the moved-from
    // functions could no longer be tested.
    const bool hasCallbackData = HasAnyCallback(callbackData);
    auto inner =
        std::make_shared<Engine::Routine>(HandoutRegisteredRewardsImpl(std::move(callbackData), hasCallbackData));
    co_yield inner;
}

// Hands out until the queue is empty or stopAt is at the front. The comparison is by object, so
// stopAt must be the very pointer that was registered, and it stays queued for the next flow. A
// null stopAt means the whole queue.
Engine::Routine RewardSystem::HandoutRegisteredRewardsImpl(RewardCallbackData callbackData, bool hasCallbackData,
                                                           RewardPtr stopAt) {
    if (!Screen().IsOpen()) {
        throw Runtime::InvalidOperationException(
            "The reward flow needs to be started before handing out rewards. Call BeginHandoutFlow().");
    }
    while (!m_rewardQueue.empty() && !(stopAt && m_rewardQueue.front().reward == stopAt)) {
        auto step = std::make_shared<Engine::Routine>(HandoutFirstImpl(callbackData, hasCallbackData));
        co_yield step;
    }
    m_rewardIndices.clear();
}

Engine::Routine RewardSystem::HandoutFirstRegisteredRewardInQueue(RewardCallbackData callbackData) {
    const bool hasCallbackData = HasAnyCallback(callbackData);
    auto inner = std::make_shared<Engine::Routine>(HandoutFirstImpl(std::move(callbackData), hasCallbackData));
    co_yield inner;
}

Engine::Routine RewardSystem::HandoutFirstImpl(RewardCallbackData callbackData, bool hasCallbackData) {
    if (!Screen().IsOpen()) {
        throw Runtime::InvalidOperationException(
            "The reward flow needs to be started before handing out rewards. Call BeginHandoutFlow().");
    }
    // The loop runs until the queue is shorter than at the start, so a bonus put in front
    // meanwhile belongs to this step. From 3 entries, one leaves (2) and a bonus arrives (3), so
    // the loop goes round again, hands out the bonus and stops at 2.
    const size_t length = m_rewardQueue.size();
    while (!m_rewardQueue.empty() && m_rewardQueue.size() >= length) {
        auto step = std::make_shared<Engine::Routine>(HandoutReward(callbackData, hasCallbackData));
        co_yield step;
    }
}

// Needs a queue that is not empty. The order is: prepare or unregister, consume, send the event,
// run the callbacks, show.
Engine::Routine RewardSystem::HandoutReward(RewardCallbackData callbackData, bool hasCallbackData) {
    // Both pointers are copied because the queue entry may be destroyed before the reward has been
    // shown.
    RewardPtr reward = m_rewardQueue.front().reward;
    RewardSourceInfoPtr info = m_rewardQueue.front().info;
    // Stays set when something below throws, which tells RunHandoutFlow which reward failed.
    m_rewardInHandout = reward;

    auto* byUser = dynamic_cast<IRewardConsumableByUserAction*>(reward.get());
    if (byUser) {
        Runtime::Task<void> prepare = byUser->PreVisualizeAsync(info, Runtime::CancellationToken());
        std::shared_ptr<Engine::IEnumerator> wait = TaskExtensions::AsIEnumerator(prepare);
        co_yield wait;
    } else {
        // A reward that needs no user action leaves the queue and the saved list before it is
        // consumed, so a later failure cannot hand it out a second time.
        UnregisterReward();
    }
    if (auto* bySystem = dynamic_cast<IRewardConsumableBySystem*>(reward.get())) {
        // OnConsume is passed for rewards without an index too, unlike the visualize callbacks
        // below.
        bySystem->Consume(info, hasCallbackData ? callbackData.OnConsume : nullptr);
    }
    // Bonuses and split chests are not in the table, so they are shown without the caller's
    // visualize callbacks.
    auto index = m_rewardIndices.find(reward.get());
    const bool indexed = index != m_rewardIndices.end() && hasCallbackData;
    m_eventManagerAdapter->Send(Player::RewardConsumedArgs(reward, info->Source()));
    if (indexed) {
        if (callbackData.OnVisualizeRewardIndex) callbackData.OnVisualizeRewardIndex(index->second);
        if (callbackData.OnVisualizeReward) callbackData.OnVisualizeReward(reward);
    }
    auto visualize =
        std::make_shared<Engine::Routine>(Screen().VisualizeReward(reward, indexed ? &callbackData : nullptr));
    co_yield visualize;
    if (indexed && callbackData.OnVisualizeRewardCompleted) callbackData.OnVisualizeRewardCompleted(reward);
    m_rewardInHandout.reset();
}

// Runs one complete flow. Whatever happens during the hand-out, EndHandoutFlow still runs, so the
// screen is closed and the handler removed before an error reaches the caller.
Engine::Routine RewardSystem::RunHandoutFlow(int32_t renderQueue, RewardSource source, RewardCallbackData callbackData,
                                             bool hasCallbackData, RewardPtr stopAt) {
    std::exception_ptr error;
    try {
        BeginHandoutFlow(renderQueue, source);
        auto handout = std::make_shared<Engine::Routine>(
            HandoutRegisteredRewardsImpl(callbackData, hasCallbackData, std::move(stopAt)));
        co_yield handout;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        bool kept = false;
        // True only if the failed reward is still at the front, which means it waits for the
        // user's action and was not consumed. A reward already unregistered needs no clean-up. The
        // entries behind it stay queued either way.
        if (m_rewardInHandout && !m_rewardQueue.empty() && m_rewardQueue.front().reward == m_rewardInHandout) {
            if (RewardSystemFailureCanPass(error)) {
                // It leaves the queue only: the next start's claim hands it out from the saved list.
                m_rewardQueue.erase(m_rewardQueue.begin());
                kept = true;
            } else {
                // It would fail again: it leaves the saved list too, so that it does not come back at
                // every start.
                RemoveQueueEntry(m_rewardQueue.begin());
            }
        }
        m_rewardInHandout.reset();
        KXDebug::LogError("[RewardSystem] The reward handout failed: " + Runtime::MessageOf(error) +
                          (kept ? " (it waits in the saved list for the next start)" : ""));
    }
    std::exception_ptr endError;
    try {
        auto end = std::make_shared<Engine::Routine>(EndHandoutFlow(source));
        co_yield end;
    } catch (...) {
        endError = std::current_exception();
    }
    // The hand-out's error comes before one from the ending, as it is the earlier cause.
    if (error) std::rethrow_exception(error);
    if (endError) std::rethrow_exception(endError);
}

Engine::Routine RewardSystem::GiveRewards(RewardList rewards, RewardSource source, RewardCallbackData callbackData,
                                          int32_t renderQueue, RewardSourceInfoPtr rewardSourceInfo,
                                          bool shouldRegisterRewards) {
    if (!rewardSourceInfo) rewardSourceInfo = std::make_shared<DefaultRewardSource>(source);
    // An open screen means a flow is already running, and starting another would open and close
    // the same screen twice.
    if (Screen().IsOpen()) {
        // The running flow hands these out from the queue.
        if (shouldRegisterRewards) {
            // RegisterReward is used instead of RegisterRewards because the latter would clear the
            // index table of the running flow.
            for (const RewardPtr& reward : rewards) RegisterReward(reward, rewardSourceInfo, false);
        }
        // Called right after queueing, so here it does not mean that the rewards have been shown.
        // The other callbacks are not kept for the running flow.
        if (callbackData.OnHandoutFlowCompleted) callbackData.OnHandoutFlowCompleted();
        co_return;
    }
    if (shouldRegisterRewards) RegisterRewards(rewards, rewardSourceInfo);
    const bool hasCallbackData = HasAnyCallback(callbackData);
    auto flow = std::make_shared<Engine::Routine>(RunHandoutFlow(renderQueue, source, callbackData, hasCallbackData));
    co_yield flow;
    // Reached only when the flow ended without an error.
    if (callbackData.OnHandoutFlowCompleted) callbackData.OnHandoutFlowCompleted();
}

Engine::Routine RewardSystem::GiveRewards(RewardsWithSources rewardsData, RewardCallbackData callbackData,
                                          int32_t renderQueue) {
    if (rewardsData.empty()) co_return;
    RewardList rewards;
    for (const auto& pair : rewardsData) {
        // Each reward keeps its own source, but this way of registering adds no index, which the
        // visualize callbacks need. The false passed below keeps the rewards from being registered
        // again.
        RegisterReward(pair.first, pair.second, false);
        rewards.push_back(pair.first);
    }
    RewardSourceInfoPtr first = rewardsData.front().second;
    // The whole flow takes the first pair's source, which decides whether card levels are watched.
    // ArenaReward stands in when the first pair has none.
    const RewardSource source = first ? first->Source() : RewardSource::ArenaReward;
    auto flow = std::make_shared<Engine::Routine>(
        GiveRewards(std::move(rewards), source, std::move(callbackData), renderQueue, first, false));
    co_yield flow;
}

// Registers all turns up front and then runs one flow per turn, each with its own render queue and
// source.
Engine::Routine RewardSystem::GiveRewardTurns(std::vector<RewardTurn> turns) {
    // Each turn's first reward: the previous turn's flow ends before it.
    std::vector<RewardPtr> firsts;
    for (RewardTurn& turn : turns) {
        std::erase(turn.Rewards, nullptr);
        if (turn.Rewards.empty()) continue;
        RegisterRewards(turn.Rewards, std::make_shared<DefaultRewardSource>(turn.Source));
        firsts.push_back(turn.Rewards.front());
    }
    // Keeps turns and firsts aligned, since empty turns added nothing to firsts.
    std::erase_if(turns, [](const RewardTurn& turn) { return turn.Rewards.empty(); });
    // The running flow hands these out from the queue.
    if (turns.empty() || Screen().IsOpen()) co_return;
    for (size_t i = 0; i < turns.size(); ++i) {
        // For turns A, B and C the firsts are A and C: the first flow stops when C reaches the
        // front, and the last has no stop and empties the queue.
        RewardPtr stopAt = i + 1 < firsts.size() ? firsts[i + 1] : nullptr;
        auto flow = std::make_shared<Engine::Routine>(
            RunHandoutFlow(turns[i].RenderQueue, turns[i].Source, RewardCallbackData{}, false, std::move(stopAt)));
        co_yield flow;
    }
}

namespace {

// Cancelled only when the routine was stopped before its end (the application closing); a routine
// that failed faults the task with its error, a time-out's cancellation too, so that a caller can
// tell a failed hand-out from a stopped one.
Runtime::Task<void> RunOnSharedHost(std::shared_ptr<Engine::IEnumerator> routine) {
    Runtime::TaskCompletionSource<void> ended;
    Runtime::Task<bool> running = RoutineHelper::RunRoutineAsTask(std::move(routine));
    Runtime::Forget(running.ContinueWith([ended](const Runtime::Task<bool>& ran) mutable {
        if (ran.IsCanceled()) {
            ended.TrySetCanceled();
        } else if (ran.IsFaulted()) {
            try {
                std::rethrow_exception(ran.Exception());
            } catch (const Runtime::AggregateException& failure) {
                // The wrapper exception is opened so that callers can catch the original type. An
                // aggregate with nothing inside is passed on whole.
                ended.TrySetException(failure.InnerExceptions().empty() ? ran.Exception()
                                                                        : failure.InnerExceptions().front());
            } catch (...) {
                ended.TrySetException(std::current_exception());
            }
        } else {
            ended.TrySetResult();
        }
    }));
    return ended.Task();
}

}  // namespace

Runtime::Task<void> RewardSystem::GiveRewardsAsync(RewardList rewards, RewardSource source,
                                                   RewardCallbackData callbackData, int32_t renderQueue,
                                                   RewardSourceInfoPtr rewardSourceInfo, bool shouldRegisterRewards) {
    return RunOnSharedHost(
        std::make_shared<Engine::Routine>(GiveRewards(std::move(rewards), source, std::move(callbackData), renderQueue,
                                                      std::move(rewardSourceInfo), shouldRegisterRewards)));
}

Runtime::Task<void> RewardSystem::GiveRewardsAsync(RewardsWithSources rewards, RewardCallbackData callbackData,
                                                   int32_t renderQueue) {
    return RunOnSharedHost(
        std::make_shared<Engine::Routine>(GiveRewards(std::move(rewards), std::move(callbackData), renderQueue)));
}

Runtime::Task<void> RewardSystem::GiveRewardTurnsAsync(std::vector<RewardTurn> turns) {
    return RunOnSharedHost(std::make_shared<Engine::Routine>(GiveRewardTurns(std::move(turns))));
}

// Throws when the source is missing, which ClaimUnclaimedRewards answers by deleting the entry. An
// unknown source name is tolerated and becomes ArenaReward.
RewardSourceInfoPtr RewardSystem::ReadPersistedSource(const RewardData& entry) {
    auto sourceValue = entry.find(RewardDataKeys::RewardSource);
    if (sourceValue == entry.end()) {
        throw Runtime::KeyNotFoundException("The given key 'RewardSource' was not present in the dictionary.");
    }
    const RewardSource source = ParseSourceName(Unbox<std::string>(sourceValue->second));
    auto repick = entry.find("RepickInfo");
    if (repick != entry.end() && repick->second && repick->second.As<RewardData>()) {
        const RewardData& repickData = *repick->second.As<RewardData>();
        RepickInfo details;
        details.RepickSourceAndAmount = RewardSystemOptionalText(repickData, "RepickSourceAndAmount");
        details.OriginalSource = RewardSystemOptionalText(repickData, "OriginalSource");
        return std::make_shared<Gacha::GachaRepickSource>(source, details);
    }
    return std::make_shared<DefaultRewardSource>(source);
}

// Returns true only if the saved entry is now queued. False means that it was dropped or that
// there is no such entry; exceptions from reading or building pass to the caller.
bool RewardSystem::RestoreEntry(size_t index) {
    std::vector<Runtime::Json::JsonValue>* list = UnclaimedRewards();
    if (!list || index >= list->size()) return false;
    RewardData entry = RewardDataJson::FromJson((*list)[index]);
    RewardSourceInfoPtr info = ReadPersistedSource(entry);
    const RewardSource source = info->Source();
    RewardPtr reward = m_rewardFactory->CreateReward(entry, source);
    const uint64_t identity = m_persistedIdentities[index];
    if (!reward) {
        KXDebug::LogError("[RewardSystem] An unclaimed reward built no reward; it is dropped.");
        RemovePersistedEntry(identity);
        return false;
    }
    // Queued at the back to keep the saved order, and under the existing number, so consuming it
    // removes that same saved entry. A chest is not split again here, because its singles were
    // saved separately.
    Enqueue(reward, info, false, identity);
    return true;
}

// Queues the saved entries that no queued reward owns yet, then runs one flow over the queue. It
// can be called while rewards are waiting without doubling them.
Engine::Routine RewardSystem::ClaimUnclaimedRewards() {
    size_t i = 0;
    while (true) {
        // Fetched anew on each pass, because restoring can remove entries or replace the list.
        std::vector<Runtime::Json::JsonValue>* list = UnclaimedRewards();
        if (!list || i >= list->size()) break;
        // An entry a queued reward already owns is queued already.
        const uint64_t identity = m_persistedIdentities[i];
        const bool queued =
            std::any_of(m_rewardQueue.begin(), m_rewardQueue.end(),
                        [identity](const QueueEntry& entry) { return entry.persistedEntry == identity; });
        if (queued) {
            ++i;
            continue;
        }
        bool restored = false;
        try {
            restored = RestoreEntry(i);
        } catch (const std::exception& exception) {
            KXDebug::LogError(std::string("[RewardSystem] An unclaimed reward could not be restored and is deleted: ") +
                              exception.what());
            RemovePersistedEntry(identity);
            co_return;
        }
        // The index moves only past an entry that stays. If X in X, Y builds no reward it is
        // removed, Y moves to index 0, and the next pass reads index 0 again.
        if (restored) ++i;
    }
    // RewardSource::Empty is neither Bundle nor LoyaltyProgram, so claimed rewards can also earn
    // feather bonuses.
    auto flow = std::make_shared<Engine::Routine>(RunHandoutFlow(-1, RewardSource::Empty, RewardCallbackData{}, false));
    co_yield flow;
}

// The text is taken by value so that it lives in the coroutine's own frame and survives the
// one-second wait.
Engine::Routine RewardSystem::CreateFreeGachaReward(std::string sourceText) {
    const Engine::WaitForSeconds second(1.0f);
    co_yield second;
    RewardData entry;
    entry.insert_or_assign(RewardDataKeys::RewardType, Box("FreeGacha"));
    entry.insert_or_assign(RewardDataKeys::Amount, Box(int32_t{1}));
    // The repeatable text is mapped by hand to FreeGacha; other text has to be an exact source
    // name or becomes ArenaReward.
    const RewardSource source =
        sourceText == "RepeatableFreeGacha" ? RewardSource::FreeGacha : ParseSourceName(sourceText);
    RewardPtr reward = m_rewardFactory->CreateReward(entry, source);
    // Persisted like any registered reward, so the chest's leaving the queue
    // removes its own entry.
    RegisterReward(reward, std::make_shared<DefaultRewardSource>(source), false);
    auto flow = std::make_shared<Engine::Routine>(RunHandoutFlow(-1, RewardSource::Empty, RewardCallbackData{}, false));
    // Nested rather than started apart, so that its error reaches the caller.
    co_yield flow;
}

Engine::Routine RewardSystem::CreateFreeGatchaReward() {
    auto inner = std::make_shared<Engine::Routine>(CreateFreeGachaReward("FreeGachaVideoInterstitial"));
    co_yield inner;
}

Engine::Routine RewardSystem::CreateRepeatableFreeGachaReward() {
    auto inner = std::make_shared<Engine::Routine>(CreateFreeGachaReward("RepeatableFreeGacha"));
    co_yield inner;
}

// Returns the matching rewards in queue order and leaves them queued. The result shares the reward
// objects with the queue.
RewardList RewardSystem::GetQueuedRewards(RewardType rewardType) {
    RewardList found;
    for (const QueueEntry& entry : m_rewardQueue) {
        if (entry.reward->RewardType() == rewardType) found.push_back(entry.reward);
    }
    return found;
}

}  // namespace Brask::Tezra::Rewards
