/*
 * Plays the two bad-card tutorials as step-by-step coroutines over a shared toolkit. The provider
 * picks the next tutorial from two stored flags and builds it with the view items and services it
 * holds; the caller then awaits Execute. Both tutorials lock interaction while they speak and
 * unlock it at the end, so an edit must keep lock and unlock paired on each path. The button and
 * price are read from the view-items provider while a tutorial runs, not when it is built.
 */
#include "tower_of_fortune/glue/ftue/BadCardFtue.h"

#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/Delay.h"
#include "ui/core/Button.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::RezidEdUrereru::Ftue {

namespace {

// Gives the tutorials an adapter in any case, so they can call Get without a null test.
std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> OrFresh(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
    if (localization) return localization;
    return std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

// Lets a missing button become a missing transform instead of a null dereference.
Engine::Transform* TransformOf(Tezra::UI::GUI::Button* button) { return button ? button->Transform() : nullptr; }

}  // namespace

BadCardFreeGemFtue::BadCardFreeGemFtue(std::shared_ptr<IBadCardViewItemsProvider> viewItemsProvider,
                                       Tezra::UI::Tutorial::ITutorialToolkit* toolkit, BadCardFtueServices services)
    : m_viewItemsProvider(std::move(viewItemsProvider)), m_toolkit(toolkit), m_services(std::move(services)) {
    // The member is moved out and assigned back: a given adapter returns unchanged, a null one is
    // replaced.
    m_services.Localization = OrFresh(std::move(m_services.Localization));
}

// The price is read at the moment of the call, so a price set on the provider after construction
// counts. A price of 30 gives an Amount of 30, which covers one continue.
Rewards::RewardData BadCardFreeGemFtue::CreateGemConfiguration() const {
    Rewards::RewardData data;
    data.insert_or_assign("Amount", Rewards::Box(static_cast<int32_t>(m_viewItemsProvider->ContinuePrice())));
    data.insert_or_assign("RewardType", Rewards::Box("HardCurrency"));
    return data;
}

// Runs in two locked stages with the gift between them: first the explanation under the dark
// overlay, then the pointer on the button. Each wait must finish before the next step, or the
// message, gift and pointer would overlap.
Runtime::Task<void> BadCardFreeGemFtue::Execute() {
    using GameServer::Common::Models::Rewards::RewardSource;
    m_toolkit->LockInteraction();
    Runtime::Task<bool> fadeIn = m_toolkit->FadeInDarkenatorAsync(DARKENATOR_END_VALUE);
    co_await fadeIn;
    m_toolkit->ShowMessage(m_services.Localization->Get(ADVISOR_MESSAGE_KEY), Tezra::UI::Tutorial::Side::Right);
    Runtime::Task<bool> tap = m_toolkit->WaitForScreenTapAsync();
    co_await tap;
    Runtime::Task<bool> fadeOut = m_toolkit->FadeOutDarkenatorAsync();
    co_await fadeOut;
    // Interaction is free again while the gift is handed out, since that wait lasts until the
    // reward system is done with it. The advisor's message stays up until the hand-out ends.
    m_toolkit->UnlockInteraction();

    Rewards::RewardPtr gift =
        m_services.RewardFactory->CreateReward(CreateGemConfiguration(), RewardSource::GiftReward);
    Rewards::RewardList gifts{gift};
    Runtime::Task<void> handout =
        m_services.RewardSystem->GiveRewardsAsync(std::move(gifts), RewardSource::GiftReward, {}, -1, nullptr, true);
    co_await handout;

    m_toolkit->HideMessage();
    m_toolkit->LockInteraction();
    // Fetched only after the gift, so a button set on the provider during the earlier waits is the
    // one pointed at.
    Tezra::UI::GUI::Button* button = m_viewItemsProvider->Button();
    m_toolkit->ShowPointer(TransformOf(button), 0.0f);
    std::vector<Tezra::UI::GUI::Button*> buttons;
    // Keeps a null pointer out of the list of buttons the toolkit waits for.
    if (button) buttons.push_back(button);
    Runtime::Task<bool> pressed = m_toolkit->WaitForInputAsync(std::move(buttons));
    co_await pressed;
    // Reached once the input wait ends; the pointer goes first, then the rest of the screen is
    // released.
    m_toolkit->HidePointer();
    m_toolkit->UnlockInteraction();
}

BadCardWatchAdFtue::BadCardWatchAdFtue(std::shared_ptr<IBadCardViewItemsProvider> viewItemsProvider,
                                       Tezra::UI::Tutorial::ITutorialToolkit* toolkit,
                                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_viewItemsProvider(std::move(viewItemsProvider)),
      m_toolkit(toolkit),
      m_localization(OrFresh(std::move(localization))) {}

// Ends by time alone and does not wait for a press. The message shows even when there is no button
// to point at.
Runtime::Task<void> BadCardWatchAdFtue::Execute() {
    m_toolkit->LockInteraction();
    m_toolkit->ShowMessage(m_localization->Get(ADVISOR_MESSAGE_KEY), Tezra::UI::Tutorial::Side::Left);
    if (Engine::Transform* target = TransformOf(m_viewItemsProvider->Button())) m_toolkit->ShowPointer(target, 0.0f);
    // The wait of 3000 milliseconds suspends this task without blocking the main thread, and the
    // message and pointer stay up for its length.
    Runtime::Task<void> wait = Runtime::Delay(POINTER_MILLISECONDS);
    co_await wait;
    m_toolkit->HidePointer();
    m_toolkit->HideMessage();
    m_toolkit->UnlockInteraction();
}

// The provider keeps one raw toolkit pointer and passes it to both tutorials, so the toolkit must
// outlive the provider's use and any tutorial still running.
BadCardFtueProvider::BadCardFtueProvider(std::shared_ptr<Commons::Repositories::IRepository<bool>> director,
                                         Tezra::UI::Tutorial::ITutorialToolkit* toolkit,
                                         std::shared_ptr<IBadCardViewItemsProvider> freeGemsViewItemsProvider,
                                         std::shared_ptr<IBadCardViewItemsProvider> watchAdViewItemsProvider,
                                         BadCardFtueServices services)
    : m_director(std::move(director)),
      m_toolkit(toolkit),
      m_freeGemsViewItemsProvider(std::move(freeGemsViewItemsProvider)),
      m_watchAdViewItemsProvider(std::move(watchAdViewItemsProvider)),
      m_services(std::move(services)) {}

// Only reads the flags, so it can be asked repeatedly without using up a tutorial.
bool BadCardFtueProvider::IsThereFtuePending() {
    return !m_director->GetValue(FREE_GEMS_FLAG) || !m_director->GetValue(WATCH_AD_FLAG);
}

// With both flags unset, the first call gives the free-gem tutorial, the second the watch-ad one
// and the third null. If only the free-gem flag is set, the first call already gives the watch-ad
// one. Asking for a tutorial spends it even if Execute is never called.
std::shared_ptr<IBadCardFtue> BadCardFtueProvider::GetNextFtue() {
    if (!m_director->GetValue(FREE_GEMS_FLAG)) {
        m_director->SetValue(FREE_GEMS_FLAG, true);
        return std::make_shared<BadCardFreeGemFtue>(m_freeGemsViewItemsProvider, m_toolkit, m_services);
    }
    if (!m_director->GetValue(WATCH_AD_FLAG)) {
        m_director->SetValue(WATCH_AD_FLAG, true);
        return std::make_shared<BadCardWatchAdFtue>(m_watchAdViewItemsProvider, m_toolkit, m_services.Localization);
    }
    return nullptr;
}

}  // namespace Brask::Tezra::RezidEdUrereru::Ftue
