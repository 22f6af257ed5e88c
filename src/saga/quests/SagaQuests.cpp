/*
 * Decides whether a chapter's first level has a quest, builds the quest object over its saved
 * record, and completes it against a reward. TryGetQuest picks the main or the fallback quest,
 * writes that choice into the player's section on the first run, and has a factory make the
 * object. The quest keeps a shared pointer to the section and finds its record by chapter, so each
 * new object for the chapter sees the same saved state. CompleteQuestAsync works in a fixed order:
 * build the reward, mark the record, tell the handlers, then hand out behind a popup. Initialize
 * must run on a quest before its amounts, ids or completion are used.
 */
#include "saga/quests/SagaQuests.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/ports/shell/StateServices.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/IUICore.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Saga::Quests {

namespace {

constexpr const char* kSagaQuestsLogTag = "[SagaQuests] ";

// The result points into `configuration`, so the caller must keep that object alive while using
// it; both callers hold a local copy for this. Null means that no entry has the chapter's id.
const Configuration::SagaChapterQuestsConfiguration* TryGetChapterQuestsConfiguration(
    const SagaQuestsConfiguration& configuration, int32_t chapterId) {
    for (const auto& chapter : configuration.Chapters) {
        if (chapter.ChapterId == chapterId) return &chapter;
    }
    return nullptr;
}

}  // namespace

// Searches the section again at each call instead of keeping a pointer to the record. A missing
// section and a missing record both end in the exception, so callers can use the reference without
// a check.
SagaQuestPersistentData& SagaQuestRecord::Data() const {
    SagaQuestPersistentData* data = Section ? Section->TryGetQuestData(ChapterId) : nullptr;
    if (data == nullptr) {
        throw Runtime::InvalidOperationException("The saga quest record of chapter " + std::to_string(ChapterId) +
                                                 " is gone.");
    }
    return *data;
}

// --- analytics ---

SagaQuestsPopupAnalytics::SagaQuestsPopupAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                                   std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                                                   std::shared_ptr<Analytics::ISessionAnalytics> session) {
    // With one of the three missing, m_popupAnalytics stays null, and both log methods test for
    // that and return.
    if (logger && playerState && session) {
        m_popupAnalytics =
            std::make_shared<Analytics::PopupAnalytics>(std::move(logger), std::move(playerState), std::move(session));
    }
}

std::string SagaQuestsPopupAnalytics::GetContext(bool isCompleted) {
    return isCompleted ? "SagaQuestComplete" : "SagaQuestActive";
}

std::string SagaQuestsPopupAnalytics::GetStatus(bool isTransitionPerformed) {
    return isTransitionPerformed ? "success" : "closed";
}

void SagaQuestsPopupAnalytics::LogPopupShown(bool isCompleted, int32_t chapterId, int32_t questId) {
    if (!m_popupAnalytics) return;
    Analytics::PopupShownContext context;
    context.Context = GetContext(isCompleted);
    context.Details = std::string();
    context.Description = std::to_string(chapterId);
    context.EntryPoint = std::string("Saga");
    // The chapter travels as the description and the quest id as metadata. LogPopupClosed fills
    // the same fields and adds the status, so the two events of one popup can be matched.
    context.Metadata = Analytics::PopupMetadata{{"quest_id", std::to_string(questId)}};
    m_popupAnalytics->LogPopupShown(context);
}

void SagaQuestsPopupAnalytics::LogPopupClosed(bool isCompleted, bool isTransitionPerformed, int32_t chapterId,
                                              int32_t questId) {
    if (!m_popupAnalytics) return;
    Analytics::PopupClosedContext context;
    context.Context = GetContext(isCompleted);
    context.Details = std::string();
    context.Description = std::to_string(chapterId);
    context.EntryPoint = std::string("Saga");
    context.Status = GetStatus(isTransitionPerformed);
    context.Metadata = Analytics::PopupMetadata{{"quest_id", std::to_string(questId)}};
    m_popupAnalytics->LogPopupClosed(context);
}

// The popup analytics are built from the members, not from the parameters, which have been moved
// from by then. This relies on m_popupAnalytics being declared last in the class, since members
// are initialised in the order of their declaration.
SagaQuestsAnalytics::SagaQuestsAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                         std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                                         std::shared_ptr<Analytics::ISessionAnalytics> session)
    : m_logger(std::move(logger)),
      m_playerState(std::move(playerState)),
      m_session(std::move(session)),
      m_popupAnalytics(m_logger, m_playerState, m_session) {}

void SagaQuestsAnalytics::LogEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& data) {
    if (!m_logger) return;
    Analytics::AnalyticsFields fields;
    // Session and player state are optional here, unlike for the popup events: without them the
    // event still goes out, only with fewer fields.
    if (m_session) m_session->SetSessionData(fields);
    if (m_playerState) m_playerState->SetPlayerState(fields);
    for (const auto& [key, value] : data) fields.Add(key, value);
    m_logger->LogEvent(name, fields);
}

void SagaQuestsAnalytics::LogQuestStarted(const SagaQuestType& type, int32_t chapterId, int32_t questId) {
    LogEvent(
        "saga_quest_started",
        {{"details", type.Value}, {"description", std::to_string(chapterId)}, {"quest_id", std::to_string(questId)}});
}

void SagaQuestsAnalytics::LogQuestCompleted(const SagaQuestType& type, int32_t chapterId, int32_t questId) {
    LogEvent(
        "saga_quest_completed",
        {{"details", type.Value}, {"description", std::to_string(chapterId)}, {"quest_id", std::to_string(questId)}});
}

void SagaQuestsAnalytics::LogPopupShown(bool isCompleted, int32_t chapterId, int32_t questId) {
    m_popupAnalytics.LogPopupShown(isCompleted, chapterId, questId);
}

void SagaQuestsAnalytics::LogPopupClosed(bool isCompleted, bool isTransitionPerformed, int32_t chapterId,
                                         int32_t questId) {
    m_popupAnalytics.LogPopupClosed(isCompleted, isTransitionPerformed, chapterId, questId);
}

std::shared_ptr<SagaQuestsAnalytics> SagaQuestsAnalyticsFactory::Create() {
    return std::make_shared<SagaQuestsAnalytics>(::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
                                                 ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(),
                                                 ::ServiceLocator<Analytics::ISessionAnalytics>::Service());
}

// --- controller ---

SagaQuestsController::SagaQuestsController(Services services) : m_services(std::move(services)) {
    // Both providers are used without a null check later on, so a controller lacking either must
    // not come into being. The analytics need no such check, because the factory supplies an
    // object when none is given.
    if (!m_services.Configuration) throw Runtime::ArgumentNullException("Configuration");
    if (!m_services.Data) throw Runtime::ArgumentNullException("Data");
    m_analytics = m_services.Analytics ? m_services.Analytics : SagaQuestsAnalyticsFactory().Create();
}

void SagaQuestsController::LogUnknownTypeOnce(const std::string& type) {
    // insert reports false for a type already in the set, which ends the call before a second log
    // line.
    if (!m_loggedUnknownTypes.insert(type).second) return;
    Engine::Debug::LogError(std::string(kSagaQuestsLogTag) + "Unsupported saga quest type " + type +
                            "; quests of it are not offered.");
}

// The first provider that handles the type decides alone: if it answers no, later ones are not
// asked. The unknown-type error is therefore kept for types that no provider handles, and a quest
// that is not configured is unavailable without a log.
bool SagaQuestsController::IsQuestAvailable(const std::optional<SagaQuestConfiguration>& questConfiguration) {
    if (!questConfiguration) return false;
    for (const auto& provider : m_services.AvailabilityProviders) {
        if (provider && provider->CanProvideAvailability(questConfiguration->Type)) return provider->IsAvailable();
    }
    LogUnknownTypeOnce(questConfiguration->Type);
    return false;
}

std::shared_ptr<ISagaQuest> SagaQuestsController::CreateQuest(const std::string& type) {
    for (const auto& factory : m_services.Factories) {
        if (factory && factory->CanCreate(type)) return factory->Create();
    }
    LogUnknownTypeOnce(type);
    return nullptr;
}

// A level other than 1 returns before any data is read. A completed record still gives a quest
// object, so callers tell an open quest from a finished one by IsCompleted.
std::shared_ptr<ISagaQuest> SagaQuestsController::TryGetQuest(int32_t chapterNumber, int32_t levelNumber) {
    if (levelNumber != 1) return nullptr;
    const SagaQuestsConfiguration configuration = m_services.Configuration->GetConfiguration();
    std::shared_ptr<SagaQuestsPersistentData> section = m_services.Data->Value();
    // Tested ahead of the section, so that a missing section is logged as an error only while the
    // feature is on.
    if (!configuration.IsEnabled) return nullptr;
    if (!section) {
        Engine::Debug::LogError(std::string(kSagaQuestsLogTag) + "The player document holds no saga quest section.");
        return nullptr;
    }
    const auto* chapter = TryGetChapterQuestsConfiguration(configuration, chapterNumber);
    if (chapter == nullptr) return nullptr;
    const bool mainAvailable = IsQuestAvailable(chapter->MainQuest);
    const bool fallbackAvailable = IsQuestAvailable(chapter->FallbackQuest);
    // One available quest is enough to go on, also when a record already exists; the record then
    // decides which of the two is used.
    if (!mainAvailable && !fallbackAvailable) return nullptr;

    bool isFirstRun = false;
    const std::optional<SagaQuestConfiguration>* questConfiguration = nullptr;
    if (SagaQuestPersistentData* record = section->TryGetQuestData(chapterNumber)) {
        // The choice made on the first run holds. If the arena was locked then and the fallback
        // was recorded, unlocking the arena later does not switch the chapter to its main quest.
        questConfiguration = record->IsFallback ? &chapter->FallbackQuest : &chapter->MainQuest;
        // The server may have dropped the recorded quest while the other is still available.
        // Without this test the dereference below would read an empty optional.
        if (!questConfiguration->has_value()) {
            Engine::Debug::LogError(std::string(kSagaQuestsLogTag) + "Chapter " + std::to_string(chapterNumber) +
                                    " no longer configures its " + (record->IsFallback ? "fallback" : "main") +
                                    " quest; it has no quest.");
            return nullptr;
        }
    } else {
        SagaQuestPersistentData created;
        created.ChapterId = chapterNumber;
        created.IsFallback = !mainAvailable && fallbackAvailable;
        // The record must be in the section before Initialize runs, because the first run writes
        // InitialAmount through Data(), which throws when it finds no record.
        section->AddQuestData(created);
        if (m_services.Save) m_services.Save();
        questConfiguration = mainAvailable ? &chapter->MainQuest : &chapter->FallbackQuest;
        isFirstRun = true;
    }

    std::shared_ptr<ISagaQuest> quest = CreateQuest((*questConfiguration)->Type);
    if (!quest) return nullptr;
    SagaQuestRecord record{section, chapterNumber, m_services.Save};
    // The chapter number is passed as the quest id too, so for chapter 3 both QuestId and
    // ChapterId return 3.
    quest->Initialize(chapterNumber, **questConfiguration, std::move(record), isFirstRun);
    // Logged after Initialize, since the ids it reports are set there.
    if (isFirstRun) m_analytics->LogQuestStarted(quest->QuestType(), quest->ChapterId(), quest->QuestId());
    return quest;
}

// The quest is taken by value, so the coroutine keeps it alive across the wait for the reward. The
// count is not compared with the target here; that is up to the caller. A chapter no longer
// configured ends the call with nothing changed.
Runtime::Task<void> SagaQuestsController::CompleteQuestAsync(std::shared_ptr<ISagaQuest> quest) {
    if (!quest) throw Runtime::ArgumentNullException("quest");
    const SagaQuestsConfiguration configuration = m_services.Configuration->GetConfiguration();
    const auto* chapter = TryGetChapterQuestsConfiguration(configuration, quest->ChapterId());
    if (chapter == nullptr) co_return;

    // The reward is built before anything changes, so a reward the server data cannot make leaves
    // the quest open for another try.
    auto rewardFactory =
        m_services.RewardFactory ? m_services.RewardFactory : ::ServiceLocator<Rewards::IRewardFactory>::Service();
    auto rewardSystem =
        m_services.RewardSystem ? m_services.RewardSystem : ::ServiceLocator<Rewards::IRewardSystem>::Service();
    Rewards::RewardPtr reward;
    // Gathers the reason from whichever step fails, so that all of them share one log line and one
    // exit ahead of Complete().
    std::string failure;
    if (!chapter->RewardData) {
        failure = "it configures no reward";
    } else if (!rewardFactory || !rewardSystem) {
        failure = "there is no reward factory or reward system";
    } else {
        try {
            reward = rewardFactory->CreateReward(Rewards::ToRewardData(*chapter->RewardData),
                                                 Rewards::RewardModels::RewardSource::SagaQuest);
            if (!reward) failure = "the reward factory made no reward of it";
        } catch (const Runtime::Exception& error) {
            // Only runtime exceptions become a logged reason. Others leave through the task, with
            // the quest still open.
            failure = error.Message();
        }
    }
    if (!failure.empty()) {
        Engine::Debug::LogError(std::string(kSagaQuestsLogTag) + "The quest of chapter " +
                                std::to_string(quest->ChapterId()) + " stays open: its reward cannot be made (" +
                                failure + ").");
        co_return;
    }

    // From here on the quest is completed and saved; a hand-out that fails later does not reopen
    // it.
    quest->Complete();
    m_analytics->LogQuestCompleted(quest->QuestType(), quest->ChapterId(), quest->QuestId());
    // Handlers may add or remove handlers while being called, so the loop runs over a copy and
    // looks each one up in the live list first. With A and B registered, if A removes B, B is
    // skipped and its pointer is not touched. One added during the round waits for the next
    // completion.
    const std::vector<ISagaQuestCompletionHandler*> handlers = m_completionHandlers;
    for (ISagaQuestCompletionHandler* handler : handlers) {
        if (std::find(m_completionHandlers.begin(), m_completionHandlers.end(), handler) !=
            m_completionHandlers.end()) {
            handler->HandleSagaQuestCompletion(quest);
        }
    }

    std::shared_ptr<ISagaQuestCompletedPopup> popup =
        m_services.CompletedPopups ? m_services.CompletedPopups->Create() : nullptr;
    if (popup) popup->Show();
    // The exception is kept so that the popup is hidden first, and then passed on to whoever
    // awaits the task.
    std::exception_ptr handoutFailure;
    try {
        Runtime::Task<void> handout =
            rewardSystem->GiveRewardsAsync(Rewards::RewardList{reward}, Rewards::RewardModels::RewardSource::SagaQuest,
                                           Rewards::RewardCallbackData{}, -1, nullptr, true);
        co_await handout;
    } catch (...) {
        handoutFailure = std::current_exception();
    }
    if (popup) popup->Hide();
    if (handoutFailure) std::rethrow_exception(handoutFailure);
}

// The list does not own its handlers: each must be removed before it is destroyed. One added twice
// is called twice, and a single removal drops both entries.
void SagaQuestsController::AddQuestCompletionHandler(ISagaQuestCompletionHandler* handler) {
    if (handler != nullptr) m_completionHandlers.push_back(handler);
}

void SagaQuestsController::RemoveQuestCompletionHandler(ISagaQuestCompletionHandler* handler) {
    m_completionHandlers.erase(std::remove(m_completionHandlers.begin(), m_completionHandlers.end(), handler),
                               m_completionHandlers.end());
}

// --- quests ---

void SagaQuestBase::Initialize(int32_t questId, SagaQuestConfiguration configuration, SagaQuestRecord record,
                               bool isFirstRun) {
    // Configuration and record are set first because the calls below read them: the description
    // uses the target, and Data() needs the record. The description is made once, so it stays the
    // same for the life of this object.
    m_questId = questId;
    m_configuration = std::move(configuration);
    m_record = std::move(record);
    m_description = MakeDescription();
    if (isFirstRun) {
        // Stores the starting point for quests that count progress from their start. With 40 arena
        // wins on the first run and 43 now, WinArenaQuest reports 3. CollectHatsQuest ignores this
        // value and reports the full count.
        m_record.Data().InitialAmount = GetCurrentAmount();
        if (m_record.Save) m_record.Save();
    }
}

void SagaQuestBase::Complete() {
    m_record.Data().IsCompleted = true;
    if (m_record.Save) m_record.Save();
}

CollectHatsQuest::CollectHatsQuest(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>> costumes,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<::Brask::Tezra::UI::IUICore> uiCore, std::shared_ptr<GameStates::IEventManager> events)
    : m_costumes(std::move(costumes)),
      m_localization(std::move(localization)),
      m_uiCore(std::move(uiCore)),
      m_events(std::move(events)) {
    m_type = SagaQuestType{kCollectHatsType};
}

// Each owned part of the target set counts, including those owned before the quest began. Parts of
// sets X, Y and X with target X give 2.
int32_t CollectHatsQuest::GetCurrentAmount() const {
    std::shared_ptr<Costumes::PersistentCostumeData> costumes = m_costumes ? m_costumes->Value() : nullptr;
    if (!costumes) return 0;
    int32_t count = 0;
    for (const auto& part : costumes->OwnedParts) {
        if (part.SetId == m_configuration.TargetId) ++count;
    }
    return count;
}

std::string CollectHatsQuest::MakeDescription() const {
    if (!m_localization) return std::string();
    // The key is the set id between a fixed prefix and a fixed "2": the id "Pirate" gives
    // "SetName-Pirate2".
    const std::string setName = m_localization->Get("SetName-" + m_configuration.TargetId + "2");
    return m_localization->Format("SagaQuestBlock-Popup-QuestContent-HatNumber",
                                  {m_configuration.TargetAmount, setName});
}

// The state change is sent only after the loading screen call has finished. Members are read again
// after that wait, so the quest must stay alive until the task ends.
Runtime::Task<void> CollectHatsQuest::GoToTarget() {
    if (m_uiCore) {
        Runtime::Task<void> loading = m_uiCore->ShowLoadingScreenAsync(nullptr, false);
        co_await loading;
    }
    if (!m_events) co_return;
    auto info = std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::OpenHatShop,
                                                                    false, 0, true, Runtime::Guid(), true);
    m_events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, std::move(info)));
}

WinArenaQuest::WinArenaQuest(std::function<const Player::PlayerProgress*()> progress,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_progress(std::move(progress)), m_localization(std::move(localization)) {
    m_type = SagaQuestType{kWinArenaType};
}

// Asks for the progress object at each count, so a replaced one is picked up. This is the total of
// all wins; CurrentValue subtracts the starting amount.
int32_t WinArenaQuest::GetCurrentAmount() const {
    const Player::PlayerProgress* progress = m_progress ? m_progress() : nullptr;
    return progress ? progress->TotalNumberOfArenaWins : 0;
}

std::string WinArenaQuest::MakeDescription() const {
    if (!m_localization) return std::string();
    return m_localization->Format("SagaQuestBlock-Popup-QuestContent-ArenaMatch", {m_configuration.TargetAmount});
}

Runtime::Task<void> WinArenaQuest::GoToTarget() { return Runtime::CompletedTask(); }

// An unlocked arena is still unavailable while its tutorial is queued. On a chapter's first run,
// TryGetQuest then records the fallback, if that one is available.
bool WinArenaQuestAvailabilityProvider::IsAvailable() {
    std::shared_ptr<IFeatureGate> gate = m_gates ? m_gates->GetGate(FeatureUnlock::FeatureUnlock::Arena) : nullptr;
    if (!gate || !gate->RequestAccess().IsUnlocked) return false;
    return !(m_tutorials && m_tutorials->IsTutorialQueued(FeatureUnlock::FeatureUnlock::Arena));
}

}  // namespace Brask::Tezra::Saga::Quests
