/*
 * Picks the texts, icons and counts a player sees for the tower event and hands them to view
 * interfaces, so no scene type is touched here. The presenter's Show reads the settings, the
 * advice and the big rewards from the facade, then fills the view from the header down to the
 * floor rows. The announcement check and the advisory provider only answer questions and change
 * nothing. Required text functions are checked in the constructors, which is why later calls use
 * them without a test.
 */
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"

#include <string>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::TowerMania {

namespace {

using GameServer::Common::Models::Rewards::RewardType;
using TypeProvider::TowerManiaType;

// FormatNumber is left out on purpose: the presenter puts in a default and the advisory provider
// does not use it. Calling an empty std::function would throw bad_function_call in the middle of
// filling the view.
void CheckTexts(const TowerManiaTexts& texts) {
    if (!texts.Localize) throw Runtime::ArgumentNullException("localize");
    if (!texts.BirdName) throw Runtime::ArgumentNullException("birdName");
}

[[noreturn]] void UnknownFlavour() { throw Runtime::ArgumentOutOfRangeException("maniaType"); }

}  // namespace

TowerManiaAdvisoryMessageProvider::TowerManiaAdvisoryMessageProvider(
    std::shared_ptr<const TowerManiaEventConfiguration> configuration, TowerManiaTexts texts)
    : m_configuration(std::move(configuration)), m_texts(std::move(texts)) {
    // The member is tested, not the parameter, which is already empty after the move.
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    CheckTexts(m_texts);
}

std::optional<std::string> TowerManiaAdvisoryMessageProvider::GetAdvisoryMessage(const TowerManiaSettings& settings) {
    // With no configured bird there is nothing that could have been replaced, and no name for the
    // text.
    if (m_configuration->BirdId.empty()) return std::nullopt;
    // The settings carry the bird in play, the configuration the one planned; equal ids mean no
    // substitution took place.
    if (settings.TowerManiaType != TowerManiaType::Feather || settings.BirdId == m_configuration->BirdId)
        return std::nullopt;
    // Argument order matters: {0} is the configured bird and {1} its substitute.
    return Runtime::Format(m_texts.Localize(LOCA_KEY), m_texts.BirdName(m_configuration->BirdId),
                           m_texts.BirdName(settings.BirdId));
}

namespace Announcement {

// Only reads; the caller records the announcement with SetAnnouncementState, otherwise the answer
// stays true on the next call.
bool ShouldAnnounce(ITowerManiaFacade& facade) {
    if (!facade.IsEventRunning() || facade.HasSeenAnnouncement()) return false;
    // Read last because each read rebuilds the settings' two lists, which is wasted work once the
    // cheaper tests have failed.
    std::shared_ptr<TowerManiaSettings> settings = facade.TowerManiaSettings();
    return settings && (settings->TowerManiaType == TowerManiaType::Feather ||
                        settings->TowerManiaType == TowerManiaType::RainbowFeather);
}

}  // namespace Announcement

TowerManiaPopupPresenter::TowerManiaPopupPresenter(std::shared_ptr<ITowerManiaPopupView> view,
                                                   std::shared_ptr<ITowerManiaFacade> facade, TowerManiaTexts texts,
                                                   Advisor advisor)
    : m_view(std::move(view)),
      m_towerManiaFacade(std::move(facade)),
      m_texts(std::move(texts)),
      m_advisor(std::move(advisor)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_towerManiaFacade) throw Runtime::ArgumentNullException("towerManiaFacade");
    CheckTexts(m_texts);
    // The fallback writes plain digits without grouping, so 1500 becomes "1500".
    if (!m_texts.FormatNumber) m_texts.FormatNumber = [](int32_t value) { return std::to_string(value); };
}

// Serves the panel header and the floor rows alike through their common base interface. It only
// switches icons on, never off.
void TowerManiaPopupPresenter::ShowIcon(ITowerManiaIconView& view, const Rewards::RewardPtr& reward) {
    if (!reward) return;
    switch (reward->RewardType()) {
        case RewardType::Feathers:
            // The sprite name comes from a side interface of the reward; a feathers reward that
            // lacks it leaves the icon as it was.
            if (const auto* sprite = dynamic_cast<const Rewards::IGenericRewardSpriteType*>(reward.get()))
                view.SetFeathers(sprite->SpriteName());
            break;
        case RewardType::RainbowFeathers:
            view.SetFeathers("token_rainbow");
            break;
        case RewardType::BlackPearl:
            view.ShowBlackPearls();
            break;
        default:
            break;
    }
}

void TowerManiaPopupPresenter::Show() {
    std::shared_ptr<TowerManiaSettings> settings = m_towerManiaFacade->TowerManiaSettings();
    if (!settings) throw Runtime::InvalidOperationException("The Divav Evidi panel needs a running event.");
    m_view->SetVisibility(true);
    m_view->HideOtherObjects();

    std::optional<std::string> advice = m_towerManiaFacade->GetAdvisoryMessage();
    if (advice && !advice->empty() && m_advisor) m_advisor(*advice, ADVISORY_BIRD_DELAY);

    // One list feeds both the header icon and the rows, so they show the same state even though
    // the facade builds rewards anew at each read.
    const JackpotBigRewardList rewards = m_towerManiaFacade->GetJackpotRewards();
    switch (settings->TowerManiaType) {
        case TowerManiaType::Feather:
        case TowerManiaType::RainbowFeather:
        case TowerManiaType::BlackPearl:
            // In a single-kind event the first reward can stand for all of them. The list may
            // still be empty, since the type provider's match is true for no drops at all.
            if (!rewards.empty() && rewards.front()) ShowIcon(*m_view, rewards.front()->Reward);
            break;
        case TowerManiaType::Mixed:
            m_view->HideFeathers();
            break;
        default:
            UnknownFlavour();
    }
    switch (settings->TowerManiaType) {
        case TowerManiaType::Feather:
            m_view->SetTopMessage1(
                Runtime::Format(m_texts.Localize("TowerMania-TopMessage1"), m_texts.BirdName(settings->BirdId)));
            break;
        case TowerManiaType::RainbowFeather:
            m_view->SetTopMessage1(m_texts.Localize("TowerMania-RainbowFeather-TopMessage1"));
            break;
        case TowerManiaType::BlackPearl:
            m_view->SetTopMessage1(m_texts.Localize("TowerMania-BlackPearl-TopMessage1"));
            break;
        case TowerManiaType::Mixed:
            m_view->SetTopMessage1(m_texts.Localize("TowerMania-Mixed-TopMessage1"));
            break;
        default:
            UnknownFlavour();
    }
    m_view->SetTopMessage2(m_texts.Localize("TowerMania-TopMessage2"));
    if (settings->BirdId.empty()) {
        m_view->HideBird();
    } else if (!m_view->SetBirdTexture(settings->BirdId)) {
        throw Runtime::InvalidOperationException("Could not find texture for multi-bird-fever event " +
                                                 settings->BirdId);
    }
    m_view->SetRainbowFeathersBirdsVisibility(settings->TowerManiaType == TowerManiaType::RainbowFeather);

    // Show can run again on the same view; without clearing, the earlier rows would stay above the
    // new ones.
    m_view->ClearFloorRewards();
    // Walks the list backwards, so a list with floors 5, 10, 15 gives rows 15, 10, 5.
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) {
        const Settings::TowerManiaJackpotBigReward& big = **it;
        std::shared_ptr<ITowerManiaFloorRewardView> row = m_view->AddFloorReward();
        // A row that could not be made is skipped and the remaining rewards are still listed.
        if (!row) continue;
        row->SetFloor(": " + Runtime::Format(m_texts.Localize("Tower-Of-Fortune-Floor-Number"), big.Floor));
        row->SetQuantity(m_texts.FormatNumber(big.Reward ? big.Reward->Amount() : 0));
        ShowIcon(*row, big.Reward);
        // Counter and check mark exclude each other: 1 of 3 shows "(1/3)", while 3 of 3 hides the
        // counter and shows the mark. A count above the total also counts as complete.
        row->SetClaimed(Runtime::Format("({0}/{1})", big.Claimed, big.Total));
        row->SetClaimedVisibility(big.Claimed < big.Total);
        row->SetCheckMarkVisibility(big.Claimed >= big.Total);
        // Only a chance of exactly 100 gets the tag; 99 does not.
        row->SetGuaranteedTagActive(big.DropChance == 100);
    }
    // Laid out once, after the last row has been added.
    m_view->RepositionFloorRewards();
}

void TowerManiaPopupPresenter::Hide() { m_view->SetVisibility(false); }

}  // namespace Brask::Tezra::Events::TowerMania
