// The shipped templates of the sparkles, costume replacement, event-ticket, rule-breaking bird and
// rainbow feathers visualizations: the handout screen routes each reward type to its template, whose
// root component is the visualization with its objects wired.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/SceneComponents.h"
#include "costumes/visualizations/CostumeReplacementRewardVisualization.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/birds/BirdVisuals.h"
#include "game/deck/rulebreaking/GUIRuleBreakingBirdRewardVisualization.h"
#include "rewards/screens/GUIEventTicketRewardVisualization.h"
#include "rewards/screens/GUIRainbowFeatherRewardVisualization.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/SparklesRewardVisualization.h"

namespace Brask::Tezra {
namespace {

using HandoutTemplateRewardType = Rewards::RewardModels::RewardType;

// Builds a lookup from reward type to template path out of the screen's own rows, then opens each
// template by the path found there, so a wrong route and a template without its component both
// show up here. The four parts after the lookup follow one pattern: fetch the prototype, require
// the visualization on its root object, then check the references it holds. Only prototypes are
// read; no copy is made and no frame is run.
TEST(HandoutVisualizationTemplateTests, EachRewardTypeGoesToItsVisualizationWithItsObjectsWired) {
    Engine::EngineLoop loop;
    // Done before the first template is fetched, because the GetComponent calls below look for the
    // client's own component types on it.
    Bootstrap::RegisterSceneComponents();
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    // The map keeps the first template met for a type: emplace does nothing when the key is
    // already there, so a later row that repeats a type does not change the result.
    std::map<HandoutTemplateRewardType, std::string> routed;
    for (const auto& row : screen->m_rewardVisualization)
        for (HandoutTemplateRewardType type : row.Types) routed.emplace(type, row.ContentTemplate);

    const std::string folder = "UI/Rewards/Handout/";
    // A type that no row lists reads as an empty string through operator[], fails the comparison
    // and ends the test before the empty path is used to fetch a template.
    ASSERT_EQ(routed[HandoutTemplateRewardType::Sparkles], folder + "SparklesRewardVisualization");
    ASSERT_EQ(routed[HandoutTemplateRewardType::Undefined], folder + "CostumeReplacementRewardVisualization")
        << "a costume replacement's type";
    ASSERT_EQ(routed[HandoutTemplateRewardType::EventTicket], folder + "GUIEventTicketRewardVisualization");
    ASSERT_EQ(routed[HandoutTemplateRewardType::RuleBreakingBird], folder + "GUIRuleBreakingBirdRewardVisualization");

    auto* sparkles = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::Sparkles])
                         ->GetComponent<Rewards::Screens::SparklesRewardVisualization>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_TRUE(sparkles->m_headerText && sparkles->m_subHeaderText && sparkles->TimerView() &&
                sparkles->m_sparklesIcon);

    auto* replacement = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::Undefined])
                            ->GetComponent<Costumes::CostumeReplacementRewardVisualization>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->m_introTween && replacement->cardParent && replacement->cardTween);
    // Zero fails as well as a negative number, so the template has to carry a render queue of its
    // own.
    EXPECT_GT(replacement->m_renderQueue, 0);

    auto* tickets = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::EventTicket])
                        ->GetComponent<Rewards::Screens::GUIEventTicketRewardVisualization>();
    ASSERT_NE(tickets, nullptr);
    EXPECT_TRUE(tickets->rewardContentParent && tickets->recievedText && tickets->textTweenIn && tickets->textTweenOut);

    auto* bird = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::RuleBreakingBird])
                     ->GetComponent<Cards::RuleBreaking::GUIRuleBreakingBirdRewardVisualization>();
    ASSERT_NE(bird, nullptr);
    EXPECT_TRUE(bird->rewardContentParent);
}

// The rainbow feathers' template: its art has an animator that plays "Unfocus" and takes the
// "TransferTokens" trigger, below a flight holder with its position and scale tweens, and the bird
// card transforms on its object give one card parent inside each layout slot.
TEST(HandoutVisualizationTemplateTests, TheRainbowFeathersArtFliesAndTheCardParentsSitInTheirSlots) {
    Engine::EngineLoop loop;
    Bootstrap::RegisterSceneComponents();
    // A copy of the template's prototype, as the handout screen makes it.
    Engine::GameObject* prototype =
        Engine::Templates::Prototype("UI/Rewards/Handout/GUIRainbowFeatherRewardVisualization");
    ASSERT_NE(prototype, nullptr);
    Engine::GameObject* made = Engine::Object::Instantiate(prototype);
    auto* rainbow = made->GetComponent<Rewards::Screens::GUIRainbowFeatherRewardVisualization>();
    ASSERT_NE(rainbow, nullptr);
    Engine::Animator* art = rainbow->m_rewardAnimator.Get();
    ASSERT_NE(art, nullptr);
    ASSERT_TRUE(rainbow->m_fromRewardTween && rainbow->m_fromRewardTweenScale);
    // Two levels above the art are required, its parent and that one's parent; a template with the
    // art directly under its root would fail here.
    ASSERT_TRUE(art->Transform()->Parent() && art->Transform()->Parent()->Parent())
        << "the intro puts the art's holder at the centre";
    // One frame runs before the animator is asked about its states and parameters.
    loop.Step(0.02);
    EXPECT_TRUE(art->HasState(0, Engine::Animator::StringToHash("Unfocus")));
    std::vector<std::string> parameters;
    for (const auto& parameter : art->Parameters()) parameters.push_back(parameter.name);
    // Compares the whole list, so a second parameter on the animator fails as surely as a missing
    // one.
    EXPECT_EQ(parameters, std::vector<std::string>{"TransferTokens"});
    // The trigger and the state it leads to share a name. One 0.02 s step after the trigger is
    // enough for layer 0 to report the new state.
    art->SetTrigger("TransferTokens");
    loop.Step(0.02);
    EXPECT_EQ(art->GetCurrentStateName(0), "TransferTokens");

    auto* cardTransforms = made->GetComponent<Flock::Birds::BirdCardTransforms>();
    ASSERT_NE(cardTransforms, nullptr);
    // The loop below uses one index for both lists, so their lengths must agree before it starts.
    ASSERT_EQ(cardTransforms->birdCardTransforms.size(), rainbow->m_tweenScaleSelected.size());
    for (size_t i = 0; i < rainbow->m_tweenScaleSelected.size(); ++i) {
        Engine::Transform* parent = cardTransforms->birdCardTransforms[i].BirdTransform.Get();
        ASSERT_TRUE(parent && rainbow->m_tweenScaleSelected[i]) << i;
        EXPECT_EQ(parent->Parent(), rainbow->m_tweenScaleSelected[i]->Transform()) << "slot " << i;
        // Checked against the copy's root: a reference that still pointed into the prototype could
        // pass the slot check above only if its slot did too, and it would fail here.
        EXPECT_TRUE(parent->IsChildOf(made->Transform())) << "slot " << i << ": the copy's own, not the prototype's";
    }
}

}  // namespace
}  // namespace Brask::Tezra
