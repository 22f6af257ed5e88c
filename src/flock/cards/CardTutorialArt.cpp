/*
 * Picks and places tutorial art for a card, and moves a card visual to a popup and back again. For
 * the art, Init turns a template id into an index, the index into a template path, and the path
 * into an object under the bird or spell parent; Show and BackAfterTween then announce that same
 * card. For the loan, BorrowCard must come before ReturnCard, because it stores the home parent
 * and render queue that the return reads. Both trips share one coroutine, which moves the
 * animator's transform between two places, and the return trip ends by destroying the borrower's
 * own object.
 */
#include "flock/cards/CardTutorialArt.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Widget.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/ports/deck/CardVisualView.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

namespace {

// The position in this list is the index into m_tutorialPrefabs, so the order must match the list
// set in the editor. "MagicDuck" is entry 7 and takes the eighth path; inserting a name in the
// middle shifts the art of all names after it.
constexpr std::array<std::string_view, 12> kTutorialArt = {"DarEzid",    "VudariZizu", "ZoruDevu",    "RadirEvar",
                                                           "PurpleBird", "DazizOvev",  "BrumbleBird", "MagicDuck",
                                                           "Chili",      "Blizzard",   "PigInflater", "AquilorCaller"};

// An object without a widget is left alone, so callers need not check for one first.
void TellParentChanged(Engine::GameObject* object) {
    if (auto* widget = object->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
}

}  // namespace

// The match is exact and case-sensitive.
int32_t GUICardTutorial::TutorialArtIndex(const std::string& cardTemplateId) {
    auto found = std::find(kTutorialArt.begin(), kTutorialArt.end(), cardTemplateId);
    return found != kTutorialArt.end() ? static_cast<int32_t>(found - kTutorialArt.begin()) : -1;
}

// The card is stored before any check on its art, so Show and BackAfterTween still announce a card
// that has none.
void GUICardTutorial::Init(std::shared_ptr<Cards::Card> card) {
    m_card = std::move(card);
    if (!m_card) return;
    const std::string id = m_card->CardTemplateIdentifier();
    const int32_t index = TutorialArtIndex(id);
    if (index < 0) return;
    // An id in the list with no path behind it is a setup error and is logged, whereas an id
    // outside the list returns silently above.
    if (static_cast<size_t>(index) >= m_tutorialPrefabs.size() || m_tutorialPrefabs[index].empty()) {
        Engine::Debug::LogError("The card tutorial has no art template for " + id);
        return;
    }
    const bool spell = CardNames::IsSpell(id);
    Engine::Transform* parent = spell ? m_spellTutorialArtParent.Get() : m_tutorialArtParent.Get();
    // Only the spell parent is emptied first. The loop counts down so that the remaining indexes
    // stay valid whether a destroyed child leaves the list at once or later.
    if (spell && parent != nullptr) {
        for (int32_t i = parent->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(parent->GetChild(i)->GameObject());
    }
    // The template keeps its own local rotation.
    Engine::GameObject* art = Engine::Templates::Instantiate(m_tutorialPrefabs[index], parent);
    if (art == nullptr) return;
    art->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    art->Transform()->SetLocalScale(Engine::Vector3::One());
}

void GUICardTutorial::Show() { Send(true); }

void GUICardTutorial::BackAfterTween() { Send(false); }

void GUICardTutorial::Send(bool show) {
    // The locator is asked on each send and its answer is not stored, so a manager registered
    // after Init is still found. With neither source, the announcement is dropped.
    auto events = m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(CardTutorialEventArgs{m_card, show});
}

void BorrowCardFromOtherPanel::Awake() {
    if (auto* animator = m_animator.Get()) {
        m_animatorTransform = animator->GameObject()->Transform();
        // The animator gets the same unscaled clock as the tween, so the animation and the carried
        // path stay in step.
        animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    }
}

Engine::Transform* BorrowCardFromOtherPanel::AnimatorTransform() const { return m_animatorTransform.Get(); }

void BorrowCardFromOtherPanel::BorrowCard(Deck::ICardVisualView* cardVisual, const std::string& animation) {
    Engine::GameObject* visualObject = cardVisual != nullptr ? cardVisual->VisualObject() : nullptr;
    // Leaving here keeps the state of an earlier loan untouched, since nothing has been stored
    // yet.
    if (visualObject == nullptr) {
        Engine::Debug::LogError("The card borrower was handed no card visual to borrow");
        return;
    }
    m_cardVisual = cardVisual;
    m_cardVisualObject = visualObject;
    Engine::Transform* visual = visualObject->Transform();
    m_originalParentOfCard = visual->Parent();
    // The old queue must be read before the next line overwrites it; OnReturnCardComplete puts it
    // back.
    m_originalCardRenderQueue = cardVisual->GetRenderQueue();
    cardVisual->SetRenderQueue(m_newCardRenderQueue);

    Engine::Transform* home = m_originalParentOfCard.Get();
    // The carrier is put on the home place before the card is attached, so the trip starts where
    // the card was lying.
    if (Engine::Transform* carrier = AnimatorTransform(); carrier != nullptr && home != nullptr) {
        carrier->SetPositionAndRotation(home->Position(), home->Rotation());
        carrier->SetLocalScale(home->LocalScale());
    }
    visual->SetParent(m_cardParent.Get(), true);
    visual->SetLocalScale(Engine::Vector3::One());
    TellParentChanged(visualObject);
    // The places are passed as Refs and read again each frame, so the path follows a home or end
    // place that moves meanwhile.
    StartCoroutine(TweenAnimatorBetweenTransforms(animation, m_originalParentOfCard, m_endPositionForCard, nullptr));
}

void BorrowCardFromOtherPanel::ReturnCard(const std::string& animation) {
    // Leaving the parent makes this object a root, so it no longer depends on the panel that held
    // it while it carries the card home.
    Transform()->SetParent(nullptr, true);
    StartCoroutine(TweenAnimatorBetweenTransforms(animation, m_endPositionForCard, m_originalParentOfCard,
                                                  [this]() { OnReturnCardComplete(); }));
}

// Home parent and render queue stay those of the visual borrowed first, so the replacement is sent
// to that place with that queue.
void BorrowCardFromOtherPanel::ReplaceCardVisual(Deck::ICardVisualView* cardVisual) {
    m_cardVisual = cardVisual;
    m_cardVisualObject = cardVisual != nullptr ? cardVisual->VisualObject() : nullptr;
}

void BorrowCardFromOtherPanel::OnReturnCardComplete() {
    Engine::GameObject* visualObject = m_cardVisualObject.Get();
    Engine::Transform* home = m_originalParentOfCard.Get();
    // A non-null object implies a non-null m_cardVisual, as the two are set together, so the view
    // is used below without its own check. If the visual was destroyed during the loan, only the
    // borrower is cleaned up.
    if (visualObject != nullptr) {
        Engine::Transform* visual = visualObject->Transform();
        visual->SetParent(home, true);
        if (home != nullptr) {
            visual->SetPositionAndRotation(home->Position(), home->Rotation());
            visual->SetLocalScale(home->LocalScale());
        }
        m_cardVisual->SetRenderQueue(m_originalCardRenderQueue);
        TellParentChanged(visualObject);
    }
    Engine::Object::Destroy(GameObject());
}

Engine::Routine BorrowCardFromOtherPanel::TweenAnimatorBetweenTransforms(std::string animation,
                                                                         Engine::Ref<Engine::Transform> start,
                                                                         Engine::Ref<Engine::Transform> end,
                                                                         std::function<void()> onFinished) {
    m_animationIsPlaying = true;
    if (auto* animator = m_animator.Get()) animator->SetTrigger(animation);
    float t = 0.0f;
    while (t < 1.0f) {
        // With a duration of 0.5 s and frames of 0.1 s, t grows by 0.2 per frame and the min stops
        // it at 1. A duration of zero or less jumps to 1 in the first pass, which also avoids the
        // division.
        t = m_tweenDuration > 0.0f ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_tweenDuration, 1.0f) : 1.0f;
        UpdateTweenValue(start.Get(), end.Get(), m_tweenCurve.Evaluate(t));
        co_yield nullptr;
    }
    // Places the carrier once more after the last yield, so onFinished sees it at the target even
    // if something moved it during that frame.
    UpdateTweenValue(start.Get(), end.Get(), m_tweenCurve.Evaluate(1.0f));
    m_animationIsPlaying = false;
    if (onFinished) onFinished();
}

// If either place or the carrier is gone, the step is skipped, but the coroutine runs on and still
// calls onFinished. An amount of 0.25 between x = 10 and x = 20 gives 12.5.
void BorrowCardFromOtherPanel::UpdateTweenValue(Engine::Transform* start, Engine::Transform* end, float amount) {
    Engine::Transform* carrier = AnimatorTransform();
    if (carrier == nullptr || start == nullptr || end == nullptr) return;
    const float a = Engine::Mathf::Clamp01(amount);
    carrier->SetPositionAndRotation(start->Position() + (end->Position() - start->Position()) * a,
                                    Engine::Quaternion::Slerp(start->Rotation(), end->Rotation(), a));
    carrier->SetLocalScale(start->LocalScale() + (end->LocalScale() - start->LocalScale()) * a);
}

void RegisterCardTutorialSceneComponents() {
    // The string is the name the component is registered under, so it must stay equal to the name
    // used in scene data.
    Engine::ComponentRegistry::Register<GUICardTutorial>("GUICardTutorial");
    (void)UI::TypeRef::Of<GUICardTutorial>();
    Engine::ComponentRegistry::Register<BorrowCardFromOtherPanel>("BorrowCardFromOtherPanel");
}

}  // namespace Brask::Tezra::Flock
