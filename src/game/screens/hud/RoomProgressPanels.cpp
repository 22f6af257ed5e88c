/*
 * Builds one slot per room under a grid, moves a highlight and a bird marker along the slots as
 * rooms are completed, and shows collected hunt objects as a bar and a label. GUIRoomSlotPanel
 * subscribes in Awake but builds its slots in Start, so a room event between the two finds an
 * empty list and changes nothing. GUIHuntLevelPanel listens to no events: its owner calls Init
 * first, which stores the target that later label updates print.
 */
#include "game/screens/hud/RoomProgressPanels.h"

#include <functional>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::RunScreens {

// --- GUIRoomSlot ---

void GUIRoomSlot::Awake() {
    SetHighlight(false);
    Transform()->SetLocalScale(Engine::Vector3(m_sizeMultiplier, m_sizeMultiplier, m_sizeMultiplier));
}

void GUIRoomSlot::SetHighlight(bool highlighted) {
    if (m_sprite) m_sprite->SetSpriteName(highlighted ? HighlightedSprite : PlainSprite);
}

void GUIRoomSlot::SetLast() {
    if (m_arrow) m_arrow->GameObject()->SetActive(false);
}

Engine::Transform* GUIRoomSlot::BirdPosition() const { return m_birdPosition.Get(); }

// --- GUIRoomSlotPanel ---

void GUIRoomSlotPanel::Awake() {
    m_bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_bus == nullptr) return;
    m_roomHandler = m_bus->RegisterHandler<GameStates::GameRoomEventArgs>(
        std::function<void(const GameStates::GameRoomEventArgs&)>([this](const GameStates::GameRoomEventArgs& args) {
            // Completing room 1 highlights slot 2. With four slots, completing room 3 gives 4,
            // which is out of range and leaves the highlight alone.
            if (args.EventType != GameStates::GameRoomEventType::RoomCompleted || args.Room == nullptr) return;
            const int32_t next = args.Room->RoomIndex() + 1;
            // Past the last room the grid stays on it.
            if (next < static_cast<int32_t>(m_roomSlots.size())) HighlightRoomSlot(next);
        }));
    m_registered = true;
}

void GUIRoomSlotPanel::Start() { Init(); }

void GUIRoomSlotPanel::OnDestroy() {
    // The handler captures this panel, so it must leave the bus before the panel is gone.
    if (m_registered && m_bus != nullptr) m_bus->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomHandler);
    m_registered = false;
}

// Appends to m_roomSlots without clearing it, so it must run once per panel; Start does that.
void GUIRoomSlotPanel::Init() {
    const Run::IRun* run = nullptr;
    if (auto runInfo = ::ServiceLocator<Run::RunInfo>::Service()) run = runInfo->CurrentRun();
    // Requiring more than one room also guarantees that front() and back() below have an element.
    // When nothing is built, the list stays empty and HighlightRoomSlot rejects every index.
    const bool buildsSlots = m_grid && run != nullptr && run->RunType() != Run::RunType::Arena && run->NumRooms() > 1;
    if (!buildsSlots) {
        if (m_birdSprite) m_birdSprite->GameObject()->SetActive(false);
        return;
    }
    const GUIRoomSlot* slotTemplate = m_roomSlotTemplate.Get();
    for (int32_t index = 0; index < run->NumRooms(); ++index) {
        // Without a template the slot is a bare component with no sprite, arrow or bird position.
        // The slot's methods and MoveBirdMarker check for those, so the panel still tracks the
        // room index.
        GUIRoomSlot* slot = slotTemplate != nullptr
                                ? Engine::Object::Instantiate(slotTemplate, m_grid->Transform())
                                : Engine::GameObject::Create("RoomSlot")->AddComponent<GUIRoomSlot>();
        if (slotTemplate == nullptr) slot->Transform()->SetParent(m_grid->Transform(), false);
        slot->GameObject()->SetName(SlotNamePrefix + std::to_string(index));
        // The template is kept inactive, so its copy has to be switched on.
        slot->GameObject()->SetActive(true);
        m_roomSlots.emplace_back(slot);
    }
    m_roomSlots.back()->SetLast();
    // A slot's Awake sets the plain sprite, so the highlight has to come after activation.
    m_roomSlots.front()->SetHighlight(true);
    m_currentRoomSlotIndex = 0;
    // The slots must be laid out before the next line, which reads a slot's world position as the
    // marker's goal.
    m_grid->Reposition();
    MoveBirdMarker(m_roomSlots.front()->BirdPosition(), MarkerFirstMoveDuration);
}

void GUIRoomSlotPanel::HighlightRoomSlot(int32_t roomSlotIndex) {
    if (roomSlotIndex < 0 || roomSlotIndex >= static_cast<int32_t>(m_roomSlots.size())) return;
    // The old slot is dimmed before the new one is lit, so asking for the current index again
    // still ends highlighted.
    if (GUIRoomSlot* current = m_roomSlots[static_cast<size_t>(m_currentRoomSlotIndex)].Get()) {
        current->SetHighlight(false);
    }
    GUIRoomSlot* slot = m_roomSlots[static_cast<size_t>(roomSlotIndex)].Get();
    if (slot == nullptr) return;
    slot->SetHighlight(true);
    m_currentRoomSlotIndex = roomSlotIndex;
    // The delayed walk is used only while the panel is active. Otherwise the marker is placed at
    // once and is already right when the panel comes back.
    if (GameObject()->ActiveInHierarchy()) {
        StartCoroutine(MoveBirdMarkerLater(Engine::Ref<Engine::Transform>(slot->BirdPosition())));
    } else if (m_birdSprite && slot->BirdPosition() != nullptr) {
        Engine::Transform* marker = m_birdSprite->Transform();
        Engine::Transform* parent = marker->Parent();
        const Engine::Vector3 world = slot->BirdPosition()->Position();
        // Slot and marker can have different parents, so the world point is converted into the
        // marker's parent space. Under an unscaled, unrotated parent at x = 100, world x = 130
        // becomes local x = 30.
        marker->SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
    }
}

// Takes the Ref by value because the routine outlives the call, and checks it after the wait
// because the slot may have been destroyed meanwhile.
Engine::Routine GUIRoomSlotPanel::MoveBirdMarkerLater(Engine::Ref<Engine::Transform> target) {
    const Engine::WaitForSeconds wait{MarkerDelay};
    co_yield wait;
    if (target) MoveBirdMarker(target.Get(), MarkerWalkDuration);
}

void GUIRoomSlotPanel::MoveBirdMarker(Engine::Transform* target, float duration) {
    if (!m_birdSprite || target == nullptr) return;
    Engine::Transform* marker = m_birdSprite->Transform();
    Engine::Transform* parent = marker->Parent();
    const Engine::Vector3 world = target->Position();
    Engine::PositionTween::Begin(m_birdSprite->GameObject(), duration,
                                 parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

void GUIRoomSlotPanel::Hide() {
    // Only the grid is switched; the bird marker keeps its own active state.
    if (m_grid) m_grid->GameObject()->SetActive(false);
}

void GUIRoomSlotPanel::Show() {
    if (m_grid) m_grid->GameObject()->SetActive(true);
}

void GUIRoomSlotPanel::Deactivate(bool keepLabel) {
    if (!keepLabel) {
        // Switching off the whole object makes later room changes take the immediate placement in
        // HighlightRoomSlot. The bus handler stays registered until OnDestroy.
        GameObject()->SetActive(false);
        return;
    }
    if (m_grid) m_grid->GameObject()->SetActive(false);
    if (m_birdSprite) m_birdSprite->GameObject()->SetActive(false);
}

// --- GUIHuntLevelPanel ---

void GUIHuntLevelPanel::Init(int32_t targetAmount) {
    // Stored before the UpdateLabel call at the end, which prints it: a target of 12 gives "0 /
    // 12".
    m_targetAmountOfHuntObjects = targetAmount;
    if (m_huntObjectIcon) {
        auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
        std::shared_ptr<::Brask::Frameworks::Assets::Asset> asset =
            loader != nullptr ? loader->Load<::Brask::Frameworks::Assets::Asset>(HuntObjectTexturePath) : nullptr;
        // A missing loader and a failed load both end in the error branch, and the label is still
        // set afterwards.
        if (asset != nullptr) {
            // The headless renderer draws no pixels: the icon keeps the texture's name.
            m_huntObjectIcon->SetMainTexture(std::make_shared<Engine::Texture2D>(1, 1, asset->Name()));
        } else {
            Engine::Debug::LogError("The hunt level panel has no icon: \"" + HuntObjectTexturePath +
                                    "\" could not be loaded.");
        }
    }
    UpdateLabel(0);
}

void GUIHuntLevelPanel::UpdateLabel(int32_t huntObjectsCollected) {
    if (m_label) {
        m_label->SetText(std::to_string(huntObjectsCollected) + " / " + std::to_string(m_targetAmountOfHuntObjects));
    }
}

void GUIHuntLevelPanel::HuntObjectCollected(float progressionPercent, int32_t huntObjectsCollected) {
    // The bar takes the caller's value unchanged and nothing here derives it from the count, so
    // the caller must keep the two in step.
    if (m_slider) m_slider->SetValue(progressionPercent);
    UpdateLabel(huntObjectsCollected);
}

}  // namespace Brask::Tezra::RunScreens
