#pragma once
// The seeded jetpack course. Slot after slot it lays out a top and a bottom obstacle around a gap
// whose centre wanders along two noise tracks and whose size narrows as difficulty rises with
// distance, an apple every PickupFrequency units (up to PickupCount), and once a marker where
// the flight passes the player's record. The course is a pure function of the configuration and
// the record: every draw comes in a fixed order from generators seeded by RandomSeed, so a reset
// rebuilds the same course.
//
// Course distance g of an item is placed at the spawner's x + (g - run distance); the player
// offset (the bird's x minus the spawner's) makes course distance g pass the bird when the run's
// Distance equals g - player offset.
//
// Construction refuses (Runtime::InvalidOperationException) a theme without obstacle templates,
// a configuration whose curves have no keys, slot widths that do not advance the course, and path
// weights that add up to 0 (the gap centre would be no number).
// A DifficulityLoopDistance of 0 adds no loop wave; a DifficulityRampUpDistance of 0 puts the
// whole course at full ramp.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunLevelItemData.h"
#include "pet/jetpack/JetpackRunPlayerState.h"
#include "ui/widgets/PlayerNames.h"

namespace Brask::Tezra::Pet::Jetpack {

using LevelItemDataList = std::vector<std::shared_ptr<LevelItemData>>;

class JetpackRunLevelGenerator {
public:
    static constexpr ObstacleLayer OBSTACLE_LAYERS[] = {ObstacleLayer::Front, ObstacleLayer::Middle,
                                                        ObstacleLayer::Back};
    static constexpr float PERLIN_NOISE_INTERPOLATION_SCALE_FACTOR = 0.0001f;

    JetpackRunLevelGenerator(std::shared_ptr<const JetpackRunConfiguration> configuration,
                             std::shared_ptr<const IJetpackRunPlayerState> playerState, float playerOffset,
                             int32_t obstacleTypeCount);

    // Back to the start of the same course; re-reads the player's record.
    void Reset();
    // None while the run has not reached the next slot; otherwise every slot it has passed
    // (an empty list when it stands exactly at the next one).
    std::optional<LevelItemDataList> GetLevelItems(const RunState& runState);
    ObstacleGap GetObstacleGap(float courseDistance) const;
    float GetDifficulityFactor(float courseDistance) const;

    float StartOffset() const { return m_configuration->StartOffset; }
    float NextSlotDistance() const { return m_nextSlotDistance; }

private:
    void GenerateSlot(float runDistance, LevelItemDataList& items);
    std::shared_ptr<ObstacleData> MakeObstacle(ObstacleOrientation orientation, float slotStart, float width,
                                               float slotOffset);
    float SampleTrack(Engine::Vector2 direction, float rate, float courseDistance) const;

    std::shared_ptr<const JetpackRunConfiguration> m_configuration;
    std::shared_ptr<const IJetpackRunPlayerState> m_playerState;
    float m_playerOffset = 0.0f;
    float m_levelEndDistance = 0.0f;
    int32_t m_obstacleTypeCount = 0;
    std::optional<UI::Widgets::KXRandom> m_random;
    float m_nextSlotDistance = 0.0f;
    int32_t m_obstacleIndicies[2] = {0, 0};  // by ObstacleOrientation
    Engine::Vector2 m_path1PerlinNoiseVectorNormalized;
    Engine::Vector2 m_path2PerlinNoiseVectorNormalized;
    Engine::Vector2 m_gapSizePerlinNoiseVectorNormalized;
    std::optional<UI::Widgets::KXRandom> m_pickupRandom;
    float m_nextPickupDistance = 0.0f;
    int32_t m_pickupIndex = 0;
    float m_recordIndicatorDistance = 0.0f;
};

}  // namespace Brask::Tezra::Pet::Jetpack
