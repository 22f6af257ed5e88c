/*
 * Exercises two pieces of card presentation inside a small simulated scene: the tutorial popup
 * that places artwork for a card, and the borrower that carries a card from one panel to another
 * and back. The fixtures build the object hierarchy by hand, and the tests advance time by
 * stepping the engine loop frame by frame. Artwork is loaded from JSON files written to a
 * temporary directory. The resource root and the time scale are global to the engine, so the
 * fixtures' destructors restore them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/cards/CardTutorialArt.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "ui/ports/deck/CardVisualView.h"

namespace Brask::Tezra::Flock {
namespace {

namespace cardTutorialArtTestsFs = std::filesystem;
using Engine::Vector3;

// Only the identifier matters to the tutorial tests; the maximum level of 10 and the zero tokens
// are fillers.
std::shared_ptr<Cards::Card> CardTutorialArtTestsMakeCard(const std::string& id) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, 10, 0, std::make_shared<const CardsConfiguration>());
}

class CardTutorialTest : public EngineTests::EngineTest {
protected:
    CardTutorialTest() {
        std::string pattern = (cardTutorialArtTestsFs::temp_directory_path() / "tezra-cardtutorial-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the buffer must be writable and holds
        // the real directory name after the call. Each test thus gets a directory of its own.
        if (::mkdtemp(pattern.data()) != nullptr) m_root = pattern;
        Engine::Resources::SetRoot(m_root.string());
        for (const char* art : {"BirdArt", "ChiliArt", "BlizzardArt"}) {
            // Position 5 and scale 2 differ from the origin and unit scale expected after
            // placement, so a test can tell that they were overridden, while the 30 degree
            // rotation should survive. The temporary stream closes at the end of the statement, so
            // the file is complete before anything loads it.
            std::ofstream(m_root / (std::string(art) + ".json"))
                << R"({"name": ")" << art << R"(", "position": [5, 5, 5], "rotation": [0, 0, 30], "scale": [2, 2, 2]})";
        }
        tutorial = MakeWith<GUICardTutorial>("Tutorial");
        tutorial->m_tutorialArtParent = Make("BirdArtParent")->Transform();
        tutorial->m_spellTutorialArtParent = Make("SpellArtParent")->Transform();
        // Twelve slots cover the art indices 0 to 11. Only three are filled, at the positions the
        // table gives to DarEzid, Chili and Blizzard; the rest stay empty strings.
        tutorial->m_tutorialPrefabs = std::vector<std::string>(12);
        tutorial->m_tutorialPrefabs[0] = "BirdArt";
        tutorial->m_tutorialPrefabs[8] = "ChiliArt";
        tutorial->m_tutorialPrefabs[9] = "BlizzardArt";
        tutorial->SetEvents(bus);
    }
    ~CardTutorialTest() override {
        Engine::Resources::SetRoot({});
        // The overload taking an error code is used so that a failed removal cannot throw out of
        // the destructor.
        std::error_code ignored;
        cardTutorialArtTestsFs::remove_all(m_root, ignored);
    }

    cardTutorialArtTestsFs::path m_root;
    GUICardTutorial* tutorial = nullptr;
    std::shared_ptr<Testing::TestBus> bus = std::make_shared<Testing::TestBus>();
};

TEST_F(CardTutorialTest, TheArtIndexFollowsTheTable) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"DarEzid", 0},      {"VudariZizu", 1},     {"ZoruDevu", 2},  {"RadirEvar", 3}, {"PurpleBird", 4},
        {"DazizOvev", 5},    {"BrumbleBird", 6},    {"MagicDuck", 7}, {"Chili", 8},     {"Blizzard", 9},
        {"PigInflater", 10}, {"AquilorCaller", 11}, {"PinkBird", -1}, {"darezid", -1},  {"", -1}};
    // Matching is case-sensitive, so "darezid" finds nothing. Unknown and empty identifiers give
    // -1, which is not a valid slot and stands for a card without art.
    for (const auto& [id, index] : cases) EXPECT_EQ(GUICardTutorial::TutorialArtIndex(id), index) << id;
}

TEST_F(CardTutorialTest, ABirdsArtSitsUnderTheBirdParentAtTheOriginWithItsOwnRotation) {
    tutorial->Init(CardTutorialArtTestsMakeCard("DarEzid"));
    Engine::Transform* parent = tutorial->m_tutorialArtParent.Get();
    ASSERT_EQ(parent->ChildCount(), 1);
    Engine::Transform* art = parent->GetChild(0);
    EXPECT_EQ(art->GameObject()->Name(), "BirdArt");
    EXPECT_EQ(art->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(art->LocalScale(), Vector3::One());
    // The angle is converted to a quaternion and back, so it is compared with a tolerance, unlike
    // the position and scale.
    EXPECT_NEAR(art->LocalRotation().EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(tutorial->m_spellTutorialArtParent->ChildCount(), 0);
}

TEST_F(CardTutorialTest, ACardWithoutArtCreatesNothingAndTwoSpellsLeaveOnlyTheSecond) {
    tutorial->Init(CardTutorialArtTestsMakeCard("PinkBird"));
    EXPECT_EQ(tutorial->m_tutorialArtParent->ChildCount(), 0);
    EXPECT_EQ(tutorial->m_spellTutorialArtParent->ChildCount(), 0);

    tutorial->Init(CardTutorialArtTestsMakeCard("Chili"));
    tutorial->Init(CardTutorialArtTestsMakeCard("Blizzard"));
    // A frame runs before the children are counted. The test therefore requires the first spell's
    // art to be gone after that step, not immediately on the second Init.
    loop.Step(kFrame);
    Engine::Transform* spells = tutorial->m_spellTutorialArtParent.Get();
    ASSERT_EQ(spells->ChildCount(), 1);
    EXPECT_EQ(spells->GetChild(0)->GameObject()->Name(), "BlizzardArt");
    EXPECT_EQ(tutorial->m_tutorialArtParent->ChildCount(), 0);
}

TEST_F(CardTutorialTest, ShowAndCloseAnnounceTheCard) {
    std::vector<std::pair<std::string, bool>> heard;
    bus->RegisterHandler<CardTutorialEventArgs>(
        [&](const CardTutorialEventArgs& args) { heard.emplace_back(args.Card->CardTemplateIdentifier(), args.Show); });
    // PinkBird has no tutorial art, which shows that the announcements do not depend on any being
    // created. BackAfterTween is called directly, so no closing animation has to play first.
    tutorial->Init(CardTutorialArtTestsMakeCard("PinkBird"));
    tutorial->Show();
    tutorial->BackAfterTween();
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"PinkBird", true}, {"PinkBird", false}}));
}

// The card borrower.
class FakeView final : public Deck::ICardVisualView {
public:
    explicit FakeView(Engine::GameObject* object) : object(object) {}
    int32_t CardLevel() const override { return 1; }
    int32_t CardTokens() const override { return 0; }
    std::string CardIdentifier() const override { return "DarEzid"; }
    // Level changes are ignored; of the two setters only the render queue is recorded, because the
    // borrower tests observe nothing else on the view.
    void SetVisualLevel(int32_t, int32_t) override {}
    Engine::GameObject* VisualObject() const override { return object; }
    int32_t GetRenderQueue() const override { return renderQueue; }
    void SetRenderQueue(int32_t queue) override { renderQueue = queue; }
    // A plain pointer that the view does not own. The scene object must stay alive for as long as
    // the view is used.
    Engine::GameObject* object;
    int32_t renderQueue = 3100;
};

// Builds a card under a home transform, a distant target, and the chain Popup, Borrower, Carrier,
// Hook. The card is hung on the hook, so moving the carrier moves the card with it. Home, card and
// target have different scales, and the target is also rotated, so a value left unapplied shows up
// in the assertions.
class BorrowCardTest : public EngineTests::EngineTest {
protected:
    BorrowCardTest() {
        home = Make("Hand")->Transform();
        home->SetPosition({10.0f, 0.0f, 0.0f});
        home->SetLocalScale({2.0f, 2.0f, 2.0f});
        card = Make("Card");
        card->Transform()->SetParent(home, false);
        card->Transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        end = Make("Target")->Transform();
        end->SetPositionAndRotation({0.0f, 100.0f, 0.0f}, Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        end->SetLocalScale({4.0f, 4.0f, 4.0f});

        Engine::GameObject* popup = Make("Popup");
        Engine::GameObject* lender = Make("Borrower");
        lender->Transform()->SetParent(popup->Transform(), false);
        // The object stays inactive while the component is added and wired, and is activated only
        // after the last field is set. Whatever the component does on activation therefore finds
        // its animator, parent, target and curve.
        lender->SetActive(false);
        borrower = lender->AddComponent<BorrowCardFromOtherPanel>();
        Engine::GameObject* carrier = Make("Carrier");
        carrier->Transform()->SetParent(lender->Transform(), false);
        borrower->m_animator = carrier->AddComponent<Engine::Animator>();
        Engine::GameObject* hook = Make("Hook");
        hook->Transform()->SetParent(carrier->Transform(), false);
        borrower->m_cardParent = hook->Transform();
        borrower->m_endPositionForCard = end;
        borrower->m_newCardRenderQueue = 5000;
        // Overshoots: 1.5 at its end.
        borrower->m_tweenCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.5f);
        borrower->SetTweenDuration(0.5f);
        lender->SetActive(true);
    }
    // The time scale is global, so it is put back here even if a test ends early on a failed
    // assertion.
    ~BorrowCardTest() override { Engine::Time::SetTimeScale(1.0f); }

    // The carry is measured on the animator's object, which is what travels to the target, and not
    // on the card itself.
    Engine::Transform* Carrier() const { return borrower->m_animator->GameObject()->Transform(); }

    Engine::Transform* home = nullptr;
    Engine::Transform* end = nullptr;
    Engine::GameObject* card = nullptr;
    BorrowCardFromOtherPanel* borrower = nullptr;
};

TEST_F(BorrowCardTest, TheCarryRunsOnRealTimeAndEndsExactlyOnTheTarget) {
    EXPECT_EQ(borrower->m_animator->UpdateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
    FakeView view(card);
    // With scaled time stopped, the carry can only advance on unscaled time. If it used scaled
    // time, it would still be playing after the steps below.
    Engine::Time::SetTimeScale(0.0f);
    borrower->BorrowCard(&view, "CardMoving");

    EXPECT_EQ(view.renderQueue, 5000);
    EXPECT_EQ(card->Transform()->Parent(), borrower->m_cardParent.Get());
    EXPECT_EQ(card->Transform()->LocalScale(), Vector3::One());
    EXPECT_TRUE(borrower->AnimationIsPlaying());
    EXPECT_EQ(borrower->CardVisual(), &view);

    // Each step is 0.02 s, so 24 of them make 0.48 s and the carry is not yet done. Two more bring
    // it to 0.52 s, which is past the 0.5 s duration without depending on a sum that lands exactly
    // on the end.
    for (int i = 0; i < 24; ++i) loop.Step(kFrame);
    EXPECT_TRUE(borrower->AnimationIsPlaying()) << "0.48 s of 0.5";
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_FALSE(borrower->AnimationIsPlaying());
    EXPECT_EQ(Carrier()->Position(), (Vector3{0.0f, 100.0f, 0.0f})) << "clamped, not 1.5 of the way";
    EXPECT_EQ(Carrier()->LocalScale(), (Vector3{4.0f, 4.0f, 4.0f}));
    EXPECT_NEAR(Engine::Quaternion::Angle(Carrier()->Rotation(), end->Rotation()), 0.0f, 1e-2f);
}

TEST_F(BorrowCardTest, ReturningPutsTheCardHomeWithItsRenderQueueAndRemovesTheBorrower) {
    FakeView view(card);
    borrower->BorrowCard(&view, "CardMoving");
    // 30 steps are 0.6 s, enough for the 0.5 s carry to finish before the card is sent back.
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);
    // The reference is taken before the return because the object is destroyed by the end of it.
    // Unlike a raw pointer, it then reads as null and can still be checked.
    Engine::Ref<Engine::GameObject> lender = borrower->GameObject();
    borrower->ReturnCard("CardMoving");
    // Checked before any frame runs: the borrower leaves the popup as soon as the return starts,
    // not when it ends.
    EXPECT_EQ(lender->Transform()->Parent(), nullptr) << "detached to the scene root";
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);

    EXPECT_EQ(card->Transform()->Parent(), home);
    EXPECT_EQ(card->Transform()->Position(), home->Position());
    // The card ends with the local scale of its home, 2, and not with the 0.5 it had before it was
    // borrowed.
    EXPECT_EQ(card->Transform()->LocalScale(), home->LocalScale());
    // 3100 is the queue the view started with, so the value replaced by 5000 during the loan must
    // have been remembered.
    EXPECT_EQ(view.renderQueue, 3100);
    EXPECT_EQ(lender.Get(), nullptr) << "the borrower is gone";
}

}  // namespace
}  // namespace Brask::Tezra::Flock
