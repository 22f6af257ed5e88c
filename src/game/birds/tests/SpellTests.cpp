/*
 * Tests the common spell behaviour and then lightning, lullaby and magic duck, each on a simulated
 * bird. A typical test builds a spell with MakeSpell, launches it with Fire and steps frame by
 * frame, because the frame in which a spell triggers, acts and removes itself is part of what is
 * checked. Results are read from recorded bus events, quest reports, the pigs' health and the
 * objects found in the scene. MakeSpell overwrites the fixture's current bird and spell object, so
 * helpers such as SpellGone refer to the spell made last. Tests that register further services
 * clear them again at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <set>

#include "bootstrap/ports/player/PlayerServices.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/spells/Lightning.h"
#include "game/birds/spells/Lullaby.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/birds/tests/SpellTestSupport.h"
#include "game/level/construction/Tower.h"
#include "game/run/AIControllerPig.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/document/PlayerData.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// ---- the spell base

using SpellBaseTest = SpellTest;

TEST_F(SpellBaseTest, OnlyAFallingFiredSpellIsLiftedUpAndRightByFiftyTimesItsFallSpeed) {
    struct Case {
        float vy;
        bool fired;
        float expectedPush;  // k x one fixed step / mass
    };
    // A fall of 2 gives k = 50 x 2 = 100, and one step of 0.02 adds 2 to both axes: velocity (0,
    // -2) becomes (2, 0). Rising, standing still and not being fired each give no push.
    for (const Case c : {Case{-2.0f, true, 50.0f * 2.0f * 0.02f}, Case{2.0f, true, 0.0f}, Case{0.0f, true, 0.0f},
                         Case{-2.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.vy);
        MakeSpell<ShootableSpell>();
        auto* body = shootable->GetComponent<Engine::Rigidbody2D>();
        if (c.fired) Fire();
        // Set by hand so that the bird which was never fired also moves freely; its missing push
        // then comes from the spell and not from the body type.
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({0.0f, c.vy});
        loop.Step(kFrame);
        EXPECT_NEAR(body->Velocity().x, c.expectedPush, 1e-3f);
        EXPECT_NEAR(body->Velocity().y, c.vy + c.expectedPush, 1e-3f);
        // Removes this case's bird and gives it a frame to go, before the next case makes its own
        // at the same place.
        Engine::Object::Destroy(spellObject.Get());
        Frames(1);
    }
}

TEST_F(SpellBaseTest, TheSpellMarksItsShootableAndWithoutOneGetsNoLift) {
    MakeSpell<ShootableSpell>();
    EXPECT_TRUE(shootable->IsSpell);

    // A falling body with the spell but no shootable beside it. The lift would show as sideways
    // speed, so an x of 0 proves that there was none.
    Engine::GameObject* bare = Engine::GameObject::Create("Bare spell");
    auto* body = bare->AddComponent<Engine::Rigidbody2D>();
    bare->AddComponent<ShootableSpell>();
    body->SetVelocity({0.0f, -3.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
}

TEST_F(SpellBaseTest, EachTriggerAnnouncesItselfAndReportsOneUseWithTheRunType) {
    run.Type = RunType::Daily;
    auto triggered = Record<SpellTriggeredEventArgs>();
    auto* spell = MakeSpell<ShootableSpell>();
    shootable->m_soundEventPath = "event:/spells/zap";
    // Triggered by hand without firing. Two calls must give two events and two reports with a
    // count of 1 each, not one report with a running total.
    spell->TriggerSpell();
    spell->TriggerSpell();
    ASSERT_EQ(triggered->size(), 2u);
    EXPECT_EQ(triggered->front().ShootableSpell, spell);
    EXPECT_EQ(triggered->front().Shootable, shootable);
    EXPECT_EQ(triggered->front().SoundEventPath, "event:/spells/zap");
    ASSERT_EQ(quests->calls.size(), 2u);
    EXPECT_EQ(quests->calls.front(), std::make_tuple(std::string("UseSpell"), std::string("Daily"), 1));
}

// Replaces the recording quest service with one that fails, to check that the error ends in the
// log and the trigger event is still sent.
TEST_F(SpellBaseTest, AFailedQuestReportIsLoggedAndTheTriggerGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected;
    struct Failing final : SeasonPass::IQuestActionProcessor {
        Runtime::Task<void> ProcessAsync(std::string, std::string, int32_t, Runtime::CancellationToken) override {
            throw Runtime::InvalidOperationException("quests offline");
            // Never reached, but it makes the function a coroutine. Without it the exception would
            // leave the call itself instead of being carried by the task.
            co_return;
        }
    };
    ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(std::make_shared<Failing>());
    auto triggered = Record<SpellTriggeredEventArgs>();
    MakeSpell<ShootableSpell>()->TriggerSpell();
    Frames(1);
    EXPECT_EQ(triggered->size(), 1u);
    EXPECT_EQ(expected.Count(), 1u);
}

// ---- lightning

class LightningTest : public SpellTest {
protected:
    // Lightning with a cover limit of 10 and bolts that live 0.5 s. The bolt template is inactive,
    // so searches for bolts in the scene do not find it.
    Lightning* MakeLightning() {
        Engine::GameObject* boltTemplate = Engine::GameObject::Create("Bolt");
        boltTemplate->SetActive(false);
        boltTemplate->AddComponent<LightningBolt>()->m_lifeTime = 0.5f;
        return MakeSpell<Lightning>([boltTemplate](Lightning& l) {
            l.m_coverDistanceLimit = 10.0f;
            l.m_lightningBoltPrefab = boltTemplate->GetComponent<LightningBolt>();
        });
    }
    // Finds the bolt standing at this x, within a small tolerance, or null if there is none. The
    // pigs stand 10 apart, so x alone tells their bolts apart.
    static LightningBolt* BoltAt(float x) {
        for (auto* bolt : Engine::Object::FindObjectsOfType<LightningBolt>()) {
            if (std::abs(bolt->Transform()->Position().x - x) < 1e-3f) return bolt;
        }
        return nullptr;
    }
};

// Four pigs cover the cases: a roof about 5 above protects, open sky does not, a pig without a
// circle collider is struck despite the same low roof, and a roof 15 above lies past the cover
// limit of 10.
TEST_F(LightningTest, StrikesThePigsUnderOpenSkyAndThoseWithoutACircleFanningTheBoltsOut) {
    Grubling* covered = MakePig({10.0f, 0.0f, 0.0f});
    Box({10.0f, 5.0f, 0.0f}, {3.0f, 1.0f});
    Grubling* open = MakePig({20.0f, 0.0f, 0.0f});
    Grubling* noCircle = MakePig({30.0f, 0.0f, 0.0f}, false);
    Box({30.0f, 5.0f, 0.0f}, {3.0f, 1.0f});
    Grubling* farRoof = MakePig({40.0f, 0.0f, 0.0f});
    Box({40.0f, 15.0f, 0.0f}, {3.0f, 1.0f});
    auto hits = Record<LightningHitPigEventArgs>();
    MakeLightning();
    Frames(1);
    Fire();
    Frames(1);  // the trigger
    // After the trigger frame the spell is frozen in place but no bolt exists yet; the bolts come
    // one frame later, together with the end of the spell.
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<LightningBolt>().empty());
    EXPECT_TRUE(shootable->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    Frames(1);  // the strike
    EXPECT_TRUE(SpellGone());
    ASSERT_EQ(hits->size(), 3u);
    EXPECT_EQ(BoltAt(10.0f), nullptr);
    // The walk runs from the last pig to the first, removing the covered ones in place: list order.
    const std::vector<std::pair<Grubling*, float>> struck = {{open, 0.0f}, {noCircle, -20.0f}, {farRoof, -40.0f}};
    for (const auto& [pig, angle] : struck) {
        LightningBolt* bolt = BoltAt(pig->Transform()->Position().x);
        ASSERT_NE(bolt, nullptr);
        // Euler angles may come back as 340 for -20. The remainder folds the difference into -180
        // to 180, so 340 - (-20) = 360 counts as 0.
        EXPECT_NEAR(std::remainder(bolt->Transform()->EulerAngles().z - angle, 360.0f), 0.0f, 1e-2f);
        // While its bolt lives, a struck pig is held still and has not lost health yet.
        EXPECT_TRUE(pig->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
        EXPECT_FLOAT_EQ(Health(pig), 5000.0f);
    }
    // Thirty frames of 0.02 s are 0.6 s, just past the bolt's 0.5 s. By then the pigs are released
    // and have lost 1000 each.
    Frames(30);
    for (const auto& [pig, angle] : struck) {
        EXPECT_FALSE(pig->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
        EXPECT_FLOAT_EQ(Health(pig), 4000.0f);
    }
    EXPECT_FLOAT_EQ(Health(covered), 5000.0f);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<LightningBolt>().empty());
}

// The one pig is under a low roof, so there is nothing to strike. The spell must not wait for a
// bolt that never comes, and its use is still reported.
TEST_F(LightningTest, WithNoUnprotectedPigTheSpellStillRemovesItselfAndCountsOnce) {
    MakePig({10.0f, 0.0f, 0.0f});
    Box({10.0f, 5.0f, 0.0f}, {3.0f, 1.0f});
    MakeLightning();
    Fire();
    Frames(5);
    EXPECT_TRUE(SpellGone());
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<LightningBolt>().empty());
    EXPECT_EQ(quests->calls.size(), 1u);
}

// ---- lullaby

TEST_F(SpellTest, LullabyPutsTheRoundedUpShareOfThePigsToSleep) {
    struct Case {
        float fraction;
        int32_t asleep;
    };
    // Which pigs fall asleep is random; a fixed seed makes the run repeatable, while the expected
    // counts do not depend on the choice.
    Engine::Random::InitState(3);
    std::vector<AIControllerPig*> pigs;
    for (int32_t i = 0; i < 5; ++i) {
        pigs.push_back(Engine::GameObject::Create("Pig")->AddComponent<AIControllerPig>());
    }
    Frames(1);
    // Of five pigs, a share of 0.5 is 2.5 and rounds up to 3, while 0 puts none to sleep.
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 3}}) {
        SCOPED_TRACE(c.fraction);
        // Wakes the pigs again, so sleepers from the previous case cannot add to this one's count.
        for (auto* pig : pigs) pig->ResetBehaviour();
        ASSERT_EQ(std::count_if(pigs.begin(), pigs.end(), [](auto* p) { return p->IsSleeping(); }), 0);
        EXPECT_EQ(Lullaby::PutPigsToSleep(c.fraction), c.asleep);
        EXPECT_EQ(std::count_if(pigs.begin(), pigs.end(), [](auto* p) { return p->IsSleeping(); }), c.asleep);
    }
}

// The delay of 0.05 s falls between the second frame (0.04 s) and the third (0.06 s), which is why
// the spell is still there after two frames and gone after three. The curtain is an object of its
// own and outlives the spell.
TEST_F(SpellTest, LullabyShowsItsCurtainBySlingshotAndGoesInTheFrameItTriggers) {
    MakeSlingshot();
    Engine::GameObject* curtainTemplate = Engine::GameObject::Create("Curtain");
    curtainTemplate->SetActive(false);
    auto* curtain = curtainTemplate->AddComponent<LullabyCurtain>();
    curtain->m_lifeTime = 0.1f;
    curtain->m_offsetFromSlingshot = {2.0f, 3.0f, 0.0f};
    MakeSpell<Lullaby>([curtain](Lullaby& l) {
        l.m_curtainPrefab = curtain;
        l.m_triggerAfterSeconds = 0.05f;
    });
    Fire();
    Frames(2);
    EXPECT_FALSE(SpellGone());
    Frames(1);
    EXPECT_TRUE(SpellGone());
    auto curtains = Engine::Object::FindObjectsOfType<LullabyCurtain>();
    ASSERT_EQ(curtains.size(), 1u);
    EXPECT_EQ(curtains.front()->Transform()->Position(), Engine::Vector3(2.0f, 3.0f, 0.0f));
    // Six frames are 0.12 s, more than the curtain's life of 0.1 s.
    Frames(6);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<LullabyCurtain>().empty());
}

// ---- magic duck

class MagicDuckTest : public SpellTest {
protected:
    // The template's name matters: DuckPositions recognises ducks by the word Duck in the object
    // name. Being inactive keeps the template itself out of that search.
    MagicDuckTest() {
        duckTemplate = Engine::GameObject::Create("Duck");
        duckTemplate->SetActive(false);
        duckTemplate->AddComponent<Engine::Rigidbody2D>();
    }
    // Makes a handler whose spawn points are its child objects, placed relative to it, so moving
    // the handler moves them along. Init is left to the caller, since position and blocks have to
    // be set first.
    MagicDuckSpawnPointsHandler* MakeHandler(const std::vector<Engine::Vector3>& points) {
        Engine::GameObject* object = Engine::GameObject::Create("Spawn points");
        auto* handler = object->AddComponent<MagicDuckSpawnPointsHandler>();
        handler->m_duckSpawnPointsYOffest = 5.0f;
        handler->m_widthFactor = 1.0f;
        for (const Engine::Vector3& point : points) {
            Engine::GameObject* child = Engine::GameObject::Create("Point");
            child->Transform()->SetParent(object->Transform(), false);
            child->Transform()->SetLocalPosition(point);
        }
        return handler;
    }
    // A duck spell with the given bounds for its count and 0.1 s between spawns, which is five
    // frames of 0.02 s.
    MagicDuck* MakeDuckSpell(int32_t minimum, int32_t maximum) {
        return MakeSpell<MagicDuck>([&](MagicDuck& d) {
            d.m_duckPrefab = duckTemplate;
            d.m_minNumberOfDucks = minimum;
            d.m_maxNumberOfDucks = maximum;
            d.m_spawnIntervall = 0.1f;
            d.m_minMaxHorizontalPower = 3.0f;
            d.m_minMaxVerticalPower = 3.0f;
        });
    }
    static std::vector<Engine::Vector3> DuckPositions() {
        std::vector<Engine::Vector3> positions;
        for (auto* body : Engine::Object::FindObjectsOfType<Engine::Rigidbody2D>()) {
            if (body->GameObject()->Name().find("Duck") != std::string::npos) {
                positions.push_back(body->Transform()->Position());
            }
        }
        return positions;
    }
    Engine::GameObject* duckTemplate = nullptr;
};

// Sixty draws over three possible values make it practically certain that each turns up if they
// are drawn evenly, so a bound that was left out would show as a missing number.
TEST_F(MagicDuckTest, TheDuckCountIsDrawnBetweenTheBoundsBothIncluded) {
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 60; ++i) {
        MagicDuck* spell = MakeDuckSpell(2, 4);
        // The count is read after the spell has lived for a frame.
        Frames(1);
        seen.insert(spell->NumDucksToSpawn());
        Engine::Object::Destroy(spellObject.Get());
    }
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
}

// The spell runs through its five intervals even though the points are used up after three ducks:
// 5 x 0.1 s / 0.02 s = 25 frames, but three spawn events.
TEST_F(MagicDuckTest, FiveDucksOverThreeFreePointsUseEachPointOnceAndEndAfterFiveIntervals) {
    auto spawned = Record<DuckSpawnedEventArgs>();
    MagicDuckSpawnPointsHandler* handler = MakeHandler({{-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    handler->Transform()->SetPosition({50.0f, 30.0f, 0.0f});
    handler->Init();
    ASSERT_EQ(handler->SpawnPoints().size(), 3u);
    EXPECT_EQ(handler->EffectPosition(), Engine::Vector3(50.0f, 30.0f, 0.0f));
    MakeDuckSpell(5, 5);
    Frames(1);
    Fire();
    Frames(2);  // fired, then the trigger
    EXPECT_TRUE(shootable->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    int32_t frames = 0;
    // The cap of 100 frames keeps the test from hanging if the spell never ends.
    while (!SpellGone() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(SpellGone());
    EXPECT_EQ(frames, 25);  // five intervals of 0.1 s
    EXPECT_EQ(spawned->size(), 3u);
    std::vector<Engine::Vector3> positions = DuckPositions();
    std::set<float> xs;
    // Ducks get a sideways push and have moved a little by now, so x is rounded before it is
    // matched to the points at 50 - 4, 50 and 50 + 4.
    for (const auto& p : positions) xs.insert(std::round(p.x));
    EXPECT_EQ(xs, (std::set<float>{46.0f, 50.0f, 54.0f}));
}

// The points stand at height 30. A solid box 3 below rules its point out, a trigger box at the
// same height does not, and a solid box 10 below is too far down to matter.
TEST_F(MagicDuckTest, APointAboveABlockIsLeftOutButATriggerBelowDoesNotBlockIt) {
    MagicDuckSpawnPointsHandler* handler = MakeHandler({{-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    handler->Transform()->SetPosition({0.0f, 30.0f, 0.0f});
    Box({-4.0f, 27.0f, 0.0f});
    Box({4.0f, 27.0f, 0.0f})->SetIsTrigger(true);
    Box({0.0f, 20.0f, 0.0f});  // below the test length
    handler->Init();
    std::set<float> xs;
    for (const auto& point : handler->SpawnPoints()) xs.insert(point.Get()->Position().x);
    EXPECT_EQ(xs, (std::set<float>{0.0f, 4.0f}));
}

TEST_F(MagicDuckTest, ABorrowedMagicDuckCardPreparesTheSpawnPointsAndAnotherCardDoesNot) {
    // Reports the duck as unlocked throughout, so the card's identifier is the one thing that
    // differs between the two events.
    class Collection final : public Player::IPlayerUnlockedSpell {
    public:
        bool UnlockedSpell(const std::string& identifier) override { return identifier == "MagicDuck"; }
    };
    ::ServiceLocator<Player::IPlayerUnlockedSpell>::SetService(std::make_shared<Collection>());
    MagicDuckSpawnPointsHandler* handler = MakeHandler({{-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    Frames(1);
    // Init is not called in this test: the points stay empty after the Chili card and are filled
    // by the event with the duck card.
    bus->Send(Player::Ports::Game::BorrowedCardEventArgs{Cardgame::Testing::MakeCard("Chili")});
    EXPECT_TRUE(handler->SpawnPoints().empty());
    bus->Send(Player::Ports::Game::BorrowedCardEventArgs{Cardgame::Testing::MakeCard("MagicDuck")});
    EXPECT_EQ(handler->SpawnPoints().size(), 2u);
    ::ServiceLocator<Player::IPlayerUnlockedSpell>::SetService(nullptr);
}

// With no duck to spawn the spell does not wait to be fired or for an interval to pass.
TEST_F(MagicDuckTest, ACountOfZeroEndsTheSpellInItsFirstFrame) {
    MakeDuckSpell(0, 0);
    Frames(1);
    EXPECT_TRUE(SpellGone());
}

// Without a tower Init leaves the handler where it was put. With one, x is the middle of the
// outermost blocks, (10 + 20) / 2 = 15, y is the highest block plus the offset, 8 + 5 = 13, and
// the x scale is the width times the factor, 10 x 0.5 = 5.
TEST_F(MagicDuckTest, TheHandlerStandsAboveTheTowersSpanningThemAndStaysPutWithoutOne) {
    MagicDuckSpawnPointsHandler* handler = MakeHandler({});
    handler->Transform()->SetPosition({1.0f, 2.0f, 0.0f});
    handler->Init();
    EXPECT_EQ(handler->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 0.0f));

    Engine::GameObject* towerObject = Engine::GameObject::Create("Tower");
    auto* tower = towerObject->AddComponent<Tower>();
    // The third block lies inside the other two in both directions. It would shift an average of
    // the x values to about 14.7, so the expected 15 shows that the extremes count.
    for (const Engine::Vector3 at :
         {Engine::Vector3(10.0f, 1.0f, 0.0f), Engine::Vector3(20.0f, 8.0f, 0.0f), Engine::Vector3(14.0f, 3.0f, 0.0f)}) {
        Engine::GameObject* block = Engine::GameObject::Create("Block");
        block->Transform()->SetParent(towerObject->Transform(), false);
        block->Transform()->SetPosition(at);
        block->AddComponent<Destructible>();
    }
    room.towers.push_back(tower);
    handler->m_widthFactor = 0.5f;
    handler->Init();
    EXPECT_EQ(handler->Transform()->Position(), Engine::Vector3(15.0f, 13.0f, 0.0f));
    EXPECT_FLOAT_EQ(handler->Transform()->LocalScale().x, 5.0f);
}

// Either source is enough. In the second case the duck is the second entry of the progress list,
// and another spell alone does not count.
TEST_F(MagicDuckTest, TheDuckIsAvailableOnceTheProgressOrTheSpellCollectionListsIt) {
    class Document final : public Player::IPlayerDataProvider {
    public:
        std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return document; }
        std::shared_ptr<::PlayerData> document = std::make_shared<::PlayerData>();
    };
    class Collection final : public Player::IPlayerUnlockedSpell {
    public:
        bool UnlockedSpell(const std::string& identifier) override { return unlocked && identifier == "MagicDuck"; }
        bool unlocked = false;
    };
    struct Case {
        std::vector<std::string> progressSpells;
        bool inCollection;
        bool available;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"Lightning", "MagicDuck"}, false, true},
        {{"Lightning"}, false, false},
        {{}, true, true},
    };
    auto document = std::make_shared<Document>();
    // The cases below write through this progress object, so it has to exist before the first of
    // them.
    document->document->PlayerProgress = std::make_shared<Player::PlayerProgress>();
    auto collection = std::make_shared<Collection>();
    ::ServiceLocator<Player::IPlayerDataProvider>::SetService(document);
    ::ServiceLocator<Player::IPlayerUnlockedSpell>::SetService(collection);
    for (const Case& c : cases) {
        // The services stay registered for the whole loop, and each case changes the objects
        // behind them. The static check must therefore read the current state on each call and not
        // keep an earlier answer.
        document->document->PlayerProgress->UnlockedSpells = c.progressSpells;
        collection->unlocked = c.inCollection;
        EXPECT_EQ(MagicDuckSpawnPointsHandler::IsMagicDuckPossibleToGet(), c.available)
            << c.progressSpells.size() << " progress spells, in collection " << c.inCollection;
    }
    ::ServiceLocator<Player::IPlayerDataProvider>::SetService(nullptr);
    ::ServiceLocator<Player::IPlayerUnlockedSpell>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
