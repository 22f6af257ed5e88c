/*
 * Plays card tweens either through the scene object that carries them or through a tween the
 * caller already holds. Each entry point finds its tween, passes it through one presence check
 * that logs a missing one, and then through one shared restart routine. No state is kept between
 * calls.
 */
#include "costumes/hat_shop/CostumePurchaseTweenHelper.h"

#include <string>
#include <string_view>

#include "bootstrap/commons/logging/KXDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"

namespace Brask::Tezra::HatShop::CostumePurchase {
namespace {

std::string CostumePurchaseTweenOwnerName(const Engine::GameObject* gameObject) {
    return gameObject ? "'" + gameObject->Name() + "'" : std::string("no scene object");
}

// False, with the error line, when the tween is missing.
bool CostumePurchaseTweenPresent(const void* tween, const Engine::GameObject* owner, std::string_view kind) {
    // Takes an untyped pointer because just its being null matters, which lets one check serve all
    // three tween kinds.
    if (tween) return true;
    Commons::Logging::KXDebug::LogError("[CostumePurchaseTweenHelper] " + CostumePurchaseTweenOwnerName(owner) +
                                        " has no " + std::string(kind) + " to play");
    return false;
}

// Values and duration are set before the reset and the play, so that both work with the new
// settings instead of those of the previous play.
template <class Tween, class Value>
void CostumePurchaseTweenRestart(Tween& tween, float duration, Value from, Value to) {
    tween.SetFrom(from);
    tween.SetTo(to);
    tween.SetDuration(duration);
    tween.ResetToBeginning();
    tween.PlayForward();
}

// A null object yields a null tween, so the caller's single presence check covers both a missing
// object and a missing component.
template <class Tween>
Tween* CostumePurchaseTweenOf(Engine::GameObject* gameObject) {
    return gameObject ? gameObject->GetComponent<Tween>() : nullptr;
}

}  // namespace

void CostumePurchaseTweenHelper::PlayAlphaTweens(Engine::GameObject* gameObject, float duration, float from, float to) {
    std::vector<Engine::AlphaTween*> tweens;
    // A null object leaves the list empty and ends in the same error line as an object without
    // alpha tweens.
    if (gameObject) tweens = gameObject->GetComponentsInChildren<Engine::AlphaTween>(true);
    // The first element stands for the whole list. The empty test is needed because `front()` on
    // an empty vector is undefined.
    if (!CostumePurchaseTweenPresent(tweens.empty() ? nullptr : tweens.front(), gameObject, "alpha tween")) return;
    // All the tweens found get the same values and duration, and are restarted one after another
    // within this call.
    for (Engine::AlphaTween* tween : tweens) CostumePurchaseTweenRestart(*tween, duration, from, to);
}

void CostumePurchaseTweenHelper::PlayTweenAlpha(Engine::GameObject* gameObject, float duration, float from, float to) {
    auto* tween = CostumePurchaseTweenOf<Engine::AlphaTween>(gameObject);
    if (CostumePurchaseTweenPresent(tween, gameObject, "alpha tween"))
        CostumePurchaseTweenRestart(*tween, duration, from, to);
}

void CostumePurchaseTweenHelper::PlayTweenScale(Engine::GameObject* gameObject, float duration, Engine::Vector3 from,
                                                Engine::Vector3 to) {
    auto* tween = CostumePurchaseTweenOf<Engine::ScaleTween>(gameObject);
    if (CostumePurchaseTweenPresent(tween, gameObject, "scale tween"))
        CostumePurchaseTweenRestart(*tween, duration, from, to);
}

void CostumePurchaseTweenHelper::PlayTweenPosition(Engine::GameObject* gameObject, float duration, Engine::Vector3 from,
                                                   Engine::Vector3 to) {
    auto* tween = CostumePurchaseTweenOf<Engine::PositionTween>(gameObject);
    if (CostumePurchaseTweenPresent(tween, gameObject, "position tween"))
        CostumePurchaseTweenRestart(*tween, duration, from, to);
}

// With a bare tween there is no owner to name, so a null one is logged as "no scene object". A
// literal `nullptr` argument does not compile, being ambiguous with the `GameObject` overload;
// pass a typed pointer.
void CostumePurchaseTweenHelper::PlayTweenAlpha(Engine::AlphaTween* tween, float duration, float from, float to) {
    if (CostumePurchaseTweenPresent(tween, nullptr, "alpha tween"))
        CostumePurchaseTweenRestart(*tween, duration, from, to);
}

void CostumePurchaseTweenHelper::PlayTweenScale(Engine::ScaleTween* tween, float duration, Engine::Vector3 from,
                                                Engine::Vector3 to) {
    if (CostumePurchaseTweenPresent(tween, nullptr, "scale tween"))
        CostumePurchaseTweenRestart(*tween, duration, from, to);
}

void CostumePurchaseTweenHelper::PlayTweenPosition(Engine::PositionTween* tween, float duration, Engine::Vector3 from,
                                                   Engine::Vector3 to) {
    if (CostumePurchaseTweenPresent(tween, nullptr, "position tween"))
        CostumePurchaseTweenRestart(*tween, duration, from, to);
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
