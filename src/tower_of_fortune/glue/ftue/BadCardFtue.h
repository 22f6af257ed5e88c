#pragma once
// The two first-time tutorials of the bad-card popup and the provider that hands each out once.
// The first pig ever: the advisor explains, the player gets free gems worth one continue as a
// gift and is led to the continue button. The second pig: the advisor speaks and a pointer shows
// a button for three seconds. A tutorial's flag is set in the director's store when it is handed
// out, before it runs, so an interrupted tutorial is not repeated.
//
// The toolkit is not owned: whoever made it disposes of it once the tutorial has ended.
//
// Main thread only; the tutorials are tasks continued on the main thread.

#include <cstdint>
#include <memory>

#include "commons/persistence/IRepository.h"
#include "rewards/core/RewardData.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::UI::Tutorial {
class ITutorialToolkit;
}

namespace Brask::Tezra::RezidEdUrereru::Ftue {

// The popup button a tutorial is about and the continue price it gives away.
class IBadCardViewItemsProvider {
public:
    virtual ~IBadCardViewItemsProvider() = default;
    virtual Tezra::UI::GUI::Button* Button() const = 0;
    virtual int32_t ContinuePrice() const = 0;
};

class BadCardViewItemsProvider final : public IBadCardViewItemsProvider {
public:
    BadCardViewItemsProvider() = default;
    BadCardViewItemsProvider(Tezra::UI::GUI::Button* button, int32_t continuePrice)
        : m_button(button), m_continuePrice(continuePrice) {}

    Tezra::UI::GUI::Button* Button() const override { return m_button; }
    void SetButton(Tezra::UI::GUI::Button* button) { m_button = button; }
    int32_t ContinuePrice() const override { return m_continuePrice; }
    void SetContinuePrice(int32_t price) { m_continuePrice = price; }

private:
    Tezra::UI::GUI::Button* m_button = nullptr;
    int32_t m_continuePrice = 0;
};

class IBadCardFtue {
public:
    virtual ~IBadCardFtue() = default;
    virtual Runtime::Task<void> Execute() = 0;
};

// What the tutorials speak and give through; the localisation is a fresh adapter when none.
struct BadCardFtueServices {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
};

class BadCardFreeGemFtue final : public IBadCardFtue {
public:
    static constexpr const char* ADVISOR_MESSAGE_KEY = "TOF-FTUE-Advisory-Bird";
    static constexpr float DARKENATOR_END_VALUE = 0.8f;

    BadCardFreeGemFtue(std::shared_ptr<IBadCardViewItemsProvider> viewItemsProvider,
                       Tezra::UI::Tutorial::ITutorialToolkit* toolkit, BadCardFtueServices services);

    // {"Amount": the continue price, "RewardType": "HardCurrency"}.
    Rewards::RewardData CreateGemConfiguration() const;
    // Explains, hands out the gift (source GiftReward), then waits for the button under a pointer.
    Runtime::Task<void> Execute() override;

private:
    std::shared_ptr<IBadCardViewItemsProvider> m_viewItemsProvider;
    Tezra::UI::Tutorial::ITutorialToolkit* m_toolkit = nullptr;
    BadCardFtueServices m_services;
};

class BadCardWatchAdFtue final : public IBadCardFtue {
public:
    static constexpr const char* ADVISOR_MESSAGE_KEY = "TOF-FTUE-Advisory-Bird";
    static constexpr int32_t POINTER_MILLISECONDS = 3000;

    BadCardWatchAdFtue(std::shared_ptr<IBadCardViewItemsProvider> viewItemsProvider,
                       Tezra::UI::Tutorial::ITutorialToolkit* toolkit,
                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = nullptr);

    // The message on the left and the pointer on the provider's button (none without a button)
    // for three seconds, interaction locked meanwhile.
    Runtime::Task<void> Execute() override;

private:
    std::shared_ptr<IBadCardViewItemsProvider> m_viewItemsProvider;
    Tezra::UI::Tutorial::ITutorialToolkit* m_toolkit = nullptr;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class IBadCardFtueProvider {
public:
    virtual ~IBadCardFtueProvider() = default;
    virtual bool IsThereFtuePending() = 0;
    // The next tutorial, its flag set; null once both were handed out.
    virtual std::shared_ptr<IBadCardFtue> GetNextFtue() = 0;
};

class BadCardFtueProvider final : public IBadCardFtueProvider {
public:
    static constexpr const char* FREE_GEMS_FLAG = "hasSeenTofFreeGemsTutorial";
    static constexpr const char* WATCH_AD_FLAG = "hasSeenTofWatchAdTutorial";

    BadCardFtueProvider(std::shared_ptr<Tezra::Commons::Repositories::IRepository<bool>> director,
                        Tezra::UI::Tutorial::ITutorialToolkit* toolkit,
                        std::shared_ptr<IBadCardViewItemsProvider> freeGemsViewItemsProvider,
                        std::shared_ptr<IBadCardViewItemsProvider> watchAdViewItemsProvider,
                        BadCardFtueServices services);

    bool IsThereFtuePending() override;
    std::shared_ptr<IBadCardFtue> GetNextFtue() override;

private:
    std::shared_ptr<Tezra::Commons::Repositories::IRepository<bool>> m_director;
    Tezra::UI::Tutorial::ITutorialToolkit* m_toolkit = nullptr;
    std::shared_ptr<IBadCardViewItemsProvider> m_freeGemsViewItemsProvider;
    std::shared_ptr<IBadCardViewItemsProvider> m_watchAdViewItemsProvider;
    BadCardFtueServices m_services;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Ftue
