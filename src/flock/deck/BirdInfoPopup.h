#pragma once
// The bird info popup: one bird at a time, with its card, art, texts and a panel of the four parts
// of its power (card, hat, slingshot, hatchling), stepping through a fixed list of birds that
// wraps at both ends; and the smaller bird power info popup the panel's button opens.
//
// The power panel is shown exactly when the bird the popup opened on is owned, for the popup's
// whole life. A step plays "BirdInfoTransistion" and changes the card at its "SwapBirdCard" event,
// the art and texts at "SwapBirdArt" and the power at "UpdateMultipliers".
//
// Main thread only. The launcher checks the bird against its list before anything is made.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/collections/CircularList.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::GameCard {
class ICardVisual;
}
namespace Brask::Tezra::Cards::Advice {
class IReadonlyLockedCardHandler;
}
namespace Brask::Tezra::BuildYourDeck {
class ICardRepository;
class IBirdPowerProvider;
class IBirdPowerProviderFactory;
}  // namespace Brask::Tezra::BuildYourDeck
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI::Components {
class IMappedItemListPresenter;
}

namespace Brask::Tezra::Flock {

class IBirdInfoPopupLauncher {
public:
    virtual ~IBirdInfoPopupLauncher() = default;
    // Ends when the popup is shown.
    virtual Runtime::Task<void> Launch(std::string initialBirdId) = 0;
};

// --- power labels ---

class IBirdPowerLabelView {
public:
    virtual ~IBirdPowerLabelView() = default;
    virtual void SetPower(int32_t power) = 0;
    virtual void SetBackgroundNormalVisible(bool visible) = 0;
    virtual void SetBackgroundBoostedVisible(bool visible) = 0;
};

class IBirdPowerLabelsView {
public:
    virtual ~IBirdPowerLabelsView() = default;
    virtual IBirdPowerLabelView& CardPowerView() = 0;
    virtual IBirdPowerLabelView& HatPowerView() = 0;
    virtual IBirdPowerLabelView& SlingshotPowerView() = 0;
    virtual IBirdPowerLabelView& HatchlingPowerView() = 0;
};

class IBirdPowerLabelPresenter {
public:
    virtual ~IBirdPowerLabelPresenter() = default;
    virtual void Update(const std::string& birdId) = 0;
};

// The provider's power, on the boosted background while the provider reports a boost.
class BirdPowerLabelPresenter final : public IBirdPowerLabelPresenter {
public:
    BirdPowerLabelPresenter(IBirdPowerLabelView& view, std::shared_ptr<BuildYourDeck::IBirdPowerProvider> provider);
    void Update(const std::string& birdId) override;

private:
    IBirdPowerLabelView& m_view;
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> m_provider;
};

class IBirdPowerLabelsPresenter {
public:
    virtual ~IBirdPowerLabelsPresenter() = default;
    virtual void SetBird(const std::string& birdId) = 0;
};

class BirdPowerLabelsPresenter final : public IBirdPowerLabelsPresenter {
public:
    explicit BirdPowerLabelsPresenter(std::vector<std::shared_ptr<IBirdPowerLabelPresenter>> labels);
    void SetBird(const std::string& birdId) override;

private:
    std::vector<std::shared_ptr<IBirdPowerLabelPresenter>> m_labels;
};

// Card, hat, slingshot and hatchling labels over the local player's providers with the bird
// fever applied.
class BirdPowerLabelsPresenterFactory {
public:
    explicit BirdPowerLabelsPresenterFactory(std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> providers);
    // The view must outlive the presenter.
    std::shared_ptr<IBirdPowerLabelsPresenter> Create(IBirdPowerLabelsView& view);

private:
    std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> m_providers;
};

// --- bird power info popup ---

class IBirdPowerInfoPopupPresenter {
public:
    virtual ~IBirdPowerInfoPopupPresenter() = default;
    // Ends when the popup is shown.
    virtual Runtime::Task<void> Show(std::string birdId) = 0;
    virtual Runtime::Task<void> WaitUntilClosed() = 0;
};

class IBirdPowerInfoPopupView {
public:
    virtual ~IBirdPowerInfoPopupView() = default;
    virtual IBirdPowerLabelsView& LabelsView() = 0;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> BackAfterTween() = 0;
    // Binds the popup's back action.
    virtual void SetBackHandler(std::function<Runtime::Task<void>()> handler) = 0;
};

class BirdPowerInfoPopupPresenter final : public IBirdPowerInfoPopupPresenter,
                                          public std::enable_shared_from_this<BirdPowerInfoPopupPresenter> {
public:
    BirdPowerInfoPopupPresenter(std::shared_ptr<IBirdPowerInfoPopupView> view,
                                std::shared_ptr<IBirdPowerLabelsPresenter> labels);
    Runtime::Task<void> Show(std::string birdId) override;
    Runtime::Task<void> WaitUntilClosed() override { return m_closed.Task(); }
    Runtime::Task<void> OnBackButtonPressed();

private:
    std::shared_ptr<IBirdPowerInfoPopupView> m_view;
    std::shared_ptr<IBirdPowerLabelsPresenter> m_labels;
    Runtime::TaskCompletionSource<void> m_closed;
};

class IBirdPowerInfoPopupFactory {
public:
    virtual ~IBirdPowerInfoPopupFactory() = default;
    virtual std::shared_ptr<IBirdPowerInfoPopupPresenter> Create() = 0;
};

// --- power panel ---

class IBirdPowerInfoPanelView {
public:
    virtual ~IBirdPowerInfoPanelView() = default;
    virtual IBirdPowerLabelsView& BirdPowerLabelsView() = 0;
    virtual void Toggle(bool visible) = 0;
    // Binds the panel's button.
    virtual void SetButtonHandler(std::function<Runtime::Task<void>()> handler) = 0;
};

class IBirdPowerInfoPanelPresenter {
public:
    virtual ~IBirdPowerInfoPanelPresenter() = default;
    virtual void SetBird(const std::string& birdId) = 0;
    virtual void Toggle(bool visible) = 0;
};

class BirdPowerInfoPanelPresenter final : public IBirdPowerInfoPanelPresenter,
                                          public std::enable_shared_from_this<BirdPowerInfoPanelPresenter> {
public:
    BirdPowerInfoPanelPresenter(std::shared_ptr<IBirdPowerInfoPanelView> view,
                                std::shared_ptr<IBirdPowerLabelsPresenter> labels,
                                std::shared_ptr<IBirdPowerInfoPopupFactory> popups);
    // Binds the panel's button.
    void Init();
    void SetBird(const std::string& birdId) override;
    void Toggle(bool visible) override { m_view->Toggle(visible); }
    // Opens the bird power info popup for the remembered bird and ends when it has closed.
    Runtime::Task<void> OnButtonPressed();

private:
    std::shared_ptr<IBirdPowerInfoPanelView> m_view;
    std::shared_ptr<IBirdPowerLabelsPresenter> m_labels;
    std::shared_ptr<IBirdPowerInfoPopupFactory> m_popups;
    std::string m_birdId;
};

// --- bird info popup ---

struct BirdInfoMappedItem {
    std::string BirdId;
    std::string HeaderKey;
    std::string TopMessageKey;
    std::string BottomMessageKey;
};

class IBirdInfoLocaProvider {
public:
    virtual ~IBirdInfoLocaProvider() = default;
    virtual std::string GetLocalizedHeader(const std::string& birdId) = 0;
    virtual std::string GetLocalizedTopMessage(const std::string& birdId) = 0;
    virtual std::string GetLocalizedBottomMessage(const std::string& birdId) = 0;
};

// ArgumentException "Tried getting loca entry for bird ID " + id + " which did not exist." for a
// bird without an item.
class BirdInfoLocaProvider final : public IBirdInfoLocaProvider {
public:
    BirdInfoLocaProvider(const std::vector<BirdInfoMappedItem>& items,
                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::string GetLocalizedHeader(const std::string& birdId) override;
    std::string GetLocalizedTopMessage(const std::string& birdId) override;
    std::string GetLocalizedBottomMessage(const std::string& birdId) override;

private:
    const BirdInfoMappedItem& Item(const std::string& birdId) const;

    std::unordered_map<std::string, BirdInfoMappedItem> m_items;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class IBirdInfoPopupAnimator {
public:
    virtual ~IBirdInfoPopupAnimator() = default;
    virtual void PlayBirdInfoChangeAnimation() = 0;
    virtual Runtime::Task<void> WaitUntilBirdCardChangeEvent() = 0;
    virtual Runtime::Task<void> WaitUntilBirdArtChangeEvent() = 0;
    virtual Runtime::Task<void> WaitUntilMultipliersChangeEvent() = 0;
};

class IBirdInfoPopupView {
public:
    virtual ~IBirdInfoPopupView() = default;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> BackAfterTween() = 0;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetTopMessage(const std::string& text) = 0;
    virtual void SetBottomMessage(const std::string& text) = 0;
    virtual void SetNextButtonVisible(bool visible) = 0;
    virtual void SetPreviousButtonVisible(bool visible) = 0;
    struct Handlers {
        std::function<Runtime::Task<void>()> Back;
        std::function<Runtime::Task<void>()> Next;
        std::function<Runtime::Task<void>()> Previous;
    };
    virtual void SetHandlers(Handlers handlers) = 0;
};

class BirdInfoPopupPresenter final : public std::enable_shared_from_this<BirdInfoPopupPresenter> {
public:
    static constexpr int32_t kCardRenderQueue = 8100;

    struct Parts {
        std::shared_ptr<IBirdInfoPopupView> View;
        std::shared_ptr<GameCard::ICardVisual> CardVisual;
        // Null: every id is a bird.
        std::shared_ptr<BuildYourDeck::ICardRepository> CardRepository;
        std::shared_ptr<UI::Components::IMappedItemListPresenter> BirdArt;
        std::shared_ptr<Commons::Collections::ICircularList<std::string>> Birds;
        std::shared_ptr<IBirdPowerInfoPanelPresenter> PowerPanel;
        std::shared_ptr<IBirdInfoLocaProvider> Texts;
        std::shared_ptr<IBirdInfoPopupAnimator> Animator;
        std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> LockedCards;
    };
    explicit BirdInfoPopupPresenter(Parts parts);

    // Binds the view's back action and step buttons to this presenter.
    void Bind();
    Runtime::Task<void> Show();
    Runtime::Task<void> GoToNextBird();
    Runtime::Task<void> GoToPreviousBird();
    Runtime::Task<void> OnBackButtonPressed();

private:
    Runtime::Task<void> Step(bool forward);
    void ShowCard(const std::string& birdId);
    void ShowTexts(const std::string& birdId);

    Parts m_parts;
};

class IBirdInfoPopupFactory {
public:
    virtual ~IBirdInfoPopupFactory() = default;
    // The popup on `initialBirdId` of `birdIds`, made but not shown.
    virtual std::shared_ptr<BirdInfoPopupPresenter> CreatePresenter(const std::vector<std::string>& birdIds,
                                                                    const std::string& initialBirdId) = 0;
};

// A bird outside the list (a locked card's, whose info button the card visual may offer) opens
// nothing and is logged: the check comes before anything is made.
class BirdInfoPopupLauncher final : public IBirdInfoPopupLauncher {
public:
    BirdInfoPopupLauncher(std::shared_ptr<IBirdInfoPopupFactory> factory, std::vector<std::string> birdIds);
    Runtime::Task<void> Launch(std::string initialBirdId) override;

private:
    std::shared_ptr<IBirdInfoPopupFactory> m_factory;
    std::vector<std::string> m_birdIds;
};

}  // namespace Brask::Tezra::Flock
