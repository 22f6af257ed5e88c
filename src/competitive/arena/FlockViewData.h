#pragma once
// What an arena flock view shows: each bird's card level and power bonus, the hats the birds wear,
// the birds still locked, and the pet and slingshot levels of the flock's owner. Built for the
// local player from the player's state, or for an opponent from a recorded run. The local
// player's sequences are read anew at each enumeration, so a later one sees upgrades made since.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/ports/competitive/ArenaRunRecording.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Competitive::Arena {

// A sequence that is produced again at each enumeration.
template <class T>
class FlockViewSequence {
public:
    FlockViewSequence() = default;
    explicit FlockViewSequence(std::vector<T> fixed) : m_produce([values = std::move(fixed)] { return values; }) {}
    explicit FlockViewSequence(std::function<std::vector<T>()> produce) : m_produce(std::move(produce)) {}

    std::vector<T> Enumerate() const { return m_produce ? m_produce() : std::vector<T>{}; }

private:
    std::function<std::vector<T>()> m_produce;
};

struct FlockViewBirdData {
    std::string Id;
    // 0 without a card of the bird.
    int32_t Level = 0;
    // The bird's total flock power minus its card level; 0 without a card.
    int32_t BonusMultiplier = 0;
    bool IsBirdPowerBoosted = false;
    // Local player only.
    bool IsRuleBreaking = false;
    bool operator==(const FlockViewBirdData&) const = default;
};

struct FlockViewCostumeData {
    Tezra::Costumes::CostumePartId CostumePartId;
    GameServer::Common::Models::Costumes::CostumeEvolutionTier OwnedEvolutionTier =
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;
    bool operator==(const FlockViewCostumeData&) const = default;
};

struct FlockViewData {
    FlockViewSequence<FlockViewBirdData> Birds;
    FlockViewSequence<FlockViewCostumeData> Costumes;
    FlockViewSequence<std::string> LockedBirdIds;
    int32_t HatchlingLevel = 0;
    int32_t SlingshotLevel = 0;
};

class IFlockViewDataProvider {
public:
    virtual ~IFlockViewDataProvider() = default;
    virtual FlockViewData GetFromRunRecording(const ArenaRunRecording& recording) = 0;
    virtual FlockViewData GetLocalPlayerViewDataForFlock(std::vector<std::string> birdIds) = 0;
};

// The local player's state the provider reads. Each is read at the moment it is needed; an
// empty one reads as nothing (no cards, nothing unlocked, no hats, level 0).
struct FlockViewPlayerSources {
    // The level of each core and guest bird card the player has, by bird id.
    std::function<std::unordered_map<std::string, int32_t>()> CardLevels;
    // The flock-power calculator's total for a bird, and whether it reports a boost.
    std::function<int32_t(const std::string& birdId)> TotalFlockPower;
    std::function<bool(const std::string& birdId)> IsBirdPowerBoosted;
    // The rule-breaking bird inventory holds the bird.
    std::function<bool(const std::string& birdId)> IsRuleBreaking;
    std::function<bool(const std::string& birdId)> IsBirdUnlocked;
    // The part equipped for the bird, and the evolution tier owned of a part (none: not owned).
    std::function<Tezra::Costumes::CostumePartId(const std::string& birdId)> EquippedCostume;
    std::function<std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier>(
        const Tezra::Costumes::CostumePartId& part)>
        OwnedEvolutionTier;
    // The pet's level, and the slingshot multiplier of the current (the player's) slingshot level.
    std::function<int32_t()> HatchlingLevel;
    std::function<int32_t()> SlingshotLevel;
};

class FlockViewDataProvider final : public IFlockViewDataProvider {
public:
    explicit FlockViewDataProvider(FlockViewPlayerSources sources)
        : m_sources(std::make_shared<const FlockViewPlayerSources>(std::move(sources))) {}

    // The recording's birds that have an entry in AllBirds, in run order; nothing is locked.
    FlockViewData GetFromRunRecording(const ArenaRunRecording& recording) override;
    FlockViewData GetLocalPlayerViewDataForFlock(std::vector<std::string> birdIds) override;

private:
    std::shared_ptr<const FlockViewPlayerSources> m_sources;
};

// The contract of a flock view's presenter; the view has none yet.
class IFlockPresenter {
public:
    virtual ~IFlockPresenter() = default;
    virtual void InitializeFlock(FlockViewData data) = 0;
    virtual Runtime::Task<void> OnLockedCardPressed(std::string birdId, int32_t index) = 0;
    virtual Runtime::Task<bool> WaitForClosePopupRequest() = 0;
    virtual void TearDown() = 0;
};

class IFlockView {
public:
    virtual ~IFlockView() = default;
};

}  // namespace Brask::Tezra::Competitive::Arena
