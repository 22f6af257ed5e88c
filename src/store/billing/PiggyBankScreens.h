#pragma once
// The piggy bank's button and popup presenters over their view contracts.
//
// The popup hands out the purchase's delivery from the purchase ledger when the store reports a
// success (the gems animated are the ones credited); a pending purchase is told by the advisor
// and leaves buying disabled until the popup closes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Event.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
enum class PurchaseStatus : int32_t;
}

namespace Brask::Tezra::PiggyBank {
class IPiggyBankController;
}

namespace Brask::Tezra::PiggyBank::UI {

struct LocaKeys {
    static constexpr const char* Header = "Piggy-Bank-Title";
    static constexpr const char* DescriptionLocked = "Piggy-Bank-Locked-Description2";
    static constexpr const char* DescriptionPurchasable = "Piggy-Bank-Description";
    static constexpr const char* DescriptionFull = "Piggy-Bank-Full-Description";
    static constexpr const char* Feed = "Piggy-Bank-Feed";
    static constexpr const char* Full = "Piggy-Bank-Full";
    static constexpr const char* MaxGems = "Piggy-Bank-Max";
    static constexpr const char* PurchaseFailed = "Purchase-Failed";
    static constexpr const char* PurchasePending = "Purchase-Pending";
};

class IPiggyBankButtonPresenter;

class IButtonView {
public:
    virtual ~IButtonView() = default;
    virtual void UpdateGemsLabel(const std::string& text) = 0;
    virtual void UpdateProgressBar(float fill) = 0;
    virtual void ToggleFullAnimation(bool on) = 0;
    virtual void ToggleNotificationBadge(bool on) = 0;
    virtual void SetHidden() = 0;
};

class IPiggyBankPopupView {
public:
    virtual ~IPiggyBankPopupView() = default;
    virtual void SetSpeechBubbleFeed(const std::string& message, const std::string& starConversion,
                                     const std::string& gemConversion) = 0;
    virtual void SetSpeechBubbleFull(const std::string& message) = 0;
    virtual void SetProgressMeter(const std::string& collectedGems, float progress, float amountContainerPosY,
                                  float thresholdLinePosY) = 0;
    virtual void SetMiscTexts(const std::string& header, const std::string& description,
                              const std::string& maxGems) = 0;
    virtual void SetGemPilesEmpty() = 0;
    virtual void SetGemPilesFillingUp() = 0;
    virtual void SetGemPilesFull() = 0;
    virtual void TriggerBankEmptyAnimation() = 0;
    virtual void TriggerBankFillingUpAnimation() = 0;
    virtual void TriggerBankFullAnimation() = 0;
    virtual void TriggerPurchaseAnimationAndClose(int32_t gems) = 0;
    virtual void SetPurchaseButtonEnabled(bool enabled) = 0;
    virtual void SetAdvisorText(const std::string& text, float duration) = 0;
    virtual void SetPriceLabel(const std::string& price) = 0;
    virtual void SetAnalyticsParameters(const std::string& identifier, const std::string& location) = 0;
};

class IPiggyBankPopupPresenter {
public:
    virtual ~IPiggyBankPopupPresenter() = default;
    virtual void Initialize(IPiggyBankPopupView& view) = 0;
    virtual void OnPressedPurchaseButton() = 0;
};

class IPiggyBankButtonPresenter {
public:
    virtual ~IPiggyBankButtonPresenter() = default;
    virtual void OnIconPressed() = 0;
    virtual void Initialize(IButtonView& view) = 0;
};

class PopupPresenter final : public IPiggyBankPopupPresenter {
public:
    enum class VisualState : int32_t { EmptyBank = 0, FillingUp = 1, Full = 2 };

    static constexpr float FailedAdvisorSeconds = 1.5f;
    static constexpr float PendingAdvisorSeconds = 3.0f;

    // `claimDelivery` hands out the purchase ledger's unshown delivery of the bank's product and
    // answers its gems. ArgumentNullException for a missing argument.
    PopupPresenter(std::shared_ptr<IPiggyBankController> controller,
                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                   std::function<int32_t()> claimDelivery);
    ~PopupPresenter() override;
    PopupPresenter(const PopupPresenter&) = delete;
    PopupPresenter& operator=(const PopupPresenter&) = delete;

    void Initialize(IPiggyBankPopupView& view) override;
    void OnPressedPurchaseButton() override;
    // The view is going away: no more calls into it.
    void Dispose();

    static VisualState StateOf(int32_t collected, int32_t maximum);

private:
    void OnPurchaseComplete(Player::PurchaseStatus status, int32_t gems);

    std::shared_ptr<IPiggyBankController> m_controller;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::function<int32_t()> m_claimDelivery;
    IPiggyBankPopupView* m_view = nullptr;
    Runtime::Connection m_purchaseComplete;
};

class PiggyBankButtonPresenter final : public IPiggyBankButtonPresenter {
public:
    // `openPopup` shows the piggy bank popup on the full-screen popup stack.
    // ArgumentNullException for a missing argument.
    PiggyBankButtonPresenter(std::shared_ptr<IPiggyBankController> controller, std::function<void()> openPopup);
    ~PiggyBankButtonPresenter() override;
    PiggyBankButtonPresenter(const PiggyBankButtonPresenter&) = delete;
    PiggyBankButtonPresenter& operator=(const PiggyBankButtonPresenter&) = delete;

    void OnIconPressed() override;
    void Initialize(IButtonView& view) override;
    void Dispose();

private:
    void UpdateProgress();
    void OnPurchaseComplete(Player::PurchaseStatus status, int32_t gems);

    std::shared_ptr<IPiggyBankController> m_controller;
    std::function<void()> m_openPopup;
    IButtonView* m_view = nullptr;
    Runtime::Connection m_purchaseComplete;
};

}  // namespace Brask::Tezra::PiggyBank::UI
