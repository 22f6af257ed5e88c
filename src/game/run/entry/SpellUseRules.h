#pragma once
// Whether a run may bring spells, and how the spell-select popup before the run is dressed. The run
// entry point picks one evaluator and one context factory per kind of run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/level/LevelCatalogue.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::GameStates {

// What the default rule reads besides the start description.
class ISpellUseSources {
public:
    virtual ~ISpellUseSources() = default;
    virtual bool HasUnlockedSpells() = 0;
    virtual bool HasCompletedLevel(const std::string& levelId) = 0;
    // The current run's type; none without a current run.
    virtual std::optional<Run::RunType> CurrentRunType() = 0;
};

// The player document of the service lookup and the current run of the RunInfo.
class ServiceLookupSpellUseSources final : public ISpellUseSources {
public:
    bool HasUnlockedSpells() override;
    bool HasCompletedLevel(const std::string& levelId) override;
    std::optional<Run::RunType> CurrentRunType() override;
};

// No spells without unlocked spells, on a boss run or on a level with a minimum card level; on a
// tutorial run only when the level was completed before.
class DefaultSpellUseEvaluator final : public ISpellUseEvaluator {
public:
    // Null: the service lookup's sources.
    explicit DefaultSpellUseEvaluator(std::shared_ptr<ISpellUseSources> sources = nullptr);
    bool CanUseSpells(const Run::StartRunInfo& startRunInfo) const override;

private:
    std::shared_ptr<ISpellUseSources> m_sources;
};

// Spells only for an event run that allows choosing them.
class EventRunSpellUseEvaluator final : public ISpellUseEvaluator {
public:
    bool CanUseSpells(const Run::StartRunInfo& startRunInfo) const override;
};

// Spells unless the current run is a daily boss run.
class DailyRunSpellUseEvaluator final : public ISpellUseEvaluator {
public:
    explicit DailyRunSpellUseEvaluator(std::shared_ptr<ISpellUseSources> sources = nullptr);
    bool CanUseSpells(const Run::StartRunInfo& startRunInfo) const override;

private:
    std::shared_ptr<ISpellUseSources> m_sources;
};

enum class PopupVisualDifficulty : int32_t { Normal = 0, Hard = 1, Boss = 2 };

// The part of the spell-select popup's context that the run decides.
struct SpellSelectPopupInitContext {
    std::string PreLevelActions;
    PopupVisualDifficulty VisualDifficulty = PopupVisualDifficulty::Normal;
};

class ISpellSelectPopupInitContextFactory {
public:
    virtual ~ISpellSelectPopupInitContextFactory() = default;
    virtual SpellSelectPopupInitContext Create(const Run::StartRunInfo& startRunInfo) = 0;
};

// The level's pre-level actions; Boss for a boss level, else Hard for a hard level of the catalogue.
class DefaultSpellSelectPopupInitContextFactory final : public ISpellSelectPopupInitContextFactory {
public:
    // The level kinds by total level number; none: the catalogue of the service lookup.
    using LevelTypeSource = std::function<std::optional<Level::LevelType>(int32_t totalLevelNumber)>;
    explicit DefaultSpellSelectPopupInitContextFactory(LevelTypeSource levelTypes = nullptr);
    SpellSelectPopupInitContext Create(const Run::StartRunInfo& startRunInfo) override;

private:
    LevelTypeSource m_levelTypes;
};

// A context with its defaults.
class EventRunSpellSelectPopupInitContextFactory final : public ISpellSelectPopupInitContextFactory {
public:
    SpellSelectPopupInitContext Create(const Run::StartRunInfo&) override { return {}; }
};

}  // namespace Brask::Tezra::GameStates
