#pragma once
// Creating a tower's pig slots and TNT slots, the boxes that go into TNT slots, and the rule by
// which a pig's size flags fit a slot's size.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "game/level/TowerData.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Commons::System {
class SystemRandom;
}

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Run {
class Block;
}

namespace Brask::Tezra::Level {

class PigSlot;

// Marks its object as a place for a TNT box.
class TNTSlot : public Engine::Behaviour {};

struct PigSlotSizeExtensions {
    // The pig's size flags contain the slot size's mask (Small 1, Medium 2, Large 4, Boss 8). A
    // size outside the four raises "Unimplemeted slot size: " and the value.
    static bool FitsPig(PigSlotSize slotSize, int32_t pigSize);
};

struct PigSlotUtil {
    // An object named after the record under the parent, at its position, with a PigSlot.
    static PigSlot* Load(const PigSlotData& pigSlotData, Engine::Transform* parentTransform);
};

struct TNTSlotUtil {
    static constexpr const char* m_emptyBoxGUID = "c731b685dec4fe843b9182e41ece01e4";
    static constexpr const char* m_tntBoxGUID = "057a39abe90060c4c9fd7cfff4506f94";
    static constexpr const char* m_rocketBoxGUID = "414ff3d756d694f4e9eebf8f435d6105";

    static Engine::GameObject* Load(const TNTSlotData& tntSlotData, Engine::Transform* parentTransform,
                                    bool fillWithEmptyBox);
    static Engine::GameObject* CreateTNTSlot(const std::string& name, Engine::Vector3 position,
                                             Engine::Quaternion rotation, Engine::Transform* parentTransform,
                                             bool fillWithEmptyBox);
    static Run::Block* InitWithEmptyBox(Engine::Transform* tntSlotTransform);
    // The GUID of the box a slot gets: the empty box when asked; with a generator and rocket boxes
    // on, a draw below the chance gives a rocket box; otherwise a TNT box.
    static std::string ChooseBoxGuid(bool fillWithEmptyBox, Commons::System::SystemRandom* randomizer,
                                     const Configuration::TweakDataConfiguration* tuning);
    // Places the chosen box in the slot.
    static Run::Block* InitTNTSlot(Engine::GameObject* tntSlotGO, bool fillWithEmptyBox,
                                   Commons::System::SystemRandom* randomizer,
                                   const Configuration::TweakDataConfiguration* tuning);
    // Raises "Box asset was not loaded!" for a missing template.
    static Run::Block* InstantiateBoxAsset(Engine::GameObject* boxAsset, Engine::Transform* parentTransform);
};

}  // namespace Brask::Tezra::Level
