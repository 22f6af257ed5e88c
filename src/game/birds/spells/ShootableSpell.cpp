/*
 * Supplies the launch, trigger and clean-up steps that concrete spells build on. Awake finds the
 * shootable on the same object, and the other methods read its state through that reference,
 * treating a missing one as not fired. Spells typically announce themselves through TriggerSpell,
 * then use StopBody and BecomeInvisible to leave the scene visually while their Update carries on.
 * Services are looked up at each use, and an absent one makes the step do less instead of failing.
 */
#include "game/birds/spells/ShootableSpell.h"

#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/Card.h"
#include "player/ports/season_pass/QuestActions.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {

// Registering the name here makes it available before a derived spell can pass it to Invoke.
ShootableSpell::ShootableSpell() { RegisterInvokable(kMakePigsSayUhoh, &ShootableSpell::MakePigsSayUhoh); }

void ShootableSpell::Awake() {
    m_shootable = GetComponent<Tezra::Run::Shootable>();
    if (Tezra::Run::Shootable* shootable = m_shootable.Get()) shootable->IsSpell = true;
}

void ShootableSpell::FixedUpdate() {
    const Tezra::Run::Shootable* shootable = m_shootable.Get();
    if (shootable == nullptr || !shootable->IsFired()) return;
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    const float vy = body->Velocity().y;
    if (vy >= 0.0f) return;
    // The push grows with the falling speed, so it acts like a brake: at a vertical speed of -2
    // and a force of 50, k is 100. The same amount goes into x, which also drives the spell
    // towards positive x. A rising or level spell gets no push.
    const float k = m_pushUpFallingSpellForce * -vy;
    body->AddForce({k, k});
}

Engine::Vector3 ShootableSpell::GetPositionedWorldEffectPosition() { return Transform()->Position(); }

// The event is sent even without a shootable or card; the card identifier then keeps its default
// value.
void ShootableSpell::StartSpell() {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) return;
    GameStates::SpellStartedEventArgs started;
    Tezra::Run::Shootable* shootable = m_shootable.Get();
    if (shootable != nullptr && shootable->Card)
        started.CardTemplateIdentifier = shootable->Card->CardTemplateIdentifier();
    started.ShootableSpell = this;
    started.Shootable = shootable;
    bus->Send(started);
}

// The event goes out before the quest report, so a missing quest service does not silence it.
// Outside a run the report uses the None run type.
void ShootableSpell::TriggerSpell() {
    Tezra::Run::Shootable* shootable = m_shootable.Get();
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        SpellTriggeredEventArgs triggered;
        triggered.Shootable = shootable;
        triggered.ShootableSpell = this;
        if (shootable != nullptr) triggered.SoundEventPath = shootable->m_soundEventPath;
        bus->Send(triggered);
    }
    auto quests = ::ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
    if (!quests) return;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    const IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    const std::string runType = run != nullptr ? ToString(run->RunType()) : ToString(RunType::None);
    Runtime::Forget(quests->ProcessAsync(kUseSpellQuestAction, runType, 1, Runtime::CancellationToken()));
}

// Only the renderers are switched off. The object stays active, which spells rely on to finish
// their work unseen.
void ShootableSpell::BecomeInvisible() {
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) renderer->SetEnabled(false);
}

// The room is looked up when the call runs, so a delayed call addresses the room that is current
// at that moment.
void ShootableSpell::MakePigsSayUhoh() {
    const IRoom* room = CurrentRoom();
    Engine::GameObject* roomObject = room != nullptr ? room->SceneObject() : nullptr;
    if (roomObject == nullptr) return;
    for (AIControllerPig* pig : roomObject->GetComponentsInChildren<AIControllerPig>()) pig->SayUhoh();
}

IRoom* ShootableSpell::CurrentRoom() const {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRoom() : nullptr;
}

// A spell without a shootable never counts as fired, so countdowns that wait for this do not
// start.
bool ShootableSpell::IsShootableFired() const {
    const Tezra::Run::Shootable* shootable = m_shootable.Get();
    return shootable != nullptr && shootable->IsFired();
}

// Clearing the velocity also ends the upward push, since FixedUpdate then reads a vertical speed
// of zero.
void ShootableSpell::StopBody() {
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    body->SetIsKinematic(true);
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
}

void ShootableSpell::SpawnEffect(const Gameplay::VFX::VisualEffect* effect, Engine::Vector3 position) {
    if (effect == nullptr) return;
    Engine::Object::Instantiate(effect->GameObject(), position, Engine::Quaternion::Identity())->SetActive(true);
}

}  // namespace Brask::Tezra::Run
