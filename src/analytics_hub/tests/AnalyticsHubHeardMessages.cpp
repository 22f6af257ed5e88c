// The second half of the messages the analytics hub hears (AnalyticsHubHeardMessages.h).

#include "analytics_hub/tests/AnalyticsHubHeardMessages.h"

namespace Brask::Tezra::Analytics::Hub::HubTestSupport {

// Supplies the later 52 of the 105 message types as a HeardMessageHalf, with their type list, a
// function that listens to each and one that sends a sample of each. The hub test appends these
// types to those of FirstHeardMessages and compares the result with the hub's actual
// subscriptions, so the sequence here is part of what is tested.
HeardMessageHalf SecondHeardMessages() {
    // A message the hub newly subscribes to belongs at the matching place in this list or in the
    // first half, and the total the test asserts changes with it. PlayerMuteEventArgs,
    // JackpotEggCollectedEventArgs, PopupClosedEvent and PopupShownEvent get samples with
    // arguments from SampleOf; the other types here are value-initialised, so a type that cannot
    // be needs a branch there.
    return MakeHeardMessageHalf(
        MessageList<Tezra::Analytics::BrandedEventPopupEventArgs, Social::CreatedClanEventArgs,
                    Social::JoinedClanEventArgs, Social::LeftClanEventArgs, Social::KickedFromClanEventArgs,
                    Social::KickingFromClanEventArgs, Social::PromotedClanEventArgs, Social::DemotedClanEventArgs,
                    Social::ClanStartupEventArgs, Social::ClanEventChangedArgs, Social::ClanEventCompletedArgs,
                    Frameworks::Diagnostics::Crashes::Analytics::CrashReportedEventArgs,
                    Platform::RateApplicationCalledEventArgs, Tezra::Analytics::ClanEventScreenEnteredEventArgs,
                    Tezra::Analytics::CostumeRewardedEventArgs, Tezra::Analytics::CostumeDuplicateRewardedEventArgs,
                    Tezra::Analytics::CostumeUpgradedEventArgs, Run::ShootableFiredEventArgs,
                    Run::ActivateSlingshotEventArgs, Competitive::EnteredDailyScoreChallengeShopEventArgs,
                    Offers::OfferClaimedEventArgs, Offers::OfferUnlockedEventArgs,
                    GameStates::UnrecoverableOfflinePopupShown, Competitive::FlockPickedEventArgs,
                    Player::PlayerMuteEventArgs, Audio::AudioSessionEventArgs,
                    Tezra::Analytics::GmsPlayerStatsEventArgs, ::GenericDiagnosticsEventArgs,
                    Tezra::Analytics::ClanWarErrorEventArgs, TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs,
                    Pet::HatchlingPopupEventArgs, Pet::HatchlingFedEventArgs, Rewards::JackpotEggCollectedEventArgs,
                    Player::PurchaseAbove4ReferencePriceEventArgs, Player::SpenderMadePurchaseEventArgs,
                    Pet::CustomRunPopupOpenedEventArgs, Pet::CustomRunTutorialStartedEventArgs,
                    Pet::CustomRunTutorialFinishedEventArgs, Pet::CustomRunLevelStartedEventArgs,
                    Pet::CustomRunLevelFinishedEventArgs, UI::PopupClosedEvent, UI::PopupShownEvent,
                    Events::LocalEventScheduledEventArgs, Tezra::Analytics::PostInstallEventArgs,
                    Shop::DailyDealsLoadedEventArgs, Billing::ConsumeOutcomeEventArgs,
                    Billing::PendingPurchaseSuccessEventArgs, Billing::PurchaseOutcomeEventArgs,
                    Billing::PendingPurchaseTimeoutEventArgs, Tezra::Analytics::UserTrackingStatusEvent,
                    RunScreens::PurchasedContinueEvent, Competitive::AQBLobbyEnteredEventArgs>{});
}

}  // namespace Brask::Tezra::Analytics::Hub::HubTestSupport
