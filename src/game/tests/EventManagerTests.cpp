#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::GameStates {
namespace {

struct PlainEvent {
    int value = 0;
};

struct BlockHitEventArgs : GameBaseEventArgs {
    int value = 0;
};

// Records what each of its handlers heard, in order.
class Listener {
public:
    explicit Listener(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void OnPlain(const PlainEvent& event) { m_log->push_back(m_name + ".plain " + std::to_string(event.value)); }
    void OnHit(const BlockHitEventArgs& event) { m_log->push_back(m_name + ".hit " + std::to_string(event.value)); }
    void OnBase(const GameBaseEventArgs&) { m_log->push_back(m_name + ".base"); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class EventManagerTests : public ::testing::Test {
protected:
    EventManager bus;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
};

TEST_F(EventManagerTests, DerivedEventsReachTheExactHandlersFirstThenTheBaseOnesAndABaseEventReachesThemOnce) {
    bus.RegisterHandler(MakeHandler<&Listener::OnBase>(&a));
    bus.RegisterHandler(MakeHandler<&Listener::OnHit>(&b));
    bus.RegisterHandler(MakeHandler<&Listener::OnHit>(&a));

    BlockHitEventArgs hit;
    hit.value = 7;
    bus.Send(hit);
    EXPECT_EQ(log, (std::vector<std::string>{"b.hit 7", "a.hit 7", "a.base"}));

    log.clear();
    bus.Send(GameBaseEventArgs{});
    EXPECT_EQ(log, (std::vector<std::string>{"a.base"}));

    // Matched by the static type it is sent as: sent as its base, the
    // derived handlers do not hear it.
    log.clear();
    bus.Send(static_cast<const GameBaseEventArgs&>(hit));
    EXPECT_EQ(log, (std::vector<std::string>{"a.base"}));
}

TEST_F(EventManagerTests, ABaseHandlerFiledUnderAnotherTypeHearsThatTypeInItsPlace) {
    bus.RegisterHandler(MakeHandler<&Listener::OnHit>(&a));
    bus.RegisterHandler(Runtime::TypeOf<BlockHitEventArgs>(), MakeHandler<&Listener::OnBase>(&b));
    bus.RegisterHandler(MakeHandler<&Listener::OnBase>(&a));
    bus.Send(BlockHitEventArgs{});
    EXPECT_EQ(log, (std::vector<std::string>{"a.hit 0", "b.base", "a.base"}));
}

TEST_F(EventManagerTests, RemovalTakesTheFirstEqualRegistrationAndAFreshHandlerIsEqual) {
    bus.RegisterHandler(MakeHandler<&Listener::OnPlain>(&a));
    bus.RegisterHandler(MakeHandler<&Listener::OnPlain>(&b));
    bus.RegisterHandler(MakeHandler<&Listener::OnPlain>(&a));
    bus.Send(PlainEvent{1});
    EXPECT_EQ(log, (std::vector<std::string>{"a.plain 1", "b.plain 1", "a.plain 1"}));

    log.clear();
    bus.RemoveHandler(MakeHandler<&Listener::OnPlain>(&a));
    bus.Send(PlainEvent{2});
    EXPECT_EQ(log, (std::vector<std::string>{"b.plain 2", "a.plain 2"}));

    // Another member of the same owner, or the same member of another
    // owner, is not equal; removing what is not there does nothing.
    log.clear();
    bus.RemoveHandler(MakeHandler<&Listener::OnHit>(&b));
    bus.RemoveHandler(MakeHandler<&Listener::OnPlain>(&a));
    bus.RemoveHandler(MakeHandler<&Listener::OnPlain>(&a));
    bus.Send(PlainEvent{3});
    EXPECT_EQ(log, (std::vector<std::string>{"b.plain 3"}));

    // A key the bus never handed out (an unset one) removes no member handler.
    log.clear();
    bus.RemoveHandler<PlainEvent>(EventHandlerKey{0});
    bus.Send(PlainEvent{4});
    EXPECT_EQ(log, (std::vector<std::string>{"b.plain 4"}));
}

TEST_F(EventManagerTests, EachSendWalksASnapshot) {
    EventHandlerKey self = 0;
    int selfCalls = 0;
    int lateCalls = 0;
    self = bus.RegisterHandler<PlainEvent>([&](const PlainEvent&) {
        ++selfCalls;
        bus.RemoveHandler<PlainEvent>(self);
        bus.RegisterHandler<PlainEvent>([&](const PlainEvent&) { ++lateCalls; });
    });
    // Removed during the Send before its turn: still called by it.
    bus.RegisterHandler<PlainEvent>([&](const PlainEvent&) { bus.RemoveHandler(MakeHandler<&Listener::OnPlain>(&a)); });
    bus.RegisterHandler(MakeHandler<&Listener::OnPlain>(&a));

    bus.Send(PlainEvent{1});
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.plain 1"}));

    bus.Send(PlainEvent{2});
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.plain 1"}));
}

TEST_F(EventManagerTests, AThrowingHandlerEndsTheSendAndNestedSendsCompleteInside) {
    std::vector<int> order;
    bus.RegisterHandler<PlainEvent>([&](const PlainEvent& event) {
        order.push_back(event.value);
        if (event.value == 1) bus.Send(PlainEvent{2});
        if (event.value == 3) throw std::runtime_error("handler failed");
    });
    bus.RegisterHandler<PlainEvent>([&](const PlainEvent& event) { order.push_back(-event.value); });
    bus.Send(PlainEvent{1});
    EXPECT_EQ(order, (std::vector<int>{1, 2, -2, -1}));

    order.clear();
    EXPECT_THROW(bus.Send(PlainEvent{3}), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{3}));
}

// The same rules for a list of any length: a dispatch holds a short one in place
// and copies a longer one.
TEST(EventManagerTestsLongLists, EachSendWalksASnapshotNestsAndEndsAtAThrowAtAnyLength) {
    for (int count : {3, 9, 12}) {
        SCOPED_TRACE(count);
        EventManager bus;
        std::vector<std::string> heard;
        std::vector<EventHandlerKey> keys(static_cast<size_t>(count));
        auto hears = [&](int value, const std::string& who) { heard.push_back(std::to_string(value) + ":" + who); };
        for (int i = 0; i < count; ++i) {
            keys[static_cast<size_t>(i)] = bus.RegisterHandler<PlainEvent>([&, i](const PlainEvent& event) {
                hears(event.value, std::to_string(i));
                if (i == 0 && event.value == 1) {
                    // Removes itself and the last one, adds one, then sends again.
                    bus.RemoveHandler<PlainEvent>(keys.front());
                    bus.RemoveHandler<PlainEvent>(keys.back());
                    bus.RegisterHandler<PlainEvent>([&](const PlainEvent& e) { hears(e.value, "late"); });
                    bus.Send(PlainEvent{2});
                }
                if (i == count / 2 && event.value == 3) throw std::runtime_error("handler failed");
            });
        }
        // What the list holds after the first handler's changes, for a value.
        auto changed = [&](int value, int upTo) {
            std::vector<std::string> expected;
            for (int i = 1; i <= std::min(upTo, count - 2); ++i)
                expected.push_back(std::to_string(value) + ":" + std::to_string(i));
            if (upTo >= count - 1) expected.push_back(std::to_string(value) + ":late");
            return expected;
        };

        bus.Send(PlainEvent{1});
        // The nested send walks the list as changed; the outer one goes on with
        // its own: the removed last handler, not the added one.
        std::vector<std::string> expected{"1:0"};
        for (const std::string& entry : changed(2, count)) expected.push_back(entry);
        for (int i = 1; i < count; ++i) expected.push_back("1:" + std::to_string(i));
        EXPECT_EQ(heard, expected);

        // A throw ends the send; the bus is whole for the next one.
        heard.clear();
        EXPECT_THROW(bus.Send(PlainEvent{3}), std::runtime_error);
        EXPECT_EQ(heard, changed(3, count / 2));
        heard.clear();
        bus.Send(PlainEvent{4});
        EXPECT_EQ(heard, changed(4, count));
    }
}

TEST_F(EventManagerTests, DebugTextsCountEveryFiledTypeInTheOrderItWasFiled) {
    EXPECT_EQ(bus.GetDebugInfoText(), "Total Count: 0\r\n");
    EXPECT_EQ(bus.GetDebugInfoCount(), 0u);

    bus.RegisterHandler(MakeHandler<&Listener::OnHit>(&a));
    bus.RegisterHandler(MakeHandler<&Listener::OnPlain>(&a));
    bus.RegisterHandler<PlainEvent>([](const PlainEvent&) {});
    EXPECT_EQ(bus.GetDebugInfoCount(), 3u);
    EXPECT_EQ(bus.GetDebugInfoText(), "Total Count: 3\r\n\tBlockHitEventArgs Count: 1\r\n\tPlainEvent Count: 2\r\n");
    const std::string owner = Runtime::TypeOf<Listener>().FullName();
    EXPECT_EQ(bus.GetDebugInfoHtml(), "<b>BlockHitEventArgs</b> Count: 1 <br>&nbsp;&nbsp;&nbsp;&nbsp" + owner +
                                          ".OnHit<br><b>PlainEvent</b> Count: 2 <br>&nbsp;&nbsp;&nbsp;&nbsp" + owner +
                                          ".OnPlain<br>&nbsp;&nbsp;&nbsp;&nbsplambda.Invoke<br>");

    // Cleared lists stay filed.
    bus.ClearHandlers<PlainEvent>();
    EXPECT_EQ(bus.GetDebugInfoText(), "Total Count: 1\r\n\tBlockHitEventArgs Count: 1\r\n\tPlainEvent Count: 0\r\n");
}

TEST(EventManagerInstanceTests, InstanceIsTheBusInTheServiceLocator) {
    EXPECT_EQ(EventManager::Instance(), nullptr);
    auto bus = std::make_shared<EventManager>();
    ServiceLocator<EventManager>::SetService(bus);
    EXPECT_EQ(EventManager::Instance(), bus);
    ServiceLocator<EventManager>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
