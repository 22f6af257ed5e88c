/*
 * Fills one PlayerStateView from many game services for analytics. FromServiceLocator collects the
 * services, and GatherPlayerState goes through them, leaving the larger parts to helpers that each
 * write their own fields of the view. A service may be null; its fields then keep the view's
 * defaults or get a neutral value such as 0 or false. What lasts from one snapshot to the next is
 * the arena coin reader, which the caller owns and passes in.
 */
#include "analytics_hub/snapshot/PlayerStateGathering.h"

#include <variant>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/platform/LocalSocialUser.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/AquilorStanding.h"
#include "competitive/pick_your_flock/PickYourFlockAnalytics.h"
#include "costumes/hats/HatQueries.h"
#include "events/golden_pig/GoldenPigEvents.h"
#include "events/streaks/EventStreaks.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "pet/HatchlingFood.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TezraUrlConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/SmallSections.h"
#include "player/sections/saga/ArenaPlayerState.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/Enum.h"
#include "game/ports/saga/EnergyServices.h"

namespace Brask::Tezra::Analytics::Hub {

// The struct holds what the locator gives at the moment of the call, nulls included; a service
// registered later is not in it. Code that uses a member must test it first.
PlayerStateServices PlayerStateServices::FromServiceLocator() {
    PlayerStateServices s;
    s.Player = ::ServiceLocator<Player::PlayerController>::Service();
    s.Slingshot = ::ServiceLocator<Player::ISlingshotController>::Service();
    s.GameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    s.BackendPlayer = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    s.PlayerResources =
        ::ServiceLocator<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>::Service();
    s.StateMachine = ::ServiceLocator<GameStates::IGameStateMachine>::Service();
    s.RunInfo = ::ServiceLocator<Run::RunInfo>::Service();
    s.FlockPower = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    s.GameplayModifiers = ::ServiceLocator<GameplayModifiers::Repositories::IGameplayModifiersRepository>::Service();
    s.Hatchling = ::ServiceLocator<Pet::IHatchlingFood>::Service();
    s.Energy = ::ServiceLocator<Saga::IEnergyProvider>::Service();
    s.Hats = ::ServiceLocator<Costumes::IHatQueries>::Service();
    s.Aquilor = ::ServiceLocator<Competitive::IAquilorStanding>::Service();
    s.PickYourFlock = ::ServiceLocator<Competitive::IPickYourFlockRunAnalytics>::Service();
    s.GoldenPigEvents = ::ServiceLocator<Events::IGoldenPigEvents>::Service();
    s.Streaks = ::ServiceLocator<Events::IEventStreaks>::Service();
    s.LocalSocialUser = ::ServiceLocator<Platform::ILocalSocialUser>::Service();
    return s;
}

namespace {

// Text is returned as it stands, an int32_t 12 as "12" and a bool as "True" or "False". A value of
// another type gives nullopt, just as a missing key does, so the caller cannot tell the two apart.
std::optional<std::string> MetadataText(const GameStates::Metadata& metadata, const std::string& key) {
    auto found = metadata.find(key);
    if (found == metadata.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    if (const auto* number = std::get_if<int32_t>(&found->second)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&found->second)) return std::string(*flag ? "True" : "False");
    return std::nullopt;
}

void GatherEventRun(const PlayerStateServices& services, const PlayerStateRunState& runState, PlayerStateView& view) {
    // A dynamic_cast of a null pointer gives null, so missing run info and the info of another
    // kind of run both end here, with view.EventRun unset.
    const auto* eventRun = dynamic_cast<const GameStates::StartEventRunInfo*>(runState.RunInfo.get());
    if (!eventRun) return;
    EventRunView run;
    run.IsNewArena = eventRun->EventType == Run::EventRunType::NewArena;
    run.IsGameplay = eventRun->EventType == Run::EventRunType::Gameplay;
    run.EventRunTypeName = Runtime::EnumToString(eventRun->EventType);
    if (services.GoldenPigEvents)
        run.GoldenPigHeaderKey = services.GoldenPigEvents->HeaderLocalizationKey(eventRun->EventId);
    if (services.RunInfo) {
        // The rooms come from the run now in progress, not from the start information, so they
        // keep their default when no run is current or it has no progress.
        if (auto* current = services.RunInfo->CurrentRun()) {
            if (auto* progress = current->RunProgress()) run.RoomsCompleted = progress->RoomsCompleted;
        }
    }
    // The id may be stored as text or as a number; either way the view gets text.
    run.MetadataLevelId = MetadataText(eventRun->Metadata, "level_id");
    view.EventRun = std::move(run);
}

// Dereferences services.Player without a test, so the caller must check it first.
void GatherPlayer(const PlayerStateServices& services, const PlayerStateRunState& runState, PlayerStateView& view) {
    auto& player = *services.Player;
    auto progress = player.GetProgress();
    if (progress) {
        // The level is the number of entries in the score collection: 40 scored levels give 40.
        view.ProgressLevel = static_cast<int32_t>(progress->NewLevelScores.GetCollection().size());
        view.BirdsSlinged = progress->BirdsSlinged;
        view.ArenaStars = progress->TotalNumberOfArenaStars;
        view.PigsPopped = progress->PigsPopped;
        view.EnergyLeft = progress->Energy;
        view.LevelStars = progress->RecalculateAndGetTotalNumberOfLevelStars();
        // Both parts are needed: the level's ID finds the saved score, and the run info gives the
        // level and chapter numbers. Without either, LastSagaLevel stays unset.
        if (runState.LastPlayedLevel && runState.RunInfo) {
            LastSagaLevelView level;
            level.TotalLevelNumber = runState.RunInfo->TotalLevelNumber;
            // Chapter 0 stands for a run without chapter settings.
            level.ChapterNumber =
                runState.RunInfo->ChapterSettings ? runState.RunInfo->ChapterSettings->ChapterNumber : 0;
            // Attempts are wins and losses together: 2 completed and 3 failed give 5. A level
            // without a saved score keeps the default.
            if (auto score = progress->NewLevelScores.Get(runState.LastPlayedLevel->ID))
                level.SavedAttempts = score->TimesCompleted + score->TimesFailed;
            view.LastSagaLevel = level;
        }
    }
    // Read apart from the progress, so that either can be missing without losing the other.
    if (auto wallet = player.GetWallet()) {
        view.Gems = wallet->Gems;
        view.Pearls = wallet->SecondaryCurrency;
        view.ArenaTickets = wallet->ArenaTickets;
        view.TofEntryTickets = wallet->TOFEntryTickets;
        view.TofExpressTickets = wallet->TOFExpressTickets;
    }
    auto& data = player.GetPlayerDataController();
    view.EnergyCap = data.GetMaxAmountOfEnergy();
    // The card lists can hold null entries, which are skipped; the others become pairs of template
    // identifier and level.
    for (const auto& card : player.GetCards(Cards::CardTypes::AllBirds)) {
        if (card) view.BirdCards.emplace_back(card->CardTemplateIdentifier(), card->Level());
    }
    for (const auto& card : player.GetCards(Cards::CardTypes::Spells)) {
        if (card) view.SpellCards.emplace_back(card->CardTemplateIdentifier(), card->Level());
    }
    if (auto arena = data.GetArenaPlayerState()) view.ArenaRounds = arena->ArenaRoundsParticipatedIn;
    if (auto spells = data.GetSpellCollection()) {
        // Only these spells are reported, in this order; a new spell has to be added here to show
        // up. The test is on being unlocked, not on the count, so an unlocked spell with a count
        // of 0 is still listed.
        for (const char* id : {"Blizzard", "Chili", "AquilorCaller", "PigInflater", "MagicDuck"}) {
            if (spells->HasUnlockedSpell(id)) view.UnlockedSpells.emplace_back(id, spells->GetNumberOfSpells(id));
        }
    }
    view.FacebookLogin = player.IsConnectedToFacebook();
    // The document is tested before its LoyaltyData; if either is missing, LoyaltyPoints keeps its
    // default.
    if (auto document = data.GetDocument(); document && document->LoyaltyData)
        view.LoyaltyPoints = document->LoyaltyData->LoyaltyPoints;
}

void GatherBackend(const PlayerStateServices& services, PlayerStateView& view) {
    if (!services.BackendPlayer) return;
    // Set before the player record is looked at, so a reader of the view can tell a missing
    // controller from one that has no player yet.
    view.HasBackendPlayerController = true;
    if (const auto& player = services.BackendPlayer->Player()) {
        BackendPlayerView backend;
        backend.EagleCoins = player->EagleCoins;
        backend.ScoreTournamentXp = player->ScoreTournamentXp;
        // Id and role are tested separately, and each stays unset in the view when the player has
        // none.
        if (player->ClanId) backend.ClanId = player->ClanId->ToString();
        if (player->ClanRole) backend.ClanRole = Runtime::EnumToString(*player->ClanRole);
        view.BackendPlayer = backend;
    }
    // Does not depend on the player record above: the clan is reported even if that is missing.
    if (const auto clan = services.BackendPlayer->PlayerClan()) {
        view.Clan = PlayerClanView{clan->MembersCount(), clan->Flockpower(), clan->BaseFlockpower()};
    }
}

void GatherHats(const PlayerStateServices& services, PlayerStateView& view) {
    if (!services.Hats) return;
    const auto& hats = *services.Hats;
    for (const auto& setId : hats.GetCostumeIds()) {
        // The multiplier starts at 0 and stays there for a set that is unreleased or has no owned
        // parts. Such a set is still listed, for example as its id with 0 parts and multiplier 0.
        OwnedHatSetView set{setId, hats.OwnedPartCount(setId), 0};
        if (set.OwnedParts > 0 && hats.IsSetReleased(setId))
            set.Multiplier = hats.GetScoreMultiplierForSet(setId, false);
        view.HatSets.push_back(std::move(set));
    }
    for (const auto& birdId : hats.BirdIds()) {
        view.Birds.push_back({birdId, hats.GetBestOwnedHatMultiplier(birdId), hats.EquippedSetIdForBird(birdId)});
    }
}

}  // namespace

PlayerStateView GatherPlayerState(const PlayerStateServices& services, const PlayerStateRunState& runState,
                                  bool destructometerOff, LastKnownResource& arenaCoins) {
    PlayerStateView view;
    view.LastPlayedRunType = runState.LastPlayedRunType;
    view.DestructometerOff = destructometerOff;
    if (services.StateMachine && services.StateMachine->HasCurrentState()) {
        view.State = services.StateMachine->CurrentState();
        // Event details are gathered in this state only, so start information still held by
        // runState after an event run is not reported from other states.
        if (view.State == Code::System::GameState::EventRun) GatherEventRun(services, runState, view);
    }
    // This test is what GatherPlayer relies on.
    if (services.Player) GatherPlayer(services, runState, view);
    if (services.Aquilor) {
        // The cache holds the frame XP while season rewards are being claimed.
        std::optional<int32_t> frameXp = services.Aquilor->FrameXpCache();
        // The order is cache, then player, then 0. The test is for a value being present, so a
        // cached 0 is used and does not fall through to the player.
        if (!frameXp) frameXp = services.Player ? services.Player->FrameXp() : 0;
        view.AquilorFrame = services.Aquilor->GetFrameLevel(*frameXp);
    }
    if (services.Slingshot) view.SlingshotLevel = services.Slingshot->SlingshotLevel();
    if (services.Hatchling) view.HatchlingFood = services.Hatchling->PlayerFood();
    if (services.Energy) view.SagaEnergy = services.Energy->GetCurrentEnergy();
    // Called even without a repository, since Read then gives the last known amount. The caller
    // must pass the same object for each snapshot: it holds that amount and the read in flight,
    // and a new one would start again from 0.
    view.ArenaCoins = arenaCoins.Read(services.PlayerResources.get());
    GatherBackend(services, view);
    // An empty id leaves LastClanEventId unset, while the event type below is copied in either
    // case.
    if (!runState.LastClanEvent.IsEmpty()) view.LastClanEventId = runState.LastClanEvent.ToString();
    view.LastClanEventType = runState.LastClanEventType;
    // The URL settings are asked for only once the game data is initialized; until then
    // Environment keeps its default.
    if (services.GameData && services.GameData->IsInitialized()) {
        if (auto urls = services.GameData->TezraUrlSettings()) view.Environment = urls->GetEnvironment();
    }
    // False means either that there is no social user service or that the user is not signed in.
    view.GameCenterLogin = services.LocalSocialUser && services.LocalSocialUser->IsAuthenticated();
    view.UsingHeadphonesUnmuted = runState.UsingHeadphonesUnmuted;
    GatherHats(services, view);
    if (services.FlockPower) {
        // The factory may return no calculator, in which case FlockPower keeps its default.
        if (auto calculator = services.FlockPower->CreateTotalFlockPowerCalculator())
            view.FlockPower = calculator->Calculate();
    }
    if (services.Aquilor) {
        // Without positions the whole leaderboard view stays unset, which differs from one whose
        // three places are all 0.
        if (auto positions = services.Aquilor->LeaderboardPositions()) {
            // Moves positions that count from 0 to places that count from 1, which frees 0 to mean
            // no position: 0 becomes 1, 4 becomes 5, and an empty one becomes 0.
            auto plusOne = [](const std::optional<int32_t>& p) { return p ? *p + 1 : 0; };
            view.AquilorLeaderboard =
                AquilorLeaderboardView{plusOne(positions->LocalLeaderboardPosition),
                                       plusOne(positions->LocalSeasonPosition), plusOne(positions->GlobalPosition)};
        }
    }
    if (services.Streaks) {
        view.DailyChallengeStreak = services.Streaks->DailyChallengeStreakIndex();
        view.GruntharPanicStreak = services.Streaks->GruntharPanicStreakIndex();
    }
    return view;
}

}  // namespace Brask::Tezra::Analytics::Hub
