#include "competitive/bootcamp/ExtraCardPanel.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "competitive/bootcamp/ClanBattleInformationProvider.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "engine/Debug.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

std::string Localized(const CardPanelPresenter::Services& services, const std::string& key) {
    return services.Localize ? services.Localize(key) : key;
}

}  // namespace

CardPanelPresenter::CardPanelPresenter(Services services) : m_services(std::move(services)) {
    if (!m_services.Inventory) throw Runtime::ArgumentNullException("inventory");
    if (!m_services.Tournament) throw Runtime::ArgumentNullException("tournamentInformationProvider");
    if (!m_services.Identities) throw Runtime::ArgumentNullException("dailyCardIdentityProvider");
    if (!m_services.UnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
}

CardPanelPresenter::~CardPanelPresenter() {
    *m_alive = false;
    if (m_unsubscribeTicks) m_unsubscribeTicks();
    // A view that outlives the presenter must not call into it.
    if (m_view) m_view->SetOnCardPressed(nullptr);
}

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
    const Runtime::TimeSpan remaining = end ? *end - now : Runtime::TimeSpan();
    const bool show = remaining.TotalSeconds() > 0 && m_services.Tournament->IsCurrentTournamentActive();
    m_view->SetTime(show && m_services.FormatRemaining ? m_services.FormatRemaining(remaining) : std::string());
}

void CardPanelPresenter::ShowIfAllowed() {
    if (!m_view) return;
    const bool disabled = m_services.DisableExtraCardPanelInAqb && m_services.DisableExtraCardPanelInAqb();
    m_view->SetActive(!disabled && m_services.Tournament->IsCurrentSeasonOutsideGracePeriod());
}

void CardPanelPresenter::RefreshContent() {
    if (!m_view) return;
    const std::vector<Competitive::ExtraCardData> cards = m_services.Inventory->GetExtraCardData();
    const bool any = !cards.empty();
    m_view->SetCardsVisibility(any);
    m_view->SetHintVisibility(!any);
    if (!any) {
        m_view->SetHint(Localized(m_services, HintKey));
        return;
    }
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
        if (!*alive) co_return;
        self->m_clanBattleAvailable = available;
        self->UpdateCardViews();
    }(this, m_alive, m_services.ClanBattles));
}

void CardPanelPresenter::UpdateCardViews() {
    if (!m_view) return;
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
            spriteName = sprite(held->BirdIdentifier.empty() ? std::string("Generic") : held->BirdIdentifier);
        } else {
            spriteName = sprite(dayBird);
        }
        const bool locked = !m_services.UnlockedBirds->UnlockedBird(dayBird);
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
                text = Runtime::Format(pattern, location);
            } catch (const std::exception&) {
                text = pattern;
            }
        }
        m_services.ShowAdvisor(text, AdvisorSeconds, AdvisorCharacter);
    }
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::ScoreTournament
