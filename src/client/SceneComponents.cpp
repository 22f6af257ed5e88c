/*
 * Makes the client's components known before scenes and templates ask for them by name. One public
 * function runs seven file-local group functions in turn, and these mostly hand over to the
 * registration functions of the feature modules. A few classes are entered directly in
 * Engine::ComponentRegistry under a string key. Nothing is passed between the groups or returned
 * from them, so the effect lies in the state that the called functions change. A feature takes
 * part through two edits here: the include that declares its function and the call in one of the
 * groups.
 */
#include "client/SceneComponents.h"

#include "bootstrap/commons/helpers/HelpersSceneComponents.h"
#include "bootstrap/debug/DebugComponents.h"
#include "bootstrap/platform/PlatformSpecificSceneObject.h"
#include "audio/components/AudioSceneComponents.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "competitive/arena/ArenaViews.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "competitive/bootcamp/EagleCoinViews.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeResultScreens.h"
#include "competitive/bootcamp/GUIPlayerInfoRows.h"
#include "competitive/bracket/BracketTournamentAvatar.h"
#include "competitive/bracket/BracketTournamentBracketTab.h"
#include "competitive/bracket/BracketTournamentDuelTab.h"
#include "competitive/bracket/BracketTournamentOverlays.h"
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"
#include "competitive/bracket/PlayOrPayButton.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "progression/spell_info_bar/SpellInfoBar.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/end_chest/ConfirmationView.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/screens/DailyQuestsPanel.h"
#include "season_pass/ui/PassiveRewardWidgets.h"
#include "season_pass/ui/RewardWidgets.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/birds/GetBirdKeyPopup.h"
#include "flock/cards/CardLevellingUp.h"
#include "flock/cards/FrameLevelingUp.h"
#include "costumes/costume_chest/duplicates/DuplicateCostumeRewardVisualizations.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventView.h"
#include "costumes/costume_chest/shop/CostumeChestShopView.h"
#include "store/billing/PiggyBankViews.h"
#include "store/billing/PromoCodeViews.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/shop/SubscriptionAvailableBadge.h"
#include "store/offers/screens/GUIOfferRewardScreen.h"
#include "store/offers/screens/OfferButtons.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/offers/screens/PromotedOfferButtons.h"
#include "costumes/costume_chest/handout/CostumeChestAllRewardsOverlay.h"
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupView.h"
#include "costumes/visualizations/CostumeReplacementRewardVisualization.h"
#include "events/content/event_button/EventIconPorts.h"
#include "events/content/jetpack_run/JetpackRunLeaderboardLobby.h"
#include "pet/PetSceneComponents.h"
#include "events/content/jetpack_run/JetpackRunScoreScreenView.h"

#include "events/content/gameplay_event/GUIGameplayEventTileManager.h"
#include "events/content/bootcamp/GUIBootcampRoomRewardHud.h"
#include "events/content/bootcamp/GUIBootcampRoomRewardPopup.h"
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopupView.h"
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "events/content/panels/EventContentPanels.h"
#include "events/content/popups/GUIEventPopup.h"
#include "events/content/branded/BrandedPopups.h"
#include "events/content/mini_meta/GUIMiniMetaEventPopup.h"
#include "events/content/bring_the_anger/GUIBringTheAngerEventPopup.h"
#include "events/content/small_popups/SmallFeaturePopups.h"
#include "events/core/daily_challenge/GruntharEventPopupView.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/ClanClimbMilestones.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/ClanClimbBanner.h"
#include "events/core/clan_climb/ClanClimbInfo.h"
#include "events/core/clan_climb/TOFFloorRewardVisualization.h"
#include "events/core/gameplay/GoldenPigChallengeView.h"
#include "events/content/jetpack_run/JetpackRunEventSimpleView.h"
#include "events/content/arena/ArenaPickYourFlockPopup.h"
#include "events/content/mailbox/GUIMailboxPopup.h"
#include "events/currency/conversion/GUICurrencyEventConversionView.h"
#include "events/currency/shop/EventShopEvolutionConfirmation.h"
#include "events/core/gameplay/PersonalEventRewardLabelSetter.h"
#include "events/content/costume_event/CostumeEventPopups.h"
#include "events/currency/EventCurrencyInfoBar.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingReward.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListItemView.h"
#include "events/content/power_grind/PowerGrindOutOfBirdsContentView.h"
#include "events/tower_climb/startup/PowerGrindEventAnnouncement.h"
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "events/currency/wheels/BlackPearlWhirlView.h"
#include "events/currency/wheels/RewardWheel.h"
#include "events/currency/wheels/WheelOfFortuneScreen.h"
#include "events/content/event_tickets/ConvertEventTicketsView.h"
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"
#include "events/tower_climb/views/popups/PowerGrindEventCelebrationPopup.h"
#include "events/content/event_tickets/GUIEventTicketBar.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseView.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsView.h"
#include "flock/costumes/AnnouncementPopups.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/birds/GuestBirdCards.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/BirdInfoViews.h"
#include "flock/deck/DeckAnnouncement.h"
#include "flock/deck/DeckPopup.h"
#include "flock/cards/CardTutorialArt.h"
#include "flock/deck/FlockPickerPopup.h"
#include "flock/power/FlockPowerInfo.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/deck/DeckSceneComponents.h"
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"
#include "game/level/construction/ConstructionSceneComponents.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
#include "game/run/RunSceneComponents.h"
#include "game/screens/in_run/InRunSceneComponents.h"
#include "store/shop/GUIPriceLabel.h"
#include "store/shop/LoyaltyScreens.h"
#include "store/shop/LoyaltyTab.h"
#include "store/shop/GUIShopScreen.h"
#include "store/shop/ShopConfirmationPopupView.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/gacha/GachaShopComponents.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "saga/SagaSceneComponents.h"
#include "social/clans/ui/ClanSceneComponents.h"
#include "social/info_popup/GUIEventMoreInfoPopup.h"
#include "social/progress/GUIFrameContainer.h"
#include "profile/profile_popup/AvatarRows.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "profile/profile_popup/PlayerProfileScreenProgressBoard.h"
#include "profile/profile_setup/PlayerNameInputControl.h"
#include "profile_screens/profile_setup/GUIAvatarSelectionPopup.h"
#include "profile_screens/profile_setup/GUIFeats.h"
#include "platform_screens/credits/CreditsScreen.h"
#include "platform_screens/news/BraskNews.h"
#include "analytics/consent/InGameAppTrackingView.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "profile_screens/profile_popup/GUIStartScreenFlock.h"
#include "profile_screens/save_conflict/GUIPlayerDataResolver.h"
#include "profile_screens/sign_in/GUISignInTab.h"
#include "profile_screens/sign_in/SocialConnectPopups.h"
#include "profile_screens/sign_in/SocialConnectWidgets.h"
#include "profile_screens/profile_popup/PlayerProfilePopup.h"
#include "shell/app/ShellSceneComponents.h"
#include "shell/tutorials/TutorialSceneComponents.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "ui/UISceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "profile/info_bars/GUICounterBar.h"
#include "profile/info_bars/GUIEnergyBar.h"
#include "profile/info_bars/GUIGemsBar.h"
#include "profile/info_bars/GUIStarLevelBar.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "ui/core/SerializableType.h"
#include "platform/popups/AndroidPermissionsPopupView.h"
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"
#include "progression/return_gift/ReturnGiftPopupView.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayView.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// The components of the platform, the debug tools, the helpers, the UI, the player info panel and its bars.
void SceneComponentsRegisterShared() {
    // This call and the next have no qualifier, so they are found in Bootstrap itself or in a
    // namespace around it. Moving either function into a sibling namespace means adding that
    // namespace here.
    RegisterPlatformSceneComponents();
    RegisterDebugSceneComponents();
    // Short qualifiers such as Commons:: are looked up from Bootstrap outwards and stop at the
    // first match, here Brask::Tezra::Commons. If an included header declared a Commons namespace
    // inside Bootstrap, the lookup would stop there instead, and the call would need the full path
    // from the global namespace, as the permissions popup at the end of this function has it.
    Commons::RegisterHelpersSceneComponents();
    UI::RegisterUISceneComponents();
    // The player info panel and its bars, as the panel's template names them.
    Engine::ComponentRegistry::Register<ProfileScreens::InfoBars::PlayerInfoPanel>("GUIPlayerInfo");
    (void)UI::TypeRef::Of<ProfileScreens::InfoBars::PlayerInfoPanel>();  // its template's map entry
    // The template argument picks the class and the string is the key it is stored under. The
    // compiler checks the class but not the string: after a rename of GUIEnergyBar the build
    // forces a change inside the angle brackets, while the key "GUIEnergyBar" has to stay as long
    // as templates use it. The panel above shows that the two may differ, as PlayerInfoPanel is
    // entered as "GUIPlayerInfo".
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUIEnergyBar>("GUIEnergyBar");
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUIGemsBar>("GUIGemsBar");
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUIStarLevelBar>("GUIStarLevelBar");
    // No include carries the name of this bar or of the four after it, so their declarations
    // arrive through headers named after something else. Check these five classes before dropping
    // an info bar include that looks unused.
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUITicketsBar>("GUITicketsBar");
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUIPearlsBar>("GUIPearlsBar");
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUIFreeBirdTokenBar>("GUIFreeBirdTokenBar");
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUITOFExpressTicketBar>("GUITOFExpressTicketBar");
    Engine::ComponentRegistry::Register<Profile::InfoBars::GUITOFEntryTicketsBar>("GUITOFEntryTicketsBar");
    // This class comes from the Progression namespace and not from Profile::InfoBars like the bars
    // before it. Its key is the class name with the View ending, which the header name
    // SpellInfoBar.h lacks.
    Engine::ComponentRegistry::Register<Progression::SpellInfoBarView>("SpellInfoBarView");
    ::Brask::Tezra::Platform::Permissions::RegisterPermissionsPopupSceneComponents();
}

// The components of the season pass.
void SceneComponentsRegisterSeasonPass() {
    // The season pass has no single entry function that this group could call. Its parts register
    // one by one from several nested namespaces, so a new season pass widget needs its own call
    // here unless one of these functions already covers it.
    SeasonPass::Assets::RegisterSpriteMapSceneComponents();
    SeasonPass::Rewards::UI::Widgets::RegisterRewardWidgetSceneComponents();
    SeasonPass::Screens::RegisterQuestElementSceneComponents();
    SeasonPass::Screens::RegisterReminderPopupSceneComponents();
    SeasonPass::Screens::RegisterQuestTabSceneComponents();
    SeasonPass::MainScreen::RegisterMainScreenSceneComponents();
    SeasonPass::Screens::RegisterDailyQuestsPanelSceneComponents();
    // The milestone widgets sit one namespace deeper than the reward widgets registered above and
    // have a function of their own. The reward widget call does not stand in for this one.
    SeasonPass::Rewards::UI::Widgets::MilestoneRewards::RegisterMilestoneWidgetSceneComponents();
    SeasonPass::PassiveRewards::RegisterPassiveRewardSceneComponents();
    SeasonPass::StoreScreens::RegisterSeasonPassStoreScreenComponents();
    // The end chest takes two calls, one for its popup and one for the confirmation, which lives
    // in the nested ConfirmationPopup namespace. Keep them together when the end chest is moved or
    // removed.
    SeasonPass::EndChest::RegisterEndChestPopupSceneComponents();
    SeasonPass::EndChest::ConfirmationPopup::RegisterConfirmationSceneComponents();
}

// The components of the run, the Tower of Fortune, the deck and the flock.
void SceneComponentsRegisterRunAndFlock() {
    // The Gameplay registrations are split over two groups. Birds, run, objects, character visuals
    // and deck are here, while construction and level objects are in the rewards and shell group,
    // so look in both places before adding a Gameplay call or deciding that one is absent.
    Gameplay::RegisterBirdsSceneComponents();
    Gameplay::RegisterRunSceneComponents();
    RunScreens::RegisterInRunSceneComponents();
    // The namespace differs from the feature name used by the function. The repick part of the
    // same namespace is registered separately, in the live events group, so taking the feature out
    // means editing both groups.
    RezidEdUrereru::RegisterTowerOfFortuneSceneComponents();
    Gameplay::RegisterObjectsSceneComponents();
    Gameplay::RegisterCharacterVisualsSceneComponents();
    Gameplay::RegisterDeckSceneComponents();
    // Flock power is registered from BuildYourDeck, although its header lies in the flock folder
    // beside those of the Flock calls below. A search for the Flock namespace alone misses it.
    BuildYourDeck::RegisterFlockPowerSceneComponents();
    Flock::Birds::RegisterBirdVisualSceneComponents();
    Flock::RegisterBirdCageSceneComponents();
    Flock::RegisterGuestBirdCardSceneComponents();
    Flock::RegisterCardButtonSceneComponents();
    Flock::RegisterDeckPopupSceneComponents();
    Flock::RegisterBirdInfoSceneComponents();
    Flock::RegisterDeckAnnouncementSceneComponents();
    Flock::RegisterCardTutorialSceneComponents();
}

// The components of frames, profiles, news, credits, consent, clans, the arena, the bootcamp and the bracket.
void SceneComponentsRegisterProfileAndCompetitive() {
    // The calls from here on mix several modules, so neighbours in the list need not be related.
    // Find a registration by its function name, not by its position.
    Social::RegisterFrameSceneComponents();
    Profile::RegisterProfileWidgetComponents();
    Profile::RegisterProfileBoardComponents();
    Profile::RegisterPlayerProfileButtonComponents();
    Profile::RegisterAvatarRowComponents();
    Profile::RegisterAvatarSelectionComponents();
    // Some functions in the Profile namespace belong to headers under profile_screens and others
    // to headers under profile. The namespace therefore does not tell which folder to open; the
    // include list does.
    Profile::RegisterSaveConflictComponents();
    Profile::RegisterFlockRowComponents();
    Profile::RegisterFeatsListComponents();
    Profile::RegisterSignInComponents();
    Profile::RegisterProfileSetupComponents();
    PlatformScreens::News::RegisterBraskNewsComponents();
    PlatformScreens::RegisterCreditsComponents();
    Analytics::RegisterInGameAppTrackingComponents();
    Profile::RegisterSocialConnectComponents();
    Profile::RegisterSocialConnectPopupComponents();
    Profile::RegisterNameInputComponents();
    Profile::RegisterPlayerProfilePopupComponents();
    Social::RegisterMoreInfoPopupSceneComponents();
    Social::RegisterClanLobbySceneComponents();
    // The flock picker is registered here and not with the deck and card calls of the run and
    // flock group, although it shares their namespace.
    Flock::RegisterFlockPickerSceneComponents();
    Competitive::Arena::RegisterArenaViewSceneComponents();
    // The ScoreTournament functions match headers in the competitive/bootcamp folder, while the
    // Competitive::Bracket ones match competitive/bracket. The six ScoreTournament calls stand in
    // two runs, two before the bracket calls and four after them.
    ScoreTournament::RegisterEagleCoinViewSceneComponents();
    ScoreTournament::RegisterDailyScoreChallengeShopSceneComponents();
    Competitive::Bracket::RegisterPlayOrPayButtonSceneComponents();
    Competitive::Bracket::RegisterBracketAvatarSceneComponents();
    Competitive::Bracket::RegisterBracketOverlaySceneComponents();
    Competitive::Bracket::RegisterBracketSignUpSceneComponents();
    // RegisterBracketTabsSceneComponents and RegisterBracketTabSceneComponents, two lines below,
    // differ by a single letter and are two functions. Neither is a repeat of the other, so both
    // calls have to stay.
    Competitive::Bracket::RegisterBracketTabsSceneComponents();
    Competitive::Bracket::RegisterBracketDuelTabSceneComponents();
    Competitive::Bracket::RegisterBracketTabSceneComponents();
    ScoreTournament::RegisterBootcampLobbySceneComponents();
    ScoreTournament::RegisterDailyScoreChallengeResultScreenComponents();
    ScoreTournament::RegisterPlayerInfoRowSceneComponents();
    ScoreTournament::RegisterExtraCardPanelSceneComponents();
}

// The components of costumes, billing, offers and subscriptions.
void SceneComponentsRegisterCostumesAndStore() {
    Costumes::RegisterCostumeSceneComponents();
    Costumes::Evolution::RegisterEvolutionDirectPurchaseSceneComponents();
    HatShop::MoreOptionsPopup::RegisterHatShopMoreOptionsSceneComponents();
    // Costume chest registrations are interleaved with those of Costumes, and the five of them
    // cover handout, info popup, duplicate rewards, event screen and shop. Each is a separate
    // function, so one of these screens can be added or removed without touching the rest.
    CostumeChest::RegisterCostumeChestHandoutSceneComponents();
    CostumeChest::RegisterCostumeChestInfoPopupSceneComponents();
    Costumes::RegisterCostumeReplacementRewardVisualizationComponents();
    CostumeChest::RegisterDuplicateCostumeRewardVisualizationComponents();
    CostumeChest::RegisterCostumeChestEventScreenSceneComponents();
    CostumeChest::RegisterCostumeChestShopComponents();
    Payment::RegisterBillingSceneComponents();
    Offers::RegisterOfferWidgetSceneComponents();
    Offers::RegisterOfferScreenViewSceneComponents();
    Offers::RegisterOfferRewardScreenSceneComponents();
    Offers::RegisterPromotedOfferButtonSceneComponents();
    Offers::RegisterOfferButtonSceneComponents();
    // The subscription badge comes from Shops::Gems::Subscription. Shops, with an s, is a
    // different namespace from the Shop that holds the shop confirmation and gem shop screens in
    // the last group.
    Shops::Gems::Subscription::RegisterSubscriptionBadgeComponents();
}

// The components of the live events and the pet.
void SceneComponentsRegisterLiveEvents() {
    Events::GoldenPig::RegisterGoldenPigChallengeSceneComponents();
    Events::JetpackRun::RegisterJetpackRunEventSimpleSceneComponents();
    Events::Mailbox::RegisterMailboxSceneComponents();
    Events::Content::RegisterEventIconSceneComponents();
    Events::Arena::RegisterArenaPickYourFlockSceneComponents();
    // The currency event parts are spread over this group and the next: conversion, shop and the
    // general currency components are here, and the reward wheel, wheel of fortune and whirl are
    // in the rewards and shell group.
    Events::Currency::Conversion::RegisterCurrencyConversionSceneComponents();
    Events::JetpackRun::RegisterJetpackRunScoreScreenSceneComponents();
    Events::JetpackRun::RegisterJetpackRunEventSceneComponents();
    Hatchling::RegisterPetSceneComponents();
    Events::Currency::Shop::RegisterCurrencyShopSceneComponents();
    // This event is reached through DailyChallenge::LiveEvents and not through Events like most of
    // its neighbours, so a search for Events:: will not find it.
    DailyChallenge::LiveEvents::GruntharEvent::UI::RegisterGruntharEventSceneComponents();
    Events::RegisterPersonalEventSceneComponents();
    Events::Currency::RegisterCurrencyEventSceneComponents();
    Events::CostumeEvent::RegisterCostumeEventPopupSceneComponents();
    Events::EventTickets::RegisterEventTicketSceneComponents();
    Events::EventTickets::RegisterConvertEventTicketsSceneComponents();
    // PowerGrind here is a direct child of Brask::Tezra. The last group also uses
    // Events::PowerGrind, which is a separate namespace, so copying a qualifier from one set of
    // calls to the other will not find the function.
    PowerGrind::UI::RegisterPowerGrindEventCelebrationSceneComponents();
    PowerGrind::UI::RegisterCashOutConfirmationSceneComponents();
    RezidEdUrereru::Repick::RegisterRezidEdUrereruRepickSceneComponents();
    PowerGrind::UI::RegisterPowerGrindBossEncounterSceneComponents();
    Events::ClanClimb::RegisterClanClimbWidgetSceneComponents();
    Events::ClanClimb::UI::LeaderboardPopup::RegisterClanClimbMilestoneSceneComponents();
    Events::ClanClimb::UI::LeaderboardPopup::RegisterClanClimbEventPopupSceneComponents();
    Events::ClanClimb::UI::LeaderboardPopup::Leaderboard::RegisterClanClimbLeaderboardSceneComponents();
    Events::ClanClimb::UI::Info::RegisterClanClimbInfoSceneComponents();
    Events::ClanClimb::UI::Banner::RegisterClanClimbBannerSceneComponents();
    // The floor reward visualization is registered by the clan climb event, in its Reward
    // namespace, and not along with the Tower of Fortune components of the run and flock group.
    Events::ClanClimb::Reward::RegisterTOFFloorRewardSceneComponents();
    Events::Content::RegisterEventPopupSceneComponents();
    // Three similar namespaces follow closely: Events::GameplayEvent for the tiles,
    // Events::Gameplay for the event screens and Events::Content::Gameplay for the event hub. The
    // qualifier is what tells them apart, so keep it exact when editing these lines.
    Events::GameplayEvent::RegisterGameplayEventTileSceneComponents();
    Events::Gameplay::RegisterGameplayEventScreenComponents();
    Events::Content::Gameplay::RegisterGameplayEventHubComponents();
    Events::Panels::RegisterEventContentPanelComponents();
    Events::SmallPopups::RegisterSmallFeaturePopupSceneComponents();
    Events::Branded::RegisterBrandedSceneComponents();
    Events::MiniMeta::RegisterMiniMetaSceneComponents();
    Events::BringTheAnger::RegisterBringTheAngerSceneComponents();
}

// The components of bird unlocks, rewards, shops, gachas, audio, the saga, the shell and the remaining events and
// progression.
void SceneComponentsRegisterRewardsAndShell() {
    // The remaining Flock registrations are here: bird unlock, bird key, card and frame levelling,
    // and announcements. The rest of that namespace is in the run and flock group, apart from the
    // flock picker in the profile group.
    Flock::RegisterBirdUnlockSceneComponents();
    Flock::RegisterGetBirdKeySceneComponents();
    Flock::RegisterCardLevellingSceneComponents();
    Flock::RegisterFrameLevelingSceneComponents();
    Rewards::UI::RegisterHandoutVisualizationComponents();
    Flock::RegisterAnnouncementSceneComponents();
    Gameplay::RegisterConstructionSceneComponents();
    Gameplay::RegisterLevelObjectSceneComponents();
    Rewards::UI::RegisterRewardDisplayComponents();
    Rewards::Screens::RegisterRewardScreenComponents();
    // The price label is entered directly, with no module function in between, so its key is fixed
    // on this line. As with the info bars, the string must stay equal to the name that templates
    // use.
    Engine::ComponentRegistry::Register<Shops::UI::GUIPriceLabel>("GUIPriceLabel");
    LoyaltyProgram::UI::RegisterLoyaltyScreenComponents();
    LoyaltyProgram::UI::RegisterLoyaltyTabComponents();
    Shop::RegisterShopConfirmationPopupComponents();
    PiggyBank::RegisterPiggyBankComponents();
    PromoCodes::RegisterPromoCodeComponents();
    Shop::RegisterGemShopScreenComponents();
    // Gacha::UI and Gachas are two namespaces: the first registers the shop components and the
    // second the drop rate popup.
    Gacha::UI::RegisterGachaShopComponents();
    Gachas::RegisterDropRatePopupComponents();
    // The audio module has two functions whose names differ only by the word Scene. They are
    // separate calls, and removing one as a duplicate would drop whatever it registers.
    Audio::RegisterAudioSceneComponents();
    Audio::RegisterAudioComponents();
    Saga::RegisterSagaSceneComponents();
    StartScreen::RegisterShellSceneComponents();
    StartScreen::RegisterTutorialSceneComponents();
    Events::Bootcamp::RegisterBootcampRoomRewardComponents();
    Events::Bootcamp::RegisterBootcampRoomRewardPopupComponents();
    Events::AQBCoinRush::RegisterAQBCoinRushSceneComponents();
    Events::Currency::Wheels::RegisterRewardWheelSceneComponents();
    Events::Currency::Wheels::RegisterWheelOfFortuneSceneComponents();
    Events::Currency::Wheels::RegisterBlackPearlWhirlSceneComponents();
    // The five calls from here use Events::PowerGrind::UI and its nested namespaces, and the three
    // after them use the top-level PowerGrind. With the celebration, cash-out and boss encounter
    // popups of the live events group, the feature has eleven calls in two groups.
    Events::PowerGrind::UI::RegisterPowerGrindEventViewSceneComponents();
    Events::PowerGrind::UI::LevelList::RegisterPowerGrindLevelListSceneComponents();
    Events::PowerGrind::UI::FlyingRewards::RegisterPowerGrindFlyingRewardSceneComponents();
    Events::PowerGrind::UI::Stash::RegisterPowerGrindStashSceneComponents();
    Events::PowerGrind::UI::Reward::RegisterPowerGrindRewardSceneComponents();
    PowerGrind::Startup::RegisterPowerGrindEventAnnouncementSceneComponents();
    PowerGrind::Startup::RegisterPowerGrindEventClaimRewardsSceneComponents();
    PowerGrind::RegisterPowerGrindOutOfBirdsContentSceneComponents();
    Profile::EnergyPopups::RegisterEnergyPopupComponents();
    Progression::ReturnGift::RegisterReturnGiftComponents();
    Progression::RegisterSlingshotUpgradeComponents();
}

}  // namespace

// The one function here with external linkage; the group functions are in an unnamed namespace and
// cannot be called from other source files. Call it before anything looks up these components by
// name. It keeps no flag of having run, so a second call repeats each registration. No result is
// checked and no exception is caught: if the season pass group threw, the shared components would
// already be registered and the five groups after it would not run.
void RegisterSceneComponents() {
    // The groups take no arguments and hand nothing to each other, so they are linked only by this
    // order. A new group function needs a line in this list, because nothing else calls the
    // groups.
    SceneComponentsRegisterShared();
    SceneComponentsRegisterSeasonPass();
    SceneComponentsRegisterRunAndFlock();
    SceneComponentsRegisterProfileAndCompetitive();
    SceneComponentsRegisterCostumesAndStore();
    SceneComponentsRegisterLiveEvents();
    SceneComponentsRegisterRewardsAndShell();
}

}  // namespace Brask::Tezra::Bootstrap
