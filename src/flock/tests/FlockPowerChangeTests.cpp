/*
 * Checks the row of deck birds that presents a flock power change: what it holds on bring-up, what
 * its change sequence shows and plays, and how a row is replaced. Tests fill the bench with Own,
 * then BringUp makes an animator, has it prepare a row and applies the change. The sequence runs
 * afterwards as a coroutine on the bench's loop, so timed results need frames to be run. Sounds
 * and visuals pile up in bench lists that outlast a single bring-up, so a test that brings up
 * twice clears or offsets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "flock/cards/CardButton.h"
#include "flock/power/FlockPowerChange.h"
#include "flock/tests/FlockPowerChangeTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::BuildYourDeck {
namespace {

using Testing::FlockPowerChangeBench;

class FlockPowerChangeTest : public FlockPowerChangeBench {
protected:
    // PrepareFlock has to come first: it makes the row, and BringUpTheFlock does nothing while
    // there is none. A further call replaces animator too, so the earlier one is no longer
    // reachable from the test.
    GUIFlockpowerChangeFlock* BringUp(int32_t change, bool fromPetBird = false) {
        animator = MakeAnimator<GUIFlockpowerChangeAnimator>();
        animator->PrepareFlock();
        animator->BringUpTheFlock(change, fromPetBird);
        return animator->Flock();
    }
    std::string LevelNumber(GUIFlockpowerChangeFlock* row, int32_t slot) {
        Engine::Widgets::Label* label = row->LevelNumberLabel(row->BirdCards().at(slot));
        return label != nullptr ? label->Text() : "<none>";
    }
    // Looks at the whole parent chain, so a slot that is switched on under a hidden row counts as
    // not shown.
    bool SlotShown(GUIFlockpowerChangeFlock* row, int32_t slot) {
        return row->BirdCardTransforms()[static_cast<size_t>(slot)]->GameObject()->ActiveInHierarchy();
    }

    GUIFlockpowerChangeAnimator* animator = nullptr;
};

TEST_F(FlockPowerChangeTest, TheRowShowsTheOwnedDeckBirdsCountsTheOthersAndCentresItself) {
    struct Case {
        std::vector<std::string> deck;
        std::vector<std::string> others;
        bool counterShown;
        float shift;
    };
    const std::vector<std::string> eight{"DarEzid",  "RadirEvar", "VudariZizu", "BrumbleBird",
                                         "ZoruDevu", "DazizOvev", "PurpleBird", "OrangeBird"};
    const std::vector<Case> cases{
        {eight, {}, false, -60.0f},
        {{eight.begin(), eight.begin() + 6}, {"PurpleBird", "OrangeBird", "PinkBird"}, true, 120.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck.size());
        cards->owned.clear();
        Own(c.deck, c.others);
        // A deck bird the player has no card of is left out.
        deck->ids.push_back("LyssaBird");
        GUIFlockpowerChangeFlock* row = BringUp(1);
        ASSERT_NE(row, nullptr);
        // Taken from c.deck and not from deck->ids, which by now also holds LyssaBird: with six
        // owned deck birds the row must report 6.
        const int32_t n = static_cast<int32_t>(c.deck.size());
        EXPECT_EQ(row->CardsOnScreen(), n);
        ASSERT_EQ(row->BirdCards().size(), c.deck.size());
        for (int32_t i = 0; i < kSlots; ++i) EXPECT_EQ(SlotShown(row, i), i < n) << i;
        // visuals->all also keeps the visuals of earlier rounds, so the last n entries are this
        // row's, and entry size - n + i belongs to slot i. The render queue drops by 5 per slot:
        // 6035 for slot 0, 6010 for slot 5.
        for (int32_t i = 0; i < n; ++i) {
            Flock::CardButton* button = row->BirdCards().at(i).Visual();
            EXPECT_EQ(button->CardData()->CardTemplateIdentifier(), c.deck[static_cast<size_t>(i)]);
            EXPECT_EQ(button->Id(), std::to_string(i));
            // The first slot is drawn on top; the game's context carries the bonus.
            EXPECT_EQ(visuals->all[static_cast<size_t>(visuals->all.size() - n + i)]->renderQueue, 6035 - 5 * i);
            EXPECT_EQ(visuals->all[static_cast<size_t>(visuals->all.size() - n + i)]->bonus, 7);
        }
        EXPECT_EQ(row->IsShowingRemainingCards(), c.counterShown);
        EXPECT_EQ(row->m_remainingCardsParent->ActiveSelf(), c.counterShown);
        if (c.counterShown) {
            EXPECT_EQ(row->m_remainingCardsLabel->Text(), std::to_string(c.others.size()));
        }
        EXPECT_FLOAT_EQ(row->Transform()->LocalPosition().x, c.shift);
        EXPECT_EQ(row->m_ChangeDescriptionLabel->Text(), "change 1");
        // The cues follow the slots and not the birds on screen: six birds give as many as eight.
        // Clearing the list lets the next round count from zero.
        EXPECT_EQ(cardSounds.size(), static_cast<size_t>(kSlots));
        cardSounds.clear();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(FlockPowerChangeTest, ARiseShowsTheOldPowersThenPunchesToTheNewWithTheFeverBirdRisingTwice) {
    Own({"DarEzid", "RadirEvar", "VudariZizu"}, {"PurpleBird", "OrangeBird"});
    fever->birds = {"RadirEvar", "OrangeBird"};
    GUIFlockpowerChangeFlock* row = BringUp(1, true);
    // Before the sequence a card shows its power without the change: 10 - 1 = 9 for DarEzid and 10
    // - 2 = 8 for the fever bird.
    EXPECT_EQ(LevelNumber(row, 0), "9");
    EXPECT_EQ(LevelNumber(row, 1), "8");
    EXPECT_EQ(row->m_ChangeDescriptionLabel->Text(), "change 1 pet");
    EXPECT_EQ(cards->icons, (std::vector<std::string>{"DarEzid", "RadirEvar", "VudariZizu"}));
    ASSERT_EQ(row->RemainingCardChanges().size(), 2u);
    EXPECT_EQ(row->RemainingCardChanges()[1], (std::pair<std::string, int32_t>{"OrangeBird", 2}));

    animator->StartCoroutine(animator->FlockpowerChangeSequence());
    // No frame has run since StartCoroutine, so the new numbers and labels must be set in the
    // sequence's first step, before it first waits.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(LevelNumber(row, i), "10") << i;
    const auto& labels = row->ChangeLabels();
    EXPECT_EQ(labels[0]->Text(), "+1");
    EXPECT_EQ(labels[1]->Text(), "+2");
    EXPECT_EQ(labels[2]->Text(), "+1");
    EXPECT_TRUE(labels[1]->GameObject()->ActiveSelf());
    EXPECT_EQ(labels[1]->Color(), Engine::Color::White());
    EXPECT_FALSE(labels[3]->GameObject()->ActiveSelf());
    // One rise cue per card and one for the counter; no cracks on a rise.
    EXPECT_EQ(audio, std::vector<std::string>(4, "CardLevelNumberIncrease"));
    EXPECT_EQ(CountNamed(row->m_changeLabelParent.Get(), "Cracks"), 0);

    cardSounds.clear();
    loop.RunFrames(static_cast<int>(0.6 / kFrame), kFrame);
    // The row has left with its card cues; the labels went away after their show.
    EXPECT_EQ(cardSounds.size(), static_cast<size_t>(kSlots));
    loop.RunFrames(static_cast<int>(0.4 / kFrame), kFrame);
    EXPECT_FALSE(labels[1]->GameObject()->ActiveSelf());
}

TEST_F(FlockPowerChangeTest, AFallIsRedWithCracksUnderEachCardAndTheFirstCounterLabelOnly) {
    Own({"DarEzid", "RadirEvar", "VudariZizu", "BrumbleBird", "ZoruDevu", "DazizOvev"},
        {"PurpleBird", "OrangeBird", "PinkBird"});
    GUIFlockpowerChangeFlock* row = BringUp(-4);
    EXPECT_EQ(LevelNumber(row, 0), "14");
    animator->StartCoroutine(animator->FlockpowerChangeSequence());

    Engine::Transform* labelParent = row->m_changeLabelParent.Get();
    // Collects the visible labels in child order, passing over children without a label and labels
    // that are switched off. The three counter labels come last, which the slice further down
    // relies on.
    std::vector<Engine::Widgets::Label*> shown;
    for (int32_t i = 0; i < labelParent->ChildCount(); ++i) {
        auto* label = labelParent->GetChild(i)->GameObject()->GetComponent<Engine::Widgets::Label>();
        if (label != nullptr && label->GameObject()->ActiveSelf()) shown.push_back(label);
    }
    ASSERT_EQ(shown.size(), 9u);
    for (Engine::Widgets::Label* label : shown) {
        EXPECT_EQ(label->Text(), "-4");
        // Alpha is left out of the comparison because the third counter label has the same red at
        // an alpha of 0.8.
        const Engine::Color color = label->Color();
        EXPECT_EQ((std::vector<float>{color.r, color.g, color.b}), (std::vector<float>{0.913f, 0.301f, 0.29f}));
    }
    EXPECT_EQ(audio, std::vector<std::string>(9, "CardLevelNumberDecrease"));
    // One for each of the six cards and one for the first counter label; the other two counter
    // labels get none.
    EXPECT_EQ(CountNamed(labelParent, "Cracks"), 7);
    EXPECT_EQ(CountNamed(labelParent, "BigCracks"), 0);

    // The three counter labels: 0.35 and 0.15 to the right, then 0.283 right and 0.1 up at 0.8.
    const Engine::Vector3 counter = row->RemainingCardsLabelParent()->Position();
    const std::vector<Engine::Widgets::Label*> counterLabels(shown.end() - 3, shown.end());
    // The last x offset is 0.2 * (1.75 - 0.3333) = 0.2833. Offsets are measured from the counter's
    // label parent, so the row's own shift drops out.
    const float expected[3][2] = {{0.35f, 0.0f}, {0.15f, 0.0f}, {0.2f * (1.75f - 1.0f / 3.0f), 0.1f}};
    for (size_t k = 0; k < 3; ++k) {
        const Engine::Vector3 at = counterLabels[k]->Transform()->Position();
        EXPECT_NEAR(at.x - counter.x, expected[k][0], 1e-4f) << k;
        EXPECT_NEAR(at.y - counter.y, expected[k][1], 1e-4f) << k;
    }
    EXPECT_NEAR(counterLabels[2]->Alpha(), 0.8f, 1e-5f);
    loop.RunFrames(static_cast<int>(0.3 / kFrame), kFrame);
    EXPECT_NEAR(counterLabels[2]->Transform()->LocalScale().x, 0.8f, 1e-3f);
    EXPECT_NEAR(counterLabels[0]->Transform()->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(FlockPowerChangeTest, ANewRowReplacesTheLastAndAMissingTemplateIsReported) {
    Own({"DarEzid"}, {});
    GUIFlockpowerChangeFlock* first = BringUp(1);
    // The raw pointer would dangle once the row is gone, while the Ref turns null and can be
    // checked. One frame passes before that check, so a removal carried out at the end of the
    // frame counts too.
    Engine::Ref<GUIFlockpowerChangeFlock> old(first);
    animator->PrepareFlock();
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(old.Get(), nullptr);
    ASSERT_NE(animator->Flock(), nullptr);
    EXPECT_FALSE(animator->Flock()->GameObject()->ActiveSelf());

    // Without a template PrepareFlock logs the error and leaves no row, not even the previous one.
    // The expectation is in place before the call so that it catches the message.
    animator->m_flockPrefab = nullptr;
    TestSupport::ExpectLoggedErrors expected("no flock row template");
    animator->PrepareFlock();
    EXPECT_EQ(animator->Flock(), nullptr);
    // The sequence and the bring-up do nothing without a row.
    animator->BringUpTheFlock(1, false);
    animator->StartCoroutine(animator->FlockpowerChangeSequence());
}

}  // namespace
}  // namespace Brask::Tezra::BuildYourDeck
