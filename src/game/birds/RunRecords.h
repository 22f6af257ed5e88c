#pragma once
// Small records and contracts the run code shares: the gem spending of a
// level, the strike summary for analytics, the callbacks of completed and
// failed saga levels, the marker where run packs appear, and the data of test runs (preset decks and
// a pack handler that does nothing). The run statistic record is the run's
// (game/run/RunStats.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/run/IRunPackHandler.h"
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

struct LevelGemsSpentEntry {
    // What the gems bought, named by the spender ("Skip_time").
    std::string Category;
    int32_t GemCost = 0;
    // 1-based room of the run; 0 when not tied to a room.
    int32_t RoomNumber = 0;

    LevelGemsSpentEntry() = default;
    LevelGemsSpentEntry(std::string category, int32_t gemCost, int32_t roomNumber)
        : Category(std::move(category)), GemCost(gemCost), RoomNumber(roomNumber) {}
};

using SagaLevelCompletedCallback =
    std::function<void(int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked)>;
using SagaLevelFailedCallback = std::function<void(int32_t levelNumber, bool isLastUnlockedLevel)>;

class StrikeAnalyticsDataProvider {
public:
    // The birds of rooms cleared with a single bird, counted in order of
    // first appearance: "DarEzid_2,ZoruDevu_1"; "" when there is none.
    static std::string Get(const std::vector<std::vector<std::string>>& birdsPerRoom);
};

// Where the run's pack handler places a run pack; the pack takes the flag.
class PickupSlot : public ::KXBehaviour {
public:
    bool IsFlying() const { return m_isFlying; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_isFlying", s.m_isFlying);
    }

private:
    bool m_isFlying = true;
};

enum class CardTemplateName : int32_t {
    DarEzid = 0,
    VudariZizu = 1,
    ZoruDevu = 2,
    RadirEvar = 3,
    PurpleBird = 4,
    DazizOvev = 5,
    BrumbleBird = 6,
    PinkBird = 7,
    GreenBird = 8,
    OrangeBird = 9,
    Blizzard = 10,
    Chili = 11,
    Fireworks = 12,
    AquilorCaller = 13,
    PigInflater = 14,
    Woodifier = 15,
    Lullaby = 16,
    MagicDuck = 17,
    Lightning = 18,
    SnortleyBird = 19,
    LyssaBird = 20,
};
TEZRA_ENUM(CardTemplateName, DarEzid, VudariZizu, ZoruDevu, RadirEvar, PurpleBird, DazizOvev, BrumbleBird, PinkBird,
           GreenBird, OrangeBird, Blizzard, Chili, Fireworks, AquilorCaller, PigInflater, Woodifier, Lullaby, MagicDuck,
           Lightning, SnortleyBird, LyssaBird)

struct TestRunDeckBird {
    CardTemplateName birdName = CardTemplateName::DarEzid;
    int32_t level = 0;
    // The template of a rule-breaking variant; may be empty.
    std::string ruleBreakingPrefab;
};

struct TestRunDeckPreset {
    std::string name = "Default";
    std::vector<TestRunDeckBird> birds;

    // The default preset: twelve birds at level 1.
    static TestRunDeckPreset Default();
};

struct TestRunDeckPresetCollection {
    std::vector<TestRunDeckPreset> presets{TestRunDeckPreset::Default()};
};

class TestRunDeck : public ::KXBehaviour {
public:
    const std::vector<CardTemplateName>& Cards() const { return m_cards; }
    const std::string& ActiveSparkleId() const { return activeSparkleId; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cards", s.m_cards);
        v("activeSparkleId", s.activeSparkleId);
    }

private:
    std::vector<CardTemplateName> m_cards;
    std::string activeSparkleId;
};

// A test run spawns no gifts or packs: its events are never raised.
class TestRunPackHandler final : public IRunPackHandler {
public:
    Runtime::EventSource<>& GiftSpawned() override { return m_giftSpawned; }
    Runtime::EventSource<const std::string&>& PackCollected() override { return m_packCollected; }
    Runtime::EventSource<const PetFoodEntry&>& FoodCollected() override { return m_foodCollected; }
    void RegisterHandlers() override {}
    void RemoveHandlers() override {}

private:
    Runtime::Event<> m_giftSpawned;
    Runtime::Event<const std::string&> m_packCollected;
    Runtime::Event<const PetFoodEntry&> m_foodCollected;
};

}  // namespace Brask::Tezra::Run
