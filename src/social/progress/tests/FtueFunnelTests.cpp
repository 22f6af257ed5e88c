/*
 * Checks that the start-up unit resolves the funnel manager from the container and initialises it
 * when it runs, not when it is constructed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/ports/social/FtueFunnelInitializer.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social {
namespace {

// Counts Init calls, so both a missing and a repeated start would show.
class FtueFunnelTestsFunnel final : public IFtueFunnelManager {
public:
    void Init() override { ++inits; }
    void TrackFunnelStepIfValid(FtueFunnelStep) override {}
    int inits = 0;
};

TEST(FtueFunnelInitializerTest, TheStartUpUnitStartsTheFunnelOnceAndCompletesAtOnce) {
    auto funnel = std::make_shared<FtueFunnelTestsFunnel>();
    Runtime::DI::ContainerBuilder builder;
    // The factory returns the captured instance, so the object the unit resolves is the one whose
    // count the test reads.
    builder.Register<IFtueFunnelManager>([funnel](Runtime::DI::IObjectResolver&) { return funnel; },
                                         Runtime::DI::Lifetime::Singleton);
    auto scope = builder.Build();

    FtueFunnelInitializer unit(*scope);
    EXPECT_EQ(funnel->inits, 0) << "nothing starts before the unit runs";
    auto task = unit.InitializeAsync();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(funnel->inits, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Social
