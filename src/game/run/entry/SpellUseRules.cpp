/*
 * Decides whether a run may bring spells and how its spell-select popup looks. The evaluators
 * combine the start description with facts read through ISpellUseSources, whose default
 * implementation asks the service lookup anew on each call. Having no current run is a valid state
 * and matches no run type, whereas missing player progress, or a missing level definition where
 * one is needed, throws.
 */
#include "game/run/entry/SpellUseRules.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/LevelTypeCatalogue.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/document/PlayerData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

namespace {

// A missing provider, a document that is not a PlayerData and a document without progress all end
// in the same exception, so callers can use the result without a null test.
std::shared_ptr<Player::PlayerProgress> SpellUseRulesProgress() {
    const auto provider = ::ServiceLocator<Player::IPlayerDataProvider>::Service();
    const auto data = provider ? std::dynamic_pointer_cast<::PlayerData>(provider->GetPlayerData()) : nullptr;
    if (!data || !data->PlayerProgress)
        throw Runtime::InvalidOperationException("The player's progress is not loaded.");
    return data->PlayerProgress;
}

// Lets both evaluators be built without arguments, while a caller may hand in its own sources;
// m_sources is therefore never null after construction.
std::shared_ptr<ISpellUseSources> OrServiceLookup(std::shared_ptr<ISpellUseSources> sources) {
    return sources ? std::move(sources) : std::make_shared<ServiceLookupSpellUseSources>();
}

}  // namespace

bool ServiceLookupSpellUseSources::HasUnlockedSpells() { return !SpellUseRulesProgress()->UnlockedSpells.empty(); }

bool ServiceLookupSpellUseSources::HasCompletedLevel(const std::string& levelId) {
    return SpellUseRulesProgress()->HasCompletedLevel(levelId);
}

std::optional<Run::RunType> ServiceLookupSpellUseSources::CurrentRunType() {
    const auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    // An absent RunInfo and a RunInfo without a run give the same empty answer.
    if (run == nullptr) return std::nullopt;
    return run->RunType();
}

DefaultSpellUseEvaluator::DefaultSpellUseEvaluator(std::shared_ptr<ISpellUseSources> sources)
    : m_sources(OrServiceLookup(std::move(sources))) {}

// The order of the checks matters: missing unlocks or a boss run answer false before the level is
// looked at, so a missing level definition throws only when neither applies.
bool DefaultSpellUseEvaluator::CanUseSpells(const Run::StartRunInfo& startRunInfo) const {
    if (!m_sources->HasUnlockedSpells()) return false;
    const auto runType = m_sources->CurrentRunType();
    // An empty optional equals no run type, so without a current run this test and the tutorial
    // test below both fail and the level alone decides.
    if (runType == Run::RunType::Boss) return false;
    const auto& level = startRunInfo.LevelDefinition;
    if (!level) throw Runtime::InvalidOperationException("The run has no level definition.");
    // A minimum card level of 1 already bars spells; 0 lets the check go on.
    if (level->m_minCardLevel > 0) return false;
    if (runType == Run::RunType::Tutorial) return m_sources->HasCompletedLevel(level->ID);
    return true;
}

bool EventRunSpellUseEvaluator::CanUseSpells(const Run::StartRunInfo& startRunInfo) const {
    // A start description of another kind makes the cast null, and the answer is then false rather
    // than an error.
    const auto* eventInfo = dynamic_cast<const StartEventRunInfo*>(&startRunInfo);
    return eventInfo != nullptr && eventInfo->CanSelectSpells;
}

DailyRunSpellUseEvaluator::DailyRunSpellUseEvaluator(std::shared_ptr<ISpellUseSources> sources)
    : m_sources(OrServiceLookup(std::move(sources))) {}

bool DailyRunSpellUseEvaluator::CanUseSpells(const Run::StartRunInfo&) const {
    const auto runType = m_sources->CurrentRunType();
    // Without a current run both comparisons hold, so spells are allowed.
    return runType != Run::RunType::DailyBoss && runType != Run::RunType::DailyProBoss;
}

DefaultSpellSelectPopupInitContextFactory::DefaultSpellSelectPopupInitContextFactory(LevelTypeSource levelTypes)
    : m_levelTypes(std::move(levelTypes)) {
    if (!m_levelTypes) {
        // The catalogue is fetched at each call, so it need not exist yet when the factory is
        // built. Without it the level has no known type.
        m_levelTypes = [](int32_t totalLevelNumber) -> std::optional<Level::LevelType> {
            const auto catalogue = ::ServiceLocator<Saga::ILevelTypeCatalogue>::Service();
            return catalogue ? catalogue->TryGetLevelType(totalLevelNumber) : std::nullopt;
        };
    }
}

SpellSelectPopupInitContext DefaultSpellSelectPopupInitContextFactory::Create(const Run::StartRunInfo& startRunInfo) {
    const auto& level = startRunInfo.LevelDefinition;
    if (!level) throw Runtime::InvalidOperationException("The run has no level definition.");
    SpellSelectPopupInitContext context;
    context.PreLevelActions = level->m_preLevelPopupActions;
    // Boss wins over Hard, and the level type source is not asked for a boss level. An unknown
    // level type doesn't equal HardLevel, so the context keeps its Normal default.
    if (level->IsBossLevel()) context.VisualDifficulty = PopupVisualDifficulty::Boss;
    else if (m_levelTypes(startRunInfo.TotalLevelNumber) == Level::LevelType::HardLevel)
        context.VisualDifficulty = PopupVisualDifficulty::Hard;
    return context;
}

}  // namespace Brask::Tezra::GameStates
