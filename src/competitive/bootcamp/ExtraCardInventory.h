#pragma once
// The bootcamp's extra-card inventory: the cards earned in other modes that join the bootcamp's
// runs, kept in the player document's "ExtraCardPersistentData" section. It keeps at most one card
// per source (the newest), drops cards earned before the current tournament started and rejects a
// bird that does not fit its source (a daily challenge card names a core bird, a Grunthar panic
// card a guest bird).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/orchestration/runstates/RunStateServices.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Gameplay::RuleBreaking {
class RuleBreakingConfigurationProvider;
}

namespace Brask::Tezra::ScoreTournament {

class IExtraCardInventoryValidator {
public:
    virtual ~IExtraCardInventoryValidator() = default;
    virtual void ValidateExtraCards() = 0;
};

class ExtraCardInventory final : public IExtraCardInventoryValidator,
                                 public Competitive::IReadOnlyExtraCardInventory,
                                 public Competitive::IWriteOnlyExtraCardInventory,
                                 public GameStates::IRunExtraCardProvider {
public:
    static constexpr const char* AVAILABILITY_FEATURE_NAME = "AquilorsBootcamp";
    using ExtraCardSource = GameServer::Common::Models::Rewards::ExtraCardSource;

    struct Services {
        // The player document's section (made there when missing).
        std::function<std::shared_ptr<Competitive::PersistentExtraCardsData>()> Section;
        std::function<void()> SaveToLocalStorage;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Competitive::ITournamentInformationProvider> TournamentInformation;
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
        // The run cards' sources; a run asks for cards only when a card is stored.
        std::function<std::shared_ptr<Cards::IGameCardRepository>()> Cards;
        std::function<std::shared_ptr<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>()> RuleBreaking;
    };

    // ArgumentNullException for a missing service.
    explicit ExtraCardInventory(Services services);

    // Stores the validated list: invalid birds dropped, per source the newest card (of equal times the
    // earlier in the list; sources in the order they first appear), then, with a known tournament
    // start, cards earned before it dropped. Nothing is saved.
    void ValidateExtraCards() override;
    std::vector<Competitive::ExtraCardData> GetExtraCardData() override;
    // ArgumentException "The birdIdentifier <id> is invalid", with nothing stored, for a bird that
    // does not fit the source; else the card is stamped with server now, added, the list validated
    // and the player document saved locally.
    void AddExtraCard(const std::string& birdIdentifier, ExtraCardSource source);
    void AddExtraCardRuleBreaking(const std::string& birdIdentifier, ExtraCardSource source) override;
    bool HasExtraCards() const override;
    // Per stored card, in order, the player's card of the bird; a rule-breaking card, while the
    // bootcamp's rule breaking is on, as a copy whose shootable is the bootcamp's rule-breaking one.
    // A bird the repository does not know is left out (logged).
    std::vector<std::shared_ptr<Cards::Card>> GetExtraCards() override;

    // NotImplementedException "Implement bird identifier validation for source {0}" for an unknown
    // source.
    bool IsValidBirdIdentifierForSource(const std::string& birdIdentifier, ExtraCardSource source);

private:
    void Add(const std::string& birdIdentifier, ExtraCardSource source, bool ruleBreaking);
    std::vector<Competitive::ExtraCardData> Validated(std::vector<Competitive::ExtraCardData> cards);
    std::shared_ptr<Competitive::PersistentExtraCardsData> Section() const;

    Services m_services;
};

}  // namespace Brask::Tezra::ScoreTournament
