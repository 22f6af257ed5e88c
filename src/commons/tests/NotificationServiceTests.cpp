/*
 * Checks how a notification reaches its subscribers: those of its type are called in list order,
 * each once the previous one's task has completed. The subscribers write their names to one shared
 * log, so order, repetition and absence can be read from a single list. A factory supplies the
 * subscribers on first use, and its outcome is kept, whether a list or an error. Failures of the
 * asynchronous form are expected in the returned task, while the blocking form raises a
 * subscriber's error to its caller.
 */
#include "commons/notifications/NotificationService.h"
#include "commons/notifications/NotificationSubscriberBase.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Commons::System::Notifications {
namespace {

struct ProfileCreated {
    std::string Name;
};
struct ShopOpened {};

// Records each observation in a shared log, then completes with what the
// test chose: at once, through a completion source, or with an error.
template <class T>
class RecordingSubscriber : public NotificationSubscriberBase<T> {
public:
    RecordingSubscriber(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : m_name(std::move(name)), m_log(std::move(log)) {}

    Runtime::Task<void> ObserveAsync(std::shared_ptr<T> payload) override {
        // Logged before anything can fail, so the log counts calls and includes those that end in
        // an error.
        m_log->push_back(m_name);
        // ShopOpened has no Name, so this has to be dropped at compile time for that type.
        if constexpr (std::is_same_v<T, ProfileCreated>) lastName = payload->Name;
        onPool = Runtime::IsPoolThread();
        // Comes before the check of pending, so it wins when both are set. The error leaves the
        // call itself, before there is a task to carry it.
        if (throwError) throw Runtime::InvalidOperationException(m_name + " failed");
        if (pending) return pending->Task();
        return Runtime::CompletedTask();
    }

    // Null means that the subscriber completes at once. When set, its task stays open until the
    // test gives it a result or an error.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> pending;
    bool throwError = false;
    std::string lastName;
    bool onPool = false;

private:
    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
};

class NotificationServiceTests : public ::testing::Test {
protected:
    // Declared before the subscribers, whose initializers copy this pointer; members are
    // initialized in order of declaration.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingSubscriber<ProfileCreated>> a =
        std::make_shared<RecordingSubscriber<ProfileCreated>>("A", log);
    std::shared_ptr<RecordingSubscriber<ShopOpened>> b = std::make_shared<RecordingSubscriber<ShopOpened>>("B", log);
    std::shared_ptr<RecordingSubscriber<ProfileCreated>> c =
        std::make_shared<RecordingSubscriber<ProfileCreated>>("C", log);
    int32_t factoryCalls = 0;
    // Runs when the service first needs the list, not here. B sits between the two subscribers of
    // the other type, so a log of A, C shows that it was passed over.
    NotificationService service{[this] {
        ++factoryCalls;
        return NotificationService::SubscriberList{a, b, c};
    }};
};

TEST_F(NotificationServiceTests, SubscribersOfTheTypeObserveInOrderEachAfterThePreviousCompleted) {
    // Holds A's task open, so the test can look at the state between the two observations.
    a->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    Runtime::Task<void> notified = service.NotifyAsync(std::make_shared<ProfileCreated>(ProfileCreated{"Korrin"}));
    EXPECT_EQ(*log, std::vector<std::string>{"A"}) << "C waits for A's task";
    EXPECT_FALSE(notified.IsCompleted());

    // C is called before SetResult returns, which is why the next lines check the log without
    // waiting.
    a->pending->SetResult();
    EXPECT_EQ(*log, (std::vector<std::string>{"A", "C"})) << "B handles another type";
    EXPECT_TRUE(notified.IsCompletedSuccessfully());
    EXPECT_EQ(c->lastName, "Korrin");
}

TEST_F(NotificationServiceTests, AnAbsentNotificationReachesNoSubscriber) {
    // The pointer is null but typed, so the type of the notification is still known.
    Runtime::Task<void> notified = service.NotifyAsync(std::shared_ptr<ProfileCreated>());
    EXPECT_TRUE(notified.IsCompletedSuccessfully());
    EXPECT_TRUE(log->empty());
}

TEST_F(NotificationServiceTests, AFailingSubscriberEndsTheNotification) {
    // Failing through its task.
    a->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    Runtime::Task<void> notified = service.NotifyAsync(std::make_shared<ProfileCreated>());
    a->pending->SetException(std::make_exception_ptr(Runtime::TimeoutException("A timed out")));
    ASSERT_TRUE(notified.IsFaulted());
    EXPECT_EQ(*log, std::vector<std::string>{"A"}) << "C is never called";
    try {
        notified.GetAwaiter().await_resume();
        ADD_FAILURE();
    } catch (const Runtime::TimeoutException& error) {
        EXPECT_EQ(error.Message(), "A timed out");
    }

    // Failing while being called, and through the blocking form: the
    // subscriber's own error, not the pool's wrapper.
    a->pending.reset();
    a->throwError = true;
    log->clear();
    Runtime::Task<void> thrown = service.NotifyAsync(std::make_shared<ProfileCreated>());
    ASSERT_TRUE(thrown.IsFaulted()) << "an error thrown by the call reaches the task";
    // await_resume throws the error held in the task, with the type the subscriber raised.
    EXPECT_THROW(thrown.GetAwaiter().await_resume(), Runtime::InvalidOperationException);
    try {
        service.Notify(std::make_shared<ProfileCreated>());
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "A failed");
    }
    // One A from NotifyAsync and one from Notify, since the log was cleared before both. C is
    // missing each time because A failed first.
    EXPECT_EQ(*log, (std::vector<std::string>{"A", "A"}));
}

TEST_F(NotificationServiceTests, NotifyRunsOnThePoolAndReturnsWhenAllHaveObserved) {
    service.Notify(std::make_shared<ProfileCreated>(ProfileCreated{"Zipp"}));
    // Notify has waited for the pool to finish, so the log and the subscribers' fields can be read
    // here without a lock.
    EXPECT_EQ(*log, (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(a->onPool);
    EXPECT_EQ(c->lastName, "Zipp");
}

TEST_F(NotificationServiceTests, TheFactoryIsCalledOnceOnFirstUse) {
    EXPECT_EQ(factoryCalls, 0);
    // The first pass makes the factory run, and the later ones use the list it gave.
    for (int32_t i = 0; i < 3; ++i) service.NotifyAsync(std::make_shared<ShopOpened>());
    EXPECT_EQ(factoryCalls, 1);
    // The list holds subscribers of both types; the choice by type is made when a notification is
    // sent.
    EXPECT_EQ(service.Subscribers().size(), 3u);
    EXPECT_EQ(*log, (std::vector<std::string>{"B", "B", "B"}));
    EXPECT_EQ(factoryCalls, 1);
}

TEST(NotificationServiceFactoryTests, AFailingFactoryFailsEveryNotificationWithItsError) {
    int32_t calls = 0;
    NotificationService service([&calls]() -> NotificationService::SubscriberList {
        ++calls;
        throw Runtime::InvalidOperationException("no container");
    });
    // The second round has to give the same error without running the factory again, so calls
    // stays at 1: a failed factory is not retried.
    for (int32_t i = 0; i < 2; ++i) {
        Runtime::Task<void> notified = service.NotifyAsync(std::make_shared<ShopOpened>());
        ASSERT_TRUE(notified.IsFaulted()) << "the error reaches the task, not the caller";
        try {
            notified.GetAwaiter().await_resume();
            ADD_FAILURE();
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "no container");
        }
    }
    EXPECT_EQ(calls, 1);
    // A null factory is refused when the service is built, not at the first notification.
    EXPECT_THROW(NotificationService(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Commons::System::Notifications
