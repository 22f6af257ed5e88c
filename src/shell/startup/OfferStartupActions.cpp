/*
 * Implements start-up actions that each decide whether a screen is due and then show it: an offer,
 * the gem shop, news, profile setup, an announcement, a bonus reward or a consent dialog. Most
 * default constructors fill a set of services from the service locator, while the others accept
 * them from outside. ConditionPassed answers from those services, and Execute returns a routine
 * that lasts until the screen's task is done. Two actions carry state from check to execution, the
 * offer its selected offer and the bonus its fetched reward, so their checks must run first. A
 * missing service or a failed task is logged in most actions, and the routine then ends normally.
 */
#include "shell/startup/OfferStartupActions.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analytics/consent/PersonalisedAdsPopupLauncherFactory.h"
#include "backend/compliance/PersonalisedAds.h"
#include "backend/compliance/Tcf.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "flock/costumes/AnnouncementPopups.h"
#include "game/deck/ports/store/GemShop.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TuningRecords.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/BonusRewardController.h"
#include "saga/ports/store/Offers.h"
#include "profile/profile_popup/ProfileSetupPopupLauncher.h"
#include "shell/startup/StartupActionTasks.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::StartScreen {

namespace {

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// Gives each offer a run record of its own under the action's entry, so showing one offer does not
// use up the cadence of another.
std::string OfferRecordId(const std::string& entryId, const std::string& offerId) {
    return Runtime::Format("{0}_{1}", entryId, offerId);
}

// Waits for a screen's task; a fault is logged, never handed on, so the queue goes on.
Engine::Routine WaitFor(Runtime::Task<void> task, std::string what) {
    while (!task.IsCompleted()) co_yield nullptr;
    // Whatever did not complete successfully is reported here, so a caller sees a normal end in
    // either case. The task and the text are taken by value because the routine outlives the call
    // that created it.
    if (!task.IsCompletedSuccessfully()) Engine::Debug::LogError(what + StartupTasks::FaultOf(task));
}

// Lets an Execute that is not itself a coroutine return a routine for a missing service. The text
// is by value so it lives as long as the routine.
Engine::Routine NotAvailable(std::string what) {
    Engine::Debug::LogError(what);
    co_return;
}

// Null when there is no game data provider, so callers must test the result before reading a
// tweak.
std::shared_ptr<Configuration::TweakDataConfiguration> Tweaks() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    return gameData ? gameData->TweakData() : nullptr;
}

}  // namespace

// --- the special offer

ActionShowOfferPopup::ActionShowOfferPopup()
    : ActionShowOfferPopup(Services{::ServiceLocator<Offers::IOfferController>::Service(),
                                    ::ServiceLocator<Store::IPaymentController>::Service()}) {}

// Either service may be null: without offers ReadyToTrigger selects nothing, and without payments
// ConditionPassed refuses.
ActionShowOfferPopup::ActionShowOfferPopup(Services services) : m_services(std::move(services)) {}

// Replaces the single cadence check with one per offer and keeps the first offer that may be
// shown. The selection is cleared first, so a failed call leaves none from an earlier one.
// GetActionId, ConditionPassed and Execute all depend on it.
bool ActionShowOfferPopup::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    _offerThatWillTrigger = nullptr;
    if (!m_services.Offers) return false;
    std::shared_ptr<Player::StartupData> data = playerData.Value();
    for (const std::shared_ptr<Offers::OfferBase>& offer : m_services.Offers->ActiveOffers()) {
        if (!offer) continue;
        const std::string recordId = OfferRecordId(Config.Id, offer->Id());
        // Points into the data's record list. That is valid because data keeps the list alive and
        // nothing in the loop changes it.
        const Player::StartupActionData* record = nullptr;
        if (data) {
            auto found = std::find_if(data->ActionsData.begin(), data->ActionsData.end(),
                                      [&](const Player::StartupActionData& entry) { return entry.Id == recordId; });
            if (found != data->ActionsData.end()) record = &*found;
        }
        if (record != nullptr) {
            // Shown once ever: a recorded offer holds back every later one too.
            if (Config.CadenceInMinutes < 0) return false;
            // The cadence holds back only an offer that was really seen; a recorded but unseen one
            // is taken at once. With a cadence of 60 and a record from 10:00, a seen offer is
            // still skipped at exactly 11:00 and taken just after, because the comparison is
            // strict.
            if (offer->HasOfferBeenSeen() &&
                !(time.Now() > record->LastTimeExecuted.AddMinutes(Config.CadenceInMinutes)))
                continue;
        }
        _offerThatWillTrigger = offer;
        return true;
    }
    return false;
}

// The id changes with the selected offer, so it is meaningful only after ReadyToTrigger has
// returned true.
std::string ActionShowOfferPopup::GetActionId() {
    return OfferRecordId(Config.Id, _offerThatWillTrigger ? _offerThatWillTrigger->Id() : std::string());
}

// Passes only if the store currently sells everything the offer needs. For a set with products a
// and b, a store list holding only a fails the check. Payments must be initialised before the
// product list is read.
bool ActionShowOfferPopup::ConditionPassed() {
    if (!m_services.Payments || !m_services.Payments->IsInitialized() || !_offerThatWillTrigger) return false;
    const std::vector<std::string> ids = m_services.Payments->GetProductIds(Configuration::ProductDisplayGroup::Offer);
    const std::unordered_set<std::string> sellable(ids.begin(), ids.end());
    std::vector<std::string> wanted;
    // The type tells which class to expect and the cast confirms it. If they disagree, no product
    // id is collected.
    if (_offerThatWillTrigger->OfferType() == Offers::OfferType::NormalOffer) {
        if (const auto* single = dynamic_cast<const Offers::Offer*>(_offerThatWillTrigger.get()))
            wanted.push_back(single->ProductId());
    } else if (const auto* set = dynamic_cast<const Offers::OfferSet*>(_offerThatWillTrigger.get())) {
        for (const Offers::OfferProduct& product : set->Products()) {
            // A product of a set without an id is left out, so it does not block the others.
            if (!product.ProductId.empty()) wanted.push_back(product.ProductId);
        }
    }
    // With no ids collected this is true, so an offer that names no product is not held back by
    // the store list.
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& id) { return sellable.contains(id); });
}

Engine::Routine ActionShowOfferPopup::Execute(std::shared_ptr<StartupActionContext>) {
    std::shared_ptr<Offers::OfferPopupHandler> handler = StartupParams ? StartupParams->OfferPopupHandler : nullptr;
    // Without a handler or a selection the routine ends at once and shows nothing. The missing
    // handler is not logged here, unlike a missing service in the actions below.
    if (!handler || !_offerThatWillTrigger) co_return;
    Engine::Routine screen = handler->ShowOfferScreen(
        true, _offerThatWillTrigger, Shop::IAPScreenEntryPointType::SpecialOffer, nullptr, nullptr, false, {});
    co_yield std::move(screen);
}

// --- the automatic gem shop

ActionOpenShop::ActionOpenShop()
    : ActionOpenShop(Services{[] {
                                  // The tweak is read at each check, while the shop factory beside
                                  // it is looked up once, when the action is built.
                                  auto tweaks = Tweaks();
                                  return tweaks && tweaks->AutoPopupShop;
                              },
                              ::ServiceLocator<Shop::IGemShopFactory>::Service()}) {}

ActionOpenShop::ActionOpenShop(Services services) : m_services(std::move(services)) {}

bool ActionOpenShop::ConditionPassed() { return m_services.AutoPopupShop && m_services.AutoPopupShop(); }

// Not a coroutine: the shop's task is created as soon as Execute is called, and the returned
// routine only waits for it. The other actions that return WaitFor behave the same way.
Engine::Routine ActionOpenShop::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_services.GemShop) return NotAvailable("[ActionOpenShop]: The gem shop is not available.");
    return WaitFor(m_services.GemShop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::Autopop),
                   "[ActionOpenShop]: The gem shop failed: ");
}

// --- the cross promotion

Engine::Routine ActionShowCrossPromo::Execute(std::shared_ptr<StartupActionContext>) {
    // The test is needed because calling an empty function would throw out of Execute instead of
    // giving the queue a routine that ends.
    if (!m_services.ShowNewsPopup) return NotAvailable("[ActionShowCrossPromo]: The news popup is not available.");
    return WaitFor(m_services.ShowNewsPopup(), "[ActionShowCrossPromo]: The news popup failed: ");
}

// --- the player profile setup

namespace {

// The time, player, advisor and text callbacks look their service up when called, so one
// registered later is still found. The popup launcher is the exception and must exist already.
ActionShowPlayerProfileSetup::Services ProfileSetupServices() {
    ActionShowPlayerProfileSetup::Services services;
    services.IsServerTimeSynchronised = [] {
        auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        return time && time->IsSyncedWithServer();
    };
    // Having no player is not enough; the login state must say so too. A missing backend answers
    // false, so the setup is not offered when the state is unknown.
    services.HasNoPlayer = [] {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        return backend && !backend->HasPlayer() &&
               backend->CurrentLoginState() == Player::BackendPlayers::LoginState::LoginStateNoPlayer;
    };
    services.AdvisorSay = [](const std::string& text, float seconds) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr)
            advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right);
    };
    // Without a localization service the key itself is shown, so the advisor still has a text.
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    // The callback shares ownership of the launcher, which keeps it alive as long as the action.
    // If there is none the function stays empty and Execute logs it.
    if (auto launcher = ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::Service())
        services.ShowProfileSetupPopup = [launcher] { return launcher->ShowProfileSetupPopupAsync(nullptr, nullptr); };
    return services;
}

}  // namespace

ActionShowPlayerProfileSetup::ActionShowPlayerProfileSetup() : ActionShowPlayerProfileSetup(ProfileSetupServices()) {}

// Fills in a pass-through when no localizer is given. Execute relies on this and calls Localize
// without testing it.
ActionShowPlayerProfileSetup::ActionShowPlayerProfileSetup(Services services) : m_services(std::move(services)) {
    if (!m_services.Localize) m_services.Localize = [](const std::string& key) { return key; };
}

// The player's state is asked only after the server time is known to be synchronised. A missing
// callback counts as a no.
bool ActionShowPlayerProfileSetup::ConditionPassed() {
    return m_services.IsServerTimeSynchronised && m_services.IsServerTimeSynchronised() && m_services.HasNoPlayer &&
           m_services.HasNoPlayer();
}

Engine::Routine ActionShowPlayerProfileSetup::Execute(std::shared_ptr<StartupActionContext>) {
    // The advisor speaks before the popup is looked for, so the line appears even when no popup is
    // available. Its three seconds are not waited for; the popup opens alongside it.
    if (m_services.AdvisorSay) m_services.AdvisorSay(m_services.Localize(ADVISOR_MESSAGE_KEY), 3.0f);
    if (!m_services.ShowProfileSetupPopup)
        return NotAvailable("[ActionShowPlayerProfileSetup]: The profile setup popup is not available.");
    return WaitFor(m_services.ShowProfileSetupPopup(), "[ActionShowPlayerProfileSetup]: The profile setup failed: ");
}

// --- the costume-transformation announcement

ActionTransmogAnnouncement::ActionTransmogAnnouncement()
    : ActionTransmogAnnouncement(
          std::make_shared<Flock::ActionTransmogAnnouncement>(nullptr, nullptr, nullptr, nullptr)) {}

// Wraps the announcement class of the same name from the Flock namespace, so that its condition
// and task fit the start-up queue.
ActionTransmogAnnouncement::ActionTransmogAnnouncement(std::shared_ptr<Flock::ActionTransmogAnnouncement> announcement)
    : m_announcement(std::move(announcement)) {}

bool ActionTransmogAnnouncement::ConditionPassed() { return m_announcement && m_announcement->CheckCondition(); }

Engine::Routine ActionTransmogAnnouncement::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_announcement)
        return NotAvailable("[ActionTransmogAnnouncement]: The transformation announcement is not available.");
    return WaitFor(m_announcement->Execute(), "[ActionTransmogAnnouncement]: The announcement failed: ");
}

// --- the bonus reward

namespace {

// The callbacks hold the bonus controller weakly: once it is gone they answer false or give no
// reward. If it does not exist yet, they stay empty and ConditionPassed fails.
ActionWheelOfFortune::Services WheelServices() {
    ActionWheelOfFortune::Services services;
    if (auto bonus = ::ServiceLocator<Saga::BonusRewardController>::Service()) {
        std::weak_ptr<Saga::BonusRewardController> weak = bonus;
        services.UseWheelOfFortune = [weak] {
            auto controller = weak.lock();
            return controller && controller->UseWheelOfFortune();
        };
        services.ShouldGiveReward = [weak] {
            auto controller = weak.lock();
            return controller && controller->ShouldGiveReward();
        };
        services.TryGetReward = [weak]() -> std::optional<Rewards::RewardPtr> {
            auto controller = weak.lock();
            if (!controller) return std::nullopt;
            return controller->TryGetReward(RewardSource::BonusRewardVideoAd);
        };
    }
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    return services;
}

}  // namespace

ActionWheelOfFortune::ActionWheelOfFortune() : ActionWheelOfFortune(WheelServices()) {}

ActionWheelOfFortune::ActionWheelOfFortune(Services services) : m_services(std::move(services)) {}

// There are two modes. With the wheel in use, the controller alone decides whether a reward is due
// and m_reward is left untouched; otherwise the action passes only if a reward could be fetched.
bool ActionWheelOfFortune::ConditionPassed() {
    if (!m_services.UseWheelOfFortune) return false;
    if (m_services.UseWheelOfFortune()) return m_services.ShouldGiveReward && m_services.ShouldGiveReward();
    // The reward is fetched during the check and kept, so Execute shows and gives that same one
    // instead of asking again. An empty result and a null reward both clear the member.
    std::optional<Rewards::RewardPtr> reward = m_services.TryGetReward ? m_services.TryGetReward() : std::nullopt;
    m_reward = reward ? *reward : nullptr;
    return m_reward != nullptr;
}

Engine::Routine ActionWheelOfFortune::Execute(std::shared_ptr<StartupActionContext>) {
    if (m_services.UseWheelOfFortune && m_services.UseWheelOfFortune()) {
        co_yield nullptr;
        co_return;
    }
    // Without the wheel, the popup is shown first and its answer decides whether the reward is
    // given. A missing reward ends the routine quietly, since there is nothing to show.
    if (!m_reward) co_return;
    if (!m_services.ShowBonusRewardPopup) {
        Engine::Debug::LogError("[ActionWheelOfFortune]: The bonus reward popup is not available; no reward given.");
        co_return;
    }
    Runtime::Task<bool> answered = m_services.ShowBonusRewardPopup(m_reward);
    while (!answered.IsCompleted()) co_yield nullptr;
    // Has to come before Result is read, because a failed task has no answer to give.
    if (!answered.IsCompletedSuccessfully()) {
        Engine::Debug::LogError("[ActionWheelOfFortune]: The bonus reward popup failed; no reward given.");
        co_return;
    }
    // A false answer from the popup is a normal outcome, so nothing is given and nothing is
    // logged.
    if (!answered.Result()) co_return;
    if (!m_services.RewardSystem) {
        Engine::Debug::LogError(
            "[ActionWheelOfFortune]: The reward system is not available; the bonus reward is lost.");
        co_return;
    }
    Rewards::RewardList rewards;
    // Adds a copy of the pointer, so the list can be moved into the reward system while m_reward
    // stays set.
    rewards.push_back(m_reward);
    Engine::Routine handout = m_services.RewardSystem->GiveRewards(std::move(rewards), RewardSource::BonusRewardVideoAd,
                                                                   Rewards::RewardCallbackData(), -1, nullptr, true);
    co_yield std::move(handout);
}

// --- the advertising consents

namespace {

// Each action builds its own launcher; one the factory cannot build (a consent service not
// located) leaves the action without a popup to show.
std::shared_ptr<Backend::Compliance::PersonalisedAdsPopupLauncher> CreatePersonalisedAdsPopupLauncher() {
    // An exception from the factory becomes a null launcher, so building the action does not fail
    // and ConditionPassed then answers false.
    try {
        return Analytics::PersonalisedAdsPopupLauncherFactory().Create();
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[ActionPersonalizedAdsPopup]: No consent popup: ") + error.what());
        return nullptr;
    }
}

}  // namespace

ActionPersonalizedAdsPopup::ActionPersonalizedAdsPopup()
    : ActionPersonalizedAdsPopup(Services{CreatePersonalisedAdsPopupLauncher(),
                                          ::ServiceLocator<Backend::Compliance::ITcfService>::Service()}) {}

// Asks the same question as the TCF action below, but negated. For the same answer at most one of
// the two passes, so the player does not get both consent dialogs. Both services are needed to
// decide.
bool ActionPersonalizedAdsPopup::ConditionPassed() {
    if (!m_services.Launcher || !m_services.Tcf) return false;
    return m_services.Launcher->ShouldShowConsentPopup() && !m_services.Tcf->UseTcfConsent(false);
}

Engine::Routine ActionPersonalizedAdsPopup::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_services.Launcher) return NotAvailable("[ActionPersonalizedAdsPopup]: The consent popup is not available.");
    return WaitFor(m_services.Launcher->LaunchPopup(false), "[ActionPersonalizedAdsPopup]: The consent popup failed: ");
}

ActionTcfConsentPopup::ActionTcfConsentPopup()
    : ActionTcfConsentPopup(::ServiceLocator<Backend::Compliance::ITcfService>::Service()) {}

// Passes when TCF consent applies, which is the case the personalised ads action leaves out.
// Without the service neither action passes.
bool ActionTcfConsentPopup::ConditionPassed() { return m_tcfService && m_tcfService->UseTcfConsent(false); }

// Tests the service again because it is called directly here, and Execute does not rely on
// ConditionPassed having run.
Engine::Routine ActionTcfConsentPopup::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_tcfService) return NotAvailable("[ActionTcfConsentPopup]: The consent dialog is not available.");
    return WaitFor(m_tcfService->TryObtainTcfConsentAsync(), "[ActionTcfConsentPopup]: The consent dialog failed: ");
}

}  // namespace Brask::Tezra::StartScreen
