/*
 * Shows room rewards as a strip of slots and plays the payout when a room is completed. Init()
 * builds the slots and subscribes to room events; a completion only raises a count, and one
 * routine works that count off in order. For a room not claimed before, the slot's collect
 * animation and the coin counter's display run side by side, then the strip moves on and the next
 * slot lights up. m_currentRoomIndex ties the steps together: it selects the slot and its reward,
 * and goes up last. Delayed callbacks reach their objects through Engine::Ref handles that are
 * checked before use.
 */
#include "events/content/bootcamp/GUIBootcampRoomRewardHud.h"

#include <memory>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "events/ports/competitive/EagleCoinGlowView.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Events::Bootcamp {

namespace BootcampHudTweens = ::Engine::Tweening;

namespace {

// Shared by the slot's and the counter's punches. The slot multiplies the scale by its icon's own
// local scale, while the counter uses it directly on all three axes.
constexpr float kBootcampHudPunchScale = 1.05f;
constexpr int32_t kBootcampHudPunchVibrato = 2;
constexpr float kBootcampHudPunchElasticity = 0.5f;

// Tweens a widget's color through a getter and a setter. Both capture a Ref instead of the raw
// pointer, so a step that runs after the widget is gone reads a default color and writes nothing.
BootcampHudTweens::Tween BootcampHudColorTween(Engine::Widgets::Widget* widget, Engine::Color color, float duration) {
    Engine::Ref<Engine::Widgets::Widget> target(widget);
    BootcampHudTweens::Tween tween =
        BootcampHudTweens::Tweens::To([target] { return target ? target->Color() : Engine::Color(); },
                                      [target](Engine::Color value) {
                                          if (target) target.Get()->SetColor(value);
                                      },
                                      color, duration);
    tween.SetLink(widget);
    return tween;
}

// Waits while the tween runs (a killed or finished tween ends the wait).
std::shared_ptr<Engine::WaitWhile> BootcampHudWaitFor(BootcampHudTweens::Tween tween) {
    return std::make_shared<Engine::WaitWhile>([tween] { return tween.IsActive(); });
}

}  // namespace

// Searches the object's components for one that implements the glow interface, using dynamic_cast
// because the lookup itself is by the component base type. The first match is switched and the
// search ends; a null object or one without such a view is left as it is.
void BootcampSetCoinGlow(Engine::GameObject* glowObject, bool active) {
    if (glowObject == nullptr) return;
    for (Engine::Component* component : glowObject->GetComponents<Engine::Component>()) {
        if (auto* glow = dynamic_cast<Competitive::IEagleCoinGlowView*>(component)) {
            glow->SetGlowActive(active);
            return;
        }
    }
}

// --- slot ---

void GUIBootcampRoomRewardSlot::SetText(const std::string& text) {
    if (auto* label = m_label.Get()) label->SetText(text);
}

// Sets at once the look that PlayCollectAnimation() reaches over time: tinted icon and label, and
// the checkmark at full scale. Used for rooms claimed before the strip was built.
void GUIBootcampRoomRewardSlot::SetClaimed() {
    if (auto* icon = m_coinIcon.Get()) icon->SetColor(TintColor);
    if (auto* label = m_label.Get()) label->SetColor(TintColor);
    if (auto* checkmark = m_checkmarkIcon.Get()) checkmark->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

void GUIBootcampRoomRewardSlot::SetCoinGlowActive(bool active) {
    BootcampSetCoinGlow(m_eagleCoinGlowView.Get(), active);
}

void GUIBootcampRoomRewardSlot::DisableConnector() {
    if (auto* connector = m_connectorSprite.Get()) connector->SetActive(false);
}

void GUIBootcampRoomRewardSlot::SetSpriteActive(bool active) {
    if (auto* sprite = m_slotSprite.Get()) sprite->SetSpriteName(active ? m_activeSprite : m_inactiveSprite);
}

BootcampHudTweens::Sequence GUIBootcampRoomRewardSlot::PlayCollectAnimation() {
    BootcampHudTweens::Sequence sequence = BootcampHudTweens::Tweens::NewSequence();
    if (auto* icon = m_coinIcon.Get()) {
        Engine::Transform* transform = icon->Transform();
        sequence.Append(BootcampHudTweens::PunchScale(transform, transform->LocalScale() * kBootcampHudPunchScale, 0.5f,
                                                      kBootcampHudPunchVibrato, kBootcampHudPunchElasticity));
    }
    if (auto* checkmark = m_checkmarkIcon.Get()) {
        BootcampHudTweens::Tween pop = BootcampHudTweens::Tweens::Scale(checkmark, 1.0f, 0.5f);
        pop.SetEase(BootcampHudTweens::Ease::OutBack);
        sequence.Insert(0.25f, pop);
    }
    sequence.Insert(0.5f, GetTintSequence());
    sequence.SetLink(GameObject());
    // Runs immediately, not as part of the sequence, so the glow is gone before the first step
    // plays.
    SetCoinGlowActive(false);
    return sequence;
}

// Join() runs both color tweens in parallel, so icon and label finish tinting together after
// TINT_DURATION.
BootcampHudTweens::Sequence GUIBootcampRoomRewardSlot::GetTintSequence() {
    BootcampHudTweens::Sequence sequence = BootcampHudTweens::Tweens::NewSequence();
    if (auto* icon = m_coinIcon.Get()) sequence.Join(BootcampHudColorTween(icon, TintColor, TINT_DURATION));
    if (auto* label = m_label.Get()) sequence.Join(BootcampHudColorTween(label, TintColor, TINT_DURATION));
    return sequence;
}

// --- counter ---

void GUIBootcampRoomRewardCounter::Init(bool coinShouldGlow) {
    if (auto* label = m_label.Get()) label->SetText("0");
    // The placed position is remembered as the visible one before the counter is moved out by
    // MOVE_DISTANCE. Call this once per counter: a second call would take the moved-out position
    // for the visible one.
    m_inPos = Transform()->LocalPosition();
    m_outPos = m_inPos + Engine::Vector3(MOVE_DISTANCE, 0.0f, 0.0f);
    Transform()->SetLocalPosition(m_outPos);
    BootcampSetCoinGlow(m_eagleCoinGlowView.Get(), coinShouldGlow);
}

BootcampHudTweens::Tween GUIBootcampRoomRewardCounter::MoveX(float x, float duration) {
    Engine::Ref<Engine::Transform> target(Transform());
    BootcampHudTweens::Tween tween =
        BootcampHudTweens::Tweens::To([target] { return target ? target->LocalPosition().x : 0.0f; },
                                      [target](float value) {
                                          if (!target) return;
                                          // The position is read again at each step and only x is
                                          // replaced, so changes to y or z made meanwhile are
                                          // kept.
                                          Engine::Vector3 position = target->LocalPosition();
                                          position.x = value;
                                          target.Get()->SetLocalPosition(position);
                                      },
                                      x, duration);
    tween.SetLink(GameObject());
    return tween;
}

BootcampHudTweens::Sequence GUIBootcampRoomRewardCounter::PlayDisplayAnimation(int32_t reward) {
    // Stored now but added only when the punch begins, through UpdateCoinCount(). A second call
    // before that moment would replace the amount still to be added.
    m_reward = reward;
    GameObject()->SetActive(true);
    BootcampHudTweens::Sequence sequence = BootcampHudTweens::Tweens::NewSequence();
    BootcampHudTweens::Tween in = MoveX(m_inPos.x, IN_OUT_DURATION);
    in.SetEase(BootcampHudTweens::Ease::OutBack);
    sequence.Append(in);
    sequence.AppendInterval(PUNCH_DELAY);
    sequence.Append(GetPunchSequence());
    sequence.AppendInterval(DISPLAY_INTERVAL);
    BootcampHudTweens::Tween out = MoveX(m_outPos.x, IN_OUT_DURATION);
    out.SetEase(BootcampHudTweens::Ease::InBack);
    sequence.Append(out);
    sequence.SetLink(GameObject());
    // Measured after the last Append(), so that the slides, pauses and punch are all included.
    // IncrementCounter() asks for the duration right after this call.
    m_totalAnimDuration = sequence.Duration(true);
    return sequence;
}

BootcampHudTweens::Sequence GUIBootcampRoomRewardCounter::GetPunchSequence() {
    BootcampHudTweens::Sequence sequence = BootcampHudTweens::Tweens::NewSequence();
    const Engine::Vector3 punch(kBootcampHudPunchScale, kBootcampHudPunchScale, kBootcampHudPunchScale);
    // Placed at time 0 so the number changes just as the punch starts. It does not depend on the
    // icon or label, so the total grows even if both are absent.
    sequence.InsertCallback(0.0f, [self = Engine::Ref<GUIBootcampRoomRewardCounter>(this)] {
        if (self) self.Get()->UpdateCoinCount();
    });
    if (auto* icon = m_coinIcon.Get()) {
        sequence.Insert(0.0f, BootcampHudTweens::PunchScale(icon, punch, PUNCH_DURATION, kBootcampHudPunchVibrato,
                                                            kBootcampHudPunchElasticity));
    }
    if (auto* label = m_label.Get()) {
        sequence.Insert(0.0f, BootcampHudTweens::PunchScale(label->Transform(), punch, PUNCH_DURATION,
                                                            kBootcampHudPunchVibrato, kBootcampHudPunchElasticity));
    }
    return sequence;
}

// The counter keeps a running total: from a count of 5, a reward of 10 shows 15, not 10.
void GUIBootcampRoomRewardCounter::UpdateCoinCount() {
    m_coinCount += m_reward;
    if (auto* label = m_label.Get()) label->SetText(std::to_string(m_coinCount));
}

// --- strip ---

void GUIBootcampRoomRewardHud::Init(int32_t claimedRewards, const std::vector<int32_t>& roomRewards,
                                    bool coinsShouldGlow) {
    m_grid = GetComponentInChildren<Engine::Widgets::Grid>(true);
    m_roomsClaimed = claimedRewards;
    m_roomRewards = roomRewards;
    m_coinsShouldGlow = coinsShouldGlow;
    m_currentRoomIndex = 0;
    m_pendingRooms = 0;
    // Dropping earlier subscriptions keeps a repeated Init() from counting a completed room twice.
    // It comes before the empty check, so a strip without rewards does not keep an old
    // subscription either.
    m_subscriptions.Clear();
    if (m_roomRewards.empty()) {
        // Nothing to show: the strip stays hidden and ignores the rooms.
        GameObject()->SetActive(false);
        return;
    }
    CreateSlots();
    SetInitialPosition();
    m_subscriptions.Add<GameStates::GameRoomEventArgs>(
        [self = Engine::Ref<GUIBootcampRoomRewardHud>(this)](const GameStates::GameRoomEventArgs& args) {
            if (self) self.Get()->OnGameRoomEvent(args);
        });
}

void GUIBootcampRoomRewardHud::CreateSlots() {
    m_slots.clear();
    Engine::GameObject* slotTemplate = m_slotTemplate.Get();
    Engine::Widgets::Grid* grid = m_grid.Get();
    // Without a template or grid m_slots stays empty, and HasCompletedLastRoom() is then true from
    // the start (0 >= 0), so completions are ignored instead of indexing an empty list.
    if (slotTemplate == nullptr || grid == nullptr) return;
    for (size_t i = 0; i < m_roomRewards.size(); ++i) {
        Engine::GameObject* made = Engine::Object::Instantiate(slotTemplate, grid->Transform(), false);
        made->SetActive(true);
        auto* slot = made->GetComponent<GUIBootcampRoomRewardSlot>();
        if (slot == nullptr) continue;
        slot->SetText(std::to_string(m_roomRewards[i]));
        // With 2 claimed rewards, slots 0 and 1 appear as collected and slot 2 is the first that
        // may glow.
        if (static_cast<int32_t>(i) < m_roomsClaimed) {
            slot->SetClaimed();
        } else {
            slot->SetCoinGlowActive(m_coinsShouldGlow);
        }
        // The first slot is lit even if it is already claimed, because progress through the rooms
        // starts at index 0 whatever the claimed count is.
        slot->SetSpriteActive(i == 0);
        m_slots.push_back(slot);
    }
    // The last slot has no successor to connect to.
    if (!m_slots.empty()) m_slots.back()->DisableConnector();
}

float GUIBootcampRoomRewardHud::CellWidth() const {
    auto* grid = m_grid.Get();
    return grid != nullptr ? grid->CellWidth() : 0.0f;
}

// Starts the strip one cell to the left of where it was placed. With a cell width of 100 and a
// start at 0, the grid begins at -100, and the first scroll takes it to -200.
void GUIBootcampRoomRewardHud::SetInitialPosition() {
    auto* grid = m_grid.Get();
    if (grid == nullptr) return;
    Engine::Transform* transform = grid->Transform();
    transform->SetLocalPosition(transform->LocalPosition() - Engine::Vector3(CellWidth(), 0.0f, 0.0f));
    grid->Reposition();
}

void GUIBootcampRoomRewardHud::OnGameRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomCompleted) return;
    // Counted before the check below, so a room completed during a running animation is not lost:
    // the active routine finds it in its loop. Starting a second routine would let two of them
    // change m_currentRoomIndex at once.
    ++m_pendingRooms;
    if (m_workingOff) return;
    StartCoroutine(WorkOffCompletedRooms());
}

Engine::Routine GUIBootcampRoomRewardHud::WorkOffCompletedRooms() {
    m_workingOff = true;
    while (m_pendingRooms > 0) {
        --m_pendingRooms;
        // Waits for the whole room, payout and scroll included, before taking the next one.
        co_yield OnCompletedRoom();
    }
    m_workingOff = false;
}

Engine::Routine GUIBootcampRoomRewardHud::OnCompletedRoom() {
    if (HasCompletedLastRoom()) co_return;
    m_currentSlot = m_slots[static_cast<size_t>(m_currentRoomIndex)];
    m_currentSlot->SetSpriteActive(false);
    // Rooms below the claimed count pay nothing and only move the strip on. With 2 claimed, rooms
    // 0 and 1 skip the payout and room 2 is the first to play it.
    if (m_currentRoomIndex >= m_roomsClaimed) {
        // The counter is created at the first room that pays and reused afterwards, which keeps
        // its total. If it cannot be created, the payout is skipped but the strip still advances,
        // and the next paying room tries again.
        if (m_coinCounter == nullptr) InitializeCoinCounter();
        if (m_coinCounter != nullptr) co_yield IncrementCounter();
    }
    co_yield AdvanceGrid();
}

Engine::Routine GUIBootcampRoomRewardHud::IncrementCounter() {
    const int32_t reward = m_roomRewards[static_cast<size_t>(m_currentRoomIndex)];
    m_currentSlot->PlayCollectAnimation();
    m_coinCounter->PlayDisplayAnimation(reward);
    // Sent after PlayDisplayAnimation(), which works out the duration for the current sequence.
    Run::BusSubscriptions::Send(
        Run::DisplayRoomRewardCounterEventArgs{COUNTER_POS_OFFSET, m_coinCounter->AnimationDuration()});
    BootcampHudTweens::Sequence sound = BootcampHudTweens::Tweens::NewSequence();
    sound.InsertCallback(COIN_SOUND_DELAY,
                         [] { Audio::AudioManagerPort::PostEventAction(COIN_SOUND, Audio::AudioEventAction::Play); });
    sound.SetLink(GameObject());
    // Two fixed waits pace the payout: the particles start after 1 s and the strip may move after
    // 2 s. The tweens started above run on their own and are not awaited here.
    co_yield Engine::WaitForSeconds(1.0f);
    PlayCoinsEffect(m_currentSlot->Transform()->Position());
    co_yield Engine::WaitForSeconds(1.0f);
}

// The strip scrolls neither after the first room nor after the last. With 4 rooms, completing
// index 0 only lights slot 1, indexes 1 and 2 scroll and then light the next slot, and index 3
// does neither. The index goes up last because the checks and the slot lookup need the completed
// room's value; after index 3 it is 4, which HasCompletedLastRoom() recognizes as the end.
Engine::Routine GUIBootcampRoomRewardHud::AdvanceGrid() {
    if (!IsFirstRoom() && !IsLastRoom()) co_yield BootcampHudWaitFor(PlayAdvanceGridAnimation());
    if (!IsLastRoom()) m_slots[static_cast<size_t>(m_currentRoomIndex) + 1]->SetSpriteActive(true);
    ++m_currentRoomIndex;
}

BootcampHudTweens::Tween GUIBootcampRoomRewardHud::PlayAdvanceGridAnimation() {
    auto* grid = m_grid.Get();
    if (grid == nullptr) return {};
    Engine::Transform* transform = grid->Transform();
    BootcampHudTweens::Tween move = BootcampHudTweens::Tweens::LocalMove(
        transform, transform->LocalPosition() - Engine::Vector3(CellWidth(), 0.0f, 0.0f), GRID_MOVE_DURATION);
    move.SetEase(BootcampHudTweens::Ease::InOutBack);
    return move;
}

void GUIBootcampRoomRewardHud::InitializeCoinCounter() {
    Engine::GameObject* counterTemplate = m_coinCounterTemplate.Get();
    if (counterTemplate == nullptr) return;
    Engine::GameObject* made = Engine::Object::Instantiate(counterTemplate, m_coinCounterParent.Get(), false);
    made->SetActive(true);
    m_coinCounter = made->GetComponent<GUIBootcampRoomRewardCounter>();
    if (m_coinCounter != nullptr) m_coinCounter->Init(m_coinsShouldGlow);
}

void GUIBootcampRoomRewardHud::PlayCoinsEffect(Engine::Vector3 position) {
    auto* effect = m_coinsEffect.Get();
    if (effect == nullptr) return;
    // The target is set before emitting so that the particles have the counter as their
    // destination from the start.
    if (m_coinCounter != nullptr) effect->SetTarget(m_coinCounter->Transform());
    effect->Emit(position, COIN_PARTICLES);
}

bool GUIBootcampRoomRewardHud::HasCompletedLastRoom() const {
    return m_currentRoomIndex >= static_cast<int32_t>(m_slots.size());
}

bool GUIBootcampRoomRewardHud::IsFirstRoom() const { return m_currentRoomIndex == 0; }

bool GUIBootcampRoomRewardHud::IsLastRoom() const {
    return m_currentRoomIndex == static_cast<int32_t>(m_slots.size()) - 1;
}

// A stopped routine never reaches its own reset of m_workingOff. If the flag stayed true,
// OnGameRoomEvent() would keep returning early and no later room would be shown.
void GUIBootcampRoomRewardHud::OnDisable() {
    // Deactivating ends the routines: the rooms still pending are worked off by the next completion.
    m_workingOff = false;
    KXBehaviour::OnDisable();
}

void GUIBootcampRoomRewardHud::OnDestroy() { m_subscriptions.Clear(); }

// The keys are separate strings, so renaming a class does not change the name it is registered
// under.
void RegisterBootcampRoomRewardComponents() {
    Engine::ComponentRegistry::Register<GUIBootcampRoomRewardHud>("GUIBootcampRoomRewardHud");
    Engine::ComponentRegistry::Register<GUIBootcampRoomRewardSlot>("GUIBootcampRoomRewardSlot");
    Engine::ComponentRegistry::Register<GUIBootcampRoomRewardCounter>("GUIBootcampRoomRewardCounter");
}

}  // namespace Brask::Tezra::Events::Bootcamp
