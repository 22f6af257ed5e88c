/*
 * Builds live events for tests and runs them through the complete validator, returning the error
 * messages as plain strings. A test fills the fakes held by Harness, adds extra services if it
 * needs them, then calls Validate with an event or with a type and a configuration. The first
 * validation builds the context, the factory and the validator in that order and keeps them for
 * later calls, so services must be in place by then. The fakes are shared with the harness's
 * public fields, which lets a test read back what was recorded after a run.
 */
#pragma once
// Fakes and a harness for the live-event validation tests: events built from
// typed configurations and validated through the whole framework over a
// context of the device's kind, with extra services where a test adds them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/core/validation/EventConfigValidatorFactory.h"
#include "events/core/validation/EventValidation.h"
#include "events/core/validation/SharedConfigValidators.h"
#include "events/core/validation/client/LocalEventValidation.h"
#include "game/run/LocalValidationContext.h"
#include "rewards/validation/BasicRewardValidator.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace Brask::Tezra::Events::Validation::Testing {

namespace Ev = GameServer::Common::Models::Events;
namespace Costumes = GameServer::Common::Models::Costumes;
using GameServer::Common::Validation::ValidationResult;
using Runtime::DateTime;
using Runtime::TimeSpan;

// Gives out one fixed bird list whatever is asked: every id becomes a Core bird, and the lookup by
// type ignores its argument. Both getters return copies, so a caller can't change Birds through
// them.
class FakeBirds final : public Costumes::IBirdIdRepository {
public:
    explicit FakeBirds(std::vector<std::string> ids) {
        for (auto& id : ids) Birds.push_back(Costumes::BirdId{std::move(id), Costumes::BirdType::Core});
    }
    std::vector<Costumes::BirdId> Get() override { return Birds; }
    std::vector<Costumes::BirdId> Get(Costumes::BirdType /*type*/) override { return Birds; }

    std::vector<Costumes::BirdId> Birds;
};

// Released costumes held in a plain list that starts empty. Ids are computed from the list at each
// call, in the order of adding and with duplicates kept.
class FakeReleasedCostumes final : public Brask::Tezra::Costumes::IReadOnlyReleasedCostumeController {
public:
    std::vector<std::shared_ptr<Costumes::Costume>> GetAllReleasedCostumes() override { return Costumes; }
    std::vector<std::string> GetCostumeIds() override {
        std::vector<std::string> ids;
        for (const auto& costume : Costumes) ids.push_back(costume->Id());
        return ids;
    }
    // The validators read no tiers.
    std::optional<Costumes::CostumeTierId> GetReleasedTier(const std::string&) override { return std::nullopt; }

    // The returned pointer is the same object as in the list, so a test can go on setting up the
    // costume after adding it.
    std::shared_ptr<Costumes::Costume> Add(const std::string& id) {
        auto costume = std::make_shared<Costumes::Costume>();
        costume->SetId(id);
        Costumes.push_back(costume);
        return costume;
    }

    std::vector<std::shared_ptr<Costumes::Costume>> Costumes;
};

// Records every reward it is given under its tag.
class RecordingRewardsValidator final : public Rewards::IRewardsValidator {
public:
    using Interfaces = std::tuple<Rewards::IRewardsValidator>;
    ValidationResult Validate(const GameServer::Common::Models::Rewards::Reward& /*reward*/, ValidationResult result,
                              const std::string& tag) override {
        // The result is handed back untouched, so this fake never adds an error of its own. Tags
        // keep call order and duplicates, and nothing here clears them: two validations on one
        // harness leave the tags of both.
        Tags.push_back(tag);
        return result;
    }
    std::vector<std::string> Tags;
};

inline std::vector<std::string> Messages(const ValidationResult& result) { return result.ErrorMessages(); }

// An event of the kind with the configuration, from 2025-03-01 for ten days
// with a grace period of one day; dates of the unspecified kind.
template <class T>
Ev::Event MakeEvent(Ev::EventType type, const T& configuration) {
    Ev::TypedEvent<T> typed;
    typed.Type = type;
    typed.StartDate = DateTime(2025, 3, 1);
    typed.EndDate = DateTime(2025, 3, 11);
    typed.GracePeriod = TimeSpan::FromDays(1);
    // The configuration is copied into a new shared object, so later changes to the caller's
    // variable don't reach the event.
    typed.SetConfiguration(std::make_shared<T>(configuration));
    // Returns a copy of the Event base part; the typed wrapper ends with this function.
    return static_cast<const Ev::Event&>(typed);
}

// The device's seven objects, with the fakes above, plus what a test adds.
class Harness {
public:
    Harness() {
        // These ids are the birds the validators can find by default. A test that needs others
        // changes Birds before validating.
        Birds = std::make_shared<FakeBirds>(
            std::vector<std::string>{"DarEzid", "VudariZizu", "RadirEvar", "DazizOvev", "PinkBird"});
        Released = std::make_shared<FakeReleasedCostumes>();
        Rewards = std::make_shared<RecordingRewardsValidator>();
    }

    // Call before the first Validate.
    template <class T>
    void Add(std::shared_ptr<T> object) {
        // Extras are only gathered here. Build reads them once, so an object added after the
        // validator exists would not be part of the context.
        m_extra.emplace_back(std::move(object));
    }

    // Built on first use, which leaves a test time to call Add and adjust the fakes after
    // constructing the harness.
    GameServer::Events::Commons::IEventValidator& Validator() {
        if (!m_validator) Build();
        return *m_validator;
    }

    std::vector<std::string> Validate(const Ev::Event& event) {
        // A fresh result for each call keeps messages from one event out of the next, although the
        // validator itself is reused.
        ValidationResult result;
        Validator().Validate(&event, &result, "");
        return Messages(result);
    }

    template <class T>
    std::vector<std::string> Validate(Ev::EventType type, const T& configuration) {
        return Validate(MakeEvent(type, configuration));
    }

    // Build passes on these pointers as they are at that moment. Pointing a field at another
    // object afterwards has no effect on the validator already built.
    std::shared_ptr<FakeBirds> Birds;
    std::shared_ptr<FakeReleasedCostumes> Released;
    std::shared_ptr<RecordingRewardsValidator> Rewards;

private:
    void Build() {
        namespace CV = GameServer::Events::Commons::ConfigValidators;
        // The test's extras are copied to the front of the list, ahead of the default objects.
        std::vector<::Brask::Tezra::Code::System::LocalValidationContext::Object> objects(m_extra.begin(),
                                                                                          m_extra.end());
        objects.emplace_back(std::make_shared<Brask::Tezra::Costumes::CostumeIdProvider>(Released));
        objects.emplace_back(std::make_shared<EmptyEventCloudAssetValidator>());
        // Converted so that the object is made from the interface type and not from FakeBirds,
        // which, unlike RecordingRewardsValidator, declares no Interfaces list.
        objects.emplace_back(std::shared_ptr<Costumes::IBirdIdRepository>(Birds));
        objects.emplace_back(Rewards);
        objects.emplace_back(std::make_shared<ReadOnlyCostumeRepository>(Released));
        objects.emplace_back(std::make_shared<CV::RewardReplacementConfigValidator>(
            std::make_shared<Brask::Tezra::Rewards::BasicRewardValidator>(
                GameServer::Common::Models::Rewards::RewardResolver::None),
            std::make_shared<CV::RewardReplacementConfigurationValidator>()));
        m_context = std::make_unique<::Brask::Tezra::Code::System::LocalValidationContext>(std::move(objects));
        m_factory = std::make_shared<GameServer::Events::Commons::EventConfigValidatorFactory>(*m_context);
        m_validator = std::make_shared<GameServer::Events::Commons::EventValidator>(
            m_factory, std::make_shared<GameServer::Events::Commons::BasicEventValidator>());
    }

    std::vector<::Brask::Tezra::Code::System::LocalValidationContext::Object> m_extra;
    // Declared before the factory and the validator, so it is destroyed after both; the factory is
    // constructed from a reference to this context. Keep this order.
    std::unique_ptr<::Brask::Tezra::Code::System::LocalValidationContext> m_context;
    std::shared_ptr<GameServer::Events::Commons::EventConfigValidatorFactory> m_factory;
    std::shared_ptr<GameServer::Events::Commons::EventValidator> m_validator;
};

}  // namespace Brask::Tezra::Events::Validation::Testing
