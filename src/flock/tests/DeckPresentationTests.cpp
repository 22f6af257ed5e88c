#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flock/deck/DeckCardPresentation.h"
#include "flock/tests/DeckPresentationTestSupport.h"
#include "flock/tests/FlockTestSupport.h"

namespace Brask::Tezra::Flock {
namespace {

using namespace Testing;
using BuildYourDeck::Card;
using BuildYourDeck::CardType;

Card DeckPresentationTestsBird(std::string id) { return Card{std::move(id), CardType::Bird}; }

struct RecordingModifier final : ICardVisualModifier {
    void Show(const std::vector<std::shared_ptr<ICardPresenter>>& all) override {
        calls.push_back("Show " + std::to_string(all.size()));
    }
    void OnPress(ICardPresenter& card) override { calls.push_back("OnPress " + card.GetCard().Id); }
    void Swap(ICardPresenter& a, ICardPresenter& b) override {
        calls.push_back("Swap " + a.GetCard().Id + " " + b.GetCard().Id);
    }
    void Hide(ICardPresenter& a, ICardPresenter& b) override {
        calls.push_back("Hide " + a.GetCard().Id + " " + b.GetCard().Id);
    }
    std::vector<std::string> calls;
};

// Two rows of cards named t0.. and b0.., over a popup at render queue 3000.
struct Rows {
    Rows(int top, int bottom, std::vector<std::string> locked = {}) : lockedCards(std::make_shared<LockedIds>(locked)) {
        DeckPresentationController::Presenters topPresenters, bottomPresenters;
        for (int i = 0; i < top; ++i) {
            tops.emplace_back(DeckPresentationTestsBird("t" + std::to_string(i)), i);
            topPresenters.push_back(tops.back().presenter);
        }
        for (int i = 0; i < bottom; ++i) {
            bottoms.emplace_back(DeckPresentationTestsBird("b" + std::to_string(i)), i);
            bottomPresenters.push_back(bottoms.back().presenter);
        }
        controller = std::make_shared<DeckPresentationController>(topPresenters, bottomPresenters, lockedCards, waits,
                                                                  params, events, modifier);
    }
    std::vector<TestCard> tops, bottoms;
    std::shared_ptr<LockedIds> lockedCards;
    std::shared_ptr<RecordedWaits> waits = std::make_shared<RecordedWaits>();
    std::shared_ptr<PopupParams> params = std::make_shared<PopupParams>();
    std::shared_ptr<TestBus> events = std::make_shared<TestBus>();
    std::shared_ptr<RecordingModifier> modifier = std::make_shared<RecordingModifier>();
    std::shared_ptr<DeckPresentationController> controller;
};

TEST(DeckPresentationTest, RenderQueuesFollowRowIndexFocusAndSelection) {
    Rows rows(8, 12);
    rows.controller->ShowCards();
    const int32_t p = 3000;
    EXPECT_EQ(rows.tops[0].view->RenderQueue(), p + 2000);
    EXPECT_EQ(rows.bottoms[0].view->RenderQueue(), p + 2000);
    EXPECT_EQ(rows.bottoms[11].view->RenderQueue(), p + 900);
    EXPECT_EQ(rows.modifier->calls, std::vector<std::string>{"Show 20"});

    auto selection = rows.controller->ShowSelection(*rows.tops[0].presenter);
    ASSERT_TRUE(selection.IsCompletedSuccessfully());
    EXPECT_EQ(rows.tops[0].view->RenderQueue(), p + 2100);
    EXPECT_EQ(rows.bottoms[3].view->RenderQueue(), p + 400);
    EXPECT_EQ(rows.modifier->calls.back(), "OnPress t0");
}

TEST(DeckPresentationTest, SelectingHighlightsOnlyOwnedCardsOfTheOtherRowAndDisablesTheRest) {
    Rows rows(3, 3, {"b1"});
    rows.controller->ShowCards();
    auto selection = rows.controller->ShowSelection(*rows.tops[1].presenter);
    ASSERT_TRUE(selection.IsCompletedSuccessfully());

    EXPECT_TRUE(rows.tops[1].animator->Called("Selected=1"));
    EXPECT_TRUE(rows.tops[1].view->buttonEnabled);
    for (int i : {0, 2}) {
        EXPECT_TRUE(rows.bottoms[i].animator->Called("Highlighted=1")) << i;
        EXPECT_TRUE(rows.bottoms[i].view->buttonEnabled) << i;
        EXPECT_FLOAT_EQ(rows.bottoms[i].view->Darkening(), 1.0f) << i;
    }
    for (TestCard* disabled : {&rows.bottoms[1], &rows.tops[0], &rows.tops[2]}) {
        EXPECT_FALSE(disabled->animator->Called("Highlighted=1"));
        EXPECT_FALSE(disabled->view->buttonEnabled);
        EXPECT_FLOAT_EQ(disabled->view->Darkening(), 0.6f);
    }

    // A bottom card selected highlights the top row instead.
    auto reset = rows.controller->ShowReset();
    ASSERT_TRUE(reset.IsCompletedSuccessfully());
    for (auto& card : rows.tops) EXPECT_FLOAT_EQ(card.presenter->Darkening(), 1.0f);
    rows.controller->ShowSelection(*rows.bottoms[0].presenter);
    EXPECT_EQ(rows.tops[0].view->RenderQueue(), 3000 + 100);
    EXPECT_FALSE(rows.bottoms[2].view->buttonEnabled);
}

TEST(DeckPresentationTest, DarkeningTransitionLandsOnItsTargetWhateverTheFrameTimes) {
    const std::vector<std::vector<float>> frameLists = {{0.1f}, {0.07f},        {0.29f, 0.02f},
                                                        {1.0f}, {0.016f, 0.5f}, {0.3f}};
    for (const auto& frames : frameLists) {
        TestCard card(DeckPresentationTestsBird("DarEzid"), 0, frames);
        card.presenter->Show(100);
        auto disabled = card.presenter->SetDisabledState();
        ASSERT_TRUE(disabled.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(card.view->Darkening(), 0.6f) << frames.front();
        EXPECT_FLOAT_EQ(card.presenter->Darkening(), 0.6f);
        for (float value : card.view->darkening) {
            EXPECT_LE(value, 1.0f);
            EXPECT_GE(value, 0.6f - 1e-6f);
        }
    }
    // No transition time: one frame passes and the target is applied.
    TestCard instant(DeckPresentationTestsBird("DarEzid"), 0);
    instant.params->time = 0.0f;
    instant.presenter->Show(100);
    instant.presenter->SetDisabledState();
    EXPECT_EQ(instant.ticks->ticks, 1);
    EXPECT_FLOAT_EQ(instant.view->Darkening(), 0.6f);
}

TEST(DeckPresentationTest, ResetWaitsForTheDepthEventOnlyWhenTheRenderQueueChanges) {
    TestCard card(DeckPresentationTestsBird("DarEzid"), 0);
    card.presenter->Show(500);
    card.presenter->ResetState(500);
    EXPECT_FALSE(card.animator->Called("wait CardDepth"));
    EXPECT_TRUE(card.animator->Called("wait Default"));

    card.presenter->ResetState(700);
    EXPECT_TRUE(card.animator->Called("wait CardDepth"));
    EXPECT_EQ(card.presenter->RenderQueue(), 700);
    EXPECT_TRUE(card.view->buttonEnabled);
}

TEST(DeckPresentationTest, ExchangeFlipsBothCardsWithOneFlipEventAndEndsInTheDefaultLook) {
    Rows rows(2, 2);
    int flips = 0;
    rows.events->RegisterHandler<FlockCardFlipAudioEventArgs>([&](const FlockCardFlipAudioEventArgs& e) {
        EXPECT_TRUE(e.IsFlipped);
        ++flips;
    });
    rows.controller->ShowCards();
    rows.controller->ShowSelection(*rows.tops[0].presenter);
    auto swap = rows.controller->ShowSwap(*rows.tops[0].presenter, *rows.bottoms[1].presenter);
    ASSERT_TRUE(swap.IsCompletedSuccessfully());

    EXPECT_EQ(flips, 1);
    EXPECT_EQ(rows.waits->waited, std::vector<float>{0.3f});
    EXPECT_EQ(rows.tops[0].presenter->GetCard().Id, "b1");
    EXPECT_EQ(rows.bottoms[1].presenter->GetCard().Id, "t0");
    EXPECT_EQ(rows.tops[0].view->shownCard.Id, "b1");
    for (TestCard* swapped : {&rows.tops[0], &rows.bottoms[1]}) {
        EXPECT_EQ(swapped->view->joys, 1);
        EXPECT_TRUE(swapped->animator->Called("Swap"));
        EXPECT_TRUE(swapped->view->buttonEnabled);
        EXPECT_FLOAT_EQ(swapped->view->Darkening(), 1.0f);
    }
    EXPECT_EQ(rows.tops[0].presenter->RenderQueue(), 3000 + 4 * 100);
    EXPECT_FLOAT_EQ(rows.tops[1].view->Darkening(), 1.0f);
    EXPECT_EQ(rows.modifier->calls.back(), "Swap b1 t0");
    EXPECT_EQ(rows.modifier->calls[rows.modifier->calls.size() - 2], "Hide b1 t0");
}

TEST(DeckPresentationTest, PressesReachTheHandlerUntilTornDown) {
    struct Handler final : ICardPressHandler {
        Runtime::Task<void> HandlePress(ICardPresenter& card) override {
            presses.push_back(card.GetCard().Id);
            return Runtime::CompletedTask();
        }
        Runtime::Task<void> HandleInfoButtonPress(ICardPresenter& card) override {
            presses.push_back("info " + card.GetCard().Id);
            return Runtime::CompletedTask();
        }
        std::vector<std::string> presses;
    } handler;
    TestCard card(DeckPresentationTestsBird("DarEzid"), 0);
    card.presenter->OnCardButtonPressed();
    card.presenter->SetCardPressHandler(&handler);
    card.presenter->OnCardButtonPressed();
    card.presenter->OnInfoButtonPressed();
    card.presenter->TearDown();
    card.presenter->OnCardButtonPressed();
    EXPECT_EQ(handler.presses, (std::vector<std::string>{"DarEzid", "info DarEzid"}));
}

}  // namespace
}  // namespace Brask::Tezra::Flock
