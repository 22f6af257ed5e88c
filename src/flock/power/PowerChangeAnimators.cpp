/*
 * Runs two timed coroutines that play an opening of their own and then the flock row animation
 * inherited from the base class. Both prepare the row, fade the darkening in, show the number
 * changing, bring up the flock, and finally fade out and deactivate the row. Services that were
 * not supplied are fetched from the service locator on use, with a fallback value when there is
 * none. Scene references are checked where they are used, because objects can disappear while a
 * coroutine waits.
 */
#include "flock/power/PowerChangeAnimators.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "flock/ports/pet/HatchlingVisuals.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/ports/audio/SetCompletedAudioEvent.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "ui/widgets/GUIHelper.h"
#include "ui/widgets/RewardIcons.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

using GameServer::Common::Models::Hatchlings::HatchlingState;

// Both sequences use this for the darkening: true fades it in, false fades it out, and a missing
// tween is skipped.
void Play(const Engine::Ref<Engine::PlayTween>& tween, bool forward) {
    if (Engine::PlayTween* target = tween.Get()) target->Play(forward);
}

}  // namespace

// --- the pet bird ---

void GUIHatchlingPowerChangeAnimator::Awake() {
    GUIFlockpowerChangeAnimator::Awake();
    // Records the resting place before a run moves the object; the fly-in ends here and the
    // celebration plays here.
    if (Engine::GameObject* visuals = m_hatchlingVisuals.Get())
        m_hatchlingStartPos = visuals->Transform()->LocalPosition();
}

int32_t GUIHatchlingPowerChangeAnimator::CurrentMultiplier() {
    // A provider that is found is kept. If none is found the member stays null, so the next call
    // looks again.
    if (!m_services.Hatchling)
        m_services.Hatchling = ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::Service();
    // Without a provider the multiplier counts as 0.
    return m_services.Hatchling ? m_services.Hatchling->HatchlingScoreMultiplier() : 0;
}

bool GUIHatchlingPowerChangeAnimator::HatchlingGetsFever() {
    if (!m_services.Hatchling)
        m_services.Hatchling = ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::Service();
    return m_services.Hatchling && m_services.Hatchling->IsGettingFeverMultiplier();
}

void GUIHatchlingPowerChangeAnimator::PrepareHatchling(int32_t level, int32_t change, bool increase) {
    const bool fever = HatchlingGetsFever();
    const int32_t multiplier = CurrentMultiplier();
    if (Engine::GameObject* visuals = m_hatchlingVisuals.Get()) {
        Engine::Transform* transform = visuals->Transform();
        // Moved up by the travel distance before it is activated, so the fly-in starts from above:
        // from a height of 0 it starts at 700.
        transform->SetLocalPosition(transform->LocalPosition() + Engine::Vector3::Up() * m_hatchlingTravelDistance);
        visuals->SetActive(true);
        if (auto* handler = visuals->GetComponent<Hatchlings::IHatchlingVisualsHandler>())
            handler->SetVisuals(increase ? HatchlingState::Fed : HatchlingState::Sad, level, true, fever);
    }
    // The number first shows the old multiplier. On a gain the provider already has the new one:
    // with 5 now and a change of 2 it shows 3, and a newly hatched bird, whose change equals its
    // multiplier, shows 0. On a loss the size of the change is the old value, so -4 shows 4.
    if (Engine::Widgets::Label* number = m_levelNumber.Get())
        number->SetText(std::to_string(increase ? multiplier - change : std::abs(change)));
    // Uses the same fever reading as the visuals above, so the icon and the bird agree.
    if (Engine::Widgets::Sprite* sprite = m_powerSprite.Get())
        sprite->SetSpriteName(UI::BirdPowerIconSpriteHelper::GetSpriteName(fever));
}

// Takes about 2.83 s: 1 s for the arrival, 0.5 s for the number, 1 s for the row and 0.33 s for
// the flight out, which is left out when there are no visuals.
Engine::Routine GUIHatchlingPowerChangeAnimator::PlayHatchlingChangeSequence(int32_t deltaScoreMultiplier,
                                                                             int32_t level) {
    PrepareFlock();
    // A change of 0 counts as a decrease, with the sad bird and the matching sound.
    const bool increase = deltaScoreMultiplier > 0;
    PrepareHatchling(level, deltaScoreMultiplier, increase);
    Play(m_darkenatorFade, true);
    // The 0.5 s flight fits inside the 1 s wait below, so the bird has settled before its number
    // changes.
    if (Engine::GameObject* visuals = m_hatchlingVisuals.Get()) {
        Engine::Tweening::Tweens::LocalMove(visuals->Transform(), m_hatchlingStartPos, kFlyInSeconds)
            .SetEase(Engine::Tweening::Ease::OutCirc);
    }
    BringUpTheFlock(deltaScoreMultiplier, true);
    co_yield Engine::WaitForSeconds(1.0f);

    if (Engine::Widgets::Label* number = m_levelNumber.Get()) {
        // On a gain the new multiplier is read from the provider; on a loss the bird is gone, so 0
        // is written directly.
        number->SetText(increase ? std::to_string(CurrentMultiplier()) : "0");
        PunchScale(number->Transform(), kNumberPunch, kNumberPunchSeconds);
        // Started beside this sequence, not awaited, so the change label moves while the timing
        // here goes on.
        StartCoroutine(ChangeLabelSequence(m_changeLabel, number->Transform()->Position(), deltaScoreMultiplier, true,
                                           1.0f, 1.0f, true));
    }
    co_yield Engine::WaitForSeconds(0.5f);

    // Not awaited, so the celebration and the sound start together with the row's own animation.
    StartCoroutine(FlockpowerChangeSequence());
    if (increase) {
        if (UI::CelebrateEffect* celebration = m_celebrateEffect.Get())
            celebration->Celebrate(m_hatchlingStartPos, true);
        SendAudio("Confetti");
    } else {
        SendAudio("Decrease");
    }
    co_yield Engine::WaitForSeconds(1.0f);

    SendAudio("WhooshMid");
    if (Engine::GameObject* visuals = m_hatchlingVisuals.Get()) {
        Engine::Transform* transform = visuals->Transform();
        // Only the height is animated; x and z are read again at each step and written back
        // unchanged. The end value is a local height, not an offset from the resting place.
        Engine::Tweening::Tween flyOut =
            Engine::Tweening::Tweens::To([transform] { return transform->LocalPosition().y; },
                                         [transform](float y) {
                                             Engine::Vector3 local = transform->LocalPosition();
                                             local.y = y;
                                             transform->SetLocalPosition(local);
                                         },
                                         m_hatchlingTravelDistance, kFlyOutSeconds);
        // The link ends the tween together with the visuals object, which matters because the
        // functions above hold a bare transform pointer.
        flyOut.SetEase(Engine::Tweening::Ease::InCirc).SetLink(visuals);
        auto flying = [flyOut] { return flyOut.IsActive(); };
        co_yield Engine::WaitWhile(flying);
    }

    // Looked up again, since the object may have gone during the flight. It is hidden only after
    // the flight has ended.
    if (Engine::GameObject* visuals = m_hatchlingVisuals.Get()) visuals->SetActive(false);
    // The fade out is started but not waited for, so the routine ends while it may still be
    // running.
    Play(m_darkenatorFade, false);
    DeactivateFlock();
}

// --- the slingshot ---

std::string GUISlingshotLevelupAnimator::Localized(const std::string& key) {
    // The adapter is cached here, and PrepareSlingshot later uses the cached member for its
    // formatting. Without an adapter the key itself is returned.
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return m_services.Localization ? m_services.Localization->Get(key) : key;
}

int32_t GUISlingshotLevelupAnimator::SlingshotLevel() {
    if (!m_services.Slingshot) m_services.Slingshot = ::ServiceLocator<Player::ISlingshotController>::Service();
    return m_services.Slingshot ? m_services.Slingshot->SlingshotLevel() : 0;
}

void GUISlingshotLevelupAnimator::SendSetCompletedAudio(const std::string& eventName) {
    // Held in a local, unlike the other services, so a manager from the locator is looked up for
    // each sound. Without one the sound is skipped.
    std::shared_ptr<GameStates::IEventManager> events =
        m_services.Events ? m_services.Events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(Audio::SetCompletedAudioEventArgs{eventName});
}

void GUISlingshotLevelupAnimator::PrepareSlingshot() {
    Engine::Widgets::Label* label = m_levelUpLabel.Get();
    if (label == nullptr) return;
    std::string tier;
    try {
        // The name is looked up one above the slingshot level: level 3 asks for card level 4. If
        // the lookup throws, the error is logged and the tier stays empty, so the upgrade
        // animation still plays.
        tier = Localized(Flock::CardsConfiguration::GetCardLevelLocalizationKey(SlingshotLevel() + 1));
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The slingshot level has no card level name: " + error.Message());
    }
    // Without an adapter there is nothing to put the tier into, so the label shows the bare key.
    if (!m_services.Localization) {
        label->SetText(kLevelUpKey);
        return;
    }
    const std::vector<Runtime::FormatArg> arguments{Runtime::FormatArg(tier)};
    label->SetText(m_services.Localization->Format(kLevelUpKey, arguments));
}

Engine::Routine GUISlingshotLevelupAnimator::PlayUpgradeSequence(SlingshotUpgradeType slingshotUpgradeType) {
    // Clears away a banner left from before, so that it does not show while the screen darkens.
    if (Run::GUIFlairBanner* banner = m_flairBanner.Get()) banner->Hide();
    PrepareSlingshot();
    PrepareFlock();
    Play(m_darkenatorFade, true);
    // The wait below lasts as long as the longest tween under the fade object, so the banner comes
    // up on a fully darkened screen. Without a fade the wait is 0.
    Engine::PlayTween* fade = m_darkenatorFade.Get();
    co_yield Engine::WaitForSeconds(
        fade != nullptr ? UI::GUIHelper::FindLongestTweenDurationInChildren(fade->GameObject()) : 0.0f);

    // Awaited, so the banner's whole display time passes before the level label's timing begins.
    co_yield HatsetCompleteFlair(slingshotUpgradeType);
    co_yield Engine::WaitForSeconds(SLINGSHOT_PUNCH_TIMING);

    if (Engine::Tweener* tween = m_levelUpLabelTween.Get()) tween->PlayForward();
    // The new number, the level label and the change label all start at this moment, 2.4 s after
    // the banner's time is over.
    if (Engine::Widgets::Label* number = m_levelNumber.Get()) number->SetText(std::to_string(SlingshotLevel()));
    if (Engine::Widgets::Label* change = m_changeLabel.Get()) {
        StartCoroutine(ChangeLabelSequence(m_changeLabel, change->Transform()->Position(), LEVELUP_CHANGE, false, 1.0f,
                                           1.0f, true));
    }
    // Waits out the rest of the 5 s: 5.0 - 2.4 leaves 2.6 s.
    co_yield Engine::WaitForSeconds(SLINGSHOT_ANIM_DURATION - SLINGSHOT_PUNCH_TIMING);

    if (Engine::Tweener* tween = m_levelUpLabelTween.Get()) tween->PlayReverse();
    BringUpTheFlock(LEVELUP_CHANGE, false);
    co_yield Engine::WaitForSeconds(1.0f);

    // Awaited, unlike in the pet bird's sequence: the closing sound and the fade out come only
    // after the row has finished.
    co_yield FlockpowerChangeSequence();

    SendSetCompletedAudio("Clear");
    Play(m_darkenatorFade, false);
    DeactivateFlock();
}

Engine::Routine GUISlingshotLevelupAnimator::HatsetCompleteFlair(SlingshotUpgradeType slingshotUpgradeType) {
    Run::GUIFlairBanner* banner = m_flairBanner.Get();
    // Read before the wait, so the length holds even if the banner goes away meanwhile. Without a
    // banner it is 0 and the sound still plays.
    const float showTime = banner != nullptr ? banner->Duration() : 0.0f;
    if (banner != nullptr) {
        // A value other than SetUpgraded gets the completed title.
        banner->Show(Localized(slingshotUpgradeType == SlingshotUpgradeType::SetUpgraded ? SET_UPGRADED_KEY
                                                                                         : SET_COMPLETED_KEY));
    }
    SendSetCompletedAudio("SetComplete");
    co_yield Engine::WaitForSeconds(showTime);
}

}  // namespace Brask::Tezra::BuildYourDeck
