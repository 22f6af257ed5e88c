#pragma once
// The game feats: one tracker per feat that turns game events into the feat's total for its
// current tier (a count, a level, a floor) and reports it to the feats controller. Each tracker
// registers its handlers when built and removes exactly those in Dispose; setting its context
// (at creation, on a tier advance, after a refresh) re-reads its counter and may report.
//
// FillGameFeats lists the creation function of every kind in the feats controller's table.
//
// Main thread only: the event bus calls the handlers inside Send.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "social/progress/FeatsController.h"

namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Player {
class ISlingshotController;
}

namespace Brask::Tezra::Feats {

// The hat sets as the hat-set feats read them.
class IFeatHatSets {
public:
    virtual ~IFeatHatSets() = default;
    // Every set id, in the costume controller's order.
    virtual std::vector<std::string> AllSetIds() = 0;
    virtual bool HasReceivedRewardForSet(const std::string& setId) = 0;
    // With the bonuses of running events.
    virtual float ScoreMultiplierForSet(const std::string& setId) = 0;
};

// What the kinds query besides the event bus. A kind whose service is missing reports nothing
// from it.
struct GameFeatServices {
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Cards::IGameCardRepository> Cards;
    std::shared_ptr<IFeatHatSets> HatSets;
    std::shared_ptr<Player::ISlingshotController> Slingshot;
    // Whether the player is in a clan now.
    std::function<bool()> HasClan;
};

class GameFeat : public IGameFeat {
public:
    // A tracker dropped without Dispose leaves no handler behind.
    ~GameFeat() override { GameFeat::Dispose(); }

    const std::string& Id() const { return m_context.FeatId; }
    const GameFeatContext& Context() const { return m_context; }
    // Stores the context, then resolves.
    void SetContext(GameFeatContext context) override;
    void Resolve() override {}
    void Dispose() override;

protected:
    GameFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : m_controller(controller), m_events(std::move(events)) {}

    template <class T, class Handler>
    void Listen(Handler handler) {
        const GameStates::EventHandlerKey key = m_events->RegisterHandler<T>(std::function<void(const T&)>(handler));
        m_removals.push_back([events = m_events, key] { events->RemoveHandler<T>(key); });
    }
    void Report(int32_t value) { m_controller.UpdateFeat(m_context.FeatId, value); }
    GameStates::IEventManager& Events() { return *m_events; }

private:
    IFeatsController& m_controller;
    std::shared_ptr<GameStates::IEventManager> m_events;
    GameFeatContext m_context;
    std::vector<std::function<void()>> m_removals;
};

// Lists every kind's creation function in `factory` by the feat ids it serves; `services` is
// asked at each creation.
void FillGameFeats(GameFeatFactory& factory, std::function<GameFeatServices()> services);

}  // namespace Brask::Tezra::Feats
