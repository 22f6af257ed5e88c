#pragma once
// The coin rush's advisor: a controller that finds the running bootcamp coin rush and its stored
// data, and a presenter that keeps the advisory bird and that controller. Nothing asks the advisor
// to speak yet: the factory makes no presenter, and a controller made without an event controller
// finds nothing.
//
// Main thread only.

#include <memory>

#include "events/core/controller/EventController.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}

namespace Brask::Tezra::Events {
class AQBCoinRushEventData;
}

namespace Brask::Tezra::Events::AQBCoinRush {

class ICoinRushAdvisorController {
public:
    virtual ~ICoinRushAdvisorController() = default;
};

class CoinRushAdvisorController final : public ICoinRushAdvisorController {
public:
    using CoinRushEventPtr = TypedEventPtr<GameServer::Common::Models::Events::AqbCoinRushEventConfiguration>;

    // No event controller: no coin rush is found.
    explicit CoinRushAdvisorController(std::shared_ptr<EventController> eventController = nullptr)
        : m_eventController(std::move(eventController)) {}

    // The first running coin rush; none when there is none.
    CoinRushEventPtr GetEventConfiguration() const;
    // False with no data when no coin rush runs; else the running coin rush's stored data and
    // whether there is any.
    bool TryGetEventData(std::shared_ptr<AQBCoinRushEventData>& data) const;

private:
    std::shared_ptr<EventController> m_eventController;
};

class CoinRushAdvisorPresenter {
public:
    CoinRushAdvisorPresenter(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                             std::shared_ptr<CoinRushAdvisorController> controller)
        : m_advisoryBird(std::move(advisoryBird)), m_controller(std::move(controller)) {}

private:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBird;
    std::shared_ptr<CoinRushAdvisorController> m_controller;
};

struct CoinRushAdvisorPresenterFactory {
    // The coin rush has nothing to advise yet: no presenter.
    static std::shared_ptr<CoinRushAdvisorPresenter> Create() { return nullptr; }
};

}  // namespace Brask::Tezra::Events::AQBCoinRush
