/*
 * Fills the bootcamp's extra-card panel and handles presses on its cards. ExtraCardPanelView::Init
 * wires the card buttons and passes itself to CardPanelPresenter::Init, which sets the header,
 * time and cards and subscribes to ticks; from then on the presenter pushes state into the view,
 * and the view sends presses back through one callback. OnDestroy ends the pair with Terminate.
 * The presenter serves one view at a time, and its updates do nothing while it has none.
 */
#include "competitive/bootcamp/ExtraCardPanel.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "bootstrap/commons/tick/ITicker.h"
#include "competitive/bootcamp/ClanBattleInformationProvider.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "runtime/Enum.h"
#include "ui/core/Button.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// Without a localizer the key itself is shown.
std::string Localized(const CardPanelPresenter::Services& services, const std::string& key) {
    return services.Localize ? services.Localize(key) : key;
}

}  // namespace

// Only these four services are required. The others are tested where they are used, and the part
// that needs a missing one is skipped or gets a default.
CardPanelPresenter::CardPanelPresenter(Services services) : m_services(std::move(services)) {
    if (!m_services.Inventory) throw Runtime::ArgumentNullException("inventory");
    if (!m_services.Tournament) throw Runtime::ArgumentNullException("tournamentInformationProvider");
    if (!m_services.Identities) throw Runtime::ArgumentNullException("dailyCardIdentityProvider");
    if (!m_services.UnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
}

CardPanelPresenter::~CardPanelPresenter() {
    *m_alive = false;
    // Terminate empties this function, so after a proper Terminate the ticks are not unsubscribed
    // a second time here.
    if (m_unsubscribeTicks) m_unsubscribeTicks();
    // A view that outlives the presenter must not call into it.
    if (m_view) m_view->SetOnCardPressed(nullptr);
}

// Time and content are set at once, so the panel does not wait for the first tick. ShowIfAllowed
// is not called here; whether the panel is active is left to the caller.
void CardPanelPresenter::Init(std::shared_ptr<IExtraCardPanelView> view) {
    if (m_view) throw Runtime::InvalidOperationException(TwoViews);
    if (!view) throw Runtime::ArgumentNullException("view");
    m_view = std::move(view);
    m_view->SetOnCardPressed([this](ExtraCardSource source) { return OnCardPressed(source); });
    m_view->SetHeader(Localized(m_services, HeaderKey));
    UpdateTime();
    RefreshContent();
    if (m_services.SubscribeTicks) m_unsubscribeTicks = m_services.SubscribeTicks([this] { UpdateTime(); });
}

void CardPanelPresenter::Terminate(const std::shared_ptr<IExtraCardPanelView>& view) {
    // The view is compared by pointer, so only the one given to Init can end the pairing.
    // Afterwards Init may be called again with another view.
    if (!m_view || view != m_view) throw Runtime::InvalidOperationException(NotTheView);
    if (m_unsubscribeTicks) m_unsubscribeTicks();
    m_unsubscribeTicks = nullptr;
    m_view->SetOnCardPressed(nullptr);
    m_view.reset();
}

void CardPanelPresenter::UpdateTime() {
    if (!m_view) return;
    const std::optional<Runtime::DateTime> end = m_services.Tournament->GetCurrentTournamentEndDate();
    const Runtime::DateTime now = m_services.Now ? m_services.Now() : Runtime::DateTime::UtcNow();
    // With no known end the span is zero and the text is cleared. An end at 12:00:00 shows 30
    // seconds at 11:59:30 if the tournament is active, and an empty text from 12:00:00 on.
    const Runtime::TimeSpan remaining = end ? *end - now : Runtime::TimeSpan();
    const bool show = remaining.TotalSeconds() > 0 && m_services.Tournament->IsCurrentTournamentActive();
    m_view->SetTime(show && m_services.FormatRemaining ? m_services.FormatRemaining(remaining) : std::string());
}

void CardPanelPresenter::ShowIfAllowed() {
    if (!m_view) return;
    // A missing switch counts as not disabled.
    const bool disabled = m_services.DisableExtraCardPanelInAqb && m_services.DisableExtraCardPanelInAqb();
    m_view->SetActive(!disabled && m_services.Tournament->IsCurrentSeasonOutsideGracePeriod());
}

void CardPanelPresenter::RefreshContent() {
    if (!m_view) return;
    // Validation comes before the read, because it can drop the last card and so decide between
    // the cards and the hint.
    if (m_services.ValidateCards) m_services.ValidateCards();
    const std::vector<Competitive::ExtraCardData> cards = m_services.Inventory->GetExtraCardData();
    const bool any = !cards.empty();
    m_view->SetCardsVisibility(any);
    m_view->SetHintVisibility(!any);
    if (!any) {
        m_view->SetHint(Localized(m_services, HintKey));
        return;
    }
    // The cards are drawn at once from what is known. If no clan card is held, the availability
    // request follows and draws them again when its answer comes.
    UpdateCardViews();
    const bool clanCardHeld = std::any_of(cards.begin(), cards.end(), [](const Competitive::ExtraCardData& card) {
        return card.Source == ExtraCardSource::ClanBattle;
    });
    if (!clanCardHeld) FetchClanBattleAvailability();
}

void CardPanelPresenter::FetchClanBattleAvailability() {
    if (!m_services.ClanBattles) return;
    Runtime::Forget([](CardPanelPresenter* self, std::shared_ptr<bool> alive,
                       std::shared_ptr<IClanBattleInformationProvider> clanBattles) -> Runtime::Task<void> {
        const bool available = co_await clanBattles->IsClanBattleAvailable();
        // The presenter may have been destroyed during the wait. The flag is shared and outlives
        // it, so it must be tested before self is touched. A view that has gone in the meantime is
        // caught by UpdateCardViews.
        if (!*alive) co_return;
        self->m_clanBattleAvailable = available;
        self->UpdateCardViews();
    }(this, m_alive, m_services.ClanBattles));
}

void CardPanelPresenter::UpdateCardViews() {
    if (!m_view) return;
    // Read again here and not passed in, since the call after the availability request comes
    // later, when the inventory may have changed.
    const std::vector<Competitive::ExtraCardData> cards = m_services.Inventory->GetExtraCardData();
    auto sprite = [this](const std::string& bird) {
        return m_services.Sprites ? m_services.Sprites->GetSpriteNameByIdentifier(bird) : std::string();
    };
    for (const ExtraCardSource source : {ExtraCardSource::DailyChallenge, ExtraCardSource::GruntharPanic}) {
        const auto held = std::find_if(cards.begin(), cards.end(), [source](const Competitive::ExtraCardData& card) {
            return card.Source == source;
        });
        const bool owned = held != cards.end();
        const bool ruleBreaking = owned && held->HasRuleBreaking;
        const std::string dayBird = m_services.Identities->GetIdentityBySource(source);
        std::string spriteName;
        if (ruleBreaking) {
            // A held rule-breaking card shows the bird it was earned with, or the "Generic" sprite
            // if its identifier is empty. In the other cases the picture is that of the source's
            // current bird, even when the held card names another.
            spriteName = sprite(held->BirdIdentifier.empty() ? std::string("Generic") : held->BirdIdentifier);
        } else {
            spriteName = sprite(dayBird);
        }
        const bool locked = !m_services.UnlockedBirds->UnlockedBird(dayBird);
        // The lock state is passed twice, for the button and for the lock icon: a card can be
        // pressed only while its bird is locked. A held normal card whose current bird is unlocked
        // gives not greyed, check mark, no button, no lock; without the card it is greyed and has
        // no check mark.
        m_view->SetCardView(source, spriteName, !owned, owned, locked, locked, ruleBreaking);
    }
}

std::shared_ptr<UI::UIOperation> CardPanelPresenter::OnCardPressed(ExtraCardSource source) {
    if (m_services.ShowAdvisor) {
        std::string text;
        if (source == ExtraCardSource::ClanBattle) {
            text = Localized(m_services, NoClanBattleKey);
        } else {
            const std::string pattern = Localized(m_services, NextGuestBirdKey);
            const std::string location =
                m_services.NextGuestBirdKeyLocation ? m_services.NextGuestBirdKeyLocation() : std::string();
            try {
                // The pattern comes from localization, so its placeholders may not fit the one
                // argument. If formatting throws, the advisor shows the pattern unformatted.
                text = Runtime::Format(pattern, location);
            } catch (const std::exception&) {
                text = pattern;
            }
        }
        m_services.ShowAdvisor(text, AdvisorSeconds, AdvisorCharacter);
    }
    // The advisor is not waited for, so the press counts as finished at once.
    return std::make_shared<UI::FinishedOperation>();
}

// Turns a ticker into the subscribe function the presenter expects: calling it subscribes and
// returns the matching unsubscribe. Both functions hold the ticker, so it lives as long as either
// of them does.
std::function<std::function<void()>(std::function<void()> onTick)> EverySecondOf(
    std::shared_ptr<Commons::Tick::ITimeTicker> ticker) {
    if (!ticker) throw Runtime::ArgumentNullException("timeTicker");
    return [ticker](std::function<void()> onTick) -> std::function<void()> {
        // The connection sits behind a shared pointer because std::function needs a copyable
        // callable, and the copies must all disconnect the same subscription.
        auto connection = std::make_shared<Runtime::Connection>(ticker->OnTick().Subscribe(std::move(onTick)));
        // A ticker that already runs keeps its own interval.
        if (!ticker->IsTicking()) ticker->StartTick(1.0f);
        return [ticker, connection] {
            connection->Disconnect();
            ticker->StopTick();
        };
    };
}

// ---- views ----

namespace {

// A reference that is unset, or whose object is gone, is skipped, so a scene may leave out
// optional parts.
void Show(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

void Write(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* widget = label.Get()) widget->SetText(text);
}

}  // namespace

void ExtraCardView::Set(const std::string& spriteName, bool greyedOut, bool checkMark, bool buttonEnabled,
                        bool lockVisible, bool ruleBreaking) {
    m_owned = !greyedOut;
    // Cards that are not greyed out get white, which leaves the sprite's own colours as they are.
    const Engine::Color colour = greyedOut ? m_greyedOutColor : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    if (Engine::Widgets::Sprite* image = m_cardImage.Get()) {
        image->SetSpriteName(spriteName);
        image->SetColor(colour);
    }
    Show(m_lockIcon, lockVisible);
    Show(m_checkIcon, checkMark);
    Show(m_ruleBreakingDecoration, ruleBreaking);
    // The effect and the decoration sprites are updated only for a rule-breaking card. For other
    // cards they keep their last state, and just the decoration object is hidden.
    if (ruleBreaking) {
        Show(m_ruleBreakingEffect, m_owned);
        for (const auto& sprite : m_ruleBreakingSprites)
            if (Engine::Widgets::Sprite* decoration = sprite.Get()) decoration->SetColor(colour);
    }
    if (UI::Button* button = m_button.Get()) button->SetEnabled(buttonEnabled);
}

void ExtraCardPanelView::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                              std::shared_ptr<ICardPanelPresenter> presenter) {
    // The click handlers hold a scene reference and not a bare pointer, so a click that arrives
    // after the view was destroyed returns a finished operation.
    const Engine::Ref<ExtraCardPanelView> self(this);
    for (const auto& card : m_cardViews) {
        ExtraCardView* view = card.Get();
        if (!view) continue;
        const ExtraCardSource source = view->Source();
        UI::UIHelper::SetClickDelegate(layer, view->m_button.Get(),
                                       [self, source]() -> std::shared_ptr<UI::UIOperation> {
                                           if (!self) return std::make_shared<UI::FinishedOperation>();
                                           return self->Press(source);
                                       });
    }
    // Without a presenter the buttons stay wired, but Press finds no callback and does nothing.
    if (!presenter) return;
    m_presenter = std::move(presenter);
    // The engine owns this component, so the shared pointer has an empty deleter and must not be
    // taken as keeping the view alive. It is stored because Terminate has to receive the same
    // pointer that Init was given.
    m_self = std::shared_ptr<IExtraCardPanelView>(this, [](IExtraCardPanelView*) {});
    m_presenter->Init(m_self);
}

std::shared_ptr<UI::UIOperation> ExtraCardPanelView::Press(ExtraCardSource source) {
    if (!m_pressed) return std::make_shared<UI::FinishedOperation>();
    return m_pressed(source);
}

void ExtraCardPanelView::OnDestroy() {
    // The presenter has to let go here, as its pointer would otherwise refer to a destroyed view.
    // Terminate throws if the presenter does not hold this view; the error is logged so that the
    // rest of the destruction still runs.
    if (m_presenter && m_self) {
        try {
            m_presenter->Terminate(m_self);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[ExtraCardPanelView] ") + error.what());
        }
    }
    m_presenter.reset();
    m_self.reset();
    KXBehaviour::OnDestroy();
}

void ExtraCardPanelView::SetActive(bool active) { GameObject()->SetActive(active); }
void ExtraCardPanelView::SetHeader(const std::string& text) { Write(m_header, text); }
void ExtraCardPanelView::SetTime(const std::string& text) { Write(m_time, text); }
void ExtraCardPanelView::SetHint(const std::string& text) { Write(m_hint, text); }
void ExtraCardPanelView::SetCardsVisibility(bool visible) { Show(m_cardsRoot, visible); }
void ExtraCardPanelView::SetHintVisibility(bool visible) { Show(m_hintRoot, visible); }

void ExtraCardPanelView::SetCardView(ExtraCardSource source, const std::string& spriteName,
                                     bool useGreyedOutColorForCard, bool isCheckMarkActive, bool isCardButtonEnabled,
                                     bool isLockVisible, bool hasRuleBreakingExtraCard) {
    // The first view with the source takes the state and the search ends, so a second view for the
    // same source would never be updated.
    for (const auto& card : m_cardViews) {
        ExtraCardView* view = card.Get();
        if (view && view->Source() == source) {
            view->Set(spriteName, useGreyedOutColorForCard, isCheckMarkActive, isCardButtonEnabled, isLockVisible,
                      hasRuleBreakingExtraCard);
            return;
        }
    }
    Engine::Debug::LogError("[ExtraCardPanelView] No card view for the source " + Runtime::EnumToString(source) + ".");
}

// Scenes refer to the two views by these names, so the names must not change with the classes.
void RegisterExtraCardPanelSceneComponents() {
    Engine::ComponentRegistry::Register<ExtraCardView>("ScoreTournament.ExtraCardView");
    Engine::ComponentRegistry::Register<ExtraCardPanelView>("ScoreTournament.ExtraCardPanelView");
}

}  // namespace Brask::Tezra::ScoreTournament
