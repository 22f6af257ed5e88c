/*
 * Moves obstacles and pickups with the run and gives obstacles their sway, bob and decoration. An
 * item's SpawnItem places it from its record, then UpdateItem shifts it left by the distance flown
 * since the last update. Behaviours draw their speeds, amounts and phases from the item's seed
 * into an ObstacleState, and afterwards compute each pose from the run distance alone, so the
 * motion follows progress and not time. Obstacles and pickups are reused, so spawning must
 * overwrite whatever the previous use left behind, while DespawnItem and RecycleItem release state
 * and variations.
 */
#include "pet/jetpack/JetpackRunObstacles.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/PlayerNames.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

// Serves both as the name of the child to look for in the obstacle template and as the key its
// transform is stored under.
constexpr const char* kSwayPivot = "SwayPivot";

// Clamped to [0, 1]: how far the run is into a ramp that starts at `start`.
float ObstacleRamp(const RunState& run, float start, float rampUp) {
    // With start 1000 and rampUp 500, a run at 1250 gives 0.5, one at 800 gives 0 and one at 1700
    // gives 1.
    return Engine::Mathf::Clamp01((run.Distance - start) / rampUp);
}

// Takes exactly one draw, so the order of calls decides which value gets which number. A draw of
// 0.25 between 2 and 6 gives 3.
float ObstacleRange(UI::Widgets::KXRandom& random, float min, float max) {
    return min + random.NextFloat() * (max - min);
}

// The first descendant with that name, nearest levels first.
Engine::Transform* ObstacleFindBreadthFirst(Engine::Transform* root, const std::string& name) {
    std::deque<Engine::Transform*> queue;
    // The search begins with the children, so the root itself is not matched even if it bears the
    // name.
    for (int32_t i = 0; i < root->ChildCount(); ++i) queue.push_back(root->GetChild(i));
    while (!queue.empty()) {
        Engine::Transform* next = queue.front();
        queue.pop_front();
        if (next->GameObject()->Name() == name) return next;
        for (int32_t i = 0; i < next->ChildCount(); ++i) queue.push_back(next->GetChild(i));
    }
    return nullptr;
}

// The height the generator gave, without the spawner's.
float ObstacleBaseHeight(const JetpackRunObstacle& obstacle) {
    const LevelItemData& data = *obstacle.ItemData;
    return data.SpawnPosition.y + data.SpawnPositionYOffset;
}

// Draws speed, amount and phase in this order; changing the order would change the motion of every
// seeded obstacle. The random phase keeps neighbours from bobbing in step.
void ObstacleInitBob(const ObstacleBobSettings& bob, UI::Widgets::KXRandom& random, ObstacleState& state) {
    state.SetFloat("BobSpeed", ObstacleRange(random, bob.MinBobSpeed, bob.MaxBobSpeed));
    state.SetFloat("BobAmmount", ObstacleRange(random, bob.MinBobAmmount, bob.MaxBobAmmount));
    state.SetFloat("BobOffset", random.NextFloat() * Engine::Mathf::PI);
}

// Sets the height afresh from the base height instead of adding to the current one, so the bob
// cannot drift. With an amount of 10, a ramp of 0.5 and the sine at its peak, the obstacle sits 5
// above its base.
void ObstacleApplyBob(const ObstacleBobSettings& bob, JetpackRunObstacle& obstacle, const RunState& run,
                      const ObstacleState& state) {
    Engine::Transform* transform = obstacle.Transform();
    Engine::Vector3 position = transform->Position();
    position.y = ObstacleBaseHeight(obstacle) +
                 state.GetFloat("BobAmmount") * ObstacleRamp(run, bob.BobStartDistance, bob.BobRampUpDistance) *
                     Engine::Mathf::Sin(run.Distance * state.GetFloat("BobSpeed") + state.GetFloat("BobOffset"));
    transform->SetPosition(position);
}

bool ObstacleInitSway(const ObstacleSwaySettings& sway, JetpackRunObstacle& obstacle, UI::Widgets::KXRandom& random,
                      ObstacleState& state) {
    Engine::Transform* pivot = ObstacleFindBreadthFirst(obstacle.Transform(), kSwayPivot);
    // Leaves before any number is drawn or stored. The missing pivot in the state later tells the
    // update to do nothing.
    if (pivot == nullptr) return false;
    state.SetTransform(kSwayPivot, pivot);
    state.SetFloat("SwaySpeed", ObstacleRange(random, sway.MinSwaySpeed, sway.MaxSwaySpeed));
    state.SetFloat("SwayAmmount", ObstacleRange(random, sway.MinSwayAmmount, sway.MaxSwayAmmount));
    state.SetFloat("SwayOffset", random.NextFloat() * Engine::Mathf::PI);
    return true;
}

void ObstacleApplySway(const ObstacleSwaySettings& sway, Engine::Transform& pivot, const RunState& run,
                       const ObstacleState& state) {
    const float angle = state.GetFloat("SwayAmmount") *
                        ObstacleRamp(run, sway.SwayStartDistance, sway.SwayRampUpDistance) *
                        Engine::Mathf::Sin(run.Distance * state.GetFloat("SwaySpeed") + state.GetFloat("SwayOffset"));
    // Replaces the pivot's local rotation entirely, so a tilt set in the template does not survive
    // the first sway update.
    pivot.SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

// One of the choices: the only one, or the entry at Next(count - 1) (never the last of several).
template <class T>
T ObstaclePick(const std::vector<T>& choices, UI::Widgets::KXRandom& random) {
    // A single choice costs no draw, so the later draws of an obstacle depend on how many choices
    // its slots offer. The list must not be empty; AttachVariations sees to that by filtering with
    // IsValidSlot.
    if (choices.size() == 1) return choices[0];
    return choices[static_cast<size_t>(random.Next(static_cast<int32_t>(choices.size()) - 1))];
}

}  // namespace

// The overrides for obstacles, pickups and the record marker place the object first and call this
// last, so that it becomes active at its new position.
void JetpackRunLevelItem::SpawnItem(IJetpackRunItemSpawner&, std::shared_ptr<LevelItemData> itemData, const RunState&) {
    ItemData = std::move(itemData);
    GameObject()->SetActive(true);
}

// The world scrolls past the bird: an item at x = 50 is at 47 after a DeltaDistance of 3.
void JetpackRunLevelItem::UpdateItem(const RunState& runState) {
    Engine::Transform* transform = Transform();
    Engine::Vector3 position = transform->Position();
    position.x -= runState.DeltaDistance;
    transform->SetPosition(position);
}

void JetpackRunLevelItem::DespawnItem() { GameObject()->SetActive(false); }

// A missing key reads as 0, just like a stored 0, so callers cannot tell the two apart. Each of
// the three maps is created on its first Set, which keeps the state of simple behaviours small.
int32_t ObstacleState::GetInt(const std::string& key) const {
    if (!m_intState) return 0;
    const auto found = m_intState->find(key);
    return found == m_intState->end() ? 0 : found->second;
}

float ObstacleState::GetFloat(const std::string& key) const {
    if (!m_floatState) return 0.0f;
    const auto found = m_floatState->find(key);
    return found == m_floatState->end() ? 0.0f : found->second;
}

// Null means that the key was never set or that the reference no longer resolves; the sway updates
// treat both as having no pivot.
Engine::Transform* ObstacleState::GetTransform(const std::string& key) const {
    if (!m_transformState) return nullptr;
    const auto found = m_transformState->find(key);
    return found == m_transformState->end() ? nullptr : found->second.Get();
}

void ObstacleState::SetInt(const std::string& key, int32_t value) {
    if (!m_intState) m_intState = std::make_unique<std::map<std::string, int32_t>>();
    (*m_intState)[key] = value;
}

void ObstacleState::SetFloat(const std::string& key, float value) {
    if (!m_floatState) m_floatState = std::make_unique<std::map<std::string, float>>();
    (*m_floatState)[key] = value;
}

void ObstacleState::SetTransform(const std::string& key, Engine::Transform* value) {
    if (!m_transformState) m_transformState = std::make_unique<std::map<std::string, Engine::Ref<Engine::Transform>>>();
    (*m_transformState)[key] = value;
}

// Needs ItemData, which SpawnItem stores before it calls this. Seeding from the item makes the
// same obstacle move the same way after a reset.
void ObstacleBobBehaviour::InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) {
    UI::Widgets::KXRandom random(obstacle.ItemData->ItemSeed);
    ObstacleInitBob(*this, random, state);
}

void ObstacleBobBehaviour::UpdateBehaviour(JetpackRunObstacle& obstacle, const RunState& runState,
                                           ObstacleState& state) {
    // Nothing has to be undone here, as UpdateItem has just put the obstacle back at its base
    // height.
    if (runState.Distance < BobStartDistance) return;
    ObstacleApplyBob(*this, obstacle, runState, state);
}

void ObstacleSwayBehaviour::InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) {
    UI::Widgets::KXRandom random(obstacle.ItemData->ItemSeed);
    ObstacleInitSway(*this, obstacle, random, state);
}

void ObstacleSwayBehaviour::UpdateBehaviour(JetpackRunObstacle&, const RunState& runState, ObstacleState& state) {
    Engine::Transform* pivot = state.GetTransform(kSwayPivot);
    if (runState.Distance < SwayStartDistance || pivot == nullptr) return;
    ObstacleApplySway(*this, *pivot, runState, state);
}

// Sway and bob share one random sequence, sway first, so the bob values differ from those
// ObstacleBobBehaviour draws for the same seed. An obstacle without a pivot gets neither motion.
void ObstacleSwayAndBobBehaviour::InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) {
    UI::Widgets::KXRandom random(obstacle.ItemData->ItemSeed);
    if (!ObstacleInitSway(*this, obstacle, random, state)) return;
    ObstacleInitBob(*this, random, state);
}

// There is no start distance test here: both ramps hold the motion at 0 until their own start, so
// sway and bob can set in at different distances.
void ObstacleSwayAndBobBehaviour::UpdateBehaviour(JetpackRunObstacle& obstacle, const RunState& runState,
                                                  ObstacleState& state) {
    Engine::Transform* pivot = state.GetTransform(kSwayPivot);
    if (pivot == nullptr) return;
    ObstacleApplyBob(*this, obstacle, runState, state);
    ObstacleApplySway(*this, *pivot, runState, state);
}

// Each layer owns two bits of the mask, in front and behind. For Middle, 3 << 2 is 12, so the slot
// is valid if bit 4 or bit 8 is set.
bool JetpackRunObstacleVariationSlot::IsValidSlot(ObstacleLayer layer) const {
    if (m_orientation == static_cast<int32_t>(SlotOrientation::None)) return false;
    const int32_t both = 3 << (2 * static_cast<int32_t>(layer));
    return (m_layerAvailibility & both) != 0;
}

// The order matters to ObstaclePick: for a slot allowing both sides the list is Left, Right, and
// the pick takes Left.
std::vector<SlotOrientation> JetpackRunObstacleVariationSlot::GetValidSlotOrientations() const {
    std::vector<SlotOrientation> orientations;
    if (m_orientation & static_cast<int32_t>(SlotOrientation::Left)) orientations.push_back(SlotOrientation::Left);
    if (m_orientation & static_cast<int32_t>(SlotOrientation::Right)) orientations.push_back(SlotOrientation::Right);
    return orientations;
}

// For the Back layer the bits are 16 for in front and 32 for behind. A slot that passed
// IsValidSlot for this layer yields at least one entry.
std::vector<SlotOffset> JetpackRunObstacleVariationSlot::GetValidSlotOffsets(ObstacleLayer layer) const {
    const int32_t inFront = 1 << (2 * static_cast<int32_t>(layer));
    std::vector<SlotOffset> offsets;
    if (m_layerAvailibility & inFront) offsets.push_back(SlotOffset::InFront);
    if (m_layerAvailibility & (inFront << 1)) offsets.push_back(SlotOffset::Behind);
    return offsets;
}

// The order counts: placing stores ItemData, which the variations and the behaviour read. A new
// state is made for each spawn, so nothing carries over from an earlier use.
void JetpackRunObstacle::SpawnItem(IJetpackRunObstacleSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                                   JetpackRunObstacleBehaviour* behaviour, const RunState& runState) {
    m_behaviour = behaviour;
    SpawnItem(static_cast<IJetpackRunItemSpawner&>(spawner), std::move(itemData), runState);
    const ObstacleData* data = GetObstacleData();
    if (data == nullptr) return;
    AttachVariations(spawner, *data);
    if (m_behaviour != nullptr) {
        m_behaviourState = std::make_unique<ObstacleState>();
        m_behaviour->InitializeBehaviour(*this, *m_behaviourState);
        // Run once at spawn so that the obstacle appears in its swayed or bobbed pose instead of
        // jumping into it on the next update.
        m_behaviour->UpdateBehaviour(*this, runState, *m_behaviourState);
    }
}

void JetpackRunObstacle::SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                                   const RunState& runState) {
    const auto* data = dynamic_cast<const ObstacleData*>(itemData.get());
    if (data != nullptr) {
        const bool top = data->Orientation == ObstacleOrientation::Top;
        std::string name = top ? "Obstacle Top [" : "Obstacle Bottom [";
        GameObject()->SetName(name + std::to_string(data->ObstacleIndex) + "]");
        const Engine::Vector3 origin = spawner.SpawnPosition();
        Engine::Transform* transform = Transform();
        // The depth comes from the layer table alone; the spawner's z is not added.
        transform->SetPosition(Engine::Vector3(origin.x + data->SpawnPosition.x,
                                               origin.y + data->SpawnPosition.y + data->SpawnPositionYOffset,
                                               OBSTACLE_LAYER_Z[static_cast<int32_t>(data->Layer)]));
        // Top obstacles reuse the bottom artwork, turned by 180 degrees and with x scaled
        // negatively, which together flip it upside down without swapping left and right. At scale
        // 1 a point (2, 3) becomes (-2, 3) by the scale and then (2, -3) by the turn.
        transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, data->SpawnRotation + (top ? 180.0f : 0.0f)));
        const float s = data->SpawnScale;
        transform->SetLocalScale(Engine::Vector3(top ? -s : s, s, 1.0f));
    }
    JetpackRunLevelItem::SpawnItem(spawner, std::move(itemData), runState);
}

void JetpackRunObstacle::UpdateItem(const RunState& runState) {
    Engine::Transform* transform = Transform();
    Engine::Vector3 position = transform->Position();
    position.x -= runState.DeltaDistance;
    // Takes back the bob of the last update before the behaviour runs, so a behaviour that returns
    // early leaves the obstacle at its base height.
    if (ItemData) position.y = ObstacleBaseHeight(*this);
    transform->SetPosition(position);
    if (m_behaviour != nullptr && m_behaviourState) m_behaviour->UpdateBehaviour(*this, runState, *m_behaviourState);
}

// Drops the motion state but keeps ItemData, because the spawner still reads the obstacle type
// from it to choose the pool.
void JetpackRunObstacle::DespawnItem() {
    JetpackRunLevelItem::DespawnItem();
    m_behaviourState.reset();
}

// Undoes AttachVariations: slots are switched off, since the next spawn activates just the ones it
// fills, and variations return to the spawner. Clearing the list prevents handing the same
// variation back twice.
void JetpackRunObstacle::RecycleItem(IJetpackRunObstacleSpawner& spawner) {
    for (const auto& slot : m_variationSlots)
        if (slot.Get() != nullptr) slot->GameObject()->SetActive(false);
    for (const auto& variation : m_variations)
        if (variation.Get() != nullptr) spawner.RecycleObstacleVariation(variation.Get());
    m_variations.clear();
}

void JetpackRunObstacle::AttachVariations(IJetpackRunObstacleSpawner& spawner, const ObstacleData& data) {
    if (!spawner.HasObstacleVariations() || m_variationSlots.empty()) return;
    // A generator separate from the behaviour's, though seeded alike, so the number of decorations
    // does not influence how the obstacle moves.
    UI::Widgets::KXRandom random(data.ItemSeed);
    const ObstacleLayer layer = data.Layer;
    std::vector<JetpackRunObstacleVariationSlot*> valid;
    for (const auto& slot : m_variationSlots)
        if (slot.Get() != nullptr && slot->IsValidSlot(layer)) valid.push_back(slot.Get());
    // A maximum of 0 turns decoration off without taking a draw.
    const int32_t count = spawner.MaxVariationsPerObstacle() == 0
                              ? 0
                              : random.Next(spawner.MinVariationsPerObstacle(), spawner.MaxVariationsPerObstacle());
    // Shuffles the slots by giving each a random key and sorting by it. Keys 70, 20, 50 give the
    // order 1, 2, 0, and a count of 2 keeps slots 1 and 2. Equal keys keep their slot order, so
    // the result stays repeatable.
    std::vector<int32_t> keys;
    keys.reserve(valid.size());
    for (size_t i = 0; i < valid.size(); ++i) keys.push_back(random.Next());
    std::vector<size_t> order(valid.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    // Limits the count at both ends: more than the valid slots means all of them, and a negative
    // count becomes 0 before the cast, where it would otherwise turn into a huge size.
    order.resize(std::min(order.size(), static_cast<size_t>(std::max(count, 0))));
    std::vector<JetpackRunObstacleVariationSlot*> chosen;
    for (size_t index : order) chosen.push_back(valid[index]);
    // From the highest slot down. This fixes the order in which the slots below take their draws
    // and depths.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto* a, const auto* b) {
        return a->Transform()->LocalPosition().y > b->Transform()->LocalPosition().y;
    });

    float depths[2] = {-20.0f, 40.0f};  // by SlotOffset
    for (JetpackRunObstacleVariationSlot* slot : chosen) {
        const SlotOrientation orientation = ObstaclePick(slot->GetValidSlotOrientations(), random);
        const SlotOffset offset = ObstaclePick(slot->GetValidSlotOffsets(layer), random);
        // Each slot takes the current depth and lowers it by 1 for the next, so no two variations
        // of an obstacle on the same side share a depth: in front -20, -21, -22, behind 40, 39,
        // 38.
        const float z = depths[static_cast<int32_t>(offset)]--;
        // The exclusive bound leaves the theme's last variation template out.
        JetpackRunObstacleVariation* variation =
            spawner.GetObstacleVariation(random.Next(spawner.ObstacleVariationTypeCount() - 1));
        // The slot stays inactive, but its draws and depth step are already spent, so the
        // remaining slots look the same as if it had been filled.
        if (variation == nullptr) continue;
        Engine::Transform* placed = variation->Transform();
        // Parented to the slot, the variation scrolls, sways and flips along with the obstacle.
        placed->SetParent(slot->Transform(), false);
        placed->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, z));
        placed->SetLocalScale(Engine::Vector3(orientation == SlotOrientation::Right ? -1.0f : 1.0f, 1.0f, 1.0f));
        variation->GameObject()->SetActive(true);
        slot->GameObject()->SetActive(true);
        // Remembered so that RecycleItem can hand it back.
        m_variations.emplace_back(variation);
    }
}

// Sets the look from the record and not from the object's last use, as a reused pickup may still
// show itself as eaten. A record already marked consumed appears in its consumed state.
void JetpackRunPickup::SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                                 const RunState& runState) {
    const auto* data = dynamic_cast<const PickupData*>(itemData.get());
    const bool consumed = data != nullptr && data->IsConsumed;
    if (m_unconsumedState.Get() != nullptr) m_unconsumedState->SetActive(!consumed);
    if (m_consumedState.Get() != nullptr) m_consumedState->SetActive(consumed);
    // Switched off even for a consumed pickup, so the effect belongs to the moment of Consume and
    // does not replay on a respawn.
    if (m_consumeEffect.Get() != nullptr) m_consumeEffect->SetActive(false);
    if (itemData) {
        const Engine::Vector3 origin = spawner.SpawnPosition();
        Engine::Transform* transform = Transform();
        transform->SetPosition(Engine::Vector3(origin.x + itemData->SpawnPosition.x,
                                               origin.y + itemData->SpawnPosition.y + itemData->SpawnPositionYOffset,
                                               PICKUP_Z));
        transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, itemData->SpawnRotation));
        transform->SetLocalScale(Engine::Vector3(itemData->SpawnScale, itemData->SpawnScale, 1.0f));
    }
    JetpackRunLevelItem::SpawnItem(spawner, std::move(itemData), runState);
}

// A pickup without data, such as an idle one in the pool, counts as not consumed.
bool JetpackRunPickup::IsConsumed() const {
    const PickupData* data = GetPickupData();
    return data != nullptr && data->IsConsumed;
}

// Works once per record: a second call, or one without data, changes nothing and does not restart
// the effect. The flag lives in the shared record, so other holders of that record see it too.
void JetpackRunPickup::Consume() {
    PickupData* data = GetPickupData();
    if (data == nullptr || data->IsConsumed) return;
    data->IsConsumed = true;
    if (m_consumeEffect.Get() != nullptr) m_consumeEffect->SetActive(true);
    if (m_unconsumedState.Get() != nullptr) m_unconsumedState->SetActive(false);
    if (m_consumedState.Get() != nullptr) m_consumedState->SetActive(true);
}

}  // namespace Brask::Tezra::Pet::Jetpack
