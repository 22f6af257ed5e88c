/*
 * Lays out the course slot by slot as the run advances. GetLevelItems generates slots until they
 * reach the run's distance, and each slot may yield a top and a bottom obstacle, a pickup and the
 * record indicator. Difficulty and gap are computed from distance alone, using noise directions
 * fixed by Reset, so obstacles and pickups follow the same path. The other choices come from
 * seeded generators, so the number and order of draws are part of the course: a draw added or
 * moved changes everything after it.
 */
#include "pet/jetpack/JetpackRunLevelGenerator.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/PerlinNoise.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

float LevelGeneratorLerp(float a, float b, float f) { return a + f * (b - a); }

// Turns one draw into a unit vector: 0.25 gives 90 degrees, which points along y.
Engine::Vector2 LevelGeneratorDirection(UI::Widgets::KXRandom& random) {
    const float angle = random.NextFloat() * 360.0f * Engine::Mathf::Deg2Rad;
    return Engine::Vector2(Engine::Mathf::Cos(angle), Engine::Mathf::Sin(angle)).Normalized();
}

}  // namespace

JetpackRunLevelGenerator::JetpackRunLevelGenerator(std::shared_ptr<const JetpackRunConfiguration> configuration,
                                                   std::shared_ptr<const IJetpackRunPlayerState> playerState,
                                                   float playerOffset, int32_t obstacleTypeCount)
    : m_configuration(std::move(configuration)),
      m_playerState(std::move(playerState)),
      m_playerOffset(playerOffset),
      m_obstacleTypeCount(obstacleTypeCount) {
    if (!m_configuration || !m_playerState)
        throw Runtime::InvalidOperationException("The course needs a configuration and a player state.");
    if (m_obstacleTypeCount < 1) throw Runtime::InvalidOperationException("The theme has no obstacle templates.");
    m_configuration->CheckCourseSettings();
    const JetpackRunConfiguration& c = *m_configuration;
    // Every slot must move the course on, or the slot loop never ends.
    if (!(c.EasySlotWidth > 0.0f && c.DifficultSlotWidth > 0.0f && c.EasyPositiveSlotWidthVariance >= 0.0f &&
          c.DifficultPositiveSlotWidthVariance >= 0.0f))
        throw Runtime::InvalidOperationException(
            "The run configuration's slot widths must be above 0 and their variances not below 0.");
    // The gap centre mixes the two path tracks by their share of the weights.
    if (c.Path1Weight + c.Path2Weight == 0.0f)
        throw Runtime::InvalidOperationException("The run configuration's path weights must not add up to 0.");
    // Comes last because it reads the configuration and player state checked above.
    Reset();
}

// Starts the course again from the seed. It also reads the record anew, so a record set in the
// last run moves the indicator.
void JetpackRunLevelGenerator::Reset() {
    const JetpackRunConfiguration& c = *m_configuration;
    m_random.emplace(c.RandomSeed);
    m_nextSlotDistance = 0.0f;
    m_obstacleIndicies[0] = m_obstacleIndicies[1] = 0;
    m_path1PerlinNoiseVectorNormalized = LevelGeneratorDirection(*m_random);
    m_path2PerlinNoiseVectorNormalized = LevelGeneratorDirection(*m_random);
    m_gapSizePerlinNoiseVectorNormalized = LevelGeneratorDirection(*m_random);
    // Pickups have their own generator, seeded by a single draw, so placing one does not shift the
    // draws that shape the obstacles.
    m_pickupRandom.emplace(m_random->Next());
    m_pickupIndex = 0;
    m_nextPickupDistance = static_cast<float>(c.PickupFrequency);
    // A length of 0 means an endless course. Otherwise the offsets are added: length 1000, player
    // offset 50 and start offset 100 end it at 1150.
    m_levelEndDistance =
        c.LevelLength == 0.0f ? std::numeric_limits<float>::max() : c.LevelLength + m_playerOffset + c.StartOffset;
    const int32_t record = m_playerState->RecordDistance();
    // 0 stands for no indicator, both when there is no record and once it has been placed.
    m_recordIndicatorDistance = record == 0 ? 0.0f : m_playerOffset + static_cast<float>(record) + c.StartOffset;
}

// Walks a straight line through two-dimensional noise. The direction picks the line and the rate
// how fast distance moves along it, so a higher rate makes the path change sooner.
float JetpackRunLevelGenerator::SampleTrack(Engine::Vector2 direction, float rate, float courseDistance) const {
    const float scale = rate * PERLIN_NOISE_INTERPOLATION_SCALE_FACTOR;
    const Engine::Vector2 v(direction.x * scale, direction.y * scale);
    return Engine::PerlinNoise::Sample(v.x * courseDistance, v.y * courseDistance);
}

// Gives 0 for easy to 1 for difficult. The repeating part is weighted by t, so it grows with the
// ramp. With a ramp distance of 1000 and a loop distance of 200, distance 500 gives t 0.5 and
// reads the loop curve at 0.5; curve values of 0.5 and 0.4 make 0.5 + 0.5 * 0.4 = 0.7.
float JetpackRunLevelGenerator::GetDifficulityFactor(float courseDistance) const {
    const JetpackRunConfiguration& c = *m_configuration;
    // Without a ramp distance t is 1, so the ramp curve is read at its end from the start.
    const float t = c.DifficulityRampUpDistance > 0.0f
                        ? Engine::Mathf::Clamp01(courseDistance / c.DifficulityRampUpDistance)
                        : 1.0f;
    const float ramp = Engine::Mathf::Clamp01(c.DifficulityRampUpCurve.Evaluate(t));
    float loop = 0.0f;
    if (c.DifficulityLoopDistance > 0.0f) {
        loop = c.DifficulityLoopCurve.Evaluate(std::fmod(courseDistance, c.DifficulityLoopDistance) /
                                               c.DifficulityLoopDistance);
    }
    return Engine::Mathf::Clamp01(ramp + t * loop);
}

ObstacleGap JetpackRunLevelGenerator::GetObstacleGap(float courseDistance) const {
    const JetpackRunConfiguration& c = *m_configuration;
    const float f = GetDifficulityFactor(courseDistance);
    const float weights = c.Path1Weight + c.Path2Weight;
    const float w1 = c.Path1Weight / weights;
    const float w2 = c.Path2Weight / weights;
    const float path1 = SampleTrack(m_path1PerlinNoiseVectorNormalized, c.Path1FluctuationRate, courseDistance);
    const float path2 = SampleTrack(m_path2PerlinNoiseVectorNormalized, c.Path2FluctuationRate, courseDistance);
    const float gapNoise =
        SampleTrack(m_gapSizePerlinNoiseVectorNormalized, c.GapVarianceFluctuationRate, courseDistance);
    ObstacleGap gap;
    // Each noise value is spread around zero, so 0.75 becomes 0.5 and 0.25 becomes -0.5. With
    // weights 3 and 1 these mix to 0.5 * 0.75 - 0.5 * 0.25 = 0.25, and a fluctuation distance of
    // 40 puts the centre at 10.
    gap.Center = LevelGeneratorLerp(c.EasyPathFluctuationDistance, c.DifficultPathFluctuationDistance, f) *
                 ((2.0f * path1 - 1.0f) * w1 + (2.0f * path2 - 1.0f) * w2);
    gap.Size = LevelGeneratorLerp(c.EasyGapSize, c.DifficultGapSize, f);
    // The clamp keeps the curve from pushing the variance past the limit for this difficulty.
    gap.Variance = LevelGeneratorLerp(c.EasyPositiveGapSizeVariance, c.DifficultPositiveGapSizeVariance, f) *
                   Engine::Mathf::Clamp01(c.GapVarianceDistributionCurve.Evaluate(gapNoise));
    return gap;
}

// Returns nullopt while the next slot is still ahead. A list can also be empty, as when the
// distance is exactly that of the next slot. After a long step, one call returns the items of
// several slots.
std::optional<LevelItemDataList> JetpackRunLevelGenerator::GetLevelItems(const RunState& runState) {
    if (runState.Distance < m_nextSlotDistance) return std::nullopt;
    LevelItemDataList items;
    while (runState.Distance > m_nextSlotDistance) GenerateSlot(runState.Distance, items);
    return items;
}

void JetpackRunLevelGenerator::GenerateSlot(float runDistance, LevelItemDataList& items) {
    const JetpackRunConfiguration& c = *m_configuration;
    const float s = m_nextSlotDistance;
    const float f = GetDifficulityFactor(s);
    const float w = LevelGeneratorLerp(c.EasySlotWidth, c.DifficultSlotWidth, f) +
                    m_random->NextFloat() *
                        LevelGeneratorLerp(c.EasyPositiveSlotWidthVariance, c.DifficultPositiveSlotWidthVariance, f);
    // Far out, a float can no longer hold a small step: 16777216 + 1 is still 16777216. Throwing
    // here keeps the caller's loop from running forever; the negated test also catches NaN.
    if (!(s + w > s))
        throw Runtime::InvalidOperationException("The course's slots no longer advance at distance " +
                                                 std::to_string(s) + ".");
    // Spawn positions are relative to the run's current distance, not to the course start. With a
    // slot at 100 and the run at 103, o is -3, and an item 10 into the slot spawns at x 7.
    const float o = s - runDistance;

    // A slot that reaches the level's end gets no obstacles or pickup, but slots go on advancing
    // and the record indicator can still appear.
    if (s + w < m_levelEndDistance) {
        items.push_back(MakeObstacle(ObstacleOrientation::Top, s, w, o));
        items.push_back(MakeObstacle(ObstacleOrientation::Bottom, s, w, o));
        // At most one pickup goes into a slot; if another is already due, it waits for the next
        // slot.
        if (m_pickupIndex < c.PickupCount && s + w >= m_nextPickupDistance) {
            auto pickup = std::make_shared<PickupData>();
            pickup->PickupIndex = m_pickupIndex++;
            pickup->ItemSeed = m_pickupRandom->Next();
            // A consumed pickup is still issued, only marked, so the later ones keep their indices
            // and draws.
            pickup->IsConsumed = m_playerState->ConsumedPickupIndecies().count(pickup->PickupIndex) != 0;
            // The gap is taken at the pickup's own distance, and the height is drawn inside the
            // gap without its variance. From a bottom of -10 and a size of 20, a draw of 0.25
            // gives -5.
            const ObstacleGap gap = GetObstacleGap(m_nextPickupDistance);
            pickup->SpawnPosition = Engine::Vector2(
                m_nextPickupDistance - s + o, gap.BottomExcludingVariance() + m_pickupRandom->NextFloat() * gap.Size);
            pickup->SpawnPositionYOffset = c.GetPickupOverrideOffset(pickup->PickupIndex);
            pickup->SpawnRotation = 0.0f;
            pickup->SpawnScale = 1.0f;
            m_nextPickupDistance += static_cast<float>(c.PickupFrequency);
            items.push_back(std::move(pickup));
        }
    }

    if (m_recordIndicatorDistance != 0.0f && s + w >= m_recordIndicatorDistance) {
        auto indicator = std::make_shared<RecordIndicatorData>();
        indicator->ItemSeed = 0;
        indicator->SpawnPosition = Engine::Vector2(m_recordIndicatorDistance - s + o, 0.0f);
        items.push_back(std::move(indicator));
        m_recordIndicatorDistance = 0.0f;
    }

    // The next slot starts where this one ends, so slots neither overlap nor leave space between
    // them.
    m_nextSlotDistance = s + w;
}

// Draws seed, type, place, rotation and scale in that order. The two obstacles of a slot draw
// their places separately, so they need not stand opposite each other.
std::shared_ptr<ObstacleData> JetpackRunLevelGenerator::MakeObstacle(ObstacleOrientation orientation, float s, float w,
                                                                     float o) {
    const JetpackRunConfiguration& c = *m_configuration;
    auto obstacle = std::make_shared<ObstacleData>();
    obstacle->Orientation = orientation;
    // Top and bottom are counted separately; the layer and the override offset both follow from
    // this index.
    obstacle->ObstacleIndex = m_obstacleIndicies[static_cast<int32_t>(orientation)]++;
    obstacle->ItemSeed = m_random->Next();
    obstacle->Layer = OBSTACLE_LAYERS[obstacle->ObstacleIndex % 3];
    // The exclusive bound leaves the theme's last template out.
    obstacle->ObstacleTypeIndex = m_random->Next(m_obstacleTypeCount - 1);
    const float a = m_random->NextFloat();
    // Measured where the obstacle stands, not at the slot's start, so its edge follows the path
    // even in a wide slot.
    const ObstacleGap gap = GetObstacleGap(s + a * w);
    obstacle->SpawnPosition =
        Engine::Vector2(a * w + o, orientation == ObstacleOrientation::Top ? gap.Top() : gap.Bottom());
    obstacle->SpawnPositionYOffset = c.GetObstacleOverrideOffset(orientation, obstacle->ObstacleIndex);
    const float r = c.ObstacleRotationVariance;
    // Centres the rotation on zero: a variance of 30 gives -15 for a draw of 0 and 0 for a draw of
    // 0.5.
    obstacle->SpawnRotation = m_random->NextFloat() * r - r / 2.0f;
    // The variance is a percentage to either side of full size: 20 gives p 0.2, so a draw of 0
    // scales to 0.8 and one of 0.5 to 1.
    const float p = c.ObstacleScaleVariance / 100.0f;
    obstacle->SpawnScale = 1.0f - p + m_random->NextFloat() * 2.0f * p;
    return obstacle;
}

}  // namespace Brask::Tezra::Pet::Jetpack
