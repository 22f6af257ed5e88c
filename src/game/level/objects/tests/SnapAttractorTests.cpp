#include <gtest/gtest.h>

#include "engine/EngineLoop.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/SnapAttractor.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class SnapAttractorTest : public ::testing::Test {
protected:
    SnapAttractor* MakeAttractor(const std::string& id, Engine::Vector3 socketPosition) {
        Engine::GameObject* object = Engine::GameObject::Create("Attractor");
        object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        Engine::GameObject* socket = Engine::GameObject::Create("Socket");
        socket->Transform()->SetPosition(socketPosition);
        auto* attractor = object->AddComponent<SnapAttractor>();
        attractor->SetAttractableID(id);
        attractor->SetSocket(socket->Transform());
        return attractor;
    }
    SnapAttractable* MakePiece(const std::string& id, Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("Piece");
        object->Transform()->SetPosition(position);
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::CircleCollider2D>();
        auto* piece = object->AddComponent<SnapAttractable>();
        piece->SetAttractableID(id);
        return piece;
    }
    // Frames at 60 per second until the piece snaps (at most `limit`); answers how many ran.
    int32_t FramesUntilSnapped(SnapAttractable* piece, int32_t limit) {
        for (int32_t frame = 1; frame <= limit; ++frame) {
            loop.Step(1.0 / 60.0);
            if (piece->SnappedToAttractor()) return frame;
        }
        return -1;
    }

    Engine::EngineLoop loop;
};

TEST_F(SnapAttractorTest, AMatchingPieceIsPulledAndSnapsAfterAboutSixtyOneFrames) {
    SnapAttractor* attractor = MakeAttractor("A", {2.0f, 0.0f, 0.0f});
    SnapAttractable* piece = MakePiece("A", {0.0f, 0.0f, 0.0f});
    loop.Step(1.0 / 60.0);
    attractor->OnTriggerEnter2D(*piece->GetComponent<Engine::Collider2D>());
    EXPECT_TRUE(piece->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    EXPECT_EQ(piece->Attractor(), attractor);

    // The gap shrinks by 11/12 each frame: from 2 units to below 0.01 takes 61 frames, then it snaps.
    const int32_t frames = FramesUntilSnapped(piece, 200);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 63);
    EXPECT_EQ(piece->Transform()->Position(), Engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(piece->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
}

TEST_F(SnapAttractorTest, IdentifiersCompareExactly) {
    SnapAttractor* attractor = MakeAttractor("a", {2.0f, 0.0f, 0.0f});
    SnapAttractable* piece = MakePiece("A", {0.0f, 0.0f, 0.0f});
    attractor->OnTriggerEnter2D(*piece->GetComponent<Engine::Collider2D>());
    EXPECT_EQ(piece->Attractor(), nullptr);
    EXPECT_FALSE(piece->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    for (int i = 0; i < 10; ++i) loop.Step(1.0 / 60.0);
    EXPECT_EQ(piece->Transform()->Position().x, 0.0f) << "never pulled towards the socket";
}

TEST_F(SnapAttractorTest, RotationIsPulledTooAndASnappedPieceStaysWhereItIs) {
    SnapAttractor* first = MakeAttractor("A", {1.0f, 0.0f, 0.0f});
    first->Socket()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    SnapAttractable* piece = MakePiece("A", {0.0f, 0.0f, 0.0f});
    first->Attract(*piece);
    ASSERT_GT(FramesUntilSnapped(piece, 300), 0);
    EXPECT_NEAR(piece->Transform()->EulerAngles().z, 90.0f, 1e-3f);

    SnapAttractor* second = MakeAttractor("A", {5.0f, 5.0f, 0.0f});
    second->OnTriggerEnter2D(*piece->GetComponent<Engine::Collider2D>());
    EXPECT_EQ(piece->Attractor(), second);
    for (int i = 0; i < 30; ++i) loop.Step(1.0 / 60.0);
    EXPECT_EQ(piece->Transform()->Position(), Engine::Vector3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
