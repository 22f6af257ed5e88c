/*
 * Plays the spell as a timed sequence over two components. The caller counts down in Update once
 * its shootable is fired and then instantiates the prefab; Aquilor steps through its states in
 * FixedUpdate until it destroys its own object. The bodies to push are gathered once, when pushing
 * begins, while the pigs to kill are looked up afresh at the end. Both steps ask RunInfo for the
 * room at that moment and do nothing without one.
 */
#include "game/birds/spells/Aquilor.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/construction/Tower.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

namespace {

IRoom* CurrentRunRoom() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRoom() : nullptr;
}

}  // namespace

void AquilorCaller::Update() {
    if (m_hasTriggered || !IsShootableFired()) return;
    // This block runs once, on the first update after firing, and the countdown below already
    // starts in that same frame.
    if (!m_fired) {
        Invoke(kMakePigsSayUhoh, kUhohDelay);
        StartSpell();
        m_fired = true;
    }
    m_triggerAfterSeconds -= Engine::Time::DeltaTime();
    if (m_triggerAfterSeconds <= 0.0f) TriggerSpell();
}

void AquilorCaller::TriggerSpell() {
    if (m_hasTriggered) return;
    // The flag is set before any other work, so neither a nested call nor a later Update can place
    // a second prefab.
    m_hasTriggered = true;
    const IRoom* room = CurrentRoom();
    ShootableSpell::TriggerSpell();
    if (room != nullptr && m_aquilorPrefab.Get() != nullptr) {
        const Engine::Transform* castle = room->CastleCamera();
        // Only x and y are taken from the camera: (12, 3, -10) places the prefab at (12, 3, 0). A
        // room without a castle camera places it at the origin.
        const Engine::Vector3 at = castle != nullptr ? castle->Position() : Engine::Vector3();
        Engine::Object::Instantiate(m_aquilorPrefab.Get(), {at.x, at.y, 0.0f}, Engine::Quaternion::Identity())
            ->SetActive(true);
    }
    // The shootable dies only while a room is current; without one the caller still goes.
    Tezra::Run::Shootable* shootable = m_shootable.Get();
    if (shootable != nullptr) shootable->Die(false);
    if (shootable == nullptr || !shootable->IsDead()) Engine::Object::Destroy(GameObject());
}

// Start schedules the method by this name, so the registration has to be in place before then.
Aquilor::Aquilor() { RegisterInvokable(kPigsUhoh, &Aquilor::PigsUhoh); }

void Aquilor::Start() { Invoke(kPigsUhoh, kUhohDelay); }

void Aquilor::PigsUhoh() {
    for (AIControllerPig* pig : Engine::Object::FindObjectsOfType<AIControllerPig>()) pig->SayUhoh();
}

void Aquilor::FixedUpdate() {
    const float step = Engine::Time::FixedDeltaTime();
    switch (m_state) {
        case AquilorState::Approaching:
            m_pushDelay -= step;
            // Even a delay of 0 ends on the first fixed step. That step only gathers the bodies;
            // pushing starts on the next one.
            if (m_pushDelay < 0.0f) {
                m_state = AquilorState::PushingBlocks;
                CollectBodies();
            }
            break;
        case AquilorState::PushingBlocks:
            m_pushTimer -= step;
            // The time is taken off before the test, so a timer of 1.0 with steps of 0.25 pushes
            // three times, and the fourth step kills the pigs instead.
            if (m_pushTimer > 0.0f) {
                Push();
            } else {
                KillPigs();
                m_state = AquilorState::Done;
            }
            break;
        case AquilorState::Done:
            Engine::Object::Destroy(GameObject());
            break;
    }
}

void Aquilor::CollectBodies() {
    m_bodiesInRoom.clear();
    const IRoom* room = CurrentRunRoom();
    if (room == nullptr) return;
    for (const Tower* tower : room->Towers()) {
        if (tower == nullptr) continue;
        for (const Engine::Ref<Block>& block : tower->Blocks) {
            if (const Block* held = block.Get()) {
                // Blocks and pigs without a rigid body are skipped, since there is nothing to
                // apply a force to.
                if (auto* body = held->GetComponent<Engine::Rigidbody2D>()) m_bodiesInRoom.emplace_back(body);
            }
        }
        for (const Engine::Ref<Pig>& pig : tower->Pigs) {
            if (const Pig* held = pig.Get()) {
                if (auto* body = held->GetComponent<Engine::Rigidbody2D>()) m_bodiesInRoom.emplace_back(body);
            }
        }
    }
}

void Aquilor::Push() {
    // Walking backwards lets a vanished body be erased without shifting the entries still to be
    // visited. The signed index lets the loop stop below zero, also for an empty list.
    for (auto i = static_cast<int64_t>(m_bodiesInRoom.size()) - 1; i >= 0; --i) {
        Engine::Rigidbody2D* body = m_bodiesInRoom[static_cast<size_t>(i)].Get();
        if (body == nullptr) {
            m_bodiesInRoom.erase(m_bodiesInRoom.begin() + i);
            continue;
        }
        // Multiplying by mass cancels it out of the motion: a force of 10 on a mass of 2 becomes
        // 20, which again accelerates the body by 10.
        body->AddForce(m_force * body->Mass());
    }
}

void Aquilor::KillPigs() {
    const IRoom* room = CurrentRunRoom();
    if (room == nullptr) return;
    // The loop runs over a local copy, so a pig that leaves the room's own list while being killed
    // does not disturb it.
    const std::vector<Pig*> pigs = room->Pigs();
    for (Pig* pig : pigs) {
        if (pig != nullptr) pig->KillPig(0.0f, false);
    }
}

}  // namespace Brask::Tezra::Run
