/*
 * Lets the player pick a set number of unlocked cards from a grid and hands the picks back to the
 * caller. The factory gathers the services, makes the view and puts a presenter over it; the
 * caller awaits the presenter's ShowAsync and then reads GetSelectedCards. Card presses arrive at
 * HandlePress, which changes the list of selected presenters and refreshes the counter and the
 * play button from it. Play closes the popup and then completes the task that ShowAsync is waiting
 * on. The view holds the widgets and the grid, and takes its interaction layer and coordinator
 * from the popup, so its popup side has to be initialized first.
 */
#include "game/screens/run_end/SelectBirds.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::RunScreens {

namespace {
// The header and subheader texts take one argument, the bird count; the play button's text takes
// two, selected and required.
constexpr const char* kHeaderKey = "OOB-Pay-For-Plus-3-Birds-Header";
constexpr const char* kSubheaderKey = "OOB-Pay-For-Plus-3-Birds-Subheader";
constexpr const char* kBirdsSelectedKey = "OOB-Pay-For-Plus-3-Birds-Play-Button";
}  // namespace

// Checks the parts before touching the view, then fixes the required count for the presenter's
// whole life. Asking for the card presenter factory already makes the view's grid.
SelectBirdsPresenter::SelectBirdsPresenter(ISelectBirdsView& view, int32_t birdCount, Parts parts)
    : m_view(view), m_parts(std::move(parts)), m_birdCount(birdCount) {
    if (!m_parts.DeckRepository) throw Runtime::ArgumentNullException("DeckRepository");
    if (!m_parts.GameCardRepository) throw Runtime::ArgumentNullException("GameCardRepository");
    if (!m_parts.LockedCardHandler) throw Runtime::ArgumentNullException("LockedCardHandler");
    if (!m_parts.CardVisualFactory) throw Runtime::ArgumentNullException("CardVisualFactory");
    m_cardPresenterFactory = m_view.CreateCardPresenterFactory();
    if (!m_cardPresenterFactory) throw Runtime::InvalidOperationException("The select-birds view has no card grid.");
    int32_t unlocked = 0;
    for (const BuildYourDeck::Card& card : m_parts.DeckRepository->Load().Cards) {
        if (!m_parts.LockedCardHandler->IsCardLocked(card.Id)) ++unlocked;
    }
    // With 3 birds bought and 2 unlocked on offer the result is 2; with 10 unlocked it is 3. A
    // negative bird count gives 0, which leaves play enabled from the start.
    m_requiredCount = std::max(0, std::min(m_birdCount, unlocked));
}

Runtime::Task<void> SelectBirdsPresenter::ShowAsync() {
    // Stored before the play button is bound, so a press finds it. The local copy keeps it alive
    // across the awaits, and nothing after the last await touches the presenter.
    auto completion = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    m_taskCompletionSource = completion;
    // The callback captures the bare presenter, which must therefore live as long as play can be
    // pressed.
    m_view.Initialize(m_birdCount, [this]() { return OnPlayButtonPressed(); });
    // Run before the popup shows, so the counter and the play button are right from the first
    // frame.
    UpdateSelectionState();
    Runtime::Task<void> showing = m_view.ShowAsync();
    co_await showing;
    const std::vector<BuildYourDeck::Card> cards = m_parts.DeckRepository->Load().Cards;
    m_cardPresenters.clear();
    for (size_t i = 0; i < cards.size(); ++i) {
        m_cardPresenters.push_back(
            m_cardPresenterFactory->Create(cards[i], m_parts.CardVisualFactory, static_cast<int32_t>(i), true));
    }
    // The press handler is set before the card is shown, so no visible card is without one. The
    // grid is updated once, after the last card.
    for (const auto& presenter : m_cardPresenters) {
        if (!presenter) continue;
        presenter->SetCardPressHandler(this);
        presenter->Show(m_view.CardsRenderQueue());
    }
    m_view.UpdateGrid();
    Runtime::Task<bool> played = completion->Task();
    co_await played;
}

// HandlePress never selects beyond the required count, so equality means the choice is full: of 3
// required, 2 leaves play disabled, 3 enables it, and taking one back disables it again.
void SelectBirdsPresenter::UpdateSelectionState() {
    const int32_t selected = SelectedCount();
    m_view.SetSelectedBirdCount(selected, m_requiredCount);
    m_view.EnablePlayButton(selected == m_requiredCount);
}

// A locked card gets its explanation and is never selected; a selected card is taken back; any
// other is added while there is room. With the choice full, pressing a further card does nothing
// until one is taken back. Cards are told apart by their presenter's address, which stays valid
// while m_cardPresenters holds them.
Runtime::Task<void> SelectBirdsPresenter::HandlePress(Flock::ICardPresenter& cardPresenter) {
    const BuildYourDeck::Card card = cardPresenter.GetCard();
    if (m_parts.LockedCardHandler->IsCardLocked(card.Id)) {
        Runtime::Task<void> explaining = m_parts.LockedCardHandler->HandleLockedCard(card);
        co_await explaining;
        co_return;
    }
    auto selected = std::find(m_selectedCards.begin(), m_selectedCards.end(), &cardPresenter);
    if (selected != m_selectedCards.end()) {
        // Erasing keeps the order of the rest: A, B, C without B is A, C, and picking B again
        // gives A, C, B.
        m_selectedCards.erase(selected);
        UpdateSelectionState();
        // The look follows on its own; the selection has already changed.
        Runtime::Forget(cardPresenter.ResetState(m_view.CardsRenderQueue()));
        co_return;
    }
    // There is no await between this check and the insertion, so quick presses on several cards
    // cannot exceed the required count while earlier ones still animate.
    if (SelectedCount() < m_requiredCount) {
        m_selectedCards.push_back(&cardPresenter);
        UpdateSelectionState();
        Runtime::Task<void> selecting = cardPresenter.SetCardSelectedState();
        co_await selecting;
    }
}

// The info button does nothing in this popup.
Runtime::Task<void> SelectBirdsPresenter::HandleInfoButtonPress(Flock::ICardPresenter&) {
    return Runtime::CompletedTask();
}

Runtime::Task<void> SelectBirdsPresenter::OnPlayButtonPressed() {
    // Held across the close: the popup's end may release the presenter's owner.
    auto completion = m_taskCompletionSource;
    Runtime::Task<void> closing = m_view.BackAfterTweenAsync();
    co_await closing;
    // Completed only after the close, so the caller of ShowAsync resumes with the popup gone.
    if (completion) completion->TrySetResult(true);
}

// The result can be shorter than the selection: three picks with one not owned give two cards, so
// callers should not assume RequiredCount entries.
std::vector<std::shared_ptr<Cards::Card>> SelectBirdsPresenter::GetSelectedCards() {
    std::vector<std::shared_ptr<Cards::Card>> cards;
    for (Flock::ICardPresenter* presenter : m_selectedCards) {
        const std::string id = presenter->GetCard().Id;
        if (auto card = m_parts.GameCardRepository->GetCard(id)) {
            cards.push_back(std::move(card));
        } else {
            Engine::Debug::LogError("[SelectBirds] The player owns no card " + id + "; it is left out.");
        }
    }
    return cards;
}

void SelectBirdsView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    popupView.SetBackButtonActive(false);
    popupView.SetBackButtonEnabled(false);
}

// Widgets that are not set are passed over. The service locator is asked for the localization only
// when none was given beforehand.
void SelectBirdsView::Initialize(int32_t birdCount, std::function<Runtime::Task<void>()> onPlayButtonPressed) {
    if (UI::GUI::AnimatedButton* play = m_playButton.Get()) {
        play->SetClickAsyncDelegate(GetUIInteractionLayer(), std::move(onPlayButtonPressed), GetUICoordinator());
    }
    if (!m_localization) m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (auto* header = m_headerLabel.Get()) header->SetText(Format(kHeaderKey, {Runtime::FormatArg(birdCount)}));
    if (auto* subheader = m_subheaderLabel.Get()) {
        subheader->SetText(Format(kSubheaderKey, {Runtime::FormatArg(birdCount)}));
    }
}

// Without a localization adapter the key itself becomes the text and the arguments are dropped.
std::string SelectBirdsView::Format(const std::string& key, std::vector<Runtime::FormatArg> arguments) {
    return m_localization ? m_localization->Format(key, arguments) : key;
}

Runtime::Task<void> SelectBirdsView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The select-birds view has no popup to show.");
    Runtime::Task<bool> showing = m_popupView->ShowAsync();
    co_await showing;
}

// Not a coroutine: the exception leaves the call itself, and the popup's own task is handed
// through.
Runtime::Task<void> SelectBirdsView::BackAfterTweenAsync() {
    if (m_popupView == nullptr)
        throw Runtime::InvalidOperationException("The select-birds view has no popup to close.");
    return m_popupView->BackAfterTweenAsync();
}

void SelectBirdsView::SetSelectedBirdCount(int32_t count, int32_t max) {
    if (auto* label = m_birdsSelectedLabel.Get()) {
        label->SetText(Format(kBirdsSelectedKey, {Runtime::FormatArg(count), Runtime::FormatArg(max)}));
    }
}

void SelectBirdsView::EnablePlayButton(bool enable) {
    if (UI::GUI::AnimatedButton* play = m_playButton.Get()) play->SetEnabled(enable);
}

// Made on first use and then kept, so the card presenters and UpdateGrid work on the same grid.
// The first use is in the presenter's constructor, so a replacement grid factory must be set
// before that. Null when there is no grid factory; the next call tries again.
Flock::ICardGrid* SelectBirdsView::Grid() {
    if (!m_grid) {
        if (!m_cardGridFactory) m_cardGridFactory = ::ServiceLocator<Flock::ICardGridFactory>::Service();
        if (m_cardGridFactory) m_grid = m_cardGridFactory->Create(m_cardGridHolder.Get());
    }
    return m_grid.get();
}

void SelectBirdsView::UpdateGrid() {
    if (Flock::ICardGrid* grid = Grid()) grid->UpdateGrid();
}

std::shared_ptr<Flock::ICardPresenterFactory> SelectBirdsView::CreateCardPresenterFactory() {
    Flock::ICardGrid* grid = Grid();
    return grid ? grid->CreateCardPresenterFactory(GetUICoordinator(), GetUIInteractionLayer()) : nullptr;
}

// Null until the popup side is initialized, as is the interaction layer below.
std::shared_ptr<UI::UICoordinator> SelectBirdsView::GetUICoordinator() const {
    return m_popupView ? m_popupView->GetUICoordinator() : nullptr;
}

std::shared_ptr<UI::UIInteractionLayer> SelectBirdsView::GetUIInteractionLayer() const {
    return m_popupView ? m_popupView->GetInteractionLayer() : nullptr;
}

// Sets in code the same fields that SceneFields exposes. It only stores them; the texts and the
// play binding come with Initialize, so call this first.
void SelectBirdsView::Bind(Engine::Widgets::Label* header, Engine::Widgets::Label* subheader,
                           Engine::Widgets::Label* birdsSelected, UI::GUI::AnimatedButton* playButton,
                           Engine::GameObject* cardGridHolder, int32_t cardsRenderQueue) {
    m_headerLabel = header;
    m_subheaderLabel = subheader;
    m_birdsSelectedLabel = birdsSelected;
    m_playButton = playButton;
    m_cardGridHolder = cardGridHolder;
    m_cardsRenderQueue = cardsRenderQueue;
}

SelectBirdsFactory::SelectBirdsFactory()
    : SelectBirdsFactory(std::make_shared<UI::LazyPopupStackAdapter>(), PartsSource(&PartsFromServiceLocator)) {}

// The given parts are copied out at each Create, so all presenters from this factory share the
// same repositories and handlers.
SelectBirdsFactory::SelectBirdsFactory(std::shared_ptr<UI::IPopupStack> popupStack, SelectBirdsPresenter::Parts parts)
    : SelectBirdsFactory(std::move(popupStack), PartsSource([parts = std::move(parts)] { return parts; })) {}

SelectBirdsFactory::SelectBirdsFactory(std::shared_ptr<UI::IPopupStack> popupStack, PartsSource parts)
    : m_popupStack(std::move(popupStack)), m_parts(std::move(parts)) {
    if (!m_popupStack) throw Runtime::ArgumentNullException("popupStack");
    if (!m_parts) throw Runtime::ArgumentNullException("parts");
}

std::shared_ptr<SelectBirdsPresenter> SelectBirdsFactory::Create(int32_t selectionCount) {
    // The parts first: a missing service then leaves no hidden popup behind.
    SelectBirdsPresenter::Parts parts = m_parts();
    SelectBirdsView* view = m_popupStack->CreateAndInit<SelectBirdsView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("No select-birds popup could be made.");
    // The presenter's constructor throws on a missing part or grid, when the hidden popup already
    // exists; it is destroyed here before the exception goes on.
    try {
        return std::make_shared<SelectBirdsPresenter>(*view, selectionCount, std::move(parts));
    } catch (...) {
        Engine::Object::Destroy(view->GameObject());
        throw;
    }
}

SelectBirdsPresenter::Parts SelectBirdsFactory::PartsFromServiceLocator() {
    auto birdIds = ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service();
    if (!birdIds) throw Runtime::InvalidOperationException("The select-birds popup needs the bird id repository.");
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData) throw Runtime::InvalidOperationException("The select-birds popup needs the game data.");
    // Passed on as found; unlike the two services above, it is not required.
    auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();
    SelectBirdsPresenter::Parts parts;
    // The card ids and the cards themselves both come from the same bird id repository.
    parts.DeckRepository = std::make_shared<BuildYourDeck::CardIdsDeckRepository>(
        std::make_shared<BuildYourDeck::AllBirdCardIdsRepositoryAdapter>(birdIds),
        std::make_shared<BuildYourDeck::CardRepository>(birdIds, nullptr, logger));
    parts.GameCardRepository = GameCard::Repository::GameCardRepositoryFactory(gameData, birdIds).Create();
    BuildYourDeck::BuildYourDeckPopupLauncherFactory deckBuilding;
    parts.LockedCardHandler = deckBuilding.CreateLockedCardHandler();
    parts.CardVisualFactory = deckBuilding.CreateCardVisualFactory();
    return parts;
}

}  // namespace Brask::Tezra::RunScreens
