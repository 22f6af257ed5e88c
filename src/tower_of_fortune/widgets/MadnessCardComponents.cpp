/*
 * Draws the tower's card in the scene and offers it to the reward screens. The component is the
 * view of a presenter it builds on first use: calls go into the presenter, Update feeds it
 * unscaled time, and it calls back to move, flip and dress the card. The port adapter holds a
 * scene reference that may go null, wraps the screens' content so the presenter can read it, and
 * turns the presenter's callbacks into routines and tasks. It also remembers the last move's
 * content, tier and focus so that a later flip can repeat them. The factory sets the services
 * before handing a card out.
 */
#include "tower_of_fortune/widgets/MadnessCardComponents.h"

#include <limits>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Localization.h"
#include "flock/cards/CardColorConfiguration.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::RezidEdUrereru::UI::Card {

using RewardRarity = GameServer::Common::Models::Rewards::RewardRarity;

namespace {

// Tolerates null, so callers can pass scene references that were left unset.
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void PlaceAtOrigin(Engine::Transform* transform, Engine::Transform* parent) {
    if (!transform) return;
    // The local pose is reset after parenting, so whatever offset, turn or scale the template
    // carried is dropped and the art sits exactly on its parent.
    transform->SetParent(parent, false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3::One());
}

// A reward screen's card content as the presenter reads it.
class RewardContent final : public Cards::ICardContent, public Cards::IRewardCardContent {
public:
    // Implements the reward interface rather than deriving from Cards::Card, so FlipCardFront
    // takes its reward branch and the rarity passed with the move is used.
    explicit RewardContent(GachaCardContent content) : m_content(std::move(content)) {}
    Rewards::RewardPtr Reward() const override { return m_content.Reward(); }

private:
    // Held by value, so a pending move can read it at the turn even after the screen has dropped
    // its own copy.
    GachaCardContent m_content;
};

}  // namespace

// --- small front components ---

void GUIAppleOnCard::SetQuantity(int32_t quantity) {
    if (auto* label = m_labelQuantity.Get()) label->SetText("+" + std::to_string(quantity));
}

void GUIPigDetectorOnCard::SetQuantity(int32_t quantity) {
    // The localized title comes first and the count goes on its own line: 3 charges end in "x3".
    if (auto* label = m_labelQuantity.Get())
        label->SetText(Engine::Widgets::Localization::Get("Pig-Detector-Title") + "\nx" + std::to_string(quantity));
}

// --- the card ---

void GUIMadnessCardComponent::Awake() {
    SetActive(m_duplicateLabel.Get() ? m_duplicateLabel->GameObject() : nullptr, false);
    // A slightly different duration for each card keeps several cards on screen from swaying in
    // step.
    if (auto* sway = m_swayTweenRotation.Get()) sway->SetDuration(Engine::Random::Range(0.9f, 1.1f));
}

// Drops the current presenter along with any running move and effect countdown; the next Presenter
// call builds one with the new services. Set the services before the card is used.
void GUIMadnessCardComponent::SetServices(MadnessCardComponentServices services) {
    m_services = std::move(services);
    m_presenter.reset();
}

// Builds the presenter on first use, taking the event manager from the service locator when the
// services carry none. The view pointer it gets has an empty owner, so releasing it never deletes
// the component.
MadnessCardPresenter& GUIMadnessCardComponent::Presenter() {
    if (!m_presenter) {
        MadnessCardServices card = m_services.Card;
        if (!card.Events) card.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
        // The card lives as long as its scene object; the presenter only borrows it.
        m_selfView = std::shared_ptr<IMadnessCardView>(std::shared_ptr<void>(), this);
        m_presenter = std::make_unique<MadnessCardPresenter>(m_selfView, std::move(card));
    }
    return *m_presenter;
}

void GUIMadnessCardComponent::Update() {
    // Does not create a presenter: until something asks for one there is no move or effect to
    // advance. Unscaled time keeps cards turning while the game's time scale is 0.
    if (m_presenter) m_presenter->Update(Engine::Time::UnscaledDeltaTime());
}

Engine::GameObject* GUIMadnessCardComponent::ButtonObject() const {
    return m_button.Get() ? m_button->GameObject() : nullptr;
}

// The back colour must be stored before BackSetActive, which chooses between the two backs by it.
// The queue is stored as well, so that ResetAndShowBack can return to it.
void GUIMadnessCardComponent::Init(int32_t renderQueue, std::optional<Engine::Color> backsideColor) {
    m_startingRenderQueue = renderQueue;
    m_backsideColor = backsideColor;
    SetRenderQueue(renderQueue);
    if (backsideColor)
        if (auto* sprite = m_backgroundWithRandomColour.Get()) sprite->SetColor(*backsideColor);
    BackSetActive(true);
}

// Returns the card to its face-down look with the queue and back chosen in Init. The art parent
// gets only its position back here; ResetArtParentTransform also resets rotation and scale.
void GUIMadnessCardComponent::ResetAndShowBack() {
    if (auto* bg = m_bgCardColor.Get()) bg->SetColor(m_defaultColor);
    GameObject()->SetActive(true);
    SetActive(m_regularFront.Get(), false);
    BackSetActive(true);
    if (auto* parent = m_rewardArtParent.Get()) parent->SetLocalPosition(Engine::Vector3::Zero());
    SetRenderQueue(m_startingRenderQueue);
}

void GUIMadnessCardComponent::SetRenderQueue(int32_t queue) {
    if (auto* panel = m_panel.Get()) {
        // The same number serves as the panel's first render queue and as its depth, so cards
        // given rising queues are also stacked in that order.
        panel->SetStartingRenderQueue(queue);
        panel->SetDepth(queue);
    }
    for (const auto& setter : m_renderQueueSetters)
        if (auto* s = setter.Get()) s->ChangeRenderQueue(queue);
}

// Multiplies the current scale, so calls add up: twice with 1.2 gives 1.44 times the size. Both
// backs are scaled, so it does not matter which one is showing.
void GUIMadnessCardComponent::ScaleUpBack(float scaleMultiplier) {
    for (Engine::GameObject* back : {m_back.Get(), m_backWithRandomColour.Get()}) {
        if (!back) continue;
        Engine::Transform* t = back->Transform();
        t->SetLocalScale(t->LocalScale() * scaleMultiplier);
    }
}

// Keeps at most one back visible. A colour given to Init selects the tinted back; without one the
// regular back is used, and the other is switched off in either case.
void GUIMadnessCardComponent::BackSetActive(bool active) {
    if (m_backsideColor) {
        SetActive(m_backWithRandomColour.Get(), active);
        SetActive(m_back.Get(), false);
    } else {
        SetActive(m_back.Get(), active);
        SetActive(m_backWithRandomColour.Get(), false);
    }
}

void GUIMadnessCardComponent::SetDuplicateTextActive(bool active, const std::string& text) {
    auto* label = m_duplicateLabel.Get();
    if (!label) return;
    // The text is written only when showing; on hiding, the argument is ignored and callers may
    // pass an empty string.
    if (active) label->SetText(text);
    label->GameObject()->SetActive(active);
}

void GUIMadnessCardComponent::ResetArtParentTransform() {
    if (auto* parent = m_rewardArtParent.Get()) {
        parent->SetLocalPosition(Engine::Vector3::Zero());
        parent->SetLocalRotation(Engine::Quaternion::Identity());
        parent->SetLocalScale(Engine::Vector3::One());
    }
}

void GUIMadnessCardComponent::SetColliderEnabled(bool enabled) {
    if (auto* button = m_button.Get())
        if (auto* collider = button->Collider()) collider->SetEnabled(enabled);
}

void GUIMadnessCardComponent::StartMove(Engine::Transform* target, float duration) {
    Engine::TransformTween* tween = Engine::TransformTween::Begin(GameObject(), duration, nullptr, target);
    // The presenter times the move in unscaled seconds, so the tween must ignore the time scale
    // too, or the half-way turn and the end would drift away from the motion.
    tween->SetIgnoreTimeScale(true);
}

void GUIMadnessCardComponent::CaptureScale() {
    if (auto* button = m_button.Get()) button->CaptureNormalScale();
}

void GUIMadnessCardComponent::ShowFrontSide(bool front) {
    SetActive(m_regularFront.Get(), front);
    BackSetActive(!front);
}

// The pig references point into the pig's art, so they are cleared together with it. Calling this
// with no art does nothing more than clear the references.
void GUIMadnessCardComponent::RemoveArt() {
    if (auto* art = m_art.Get()) Engine::Object::Destroy(art);
    m_art = nullptr;
    m_animatedPig = nullptr;
    m_spritePig = nullptr;
}

// Turns only a missing template into null, which callers report in their own way; other exceptions
// pass through.
Engine::GameObject* GUIMadnessCardComponent::Instantiate(const std::string& name, Engine::Transform* parent) {
    try {
        return Engine::Templates::Instantiate(name, parent);
    } catch (const Runtime::FileNotFoundException&) {
        return nullptr;
    }
}

bool GUIMadnessCardComponent::PlaceArt(const std::string& path, bool keepAsArt) {
    Engine::GameObject* made = Instantiate(path, m_rewardArtParent.Get());
    if (!made) return false;
    PlaceAtOrigin(made->Transform(), m_rewardArtParent.Get());
    if (keepAsArt) {
        // Must run before the new references are stored. It destroys whatever m_art points to and
        // clears the pig parts, so after the assignments it would take away the art just made.
        RemoveArt();
        m_art = made;
        m_animatedPig = made->Transform()->Find("AnimatedPig");
        m_spritePig = made->Transform()->Find("PigSprite");
    }
    // The presenter sets the number right after placing the art, and these references are how
    // SetPigDetectorQuantity and SetAppleQuantity reach the new instance.
    if (auto* detector = made->GetComponent<GUIPigDetectorOnCard>()) m_pigDetector = detector;
    if (auto* apple = made->GetComponent<GUIAppleOnCard>()) m_apple = apple;
    return true;
}

void GUIMadnessCardComponent::SetPigAnimated(bool animated) {
    if (auto* pig = m_animatedPig.Get()) pig->GameObject()->SetActive(animated);
    // The two pig versions are opposites: in focus the animated one shows, otherwise the still
    // sprite.
    if (auto* pig = m_spritePig.Get()) pig->GameObject()->SetActive(!animated);
}

void GUIMadnessCardComponent::SetPigDetectorQuantity(int32_t charges) {
    if (auto* detector = m_pigDetector.Get()) detector->SetQuantity(charges);
}

void GUIMadnessCardComponent::SetAppleQuantity(int32_t amount) {
    if (auto* apple = m_apple.Get()) apple->SetQuantity(amount);
}

// Services set on the card win over the service locator's. If the factory, the locale or the
// reward is missing, an error is logged and the current art stays.
void GUIMadnessCardComponent::PlaceRewardArt(const Rewards::RewardPtr& reward) {
    std::shared_ptr<Rewards::UI::IRewardArtFactory> factory =
        m_services.ArtFactory ? m_services.ArtFactory : ::ServiceLocator<Rewards::UI::IRewardArtFactory>::Service();
    std::shared_ptr<Frameworks::Localization::ILocale> locale =
        m_services.Locale ? m_services.Locale : ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (!factory || !locale || !reward) {
        Engine::Debug::LogError("No reward art or locale: the card shows no reward art");
        return;
    }
    // A new costume gets the container with room for its flockpower; other rewards, duplicate
    // costumes included, get the one with a number in the header.
    const auto type = reward->RewardType() == GameServer::Common::Models::Rewards::RewardType::Costume
                          ? Rewards::RewardContainerType::WithArtAndFlockpowerMoreSpace
                          : Rewards::RewardContainerType::WithArtAndHeaderNumber;
    auto container = factory->Create(reward, Rewards::Size::Medium, type, *locale);
    Engine::Transform* art = container ? container->Transform() : nullptr;
    // Leaves before RemoveArt, so a factory that returns nothing does not cost the card its
    // present art.
    if (!art) return;
    RemoveArt();
    PlaceAtOrigin(art, m_rewardArtParent.Get());
    m_art = art->GameObject();
}

void GUIMadnessCardComponent::SetPigBackground() {
    if (auto* bg = m_bgCardColor.Get()) bg->SetColor(m_pigColor);
}

void GUIMadnessCardComponent::SetRarityBackground(int32_t rarityLevel) {
    if (auto* bg = m_bgCardColor.Get())
        bg->SetColor(::Brask::Tezra::Cards::CardColorConfiguration::GetCardColorByRarityLevel(rarityLevel));
    if (auto* glow = m_glowSprite.Get()) glow->SetColor(::Brask::Tezra::Cards::CardColorConfiguration::GlowCardColor());
}

void GUIMadnessCardComponent::SetEventHighlight(bool playing) {
    auto* rotation = m_eventRotation.Get();
    if (!rotation) return;
    if (playing) {
        rotation->SetEnabled(true);
        rotation->PlayForward();
    } else {
        // Disabled first and then rewound, so the highlight stops at its starting angle instead of
        // freezing part-way.
        rotation->SetEnabled(false);
        rotation->ResetToBeginning();
    }
}

void GUIMadnessCardComponent::PlayPlainRevealEffect() {
    auto* effect = GameObject()->GetComponent<Engine::ParticleSystem>();
    if (!effect) return;
    // The particles go 16 queues above the card's base so that they draw over it: a panel starting
    // at 3000 puts them at 3016. The panel's current queue is preferred because it may have moved
    // since Init.
    if (auto* setter = GameObject()->GetComponent<Tezra::UI::SetRenderQueue>())
        setter->ChangeRenderQueue((m_panel.Get() ? m_panel->StartingRenderQueue() : m_startingRenderQueue) + 16);
    effect->Play();
}

Engine::GameObject* GUIMadnessCardComponent::Effect(RevealEffect effect) const {
    switch (effect) {
        case RevealEffect::Common:
            return m_commonEffect.Get();
        case RevealEffect::Uncommon:
            return m_uncommonEffect.Get();
        case RevealEffect::Rare:
            return m_rareEffect.Get();
        case RevealEffect::Magic:
            return m_magicEffect.Get();
        case RevealEffect::Epic:
            return m_epicEffect.Get();
        case RevealEffect::Legendary:
            return m_legendaryEffect.Get();
    }
    // Reached only for a value outside the enum; SetRevealEffectShown then changes nothing, just
    // as for an effect not set in the scene.
    return nullptr;
}

void GUIMadnessCardComponent::SetRevealEffectShown(RevealEffect effect, bool shown) {
    SetActive(Effect(effect), shown);
}

Engine::Routine GUIMadnessCardComponent::ShowAndAnimatePigDetection(float duration) {
    Engine::Ref<GUIMadnessCardComponent> self(this);
    const std::string path = std::string(RESOURCE_BASE_FOLDER) + PIG_SPOTTED_ART;
    Engine::GameObject* mark = Instantiate(path, m_back.Get() ? m_back->Transform() : Transform());
    if (!mark) throw Runtime::InvalidOperationException("Unable to load resource at " + path);
    // Moves the mark from the parent it was created under to the art parent. The reset also zeroes
    // its position, so the offset below has to follow it.
    PlaceAtOrigin(mark->Transform(), m_rewardArtParent.Get());
    mark->Transform()->SetLocalPosition(Engine::Vector3(0.0f, -13.0f, 0.0f));
    // The mark may be destroyed during the wait, for example with the card, so it is held by a
    // scene reference and looked up again afterwards.
    Engine::Ref<Engine::GameObject> held(mark);
    co_yield Engine::WaitForSecondsRealtime(duration);
    if (auto* left = held.Get()) Engine::Object::Destroy(left);
}

// Flies the reward art to the target by moving its parent, deletes the art there, then puts the
// parent back for the next reward. After each of the first two waits the component is looked up
// again, since it may be gone by then.
Engine::Routine GUIMadnessCardComponent::MoveRewardArtTo(Engine::Transform* target) {
    Engine::Ref<GUIMadnessCardComponent> self(this);
    Engine::Transform* parent = m_rewardArtParent.Get();
    if (!parent) co_return;
    // The resting pose has to be read before the tween starts changing it.
    const Engine::Vector3 position = parent->LocalPosition();
    const Engine::Quaternion rotation = parent->LocalRotation();
    const Engine::Vector3 scale = parent->LocalScale();
    auto* tween = parent->GameObject()->GetComponent<Engine::TransformTween>();
    // The duration comes from a tween already set up on the art parent; without one it is 0 and
    // there is no flight time to wait for.
    const float duration = tween ? tween->Duration() : 0.0f;
    tween = Engine::TransformTween::Begin(parent->GameObject(), duration, nullptr, target);
    tween->SetIgnoreTimeScale(true);
    Engine::Ref<Engine::TransformTween> heldTween(tween);
    co_yield Engine::WaitForSecondsRealtime(duration);
    if (!self.Get()) co_return;
    // The art goes before the parent returns, with a frame in between, so it is not seen jumping
    // back to the card.
    RemoveArt();
    co_yield nullptr;
    if (!self.Get()) co_return;
    if (auto* t = heldTween.Get()) {
        t->SetEnabled(false);
        t->ResetToBeginning();
        t->SetEnabled(false);
    }
    // The saved pose is written after the tween is rewound, since rewinding may move the parent
    // too; the last write has to be the resting pose.
    if (auto* p = m_rewardArtParent.Get()) {
        p->SetLocalPosition(position);
        p->SetLocalRotation(rotation);
        p->SetLocalScale(scale);
    }
    co_yield nullptr;
}

// The old art is removed up front, so if PlaceRewardArt stops early the card is left without art
// and does not keep showing the duplicate hat.
void GUIMadnessCardComponent::PlaceRewardArtInFocus(const Rewards::RewardPtr& reward) {
    SetDuplicateTextActive(false, {});
    RemoveArt();
    PlayPlainRevealEffect();
    PlaceRewardArt(reward);
}

Engine::Routine GUIMadnessCardComponent::ReplaceDuplicateCostume(Rewards::RewardPtr newReward, float waitTime) {
    Engine::Ref<GUIMadnessCardComponent> self(this);
    SetDuplicateTextActive(true, Engine::Widgets::Localization::Get(DUPLICATE_HAT_MESSAGE));
    // This wait follows the game's time scale, unlike the card's moves, so it stretches when the
    // game is slowed down.
    co_yield Engine::WaitForSeconds(waitTime);
    if (!self.Get()) co_return;
    PlaceRewardArtInFocus(newReward);
}

// Shows the duplicate message, waits for a tap or the timeout, then swaps the art in either case;
// the result is what the tap wait reported. If the card is destroyed meanwhile, the swap is
// skipped but the result is still returned.
Runtime::Task<bool> GUIMadnessCardComponent::ReplaceDuplicateCostumeAsync(Rewards::RewardPtr newReward,
                                                                          float minWaitTime, float maxWaitTime) {
    Engine::Ref<GUIMadnessCardComponent> self(this);
    SetDuplicateTextActive(true, Engine::Widgets::Localization::Get(DUPLICATE_HAT_MESSAGE));
    // Copied into the coroutine, so the function outlives the component if that is destroyed while
    // waiting.
    auto waitForTap = m_services.WaitForTap;
    if (!waitForTap) {
        auto core = ::ServiceLocator<Tezra::UI::UICore>::Service();
        if (!core) throw Runtime::InvalidOperationException("No UI core to wait for a tap on the duplicate costume");
        // The lambda holds the UI core by shared pointer through the wait. Note the argument
        // order: the timeout comes before the minimum wait.
        waitForTap = [core](float timeout, float minWait) { return core->WaitForTapAsync(timeout, minWait); };
    }
    const bool tapped = co_await waitForTap(maxWaitTime, minWaitTime);
    if (self.Get()) PlaceRewardArtInFocus(newReward);
    co_return tapped;
}

// --- the card as the reward screens see it ---

int32_t MadnessCardPortAdapter::TierOf(RewardRarity rarity) { return static_cast<int32_t>(rarity) + 1; }

// These accessors return null once the card's scene object is gone.
Engine::GameObject* MadnessCardPortAdapter::GameObject() { return m_card.Get() ? m_card->GameObject() : nullptr; }
Engine::GameObject* MadnessCardPortAdapter::Button() { return m_card.Get() ? m_card->ButtonObject() : nullptr; }
Engine::GameObject* MadnessCardPortAdapter::ButtonA() { return m_card.Get() ? m_card->ButtonA() : nullptr; }

void MadnessCardPortAdapter::Init(int32_t renderQueue, std::optional<Engine::Color> backColor) {
    if (auto* card = m_card.Get()) card->Init(renderQueue, backColor);
}
void MadnessCardPortAdapter::CaptureScale() {
    if (auto* card = m_card.Get()) card->CaptureScale();
}
void MadnessCardPortAdapter::ResetAndShowBack() {
    if (auto* card = m_card.Get()) card->ResetAndShowBack();
}
void MadnessCardPortAdapter::ScaleUpBack(float factor) {
    if (auto* card = m_card.Get()) card->ScaleUpBack(factor);
}

// Starts the presenter's move and yields a frame at a time until it ends. The flipAction callback
// runs just after the half-way turn, and the turn here shows the front. A duration of 0 finishes
// inside Move, so no frame is yielded.
Engine::Routine MadnessCardPortAdapter::Move(Engine::Transform* target, float duration,
                                             std::function<void()> flipAction, bool inFocus, GachaCardContent content,
                                             RewardRarity rarity) {
    auto* card = m_card.Get();
    if (!card) co_return;
    Engine::Ref<GUIMadnessCardComponent> held(card);
    m_lastContent = content;
    // Tiers start one above the rarity's number: a rarity of value 2 becomes tier 3, for which
    // RevealForTier gives the Rare effect.
    m_lastTier = TierOf(rarity);
    m_lastInFocus = inFocus;
    // Shared with the presenter's callback, which may still be called after this routine has been
    // dropped.
    auto done = std::make_shared<bool>(false);
    card->Presenter().Move(
        target, duration, CardFlipAction::ShowFront, inFocus, std::make_shared<RewardContent>(content), m_lastTier,
        [done] { *done = true; }, std::move(flipAction));
    while (!*done) {
        co_yield nullptr;
        // A destroyed card gets no more updates, so the flag would stay false and the loop would
        // not end without this check.
        if (!held.Get()) co_return;
    }
}

Runtime::Task<void> MadnessCardPortAdapter::MoveAsync(Engine::Transform* target, float duration,
                                                      std::function<void()> flipAction, bool inFocus,
                                                      GachaCardContent content, RewardRarity rarity) {
    auto* card = m_card.Get();
    if (!card) co_return;
    // The card itself hosts the routine, which is kept on the heap while the task waits for it.
    co_await RoutineHelper::RunRoutineAsTask(
        card, std::make_shared<Engine::Routine>(
                  Move(target, duration, std::move(flipAction), inFocus, std::move(content), rarity)));
}

void MadnessCardPortAdapter::FlipCardFront() {
    auto* card = m_card.Get();
    if (!card) return;
    // Before the first move there is no content to draw, so only the front side is turned up.
    if (!m_lastContent) {
        card->ShowFront();
        return;
    }
    // A local object is enough, as the presenter reads the content during the call and does not
    // keep it.
    RewardContent content(*m_lastContent);
    card->Presenter().FlipCardFront(CardFlipAction::ShowFront, m_lastInFocus, &content, m_lastTier);
}

void MadnessCardPortAdapter::ShowFront() {
    if (auto* card = m_card.Get()) card->ShowFront();
}

// The display context is not used, and the remembered content stays as it was: a later
// FlipCardFront draws the last move's reward, not this one.
void MadnessCardPortAdapter::SpawnCardFrontForReward(int32_t rewardRarity, Rewards::RewardPtr reward, bool inFocus,
                                                     const Rewards::RewardDisplayContext&) {
    if (auto* card = m_card.Get()) card->Presenter().SpawnCardFrontForReward(inFocus, reward, rewardRarity);
}

void MadnessCardPortAdapter::SetDuplicateTextActive(bool shown, const std::string& text) {
    if (auto* card = m_card.Get()) card->SetDuplicateTextActive(shown, text);
}
void MadnessCardPortAdapter::AddToRenderQueue(int32_t delta) {
    if (auto* card = m_card.Get()) card->AddToRenderQueue(delta);
}
void MadnessCardPortAdapter::SetRenderQueue(int32_t renderQueue) {
    if (auto* card = m_card.Get()) card->SetRenderQueue(renderQueue);
}

Engine::Routine MadnessCardPortAdapter::ReplaceDuplicateCostume(Rewards::RewardPtr replacement, float duration) {
    auto* card = m_card.Get();
    // Callers get an empty routine when the card is gone, so they need not test for it themselves.
    if (!card) return Engine::Routine{};
    return card->ReplaceDuplicateCostume(std::move(replacement), duration);
}

Runtime::Task<bool> MadnessCardPortAdapter::ReplaceDuplicateCostumeAsync(Rewards::RewardPtr replacement,
                                                                         float minimumWait, bool waitForTap) {
    auto* card = m_card.Get();
    if (!card) co_return false;
    // With a tap the wait has a lower bound but practically no timeout, and the result comes from
    // the tap wait. Without one, the result is false.
    if (waitForTap)
        co_return co_await card->ReplaceDuplicateCostumeAsync(std::move(replacement), minimumWait,
                                                              std::numeric_limits<float>::max());
    // Without a tap: the least wait, then the swap.
    co_await RoutineHelper::RunRoutineAsTask(
        card, std::make_shared<Engine::Routine>(card->ReplaceDuplicateCostume(std::move(replacement), minimumWait)));
    co_return false;
}

void MadnessCardPortAdapter::HideRevealEffect() {
    if (auto* card = m_card.Get()) card->Presenter().HideRevealEffect();
}

// Read when a reward front is drawn, so set it before the move reaches its half-way turn. It stays
// in force for later fronts until replaced; null turns it off.
void MadnessCardPortAdapter::SetExtraFoodReward(Rewards::RewardPtr food) {
    if (auto* card = m_card.Get()) card->Presenter().ExtraFoodReward = std::move(food);
}

std::shared_ptr<GUIMadnessCard> GUIMadnessCardFactory::Create(Engine::Transform* parent) {
    auto* card = Tezra::UI::UI::Create<GUIMadnessCardComponent>(parent);
    if (!card) return nullptr;
    // Has to come before the adapter is given out, because the presenter copies its services when
    // first used. A card that could not be created gives null instead of an adapter.
    card->SetServices(m_services);
    return std::make_shared<MadnessCardPortAdapter>(card);
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI::Card
