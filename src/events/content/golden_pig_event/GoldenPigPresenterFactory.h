#pragma once
// Assembles the golden pig challenge's popup for one showing: the view on the full-screen popup
// stack, its countdown and badge, the entry chain (a locked bird, a free ticket, the spending
// confirmation, the gem shop, the gem payment) with the run starter, the reward widgets and the
// reward hand-out, the gem price, the gems bar and the analytics. Services come from the service
// locator when the factory is used; a missing one the popup cannot do without fails Create with
// InvalidOperationException.
//
// Main thread only.

#include <memory>

#include "events/core/gameplay/GoldenPigChallengePresenter.h"
#include "events/core/gameplay/GoldenPigEntry.h"

namespace Brask::Tezra::Events::GoldenPigEvent {

class GoldenPigEntryHandlerFactory {
public:
    // The handler over new behaviours, each with the price provider and, where it runs a run, a
    // GoldenPigRunStarter over the service locator.
    std::shared_ptr<GoldenPig::IGoldenPigEntryHandler> Create() const;
};

class GoldenPigRewardHandlerFactory {
public:
    // Over a new reward converter and the service locator's reward system.
    std::shared_ptr<GoldenPig::IGoldenPigRewardHandler> Create() const;
};

class GoldenPigPresenterFactory {
public:
    GoldenPigPresenterFactory(GoldenPig::GoldenPigEventPtr event, GoldenPig::GoldenPigDataPtr data);

    // The presenter of a new view; the view keeps it.
    std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter> Create() const;

private:
    GoldenPig::GoldenPigEventPtr m_event;
    GoldenPig::GoldenPigDataPtr m_data;
};

}  // namespace Brask::Tezra::Events::GoldenPigEvent
