/*
 * Shared logic of the offer-set screens, from small label and layout rules to two longer flows.
 * When the last product is claimed, the prize flow locks interaction, waits for the celebration,
 * gives the reward, claims the prize and unlocks again; the completion screen times its own exit
 * and reports it through Exited. The costume presenter keeps a list and an index, and each move
 * redraws the whole popup through its interface. Coroutines here hold their arguments by value and
 * check that their screen still exists after a wait.
 */
#include "store/offers/screens/OfferSetScreenParts.h"

#include <algorithm>
#include <exception>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

#include "engine/Debug.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferRewards.h"
#include "ui/widgets/GUIHelper.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Offers {

using Rewards::RewardModels::RewardSource;

std::string OfferSetClaimedCounter(const OfferSet& offerSet) {
    // The two numbers come from different lists: the count from the claimed flags, the total from
    // the products. Flags of true, false, false with three products give "1/3".
    const std::vector<bool> claimed = offerSet.Claimed();
    const auto count = std::count(claimed.begin(), claimed.end(), true);
    return std::to_string(count) + "/" + std::to_string(offerSet.Products().size());
}

std::optional<size_t> ChooseOfferSetItemLayout(const std::vector<size_t>& positionCounts,
                                               const std::vector<OfferFeature>& features) {
    const auto shown = static_cast<size_t>(
        std::count_if(features.begin(), features.end(), [](const OfferFeature& f) { return !f.IgnoreAddonVisually; }));
    // The order of the layouts matters, since the first that fits wins and not the tightest: for
    // two shown features, counts of 1, 2, 4 give index 1, but 4, 2 give index 0. When even the
    // largest is too small there is no layout.
    for (size_t i = 0; i < positionCounts.size(); ++i)
        if (positionCounts[i] >= shown) return i;
    return std::nullopt;
}

// ---- greyed look ----

void OfferWidgetColours::Record(const Engine::GameObject& root) {
    // The two lists are parallel, entry i of one belonging to entry i of the other. Recording
    // again replaces both, so it must happen before Grey, or grey would be stored as the original
    // colour.
    m_widgets.clear();
    m_colours.clear();
    for (auto* widget : root.GetComponentsInChildren<Engine::Widgets::Widget>(true)) {
        m_widgets.emplace_back(widget);
        m_colours.push_back(widget->Color());
    }
}

void OfferWidgetColours::Grey(const Engine::GameObject& root) {
    for (auto* widget : root.GetComponentsInChildren<Engine::Widgets::Widget>(true)) widget->SetColor(GREYED);
}

void OfferWidgetColours::Restore() const {
    for (size_t i = 0; i < m_widgets.size(); ++i)
        if (m_widgets[i]) m_widgets[i]->SetColor(m_colours[i]);
}

// ---- celebration ----

void GUIOfferSetPrizeCompletionScreen::Init(
    const std::string& titleKey, const std::string& messageKey, std::function<std::string(const std::string&)> localize,
    std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> delay) {
    if (m_visualBirdFlock) m_visualBirdFlock->Init(FLOCK_RENDER_QUEUE, false, "", false, false, false, true);
    const auto text = [&localize](const std::string& key, const char* fallback) {
        const std::string chosen = key.empty() ? std::string(fallback) : key;
        return localize ? localize(chosen) : chosen;
    };
    if (m_titleLabel) m_titleLabel->SetText(text(titleKey, DEFAULT_TITLE_KEY));
    if (m_messageLabel) m_messageLabel->SetText(text(messageKey, DEFAULT_MESSAGE_KEY));
    // Neither this task nor the confetti one is awaited: they run beside the screen, and OnDestroy
    // cancels them. Each coroutine has its own copy of the delay function, because Init's
    // parameter is gone by the time they resume.
    Runtime::Task<void> wait = WaitThenExit(delay);
    (void)wait;
    if (m_playTween) m_playTween->Play(true);
    Audio::AudioManagerPort::PostEvent(WHOOSH_SOUND);
    Runtime::Task<void> confetti = ConfettiAfterAWhile(std::move(delay));
    (void)confetti;
}

Runtime::Task<void> GUIOfferSetPrizeCompletionScreen::ConfettiAfterAWhile(
    std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> delay) {
    Engine::Ref<GUIOfferSetPrizeCompletionScreen> self(this);
    try {
        if (delay) co_await delay(CONFETTI_DELAY_SECONDS, m_cancellation.Token());
    } catch (const Runtime::OperationCanceledException&) {
        co_return;
    }
    // A delay can also end without a cancellation after the screen has gone, so the reference is
    // checked before the sound.
    if (self) Audio::AudioManagerPort::PostEvent(CONFETTI_SOUND);
}

Runtime::Task<void> GUIOfferSetPrizeCompletionScreen::WaitThenExit(
    std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> delay) {
    Engine::Ref<GUIOfferSetPrizeCompletionScreen> self(this);
    try {
        if (delay) co_await delay(m_waitTime, m_cancellation.Token());
    } catch (const Runtime::OperationCanceledException&) {
        co_return;
    }
    // Members are touched again from here on, which is allowed only while the screen exists.
    if (!self) co_return;
    Engine::PlayTween* tween = m_playTween.Get();
    if (tween != nullptr) tween->Play(false);
    Audio::AudioManagerPort::PostEvent(WHOOSH_SOUND);
    // It goes once the longest tween of its group has played back.
    const float outro =
        tween != nullptr ? UI::GUIHelper::FindLongestTweenDurationInChildren(GameObject(), tween->TweenGroup()) : 0.0f;
    // Without a tween the outro is 0 and the exit follows at once. With the default wait of 3 s
    // and a longest tween of 0.4 s, Exited is called about 3.4 s after the start.
    if (outro > 0.0f && delay) {
        try {
            co_await delay(outro, m_cancellation.Token());
        } catch (const Runtime::OperationCanceledException&) {
            co_return;
        }
        if (!self) co_return;
    }
    if (Exited) {
        // The owner may destroy the screen from its callback; take the callback first.
        std::function<void()> exited = Exited;
        exited();
    }
    // The callback may have destroyed the screen, hence another check. Deactivating comes last, so
    // the owner's callback still finds the screen active.
    if (self) GameObject()->SetActive(false);
}

void GUIOfferSetPrizeCompletionScreen::OnDestroy() {
    // Cancelling makes a pending delay that honours the token throw, and both coroutines then
    // return without touching the screen.
    m_cancellation.Cancel();
    KXBehaviour::OnDestroy();
}

// ---- prize ----

bool OfferSetPrizeFlow::PrizeDue(const OfferSet& offerSet) {
    const std::vector<bool> claimed = offerSet.Claimed();
    // all_of is true for an empty list, so without the first test a set with no products to claim
    // would count as complete.
    return !claimed.empty() && std::all_of(claimed.begin(), claimed.end(), [](bool c) { return c; }) &&
           !offerSet.IsPrizeClaimed();
}

Rewards::RewardPtr OfferSetPrizeFlow::CreatePrize(const OfferSetTemplate& offerTemplate,
                                                  Rewards::IRewardFactory& factory) {
    return factory.CreateReward(
        Rewards::ToRewardData(OfferFeatureRewardConverter::ConvertToRewardConfiguration(offerTemplate.CompletionPrize)),
        RewardSource::OfferSetBonus);
}

// The set is passed as a shared pointer by value, which keeps it alive across the waits below,
// even if the caller lets go of it.
Runtime::Task<void> OfferSetPrizeFlow::RunIfDue(std::shared_ptr<OfferSet> offerSet, Services services) {
    if (!offerSet || !offerSet->Template() || !PrizeDue(*offerSet)) co_return;
    if (services.SetInteractionAllowed) services.SetInteractionAllowed(false);
    const OfferSetTemplate& offerTemplate = *offerSet->Template();
    if (services.Celebrate)
        co_await services.Celebrate(offerTemplate.OfferPrizeWinningTitleLocalization,
                                    offerTemplate.OfferPrizeWinningMessageLocalization);
    Rewards::RewardPtr prize =
        services.RewardFactory ? CreatePrize(offerTemplate, *services.RewardFactory) : Rewards::RewardPtr{};
    if (prize && services.RewardSystem) {
        Rewards::RewardList prizes;
        prizes.push_back(prize);
        Rewards::RewardCallbackData callbacks;
        co_await services.RewardSystem->GiveRewardsAsync(std::move(prizes), RewardSource::OfferSetBonus,
                                                         std::move(callbacks), -1, nullptr, true);
    }
    // The claim waits until the reward call has completed, and the counter is redrawn after it
    // because its look depends on the claimed state.
    if (services.Controller) services.Controller->ClaimOfferSetPrize(*offerSet);
    if (services.RedrawCounter) services.RedrawCounter();
    if (services.SetInteractionAllowed) services.SetInteractionAllowed(true);
}

// ---- costume info ----

GUIOfferSetCostumeInfoPresenter::GUIOfferSetCostumeInfoPresenter(std::shared_ptr<IOfferSetCostumeInfoPopUp> popUp,
                                                                 NameOf nameOf, Evolution evolution)
    : m_popUp(std::move(popUp)), m_nameOf(std::move(nameOf)), m_evolution(std::move(evolution)) {
    // The other methods use the popup without a null test and rely on this check.
    if (!m_popUp) throw Runtime::ArgumentNullException("popUp");
}

void GUIOfferSetCostumeInfoPresenter::ShowBird(std::vector<Costumes::CostumePartId> allCostumes,
                                               const Costumes::CostumePartId& costumeToShow) {
    m_costumes = std::move(allCostumes);
    auto found = std::find(m_costumes.begin(), m_costumes.end(), costumeToShow);
    // -1 marks a hat outside the list. Next then goes to (-1 + 1) = 0, the first hat, and Previous
    // to the last one.
    m_index = found == m_costumes.end() ? -1 : static_cast<int32_t>(found - m_costumes.begin());
    m_popUp->SetNextPreviousButtonsActive(m_costumes.size() > 1);
    Show(costumeToShow);
}

void GUIOfferSetCostumeInfoPresenter::Next() {
    // An empty list would make the modulo below divide by zero.
    if (m_costumes.empty()) return;
    m_index = (m_index + 1) % static_cast<int32_t>(m_costumes.size());
    Show(m_costumes[m_index]);
}

void GUIOfferSetCostumeInfoPresenter::Previous() {
    if (m_costumes.empty()) return;
    const auto count = static_cast<int32_t>(m_costumes.size());
    // A branch instead of a modulo, since % keeps the sign in C++ and -1 % 3 is -1. With three
    // hats, index 0 and the -1 of an unlisted hat both lead to 2.
    m_index = m_index <= 0 ? count - 1 : m_index - 1;
    Show(m_costumes[m_index]);
}

void GUIOfferSetCostumeInfoPresenter::Show(const Costumes::CostumePartId& part) {
    m_popUp->CreateBird(part);
    // Without a name function the set id serves as the header.
    m_popUp->SetHeader(m_nameOf ? m_nameOf(part) : part.SetId);
    // A hat without tiers shows no stars or flock power; the previous hat's must not stay.
    const int32_t maxTier = m_evolution.MaxTier ? m_evolution.MaxTier(part) : 0;
    if (maxTier <= 0) {
        m_popUp->SetFlockPowerText("");
        m_popUp->DisplayStars(-1);
    } else {
        m_popUp->SetFlockPowerText(FlockPowerText(m_evolution.FlockPower ? m_evolution.FlockPower(part) : 0.0f));
        // A hat that has tiers but is not owned yet reports 0 and so shows the stars of the first
        // tier.
        m_popUp->DisplayStars(m_evolution.OwnedTier ? m_evolution.OwnedTier(part) : 0);
    }
    m_popUp->LoadCustomization(part);
}

std::string GUIOfferSetCostumeInfoPresenter::FlockPowerText(float flockPower) {
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot whatever the global locale is. Six
    // significant digits in the default format drop trailing zeros, so 1.50 becomes "1.5" and 2.0
    // becomes "2".
    text.imbue(std::locale::classic());
    text << std::setprecision(6) << flockPower;
    return text.str();
}

void StepOfferTimeLeftLabel(Engine::Widgets::Label* label, const OfferSet& offerSet, Runtime::TimeSpan& lastTimeLeft,
                            bool (*needsRewrite)(Runtime::TimeSpan, Runtime::TimeSpan),
                            const std::function<std::string(const std::string&)>& localize) {
    static constexpr const char* TIME_LEFT_KEY = "Daily-Quests-Popup-Time-Left";
    static constexpr const char* TIMES_UP_KEY = "Early-Bird-Offer-Popup-Times-Up";
    if (label == nullptr) return;
    if (offerSet.IsPrizeClaimed()) {
        label->GameObject()->SetActive(false);
        return;
    }
    const Runtime::TimeSpan timeLeft = offerSet.TimeLeft();
    if (timeLeft > Runtime::TimeSpan::Zero()) {
        // The first-step test comes first, so needsRewrite is never handed the MaxValue marker.
        // Both needsRewrite and localize are called without a null test and must be set.
        if (lastTimeLeft == Runtime::TimeSpan::MaxValue() || needsRewrite(lastTimeLeft, timeLeft))
            label->SetText(localize(TIME_LEFT_KEY) + " " + UI::GUIHelper::GetDesignedStringForOffer(timeLeft));
    } else if (lastTimeLeft >= Runtime::TimeSpan::Zero()) {
        label->SetText(localize(TIMES_UP_KEY));
    }
    // Storing the value is what ends the "times up" branch: a set already expired at the first
    // step passes with MaxValue, and the negative time kept here stops the next step from writing
    // again.
    lastTimeLeft = timeLeft;
}

void RaiseCloseOnce(bool& raised, Runtime::Event<>& onClose) {
    if (raised) return;
    // The flag is set before raising, so a handler that leads back here returns at once instead of
    // raising the event a second time.
    raised = true;
    onClose.Raise();
}

}  // namespace Brask::Tezra::Offers
