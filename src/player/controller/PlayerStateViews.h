#pragma once
// Narrow views of the player's progress for other features: level progress,
// the saga winning streak and booster announcements, unlocked birds and the
// chat mute list. Each reads the current document's progress at every call
// and never saves; changes reach storage with the next save.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerDataController.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "ui/ports/player/UnlockedBirds.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Player {

class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    virtual bool HasCompletedLevel(const std::string& levelId) = 0;
    virtual int32_t NumberOfTimesLevelFailed(const std::string& levelId) = 0;
    virtual int32_t GetLevelPlayerIsAt() = 0;
};

class IPlayerSagaWinningStreak {
public:
    virtual ~IPlayerSagaWinningStreak() = default;
    virtual int32_t SagaWinningStreak() = 0;
    virtual void SetSagaWinningStreak(int32_t value) = 0;
    virtual Runtime::DateTime TimeForNextSagaWinningStreakReset() = 0;
    virtual void SetTimeForNextSagaWinningStreakReset(const Runtime::DateTime& value) = 0;
    virtual int32_t GetLastLevelUnlocked() = 0;
    virtual int32_t GetLevelPlayerIsAt() = 0;
    virtual bool HasCompletedLevel(const std::string& levelId) = 0;
    virtual int32_t NumberOfTimesLevelCompleted(const std::string& levelId) = 0;
    virtual bool HasSeenBoosterAnnouncement(const std::string& booster) = 0;
    // Appends, also when already there.
    virtual void NotifyHasSeenBoosterAnnouncement(const std::string& booster) = 0;
};

class PlayerLevelProgress final : public ILevelProgress {
public:
    using Interfaces = std::tuple<ILevelProgress>;
    using Dependencies = std::tuple<std::shared_ptr<IPlayerDocumentProvider>>;
    explicit PlayerLevelProgress(std::shared_ptr<IPlayerDocumentProvider> provider) : m_provider(std::move(provider)) {}

    bool HasCompletedLevel(const std::string& levelId) override;
    int32_t NumberOfTimesLevelFailed(const std::string& levelId) override;
    int32_t GetLevelPlayerIsAt() override;

private:
    std::shared_ptr<IPlayerDocumentProvider> m_provider;
};

class PlayerSagaWinningStreakProvider final : public IPlayerSagaWinningStreak {
public:
    using Interfaces = std::tuple<IPlayerSagaWinningStreak>;
    using Dependencies = std::tuple<std::shared_ptr<IPlayerDocumentProvider>>;
    explicit PlayerSagaWinningStreakProvider(std::shared_ptr<IPlayerDocumentProvider> provider)
        : m_provider(std::move(provider)) {}

    int32_t SagaWinningStreak() override;
    void SetSagaWinningStreak(int32_t value) override;
    Runtime::DateTime TimeForNextSagaWinningStreakReset() override;
    void SetTimeForNextSagaWinningStreakReset(const Runtime::DateTime& value) override;
    int32_t GetLastLevelUnlocked() override;
    int32_t GetLevelPlayerIsAt() override;
    bool HasCompletedLevel(const std::string& levelId) override;
    int32_t NumberOfTimesLevelCompleted(const std::string& levelId) override;
    bool HasSeenBoosterAnnouncement(const std::string& booster) override;
    void NotifyHasSeenBoosterAnnouncement(const std::string& booster) override;

private:
    std::shared_ptr<IPlayerDocumentProvider> m_provider;
};

// Whether the game's card repository holds a card of a bird.
// Also the UI's query of unlocked birds (the flock views light owned birds).
// The repository is looked up at the first question: it is built over the player data controller,
// which itself asks this service. No bird is unlocked while there is no repository.
class PlayerUnlockedBirds final : public IPlayerUnlockedBirds, public IUnlockedBirdsQuery {
public:
    using Interfaces = std::tuple<IPlayerUnlockedBirds, IUnlockedBirdsQuery>;
    explicit PlayerUnlockedBirds(std::function<std::shared_ptr<Cards::IGameCardRepository>()> cards)
        : m_cards(std::move(cards)) {}

    bool UnlockedBird(const std::string& birdId) override;

private:
    std::function<std::shared_ptr<Cards::IGameCardRepository>()> m_cards;
};

namespace MuteController {

class PlayerMuteController final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IPlayerDocumentProvider>, std::shared_ptr<GameStates::IEventManager>>;
    PlayerMuteController(std::shared_ptr<IPlayerDocumentProvider> provider,
                         std::shared_ptr<GameStates::IEventManager> eventManager)
        : m_provider(std::move(provider)), m_eventManager(std::move(eventManager)) {}

    // Nothing for an id already muted.
    void MutePlayer(const std::string& playerId, const std::string& clanId, const std::string& message);
    // Removes every entry of the id and always announces it.
    void UnmutePlayer(const std::string& playerId);
    bool IsPlayerMuted(const std::string& playerId);

private:
    std::shared_ptr<IPlayerDocumentProvider> m_provider;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace MuteController

}  // namespace Brask::Tezra::Player
