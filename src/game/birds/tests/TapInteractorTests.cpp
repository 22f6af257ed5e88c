// A tapped object's interactor: blocking tags, several interactors under one tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/TapInteractor.h"

namespace Brask::Tezra::Gameplay::TapInteraction {
namespace {

TEST(TapInteractorTest, TapsRaiseInteractUnlessAHitObjectCarriesTheBlockingTag) {
    Engine::EngineLoop loop;
    Engine::GameObject* front = Engine::GameObject::Create("Front");
    front->SetTag("Foreground");
    Engine::GameObject* sign = Engine::GameObject::Create("Sign");
    Engine::GameObject* crate = Engine::GameObject::Create("Crate");
    auto* signTap = sign->AddComponent<TapInteractor>();
    auto* crateTap = crate->AddComponent<TapInteractor>();
    auto* frontTap = front->AddComponent<TapInteractor>();
    int32_t signTaps = 0;
    int32_t crateTaps = 0;
    int32_t frontTaps = 0;
    auto a = signTap->Interact().Subscribe([&] { ++signTaps; });
    auto b = crateTap->Interact().Subscribe([&] { ++crateTaps; });
    auto c = frontTap->Interact().Subscribe([&] { ++frontTaps; });

    // Both hit by one tap, nothing blocks: both raise.
    const std::vector<Engine::Transform*> both{sign->Transform(), crate->Transform()};
    signTap->Tap(both);
    crateTap->Tap(both);
    EXPECT_EQ(signTaps, 1);
    EXPECT_EQ(crateTaps, 1);

    // The crate ignores taps over the foreground; the sign still takes them.
    crateTap->m_blockTapsOverTag = "Foreground";
    const std::vector<Engine::Transform*> overFront{crate->Transform(), nullptr, front->Transform(), sign->Transform()};
    crateTap->Tap(overFront);
    signTap->Tap(overFront);
    EXPECT_EQ(crateTaps, 1);
    EXPECT_EQ(signTaps, 2);

    // An object whose own tag blocks it never raises.
    frontTap->m_blockTapsOverTag = "Foreground";
    frontTap->Tap({front->Transform()});
    EXPECT_EQ(frontTaps, 0);

    // No subscribers: nothing happens.
    sign->AddComponent<TapInteractor>()->Tap(both);
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::TapInteraction
