/*
 * Turns a rule-breaking bird reward into a card on a card view. Init stores the reward and render
 * queue and must come first, as both card-creating entry points throw without a reward. Each of
 * them makes a flagged card with CreateCard and draws it with CreateCardVisual; the offer also
 * fills the duration label and wires the info button to the description popup.
 */
#include "game/deck/rulebreaking/RuleBreakingBirdDisplaySetter.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Cards::RuleBreaking {

namespace {

// Without a popup factory this logs and returns a finished task, so a click or an awaiting caller
// simply carries on.
Runtime::Task<void> ShowDescription(const std::string& templateName) {
    auto popups = ::ServiceLocator<Tezra::Run::IRuleBreakingDescriptionPopupFactory>::Service();
    if (!popups) {
        Engine::Debug::LogError("No rule-breaking description popup to explain " + templateName + ".");
        return Runtime::CompletedTask();
    }
    return popups->CreateAndShowAsync(templateName);
}

}  // namespace

void RuleBreakingBirdDisplaySetter::Init(const Rewards::IReward& reward, int32_t renderQueue,
                                         const Rewards::RewardDisplayContext&) {
    const auto* bird = dynamic_cast<const RuleBreakingBirdReward*>(&reward);
    if (bird == nullptr) throw Runtime::ArgumentException("Reward is not of type RuleBreakingBirdReward");
    // The reward is only lent by reference, so the setter keeps its own copy, which shares the
    // inventory and storage with the original.
    m_reward = std::make_shared<const RuleBreakingBirdReward>(*bird);
    m_renderQueue = renderQueue;
}

std::shared_ptr<Card> RuleBreakingBirdDisplaySetter::CreateCard(const RuleBreakingBirdReward& reward, bool hasTimer) {
    auto catalogue = ::ServiceLocator<ICardProvider>::Service();
    // A missing catalogue and a bird the catalogue cannot make end the same way: one logged error
    // and no card.
    std::shared_ptr<Card> card = catalogue ? catalogue->CreateCard(reward.BirdIdentifier(), 1, 0) : nullptr;
    if (!card) {
        Engine::Debug::LogError("No card of the rule-breaking bird " + reward.BirdIdentifier() +
                                " can be made; the reward shows no card.");
        return nullptr;
    }
    // The flags go on a copy of the template, since setting them on the card's own template would
    // change it for whoever else uses it.
    auto clone = std::make_shared<CardTemplate>(card->CardTemplate());
    clone->HasRuleBreaking = true;
    clone->HasRuleBreakingTimer = hasTimer;
    return card->CloneWithTemplate(std::move(clone));
}

void RuleBreakingBirdDisplaySetter::CreateCardVisual(const std::shared_ptr<Card>& card) {
    Tezra::Run::CardVisual* view = cardVisual.Get();
    if (!card || view == nullptr) return;
    Tezra::Run::CardVisual::Context context;
    context.Card = card;
    context.BonusScoreMultiplier = 0;
    // A queue of 0 or less becomes 3910, while a given 4120 is used as it is.
    context.RenderQueue = m_renderQueue < 1 ? BIRD_RENDER_QUEUE : m_renderQueue;
    view->Init(context, false);
    view->SetCardFront(nullptr);
}

void RuleBreakingBirdDisplaySetter::CreateCardWithOfferVisuals(const std::string& duration, bool showInfoButton,
                                                               std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!m_reward) throw Runtime::InvalidOperationException("The display setter shows no reward yet.");
    // Set before the card is made, so the duration shows even when no card can be created.
    SetDurationLabel(duration);
    auto card = CreateCard(*m_reward, false);
    CreateCardVisual(card);
    Tezra::Run::CardVisual* view = cardVisual.Get();
    // CreateCardVisual skips a missing card or view silently, so the same test is repeated before
    // the view is used here.
    if (!card || view == nullptr) return;
    view->SetSelected(showInfoButton, false);
    if (UI::GUI::AnimatedButton* info = view->InfoButton()) {
        // The delegate holds its own copy of the template name, so a later click does not depend
        // on this setter or its reward still existing.
        info->SetClickAsyncDelegate(
            std::move(layer), [templateName = m_reward->TemplateName()] { return ShowDescription(templateName); });
    }
}

void RuleBreakingBirdDisplaySetter::CreateCardWithTimer() {
    if (!m_reward) throw Runtime::InvalidOperationException("The display setter shows no reward yet.");
    CreateCardVisual(CreateCard(*m_reward, true));
}

void RuleBreakingBirdDisplaySetter::SetDurationLabel(const std::string& duration) {
    Engine::Widgets::Label* label = durationLabel.Get();
    if (label == nullptr) return;
    label->GameObject()->SetActive(true);
    label->SetText(duration);
}

Runtime::Task<void> RuleBreakingBirdDisplaySetter::OpenInfoPopupAsync() {
    // Unlike the card-creating methods, this does nothing without a reward instead of throwing.
    if (!m_reward) return Runtime::CompletedTask();
    return ShowDescription(m_reward->TemplateName());
}

}  // namespace Brask::Tezra::Cards::RuleBreaking
