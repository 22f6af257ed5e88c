/*
 * Builds the chest cards of the gacha shop and reacts to what happens on them. Init checks the
 * context, then InitGachaCards takes the controller and services, creates the cards and subscribes
 * to card, food and daily-chest events; Dispose undoes those hooks, whether reached from TearDown
 * or OnDestroy. Card events drive the premium count, the choice of visible buy button and the end
 * of the tutorial. The event callbacks hold an Engine::Ref to the popup and test it before use, so
 * an event that arrives after the popup has gone does nothing. A second small component writes one
 * chest's name label.
 */
#include "rewards/screens/gacha/GUIGachasPopup.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/persistence/IRepository.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "player/config/TweakDataConfiguration.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "rewards/screens/gacha/GUIGachaShopItem.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Gacha::UI {

namespace {

using FoodSource = GameServer::Common::Models::Configs::HatchlingFoodSource;

}  // namespace

// Splits each row into three parallel lists, where one index describes one card. The lists are
// cleared first, so binding again replaces the rows instead of appending to them. Must come before
// Init, because InitGachaCards reads these fields.
void GUIGachasPopup::Bind(const Parts& parts) {
    m_tutorialPointer = parts.TutorialPointer;
    m_gachaInfoColorTiers.clear();
    m_gachaInfoTypes.clear();
    m_gachaInfoParents.clear();
    for (const GachaInfo& row : parts.Rows) {
        m_gachaInfoColorTiers.push_back(row.ColorTier);
        m_gachaInfoTypes.push_back(row.Type);
        m_gachaInfoParents.emplace_back(row.Parent);
    }
    m_cardTemplate = parts.CardTemplate;
    m_foodLabel = parts.FoodLabel;
    m_foodContainer = parts.FoodContainer;
}

// Both checks come before the base Init, so a bad context throws while the popup is still
// untouched. A context of another type casts to null and raises the same exception as a null one.
void GUIGachasPopup::Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) {
    auto gachaContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!gachaContext) throw Runtime::ArgumentNullException("context");
    if (!gachaContext->GachaController) throw Runtime::ArgumentNullException("GachaController");
    GUIFullscreenPopup::Init(context, popupStack);
    if (Engine::Transform* origin = gachaContext->Origin.Get()) TweenController().SetOrigin(origin);
    InitGachaCards(*gachaContext);
    // Started after the cards exist, because the routine walks m_cards to find the paid cards and
    // the free one.
    if (gachaContext->RunTutorial) StartCoroutine(PostInitialization());
}

// Expects a context with a controller: Init has checked it, but a direct caller must do so itself,
// since the controller is dereferenced below without a test. Clearing m_disposed lets a later
// Dispose release what this call registers.
void GUIGachasPopup::InitGachaCards(const InitContext& context) {
    m_gachaController = context.GachaController;
    m_services = GachaShopServices::FromServiceLocator(context.Services);
    m_disposed = false;
    m_premiumGachasBought = 0;

    // PlayerInfo is a callable that may be empty and may return null; either way the info bar is
    // left alone. m_gemsBarDependency records that the dependency was really added, so Dispose
    // removes it only in that case.
    if (Profile::IGUIPlayerInfo* info = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr) {
        info->SetInState(Profile::GUIPlayerInfoState::InNewPopup);
        if (auto* gems = info->GemsBar()) {
            gems->AddDependency(this, true);
            m_gemsBarDependency = true;
        }
    }

    // A card's price comes from its position: index 0 costs 0, index 1 the premium cost, index 2
    // the epic cost. Without tweak data the list keeps its single 0, which ends the loop below
    // after the first card.
    std::vector<int32_t> prices{0};
    if (m_services.TweakData) {
        prices.push_back(m_services.TweakData->PremiumGachaCost);
        prices.push_back(m_services.TweakData->EpicGachaCost);
    } else {
        Engine::Debug::LogError("[GUIGachasPopup] No tweak data: only the free chest is offered.");
    }

    Engine::Ref<GUIGachasPopup> self(this);
    // The three lists are separate scene fields and can differ in length, so the shortest sets the
    // limit. With 3 types, 3 tiers and 2 parents, rows is 2 and the third card is not made,
    // although it has a price.
    const size_t rows = std::min({m_gachaInfoTypes.size(), m_gachaInfoColorTiers.size(), m_gachaInfoParents.size()});
    for (size_t i = 0; i < rows && i < prices.size(); ++i) {
        GUIGachaShopItem* prototype = m_cardTemplate.Get();
        if (prototype == nullptr) {
            Engine::Debug::LogError("[GUIGachasPopup] The card template is missing: no cards.");
            break;
        }
        GUIGachaShopItem* card = Engine::Object::Instantiate(prototype, m_gachaInfoParents[i].Get(), false);
        // A failed copy costs only its own card: later rows still take their price by i, not by
        // the number of cards made.
        if (card == nullptr) continue;
        // Switched on explicitly, so the card's visibility does not depend on the active state of
        // the template it was copied from.
        card->GameObject()->SetActive(true);
        card->Init(GetInteractionLayer(), m_gachaInfoTypes[i], prices[i], m_gachaInfoColorTiers[i], m_gachaController,
                   m_services);
        m_cardConnections.push_back(card->OnGachaBought().Subscribe([self](GachaType kind) {
            if (auto* popup = self.Get()) popup->GachaPurchasedCallback(kind);
        }));
        m_cardConnections.push_back(card->OnInfoPressed().Subscribe([self] {
            if (auto* popup = self.Get()) popup->OnInfoPressed();
        }));
        m_cardConnections.push_back(card->OnGachaPoped().Subscribe([self](GachaType kind) {
            if (auto* popup = self.Get()) popup->GachaPopedCallback(kind);
        }));
        m_cardConnections.push_back(card->OnGachaCardSelected().Subscribe([self](GachaType kind) {
            if (auto* popup = self.Get()) popup->GachaCardSelectedCallback(kind);
        }));
        m_cards.emplace_back(card);
    }

    // Called once by hand, because the handler registered next reports later changes only.
    UpdateFoodInfo();
    if (m_services.Events) {
        m_foodHandler =
            m_services.Events->RegisterHandler<Profile::UpdateFoodVisually>([self](const Profile::UpdateFoodVisually&) {
                if (auto* popup = self.Get()) popup->UpdateFoodInfo();
            });
    }

    // The first state is also set by hand, since the subscription below covers changes from here
    // on.
    ShowDailyGachaOrWaitingArt();
    m_dailyGachaConnection = m_gachaController->OnDailyGachaAvailabilityChanged().Subscribe([self] {
        if (auto* popup = self.Get()) popup->ShowDailyGachaOrWaitingArt();
    });

    if (auto* pointer = m_tutorialPointer.Get()) pointer->SetVisible(false);
}

// The free card is recognised by a price below 1, not by its type, so paid cards keep their state
// whatever the daily chest does.
void GUIGachasPopup::ShowDailyGachaOrWaitingArt() {
    const bool available = m_gachaController->DailyGachaAvailable();
    for (const auto& ref : m_cards) {
        if (GUIGachaShopItem* card = ref.Get(); card != nullptr && card->Price() < 1) card->UpdateState(available);
    }
}

// Adds up the food entries whose source is the gachas: total takes every such amount, available
// only the unclaimed ones, and the difference is what was found. Claimed entries of 2 and 1 with
// an unclaimed 3 give total 6, available 3 and found 3. With no food data, or with the giveaway
// disabled, the container is hidden and the label keeps its text.
void GUIGachasPopup::UpdateFoodInfo() {
    Engine::GameObject* container = m_foodContainer.Get();
    std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse> food;
    if (m_services.Food) food = m_services.Food->DailyFood();
    if (!food || food->DisableFoodGiveaway) {
        if (container != nullptr) container->SetActive(false);
        return;
    }
    int32_t available = 0;
    int32_t total = 0;
    for (const auto& entry : food->Entries) {
        if (entry.Source != FoodSource::Gachas) continue;
        total += entry.Amount;
        if (!entry.Claimed) available += entry.Amount;
    }
    const int32_t found = total - available;
    Engine::Widgets::Label* label = m_foodLabel.Get();
    if (label == nullptr) return;
    auto& localization = *m_services.Localization;
    // Also covers a day with no gacha entries at all, where total and found are both 0.
    if (found < 1) {
        label->SetText(localization.Get("Apple-Gacha-Subheader1"));
    } else {
        // The noun follows the total, not the number found: 1 found of 3 takes the plural key, 1
        // of 1 the singular.
        const std::string noun = localization.Get(total > 1 ? "Hatchling-Apples" : "Hatchling-Apple");
        label->SetText(
            localization.Format("Apple-Gacha-Subheader2",
                                {Runtime::FormatArg(found), Runtime::FormatArg(total), Runtime::FormatArg(noun)}));
    }
}

// Blocks the back key and enters tutorial mode before the first yield, then, once resumed, shows
// the message and places the hand on the free card.
Engine::Routine GUIGachasPopup::PostInitialization() {
    m_backKeyBlock.emplace(*this);
    SetInTutorialMode(true);
    co_yield nullptr;
    for (const auto& ref : m_cards) {
        if (GUIGachaShopItem* card = ref.Get(); card != nullptr && card->Price() > 0) card->SetInTutorialMode(true);
    }
    for (const auto& ref : m_cards) {
        GUIGachaShopItem* card = ref.Get();
        if (card == nullptr || card->Type() != GachaType::Free) continue;
        // An infinite period means the message does not time out; RemoveTutorialHand follows it
        // with the closing line.
        ShowAdvisor("Gacha-Tutorial-Message2", std::numeric_limits<float>::infinity());
        if (auto* pointer = m_tutorialPointer.Get())
            pointer->PlacePointerAtTransform(card->Transform(), 30.0f, StartScreen::PointerAnimationState::Tap, 1.0f,
                                             true);
    }
}

// Changes only cards with a price above 0, so the free card stays as it was for the player to
// press. The on-screen back button is switched here, but the back-key guard is not:
// PostInitialization takes it and RemoveTutorialHand or Dispose gives it back.
void GUIGachasPopup::SetInTutorialMode(bool on) {
    for (const auto& ref : m_cards) {
        if (GUIGachaShopItem* card = ref.Get(); card != nullptr && card->Price() > 0) card->SetInTutorialMode(on);
    }
    if (auto* back = BackButton()) back->SetEnabled(!on);
    m_inTutorialMode = on;
}

// Reached from both a free purchase and the info button. The first call clears m_inTutorialMode
// through SetInTutorialMode, so later ones return at once and the closing line is said a single
// time.
void GUIGachasPopup::RemoveTutorialHand() {
    if (!m_inTutorialMode) return;
    m_backKeyBlock.reset();
    if (auto* pointer = m_tutorialPointer.Get()) pointer->SetVisible(false);
    SetInTutorialMode(false);
    ShowClosingAdvisor("Gacha-Tutorial-Message3", 2.75f);
    // Stored only when the tutorial ends through this method; Dispose frees the back key without
    // setting the flag.
    if (m_services.Flags) {
        m_services.Flags->SetValue(TutorialShownFlag, true);
    } else {
        Engine::Debug::LogError("[GUIGachasPopup] No director flags: the gacha tutorial will show again.");
    }
}

namespace {

// Says `text` as soon as the advisor takes it: a call in its cooldown is ignored, so it is made again
// each frame until one is taken. Runs on the advisor, so it outlives the popup.
Engine::Routine GUIGachasPopupSayOnceTaken(Engine::Ref<Tezra::UI::GUIAdvisorCharacter> advisor, std::string text,
                                           float period) {
    for (;;) {
        Tezra::UI::GUIAdvisorCharacter* shown = advisor.Get();
        if (shown == nullptr) co_return;
        // Each attempt gets its own completion source, because a source can complete only once and
        // an ignored call has already used up the last one.
        Runtime::TaskCompletionSource<bool> taken;
        shown->SetText(text, period, Tezra::UI::GUIAdvisorCharacter::Side::Right,
                       Tezra::UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, {}, taken);
        // An ignored call has completed with false; a taken one completes with true, now or once
        // the character has left for it.
        if (!taken.Task().IsCompleted() || taken.Task().Result()) co_return;
        co_yield nullptr;
    }
}

}  // namespace

// The text is looked up now and handed to the routine by value, so the routine needs neither the
// popup nor its services later.
void GUIGachasPopup::ShowClosingAdvisor(const std::string& key, float period) {
    Tezra::UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->StartCoroutine(GUIGachasPopupSayOnceTaken(Engine::Ref<Tezra::UI::GUIAdvisorCharacter>(advisor),
                                                       m_services.Localization->Get(key), period));
}

// Makes a single attempt, unlike ShowClosingAdvisor: a message the advisor ignores is not
// repeated.
void GUIGachasPopup::ShowAdvisor(const std::string& key, float period) {
    Tezra::UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->SetText(m_services.Localization->Get(key), period, Tezra::UI::GUIAdvisorCharacter::Side::Right,
                     Tezra::UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
}

// The three known kinds reach the claim count after the switch; the default case returns early, so
// an unknown kind is not counted.
void GUIGachasPopup::GachaPurchasedCallback(GachaType gachaType) {
    switch (gachaType) {
        case GachaType::Free:
            RemoveTutorialHand();
            break;
        case GachaType::Premium:
            // Raised before the event is sent, so the first premium purchase reports 1 and the
            // second 2. InitGachaCards starts the count again at 0.
            ++m_premiumGachasBought;
            if (m_services.Events)
                m_services.Events->Send(Rewards::Screens::RepeatBuyPremiumGachas{m_premiumGachasBought});
            break;
        case GachaType::Epic:
            break;
        default:
            return;
    }
    if (m_services.IncrementGachaClaimCount) m_services.IncrementGachaClaimCount(gachaType);
}

// Leaves the buy button visible only on cards of the selected kind, so selecting one card also
// takes the button away from the previous one.
void GUIGachasPopup::GachaCardSelectedCallback(GachaType gachaType) {
    for (const auto& ref : m_cards) {
        if (GUIGachaShopItem* card = ref.Get()) card->SetBuyButtonVisibility(card->Type() == gachaType);
    }
}

void GUIGachasPopup::GachaPopedCallback(GachaType gachaType) {
    if (gachaType == GachaType::Free) StartCoroutine(KeepFreeCardsActive());
}

// Shows a free card as available for FreeCardActiveSeconds, then returns it to waiting only if
// time remains until the next chest and repeatable rewards are off. With an hour left and repeats
// off it goes back to waiting; with no time left, or repeats on, it stays active.
Engine::Routine GUIGachasPopup::KeepFreeCardsActive() {
    // Snapshot: a card list change while waiting must not move the walk.
    const std::vector<Engine::Ref<GUIGachaShopItem>> cards = m_cards;
    for (const auto& ref : cards) {
        GUIGachaShopItem* card = ref.Get();
        if (card == nullptr || card->Type() != GachaType::Free) continue;
        card->UpdateState(true);
        co_yield Engine::WaitForSeconds(FreeCardActiveSeconds);
        // Fetched again because the card may have been destroyed during the wait; the pointer from
        // before the yield must not be reused.
        card = ref.Get();
        if (card == nullptr) continue;
        if (m_gachaController->GetTimeUntilNextGacha() > Runtime::TimeSpan::Zero() &&
            !m_gachaController->IsRepeatableGachaRewardsEnabled())
            card->UpdateState(false);
    }
}

void GUIGachasPopup::OnInfoPressed() { RemoveTutorialHand(); }

// The back-key guard is released ahead of the m_disposed test, so even a repeated call frees it.
// The rest runs once per InitGachaCards, although TearDown and OnDestroy both come through here.
void GUIGachasPopup::Dispose() {
    m_backKeyBlock.reset();
    if (m_disposed) return;
    m_disposed = true;
    Profile::IGUIPlayerInfo* info = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr;
    if (info != nullptr) {
        if (m_gemsBarDependency) {
            if (auto* gems = info->GemsBar()) gems->RemoveDependency(this, true);
        }
        info->SetInState(Profile::GUIPlayerInfoState::StartScreen);
    }
    m_gemsBarDependency = false;
    // The handler is removed by the id kept at registration; resetting that id afterwards prevents
    // a second removal.
    if (m_foodHandler && m_services.Events)
        m_services.Events->RemoveHandler<Profile::UpdateFoodVisually>(*m_foodHandler);
    m_foodHandler.reset();
    m_dailyGachaConnection.Disconnect();
    m_cardConnections.clear();
}

void GUIGachasPopup::TearDown() {
    Dispose();
    GUIFullscreenPopup::TearDown();
}

void GUIGachasPopup::OnDestroy() {
    // Destroyed without a tear-down (the stack cleared, the scene unloaded): nothing stays held.
    Dispose();
    GUIFullscreenPopup::OnDestroy();
}

// The rarity word is looked up first and passed as an argument to the name pattern, so each
// translation decides where the word stands.
void GUILegendaryGachaLocalization::Start() {
    KXBehaviour::Start();
    Engine::Widgets::Label* label = m_label.Get();
    if (label == nullptr) return;
    Frameworks::Localization::LocalizationAdapter localization;
    label->SetText(localization.Format("Gacha-Name-Convention-Chest-Dynamic",
                                       {Runtime::FormatArg(localization.Get("Rarity-Info-Legendary"))}));
}

}  // namespace Brask::Tezra::Gacha::UI
