#pragma once
// Fakes of what the map's main menu and controller read: saga energy, one chapter quest, the map
// events and the treasure trove's levels.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaQuestsConfiguration.h"
#include "runtime/tasks/Task.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/quests/SagaQuests.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveControllerServices.h"

namespace Brask::Tezra::StartScreen::MapMenuTesting {

class Energy final : public Saga::IEnergyProvider {
public:
    bool enabled = true;
    bool enough = true;
    bool IsSagaEnergyEnabled() override { return enabled; }
    int32_t GetEnergyCostForLevel(int32_t) override { return enabled ? 1 : 0; }
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override { return enabled; }
    int32_t GetCurrentEnergy() override { return enough ? 5 : 0; }
    int32_t GetMaxEnergy() override { return 5; }
    bool IsInfiniteEnergyActive() override { return false; }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return {}; }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return {}; }
    bool HasEnoughEnergyToEnterLevel(int32_t) override { return enough; }
    int32_t EnergyRewardAmountFromAds() override { return 0; }
    int32_t EnergyFromGemPurchase() override { return 0; }
    int32_t RefillGemCost() override { return 0; }
};

// A chapter quest whose completion the test sets; every lookup makes a new object over it, as the
// quests controller does.
class Quest final : public Saga::Quests::ISagaQuest {
public:
    explicit Quest(std::shared_ptr<bool> completed) : m_completed(std::move(completed)) {}
    Saga::Quests::SagaQuestType QuestType() const override { return {"Fake"}; }
    std::string Description() const override { return {}; }
    int32_t QuestId() const override { return 1; }
    int32_t ChapterId() const override { return m_chapter; }
    int32_t CurrentValue() const override { return 0; }
    int32_t TargetValue() const override { return 1; }
    bool IsCompleted() const override { return *m_completed; }
    void Initialize(int32_t, Saga::Quests::Configuration::SagaQuestConfiguration, Saga::Quests::SagaQuestRecord,
                    bool) override {}
    void Complete() override { *m_completed = true; }
    Runtime::Task<void> GoToTarget() override { co_return; }
    void SetChapter(int32_t chapter) { m_chapter = chapter; }

private:
    std::shared_ptr<bool> m_completed;
    int32_t m_chapter = 1;
};

// A quests controller with one open "Fake" quest on the first level of `chapter`.
struct Quests {
    explicit Quests(int32_t chapter = 1);

    std::shared_ptr<bool> completed = std::make_shared<bool>(false);
    std::shared_ptr<Saga::Quests::SagaQuestsController> controller;
};

// A map event whose activity the test sets.
class MapEvent : public Saga::ISagaMapEvent {
public:
    bool active = false;
    bool IsEnabled() override { return true; }
    bool IsEventActive() override { return active; }
    float SagaEnergyCostMultiplier() override { return 1.0f; }
    Runtime::Task<void> EnterSagaMapAsync(int32_t, int32_t) override { co_return; }
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t, int32_t) override { co_return; }
    void InitiatePlayerMovementToLevel(int32_t, int32_t) override {}
    void StartRun(int32_t, int32_t) override {}
    void InitializeSagaMapVisuals(Engine::Transform*, Saga::ISagaMapPointProvider*,
                                  Saga::ISagaMapActionsHandler*) override {}
    std::string GetActiveEventStateAnalytics() override { return {}; }
    std::string GetRelevantEventStateAnalytics() override { return {}; }
    bool CanStartEventAtLevel(int32_t, int32_t) override { return false; }
};

// The treasure trove's controller: a map event with its replacement levels, or a failure to read them.
class TreasureTrove final : public MapEvent, public Saga::IPigsTreasureTroveController {
public:
    std::vector<int32_t> levels;
    std::vector<int32_t> askedFor;
    bool fail = false;
    bool LevelRestrictedByEvent(int32_t, std::string&) override { return false; }
    bool TryGetOverridenLevelNumbers(int32_t totalLevelNumber, std::vector<int32_t>& levelNumbers) override {
        if (fail) throw std::runtime_error("the treasure trove's levels cannot be read");
        askedFor.push_back(totalLevelNumber);
        levelNumbers = levels;
        return !levels.empty();
    }
};

}  // namespace Brask::Tezra::StartScreen::MapMenuTesting
