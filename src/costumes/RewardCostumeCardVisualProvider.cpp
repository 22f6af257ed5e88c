/*
 * Shows a won costume part on a card and then brings back the intro object that was hidden for it.
 * CreateMadnessCard prepares a card with its back showing; ShowCostumeCard builds a costume reward
 * for the part, spawns the card's front from it and reveals it. The two routines wrap
 * ShowCostumeCard in timed waits, and one of them also swaps in a replacement reward. Scene
 * objects can vanish during a wait, so they are tested again afterwards.
 */
#include "costumes/RewardCostumeCardVisualProvider.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "platform/widgets/CostumeStars.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

namespace {

using ::Brask::Tezra::RezidEdUrereru::GUIMadnessCard;
using ::Brask::Tezra::RezidEdUrereru::IGUIMadnessCardFactory;

// Hides the card and shows the intro object again, whichever of them is still there.
void RewardCostumeCardHideAndShowIntro(const std::shared_ptr<GUIMadnessCard>& card,
                                       const Engine::Ref<Engine::GameObject>& introObject) {
    // The card and the intro object are handled independently, so the intro returns even when the
    // card is already gone.
    if (card) {
        if (Engine::GameObject* cardObject = card->GameObject()) cardObject->SetActive(false);
    }
    if (introObject) introObject->SetActive(true);
}

// The shared pointer keeps the card component's C++ object, not its scene object, so a non-null
// pointer whose GameObject() is null also counts as dead.
bool RewardCostumeCardIsAlive(const std::shared_ptr<GUIMadnessCard>& card) {
    return card && card->GameObject() != nullptr;
}

}  // namespace

RewardCostumeCardVisualProvider::CardPtr RewardCostumeCardVisualProvider::CreateMadnessCard(
    int32_t renderQueue, const CardPtr& existingCard, Engine::Transform* cardParent, Engine::Vector3 scale) {
    // The old card is removed before the factory is even looked up. When this method returns null
    // the caller is therefore left with no card at all and should drop its old pointer.
    if (existingCard) {
        if (Engine::GameObject* old = existingCard->GameObject()) {
            // Out of sight and out of the parent at once: the object itself goes at the end of
            // the frame.
            old->SetActive(false);
            old->Transform()->SetParent(nullptr, false);
            Engine::Object::Destroy(old);
        }
    }
    std::shared_ptr<IGUIMadnessCardFactory> factory = ::ServiceLocator<IGUIMadnessCardFactory>::Service();
    if (!factory) {
        Commons::Logging::KXDebug::LogError("No card factory is registered; the hat card is not shown");
        return nullptr;
    }
    CardPtr card = factory->Create(cardParent);
    if (!card || card->GameObject() == nullptr) {
        Commons::Logging::KXDebug::LogError("The card factory made no card; the hat card is not shown");
        return nullptr;
    }
    card->Init(renderQueue, std::nullopt);
    card->GameObject()->Transform()->SetLocalScale(scale);
    // Comes after SetLocalScale so that the scale captured is the one passed in, not the one the
    // factory left on the card.
    card->CaptureScale();
    card->GameObject()->SetActive(true);
    card->ResetAndShowBack();
    return card;
}

void RewardCostumeCardVisualProvider::ShowCostumeCard(const CostumePartId& partId, GUIMadnessCard& card,
                                                      Engine::ScaleTween* cardTween, Engine::GameObject* introObject,
                                                      CostumeEvolutionTier customTier) {
    if (introObject != nullptr) introObject->SetActive(false);

    std::shared_ptr<Rewards::IRewardFactory> factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    // A missing reward factory throws, whereas CreateMadnessCard logs a missing card factory and
    // returns null.
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered to show a hat card");
    Rewards::RewardData configuration;
    configuration.insert_or_assign(Rewards::RewardDataKeys::CostumePartId,
                                   Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary(partId)));
    Rewards::RewardPtr reward =
        factory->CreateReward(Rewards::RewardModels::RewardType::Costume, 1,
                              Rewards::RewardModels::RewardSource::CostumeChest, &configuration);

    const Rewards::RewardDisplayContext context(false, false, true, std::string(Runtime::EnumToString(customTier)),
                                                Rewards::RewardModels::RewardSource::Empty);
    card.SpawnCardFrontForReward(0, reward, false, context);

    if (customTier != CostumeEvolutionTier::Basic) {
        Engine::GameObject* cardObject = card.GameObject();
        // The search runs after the front is spawned, so stars that arrive with it can be found.
        // The argument true includes inactive children, which matters because the stars are only
        // switched on below.
        Platform::Widgets::CostumeStars* stars =
            cardObject != nullptr ? cardObject->GetComponentInChildren<Platform::Widgets::CostumeStars>(true) : nullptr;
        if (stars != nullptr) {
            // The star count is the tier's enum number plus one, so a tier numbered 2 fills three
            // stars.
            stars->FillStars(static_cast<int32_t>(customTier) + 1);
            stars->GameObject()->SetActive(true);
        } else {
            Commons::Logging::KXDebug::LogError("The hat card has no stars to show the tier " +
                                                std::string(Runtime::EnumToString(customTier)));
        }
    }

    card.ShowFront();
    if (cardTween != nullptr) cardTween->PlayForward();
}

// The part id, card and object references are taken by value because the routine outlives the call
// that starts it, and its frame must hold its own copies across the wait.
Engine::Routine RewardCostumeCardVisualProvider::ShowCostumeCardForDuration(CostumePartId partId, CardPtr card,
                                                                            Engine::Ref<Engine::ScaleTween> cardTween,
                                                                            Engine::Ref<Engine::GameObject> introObject,
                                                                            float showDuration,
                                                                            CostumeEvolutionTier customTier) {
    // Leaving here is harmless to the intro object, which ShowCostumeCard has not hidden yet.
    if (!RewardCostumeCardIsAlive(card)) co_return;
    ShowCostumeCard(partId, *card, cardTween.Get(), introObject.Get(), customTier);
    co_yield Engine::WaitForSeconds(showDuration);
    RewardCostumeCardHideAndShowIntro(card, introObject);
}

Engine::Routine RewardCostumeCardVisualProvider::ShowCostumeReplacementReward(
    CostumePartId partId, CardPtr card, Engine::Ref<Engine::ScaleTween> cardTween,
    Engine::Ref<Engine::GameObject> introObject, Rewards::RewardPtr replacement, CostumeEvolutionTier customTier) {
    if (!RewardCostumeCardIsAlive(card)) co_return;
    ShowCostumeCard(partId, *card, cardTween.Get(), introObject.Get(), customTier);
    co_yield Engine::WaitForSeconds(ReplacementShowSeconds);
    // If the card vanished during the first wait, the swap is skipped but the routine goes on, so
    // the intro object still comes back at the end.
    if (RewardCostumeCardIsAlive(card)) {
        Engine::Routine replace = card->ReplaceDuplicateCostume(std::move(replacement), ReplacementDuration);
        // Yielding the inner routine lets the swap play out before the closing wait begins, so the
        // replacement stays visible for ReplacementHideSeconds after it.
        co_yield std::move(replace);
    }
    co_yield Engine::WaitForSeconds(ReplacementHideSeconds);
    RewardCostumeCardHideAndShowIntro(card, introObject);
}

}  // namespace Brask::Tezra::Costumes
