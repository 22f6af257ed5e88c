/*
 * Checks that LoggedCriteriaService keeps going when one criterion's update throws: the fake inner
 * service throws for Gems and records the others, and the log must name the failed one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "client/CustomCriteriaWiring.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace T = Brask::Tezra;
using T::Analytics::CriteriaType;

class Failing final : public T::Commons::Vantor::ICustomCriteriaService {
public:
    std::vector<CriteriaType> sent;
    // Does nothing, so whatever ends up in sent came from the wrapper calling UpdateCriteria type
    // by type.
    void UpdateAll() override {}
    void UpdateCriteria(CriteriaType type) override {
        if (type == CriteriaType::Gems) throw std::runtime_error("no wallet yet");
        sent.push_back(type);
    }
};

TEST(CustomCriteriaWiring, AFailingCriterionIsLoggedAndTheOthersAreStillSent) {
    TestSupport::ExpectLoggedErrors expected("no wallet yet");
    EngineTests::LogCapture log;
    auto inner = std::make_shared<Failing>();
    T::Wirework::LoggedCriteriaService service(inner);
    service.UpdateAll();
    const std::vector<CriteriaType> all = T::Analytics::AllCriteriaTypes();
    // Gems throws before it is recorded, hence one fewer than all types. The last type being
    // present shows the failure did not end the loop.
    EXPECT_EQ(inner->sent.size(), all.size() - 1);
    EXPECT_EQ(inner->sent.back(), all.back());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The criterion Gems was not sent: no wallet yet"));
}

}  // namespace
