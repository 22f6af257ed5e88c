/*
 * Runs the bird info popup, its power labels and the smaller popup that explains a bird's power.
 * The launcher checks the requested bird and shows a presenter, which fills the view at once;
 * later steps to other birds swap the content piece by piece as animation events arrive. Button
 * handlers hold weak pointers and do nothing once their presenter is gone, while the coroutines
 * behind them hold a strong one until they finish. Presenters that hand out such handlers must
 * therefore be owned by a shared_ptr before the handlers are set.
 */
#include "flock/deck/BirdInfoPopup.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/game/DeckCards.h"
#include "flock/ports/game/FlockPowerSources.h"
#include "runtime/Exception.h"
#include "ui/components/MappedItemList.h"

namespace Brask::Tezra::Flock {

// --- power labels ---

BirdPowerLabelPresenter::BirdPowerLabelPresenter(IBirdPowerLabelView& view,
                                                 std::shared_ptr<BuildYourDeck::IBirdPowerProvider> provider)
    : m_view(view), m_provider(std::move(provider)) {
    if (!m_provider) throw Runtime::ArgumentNullException("provider");
}

void BirdPowerLabelPresenter::Update(const std::string& birdId) {
    m_view.SetPower(m_provider->GetPower(birdId));
    // Read once and used for both backgrounds, so exactly one of them is switched on.
    const bool boosted = m_provider->IsBoosted(birdId);
    m_view.SetBackgroundBoostedVisible(boosted);
    m_view.SetBackgroundNormalVisible(!boosted);
}

BirdPowerLabelsPresenter::BirdPowerLabelsPresenter(std::vector<std::shared_ptr<IBirdPowerLabelPresenter>> labels)
    : m_labels(std::move(labels)) {}

void BirdPowerLabelsPresenter::SetBird(const std::string& birdId) {
    for (const auto& label : m_labels) label->Update(birdId);
}

BirdPowerLabelsPresenterFactory::BirdPowerLabelsPresenterFactory(
    std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> providers)
    : m_providers(std::move(providers)) {
    if (!m_providers) throw Runtime::ArgumentNullException("providers");
}

std::shared_ptr<IBirdPowerLabelsPresenter> BirdPowerLabelsPresenterFactory::Create(IBirdPowerLabelsView& view) {
    // Each label pairs one sub-view with one power source. The labels refer to the sub-views
    // without owning them, so the view must outlive the presenter returned here.
    return std::make_shared<BirdPowerLabelsPresenter>(std::vector<std::shared_ptr<IBirdPowerLabelPresenter>>{
        std::make_shared<BirdPowerLabelPresenter>(view.CardPowerView(), m_providers->CreateCardPowerProvider()),
        std::make_shared<BirdPowerLabelPresenter>(view.HatPowerView(), m_providers->CreateCostumePowerProvider()),
        std::make_shared<BirdPowerLabelPresenter>(view.SlingshotPowerView(),
                                                  m_providers->CreateSlingshotPowerProvider()),
        std::make_shared<BirdPowerLabelPresenter>(view.HatchlingPowerView(),
                                                  m_providers->CreateHatchlingPowerProvider()),
    });
}

// --- bird power info popup ---

BirdPowerInfoPopupPresenter::BirdPowerInfoPopupPresenter(std::shared_ptr<IBirdPowerInfoPopupView> view,
                                                         std::shared_ptr<IBirdPowerLabelsPresenter> labels)
    : m_view(std::move(view)), m_labels(std::move(labels)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_labels) throw Runtime::ArgumentNullException("labels");
}

Runtime::Task<void> BirdPowerInfoPopupPresenter::Show(std::string birdId) {
    // Every showing gets a fresh completion source, as the previous one may already be completed.
    // It is replaced before anything is shown, so a caller should start waiting for the close
    // after calling Show.
    m_closed = Runtime::TaskCompletionSource<void>();
    // The presenter owns the view and the view keeps this handler. A strong pointer in the handler
    // would make a cycle, and neither would be released.
    std::weak_ptr<BirdPowerInfoPopupPresenter> weak = weak_from_this();
    m_view->SetBackHandler([weak]() -> Runtime::Task<void> {
        auto self = weak.lock();
        return self ? self->OnBackButtonPressed() : Runtime::CompletedTask();
    });
    m_labels->SetBird(birdId);
    return m_view->Show();
}

Runtime::Task<void> BirdPowerInfoPopupPresenter::OnBackButtonPressed() {
    auto self = shared_from_this();
    // Taken before the tween, so that this press completes the showing it belongs to even if Show
    // replaces m_closed in the meantime.
    auto closed = self->m_closed;
    co_await self->m_view->BackAfterTween();
    // Set after the tween has finished, so whoever waits for the close resumes when the popup is
    // off the screen.
    closed.TrySetResult();
}

// --- power panel ---

BirdPowerInfoPanelPresenter::BirdPowerInfoPanelPresenter(std::shared_ptr<IBirdPowerInfoPanelView> view,
                                                         std::shared_ptr<IBirdPowerLabelsPresenter> labels,
                                                         std::shared_ptr<IBirdPowerInfoPopupFactory> popups)
    : m_view(std::move(view)), m_labels(std::move(labels)), m_popups(std::move(popups)) {
    // The popup factory is not checked, since a panel may go without one; its button then does
    // nothing.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_labels) throw Runtime::ArgumentNullException("labels");
}

// Separate from the constructor because weak_from_this is empty until a shared_ptr owns the
// object; a handler made there would never find its presenter.
void BirdPowerInfoPanelPresenter::Init() {
    std::weak_ptr<BirdPowerInfoPanelPresenter> weak = weak_from_this();
    m_view->SetButtonHandler([weak]() -> Runtime::Task<void> {
        auto self = weak.lock();
        return self ? self->OnButtonPressed() : Runtime::CompletedTask();
    });
}

void BirdPowerInfoPanelPresenter::SetBird(const std::string& birdId) {
    m_labels->SetBird(birdId);
    // Kept for the button: the popup opens for the bird set last before the press.
    m_birdId = birdId;
}

Runtime::Task<void> BirdPowerInfoPanelPresenter::OnButtonPressed() {
    auto self = shared_from_this();
    if (!self->m_popups) co_return;
    auto popup = self->m_popups->Create();
    co_await popup->Show(self->m_birdId);
    // The wait also keeps the local popup handle alive while the popup is open.
    // BirdPowerInfoPopupPresenter's back handler holds it weakly, so without an owner a back press
    // would do nothing.
    co_await popup->WaitUntilClosed();
}

// --- localisation ---

BirdInfoLocaProvider::BirdInfoLocaProvider(const std::vector<BirdInfoMappedItem>& items,
                                           std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {
    // emplace leaves an existing entry alone, so if a bird id is listed twice, the first item
    // wins.
    for (const auto& item : items) m_items.emplace(item.BirdId, item);
}

const BirdInfoMappedItem& BirdInfoLocaProvider::Item(const std::string& birdId) const {
    auto found = m_items.find(birdId);
    if (found == m_items.end()) {
        throw Runtime::ArgumentException("Tried getting loca entry for bird ID " + birdId + " which did not exist.");
    }
    // The reference points into m_items, which is why the text getters can hold a key by reference
    // without copying it.
    return found->second;
}

std::string BirdInfoLocaProvider::GetLocalizedHeader(const std::string& birdId) {
    const std::string& key = Item(birdId).HeaderKey;
    // Without a localization adapter the raw key is shown in place of the text. An unknown bird
    // still throws, as Item runs first.
    return m_localization ? m_localization->Get(key) : key;
}

std::string BirdInfoLocaProvider::GetLocalizedTopMessage(const std::string& birdId) {
    const std::string& key = Item(birdId).TopMessageKey;
    return m_localization ? m_localization->Get(key) : key;
}

std::string BirdInfoLocaProvider::GetLocalizedBottomMessage(const std::string& birdId) {
    const std::string& key = Item(birdId).BottomMessageKey;
    return m_localization ? m_localization->Get(key) : key;
}

// --- bird info presenter ---

BirdInfoPopupPresenter::BirdInfoPopupPresenter(Parts parts) : m_parts(std::move(parts)) {
    // CardVisual and CardRepository are optional and left out of these checks; ShowCard copes when
    // either is null.
    if (!m_parts.View) throw Runtime::ArgumentNullException("view");
    if (!m_parts.BirdArt) throw Runtime::ArgumentNullException("birdArt");
    if (!m_parts.Birds) throw Runtime::ArgumentNullException("birds");
    if (!m_parts.PowerPanel) throw Runtime::ArgumentNullException("powerPanel");
    if (!m_parts.Texts) throw Runtime::ArgumentNullException("texts");
    if (!m_parts.Animator) throw Runtime::ArgumentNullException("animator");
    if (!m_parts.LockedCards) throw Runtime::ArgumentNullException("lockedCards");
}

void BirdInfoPopupPresenter::Bind() {
    std::weak_ptr<BirdInfoPopupPresenter> weak = weak_from_this();
    // Wraps a member function as a handler that locks the weak pointer at the time of the press
    // and returns a completed task if the presenter is gone.
    auto bound = [weak](Runtime::Task<void> (BirdInfoPopupPresenter::*step)()) {
        return [weak, step]() -> Runtime::Task<void> {
            auto self = weak.lock();
            return self ? ((*self).*step)() : Runtime::CompletedTask();
        };
    };
    // The order is back, next, previous. All three handlers have the same type, so swapping two
    // would still compile and misroute the buttons.
    m_parts.View->SetHandlers({bound(&BirdInfoPopupPresenter::OnBackButtonPressed),
                               bound(&BirdInfoPopupPresenter::GoToNextBird),
                               bound(&BirdInfoPopupPresenter::GoToPreviousBird)});
}

void BirdInfoPopupPresenter::ShowCard(const std::string& birdId) {
    if (!m_parts.CardVisual) return;
    // Without a repository, a bare bird card is made from the id alone.
    const BuildYourDeck::Card card = m_parts.CardRepository
                                         ? m_parts.CardRepository->Get(birdId)
                                         : BuildYourDeck::Card{birdId, BuildYourDeck::CardType::Bird};
    m_parts.CardVisual->SetCard(card, kCardRenderQueue, false, true);
}

void BirdInfoPopupPresenter::ShowTexts(const std::string& birdId) {
    m_parts.View->SetHeader(m_parts.Texts->GetLocalizedHeader(birdId));
    m_parts.View->SetTopMessage(m_parts.Texts->GetLocalizedTopMessage(birdId));
    m_parts.View->SetBottomMessage(m_parts.Texts->GetLocalizedBottomMessage(birdId));
}

// Not a coroutine: everything is filled in before the view is asked to show. If the texts have no
// entry for the bird, the exception leaves here directly and the popup does not open.
Runtime::Task<void> BirdInfoPopupPresenter::Show() {
    const std::string bird = m_parts.Birds->Current();
    ShowCard(bird);
    m_parts.BirdArt->SetVisibility(bird, true);
    ShowTexts(bird);
    m_parts.PowerPanel->SetBird(bird);
    // With a single bird there is nowhere to step to, so both arrows are hidden.
    const bool several = m_parts.Birds->Count() > 1;
    m_parts.View->SetNextButtonVisible(several);
    m_parts.View->SetPreviousButtonVisible(several);
    // Decided once, for the bird the popup opened on.
    m_parts.PowerPanel->Toggle(!m_parts.LockedCards->IsCardLocked(bird));
    return m_parts.View->Show();
}

Runtime::Task<void> BirdInfoPopupPresenter::GoToNextBird() { return Step(true); }

Runtime::Task<void> BirdInfoPopupPresenter::GoToPreviousBird() { return Step(false); }

Runtime::Task<void> BirdInfoPopupPresenter::Step(bool forward) {
    auto self = shared_from_this();
    Parts& parts = self->m_parts;
    // Must be read before Next or Previous moves the selection, or the old art could not be found
    // to hide it.
    const std::string previous = parts.Birds->Current();
    const std::string bird = forward ? parts.Birds->Next() : parts.Birds->Previous();
    // The animation starts first, then each wait holds back one piece of content until its event:
    // the card, then art and texts, then the power values. Between events the popup shows a mix of
    // both birds.
    parts.Animator->PlayBirdInfoChangeAnimation();
    co_await parts.Animator->WaitUntilBirdCardChangeEvent();
    self->ShowCard(bird);
    co_await parts.Animator->WaitUntilBirdArtChangeEvent();
    // Hide first, then show: if the step lands on the same bird, this order leaves its art
    // visible, while the reverse would leave it hidden.
    parts.BirdArt->SetVisibility(previous, false);
    parts.BirdArt->SetVisibility(bird, true);
    self->ShowTexts(bird);
    co_await parts.Animator->WaitUntilMultipliersChangeEvent();
    parts.PowerPanel->SetBird(bird);
}

Runtime::Task<void> BirdInfoPopupPresenter::OnBackButtonPressed() { return m_parts.View->BackAfterTween(); }

// --- launcher ---

BirdInfoPopupLauncher::BirdInfoPopupLauncher(std::shared_ptr<IBirdInfoPopupFactory> factory,
                                             std::vector<std::string> birdIds)
    : m_factory(std::move(factory)), m_birdIds(std::move(birdIds)) {
    if (!m_factory) throw Runtime::ArgumentNullException("factory");
}

Runtime::Task<void> BirdInfoPopupLauncher::Launch(std::string initialBirdId) {
    // The factory gets just ids from the list. For a list of "A" and "B", launching "C" logs the
    // warning and ends without an error; an empty list refuses every bird.
    if (std::find(m_birdIds.begin(), m_birdIds.end(), initialBirdId) == m_birdIds.end()) {
        Engine::Debug::LogWarning("No bird info for " + initialBirdId + ": it is not one of the birds listed.");
        co_return;
    }
    auto presenter = m_factory->CreatePresenter(m_birdIds, initialBirdId);
    // Launch awaits Show alone and, unlike the power panel's button, does not go on to wait for
    // the popup to close.
    co_await presenter->Show();
}

}  // namespace Brask::Tezra::Flock
