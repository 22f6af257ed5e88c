/*
 * Declares a bus listener that answers the game's events with interface sounds.
 * RegisterEventHandlers subscribes its private methods in four steps, RemoveEventHandlers is the
 * counterpart, and m_registrations carries the subscriptions between the two. The handlers share
 * the small fields at the end of the class, so what one event leaves there can change how a later
 * one is answered; some of them can be read through the const getters. No per-frame update is
 * overridden, so the class acts only when it is called. The event types are merely forward
 * declared, which keeps their definitions out of every file that includes this header.
 */
#pragma once
// The sounds of the interface heard on the bus: game states, the loading, win and lose screens,
// the run modes (pause, fast forward, slow motion), popups, screens, buttons, currencies and
// purchases, the advisor and tutorials, and the feature flows (rewards, cards, arena, map stars,
// the daily challenge, the winning streak, the tower of fortune, hats, shop loyalty, the bootcamp
// and the hatchling screen).
//
// A few flags remember what it started, so that the loops of a screen stop when the screen goes
// and the run modes' presets come back in the right order. Only the stop of the state-bound loops
// swallows the audio manager's errors.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "audio/handlers/AudioHandlerBase.h"
#include "bootstrap/commons/system/GameState.h"
#include "engine/scene/Ref.h"

namespace Engine {
// Needed for the Ref member at the end of the class, which names the type without using its
// definition.
class GameObject;
}
namespace Brask::Tezra::Audio {
// These types live in the namespace that encloses Handlers, so the methods below name them without
// a prefix. A forward declaration must sit in the exact namespace of the definition: anywhere else
// it declares a new, unrelated type that stays incomplete, and the handler no longer matches the
// event.
struct DailyChallengeAudioEventArgs;
struct LockedButtonPressedEventArgs;
struct MiddlewareComponentCallbackEventArgs;
struct OpenGiftAnimAudioEventArgs;
struct PopupRewardAudioEventArgs;
struct SetCompletedAudioEventArgs;
struct TokenCardFlipEventArgs;
struct WinningStreakAudioEventArgs;
}  // namespace Brask::Tezra::Audio
namespace Brask::Tezra::Billing {
// The shop loyalty events belong to Billing, not to Shop, whose only event here is
// OnPurchaseCompleteEventArgs.
struct HardCurrencyPurchaseCompletedEvent;
struct ShopLoyaltyLevelUpAudioEventArgs;
struct ShopLoyaltyProgressBarArgs;
}  // namespace Brask::Tezra::Billing
namespace Brask::Tezra::BuildYourDeck {
struct FlockPowerChangeAudioEventArgs;
}
namespace Brask::Tezra::Flock {
struct CardLevelUpAudioEventArgs;
struct CardTokenPopUpDestroyedEventArgs;
struct CardTokenPopUpEvent;
struct CardTokenPopUpToggleEvent;
struct CardTutorialEventArgs;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::GameStates {
struct FastForwardEventArgs;
struct GameStateBeganEventArgs;
struct LaunchInitializerBeginEventArgs;
struct OutOfBirdsScreenActiveEventArgs;
struct PauseEventArgs;
struct TutorialActionToggledEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::HatShop::Events {
// Declared as a class where its neighbours are structs. The language accepts either keyword, but
// it should match the definition: some compilers warn about a mismatch, and some make the keyword
// part of the symbol name, which can break linking.
class CostumeAudioEventArgs;
}
namespace Brask::Tezra::Payment {
struct GUIShoppingScreenEventArgs;
}
namespace Brask::Tezra::Pet {
struct HatchlingSliderAudioEventArgs;
}
namespace Brask::Tezra::Profile {
struct GUINestScreenEvent;
struct NicknameAudioEventArgs;
}  // namespace Brask::Tezra::Profile
namespace Brask::Tezra::Profile::InfoBars {
struct FoodCounterChangeEventArgs;
struct GemsCounterChangeEventArgs;
struct GemsParticlesEmitEventArgs;
struct GiveStarsEventArgs;
struct LifeLostAnimationEventArgs;
struct LivesUpdatedVisuallyEventArgs;
struct PearlsCounterChangeEventArgs;
struct StarsLevelUpEventArgs;
struct TicketsParticlesEmitEventArgs;
}  // namespace Brask::Tezra::Profile::InfoBars
namespace Brask::Tezra::Rewards::JackpotEgg {
struct JackPotEggAudioEventArgs;
}
namespace Brask::Tezra::Rewards::Screens {
struct OnGachaOpenAudioEventArgs;
}
namespace Brask::Tezra::RezidEdUrereru {
struct OnToFExpressTicketUsedAudioEventArgs;
struct RezidEdUrereruABTestAudioActionsEventArgs;
struct RezidEdUrereruAudioActionsEventArgs;
struct RezidEdUrereruAudioEventArgs;
}  // namespace Brask::Tezra::RezidEdUrereru
namespace Brask::Tezra::RezidEdUrereru::UI {
// A second namespace called UI. From Handlers a plain UI:: finds Brask::Tezra::UI, so this one has
// to be written RezidEdUrereru::UI::, as OnPurchaseCompleteTicket does.
struct OnPurchaseWithTicketAudioEventArgs;
}
namespace Brask::Tezra::Run {
struct AnimateScoreAudioEventArgs;
struct BossFallEventArgs;
struct CameraRoomTransitionEventArgs;
struct GotBirdBackEventArgs;
struct LoseScreenDisplayedEventArgs;
struct ShootableFiredEventArgs;
struct SlowmotionActivatedEventArgs;
struct SlowmotionDeactivatedEventArgs;
struct TutorialHighlightEventArgs;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::RunScreens {
struct BossWinEggsStolenEventArgs;
struct BuySpellAudioEventArgs;
struct FlairShowEventArgs;
struct LeaderBoardButtonAudioEventArgs;
// The closing of the lose screen is declared here, while LoseScreenDisplayedEventArgs belongs to
// Run. The two ends are separate types, so each needs its own subscription.
struct LoseScreenClosedEventArgs;
struct PvpOpponentCardBackEventArgs;
struct PvpOpponentCardPlayedEventArgs;
struct ReloadRoomAudioEventArgs;
struct ReturnCardFromSpellScreenEventArgs;
struct RunCompletedGiftOpeningEventArgs;
struct ShuffleDeckEventArgs;
struct SpellReplacePurchaseEventArgs;
struct SpellUnlockedAudioEventArgs;
struct WinScreenStarMeterAudioEventArgs;
}  // namespace Brask::Tezra::RunScreens
namespace Brask::Tezra::Saga {
struct ChestJumpIntoPopUpEventArgs;
struct GUIPreLevelPopUpScreenEventArgs;
struct GUIStarRankUpgradeRewardSpawnEventArgs;
struct SagaEnergyParticlesEmitEventArgs;
struct WorldMapPodStarEventArgs;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::ScoreTournament {
struct AquilorAdvisorAudioEventArgs;
struct DailyScoreChallengeRewardFlowAudioEventArgs;
struct DailyScoreChallengeShopAudioEventArgs;
struct DailyScoreChallengeTutorialAudioEventArgs;
struct OnCloudTransitionAudioEventArgs;
struct ShowTopPlayersAudioEventArgs;
}  // namespace Brask::Tezra::ScoreTournament
namespace Brask::Tezra::Shop {
struct OnPurchaseCompleteEventArgs;
}
namespace Brask::Tezra::StartScreen {
struct GUIOptionsScreenEventArgs;
struct StartScreenCardAudioEventArgs;
}  // namespace Brask::Tezra::StartScreen
namespace Brask::Tezra::TowerOfFortune {
struct CardRewardTiersAudioEventArgs;
}
namespace Brask::Tezra::UI {
struct AdvisorCharacterEventArgs;
struct AnimatedAnchorSoundEventArgs;
struct GUILoadingScreenEventArgs;
struct PopupAnimationStartedEventArgs;
struct ScoreParticleDieEventArgs;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::GUI {
struct ButtonClickedEventArgs;
struct DisabledButtonClickedEventArgs;
}  // namespace Brask::Tezra::UI::GUI

namespace Brask::Tezra::Audio::Handlers {

// A new object starts from the member initialisers below and hears nothing until
// RegisterEventHandlers has run. The flags are plain fields without a lock, which is enough only
// because everything runs on the main thread. MenuAudio also handles GameStateBeganEventArgs and
// switches presets and music on it, so a change to what sounds in a state has to be checked
// against both classes.
class GuiAudio final : public QuietAudioHandler {
public:
    // MenuAudio::OnSplashToWorlMapAnimationBegan writes this same event name as a literal, so a
    // rename has to be made in both places. These constants are pointers: == between two of them
    // compares addresses, not text, so convert one to std::string before comparing.
    static constexpr const char* CloudZoom = "Menu/CloudZoom";
    // Ends with a slash so that a name can be appended as it is: with a name such as Open the
    // result is Interface/DsC/ShowTopPlayers/Open. A name that brings its own leading slash would
    // double it. ShopPrefix follows the same rule.
    static constexpr const char* TopPlayersPrefix = "Interface/DsC/ShowTopPlayers/";
    static constexpr const char* ShopPrefix = "Interface/DsC/Shop/";
    static constexpr const char* WinScreenCounter = "Interface/WinScreen/Counter";
    static constexpr const char* MainTheme = "Music/MainTheme";

    // The subscriptions lead to private methods of this object, so it has to stay alive and at the
    // same address until they are removed.
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    // Has to be called while both the bus and this object are alive, with the manager that was
    // given to RegisterEventHandlers.
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    // Asks m_registrations instead of keeping a second count, so the number cannot drift from the
    // subscriptions held there.
    size_t RegisteredHandlerCount() const noexcept { return m_registrations.Count(); }
    // This getter and the next two return the flag as the handlers last left it. Nothing announces
    // a change, so a caller that needs the current state has to ask again.
    bool IsLoadingScreen() const noexcept { return m_isLoadingScreen; }
    bool FastForwarding() const noexcept { return m_fastForwarding; }
    bool SlowMotionMode() const noexcept { return m_slowMotionMode; }
    // Returns the pitch remembered by this handler, 1 until something sets it. It is not read back
    // from the audio manager, so a pitch posted by another handler does not show here.
    float MusicPitch() const noexcept { return m_setMusicPitch; }

private:
    // The steps of RegisterEventHandlers.
    void RegisterStateAndScreenHandlers(GameStates::IEventManager& bus);
    // A new sound needs a forward declaration above, a method below and an entry in one of these
    // four steps. A method without an entry still compiles, but the bus does not call it.
    void RegisterButtonAndCurrencyHandlers(GameStates::IEventManager& bus);
    void RegisterRunAndRewardHandlers(GameStates::IEventManager& bus);
    void RegisterFeatureHandlers(GameStates::IEventManager& bus);
    // Game states, the loading, win and lose screens, the run modes and the card-token popup.
    void OnGameStateChange(const GameStates::GameStateBeganEventArgs& eventArgs);
    void OnLaunchInitializerBegin(const GameStates::LaunchInitializerBeginEventArgs& eventArgs);
    void OnGUILoadingScreen(const UI::GUILoadingScreenEventArgs& eventArgs);
    void OnWinScreenAnimateScore(const Run::AnimateScoreAudioEventArgs& eventArgs);
    void OnWinScreenStarMeter(const RunScreens::WinScreenStarMeterAudioEventArgs& eventArgs);
    void OnMiddlewareComponentCallback(const MiddlewareComponentCallbackEventArgs& eventArgs);
    void OnLoseScreenDisplayed(const Run::LoseScreenDisplayedEventArgs& eventArgs);
    void OnLoseScreenClosed(const RunScreens::LoseScreenClosedEventArgs& eventArgs);
    // As in the other handlers, the event comes by const reference, which gives no ownership.
    // Whatever is needed after the call has to be copied, or held in a Ref as
    // m_lastFiredShootableObject does for an object.
    void OnShootableFired(const Run::ShootableFiredEventArgs& eventArgs);
    void OnPause(const GameStates::PauseEventArgs& eventArgs);
    // Fast forward arrives as one event type, slow motion as one for the start and another for the
    // end. Each mode has its own flag, so all four combinations can be represented, and a change
    // to one mode has to be checked with the other both on and off.
    void OnFastForward(const GameStates::FastForwardEventArgs& eventArgs);
    void OnSlowmotionActivated(const Run::SlowmotionActivatedEventArgs& eventArgs);
    void OnSlowmotionDeactivated(const Run::SlowmotionDeactivatedEventArgs& eventArgs);
    void OnReloadRoom(const RunScreens::ReloadRoomAudioEventArgs& eventArgs);
    // This popup has three event types with close names: the event itself, the toggle and the
    // destruction. Each needs its own subscription.
    void OnCardTokenPopUpEvent(const Flock::CardTokenPopUpEvent& eventArgs);
    void OnCardTokenPopUpToggleEvent(const Flock::CardTokenPopUpToggleEvent& eventArgs);
    void OnCardTokenPopUpDestroyed(const Flock::CardTokenPopUpDestroyedEventArgs& eventArgs);
    void OnCardTokenFlip(const TokenCardFlipEventArgs& eventArgs);
    // Popups, screens, buttons, currencies, purchases, the advisor and tutorials.
    void OnGUIPopupAnimation(const UI::PopupAnimationStartedEventArgs& eventArgs);
    void OnGUIShoppingScreen(const Payment::GUIShoppingScreenEventArgs& eventArgs);
    void OnGUIOptionsScreen(const StartScreen::GUIOptionsScreenEventArgs& eventArgs);
    void OnGUIPreLevelPopUp(const Saga::GUIPreLevelPopUpScreenEventArgs& eventArgs);
    void OnGUINestScreen(const Profile::GUINestScreenEvent& eventArgs);
    void OnOutOfBirdsScreen(const GameStates::OutOfBirdsScreenActiveEventArgs& eventArgs);
    void OnLeaderBoardToggle(const RunScreens::LeaderBoardButtonAudioEventArgs& eventArgs);
    void OnGuiInfoAnimate(const UI::AnimatedAnchorSoundEventArgs& eventArgs);
    void OnCloudTransition(const ScoreTournament::OnCloudTransitionAudioEventArgs& eventArgs);
    void OnButtonClick(const UI::GUI::ButtonClickedEventArgs& eventArgs);
    // Disabled and locked buttons have event types of their own and are not ButtonClickedEventArgs
    // with a flag. A change meant for all button sounds therefore concerns three methods:
    // OnButtonClick, this one and OnLockedButtonPressed.
    void OnDisabledButtonClicked(const UI::GUI::DisabledButtonClickedEventArgs& eventArgs);
    void OnLockedButtonPressed(const LockedButtonPressedEventArgs& eventArgs);
    void OnGemsCounterChange(const Profile::InfoBars::GemsCounterChangeEventArgs& eventArgs);
    void OnFoodCounterChange(const Profile::InfoBars::FoodCounterChangeEventArgs& eventArgs);
    void OnPearlCounterEvent(const Profile::InfoBars::PearlsCounterChangeEventArgs& eventArgs);
    void OnTicketsGet(const Profile::InfoBars::TicketsParticlesEmitEventArgs& eventArgs);
    void OnGemsParticlesEmit(const Profile::InfoBars::GemsParticlesEmitEventArgs& eventArgs);
    void OnSagaEnergyParticlesEmit(const Saga::SagaEnergyParticlesEmitEventArgs& eventArgs);
    void OnLivesUpdatedVisually(const Profile::InfoBars::LivesUpdatedVisuallyEventArgs& eventArgs);
    void OnLifeLost(const Profile::InfoBars::LifeLostAnimationEventArgs& eventArgs);
    // Purchases come in through unrelated types: this one from Shop, the ticket one from
    // RezidEdUrereru::UI and the hard currency one from Billing. A change meant for purchases in
    // general has to be made in all three handlers, and the two spell handlers after them need a
    // look as well.
    void OnPurchaseCompleteHearts(const Shop::OnPurchaseCompleteEventArgs& eventArgs);
    void OnPurchaseCompleteTicket(const RezidEdUrereru::UI::OnPurchaseWithTicketAudioEventArgs& eventArgs);
    void OnPurchaseSuccess(const Billing::HardCurrencyPurchaseCompletedEvent& eventArgs);
    void OnBuySpell(const RunScreens::BuySpellAudioEventArgs& eventArgs);
    void OnSpellReplacePurchase(const RunScreens::SpellReplacePurchaseEventArgs& eventArgs);
    void OnAdvisorCharacter(const UI::AdvisorCharacterEventArgs& eventArgs);
    void OnAquilorMessage(const ScoreTournament::AquilorAdvisorAudioEventArgs& eventArgs);
    void OnTutorialShowAdvisor(const GameStates::TutorialActionToggledEventArgs& eventArgs);
    void OnTutorialHighlight(const Run::TutorialHighlightEventArgs& eventArgs);
    void OnCardTutorial(const Flock::CardTutorialEventArgs& eventArgs);
    // The feature flows.
    void OnFlair(const RunScreens::FlairShowEventArgs& eventArgs);
    void OnBirdBack(const Run::GotBirdBackEventArgs& eventArgs);
    void OnRoomTransition(const Run::CameraRoomTransitionEventArgs& eventArgs);
    void OnScoreParticleDie(const UI::ScoreParticleDieEventArgs& eventArgs);
    void OnRunCompletedGiftOpening(const RunScreens::RunCompletedGiftOpeningEventArgs& eventArgs);
    void OnReturnCardFromSpellScreen(const RunScreens::ReturnCardFromSpellScreenEventArgs& eventArgs);
    void OnShuffleDeck(const RunScreens::ShuffleDeckEventArgs& eventArgs);
    void OnBossFall(const Run::BossFallEventArgs& eventArgs);
    void OnBossWinEggsStolen(const RunScreens::BossWinEggsStolenEventArgs& eventArgs);
    // Lacks the On prefix of its neighbours but has the same form: it takes an event and returns
    // nothing. The same goes for SetRezidEdUrereruMusicPitch, ShowTopPlayers and the two
    // ShopLoyalty methods.
    void NewSpellUnlockPopup(const RunScreens::SpellUnlockedAudioEventArgs& eventArgs);
    void OnRewardPopupOpened(const PopupRewardAudioEventArgs& eventArgs);
    void OnGachaOpen(const Rewards::Screens::OnGachaOpenAudioEventArgs& eventArgs);
    void OnDailyGiftOpen(const OpenGiftAnimAudioEventArgs& eventArgs);
    void OnChestJumpIntoPopUp(const Saga::ChestJumpIntoPopUpEventArgs& eventArgs);
    void OnJackPotEgg(const Rewards::JackpotEgg::JackPotEggAudioEventArgs& eventArgs);
    void OnStarRankUpgradeRewardSpawn(const Saga::GUIStarRankUpgradeRewardSpawnEventArgs& eventArgs);
    void OnCardRewardTiers(const TowerOfFortune::CardRewardTiersAudioEventArgs& eventArgs);
    void OnCardlevelUp(const Flock::CardLevelUpAudioEventArgs& eventArgs);
    void OnFlockPowerChange(const BuildYourDeck::FlockPowerChangeAudioEventArgs& eventArgs);
    void OnStartScreenCardsEnter(const StartScreen::StartScreenCardAudioEventArgs& eventArgs);
    void OnOpponentCardPlayed(const RunScreens::PvpOpponentCardPlayedEventArgs& eventArgs);
    void OnOpponentCardBack(const RunScreens::PvpOpponentCardBackEventArgs& eventArgs);
    void OnNickNameLoop(const Profile::NicknameAudioEventArgs& eventArgs);
    void OnWorldMapPodStarPop(const Saga::WorldMapPodStarEventArgs& eventArgs);
    void OnWorldGiveStars(const Profile::InfoBars::GiveStarsEventArgs& eventArgs);
    void OnStarLevelUp(const Profile::InfoBars::StarsLevelUpEventArgs& eventArgs);
    void OnDailyChallengePopupContent(const DailyChallengeAudioEventArgs& eventArgs);
    void OnWinningStreakEvent(const WinningStreakAudioEventArgs& eventArgs);
    // The types taken by this method and the next two differ by only a word or two
    // (AudioEventArgs, AudioActionsEventArgs, ABTestAudioActionsEventArgs), so compare the full
    // type name before adding a case to one of them.
    void OnRezidEdUrereru(const RezidEdUrereru::RezidEdUrereruAudioEventArgs& eventArgs);
    void OnRezidEdUrereruActions(const RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs& eventArgs);
    void SetRezidEdUrereruMusicPitch(const RezidEdUrereru::RezidEdUrereruABTestAudioActionsEventArgs& eventArgs);
    void OnToFExpressTicketUsed(const RezidEdUrereru::OnToFExpressTicketUsedAudioEventArgs& eventArgs);
    void OnBirdCostume(const HatShop::Events::CostumeAudioEventArgs& eventArgs);
    void OnSetComplete(const SetCompletedAudioEventArgs& eventArgs);
    void ShopLoyaltyProgressBarEvent(const Billing::ShopLoyaltyProgressBarArgs& eventArgs);
    void ShopLoyaltyLevelUpAudioEvent(const Billing::ShopLoyaltyLevelUpAudioEventArgs& eventArgs);
    // Takes a bus event, whereas the similarly named PlayShowTopPlayers below takes the name of a
    // sound.
    void ShowTopPlayers(const ScoreTournament::ShowTopPlayersAudioEventArgs& eventArgs);
    void OnDailyScoreChallengeShop(const ScoreTournament::DailyScoreChallengeShopAudioEventArgs& eventArgs);
    void OnDailyScoreChallengeRewardFlow(const ScoreTournament::DailyScoreChallengeRewardFlowAudioEventArgs& eventArgs);
    void OnDailyScoreChallengeTutorialHighlight(
        const ScoreTournament::DailyScoreChallengeTutorialAudioEventArgs& eventArgs);
    void OnHatchlingSlider(const Pet::HatchlingSliderAudioEventArgs& eventArgs);

    // Stops the loops that belong to a game state; the manager's errors are dropped.
    void StopEventsOnStateChange();
    // Event names are plain text, so the compiler accepts a misspelt one here and in
    // PlayShopInterfaceAudio.
    void PlayShowTopPlayers(const std::string& eventName);
    void PlayShopInterfaceAudio(const std::string& eventName);

    // Declared first, so it is destroyed last, after the strings and the Ref below it. A handler
    // called during destruction would find those fields already gone, so the subscriptions have to
    // be removed through RemoveEventHandlers beforehand.
    BusRegistrations m_registrations;
    // Starts as true, unlike the other flags, so the first reader finds it set.
    bool m_toggleLeaderBoardButtonSound = true;
    bool m_isLoadingScreen = false;
    // A Ref and not a raw pointer, because the scene can destroy the fired object while this
    // handler lives on. Get() can then return null, as BossBlimpAudio::Update allows for, so test
    // it at every use.
    Engine::Ref<Engine::GameObject> m_lastFiredShootableObject;
    bool m_fastForwarding = false;
    bool m_slowMotionMode = false;
    bool m_loyaltyProgressBarState = false;
    int32_t m_currentFloor = 0;
    float m_setMusicPitch = 1.0f;
    // An owned string, so the name stays valid after the handler that set it has returned. It
    // starts empty, and a reader has to allow for that.
    std::string m_spellAudioName;
    ::Code::System::GameState m_currentGameState = ::Code::System::GameState::Launch;
    // A count kept as a float: whole numbers are exact up to 16,777,216, after which adding 1 no
    // longer changes it. It starts at 0, and a floating-point division by it in that state gives
    // infinity or NaN instead of an error.
    float nodeCount = 0.0f;
};

}  // namespace Brask::Tezra::Audio::Handlers
