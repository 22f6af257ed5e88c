/*
 * Holds the behaviour shared by the pigs: finding the destructible, dying through it, freezing,
 * and the countdown for a pig left of the slingshot. Start looks the slingshot up once and Update
 * relies on it, so a pig started without a current room is never timed.
 */
#include "game/objects/pigs/Pig.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/construction/Placement.h"
#include "game/level/Slingshot.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

Destructible* Pig::Destructible() const {
    if (Tezra::Run::Destructible* configured = m_destructible.Get()) return configured;
    return GetComponent<Tezra::Run::Destructible>();
}

bool Pig::IsPigAlive() const {
    const Tezra::Run::Destructible* destructible = Destructible();
    return destructible != nullptr && destructible->Health() > 0.0f;
}

void Pig::KillPig(float damageOnKillingBlow, bool deathFromFalling) {
    if (Tezra::Run::Destructible* destructible = Destructible()) {
        destructible->Die(damageOnKillingBlow, deathFromFalling, false, true);
    }
}

void Pig::FreezeAndHide(bool state) {
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetBodyType(state ? Engine::RigidbodyType2D::Kinematic : Engine::RigidbodyType2D::Dynamic);
        // Motion is cleared both ways, so an unfrozen pig starts from rest and does not resume its
        // old speed.
        body->SetVelocity(Engine::Vector2::Zero());
        body->SetAngularVelocity(0.0f);
    }
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) renderer->SetEnabled(!state);
}

void Pig::Start() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    m_slingshot = room != nullptr ? room->Slingshot() : nullptr;
}

void Pig::Update() {
    if (GetPigType() == PigType::Boss) return;
    Slingshot* slingshot = m_slingshot.Get();
    if (slingshot == nullptr) return;
    // A pig level with the slingshot does not count as left of it.
    if (Transform()->Position().x >= slingshot->Transform()->Position().x) return;
    m_deathTimerAfterFallingLeftOfSlingshot -= Engine::Time::DeltaTime();
    // The timer stays below 0, so this repeats each frame spent there; a destructible already
    // dying ignores the repeats.
    if (m_deathTimerAfterFallingLeftOfSlingshot < 0.0f) KillPig(0.0f, false);
}

// Update still calls this when the countdown runs out, so the empty body is what keeps a golden
// pig alive left of the slingshot.
void GoldenPig::KillPig(float, bool) {}

void BossPig::Start() {
    Pig::Start();
    if (Tezra::Run::Destructible* destructible = Destructible()) {
        // The token belongs to this destructible, so it is remembered for OnDestroy instead of
        // being looked up again.
        m_subscribed = destructible;
        m_diedToken = destructible->AddOnDieListener([this](bool silently) { KillAllGrublings(silently); });
    }
}

void BossPig::OnDestroy() {
    if (Tezra::Run::Destructible* destructible = m_subscribed.Get()) destructible->RemoveOnDieListener(m_diedToken);
    m_subscribed = nullptr;
}

void BossPig::KillAllGrublings(bool) { Level::PigUtil::KillAllGrublings(); }

}  // namespace Brask::Tezra::Run
