/*
 * Builds a tower from its record and later drives and dismantles it. Loading creates the root at
 * once, then a routine adds blocks, pig slots and props, and after them the joints and TNT slots,
 * which is when the tower is marked loaded. Joints are found by name and position among the
 * objects already placed, so they have to come after the blocks and props. Unless the load is
 * fast, the routine gives up control after each item and must check on resuming that loader and
 * tower still exist. The finished tower switches its bodies between kinematic and dynamic, and on
 * cleanup offers its blocks to the pool.
 */
#include <algorithm>
#include <cmath>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/PigSlots.h"
#include "game/level/TowerData.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/SaveLoadJoint.h"
#include "game/level/construction/Slots.h"
#include "game/level/construction/Tower.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {

namespace {

// Lists the transform before its children, depth first. An inactive object ends its branch, so an
// inactive root gives an empty list.
void CollectActive(Engine::Transform* transform, std::vector<Engine::Transform*>& into) {
    if (!transform->GameObject()->ActiveInHierarchy()) return;
    into.push_back(transform);
    for (int32_t i = 0; i < transform->ChildCount(); ++i) CollectActive(transform->GetChild(i), into);
}

// The folder part is cut first, so a dot in a folder name does no harm. Only the last extension
// goes: "a.b/tower.v2.prefab" becomes "tower.v2".
std::string FileNameWithoutExtension(const std::string& path) {
    std::string name = path;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

// Runs one placement; a failure is logged and the item skipped, so the tower still loads.
template <class F>
void Guarded(F&& place) {
    try {
        place();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

}  // namespace

void KillAllJointsOf(Engine::GameObject* object) {
    for (Engine::Joint2D* joint : object->GetComponentsInChildren<Engine::Joint2D>(true)) {
        // Immediate destruction means the joints are gone when the call returns, so an object
        // handed to the pool does not carry them into its next use.
        Engine::Object::DestroyImmediate(joint);
    }
}

// ---- Slots

bool PigSlotSizeExtensions::FitsPig(PigSlotSize slotSize, int32_t pigSize) {
    int32_t mask = 0;
    switch (slotSize) {
        case PigSlotSize::Small:
            mask = 1;
            break;
        case PigSlotSize::Medium:
            mask = 2;
            break;
        case PigSlotSize::Large:
            mask = 4;
            break;
        case PigSlotSize::Boss:
            mask = 8;
            break;
        default:
            throw Runtime::InvalidOperationException("Unimplemeted slot size: " + Runtime::EnumToString(slotSize));
    }
    // Each slot size is one bit, and a pig may fit several. A pig size of 6 (2 + 4) fits Medium
    // and Large, but not Small, as 6 & 1 is 0.
    return (pigSize & mask) == mask;
}

PigSlot* PigSlotUtil::Load(const PigSlotData& pigSlotData, Engine::Transform* parentTransform) {
    Engine::GameObject* object = Engine::GameObject::Create(pigSlotData.m_name);
    object->Transform()->SetParent(parentTransform, false);
    object->Transform()->SetLocalPosition(pigSlotData.m_position);
    object->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    auto* slot = object->AddComponent<PigSlot>();
    slot->m_pigType = static_cast<PigType>(pigSlotData.m_type);
    slot->m_pigSpecialCondition = pigSlotData.m_specialCondition;
    // RandomizePigSlots reads this flag to fill the slot before it makes any random pick.
    slot->m_alwaysHasPig = pigSlotData.m_alwaysHasPig;
    slot->m_isUnderWater = pigSlotData.m_isUnderWater;
    return slot;
}

Engine::GameObject* TNTSlotUtil::Load(const TNTSlotData& tntSlotData, Engine::Transform* parentTransform,
                                      bool fillWithEmptyBox) {
    return CreateTNTSlot(tntSlotData.m_name, tntSlotData.m_position, tntSlotData.m_rotation, parentTransform,
                         fillWithEmptyBox);
}

Engine::GameObject* TNTSlotUtil::CreateTNTSlot(const std::string& name, Engine::Vector3 position,
                                               Engine::Quaternion rotation, Engine::Transform* parentTransform,
                                               bool fillWithEmptyBox) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parentTransform, false);
    object->Transform()->SetLocalPosition(position);
    object->Transform()->SetLocalRotation(RecordRotation(rotation));
    // The marker component is what RandomizeTNTSlots searches for; without it the slot would never
    // get a box.
    object->AddComponent<TNTSlot>();
    // Otherwise the slot stays bare until InitTNTSlot puts a box in it.
    if (fillWithEmptyBox) InitWithEmptyBox(object->Transform());
    return object;
}

namespace {

// Null stands for an unknown path, a missing prefab service or a failed load alike;
// InstantiateBoxAsset turns it into an exception.
Engine::GameObject* LoadBox(const std::string& guid) {
    const std::string path = BlockUtil::GetFilePath(guid);
    if (path.empty()) return nullptr;
    auto prefabs = ::ServiceLocator<ILevelPrefabLoader>::Service();
    return prefabs != nullptr ? prefabs->Load(path) : nullptr;
}

}  // namespace

Run::Block* TNTSlotUtil::InitWithEmptyBox(Engine::Transform* tntSlotTransform) {
    return InstantiateBoxAsset(LoadBox(m_emptyBoxGUID), tntSlotTransform);
}

std::string TNTSlotUtil::ChooseBoxGuid(bool fillWithEmptyBox, Commons::System::SystemRandom* randomizer,
                                       const Configuration::TweakDataConfiguration* tuning) {
    // Returns before any draw, so empty slots do not advance the generator and leave the kinds of
    // later boxes unchanged.
    if (fillWithEmptyBox) return m_emptyBoxGUID;
    const bool rockets = tuning != nullptr ? tuning->UseReplaceTNTsWithRocketBox : false;
    if (randomizer != nullptr && rockets) {
        const double draw = randomizer->NextDouble();
        // The tuning is not null here, since rockets can only be on when it was given. The
        // comparison is strict: with a chance of 0.25, a draw of 0.1 gives a rocket box and a draw
        // of 0.25 a TNT box.
        const float chance = tuning->ReplaceTNTsWithRocketBoxChance;
        return chance > draw ? m_rocketBoxGUID : m_tntBoxGUID;
    }
    return m_tntBoxGUID;
}

Run::Block* TNTSlotUtil::InitTNTSlot(Engine::GameObject* tntSlotGO, bool fillWithEmptyBox,
                                     Commons::System::SystemRandom* randomizer,
                                     const Configuration::TweakDataConfiguration* tuning) {
    const std::string guid = ChooseBoxGuid(fillWithEmptyBox, randomizer, tuning);
    return InstantiateBoxAsset(LoadBox(guid), tntSlotGO->Transform());
}

Run::Block* TNTSlotUtil::InstantiateBoxAsset(Engine::GameObject* boxAsset, Engine::Transform* parentTransform) {
    if (boxAsset == nullptr) throw Runtime::InvalidOperationException("Box asset was not loaded!");
    Engine::GameObject* box = Engine::Object::Instantiate(boxAsset, parentTransform, false);
    box->Transform()->SetLocalPosition(Engine::Vector3());
    box->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    // Held still while the room is being built; Tower::EnablePhysics decides later whether the
    // body becomes dynamic.
    if (auto* body = box->GetComponent<Engine::Rigidbody2D>()) body->SetIsKinematic(true);
    auto* block = box->GetComponent<Run::Block>();
    // Callers get a Block even from a template without one, and Tower::EnablePhysics needs it to
    // treat the object as a block.
    if (block == nullptr) block = box->AddComponent<Run::Block>();
    return block;
}

// ---- Joints

std::string SaveLoadJoint::StripAllFromFirstParenthesis(const std::string& str) {
    // "Crate (3)" becomes "Crate", while "Crate(3)" has no space before the parenthesis and " (3)"
    // starts with the match, so both stay as they are.
    const size_t at = str.find(" (");
    if (at == std::string::npos || at == 0) return str;
    return str.substr(0, at);
}

// Works in two steps: one pass over the active objects finds both ends, then the joint is created
// and the settings common to all kinds are applied. Nothing is added to the object until both ends
// are settled and the kind is known, so a null result leaves the tower unchanged.
Engine::Joint2D* SaveLoadJoint::Load(const TowerJointData& data, Engine::Transform* parentTransform) {
    std::vector<Engine::Transform*> transforms;
    CollectActive(parentTransform, transforms);
    Engine::GameObject* jointObject = nullptr;
    Engine::Rigidbody2D* connected = nullptr;
    // The pass does not stop at a match, so with several candidates the last one in depth-first
    // order wins. An object taken as the joint's own end is not considered as the connected end.
    for (Engine::Transform* transform : transforms) {
        const std::string name = WithoutCloneSuffix(transform->GameObject()->Name());
        // Names repeat within a tower, so the position tells equal ones apart. It is local to each
        // object's direct parent, not to the tower root.
        if (name == data.m_jointObjectName &&
            WithinInterval(transform->LocalPosition(), data.m_jointObjectPosition, 0.1f)) {
            jointObject = transform->GameObject();
        } else if (name == data.m_connectedRigidbody &&
                   WithinInterval(transform->LocalPosition(), data.m_connectedRigidbodyPosition, 0.1f)) {
            connected = transform->GetComponent<Engine::Rigidbody2D>();
        }
    }
    if (jointObject == nullptr) return nullptr;
    // A record that names no connected body is valid and yields a joint with a null connected
    // body. A named body that is missing, or whose object has no Rigidbody2D, drops the joint.
    if (!data.m_connectedRigidbody.empty() && connected == nullptr) return nullptr;

    Engine::Joint2D* joint = nullptr;
    const std::string& kind = data.m_jointType;
    if (kind == m_distanceJoint) {
        auto* distance = jointObject->AddComponent<Engine::DistanceJoint2D>();
        distance->SetDistance(data.m_distance);
        joint = distance;
    } else if (kind == m_springJoint) {
        auto* spring = jointObject->AddComponent<Engine::SpringJoint2D>();
        spring->SetDistance(data.m_distance);
        spring->SetDampingRatio(data.m_dampingRatio);
        spring->SetFrequency(data.m_frequency);
        joint = spring;
    } else if (kind == m_hingeJoint) {
        auto* hinge = jointObject->AddComponent<Engine::HingeJoint2D>();
        // Automatic placement is off so that the recorded connected anchor, set further down,
        // stays in force.
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetUseMotor(data.m_useMotor);
        if (data.m_useMotor) hinge->SetMotor(Engine::JointMotor2D{data.m_motorSpeed, data.m_maxMotorTorque});
        hinge->SetUseLimits(data.m_useLimits);
        if (data.m_useLimits) hinge->SetLimits(Engine::JointLimits2D{0.0f, 0.0f});
        joint = hinge;
    } else if (kind == m_sliderJoint) {
        auto* slider = jointObject->AddComponent<Engine::SliderJoint2D>();
        slider->SetUseMotor(data.m_useMotor);
        if (data.m_useMotor) slider->SetMotor(Engine::JointMotor2D{data.m_motorSpeed, data.m_maxMotorTorque});
        slider->SetUseLimits(data.m_useLimits);
        if (data.m_useLimits) slider->SetLimits(Engine::JointLimits2D{data.m_minLimit, data.m_maxLimit});
        joint = slider;
    } else if (kind == m_fixedJoint) {
        auto* fixed = jointObject->AddComponent<Engine::FixedJoint2D>();
        // Off while the tower is assembled, so the joint does not act on bodies before physics
        // starts.
        fixed->SetEnabled(false);
        fixed->SetDampingRatio(data.m_dampingRatio);
        fixed->SetFrequency(data.m_frequency);
        joint = fixed;
    } else {
        return nullptr;
    }
    joint->SetConnectedBody(connected);
    joint->SetEnableCollision(data.m_collideConnected);
    joint->SetAnchor(data.m_anchor);
    joint->SetConnectedAnchor(data.m_connectedAnchor);
    // A hinge is free when it has no motor, no limits and no collision between its bodies. The
    // insertion is tested last, so only free hinges enter the set.
    if (kind == m_hingeJoint && !data.m_useMotor && !data.m_useLimits && !data.m_collideConnected &&
        m_jointsWithBreakers.insert(joint).second) {
        jointObject->AddComponent<Run::HingeJointBreaker>();
    }
    return joint;
}

// ---- Tower loader

TowerLoader::TowerLoader(std::string propThemeName)
    : m_saveLoadJoint(std::make_unique<SaveLoadJoint>()),
      m_propUtil(std::make_unique<PropUtil>(std::move(propThemeName))) {}

// Defined here, where SaveLoadJoint and PropUtil are complete types, as deleting them through
// unique_ptr requires.
TowerLoader::~TowerLoader() = default;

// The returned tower has its root and data but may still lack its contents; wait for IsLoaded
// before using blocks, props or joints. The root is built from the record before the pointer is
// moved into the routine.
Run::Tower* TowerLoader::Load(std::shared_ptr<const TowerData> towerData, Engine::Transform* parentTransform,
                              bool fastLoad) {
    Run::Tower* tower = InitTowerBase(*towerData, parentTransform);
    Commons::CoroutineHelper::RunCoroutine(SpreadLoadBlocks(std::move(towerData), parentTransform, tower, fastLoad));
    return tower;
}

Run::Tower* TowerLoader::InitTowerBase(const TowerData& towerData, Engine::Transform* parentTransform) {
    std::string name;
    if (auto finder = ::ServiceLocator<AssetPathFinder>::Service()) {
        // Without a finder or a known path the tower simply keeps an empty name; the GUID set
        // below still identifies it.
        if (auto path = finder->GetAssetPath(towerData.m_GUID)) name = FileNameWithoutExtension(*path);
    }
    Engine::GameObject* root = Engine::GameObject::Create(name);
    root->Transform()->SetParent(parentTransform, false);
    root->Transform()->SetLocalPosition(Engine::Vector3());
    root->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    auto* tower = root->AddComponent<Run::Tower>();
    tower->m_GUID = towerData.m_GUID;
    tower->m_sizeType = towerData.m_type;
    tower->m_chapters = towerData.m_chapters;
    tower->m_difficulty = towerData.m_difficulty;
    tower->m_tags = towerData.m_tags;
    return tower;
}

// The routine outlives the call that started it, so it shares ownership of the record and holds
// the tower through a handle that reads null once the tower is destroyed.
Engine::Routine TowerLoader::SpreadLoadBlocks(std::shared_ptr<const TowerData> data, Engine::Transform*,
                                              Engine::Ref<Run::Tower> tower, bool fastLoad) {
    if (tower.Get() == nullptr) co_return;
    // Expires when the loader's m_alive is released. The routine uses the loader's members after
    // resuming, so it must stop by then.
    std::weak_ptr<const bool> alive = m_alive;
    Engine::Transform* root = tower->Transform();
    std::vector<BlockData> blocks = data->m_blocks;
    // Blocks are placed from the bottom up; those at equal height keep their recorded order. The
    // sort works on a copy because the shared record is const.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const BlockData& a, const BlockData& b) { return a.m_position.y < b.m_position.y; });
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    for (const BlockData& blockData : blocks) {
        // Repeated before each item, since loader or tower may have gone during the last yield.
        // The raw root pointer is valid only while the tower is, so this has to come before its
        // use.
        if (alive.expired() || tower.Get() == nullptr) co_return;
        // Each block gets a shared record of its own, because the sorted copy disappears with this
        // routine.
        auto record = std::make_shared<const BlockData>(blockData);
        Run::Block* placed = nullptr;
        Guarded([&] { placed = BlockUtil::Load(record, root); });
        // Still null when placement threw; such a block is neither listed nor announced.
        if (placed != nullptr) {
            tower->Blocks.emplace_back(placed);
            if (events != nullptr) events->Send(TowerConstructionEvent(placed->GameObject()));
        }
        // Spreads the work by giving up control after each item. A fast load skips this and runs
        // to the end in one go.
        if (!fastLoad) co_yield nullptr;
    }
    for (const PigSlotData& slotData : data->m_pigSlots) {
        if (alive.expired() || tower.Get() == nullptr) co_return;
        Guarded([&] { PigSlotUtil::Load(slotData, root); });
        if (!fastLoad) co_yield nullptr;
    }
    for (const PropData& propData : data->m_props) {
        if (alive.expired() || tower.Get() == nullptr) co_return;
        auto record = std::make_shared<const PropData>(propData);
        Run::Prop* placed = nullptr;
        Guarded([&] { placed = m_propUtil->Load(record, root); });
        if (placed != nullptr) tower->Props.emplace_back(placed);
        if (!fastLoad) co_yield nullptr;
    }
    if (alive.expired() || tower.Get() == nullptr) co_return;
    // Blocks and props must all be in place by now, as a joint whose ends are not found is dropped
    // and not tried again.
    Guarded([&] { ApplyJoints(*data, *tower); });
    if (!fastLoad) {
        co_yield nullptr;
        if (alive.expired() || tower.Get() == nullptr) co_return;
    }
    // Set last, so whoever polls it sees the joints and TNT slots too. It means that loading has
    // ended, not that each item succeeded: failed ones were logged and skipped.
    tower->IsLoaded = true;
}

void TowerLoader::LoadJoints(const TowerData& towerData, Run::Tower& tower) {
    // A null result is ignored, so a joint with missing ends does not keep the following ones from
    // loading.
    for (const TowerJointData& joint : towerData.m_towerJoints) m_saveLoadJoint->Load(joint, tower.Transform());
}

void TowerLoader::LoadTNTSlots(const TowerData& towerData, bool fillSlotWithBox, Run::Tower& tower) {
    for (const TNTSlotData& slot : towerData.m_tntSlots) {
        Guarded([&] { TNTSlotUtil::Load(slot, tower.Transform(), fillSlotWithBox); });
    }
}

// Used by the spread load. It leaves the TNT slots bare, so that the room's TNT randomizer can
// choose their boxes.
void TowerLoader::ApplyJoints(const TowerData& towerData, Run::Tower& tower) {
    LoadJoints(towerData, tower);
    LoadTNTSlots(towerData, false, tower);
}

void TowerLoader::InitJointAndTNT(const TowerData& towerData, bool fillSlotWithBox, Run::Tower& tower) {
    // Joints go first, which keeps the new slot objects out of the search by name and position.
    LoadJoints(towerData, tower);
    LoadTNTSlots(towerData, fillSlotWithBox, tower);
}

// Inactive slots count as well, and the first exact match is returned. No match is an error, not
// null, and the message names the room, or "null" when there is none.
Engine::Transform* TowerLoader::GetTowerSlotTransformForTower(const std::string& slotName,
                                                              Engine::Transform* roomTransform) {
    if (roomTransform != nullptr) {
        for (TowerSlot* slot : roomTransform->GameObject()->GetComponentsInChildren<TowerSlot>(true)) {
            if (slot->GameObject()->Name() == slotName) return slot->Transform();
        }
    }
    const std::string room = roomTransform != nullptr ? roomTransform->GameObject()->Name() : std::string("null");
    throw Runtime::InvalidOperationException("No Tower Slot by that name in this room! " + room);
}

Engine::Routine TowerLoader::CachePropSpritesFromAssetBundle() { return m_propUtil->CachePropSpritesFromAssetBundle(); }

void TowerLoader::FlushResources() { m_propUtil->FlushResources(); }

}  // namespace Brask::Tezra::Level

// ---- Tower

namespace Brask::Tezra::Run {

void Tower::EnablePhysics() {
    // Inactive objects are included because blocks may still be switched off and are activated
    // below.
    for (Engine::Rigidbody2D* body : GameObject()->GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
        Engine::GameObject* object = body->GameObject();
        for (Engine::FixedJoint2D* fixed : object->GetComponents<Engine::FixedJoint2D>()) fixed->SetEnabled(true);
        if (auto* block = object->GetComponent<Block>()) {
            if (!object->ActiveSelf()) object->SetActive(true);
            // Tested before the record, so an explosive block becomes dynamic even if its record
            // says kinematic.
            if (object->GetComponent<Explosion>() != nullptr) {
                body->SetIsKinematic(false);
            } else {
                // A block without a record becomes dynamic; the same holds for props below.
                body->SetIsKinematic(block->BlockData != nullptr && block->BlockData->m_isKinematic);
            }
        } else if (auto* prop = object->GetComponent<Prop>()) {
            body->SetIsKinematic(prop->PropData != nullptr && prop->PropData->m_isKinematic);
        } else if (object->GetComponent<Pig>() != nullptr) {
            // Bodies that belong to no block, prop or pig keep the type they had.
            body->SetIsKinematic(false);
        }
    }
}

void Tower::DisablePhysics(bool killVelocity) {
    // Reaches active bodies only, unlike EnablePhysics. Without killVelocity the velocities are
    // left untouched.
    for (Engine::Rigidbody2D* body : GetRigidbodies()) {
        body->SetIsKinematic(true);
        if (killVelocity) {
            body->SetVelocity(Engine::Vector2());
            body->SetAngularVelocity(0.0f);
        }
    }
}

void Tower::CleanupTowerAssets() {
    auto pool = ::ServiceLocator<Level::LevelObjectPool>::Service();
    std::vector<Engine::GameObject*> toDestroy;
    for (const auto& handle : Blocks) {
        Block* block = handle.Get();
        if (block == nullptr || block->BlockData == nullptr || block->GameObject() == nullptr) continue;
        Engine::GameObject* object = block->GameObject();
        // The record's GUID is the pool's key. Accepted blocks lose their joints, so that they
        // come back without ties to this tower; blocks the pool refuses, or all of them when there
        // is no pool, are destroyed after the loop.
        if (pool != nullptr && pool->PoolObject(block->BlockData->m_GUID, object)) {
            Level::KillAllJointsOf(object);
        } else {
            toDestroy.push_back(object);
        }
    }
    for (Engine::GameObject* object : toDestroy) Engine::Object::Destroy(object);
    Blocks.clear();
    // Pigs and props are not offered to the pool. A handle reads null if its object was already
    // destroyed during play, and clearing the lists makes a second cleanup harmless.
    for (const auto& pig : Pigs) {
        if (pig.Get() != nullptr) Engine::Object::Destroy(pig->GameObject());
    }
    Pigs.clear();
    for (const auto& prop : Props) {
        if (prop.Get() != nullptr) Engine::Object::Destroy(prop->GameObject());
    }
    Props.clear();
}

// Counts active slots only, whether or not a pig was placed in them.
int32_t Tower::GetNumberOfPigSlots() const {
    return static_cast<int32_t>(GameObject()->GetComponentsInChildren<Level::PigSlot>(false).size());
}

std::vector<Engine::Rigidbody2D*> Tower::GetRigidbodies() const {
    return GameObject()->GetComponentsInChildren<Engine::Rigidbody2D>(false);
}

}  // namespace Brask::Tezra::Run
