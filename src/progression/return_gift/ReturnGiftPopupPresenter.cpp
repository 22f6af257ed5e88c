/*
 * Takes the returning-player popup from creation to close. The factory makes the hidden view and
 * its services, Create binds the view's callbacks, SetRewardsData fills m_rewards, ShowAsync opens
 * the popup, and the claim click grants m_rewards and closes it. The rewards must be set before
 * the claim, which grants whatever the list then holds. m_view, m_claiming and m_isClosed are
 * shared by the two coroutines and the destroyed callback, so they can change during an await and
 * are tested again afterwards.
 */
#include "progression/return_gift/ReturnGiftPopupPresenter.h"

#include <exception>
#include <limits>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "progression/return_gift/ReturnGiftPopupView.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Progression::ReturnGift {

namespace {

constexpr const char* kLogTag = "[ReturnGiftPopupPresenter] ";

std::string Describe(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Runtime::Exception*>(&error)) return own->Message();
    return error.what();
}

}  // namespace

// Stores the view but binds nothing; Create does that. The object must be owned by a shared_ptr,
// because both coroutines call shared_from_this, which throws otherwise.
ReturnGiftPopupPresenter::ReturnGiftPopupPresenter(IReturnGiftPopupView& view, Services services)
    : m_view(&view), m_services(std::move(services)) {}

std::shared_ptr<ReturnGiftPopupPresenter> ReturnGiftPopupPresenter::Create(IReturnGiftPopupView& view,
                                                                           Services services) {
    auto presenter = std::make_shared<ReturnGiftPopupPresenter>(view, std::move(services));
    // The callbacks hold the presenter weakly, so the view does not keep it alive, and a click
    // after it is gone completes at once.
    std::weak_ptr<ReturnGiftPopupPresenter> weak = presenter;
    view.SetButtonClaimListener([weak]() -> Runtime::Task<void> {
        if (auto self = weak.lock()) return self->OnViewButtonClaimClick();
        return Runtime::CompletedTask();
    });
    view.SetDestroyedListener([weak] {
        if (auto self = weak.lock()) {
            // m_view is a raw pointer, and this callback is what stops later code from using a
            // destroyed view.
            self->m_view = nullptr;
            // Gone without the claim's close: its unlimited advisor text must not outlive it.
            if (!self->m_isClosed) self->HideAdvisor();
            self->m_isClosed = true;
        }
    });
    return presenter;
}

void ReturnGiftPopupPresenter::SetRewardsData(const std::vector<ReturnGiftRewardDictionary>& rewardsData) {
    if (!m_services.RewardFactory) {
        Fail("there is no reward factory to build the gift with");
        return;
    }
    // Conversion and building share one try, and m_rewards is assigned only from a complete
    // result. One entry that throws therefore ends the whole gift instead of granting part of it.
    try {
        std::vector<Rewards::RewardData> data;
        data.reserve(rewardsData.size());
        for (const ReturnGiftRewardDictionary& entry : rewardsData) data.push_back(Rewards::ToRewardData(entry));
        m_rewards = m_services.RewardFactory->CreateRewards(
            data, GameServer::Common::Models::Rewards::RewardSource::GiftReward);
    } catch (const std::exception& error) {
        Fail("the gift's rewards cannot be built: " + Describe(error));
        return;
    }
    if (m_view != nullptr) m_view->SetRewards(m_rewards);
}

Runtime::Task<void> ReturnGiftPopupPresenter::ShowAsync() {
    // Holds the presenter alive across the await, since the caller may drop its own pointer while
    // the popup opens.
    std::shared_ptr<ReturnGiftPopupPresenter> self = shared_from_this();
    if (m_isClosed || m_view == nullptr) co_return;
    bool shown = false;
    std::string failure;
    try {
        shown = co_await m_view->ShowAsync();
    } catch (const std::exception& error) {
        failure = Describe(error);
    }
    if (!failure.empty()) {
        Fail("the popup could not be shown: " + failure);
        co_return;
    }
    // The popup may have been destroyed or claimed during the await. Both paths have already
    // hidden the advisor, and going on would bring up a line with no time limit that nothing hides
    // again.
    if (m_isClosed || m_claiming) co_return;
    if (!shown) {
        // Hidden before it finished opening: nothing waits on it any more.
        Engine::Debug::LogWarning(std::string(kLogTag) + "The popup closed before it was shown.");
        if (m_view != nullptr) m_view->Close();
        m_isClosed = true;
        co_return;
    }
    UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr;
    // The advisor is optional; the popup stays open and claimable without its line.
    if (advisor == nullptr) co_return;
    if (advisor->IsOnScreenOrEntering()) advisor->ManualHide(true);
    const std::string text = m_services.Localize ? m_services.Localize(AdvisorTextKey) : AdvisorTextKey;
    // An infinite duration means the text does not time out, which is why the claim, Fail and the
    // destroyed callback each call HideAdvisor.
    advisor->SetText(text, std::numeric_limits<float>::infinity(), UI::GUIAdvisorCharacter::Side::Right,
                     AdvisorCharacter);
}

// Asks for the advisor on each call instead of keeping a pointer, as it can be gone by the time
// the popup closes.
void ReturnGiftPopupPresenter::HideAdvisor() {
    if (UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr)
        advisor->ManualHide(true);
}

Runtime::Task<void> ReturnGiftPopupPresenter::OnViewButtonClaimClick() {
    std::shared_ptr<ReturnGiftPopupPresenter> self = shared_from_this();
    if (m_claiming || m_isClosed) co_return;
    // Set before the first await, so a second click during the grant returns at once. It is not
    // reset, so one presenter grants at most once.
    m_claiming = true;
    HideAdvisor();
    std::string failure;
    if (!m_services.RewardSystem) {
        failure = "there is no reward system";
    } else {
        try {
            co_await m_services.RewardSystem->GiveRewardsAsync(
                m_rewards, GameServer::Common::Models::Rewards::RewardSource::GiftReward, {}, ClaimRenderQueue, nullptr,
                true);
        } catch (const std::exception& error) {
            failure = Describe(error);
        }
    }
    if (!failure.empty()) {
        Fail("the gift could not be handed out: " + failure);
        co_return;
    }
    // The view may have been destroyed while the grant ran; the rewards are given by then and only
    // the flag is left to set.
    if (m_view != nullptr) {
        try {
            co_await m_view->BackAfterTweenAsync();
        } catch (const std::exception& error) {
            Fail("the popup's close failed: " + Describe(error));
            co_return;
        }
    }
    m_isClosed = true;
}

void ReturnGiftPopupPresenter::Fail(const std::string& what) {
    Engine::Debug::LogError(std::string(kLogTag) + "The returning-player gift ends: " + what + ".");
    HideAdvisor();
    // m_view is emptied before Close, so a second Fail does not close the view twice. An exception
    // from Close is logged and swallowed so that m_isClosed is still set; otherwise whoever polls
    // IsClosed would wait on.
    if (IReturnGiftPopupView* view = std::exchange(m_view, nullptr)) {
        try {
            view->Close();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(kLogTag) + "The popup could not be closed: " + Describe(error));
        }
    }
    m_isClosed = true;
}

std::shared_ptr<IReturnGiftPopupPresenter> ReturnGiftPopupPresenterFactory::Create() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "There is no popup stack to open the gift popup on.");
        return nullptr;
    }
    ReturnGiftPopupView* view = nullptr;
    try {
        view = stack->CreateAndInitButDontShow<ReturnGiftPopupView>();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The gift popup cannot be made: " + Describe(error));
    }
    // Covers both a null result and the exception logged above, which leaves view null.
    if (view == nullptr) return nullptr;
    ReturnGiftPopupPresenter::Services services;
    services.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    // The advisor lookup holds the UI core weakly, so a presenter does not prolong its life; once
    // the core is gone the lookup gives null and the advisor steps are skipped.
    std::weak_ptr<UI::IUICore> weakCore = core;
    services.Advisor = [weakCore]() -> UI::GUIAdvisorCharacter* {
        auto held = weakCore.lock();
        return held ? held->Advisor() : nullptr;
    };
    // With no localisation service Localize stays empty, and ShowAsync tests for that before
    // calling it.
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service())
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    return ReturnGiftPopupPresenter::Create(*view, std::move(services));
}

}  // namespace Brask::Tezra::Progression::ReturnGift
