/*
 * Checks how score visuals merge, fade, return to the pool and punch, and how the text icon lives
 * and ends. The fixture builds a template, a pool of 20 and a manager, then tests send scores over
 * the bus and let time pass with Frames, where one frame is 0.02 s. Visuals stay usable for 1.0 s
 * and fade for 0.5 s, and the frame counts in the tests are chosen around those two limits. The
 * punch tests build their own visual and call it directly, without pool or manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/rendering/MeshFilter.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/orchestration/score/ScoreVisualsManager.h"
#include "game/run/ScoreEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Both bases are public, as is the default for a struct. PlayPunch needs that, since its cast goes
// from Behaviour across to IPunchTween.
struct CountingPunch final : Engine::Behaviour, IPunchTween {
    int32_t plays = 0;
    void Play() override { ++plays; }
};

class ScoreVisualsTest : public BirdTest {
protected:
    ScoreVisualsTest() {
        visualTemplate = Engine::GameObject::Create("ScoreVisual");
        // Components are added while the object is inactive so that their settings are in place
        // before Awake runs.
        visualTemplate->SetActive(false);
        auto* visual = visualTemplate->AddComponent<ScoreVisual>();
        visual->m_reusableDuration = 1.0f;
        visual->m_fadeOutDuration = 0.5f;
        visual->m_floatVelocity = 2.0f;
        visual->m_endPositionViewSpace = Engine::Vector2(1.0f, 1.0f);
        // The template is left active because the pool never activates its copies.
        visualTemplate->SetActive(true);

        Engine::GameObject* object = Engine::GameObject::Create("ScoreVisuals");
        object->SetActive(false);
        pool = object->AddComponent<ScoreVisualsPool>();
        pool->visualTemplate = visualTemplate;
        pool->poolSize = 20;
        manager = object->AddComponent<ScoreVisualsManager>();
        manager->m_visualPool = pool;
        // Awake fills the pool here, so the template and the pool size must be set by now.
        object->SetActive(true);
        // The variant starts as None, which would drop each score, and the fixture does not call
        // Initialize.
        manager->SetVisualVariant(Player::ScoreVisualVariant::WithoutMultiplier);
    }

    void Score(float x, float y, int32_t score, const std::string& identifier = "DarEzid") {
        // Going through the bus also exercises the handler the manager registers in Awake.
        bus->Send(ScoreAddedEventArgs{Engine::Vector3(x, y, 0.0f), score, 1, identifier});
    }
    size_t Visuals(const std::string& identifier = "DarEzid") const {
        const auto* list = manager->ActiveVisuals(identifier);
        // Null means the identifier has had no score yet, and counts as 0 here.
        return list != nullptr ? list->size() : 0;
    }

    Engine::GameObject* visualTemplate = nullptr;
    ScoreVisualsPool* pool = nullptr;
    ScoreVisualsManager* manager = nullptr;
};

TEST_F(ScoreVisualsTest, ScoresWithinTheCombineRangeOfOneIdentifierShareAVisual) {
    // The first two scores merge into 150 and the third opens a visual of its own with 25.
    // "Strike" lands on the same spot as the first but has a separate list, so it cannot join.
    Score(0.0f, 0.0f, 100);
    Score(9.0f, 0.0f, 50);   // squared 81
    Score(0.0f, 10.0f, 25);  // squared 100: out of range
    Score(0.0f, 0.0f, 10, "Strike");
    EXPECT_EQ(Visuals(), 2u);
    EXPECT_EQ(Visuals("Strike"), 1u);
    const auto& visuals = *manager->ActiveVisuals("DarEzid");
    EXPECT_EQ(visuals[0]->DisplayedScore(), 150);
    EXPECT_EQ(visuals[1]->DisplayedScore(), 25);
    // Placed with the offset above where the score was earned.
    EXPECT_FLOAT_EQ(visuals[1]->Transform()->Position().y, 20.0f);
    EXPECT_FLOAT_EQ(visuals[1]->Transform()->Position().z, -2.0f);
}

TEST_F(ScoreVisualsTest, AScoreArrivingWhileItsVisualFadesMakesANewOneAndAFadedOneGoesBackToThePool) {
    Score(0.0f, 0.0f, 100);
    ScoreVisual* first = manager->ActiveVisuals("DarEzid")->front().Get();
    Frames(55);  // 1.1 s: fading
    EXPECT_EQ(first->State(), ScoreVisualState::Fading);
    // Same spot as the first score, but at 1.1 s that visual is past its 1.0 s of reuse and is
    // skipped.
    Score(0.0f, 0.0f, 10);
    EXPECT_EQ(Visuals(), 2u);
    // Another 0.6 s brings the first visual to 1.7 s, past its end at 1.5 s, while the second is
    // only at 0.6 s and stays.
    Frames(30);
    EXPECT_EQ(first->State(), ScoreVisualState::Inactive);
    EXPECT_EQ(Visuals(), 1u);
    // Two of the 20 were taken and one came back.
    EXPECT_EQ(pool->InactiveObjects().size(), 19u);
    EXPECT_TRUE(first->GameObject()->ActiveSelf());  // parked, never deactivated
}

TEST_F(ScoreVisualsTest, AStreamOfScoresInRangeKeepsOneVisualRising) {
    Score(0.0f, 0.0f, 100);
    ScoreVisual* visual = manager->ActiveVisuals("DarEzid")->front().Get();
    const float start = visual->Transform()->Position().y;
    // Ten rounds of 0.8 s make 8 s in all, far beyond one visual's life, so it survives only
    // because each score restarts its clock. At 2 units per second it rises about 16 units, and
    // ten single points bring 100 to 110.
    for (int32_t i = 0; i < 10; ++i) {
        Frames(40);  // 0.8 s, inside the reusable time
        // In range of where the visual now is (it records its risen position).
        Score(visual->VisualPosition().x, visual->VisualPosition().y, 1);
    }
    EXPECT_EQ(Visuals(), 1u);
    EXPECT_EQ(visual->State(), ScoreVisualState::Usable);
    EXPECT_EQ(visual->DisplayedScore(), 110);
    EXPECT_GT(visual->Transform()->Position().y, start + 10.0f);
}

TEST_F(ScoreVisualsTest, ThePoolGrowsOnDemandAndTheVariantNoneShowsNothing) {
    // Neighbours are 20 units apart, 400 squared against a limit of 100, so none merge. The pool
    // supplies 20 visuals and has to make 5 more.
    for (int32_t i = 0; i < 25; ++i) Score(20.0f * static_cast<float>(i), 0.0f, 1);
    EXPECT_EQ(Visuals(), 25u);
    EXPECT_EQ(pool->ActiveObjects().size(), 25u);
    EXPECT_TRUE(pool->InactiveObjects().empty());
    // 2.0 s is past the whole life of 1.5 s, so all of them are parked again.
    Frames(100);
    EXPECT_EQ(pool->InactiveObjects().size(), 25u);  // the five more stay

    manager->SetVisualVariant(Player::ScoreVisualVariant::None);
    Score(0.0f, 0.0f, 1);
    EXPECT_EQ(Visuals(), 0u);
    // Without a configuration the damage numbers show without multiplier.
    manager->Initialize();
    EXPECT_EQ(manager->VisualVariant(), Player::ScoreVisualVariant::WithoutMultiplier);
}

TEST_F(ScoreVisualsTest, ANewScorePlaysThePunchOnce) {
    Engine::GameObject* withPunch = Engine::GameObject::Create("PunchedVisual");
    withPunch->SetActive(false);
    auto* visual = withPunch->AddComponent<ScoreVisual>();
    auto* punch = withPunch->AddComponent<CountingPunch>();
    visual->m_punchTween = punch;
    withPunch->SetActive(true);
    visual->SetScore(5, 2, "DarEzid", Engine::Vector3(), Player::ScoreVisualVariant::WithMultiplier);
    visual->AddScore(5, Player::ScoreVisualVariant::WithMultiplier);
    // One play from SetScore and one from AddScore. The multiplier stays 2 because AddScore takes
    // none.
    EXPECT_EQ(punch->plays, 2);
    EXPECT_EQ(visual->DisplayedScore(), 10);
    EXPECT_EQ(visual->ScoreMultiplier(), 2);
}

TEST_F(ScoreVisualsTest, TheEnginePunchScalesTheVisualAndARepeatedScoreStartsAgainFromItsOwnScale) {
    Engine::GameObject* withPunch = Engine::GameObject::Create("PunchedVisual");
    withPunch->SetActive(false);
    auto* visual = withPunch->AddComponent<ScoreVisual>();
    auto* punch = withPunch->AddComponent<PunchScaleTween>();
    punch->m_punch = Engine::Vector3(0.5f, 0.5f, 0.5f);
    punch->m_duration = 0.4f;
    visual->m_punchTween = punch;
    withPunch->SetActive(true);
    auto scale = [&] { return withPunch->Transform()->LocalScale().x; };
    visual->SetScore(5, 1, "DarEzid", Engine::Vector3(), Player::ScoreVisualVariant::WithMultiplier);
    Frames(3);
    EXPECT_NE(scale(), 1.0f);
    // Arrives 0.06 s into a punch of 0.4 s, so the first one is still running and must be ended.
    visual->AddScore(5, Player::ScoreVisualVariant::WithMultiplier);
    Frames(3);
    EXPECT_NE(scale(), 1.0f);
    // With the 3 frames before, 0.66 s have passed since the second punch began, so it is over.
    // Had it started from the swollen scale, it would not end on exactly 1.
    Frames(30);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(ScoreVisualsTest, ATextIconGrowsWithItsCurvesAndGoesAtTheEndOfItsLife) {
    Engine::GameObject* object = Engine::GameObject::Create("Icon");
    object->SetActive(false);
    object->AddComponent<Engine::TextMesh>();
    auto* icon = object->AddComponent<ScoreTextIcon>();
    icon->m_lifeTime = 0.5f;
    // The scale is twice the time, so 0.2 s gives 0.4.
    icon->m_scaleOverTime = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    icon->m_colorOverTime_ALPHA = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->Transform()->LocalScale().x, 0.0f);
    icon->SetText("+300");
    EXPECT_EQ(icon->Text(), "+300");
    Engine::Ref<ScoreTextIcon> alive = icon;
    Frames(10);  // 0.2 s
    EXPECT_NEAR(object->Transform()->LocalScale().x, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(object->GetComponent<Engine::TextMesh>()->Color().a, 0.5f);
    // 0.6 s in total exceeds the lifetime of 0.5 s. The reference turns empty once the object is
    // destroyed.
    Frames(20);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
