/*
 * Fills the player's own row under the lobby's leaderboards from the controller's cached response.
 * GUIPlayerInfoHandler is the entry point: it completes the shared services, passes them to the
 * rows, hides the rows that do not belong to the open tab and shows the one that does. The generic
 * row serves the daily boards and the local season, while the global season and the clans have
 * rows of their own. Rows read data and format numbers through PlayerInfoRowServices, whose
 * functions may be empty, so each use has a fallback.
 */
#include "competitive/bootcamp/GUIPlayerInfoRows.h"

#include <exception>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/EagleCoinViews.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "server/client/status/ServerConfigController.h"
#include "social/clans/ClanController.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

namespace Models = GameServer::Common::Models;

void GUIPlayerInfoRowsText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* widget = label.Get()) widget->SetText(text);
}

void Active(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// The group has to be set before Play, since it selects which tweens run. Without a group the
// component keeps the one it already has.
void Play(const Engine::Ref<Engine::PlayTween>& tween, std::optional<int32_t> group = std::nullopt) {
    Engine::PlayTween* player = tween.Get();
    if (!player) return;
    if (group) player->SetTweenGroup(*group);
    player->Play(true);
}

// Falls back to plain digits when no locale formatter is there, so a row can still show its
// numbers.
std::string NumberOf(const PlayerInfoRowServices& services, int32_t value) {
    return services.FormatNumber ? services.FormatNumber(value) : std::to_string(value);
}

}  // namespace

// A service that is missing now leaves its function empty, which the rows test before calling.
// LocalPlayerId and TournamentConfig are set regardless and do their lookup when called.
PlayerInfoRowServices PlayerInfoRowServices::FromServiceLocator() {
    PlayerInfoRowServices services;
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service()) {
        services.FormatNumber = [locale](int32_t value) { return locale->ConvertNumberToString(value); };
    }
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
        services.Format = [localization](const std::string& key, const std::string& argument) {
            const std::string pattern = localization->Get(key);
            // A localised pattern that cannot be formatted must not break the row, so the pattern
            // itself is shown without its argument.
            try {
                return Runtime::Format(pattern, argument);
            } catch (const std::exception&) {
                return pattern;
            }
        };
    }
    if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        // Reads the player anew on each call, so the XP follows the backend's current value; with
        // no player loaded it is 0.
        services.SeasonXp = [backend] { return backend->Player() ? backend->Player()->ScoreTournamentXp : 0; };
    }
    services.LocalPlayerId = [] { return LocalGameServerPlayerId(); };
    services.TournamentConfig = []() -> std::shared_ptr<Models::Configs::ScoreTournamentConfiguration> {
        auto configs = ::ServiceLocator<Online::ServerConfigController>::Service();
        return configs ? configs->GetTournamentConfig() : nullptr;
    };
    if (auto clans = ::ServiceLocator<Social::ClanController>::Service()) {
        services.PlayerClan = [clans] { return clans->Clan(); };
    }
    if (auto profiles = ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service()) {
        services.OpenOwnProfile = [profiles](std::shared_ptr<UI::AsyncOperation> op, Engine::Transform* origin) {
            PlayerProfile::PlayerProfilePopupRequest request;
            request.PlayerId = LocalGameServerPlayerId();
            request.Operation = std::move(op);
            request.Origin = origin;
            // Forget starts the task without waiting for it, so the press returns at once. The
            // operation travels inside the request, as the caller has no later point at which to
            // finish it.
            Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(profiles, std::move(request),
                                                                           "[GUIPlayerInfoHandler] "));
        };
    }
    return services;
}

// Fills only the empty functions, so injected ones are kept and repeated calls are harmless.
// Running it again picks up services that were registered since the last call. A function added to
// the struct needs its line here as well, or the located one never reaches the rows.
void PlayerInfoRowServices::FillFrom(const PlayerInfoRowServices& other) {
    if (!FormatNumber) FormatNumber = other.FormatNumber;
    if (!Localize) Localize = other.Localize;
    if (!Format) Format = other.Format;
    if (!SeasonXp) SeasonXp = other.SeasonXp;
    if (!LocalPlayerId) LocalPlayerId = other.LocalPlayerId;
    if (!TournamentConfig) TournamentConfig = other.TournamentConfig;
    if (!PlayerClan) PlayerClan = other.PlayerClan;
    if (!OpenOwnProfile) OpenOwnProfile = other.OpenOwnProfile;
}

// ---- generic row ----

std::string GUIGenericPlayerInfo::Number(int32_t value) const { return NumberOf(m_services, value); }

// The lobby's first opening and later ones use different tween groups on the same PlayTween. The
// callers set texts and sub-objects first, so the row appears with its content in place.
void GUIGenericPlayerInfo::Show(bool isFirstTimeLobbyOpen) {
    Play(m_playTween, isFirstTimeLobbyOpen ? FIRST_TIME_LOBBY_OPEN_PLAY_TWEEN : NORMAL_OPEN_PLAY_TWEEN);
    GameObject()->SetActive(true);
}

void GUIGenericPlayerInfo::Hide() { GameObject()->SetActive(false); }

void GUIGenericPlayerInfo::ApplyTexts(const GenericPlayerInfoTexts& texts) {
    GUIPlayerInfoRowsText(m_playerPosition, texts.Position);
    GUIPlayerInfoRowsText(m_playerPoints, texts.Points);
    GUIPlayerInfoRowsText(m_playerCoins, texts.Coins);
    GUIPlayerInfoRowsText(m_playerHighscore, texts.Highscore);
    // Position, points, coins and high score are always overwritten, with an empty text if unset.
    // The bracket is optional: without a value its label keeps what it showed.
    if (texts.Bracket) GUIPlayerInfoRowsText(m_bracket, *texts.Bracket);
}

void GUIGenericPlayerInfo::ShowBlank(bool isFirstTimeLobbyOpen) {
    ApplyTexts(GenericPlayerInfoTexts{});
    Show(isFirstTimeLobbyOpen);
}

// Undoes ShowOverSeason. The row object is reused between tabs, so the season views call this
// first, or the over-season panel would stay up.
void GUIGenericPlayerInfo::SetActiveSeason() {
    Active(m_activeSeasonInfo, true);
    Active(m_xpBar, true);
    Active(m_overSeasonInfo, false);
}

// Points and coins exclude each other: true shows the XP points, false the coins.
void GUIGenericPlayerInfo::SetMode(bool xp) {
    Active(m_pointsRoot, xp);
    Active(m_coinsRoot, !xp);
}

// The first-open flag is ignored, so this state always plays the normal opening tween.
void GUIGenericPlayerInfo::ShowOverSeason(bool) {
    Active(m_overSeasonInfo, true);
    Active(m_activeSeasonInfo, false);
    Active(m_xpBar, false);
    Show(false);
}

void GUIGenericPlayerInfo::ShowLocalDaily(const Response& response, bool isFirstTimeLobbyOpen) {
    SetActiveSeason();
    SetMode(false);
    std::optional<Models::Tournaments::LocalScoreTournamentAttempt> attempt;
    // A previous tournament takes precedence over the current leaderboard. If it carries no
    // reward, attempt stays empty and the row is blank; the current entry is not used in its
    // place.
    if (response.PreviousTournament) {
        if (response.PreviousTournament->Reward) attempt = response.PreviousTournament->Reward->LocalLeaderboardAttempt;
    } else if (response.CurrentLeaderboard && response.CurrentLeaderboard->PlayerEntryInLocalLeaderboard) {
        attempt = response.CurrentLeaderboard->PlayerEntryInLocalLeaderboard->Attempt;
    }
    // Set before the blank return below, so a row without an attempt also switches off a glow left
    // from an earlier show. A missing multiplier counts as 0: 2 glows, 1 or none does not.
    if (EagleCoinGlowView* glow = m_eagleCoinGlowView.Get())
        glow->SetGlowVisibility(attempt && attempt->RewardMultiplier.value_or(0) > 1);
    Active(m_highscoreRoot, true);
    if (!attempt) {
        ShowBlank(isFirstTimeLobbyOpen);
        return;
    }
    GenericPlayerInfoTexts texts;
    // PlayerPosition counts from zero, so the leader's 0 is shown as 1.
    texts.Position = Number(attempt->PlayerPosition + 1);
    texts.Highscore = Number(attempt->PlayerScore);
    texts.Coins = Number(attempt->Reward ? attempt->Reward->Quantity : 0);
    ApplyTexts(texts);
    Show(isFirstTimeLobbyOpen);
}

void GUIGenericPlayerInfo::ShowGlobalDaily(const Response& response, bool isFirstTimeLobbyOpen) {
    SetActiveSeason();
    SetMode(true);
    Active(m_highscoreRoot, true);
    std::optional<Models::Tournaments::ScoreTournamentAttempt> attempt;
    GenericPlayerInfoTexts texts;
    if (response.PreviousTournament) {
        if (response.PreviousTournament->Reward) attempt = response.PreviousTournament->Reward->Attempt;
        // Clears the optional so that ApplyTexts leaves the bracket label alone for a finished
        // tournament.
        texts.Bracket.reset();
    } else if (response.CurrentLeaderboard && response.CurrentLeaderboard->PlayerEntry) {
        const auto& entry = *response.CurrentLeaderboard->PlayerEntry;
        attempt = entry.Attempt;
        const auto& slot = entry.ScoreSlot;
        // A slot covering a single position gets no range text. With MinPosition 11 and
        // MaxPosition 20 the range is "11-20", which Format places into the localised pattern, or
        // which stands alone without Format.
        if (slot && slot->MinPosition != slot->MaxPosition) {
            const std::string range = std::to_string(slot->MinPosition) + "-" + std::to_string(slot->MaxPosition);
            texts.Bracket = m_services.Format ? m_services.Format(BracketKey, range) : range;
        }
    }
    if (!attempt) {
        ShowBlank(isFirstTimeLobbyOpen);
        return;
    }
    texts.Position = Number(attempt->PlayerPosition + 1);
    texts.Highscore = Number(attempt->PlayerScore);
    // The global board pays in XP, so Points is filled and Coins stays unset; SetMode(true) has
    // hidden the coins root.
    texts.Points = Number(attempt->RewardableXp);
    ApplyTexts(texts);
    Show(isFirstTimeLobbyOpen);
}

// The position comes from the response but the points come from the SeasonXp service. The high
// score belongs to a single tournament, so its root is hidden here; the daily views switch it on
// again.
void GUIGenericPlayerInfo::ShowLocalSeasonal(const Response& response, bool isFirstTimeLobbyOpen) {
    SetActiveSeason();
    SetMode(true);
    Active(m_highscoreRoot, false);
    const std::optional<int32_t> position =
        response.CurrentLocalSeasonTournamentLeaderboard
            ? response.CurrentLocalSeasonTournamentLeaderboard->PlayerLocalSeasonPosition
            : std::nullopt;
    // With a previous tournament in the response the row is blank even if a season position is
    // known. Otherwise a position of 4 is shown as 5.
    if (response.PreviousTournament || !position) {
        ShowBlank(isFirstTimeLobbyOpen);
        return;
    }
    GenericPlayerInfoTexts texts;
    texts.Position = Number(*position + 1);
    texts.Points = Number(m_services.SeasonXp ? m_services.SeasonXp() : 0);
    ApplyTexts(texts);
    Show(isFirstTimeLobbyOpen);
}

// ---- global season row ----

void GUIGlobalSeasonalPlayerInfo::Show(const GUIGenericPlayerInfo::Response& response) {
    int32_t xp = 0;
    int32_t coins = 0;
    // A reward for the previous season carries final totals, which are shown as they are. Only
    // without one are the XP read live and the coins worked out from the configuration.
    if (response.PreviousSeasonReward) {
        xp = response.PreviousSeasonReward->TotalXp;
        coins = response.PreviousSeasonReward->EagleCoins;
    } else {
        xp = m_services.SeasonXp ? m_services.SeasonXp() : 0;
        auto config = m_services.TournamentConfig ? m_services.TournamentConfig() : nullptr;
        if (config) {
            // Stays -1 when the player is not among the top players, the board is missing or the
            // player id is empty. The reward lookup below still runs then, with the frame tier for
            // the XP. The third player in the list gets index 2.
            int32_t index = -1;
            const std::string me = m_services.LocalPlayerId ? m_services.LocalPlayerId() : std::string();
            if (response.SeasonLeaderboard && !me.empty()) {
                const auto& top = response.SeasonLeaderboard->TopPlayers;
                for (size_t i = 0; i < top.size(); ++i) {
                    if (top[i].Player && top[i].Player->PlayerId == me) {
                        index = static_cast<int32_t>(i);
                        break;
                    }
                }
            }
            // A configuration without a frame reward for the tier shows no coins rather than
            // failing the whole row.
            try {
                // If either call throws, the assignment does not happen and coins keeps its 0,
                // while the XP found above is still shown.
                coins = config->GetEagleCoinRewards(index, config->GetFrameTierForXp(xp));
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[GUIGlobalSeasonalPlayerInfo] No season coins for the frame: ") +
                                        error.what());
            }
        }
    }
    GUIPlayerInfoRowsText(m_seasonTotalXp, NumberOf(m_services, xp));
    GUIPlayerInfoRowsText(m_seasonReward, NumberOf(m_services, coins));
    GameObject()->SetActive(true);
    Play(m_playTween);
}

void GUIGlobalSeasonalPlayerInfo::Hide() { GameObject()->SetActive(false); }

// ---- clan row ----

void GUIClanPlayerInfo::Show(
    const std::optional<GameServer::Common::Http::Tournaments::ScoreTournamentClanLeaderboardResponse>& board) {
    const std::optional<Models::Clans::Clan> clan = m_services.PlayerClan ? m_services.PlayerClan() : std::nullopt;
    const auto banner = [this](const std::string& sprite) {
        if (Engine::Widgets::Sprite* widget = m_clanBanner.Get()) widget->SetSpriteName(sprite);
    };
    // The board's entry counts only if its clan is the one the player is in now. An entry for
    // another clan, or a player without a clan, takes the branch below.
    const bool ownEntry = board && board->ClanEntry && clan && board->ClanEntry->ClanId == clan->ClanId;
    if (ownEntry) {
        const auto& entry = *board->ClanEntry;
        // The entry's own clan data is preferred, so name and banner match the board. Falling back
        // to *clan is valid because ownEntry already requires it.
        const Models::Clans::Clan& shown = entry.Clan ? *entry.Clan : *clan;
        // The sprite name is the prefix followed by the banner number, so banner 7 gives the
        // prefix with "7" at its end.
        banner(BannerPrefix + std::to_string(shown.Banner));
        GUIPlayerInfoRowsText(m_clanName, shown.Name);
        GUIPlayerInfoRowsText(m_clanPoints, NumberOf(m_services, entry.SeasonXp));
        GUIPlayerInfoRowsText(m_clanPosition, NumberOf(m_services, entry.Position + 1));
    } else {
        // Without a matching entry there is no score or rank to show, so both become dashes. A
        // clan member still sees the clan's name and banner, and a player without a clan gets the
        // no-clan text and banner.
        if (clan) {
            GUIPlayerInfoRowsText(m_clanName, clan->Name);
            banner(BannerPrefix + std::to_string(clan->Banner));
        } else {
            GUIPlayerInfoRowsText(m_clanName,
                                  m_services.Localize ? m_services.Localize(NoClanKey) : std::string(NoClanKey));
            banner(NoClanBanner);
        }
        GUIPlayerInfoRowsText(m_clanPoints, "-");
        GUIPlayerInfoRowsText(m_clanPosition, "-");
    }
    GameObject()->SetActive(true);
    Play(m_playTween);
}

void GUIClanPlayerInfo::Hide() { GameObject()->SetActive(false); }

// ---- handler ----

void GUIPlayerInfoHandler::ResolveServices() {
    // Runs at Init and again before each show, so services registered late still reach the rows.
    // The rows must be given the completed set before they are shown, because they format and look
    // up through it.
    m_services.FillFrom(PlayerInfoRowServices::FromServiceLocator());
    if (auto* row = m_genericPlayerInfo.Get()) row->SetServices(m_services);
    if (auto* row = m_globalSeasonalPlayerInfo.Get()) row->SetServices(m_services);
    if (auto* row = m_clanPlayerInfo.Get()) row->SetServices(m_services);
}

void GUIPlayerInfoHandler::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_layer = std::move(layer);
    ResolveServices();
    // The click delegates can outlive the handler, so they hold a Ref. A press after its end
    // returns an operation that is already finished.
    const Engine::Ref<GUIPlayerInfoHandler> self(this);
    auto press = [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self->OnAvatarPressed();
    };
    // Both avatar buttons share one handler. Services are resolved above, and a row that is not
    // set in the scene is skipped.
    if (auto* row = m_genericPlayerInfo.Get())
        UI::UIHelper::SetClickDelegate(m_layer, row->m_avatarButton.Get(), press);
    if (auto* row = m_globalSeasonalPlayerInfo.Get())
        UI::UIHelper::SetClickDelegate(m_layer, row->m_avatarSeasonButton.Get(), press);
}

std::shared_ptr<UI::UIOperation> GUIPlayerInfoHandler::OnAvatarPressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    if (!m_services.OpenOwnProfile) {
        Engine::Debug::LogError("[GUIPlayerInfoHandler] No profile popup: the press opens nothing.");
        // Finished at once, so that whoever waits on the returned operation is not held up by a
        // popup that never opens.
        op->MarkAsFinished();
        return op;
    }
    // The opener and the caller share the same operation, which lets the opener signal the end of
    // the press to the caller. Transform() is passed on as the popup's origin.
    m_services.OpenOwnProfile(op, Transform());
    return op;
}

void GUIPlayerInfoHandler::HideSeasonal() {
    if (auto* row = m_globalSeasonalPlayerInfo.Get()) row->Hide();
}

void GUIPlayerInfoHandler::HideClan() {
    if (auto* row = m_clanPlayerInfo.Get()) row->Hide();
}

void GUIPlayerInfoHandler::ShowBlankInfo(bool isFirstTimeLobbyOpen) {
    ResolveServices();
    HideSeasonal();
    HideClan();
    if (auto* row = m_genericPlayerInfo.Get()) row->ShowBlank(isFirstTimeLobbyOpen);
}

void GUIPlayerInfoHandler::ShowDaily(const GUIGenericPlayerInfo::Response* response, bool global, bool firstTime,
                                     bool trainingOver) {
    // The order of the tests matters: the end of training wins even when a response is cached, and
    // a missing response must be caught before the two calls that dereference it.
    GUIGenericPlayerInfo* row = m_genericPlayerInfo.Get();
    if (!row) return;
    if (trainingOver) {
        row->ShowOverSeason(firstTime);
    } else if (!response) {
        row->ShowBlank(firstTime);
    } else if (global) {
        row->ShowGlobalDaily(*response, firstTime);
    } else {
        row->ShowLocalDaily(*response, firstTime);
    }
}

// Leaves at most one of the three rows visible: each case hides the others before it shows its
// own. The flag for the end of training affects only the daily views; the season and clan views
// ignore it.
void GUIPlayerInfoHandler::ShowPlayerInfoByOpenTab(const IScoreTournamentController& controller, LeaderboardTab tab,
                                                   LeaderboardType type, bool isFirstTimeLobbyOpen,
                                                   bool isTrainingOverForTheSeason) {
    ResolveServices();
    const auto& cached = controller.ScoreTournamentResponse();
    // The pointer refers to the controller's cached response and is used only during this call.
    // Null means nothing is cached yet.
    const GUIGenericPlayerInfo::Response* response = cached ? &*cached : nullptr;
    GUIGenericPlayerInfo* generic = m_genericPlayerInfo.Get();
    switch (tab) {
        case LeaderboardTab::Local:
            HideSeasonal();
            HideClan();
            if (type == LeaderboardType::Season) {
                if (generic && response) {
                    generic->ShowLocalSeasonal(*response, isFirstTimeLobbyOpen);
                } else if (generic) {
                    generic->ShowBlank(isFirstTimeLobbyOpen);
                }
            } else {
                ShowDaily(response, false, isFirstTimeLobbyOpen, isTrainingOverForTheSeason);
            }
            break;
        case LeaderboardTab::Global:
            HideClan();
            if (type == LeaderboardType::Season) {
                if (generic) generic->Hide();
                if (auto* row = m_globalSeasonalPlayerInfo.Get())
                    row->Show(response ? *response : GUIGenericPlayerInfo::Response{});
            } else {
                HideSeasonal();
                ShowDaily(response, true, isFirstTimeLobbyOpen, isTrainingOverForTheSeason);
            }
            break;
        case LeaderboardTab::Clans:
            if (generic) generic->Hide();
            HideSeasonal();
            // The clan board is held apart from the tournament response, so this tab works without
            // a cached response.
            if (auto* row = m_clanPlayerInfo.Get()) row->Show(controller.ClanLeaderboard());
            break;
    }
}

// The strings are the names by which scene data finds these components, so renaming a class must
// leave them unchanged. Registration has to come before anything that uses them is loaded.
void RegisterPlayerInfoRowSceneComponents() {
    Engine::ComponentRegistry::Register<GUIPlayerInfoHandler>("ScoreTournament.GUIPlayerInfoHandler");
    Engine::ComponentRegistry::Register<GUIGenericPlayerInfo>("ScoreTournament.GUIGenericPlayerInfo");
    Engine::ComponentRegistry::Register<GUIGlobalSeasonalPlayerInfo>("ScoreTournament.GUIGlobalSeasonalPlayerInfo");
    Engine::ComponentRegistry::Register<GUIClanPlayerInfo>("ScoreTournament.GUIClanPlayerInfo");
}

}  // namespace Brask::Tezra::ScoreTournament
