/*
 * Turns events from the menus, popups and runs into calls on the shared audio manager. Registering
 * binds each event type on the bus to one handler; a handler maps the event's fields to a sound
 * name, often through a lookup table, and posts it at once, with a delay, or with an action such
 * as Stop. Popup animations share one handler that walks a table of popup classes. A few members
 * carry state from event to event: the current game state, the loading-screen flag, the
 * fast-forward and slow-motion flags and the last fired bird. Sounds, presets and pitches started
 * by one handler are often ended by another, so changes have to be made in pairs.
 */
#include "audio/handlers/GuiAudio.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "audio/components/MixerComponents.h"
#include "audio/components/PopupSounds.h"
#include "audio/components/SoundTriggers.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeFrameConvertPopup.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeTutorial.h"
#include "costumes/hat_shop/events/CostumeAudioEventArgs.h"
#include "engine/scene/GameObject.h"
#include "events/content/branded/BrandedPopups.h"
#include "events/content/mailbox/GUIMailboxPopup.h"
#include "flock/birds/GetBirdKeyPopup.h"
#include "flock/cards/CardLevellingUp.h"
#include "flock/cards/CardTutorialArt.h"
#include "flock/power/FlockPowerChange.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/ScoreEvents.h"
#include "game/run/SlowmotionController.h"
#include "game/screens/BossEvents.h"
#include "game/screens/RunCompleteBase.h"
#include "game/screens/RunScreenContracts.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/screens/hud/HUDController.h"
#include "game/screens/hud/PvpOpponentCardEvents.h"
#include "game/screens/in_run/GUIUnlockSpellPopup.h"
#include "game/screens/in_run/OutOfConsumablesPopup.h"
#include "game/screens/in_run/ReloadRoomPopup.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/RunCompleted.h"
#include "game/screens/run_end/RunFailed.h"
#include "pet/HatchlingEvents.h"
#include "platform/rate_app/GUIRateApplication.h"
#include "platform_screens/news/BraskNews.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/store/PurchaseCompletedEvent.h"
#include "player/sections/flock/cards/Card.h"
#include "profile/events/ProfileEvents.h"
#include "profile/info_bars/CounterBarEvents.h"
#include "profile/info_bars/GUIEnergyBar.h"
#include "profile/info_bars/GUIStarLevelBar.h"
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"
#include "profile_screens/sign_in/SocialConnectPopups.h"
#include "rewards/core/IReward.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/tower_of_fortune/RezidEdUrereruAudioActions.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "rewards/screens/RewardPopups.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/ports/audio/LockedButtonEvents.h"
#include "saga/ports/store/PurchaseEvents.h"
#include "saga/screens/EnergyEvents.h"
#include "saga/screens/GUINewContentPopup.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "saga/screens/StarRankUpgradePopup.h"
#include "shell/app/SignInConfirmationPopups.h"
#include "shell/start_screen/GUIOptions.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/PurchaseFlow.h"
#include "store/offers/screens/GUIOfferRewardScreen.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/PopupEvents.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/ports/audio/SetCompletedAudioEvent.h"
#include "ui/ports/game/FastForwardEvent.h"
#include "ui/ports/shell/ShellEvents.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/ParticleHelpers.h"
#include "ui/widgets/SharedWidgetComponents.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

using Code::System::GameState;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

void Play(EventName name) { Manager().PostEvent(name); }
// The delay counts from the moment of posting, so several delayed calls in a row all start from
// the same point. The order of the calls in a handler is therefore not the order in which the
// sounds are heard.
void Play(EventName name, float delay) { Manager().PostEvent(name, Delay(delay)); }
// Posts an event with an explicit action. The object picks out one emitter; the callers that pass
// it are those handling "Birds/Flight", which belongs to the bird last fired. The others leave it
// null.
void Act(EventName name, AudioEventAction action, Engine::GameObject* object = nullptr) {
    Manager().PostEvent(name, action, object);
}
// Sends the Stop action for one event name. The tower handlers use Act with StopAll instead, so
// the two are not interchangeable when a sound is moved between handlers.
void Stop(EventName name) { Act(name, AudioEventAction::Stop); }
// Sets the pitch by event name, apart from playing it. Callers either set it again around each
// play, as the winning streak and DrawCard sounds do, or put it back to 1.0 later, as the
// card-token counter and the tower music do. A new caller has to choose one of the two.
void Pitch(EventName name, float pitch) { Manager().PostEvent(name, AudioEventAction::SetPitch, pitch, nullptr); }
// Presets are added and removed by name, so every AddPreset in these handlers has a RemovePreset
// with exactly the same spelling, often in another branch or another handler. A new preset needs
// both halves, or it stays on.
void AddPreset(const std::string& preset) { Manager().AddPreset(preset, 0.0f); }
void RemovePreset(const std::string& preset) { Manager().RemovePreset(preset); }

// A case-sensitive search anywhere in the text, so "WhooshMid" and "BigWhoosh" both contain
// "Whoosh". Handlers that chain several of these tests depend on their order.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The in and out sounds of the popups' common families.
struct InOut {
    const char* in;
    const char* out;
};
constexpr InOut kPopUp{"Interface/PopUp/In", "Interface/PopUp/Out"};
constexpr InOut kStandardScreen{"Interface/StandardScreen", "Interface/StandardScreen/Out"};
constexpr InOut kPauseScreen{"Interface/PauseScreen/In", "Interface/PauseScreen/Out"};

// Covers popups whose two sounds are both immediate and come from one family. Popups that mix
// families, add a delay or play several sounds have their own function in the table.
void PlayPair(const InOut& pair, bool animatingIn) { Play(animatingIn ? pair.in : pair.out); }

// Opening and closing come from different families here: the BorrowScreen sound and a chest on the
// way in, the StandardScreen sound on the way out. Two rows of the popup table share it, so a
// change is heard on both the offer screen and the new content popup.
void PlayOfferScreen(bool animatingIn) {
    if (animatingIn) {
        Play("Interface/BorrowScreen/In");
        Play("Interface/Chest/Open");
    } else {
        Play("Interface/StandardScreen/Out");
    }
}

void PlayBrandedPayOff(bool animatingIn) {
    if (animatingIn) {
        // Posted first but heard second: the popup sound below starts at 0 and this one half a
        // second later.
        Play("Interface/PigsTada", 0.5f);
        Play("Interface/PopUp/In");
    } else {
        Play("Interface/PopUp/Out");
    }
}

// One row of the popup table: the popup class it matches (itself or derived) and its sounds.
struct PopupSound {
    // Both members are plain function pointers, so the rows can use templates and lambdas without
    // captures. A row cannot reach the state of GuiAudio; a popup sound that depends on that state
    // needs a handler of its own.
    bool (*matches)(const UI::GUIFullscreenPopup&);
    void (*play)(bool animatingIn);
};

template <class P>
bool Is(const UI::GUIFullscreenPopup& popup) {
    // A cast of a pointer gives null for the wrong class instead of throwing, which makes it a
    // plain test. It accepts derived classes too, and that is why the order of the table's rows
    // matters.
    return dynamic_cast<const P*>(&popup) != nullptr;
}

// Searched from the top by OnGUIPopupAnimation, and the first matching row wins. If a popup class
// and its base class are both listed, the derived one has to come first, or the base row takes its
// animations. A popup that matches no row makes no sound here.
const PopupSound kPopupSounds[] = {
    {&Is<RunScreens::PauseMenuScreen>,
     [](bool in) {
         if (in) {
             Play("Interface/StandardScreen");
             Play("Menu/Button/Settings/Enter");
         } else {
             Play("Interface/StandardScreen/Out");
             Play("Menu/Button/Settings/Exit");
         }
     }},
    {&Is<Rewards::Screens::GUIDailyGiftReceivedPopup>,
     [](bool in) {
         if (in) {
             // This loop is started by OnCardTokenPopUpEvent on a level-up. Stopping it here keeps
             // it from running on under the gift popup, whose own sound comes 0.8 later.
             Stop("Interface/CollectFeathers/GlimmerLoop");
             Play("Interface/BorrowScreen/In", 0.8f);
         } else {
             Play("Interface/BorrowScreen/Out", 0.3f);
         }
     }},
    {&Is<Saga::GUIPreLevelPopup>,
     [](bool in) {
         // Nothing is played on the way in because the opening sound depends on the level's stars:
         // OnGUIPreLevelPopUp picks it from its own event. A sound added here for opening would be
         // heard on top of that one.
         if (!in) Play("Interface/LevelPopUp/Out");
     }},
    {&Is<Profile::EnergyPopups::GUIOutOfEnergyPopup>,
     [](bool in) { Play(in ? "Interface/Hearts/In" : "Interface/StandardScreen/Out"); }},
    {&Is<RunScreens::GUISpellSelectPopup>,
     [](bool in) { Play(in ? "Interface/SpellSelection/In" : "Interface/StandardScreen/Out"); }},
    {&Is<UI::GUIArenaUnlockedPopup>, [](bool in) { PlayPair(kStandardScreen, in); }},
    {&Is<RunScreens::GUIOutOfConsumablesPopup>, [](bool in) { PlayPair(kPauseScreen, in); }},
    {&Is<Profile::GUIFacebookConfirmationPopup>, [](bool in) { PlayPair(kStandardScreen, in); }},
    {&Is<Profile::GUIFacebookIncentivePopup>, [](bool in) { PlayPair(kPopUp, in); }},
    {&Is<Profile::GUIConnectToFacebook>, [](bool in) { PlayPair(kPopUp, in); }},
    {&Is<UI::GUIExitApplicationPopup>, [](bool in) { PlayPair(kPauseScreen, in); }},
    {&Is<RunScreens::GUIReplaceCardWithSpell>,
     [](bool in) {
         if (in) {
             Play("Interface/CardToSpellScreen");
             Play("Interface/BorrowScreen/In");
         } else {
             Play("Interface/BorrowScreen/Out");
         }
     }},
    {&Is<Events::Branded::GUIBrandedEventPopup>,
     [](bool in) {
         if (in) {
             Play("Interface/Chest/Open");
             Play("Interface/PopUp/In");
         } else {
             Play("Interface/PopUp/Out");
         }
     }},
    {&Is<Events::Branded::GUIBrandedPayOffPopup>, &PlayBrandedPayOff},
    {&Is<Events::Branded::GUIBrandedSpellInfoPopup>,
     [](bool in) { Play(in ? "Interface/SpellSelection/In" : "Interface/BorrowScreen/Out"); }},
    {&Is<Events::Branded::GUIBrandedSpellPayOffPopup>, &PlayBrandedPayOff},
    {&Is<Platform::GUIRateApplication>,
     [](bool in) {
         if (in) {
             Play("Animations/Grubling/rateMinion1");
             Play("Interface/BorrowScreen/In");
         } else {
             Play("Interface/BorrowScreen/Out");
         }
     }},
    {&Is<SingIn::SignInConfirmation::GUISignOutOfGoogleAccountPopup>, [](bool in) { PlayPair(kStandardScreen, in); }},
    {&Is<Rewards::Screens::GUIOpenChestPopup>,
     [](bool in) {
         // Opening only. The closing chest sound is posted from other handlers, such as
         // OnGachaOpen when its event says the screen is closing.
         if (in) Play("Interface/Chest/In");
     }},
    {&Is<Offers::GUIOfferScreen>, &PlayOfferScreen},
    {&Is<Offers::GUIOfferRewardScreen>,
     [](bool in) {
         if (in) {
             Play("Interface/BorrowScreen/In");
             Play("Interface/PigsTada");
             Play("Interface/Gifts/Daily/Open");
             Play("Misc/ScoreBox");
         } else {
             Play("Interface/BorrowScreen/Out");
         }
     }},
    {&Is<PlatformScreens::News::GUIBraskNewsPopup>, [](bool in) { PlayPair(kPauseScreen, in); }},
    {&Is<Saga::GUINewContentPopup>, &PlayOfferScreen},
    {&Is<RunScreens::GUIShuffleDeck>,
     [](bool in) {
         if (in) {
             Play("Cards/PutDown");
             Play("Interface/NestScreen/InFew");
         } else {
             Play("Interface/NestScreen/Out");
             // Three copies of one sound, spaced 0.1 apart from 0.4 on, follow the immediate
             // closing sound, so that the cards are heard going down one after another instead of
             // as a single hit.
             Play("Cards/PutDown", 0.4f);
             Play("Cards/PutDown", 0.5f);
             Play("Cards/PutDown", 0.6f);
         }
     }},
    {&Is<Gacha::UI::GUIGachasPopup>, [](bool in) { PlayPair(kPopUp, in); }},
    {&Is<UI::GUIOfflinePopup>,
     [](bool in) {
         if (in) {
             Play("Interface/DisappointedPig");
             Play("Interface/PopUp/In");
         } else {
             Play("Interface/PopUp/Out");
         }
     }},
    {&Is<Flock::GUIGetBirdKeyPopup>,
     [](bool in) {
         if (in) {
             // Two sounds together on the way in and none on the way out; the missing else branch
             // keeps the closing silent.
             Play("Interface/Misc/AwardPopup");
             Play("Interface/BirdKey/GetKey");
         }
     }},
    {&Is<Events::Mailbox::GUIMailboxPopup>, [](bool in) { PlayPair(kStandardScreen, in); }},
};

// Gives the event name for a button's sound kind, or null for a kind without a case. A new
// ButtonSound value needs its own case here to be heard, since nothing falls back to the default
// click.
const char* ButtonSoundEvent(UI::GUI::ButtonSound sound) {
    using UI::GUI::ButtonSound;
    switch (sound) {
        case ButtonSound::DefaultClick:
            return "Menu/ButtonClick";
        case ButtonSound::BackClick:
            return "Menu/Button/Back";
        case ButtonSound::SpendGem:
            return "Menu/Button/SpendGem";
        case ButtonSound::MapNodeClick:
            return "Menu/Button/MapNodeClick";
        case ButtonSound::DsCSweetener:
            return "Menu/Button/DsCSweetener";
        default:
            return nullptr;
    }
}

// A table lookup by exact name; null when the name is not listed.
template <size_t N>
const char* Lookup(const std::pair<const char*, const char*> (&table)[N], const std::string& key) {
    // Compares the contents, case included, and stops at the first match. The tables are short, so
    // a scan from the top is enough. The result points at a string literal and stays valid for the
    // whole run, so callers may keep it.
    for (const auto& [name, value] : table) {
        if (key == name) return value;
    }
    return nullptr;
}

// Keyed by a card's template identifier. OnCardTutorial uses the same entry to start and to stop
// the voice, so both always name the same event. The key and the folder can differ: "PurpleBird"
// is voiced from QuillaBird.
const std::pair<const char*, const char*> kTutorialVoices[] = {
    {"DarEzid", "Animations/DarEzid/redTutorial"},         {"VudariZizu", "Animations/VudariZizu/yellowTutorial"},
    {"ZoruDevu", "Animations/ZoruDevu/blue1Tutorial"},     {"RadirEvar", "Animations/RadirEvar/blackTutorial"},
    {"DazizOvev", "Animations/DazizOvev/whiteTutorial"},   {"PurpleBird", "Animations/QuillaBird/quillaTutorial"},
    {"BrumbleBird", "Animations/Brumble/brumbleTutorial"},
};

// Keyed by the name of the shootable that came back, with the same bird keys as the tutorial
// voices. A bird missing here returns without a sound of its own.
const std::pair<const char*, const char*> kBirdBackMoves[] = {
    {"DarEzid", "Animations/DarEzid/MoveStart"},     {"VudariZizu", "Animations/VudariZizu/MoveStart"},
    {"ZoruDevu", "Animations/ZoruDevu/MoveStart"},   {"RadirEvar", "Animations/RadirEvar/MoveStart"},
    {"DazizOvev", "Animations/DazizOvev/MoveStart"}, {"PurpleBird", "Animations/QuillaBird/MoveStart"},
    {"BrumbleBird", "Animations/Brumble/MoveStart"},
};

// The middle part of a spell's load event, not a full name. NewSpellUnlockPopup builds "Spells/" +
// word + "/Load", so "MagicDuck" becomes "Spells/GoldenDuck/Load".
const std::pair<const char*, const char*> kSpellWords[] = {
    {"PigInflater", "Inflater"}, {"Blizzard", "Blizzard"},     {"Chili", "Chili"},
    {"MagicDuck", "GoldenDuck"}, {"AquilorCaller", "Aquilor"},
};

// Full event names for rewards that carry their spell as an identifier. They are the same names
// that kSpellWords yields once its prefix and suffix are added, so a new spell or a renamed event
// has to be entered in both tables.
const std::pair<const char*, const char*> kSpellLoads[] = {
    {"Chili", "Spells/Chili/Load"},          {"PigInflater", "Spells/Inflater/Load"},
    {"MagicDuck", "Spells/GoldenDuck/Load"}, {"AquilorCaller", "Spells/Aquilor/Load"},
    {"Blizzard", "Spells/Blizzard/Load"},
};

// The last part of "Interface/Arena/OpponentCards/" + voice. The words are separate from the spell
// words above: "MagicDuck" keeps its name here, while its load sound is filed under GoldenDuck, so
// the tables cannot be merged.
const std::pair<const char*, const char*> kOpponentVoices[] = {
    {"DarEzid", "DarEzid"},      {"VudariZizu", "VudariZizu"}, {"ZoruDevu", "ZoruDevu"},
    {"RadirEvar", "RadirEvar"},  {"DazizOvev", "DazizOvev"},   {"PinkBird", "Pink"},
    {"OrangeBird", "Orange"},    {"GreenBird", "Green"},       {"PurpleBird", "Quilla"},
    {"BrumbleBird", "Brumble"},  {"SnortleyBird", "Snortley"}, {"LyssaBird", "Lyssa"},
    {"MagicDuck", "MagicDuck"},  {"Blizzard", "Blizzard"},     {"Chili", "Chili"},
    {"PigInflater", "Inflater"}, {"AquilorCaller", "Aquilor"},
};

// Keys are matched exactly, and their case is not uniform: "entry" is written small, "Exit" with a
// capital. No key contains "Pop", because OnWinningStreakEvent plays that sound itself with a
// pitch taken from the node number.
const std::pair<const char*, const char*> kWinningStreakSounds[] = {
    {"NodeClear", "Interface/WinningStreak/Node/Win"},
    {"NodeActivation", "Interface/WinningStreak/Node/Activate"},
    {"Exit", "Misc/WhooshHigh"},
    {"Complete", "Interface/Arena/WinScreen"},
    {"Creak", "Interface/WinningStreak/Creak"},
    {"NodeFail", "Interface/WinningStreak/Node/Lose"},
    {"entry", "Misc/WhooshMid"},
    {"BulbRattle", "Interface/WinningStreak/BulbRattle"},
};

// "Confetti" is not listed, as it needs a delay and this table holds names only;
// OnFlockPowerChange tests for it before looking here.
const std::pair<const char*, const char*> kFlockPowerSounds[] = {
    {"Decrease", "Interface/SlingshotPowerDecrease"},
    {"WhooshMid", "Misc/WhooshMid"},
    {"CardLevelNumberIncrease", "Interface/CardLevelNumberIncrease"},
    {"CardLevelNumberDecrease", "Interface/CardLevelNumberDecrease"},
};

// The boss voices of the fall sound by boss type; the other types have none.
std::string BossVoice(int32_t bossType) {
    // The numbers are the raw values of the boss type, cast by OnBossFall. Nothing ties them to
    // the enum's names, so renumbering that enum would give bosses each other's voices without a
    // compile error.
    switch (bossType) {
        case 1:
            return "Grunthar";
        case 2:
            return "Brakkel";
        case 3:
            return "Wumpett";
        case 4:
            return "VontrixPig";
        default:
            return "";
    }
}

// Picks the sound from the reward's type, and several types share one. Spells arrive in two ways:
// as a type of their own, such as ChiliSpell, or as the general Spell type, whose identifier is
// looked up. Both ways lead to the same load events. Null means the reward has no sound listed.
const char* RewardSound(const Rewards::IReward& reward) {
    switch (reward.RewardType()) {
        case RewardType::Feathers:
        case RewardType::RainbowFeathers:
            return "Misc/Feathers";
        case RewardType::AquilorSpell:
            return "Spells/Aquilor/Load";
        case RewardType::InflateSpell:
            return "Spells/Inflater/Load";
        case RewardType::ChiliSpell:
            return "Spells/Chili/Load";
        case RewardType::MagicDuckSpell:
            return "Spells/GoldenDuck/Load";
        case RewardType::BlizzardSpell:
            return "Spells/Blizzard/Load";
        case RewardType::ArenaTicket:
        case RewardType::TOFEntryTicket:
            return "Interface/GetTickets/Medium";
        case RewardType::BlackPearl:
            return "Misc/PearlChime";
        case RewardType::Spell: {
            // The general type does not say which spell it is; that is on a second interface,
            // reached by a cast. A reward that lacks the interface gives null instead of a failed
            // access, and so does an identifier that is not in the table.
            const auto* identified = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward);
            return identified == nullptr ? nullptr : Lookup(kSpellLoads, identified->Identifier());
        }
        case RewardType::EaglePoint:
            return "Interface/DsC/Shop/AquilorPoint";
        case RewardType::EagleCoin:
        case RewardType::FreeBirdToken:
            return "Interface/DsC/Shop/AquilorCoin";
        default:
            return nullptr;
    }
}

// Each link may be absent: the service, its tweak data, then the flag. A missing one counts as
// test off. The flag is read on every call and not stored, so a change in the tweak data is picked
// up at the next floor report.
bool PitchTestOn() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData) return false;
    auto tweak = gameData->TweakData();
    return tweak && tweak->UseRezidEdUrereruAudioPitchTest;
}

}  // namespace

// Cuts off sounds that could outlast the screen that started them. OnGameStateChange calls it for
// the menu and for states without a preset of their own, but not for a run or the start screen. If
// the first Stop throws, the second is skipped as well, and the state change goes on.
void GuiAudio::StopEventsOnStateChange() {
    try {
        Stop(WinScreenCounter);
        Stop("Animations/Circus/RollerCoaster");
    } catch (const std::exception&) {
        // A manager that fails here must not stop the state change.
    }
}

// Expects the complete event name; ShowTopPlayers has already put the prefix in front.
void GuiAudio::PlayShowTopPlayers(const std::string& eventName) { Play(eventName); }

// Also expects the complete name, here built from ShopPrefix by OnDailyScoreChallengeShop.
void GuiAudio::PlayShopInterfaceAudio(const std::string& eventName) { Play(eventName); }

// Binds the handlers in four groups that all add to m_registrations, which RemoveEventHandlers
// later empties in one call. The lambdas hold a bare pointer to this object, so it has to stay
// alive until they have been removed from the bus.
void GuiAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    RegisterStateAndScreenHandlers(bus);
    RegisterButtonAndCurrencyHandlers(bus);
    RegisterRunAndRewardHandlers(bus);
    RegisterFeatureHandlers(bus);
}

// The handlers of the game states, the win and lose screens, the run modes, the card-token popup, popups and screens.
void GuiAudio::RegisterStateAndScreenHandlers(GameStates::IEventManager& bus) {
    // Adding through this list, and not to the bus directly, is what lets RemoveEventHandlers find
    // the handler again. The other three groups do the same.
    auto& r = m_registrations;
    // Game states, launch, loading screen.
    r.Add<GameStates::GameStateBeganEventArgs>(
        bus, [this](const GameStates::GameStateBeganEventArgs& e) { OnGameStateChange(e); });
    r.Add<GameStates::LaunchInitializerBeginEventArgs>(
        bus, [this](const GameStates::LaunchInitializerBeginEventArgs& e) { OnLaunchInitializerBegin(e); });
    r.Add<UI::GUILoadingScreenEventArgs>(bus,
                                         [this](const UI::GUILoadingScreenEventArgs& e) { OnGUILoadingScreen(e); });

    // Win and lose screens.
    r.Add<Run::AnimateScoreAudioEventArgs>(
        bus, [this](const Run::AnimateScoreAudioEventArgs& e) { OnWinScreenAnimateScore(e); });
    r.Add<RunScreens::WinScreenStarMeterAudioEventArgs>(
        bus, [this](const RunScreens::WinScreenStarMeterAudioEventArgs& e) { OnWinScreenStarMeter(e); });
    r.Add<MiddlewareComponentCallbackEventArgs>(
        bus, [this](const MiddlewareComponentCallbackEventArgs& e) { OnMiddlewareComponentCallback(e); });
    r.Add<Run::LoseScreenDisplayedEventArgs>(
        bus, [this](const Run::LoseScreenDisplayedEventArgs& e) { OnLoseScreenDisplayed(e); });
    r.Add<RunScreens::LoseScreenClosedEventArgs>(
        bus, [this](const RunScreens::LoseScreenClosedEventArgs& e) { OnLoseScreenClosed(e); });

    // Run modes.
    r.Add<Run::ShootableFiredEventArgs>(bus, [this](const Run::ShootableFiredEventArgs& e) { OnShootableFired(e); });
    r.Add<GameStates::PauseEventArgs>(bus, [this](const GameStates::PauseEventArgs& e) { OnPause(e); });
    r.Add<GameStates::FastForwardEventArgs>(bus,
                                            [this](const GameStates::FastForwardEventArgs& e) { OnFastForward(e); });
    r.Add<Run::SlowmotionActivatedEventArgs>(
        bus, [this](const Run::SlowmotionActivatedEventArgs& e) { OnSlowmotionActivated(e); });
    r.Add<Run::SlowmotionDeactivatedEventArgs>(
        bus, [this](const Run::SlowmotionDeactivatedEventArgs& e) { OnSlowmotionDeactivated(e); });
    r.Add<RunScreens::ReloadRoomAudioEventArgs>(
        bus, [this](const RunScreens::ReloadRoomAudioEventArgs& e) { OnReloadRoom(e); });

    // The card-token popup.
    r.Add<Flock::CardTokenPopUpEvent>(bus, [this](const Flock::CardTokenPopUpEvent& e) { OnCardTokenPopUpEvent(e); });
    r.Add<Flock::CardTokenPopUpToggleEvent>(
        bus, [this](const Flock::CardTokenPopUpToggleEvent& e) { OnCardTokenPopUpToggleEvent(e); });
    r.Add<Flock::CardTokenPopUpDestroyedEventArgs>(
        bus, [this](const Flock::CardTokenPopUpDestroyedEventArgs& e) { OnCardTokenPopUpDestroyed(e); });
    r.Add<TokenCardFlipEventArgs>(bus, [this](const TokenCardFlipEventArgs& e) { OnCardTokenFlip(e); });

    // Popups and screens.
    r.Add<UI::PopupAnimationStartedEventArgs>(
        bus, [this](const UI::PopupAnimationStartedEventArgs& e) { OnGUIPopupAnimation(e); });
    r.Add<Payment::GUIShoppingScreenEventArgs>(
        bus, [this](const Payment::GUIShoppingScreenEventArgs& e) { OnGUIShoppingScreen(e); });
    r.Add<StartScreen::GUIOptionsScreenEventArgs>(
        bus, [this](const StartScreen::GUIOptionsScreenEventArgs& e) { OnGUIOptionsScreen(e); });
    r.Add<Saga::GUIPreLevelPopUpScreenEventArgs>(
        bus, [this](const Saga::GUIPreLevelPopUpScreenEventArgs& e) { OnGUIPreLevelPopUp(e); });
    r.Add<Profile::GUINestScreenEvent>(bus, [this](const Profile::GUINestScreenEvent& e) { OnGUINestScreen(e); });
    r.Add<GameStates::OutOfBirdsScreenActiveEventArgs>(
        bus, [this](const GameStates::OutOfBirdsScreenActiveEventArgs& e) { OnOutOfBirdsScreen(e); });
    // Alternates from the first press, whatever the board shows.
    r.Add<RunScreens::LeaderBoardButtonAudioEventArgs>(
        bus, [this](const RunScreens::LeaderBoardButtonAudioEventArgs& e) { OnLeaderBoardToggle(e); });
    r.Add<UI::AnimatedAnchorSoundEventArgs>(bus,
                                            [this](const UI::AnimatedAnchorSoundEventArgs& e) { OnGuiInfoAnimate(e); });
    r.Add<ScoreTournament::OnCloudTransitionAudioEventArgs>(
        bus, [this](const ScoreTournament::OnCloudTransitionAudioEventArgs& e) { OnCloudTransition(e); });
}

// The handlers of buttons, currencies, hearts and purchases, the advisor and tutorials.
void GuiAudio::RegisterButtonAndCurrencyHandlers(GameStates::IEventManager& bus) {
    auto& r = m_registrations;
    // Buttons.
    r.Add<UI::GUI::ButtonClickedEventArgs>(bus, [this](const UI::GUI::ButtonClickedEventArgs& e) { OnButtonClick(e); });
    r.Add<UI::GUI::DisabledButtonClickedEventArgs>(
        bus, [this](const UI::GUI::DisabledButtonClickedEventArgs& e) { OnDisabledButtonClicked(e); });
    r.Add<LockedButtonPressedEventArgs>(bus,
                                        [this](const LockedButtonPressedEventArgs& e) { OnLockedButtonPressed(e); });

    // Currencies, hearts and purchases.
    r.Add<Profile::InfoBars::GemsCounterChangeEventArgs>(
        bus, [this](const Profile::InfoBars::GemsCounterChangeEventArgs& e) { OnGemsCounterChange(e); });
    r.Add<Profile::InfoBars::PearlsCounterChangeEventArgs>(
        bus, [this](const Profile::InfoBars::PearlsCounterChangeEventArgs& e) { OnPearlCounterEvent(e); });
    r.Add<Profile::InfoBars::FoodCounterChangeEventArgs>(
        bus, [this](const Profile::InfoBars::FoodCounterChangeEventArgs& e) { OnFoodCounterChange(e); });
    r.Add<Profile::InfoBars::TicketsParticlesEmitEventArgs>(
        bus, [this](const Profile::InfoBars::TicketsParticlesEmitEventArgs& e) { OnTicketsGet(e); });
    r.Add<Profile::InfoBars::GemsParticlesEmitEventArgs>(
        bus, [this](const Profile::InfoBars::GemsParticlesEmitEventArgs& e) { OnGemsParticlesEmit(e); });
    r.Add<Saga::SagaEnergyParticlesEmitEventArgs>(
        bus, [this](const Saga::SagaEnergyParticlesEmitEventArgs& e) { OnSagaEnergyParticlesEmit(e); });
    r.Add<Profile::InfoBars::LivesUpdatedVisuallyEventArgs>(
        bus, [this](const Profile::InfoBars::LivesUpdatedVisuallyEventArgs& e) { OnLivesUpdatedVisually(e); });
    r.Add<Profile::InfoBars::LifeLostAnimationEventArgs>(
        bus, [this](const Profile::InfoBars::LifeLostAnimationEventArgs& e) { OnLifeLost(e); });
    r.Add<Shop::OnPurchaseCompleteEventArgs>(
        bus, [this](const Shop::OnPurchaseCompleteEventArgs& e) { OnPurchaseCompleteHearts(e); });
    r.Add<RezidEdUrereru::UI::OnPurchaseWithTicketAudioEventArgs>(
        bus, [this](const RezidEdUrereru::UI::OnPurchaseWithTicketAudioEventArgs& e) { OnPurchaseCompleteTicket(e); });
    r.Add<Billing::HardCurrencyPurchaseCompletedEvent>(
        bus, [this](const Billing::HardCurrencyPurchaseCompletedEvent& e) { OnPurchaseSuccess(e); });
    r.Add<RunScreens::BuySpellAudioEventArgs>(bus,
                                              [this](const RunScreens::BuySpellAudioEventArgs& e) { OnBuySpell(e); });
    r.Add<RunScreens::SpellReplacePurchaseEventArgs>(
        bus, [this](const RunScreens::SpellReplacePurchaseEventArgs& e) { OnSpellReplacePurchase(e); });

    // Advisor and tutorials.
    r.Add<UI::AdvisorCharacterEventArgs>(bus,
                                         [this](const UI::AdvisorCharacterEventArgs& e) { OnAdvisorCharacter(e); });
    r.Add<ScoreTournament::AquilorAdvisorAudioEventArgs>(
        bus, [this](const ScoreTournament::AquilorAdvisorAudioEventArgs& e) { OnAquilorMessage(e); });
    r.Add<GameStates::TutorialActionToggledEventArgs>(
        bus, [this](const GameStates::TutorialActionToggledEventArgs& e) { OnTutorialShowAdvisor(e); });
    r.Add<Run::TutorialHighlightEventArgs>(
        bus, [this](const Run::TutorialHighlightEventArgs& e) { OnTutorialHighlight(e); });
    r.Add<Flock::CardTutorialEventArgs>(bus, [this](const Flock::CardTutorialEventArgs& e) { OnCardTutorial(e); });
}

// The handlers of the run and its results, rewards and chests, cards, flock and start screen.
void GuiAudio::RegisterRunAndRewardHandlers(GameStates::IEventManager& bus) {
    auto& r = m_registrations;
    // Run and results.
    r.Add<RunScreens::FlairShowEventArgs>(bus, [this](const RunScreens::FlairShowEventArgs& e) { OnFlair(e); });
    r.Add<Run::GotBirdBackEventArgs>(bus, [this](const Run::GotBirdBackEventArgs& e) { OnBirdBack(e); });
    r.Add<Run::CameraRoomTransitionEventArgs>(
        bus, [this](const Run::CameraRoomTransitionEventArgs& e) { OnRoomTransition(e); });
    r.Add<UI::ScoreParticleDieEventArgs>(bus,
                                         [this](const UI::ScoreParticleDieEventArgs& e) { OnScoreParticleDie(e); });
    r.Add<RunScreens::RunCompletedGiftOpeningEventArgs>(
        bus, [this](const RunScreens::RunCompletedGiftOpeningEventArgs& e) { OnRunCompletedGiftOpening(e); });
    r.Add<RunScreens::ReturnCardFromSpellScreenEventArgs>(
        bus, [this](const RunScreens::ReturnCardFromSpellScreenEventArgs& e) { OnReturnCardFromSpellScreen(e); });
    r.Add<RunScreens::ShuffleDeckEventArgs>(bus,
                                            [this](const RunScreens::ShuffleDeckEventArgs& e) { OnShuffleDeck(e); });
    r.Add<Run::BossFallEventArgs>(bus, [this](const Run::BossFallEventArgs& e) { OnBossFall(e); });
    r.Add<RunScreens::BossWinEggsStolenEventArgs>(
        bus, [this](const RunScreens::BossWinEggsStolenEventArgs& e) { OnBossWinEggsStolen(e); });
    r.Add<RunScreens::SpellUnlockedAudioEventArgs>(
        bus, [this](const RunScreens::SpellUnlockedAudioEventArgs& e) { NewSpellUnlockPopup(e); });

    // Rewards and chests.
    r.Add<PopupRewardAudioEventArgs>(bus, [this](const PopupRewardAudioEventArgs& e) { OnRewardPopupOpened(e); });
    r.Add<Rewards::Screens::OnGachaOpenAudioEventArgs>(
        bus, [this](const Rewards::Screens::OnGachaOpenAudioEventArgs& e) { OnGachaOpen(e); });
    r.Add<OpenGiftAnimAudioEventArgs>(bus, [this](const OpenGiftAnimAudioEventArgs& e) { OnDailyGiftOpen(e); });
    r.Add<Saga::ChestJumpIntoPopUpEventArgs>(
        bus, [this](const Saga::ChestJumpIntoPopUpEventArgs& e) { OnChestJumpIntoPopUp(e); });
    r.Add<Rewards::JackpotEgg::JackPotEggAudioEventArgs>(
        bus, [this](const Rewards::JackpotEgg::JackPotEggAudioEventArgs& e) { OnJackPotEgg(e); });
    r.Add<Saga::GUIStarRankUpgradeRewardSpawnEventArgs>(
        bus, [this](const Saga::GUIStarRankUpgradeRewardSpawnEventArgs& e) { OnStarRankUpgradeRewardSpawn(e); });
    r.Add<TowerOfFortune::CardRewardTiersAudioEventArgs>(
        bus, [this](const TowerOfFortune::CardRewardTiersAudioEventArgs& e) { OnCardRewardTiers(e); });

    // Cards, flock and start screen.
    r.Add<Flock::CardLevelUpAudioEventArgs>(bus,
                                            [this](const Flock::CardLevelUpAudioEventArgs& e) { OnCardlevelUp(e); });
    r.Add<BuildYourDeck::FlockPowerChangeAudioEventArgs>(
        bus, [this](const BuildYourDeck::FlockPowerChangeAudioEventArgs& e) { OnFlockPowerChange(e); });
    r.Add<StartScreen::StartScreenCardAudioEventArgs>(
        bus, [this](const StartScreen::StartScreenCardAudioEventArgs& e) { OnStartScreenCardsEnter(e); });
}

// The handlers of the arena, map stars, daily challenge and streak, the Tower of Fortune, hats, shop loyalty, the
// bootcamp and the hatchling screen.
void GuiAudio::RegisterFeatureHandlers(GameStates::IEventManager& bus) {
    auto& r = m_registrations;
    // Arena.
    r.Add<RunScreens::PvpOpponentCardPlayedEventArgs>(
        bus, [this](const RunScreens::PvpOpponentCardPlayedEventArgs& e) { OnOpponentCardPlayed(e); });
    r.Add<RunScreens::PvpOpponentCardBackEventArgs>(
        bus, [this](const RunScreens::PvpOpponentCardBackEventArgs& e) { OnOpponentCardBack(e); });
    r.Add<Profile::NicknameAudioEventArgs>(bus,
                                           [this](const Profile::NicknameAudioEventArgs& e) { OnNickNameLoop(e); });

    // Map stars.
    r.Add<Saga::WorldMapPodStarEventArgs>(bus,
                                          [this](const Saga::WorldMapPodStarEventArgs& e) { OnWorldMapPodStarPop(e); });
    r.Add<Profile::InfoBars::GiveStarsEventArgs>(
        bus, [this](const Profile::InfoBars::GiveStarsEventArgs& e) { OnWorldGiveStars(e); });
    r.Add<Profile::InfoBars::StarsLevelUpEventArgs>(
        bus, [this](const Profile::InfoBars::StarsLevelUpEventArgs& e) { OnStarLevelUp(e); });

    // Daily challenge and winning streak.
    r.Add<DailyChallengeAudioEventArgs>(
        bus, [this](const DailyChallengeAudioEventArgs& e) { OnDailyChallengePopupContent(e); });
    r.Add<WinningStreakAudioEventArgs>(bus, [this](const WinningStreakAudioEventArgs& e) { OnWinningStreakEvent(e); });

    // Tower of fortune.
    r.Add<RezidEdUrereru::RezidEdUrereruAudioEventArgs>(
        bus, [this](const RezidEdUrereru::RezidEdUrereruAudioEventArgs& e) { OnRezidEdUrereru(e); });
    r.Add<RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs>(
        bus, [this](const RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs& e) { OnRezidEdUrereruActions(e); });
    // The pitch rises with every report above floor 1, the same floor again included, and has no
    // ceiling: kept so, since the music's pitch is what the test of that variant compares.
    r.Add<RezidEdUrereru::RezidEdUrereruABTestAudioActionsEventArgs>(
        bus,
        [this](const RezidEdUrereru::RezidEdUrereruABTestAudioActionsEventArgs& e) { SetRezidEdUrereruMusicPitch(e); });
    r.Add<RezidEdUrereru::OnToFExpressTicketUsedAudioEventArgs>(
        bus, [this](const RezidEdUrereru::OnToFExpressTicketUsedAudioEventArgs& e) { OnToFExpressTicketUsed(e); });

    // Hats.
    r.Add<HatShop::Events::CostumeAudioEventArgs>(
        bus, [this](const HatShop::Events::CostumeAudioEventArgs& e) { OnBirdCostume(e); });
    r.Add<SetCompletedAudioEventArgs>(bus, [this](const SetCompletedAudioEventArgs& e) { OnSetComplete(e); });

    // Shop loyalty.
    r.Add<Billing::ShopLoyaltyProgressBarArgs>(
        bus, [this](const Billing::ShopLoyaltyProgressBarArgs& e) { ShopLoyaltyProgressBarEvent(e); });
    r.Add<Billing::ShopLoyaltyLevelUpAudioEventArgs>(
        bus, [this](const Billing::ShopLoyaltyLevelUpAudioEventArgs& e) { ShopLoyaltyLevelUpAudioEvent(e); });

    // The bootcamp.
    r.Add<ScoreTournament::ShowTopPlayersAudioEventArgs>(
        bus, [this](const ScoreTournament::ShowTopPlayersAudioEventArgs& e) { ShowTopPlayers(e); });
    r.Add<ScoreTournament::DailyScoreChallengeShopAudioEventArgs>(
        bus, [this](const ScoreTournament::DailyScoreChallengeShopAudioEventArgs& e) { OnDailyScoreChallengeShop(e); });
    r.Add<ScoreTournament::DailyScoreChallengeRewardFlowAudioEventArgs>(
        bus, [this](const ScoreTournament::DailyScoreChallengeRewardFlowAudioEventArgs& e) {
            OnDailyScoreChallengeRewardFlow(e);
        });
    r.Add<ScoreTournament::DailyScoreChallengeTutorialAudioEventArgs>(
        bus, [this](const ScoreTournament::DailyScoreChallengeTutorialAudioEventArgs& e) {
            OnDailyScoreChallengeTutorialHighlight(e);
        });

    // The hatchling screen.
    r.Add<Pet::HatchlingSliderAudioEventArgs>(
        bus, [this](const Pet::HatchlingSliderAudioEventArgs& e) { OnHatchlingSlider(e); });
}

// Keeps one of the presets "Map", "Game" and "Lobby" on: each of the three main states adds its
// own and removes the other two. A fourth preset of this kind would have to be removed in each of
// the existing cases too.
void GuiAudio::OnGameStateChange(const GameStates::GameStateBeganEventArgs& e) {
    switch (e.GameState) {
        case GameState::Menu:
            AddPreset("Map");
            RemovePreset("Lobby");
            RemovePreset("Game");
            StopEventsOnStateChange();
            break;
        case GameState::Run:
            AddPreset("Game");
            RemovePreset("Lobby");
            RemovePreset("Map");
            break;
        case GameState::StartScreen:
            AddPreset("Lobby");
            RemovePreset("Game");
            RemovePreset("Map");
            break;
        // States without a preset leave the present one as it is, so passing through such a state
        // does not change the mix.
        default:
            StopEventsOnStateChange();
            break;
    }
    // Stored for OnGUILoadingScreen, which reads it when the loading screen leaves.
    // StopEventsOnStateChange catches standard exceptions, so a failed stop does not keep this
    // line from running.
    m_currentGameState = e.GameState;
}

// The sound stopped here is the one OnGemsCounterChange starts when gems are spent; it would
// otherwise carry on into the launch.
void GuiAudio::OnLaunchInitializerBegin(const GameStates::LaunchInitializerBeginEventArgs&) {
    Stop("Interface/LoseGems");
}

// Entering silences the music and the ambience and puts the loading preset on; leaving undoes the
// preset. The two flags are tested separately, so an event with both set runs the entry first and
// the exit second, and ends with m_isLoadingScreen false.
void GuiAudio::OnGUILoadingScreen(const UI::GUILoadingScreenEventArgs& e) {
    if (e.EnterAnimation) {
        Manager().PauseMusic();
        Manager().StopAmbience();
        AddPreset("LoadingScreen");
        Play("Interface/LoadingScreen/In");
        // Stops a win-screen counter that is already running. The flag on the next line then keeps
        // OnWinScreenAnimateScore from starting it again behind the loading screen, so the two
        // lines belong together.
        Stop(WinScreenCounter);
        m_isLoadingScreen = true;
    }
    if (e.ExitAnimation) {
        RemovePreset("LoadingScreen");
        Play("Interface/LoadingScreen/Out");
        m_isLoadingScreen = false;
        // Music and ambience come back here only for the start screen; in any other state this
        // handler leaves the music paused. It relies on OnGameStateChange having stored the new
        // state before the exit animation is reported.
        if (m_currentGameState == GameState::StartScreen) {
            Manager().ResumeMusic();
            Manager().PlayAmbience("Ambiences/Chapter/Highland");
        }
    }
}

void GuiAudio::OnWinScreenAnimateScore(const Run::AnimateScoreAudioEventArgs& e) {
    if (e.Enable) {
        // A counter that starts late, while the loading screen is up, stays silent. The ending is
        // not guarded in this way: the else branch stops the counter and plays "CounterDone"
        // whether or not it was ever started.
        if (!m_isLoadingScreen) Play(WinScreenCounter);
    } else {
        Stop(WinScreenCounter);
        Play("Interface/WinScreen/CounterDone");
    }
}

void GuiAudio::OnWinScreenStarMeter(const RunScreens::WinScreenStarMeterAudioEventArgs& e) {
    // The star count becomes the last part of the name, so 2 stars play
    // "Interface/WinScreenStar/2". The range test keeps names such as "/4" or "/-1" from being
    // posted.
    if (e.Stars >= 0 && e.Stars <= 3) Play("Interface/WinScreenStar/" + std::to_string(e.Stars));
}

void GuiAudio::OnMiddlewareComponentCallback(const MiddlewareComponentCallbackEventArgs& e) {
    // The event is a general callback told apart by name, so everything but the win star is
    // ignored. For that one, Active lowers the music through the preset and a second report with
    // Active false takes it off.
    if (e.CallbackName != "WinStarSound") return;
    if (e.Active) {
        AddPreset("DuckMusic");
    } else {
        RemovePreset("DuckMusic");
    }
}

void GuiAudio::OnLoseScreenDisplayed(const Run::LoseScreenDisplayedEventArgs&) {
    // Stopped on the stored object, so it reaches the flight sound of the last bird fired and not
    // those of other objects. The reference is set in OnShootableFired and is null after a shot
    // reported without a shootable.
    Act("Birds/Flight", AudioEventAction::Stop, m_lastFiredShootableObject.Get());
    Manager().StopMusic();
}

// The event does not say which boss was laughing, so all three laughs are stopped. A boss that
// gets a new laugh for the lose screen has to be added here, or it would go on after the screen is
// closed.
void GuiAudio::OnLoseScreenClosed(const RunScreens::LoseScreenClosedEventArgs&) {
    RemovePreset("LevelResult");
    Stop("Music/Stinger/LoseScreen");
    Stop("Animations/Grunthar/Laugh");
    Stop("Animations/Wumpett/Laugh");
    Stop("Animations/Brakkel/Laugh");
}

// Keeps just the newest bird, as each shot overwrites the one before; pausing and losing act on
// this one. A report without a shootable clears the reference, so no earlier bird is kept by
// mistake.
void GuiAudio::OnShootableFired(const Run::ShootableFiredEventArgs& e) {
    m_lastFiredShootableObject = e.Shootable == nullptr ? nullptr : e.Shootable->GameObject();
}

void GuiAudio::OnPause(const GameStates::PauseEventArgs& e) {
    Engine::GameObject* bird = m_lastFiredShootableObject.Get();
    if (e.IsPaused) {
        Act("Birds/Flight", AudioEventAction::Pause, bird);
        Act("GameStates/Pause", AudioEventAction::Pause);
        // Pausing takes off the fast-forward preset but leaves m_fastForwarding true, and that is
        // how the resume branch knows to put the preset and the sound back. Clearing the flag here
        // would lose the effect after each pause.
        if (m_fastForwarding) {
            RemovePreset("FastForward");
            Act("Interface/FastForwardStart", AudioEventAction::Pause);
        }
    } else {
        Act("Birds/Flight", AudioEventAction::Resume, bird);
        Act("GameStates/Resume", AudioEventAction::Resume);
        if (m_fastForwarding) {
            AddPreset("FastForward");
            Act("Interface/FastForwardStart", AudioEventAction::Resume);
        }
        if (m_slowMotionMode) RemovePreset("Slowmotion");
    }
}

// Reacts to changes only, by comparing the event with m_fastForwarding. Reports of true, true,
// false give one start, nothing, and one stop. Without the comparison, repeated reports would
// replay the start sound and add the preset again.
void GuiAudio::OnFastForward(const GameStates::FastForwardEventArgs& e) {
    if (e.Active && !m_fastForwarding) {
        Play("Interface/FastForwardStart");
        AddPreset("FastForward");
        m_fastForwarding = true;
    } else if (!e.Active && m_fastForwarding) {
        Play("Interface/FastForwardStop");
        RemovePreset("FastForward");
        m_fastForwarding = false;
    }
}

// Unlike fast forward, there is no test for a repeat: each activation plays the sound. The flag is
// what OnPause looks at when play resumes.
void GuiAudio::OnSlowmotionActivated(const Run::SlowmotionActivatedEventArgs&) {
    Play("Interface/Slowmotion");
    AddPreset("Slowmotion");
    m_slowMotionMode = true;
}

void GuiAudio::OnSlowmotionDeactivated(const Run::SlowmotionDeactivatedEventArgs&) {
    RemovePreset("Slowmotion");
    m_slowMotionMode = false;
}

// "Start" begins the effect and every other status ends it. The sounds are borrowed from fast
// forward, but m_fastForwarding is left alone, so reloading a room does not disturb the
// fast-forward state that OnPause and OnFastForward go by.
void GuiAudio::OnReloadRoom(const RunScreens::ReloadRoomAudioEventArgs& e) {
    if (e.AnimationStatus == "Start") {
        Play("CustomRun/JetPackRun/Clouds");
        Play("Interface/FastForwardStart");
        AddPreset("ReloadRoom");
    } else {
        Play("Interface/FastForwardStop");
        RemovePreset("ReloadRoom");
    }
}

// The flags are independent and tested in a fixed order, so one event can do several of these
// steps. A usual course is Counter, then CounterDone or LevelUp; Skip comes last, so in a combined
// event it silences what the earlier steps started.
void GuiAudio::OnCardTokenPopUpEvent(const Flock::CardTokenPopUpEvent& e) {
    if (e.Counter) {
        if (e.HasLeveled) {
            // The raised pitch is set before the sound is posted, so it applies from the start. It
            // marks a card that has levelled; otherwise the counter plays at whatever pitch is
            // set.
            Pitch(WinScreenCounter, 1.1f);
            Play(WinScreenCounter);
            Pitch("Interface/CollectFeathers/GatherFeathers", 1.1f);
        } else {
            Play(WinScreenCounter);
        }
        Play("Interface/CollectFeathers/GatherFeathers");
    }
    if (e.CounterDone) {
        Stop(WinScreenCounter);
        Play("Interface/WinScreen/CounterDone");
        // Both pitches go back to 1.0 once the counter is done. WinScreenCounter is shared with
        // OnWinScreenAnimateScore, so a pitch left at 1.1 here would be heard on the win screen as
        // well.
        Pitch("Interface/CollectFeathers/GatherFeathers", 1.0f);
        Pitch(WinScreenCounter, 1.0f);
    }
    if (e.LevelUp) {
        Play("Interface/CollectFeathers/LevelUp");
        // Left running on purpose until another handler or step ends it: Skip, closing the popup,
        // destroying it, or the daily gift popup opening.
        Play("Interface/CollectFeathers/GlimmerLoop");
        Stop(WinScreenCounter);
        Play("Interface/WinScreen/CounterDone");
    }
    if (e.LevelUpClicked) Play("Interface/CollectFeathers/LevelUpClicked");
    if (e.Skip) {
        Stop("Interface/CollectFeathers/GlimmerLoop");
        Stop(WinScreenCounter);
        Stop("Interface/CollectFeathers/GatherFeathers");
    }
}

void GuiAudio::OnCardTokenPopUpToggleEvent(const Flock::CardTokenPopUpToggleEvent& e) {
    if (e.Enable) {
        Play("Interface/Chest/Open");
        Play("Interface/PauseScreen/In");
    } else {
        // Closing may come without a Skip, so the loop is stopped here too. The counter and the
        // feather sound are not touched; OnCardTokenPopUpDestroyed sees to those.
        Stop("Interface/CollectFeathers/GlimmerLoop");
        Stop("Interface/CollectFeathers/CounterPitch");
        Play("Interface/PauseScreen/Out");
        Play("Interface/Chest/Close");
    }
}

// The last stop for this popup: whatever route led to its end, its counter, loop and feather
// sounds are cut here. A new lasting sound in the popup should be added to this list.
void GuiAudio::OnCardTokenPopUpDestroyed(const Flock::CardTokenPopUpDestroyedEventArgs&) {
    Stop(WinScreenCounter);
    Stop("Interface/CollectFeathers/CounterPitch");
    Stop("Interface/CollectFeathers/GlimmerLoop");
    Stop("Interface/CollectFeathers/GatherFeathers");
}

void GuiAudio::OnCardTokenFlip(const TokenCardFlipEventArgs&) { Play("Interface/Cards/BirdCardFlip", 0.25f); }

void GuiAudio::OnGUIPopupAnimation(const UI::PopupAnimationStartedEventArgs& e) {
    if (e.Sender == nullptr) return;
    // One pass from the top, ending at the first row that matches. The return matters: without it
    // a popup that also matches a later row through a base class would play both sets of sounds.
    for (const PopupSound& row : kPopupSounds) {
        if (row.matches(*e.Sender)) {
            row.play(e.AnimatingIn);
            return;
        }
    }
}

// Enabled is decisive: when it is false the closing sound plays and BuyClick is not looked at. An
// enabled event with BuyClick set stands for a purchase press, not for a second opening.
void GuiAudio::OnGUIShoppingScreen(const Payment::GUIShoppingScreenEventArgs& e) {
    if (!e.Enabled) {
        Play("Interface/ShopScreen/Out");
    } else {
        Play(e.BuyClick ? "Menu/Button/BuyGems" : "Interface/ShopScreen/In");
    }
}

void GuiAudio::OnGUIOptionsScreen(const StartScreen::GUIOptionsScreenEventArgs& e) {
    if (e.OptionsIsOpen) {
        Play("Menu/Button/Settings/Enter");
        Play("Interface/StandardScreen");
    } else {
        Play("Menu/Button/Settings/Exit");
        Play("Interface/StandardScreen/Out");
    }
}

// Supplies the opening sound that the popup table leaves out for this popup. One and two stars
// share a sound; counts outside 0 to 3 are silent.
void GuiAudio::OnGUIPreLevelPopUp(const Saga::GUIPreLevelPopUpScreenEventArgs& e) {
    if (e.StarCount == 0) {
        Play("Interface/LevelPopUp/NoStars");
    } else if (e.StarCount == 1 || e.StarCount == 2) {
        Play("Interface/LevelPopUp/Stars");
    } else if (e.StarCount == 3) {
        Play("Interface/LevelPopUp/AllStars");
    }
}

void GuiAudio::OnGUINestScreen(const Profile::GUINestScreenEvent& e) {
    if (!e.Enabled) {
        Play("Interface/NestScreen/Out");
    } else {
        // A flock of 3 or fewer gets the short version and 4 or more the full one; an empty flock
        // falls under the short one too.
        Play(e.Flock <= 3 ? "Interface/NestScreen/InFew" : "Interface/NestScreen/In");
    }
}

void GuiAudio::OnOutOfBirdsScreen(const GameStates::OutOfBirdsScreenActiveEventArgs& e) {
    if (e.Enabled) Play("Game/OutOfCards");
}

void GuiAudio::OnLeaderBoardToggle(const RunScreens::LeaderBoardButtonAudioEventArgs&) {
    // The flag is read before it is flipped, so its starting value decides what the first press
    // plays. The event's contents are not used.
    Play(m_toggleLeaderBoardButtonSound ? "Interface/LeaderBoard/In" : "Interface/LeaderBoard/Out");
    m_toggleLeaderBoardButtonSound = !m_toggleLeaderBoardButtonSound;
}

void GuiAudio::OnGuiInfoAnimate(const UI::AnimatedAnchorSoundEventArgs& e) {
    Play(e.AnimateIn ? "Interface/IntfoBar/AnimateIn" : "Interface/IntfoBar/AnimateOut");
}

void GuiAudio::OnCloudTransition(const ScoreTournament::OnCloudTransitionAudioEventArgs& e) {
    if (e.OnEnter) Play(CloudZoom);
}

void GuiAudio::OnButtonClick(const UI::GUI::ButtonClickedEventArgs& e) { Play(ButtonSoundEvent(e.buttonSound)); }

void GuiAudio::OnDisabledButtonClicked(const UI::GUI::DisabledButtonClickedEventArgs&) {
    Play("Menu/Button/LockedButton");
}

// A locked map pod is posted with its scene object, so the sound belongs to that pod, while an
// ordinary button needs no object. Other lock types play nothing.
void GuiAudio::OnLockedButtonPressed(const LockedButtonPressedEventArgs& e) {
    if (e.Type == LockedButtonType::MapPod) {
        Manager().PostEvent("Menu/Button/LockedMapPod", e.SceneObject());
    } else if (e.Type == LockedButtonType::Default) {
        Play("Menu/Button/LockedButton");
    }
}

// The sign of the change picks the sound, and a change of 0 is silent, so a counter that is
// refreshed without a real change is not heard. Food works the same way; pearls have a sound for a
// gain only.
void GuiAudio::OnGemsCounterChange(const Profile::InfoBars::GemsCounterChangeEventArgs& e) {
    if (e.GemsGained > 0) {
        Play("Interface/GetGems");
    } else if (e.GemsGained < 0) {
        Play("Interface/LoseGems");
    }
}

void GuiAudio::OnFoodCounterChange(const Profile::InfoBars::FoodCounterChangeEventArgs& e) {
    if (e.FoodGained > 0) {
        Play("Interface/GetApples");
    } else if (e.FoodGained < 0) {
        Play("Interface/SpendApples");
    }
}

void GuiAudio::OnPearlCounterEvent(const Profile::InfoBars::PearlsCounterChangeEventArgs& e) {
    if (e.PearlsGained > 0) Play("Interface/GainPearls");
}

void GuiAudio::OnTicketsGet(const Profile::InfoBars::TicketsParticlesEmitEventArgs& e) {
    // The larger limit is tested first: 10 or more tickets give the medium sound, 1 to 9 the small
    // one, and 0 or fewer none. With the tests swapped, the medium sound could not be reached.
    if (e.Amount >= 10) {
        Play("Interface/GetTickets/Medium");
    } else if (e.Amount > 0) {
        Play("Interface/GetTickets/Small");
    }
}

void GuiAudio::OnGemsParticlesEmit(const Profile::InfoBars::GemsParticlesEmitEventArgs&) { Play("Interface/GemFlood"); }

void GuiAudio::OnSagaEnergyParticlesEmit(const Saga::SagaEnergyParticlesEmitEventArgs&) {
    Play("Interface/Firetoken/Collect");
}

void GuiAudio::OnLivesUpdatedVisually(const Profile::InfoBars::LivesUpdatedVisuallyEventArgs&) {
    Play("Interface/Hearts/OneRefill");
}

void GuiAudio::OnLifeLost(const Profile::InfoBars::LifeLostAnimationEventArgs&) {
    // Both sounds are posted at once and timed from the event: the fall at 0.16 and the break at
    // 1.85. If the length of the animation changes, both delays have to be adjusted, as nothing
    // later in the animation triggers the break.
    Play("Interface/Hearts/Fall", 0.16f);
    Play("Interface/Hearts/Break", 1.85f);
}

void GuiAudio::OnPurchaseCompleteHearts(const Shop::OnPurchaseCompleteEventArgs& e) {
    if (!e.Success) return;
    Play("Menu/Button/SpendGem");
    Play("Interface/Hearts/CompleteRefill");
}

void GuiAudio::OnPurchaseCompleteTicket(const RezidEdUrereru::UI::OnPurchaseWithTicketAudioEventArgs&) {
    Play("Interface/GetTickets/Small");
}

// Failed purchases are silent. Buying food adds the apple sound to the purchase sound; it is the
// same event that OnFoodCounterChange plays when the food counter rises.
void GuiAudio::OnPurchaseSuccess(const Billing::HardCurrencyPurchaseCompletedEvent& e) {
    if (!e.Successful) return;
    Play("Menu/Button/BuyGems");
    if (e.Product.Type == Configuration::TEZRAIAPType::FoodPurchase) Play("Interface/GetApples");
}

void GuiAudio::OnBuySpell(const RunScreens::BuySpellAudioEventArgs&) { Play("Menu/Button/SpendGem"); }

void GuiAudio::OnSpellReplacePurchase(const RunScreens::SpellReplacePurchaseEventArgs&) { Play("Interface/SpellSwap"); }

void GuiAudio::OnAdvisorCharacter(const UI::AdvisorCharacterEventArgs& e) {
    // A change of text takes precedence over Show, so an advisor who stays on screen gets the
    // bubble sound and not a second entrance.
    if (e.TextChangeOnly) {
        Play("Interface/AdviceBirdBubble");
    } else {
        Play(e.Show ? "Interface/AdviceBird" : "Interface/AdviceBirdOut");
    }
}

void GuiAudio::OnAquilorMessage(const ScoreTournament::AquilorAdvisorAudioEventArgs& e) {
    Play(e.IsOnScreen ? "Interface/AdviceBird" : "Interface/AdviceBirdOut");
}

void GuiAudio::OnTutorialShowAdvisor(const GameStates::TutorialActionToggledEventArgs& e) {
    if (e.Enabled) Play("Interface/AdviceBirdTutorial");
}

// Hide refers to the HUD: the highlight begins by hiding it, so the sound and the preset come with
// Hide true. The end takes the preset off without a sound.
void GuiAudio::OnTutorialHighlight(const Run::TutorialHighlightEventArgs& e) {
    if (e.Hide) {
        Play("Interface/TutorialHighlightIn");
        AddPreset("HiddenHUD");
    } else {
        RemovePreset("HiddenHUD");
    }
}

// A missing card, or one without a voice in the table, ends the handler early. For the others, the
// name that was played on Show is the one stopped when the tutorial is hidden, so the voice does
// not talk on after it.
void GuiAudio::OnCardTutorial(const Flock::CardTutorialEventArgs& e) {
    if (!e.Card) return;
    const char* voice = Lookup(kTutorialVoices, e.Card->CardTemplateIdentifier());
    if (voice == nullptr) return;
    if (e.Show) {
        Play(voice);
    } else {
        Stop(voice);
    }
}

void GuiAudio::OnFlair(const RunScreens::FlairShowEventArgs& e) {
    // Tested before the banner, so a returned bird is heard even when no banner is shown. All
    // other flairs need the banner.
    if (e.Type == Run::FlairType::GotBirdBack) {
        Play("Interface/GotBirdBack");
    } else if (e.ShowBanner) {
        Play("Interface/Flair");
    }
}

void GuiAudio::OnBirdBack(const Run::GotBirdBackEventArgs& e) {
    // Adds the bird's own sound to the general one OnFlair plays for a returned bird; the two
    // arrive as separate events.
    if (const char* move = Lookup(kBirdBackMoves, e.ShootableName)) Play(move);
}

void GuiAudio::OnRoomTransition(const Run::CameraRoomTransitionEventArgs& e) {
    // The event is sent for more than one phase of the camera move. Acting on the start alone
    // keeps the two sounds from being repeated in the later phases.
    if (e.Type != Run::CameraRoomTransitionEventType::Started) return;
    Play("Interface/Room/Complete");
    Play("Interface/Room/Transition", 0.4f);
}

void GuiAudio::OnScoreParticleDie(const UI::ScoreParticleDieEventArgs&) { Play("Interface/DestructionMeter/Bling"); }

void GuiAudio::OnRunCompletedGiftOpening(const RunScreens::RunCompletedGiftOpeningEventArgs&) {
    Play("Interface/Gifts/WinScreen");
}

void GuiAudio::OnReturnCardFromSpellScreen(const RunScreens::ReturnCardFromSpellScreenEventArgs&) {
    Play("Interface/CardFromSpellScreen");
}

// One event, four sounds laid out in time: 0, 0.05, 0.4 and 1.0. The shuffle popup has a row in
// the popup table as well, set off by its animation and not by this event.
void GuiAudio::OnShuffleDeck(const RunScreens::ShuffleDeckEventArgs&) {
    Play("Interface/NestScreen/In");
    Play("Interface/BorrowScreen/In", 0.05f);
    Play("Interface/BorrowScreen/In", 0.4f);
    Play("Cards/PutDown", 1.0f);
}

void GuiAudio::OnBossFall(const Run::BossFallEventArgs& e) {
    Play("Enemies/BossFall");
    // The voice is put into the path, so boss type 2 plays "Enemies/Brakkel/Lose" along with the
    // general fall sound.
    Play("Enemies/" + BossVoice(static_cast<int32_t>(e.BossType)) + "/Lose");
}

void GuiAudio::OnBossWinEggsStolen(const RunScreens::BossWinEggsStolenEventArgs&) { Play("Game/EggsStolen"); }

// Handles two optional parts of one event, each tested before it is used: a picked-up spell, and a
// closing sound whose full name comes with the event. Either can be present without the other.
void GuiAudio::NewSpellUnlockPopup(const RunScreens::SpellUnlockedAudioEventArgs& e) {
    if (e.LevelPickup) {
        // The word is kept in a member and replaced only when the pickup is found in the table; a
        // pickup that is not listed leaves the earlier word in place for the line below.
        if (const char* word = Lookup(kSpellWords, e.LevelPickup->Value)) m_spellAudioName = word;
        Play("Spells/" + m_spellAudioName + "/Load");
        Play("Misc/WhooshMid");
    }
    if (e.PopupCloseAudio) Play(*e.PopupCloseAudio);
}

void GuiAudio::OnRewardPopupOpened(const PopupRewardAudioEventArgs& e) {
    if (!e.Reward) return;
    // Rainbow feathers wait half a second longer than the event asks: a Delay of 0.2 becomes 0.7
    // for them and stays 0.2 for every other reward.
    const float delay = e.Reward->RewardType() == RewardType::RainbowFeathers ? e.Delay + 0.5f : e.Delay;
    Play(RewardSound(*e.Reward), delay);
}

void GuiAudio::OnGachaOpen(const Rewards::Screens::OnGachaOpenAudioEventArgs& e) {
    Play(e.IsClosing ? "Interface/Chest/Close" : "Interface/GachaOpen");
}

void GuiAudio::OnDailyGiftOpen(const OpenGiftAnimAudioEventArgs&) { Play("Interface/Gifts/Daily/Open"); }

void GuiAudio::OnChestJumpIntoPopUp(const Saga::ChestJumpIntoPopUpEventArgs&) { Play("Interface/Chest/JumpInto"); }

// "Open" has a burst sound of its own, posted late by 0.25. Any other animation name becomes the
// end of the path, followed by the win sound one second later, so a new animation needs an audio
// event of exactly that name.
void GuiAudio::OnJackPotEgg(const Rewards::JackpotEgg::JackPotEggAudioEventArgs& e) {
    if (e.AnimationName == "Open") {
        Play("Interface/JackpotEggBurst", 0.25f);
    } else {
        Play("Interface/JackPotEgg/" + e.AnimationName);
        Play("Interface/JackPotEgg/Win", 1.0f);
    }
}

void GuiAudio::OnStarRankUpgradeRewardSpawn(const Saga::GUIStarRankUpgradeRewardSpawnEventArgs& e) {
    // The test for a null reward comes first in the condition, so the type is read only when there
    // is a reward. Other reward types are silent here.
    if (e.Reward && e.Reward->RewardType() == RewardType::SagaEnergy) Play("Interface/Firetoken/Popup");
}

void GuiAudio::OnCardRewardTiers(const TowerOfFortune::CardRewardTiersAudioEventArgs& e) {
    // These two tiers share one sound; every other tier name is used as the end of the path, so a
    // new tier needs an audio event with its name or a place in this condition.
    if (e.EventName == "Uncommon" || e.EventName == "Rare") {
        Play("Interface/CardTiers/Generic");
    } else {
        Play("Interface/CardTiers/" + e.EventName);
    }
}

void GuiAudio::OnCardlevelUp(const Flock::CardLevelUpAudioEventArgs& e) {
    if (!e.CardIdentifier.empty()) Play("Interface/CardLevelUp/Sparkle", 0.5f);
}

void GuiAudio::OnFlockPowerChange(const BuildYourDeck::FlockPowerChangeAudioEventArgs& e) {
    // Tested ahead of the table because it needs a delay, which the table cannot hold. Names that
    // are neither this one nor listed are ignored.
    if (e.EventName == "Confetti") {
        Play("Interface/Clans/ClanChest/Confetti", 0.8f);
    } else if (const char* sound = Lookup(kFlockPowerSounds, e.EventName)) {
        Play(sound);
    }
}

void GuiAudio::OnStartScreenCardsEnter(const StartScreen::StartScreenCardAudioEventArgs& e) {
    static constexpr float kDelays[] = {0.1f, 0.15f, 0.23f, 0.3f, 0.37f, 0.45f};
    // Cards count from 1, hence the index minus 1: card 1 waits 0.1 and card 6 waits 0.45. The
    // range test protects the array; a card outside 1 to 6 plays without delay. A seventh card
    // needs both a new entry and a new limit.
    const float delay = (e.Card >= 1 && e.Card <= 6) ? kDelays[e.Card - 1] : 0.0f;
    Play("Interface/StartScreen/StartScreenCards", delay);
}

// Three sounds in time order 0, 0.25 and 1.35: the card being used, its voice, then the card
// leaving. The voice is posted last only because its name has to be looked up.
void GuiAudio::OnOpponentCardPlayed(const RunScreens::PvpOpponentCardPlayedEventArgs& e) {
    Play("Interface/Arena/OpponentCardUse");
    Play("Interface/Arena/OpponentCardAway", 1.35f);
    const char* voice = Lookup(kOpponentVoices, e.CardIdentifier);
    Play(std::string("Interface/Arena/OpponentCards/") + (voice == nullptr ? "" : voice), 0.25f);
}

void GuiAudio::OnOpponentCardBack(const RunScreens::PvpOpponentCardBackEventArgs&) {
    Play("Interface/Arena/OpponentCardBack");
}

void GuiAudio::OnNickNameLoop(const Profile::NicknameAudioEventArgs& e) {
    Play(e.AllowPlay ? "Interface/Arena/Nickname/Loop" : "Interface/Arena/Nickname/End");
}

// 0 means that the stars appear and plays at once. Other counts are put into the name, so 2 plays
// "Interface/Chapter/Stars/Star2" after 0.3.
void GuiAudio::OnWorldMapPodStarPop(const Saga::WorldMapPodStarEventArgs& e) {
    if (e.StarCount == 0) {
        Play("Interface/Chapter/Stars/Appear");
    } else {
        Play("Interface/Chapter/Stars/Star" + std::to_string(e.StarCount), 0.3f);
    }
}

void GuiAudio::OnWorldGiveStars(const Profile::InfoBars::GiveStarsEventArgs&) {
    Play("Interface/Arena/WinScreen/GainStars");
}

void GuiAudio::OnStarLevelUp(const Profile::InfoBars::StarsLevelUpEventArgs&) { Play("Interface/Chapter/StarLevelUp"); }

// The event's name chooses the folder, and the tests run from special to general. "WhooshMid" goes
// to "Misc/WhooshMid", "Completed_Transition" is replaced by the podium exit at 1.26, and a name
// not caught earlier falls through to the popup folder. A new special name has to be tested before
// that last branch. An empty name is dropped first, as it would leave a path without an ending.
void GuiAudio::OnDailyChallengePopupContent(const DailyChallengeAudioEventArgs& e) {
    const std::string& name = e.AudioEventName;
    if (name.empty()) return;
    if (name == "WinChallenge") {
        Play("Misc/DailyChallenge/" + name);
    } else if (name == "RewardsUpgrade") {
        Play("Misc/DailyChallenge/" + name, 0.2f);
    } else if (Contains(name, "Whoosh")) {
        Play("Misc/" + name);
    } else if (name == "Completed_Transition") {
        Play("Misc/DailyChallenge/PopUp/PodiumExit", 1.26f);
    } else {
        Play("Misc/DailyChallenge/PopUp/" + name);
    }
}

void GuiAudio::OnWinningStreakEvent(const WinningStreakAudioEventArgs& e) {
    const char* picked = Lookup(kWinningStreakSounds, e.AudioEventName);
    if (e.NodeNumber && Contains(e.AudioEventName, "Pop")) {
        // Despite its name, nodeCount holds a pitch: node 0 gives 1.0 and node 3 gives 1.3, so the
        // pops climb along the streak. It is set again for every pop, so no reset is needed
        // between nodes.
        nodeCount = 1.0f + 0.1f * static_cast<float>(*e.NodeNumber);
        Play("Interface/WinningStreak/Node/Pop");
        Pitch("Interface/WinningStreak/Node/Pop", nodeCount);
    }
    if (picked != nullptr) Play(picked);
}

// Entering narrows the filter on "Music_Meta" and starts the named sound; leaving has to undo
// everything the tower did to the music. That includes the pitch raised by
// SetRezidEdUrereruMusicPitch, which is put back to 1.0 here even if no floor 1 is reported.
void GuiAudio::OnRezidEdUrereru(const RezidEdUrereru::RezidEdUrereruAudioEventArgs& e) {
    const std::string name = "Interface/RezidEdUrereru/" + e.EventName;
    if (e.IsActive) {
        Manager().SetFilterState("Music_Meta", true, 600.0f, 2500.0f);
        Play(name);
    } else {
        Pitch(MainTheme, 1.0f);
        Manager().SetFilterState("Music_Meta", false, 0.0f, 22000.0f);
        Act(name, AudioEventAction::StopAll);
    }
}

// The tests look for a part of the name and the first hit wins, so their order decides when a name
// contains two of the words. Disco is a lasting state with a preset, so it uses IsEntering to
// start and to end. The event's own Delay counts in the last two branches alone.
void GuiAudio::OnRezidEdUrereruActions(const RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs& e) {
    const std::string name = "Interface/RezidEdUrereru/" + e.EventName;
    if (Contains(e.EventName, "Disco")) {
        if (e.IsEntering) {
            Play(name, 0.15f);
            AddPreset("FortuneJackpot");
        } else {
            Act(name, AudioEventAction::StopAll);
            RemovePreset("FortuneJackpot");
        }
    } else if (Contains(e.EventName, "DrawCard")) {
        // The same sound serves both directions, lower when leaving. The pitch is set before every
        // play, so a draw on entering does not take over the 0.8 of an earlier exit.
        Pitch(name, e.IsEntering ? 1.0f : 0.8f);
        Play(name);
    } else if (Contains(e.EventName, "Flip")) {
        Play("Misc/WhooshHigh");
        Play("Interface/RezidEdUrereru/DrawCard", 0.1f);
    } else if (Contains(e.EventName, "WhooshMid")) {
        Play("Misc/WhooshMid");
    } else if (Contains(e.EventName, "Button/Plop")) {
        Play("Menu/Button/Plop", e.Delay);
    } else {
        Play(name, e.Delay);
    }
}

void GuiAudio::SetRezidEdUrereruMusicPitch(const RezidEdUrereru::RezidEdUrereruABTestAudioActionsEventArgs& e) {
    // The floor is stored even when the test is off, so the member stays current. The pitch is
    // touched only after the test has been checked.
    m_currentFloor = e.CurrentFloor;
    if (!PitchTestOn()) return;
    if (m_currentFloor > 1) {
        // The pitch builds up in the member from one report to the next: floors 1, 2, 3 give 1.0,
        // 1.02 and 1.04. Floor 1 is the point where it starts over, and floors below 1 change
        // nothing.
        m_setMusicPitch += 0.02f;
        Pitch(MainTheme, m_setMusicPitch);
    } else if (m_currentFloor == 1) {
        m_setMusicPitch = 1.0f;
        Pitch(MainTheme, 1.0f);
    }
}

// "Start" begins a loop and any other name ends it. After the end the confetti comes at 0.6 and
// the explosion at 0.8, though they are posted the other way round.
void GuiAudio::OnToFExpressTicketUsed(const RezidEdUrereru::OnToFExpressTicketUsedAudioEventArgs& e) {
    if (e.EventName == "Start") {
        Play("Interface/FastForwardStart");
        Play("Interface/DsC/ShowTopPlayers/Loop");
    } else {
        Play("Interface/FastForwardStop");
        Stop("Interface/DsC/ShowTopPlayers/Loop");
        Play("Interface/DsC/ShowTopPlayers/PartyExplosion", 0.8f);
        Play("Interface/Clans/ClanChest/Confetti", 0.6f);
    }
}

void GuiAudio::OnBirdCostume(const HatShop::Events::CostumeAudioEventArgs& e) {
    // A bird in the event means that a hat is being put on: the bird lands at 0.4 and the hat at
    // 0.7. Without a bird it is the purchase, with the hat launched 0.2 after the payment sound.
    if (!e.Bird().empty()) {
        Play("Interface/Hats/HatLand", 0.7f);
        Play("Interface/Hats/BirdLand", 0.4f);
    } else {
        Play("Interface/Hats/BuyWithPearls");
        Play("Interface/Hats/HatLaunch", 0.2f);
    }
}

void GuiAudio::OnSetComplete(const SetCompletedAudioEventArgs& e) {
    // Any name that contains "SetComplete" is brought down to one shared event, so variants need
    // no sounds of their own. Other names are posted as they come and have to be complete event
    // names.
    Play(Contains(e.EventName, "SetComplete") ? std::string("Interface/Hats/SetComplete") : e.EventName);
}

void GuiAudio::ShopLoyaltyProgressBarEvent(const Billing::ShopLoyaltyProgressBarArgs& e) {
    m_loyaltyProgressBarState = e.ProgressBarState;
    // One event name for both directions: the state of the bar turns into a Play or a Stop action,
    // so the slider sound lasts as long as the bar is moving.
    Act("Interface/ShopLoyalty/Slider", e.ProgressBarState ? AudioEventAction::Play : AudioEventAction::Stop);
}

// Translates the short names of the loyalty screen into events, some of them borrowed from the
// tower and the shop. "Stop" cuts off the level-up sound before its end, and unknown names are
// ignored.
void GuiAudio::ShopLoyaltyLevelUpAudioEvent(const Billing::ShopLoyaltyLevelUpAudioEventArgs& e) {
    if (e.EventName == "LevelUp") {
        Play("Interface/ShopLoyalty/LevelUp");
    } else if (e.EventName == "Switch") {
        Play("Interface/RezidEdUrereru/SwitchRewards");
    } else if (e.EventName == "PunchLine") {
        Play("Interface/ShopScreen/In");
    } else if (e.EventName == "Stop") {
        Stop("Interface/ShopLoyalty/LevelUp");
    }
}

// Only names listed here are passed on, so a new top-players sound has to be added to the
// condition. StopLoop matters for "Loop" alone; for the other names it is not read.
void GuiAudio::ShowTopPlayers(const ScoreTournament::ShowTopPlayersAudioEventArgs& e) {
    const std::string name = TopPlayersPrefix + e.EventName;
    if (e.EventName == "Loop") {
        if (e.StopLoop) {
            Stop(name);
        } else {
            PlayShowTopPlayers(name);
        }
    } else if (e.EventName == "PartyExplosion" || e.EventName == "LoopEnd" || e.EventName == "PlayerAppears" ||
               e.EventName == "Trumpets") {
        PlayShowTopPlayers(name);
    }
}

void GuiAudio::OnDailyScoreChallengeShop(const ScoreTournament::DailyScoreChallengeShopAudioEventArgs& e) {
    if (e.EventName == "LockClick") PlayShopInterfaceAudio(ShopPrefix + e.EventName);
}

void GuiAudio::OnDailyScoreChallengeRewardFlow(const ScoreTournament::DailyScoreChallengeRewardFlowAudioEventArgs& e) {
    // Two steps of the reward flow are heard: the frame turning into the reward, after a wait of
    // 1.85, and the coin, which is the event RewardSound also gives for EagleCoin. Other steps are
    // silent.
    if (e.EventName == "FrameToReward") {
        Play(ShopPrefix + e.EventName, 1.85f);
    } else if (e.EventName == "AquilorCoin") {
        Play("Interface/DsC/Shop/AquilorCoin");
    }
}

void GuiAudio::OnDailyScoreChallengeTutorialHighlight(
    const ScoreTournament::DailyScoreChallengeTutorialAudioEventArgs& e) {
    Play(e.OnHighlight ? "Interface/DsC/FTUE/HighlightIn" : "Interface/DsC/FTUE/HighlightOut");
}

// Small moves are silent: 10 to 14 is a distance of 4 and plays nothing, 10 to 15 plays the slider
// and the pling. Moving down, as from 15 to 10, plays the slider alone, and so does a rise that
// ends at -2 or lower, such as -20 to -5.
void GuiAudio::OnHatchlingSlider(const Pet::HatchlingSliderAudioEventArgs& e) {
    if (std::fabs(e.StartValue - e.TargetValue) <= 4.0f) return;
    Play("Interface/HatchlingScreen/Slider");
    if (e.StartValue < e.TargetValue && e.TargetValue > -2.0f) Play("Interface/HatchlingScreen/Pling", 0.2f);
}

// Takes back all that the four groups added, so a new handler registered through the list needs no
// matching line here.
void GuiAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

}  // namespace Brask::Tezra::Audio::Handlers
