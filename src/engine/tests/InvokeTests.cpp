/*
 * Checks calling methods by name, both later through timed invokes and at once through messages
 * sent over an object tree. Receiver registers its methods under names and records each call as
 * text with its object's name. The tests then step the loop or send a message and compare the
 * recorded calls. TakeCalls hands over what was recorded since it was last called, so each check
 * sees only the calls made after the previous one.
 */
#include "engine/tests/EngineTestSupport.h"

#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

#include <algorithm>
#include <any>

using namespace EngineTests;
using Engine::GameObject;
using Engine::SendMessageOptions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Methods callable by name; each records its object's name and the call.
class Receiver : public Engine::Behaviour {
public:
    // Covers the kinds of target that can be registered: a method without a parameter, a method
    // with one, and a lambda. The string given here is the name that the invokes and messages look
    // up, so a method left out cannot be found.
    Receiver() {
        RegisterInvokable("Fire", &Receiver::Fire);
        RegisterInvokable("Hit", &Receiver::Hit);
        RegisterInvokable("Ping", [this] { Record(Name() + ":Ping"); });
    }

    void Fire() { Record(Name() + ":Fire"); }
    void Hit(int32_t damage) { Record(Name() + ":Hit " + std::to_string(damage)); }
    // Left out of the constructor on purpose, so that InvokableName has a method to look up that
    // has no name.
    void NotRegistered() {}
};

using Invokes = EngineTest;

TEST_F(Invokes, InvokeCallsTheMethodAfterItsDelayOfScaledTime) {
    auto* receiver = MakeWith<Receiver>("R");
    receiver->Invoke("Fire", 0.05f);
    EXPECT_TRUE(receiver->IsInvoking("Fire"));
    EXPECT_TRUE(receiver->IsInvoking());
    EXPECT_FALSE(receiver->IsInvoking("Ping"));
    // Two frames must add up to less than the 0.05 delay and three must reach it, so these tests
    // depend on the length of kFrame.
    loop.RunFrames(2, kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("R:Fire"));
    EXPECT_FALSE(receiver->IsInvoking());

    // With a time scale of zero the scaled clock stands still, so even a delay of 0.01 does not
    // run out in 100 frames and the call stays pending.
    Engine::Time::SetTimeScale(0.0f);
    receiver->Invoke("Fire", 0.01f);
    loop.RunFrames(100, kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_TRUE(receiver->IsInvoking("Fire"));
}

TEST_F(Invokes, InvokeRepeatingRunsAtItsRateUntilCancelled) {
    auto* receiver = MakeWith<Receiver>("R");
    receiver->InvokeRepeating("Fire", 0.02f, 0.04f);
    receiver->InvokeRepeating("Ping", 0.0f, 0.02f);
    loop.RunFrames(5, kFrame);
    std::vector<std::string> calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R:Fire"), 3);  // at 0.02, 0.06, 0.10
    // Ping has no initial delay and is due again every 0.02, which gives one call in each of the
    // five frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R:Ping"), 5);

    receiver->CancelInvoke("Ping");
    EXPECT_TRUE(receiver->IsInvoking("Fire"));
    // These are frames six and seven. Fire is next due at 0.02 + 3 * 0.04 = 0.14, so it runs once,
    // while the cancelled Ping stays silent.
    loop.RunFrames(2, kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("R:Fire"));
    receiver->CancelInvoke();
    EXPECT_FALSE(receiver->IsInvoking());
    loop.RunFrames(4, kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Invokes, ARepeatRateOfZeroInvokesOnceAndATinyOneIsRefused) {
    auto* receiver = MakeWith<Receiver>("R");
    receiver->InvokeRepeating("Fire", 0.0f, 0.0f);
    loop.RunFrames(3, kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("R:Fire"));
    // Zero is the special value for a single call. A positive rate that is too small throws, and
    // so does a negative one.
    EXPECT_THROW(receiver->InvokeRepeating("Fire", 0.0f, 0.000001f), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(receiver->InvokeRepeating("Fire", 0.0f, -1.0f), Runtime::ArgumentOutOfRangeException);
}

TEST_F(Invokes, AFastRepeatRunsAtMostOncePerFrame) {
    auto* receiver = MakeWith<Receiver>("R");
    // The rate is far shorter than a frame. Repeats that fall due within the same frame are not
    // made up, so three frames give three calls.
    receiver->InvokeRepeating("Fire", 0.0f, 0.001f);
    loop.RunFrames(3, kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("R:Fire", "R:Fire", "R:Fire"));
}

TEST_F(Invokes, InvokesGoOnWhileDisabledOrInactiveAndEndWithTheComponent) {
    auto* disabled = MakeWith<Receiver>("D");
    auto* inactive = MakeWith<Receiver>("I");
    auto* destroyed = MakeWith<Receiver>("X");
    disabled->Invoke("Fire", 0.03f);
    inactive->Invoke("Fire", 0.03f);
    destroyed->Invoke("Fire", 0.03f);
    // Disabling the component or deactivating its object leaves the pending call alone. Destroying
    // the object drops it, so X never appears among the calls.
    disabled->SetEnabled(false);
    inactive->GameObject()->SetActive(false);
    Engine::Object::Destroy(destroyed->GameObject());
    loop.RunFrames(3, kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("D:Fire", "I:Fire"));
}

TEST_F(Invokes, AnUnknownMethodOrOneWithAParameterIsNotInvoked) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto* receiver = MakeWith<Receiver>("R");
    // Missing has no registration and Hit needs an argument that an invoke cannot supply. Each
    // logs one error and leaves nothing pending.
    receiver->Invoke("Missing", 0.0f);
    receiver->Invoke("Hit", 0.0f);
    EXPECT_FALSE(receiver->IsInvoking());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Receiver.Missing couldn't be called"));
}

TEST_F(Invokes, TheRegisteredNameOfAMethodIsFoundByItsPointer) {
    auto* receiver = MakeWith<Receiver>("R");
    const std::string* name = receiver->InvokableName(&Receiver::Fire);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "Fire");
    EXPECT_EQ(receiver->InvokableName(&Receiver::NotRegistered), nullptr);
}

// Builds the tree Root > Middle > (Leaf, Hidden). Middle carries two receivers, the second one
// disabled, so a message that reaches both is recorded twice. Hidden is an inactive object, there
// to show where messages stop.
class Messages : public EngineTest {
protected:
    Messages() {
        root = Make("Root");
        root->AddComponent<Receiver>();
        middle = Make("Middle");
        middle->Transform()->SetParent(root->Transform());
        middle->AddComponent<Receiver>();
        middle->AddComponent<Receiver>()->SetEnabled(false);
        leaf = Make("Leaf");
        leaf->Transform()->SetParent(middle->Transform());
        leaf->AddComponent<Receiver>();
        hidden = Make("Hidden");
        hidden->Transform()->SetParent(middle->Transform());
        hidden->AddComponent<Receiver>();
        hidden->SetActive(false);
        TakeCalls();
    }

    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(Messages, SendMessageReachesEveryBehaviourOfTheObjectEnabledOrNot) {
    middle->SendMessage("Fire");
    EXPECT_THAT(TakeCalls(), ElementsAre("Middle:Fire", "Middle:Fire"));
    // Sending through a component reaches all receivers on its object, not just that component.
    // The argument is wrapped as int32_t to match the parameter of Hit exactly.
    middle->GetComponent<Receiver>()->SendMessage("Hit", std::any(int32_t{7}));
    EXPECT_THAT(TakeCalls(), ElementsAre("Middle:Hit 7", "Middle:Hit 7"));
    // A method without a parameter takes a message with an argument.
    middle->SendMessage("Ping", std::any(1.5));
    EXPECT_THAT(TakeCalls(), ElementsAre("Middle:Ping", "Middle:Ping"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Messages, UpwardsGoesToTheParentsAndBroadcastToActiveDescendants) {
    leaf->SendMessageUpwards("Fire");
    // The object itself comes first, then each parent in turn up to the root.
    EXPECT_THAT(TakeCalls(), ElementsAre("Leaf:Fire", "Middle:Fire", "Middle:Fire", "Root:Fire"));
    root->BroadcastMessage("Hit", std::any(int32_t{2}));
    // Parents come before their children. Hidden is missing because it is inactive, although it
    // has a receiver.
    EXPECT_THAT(TakeCalls(), ElementsAre("Root:Hit 2", "Middle:Hit 2", "Middle:Hit 2", "Leaf:Hit 2"));
}

TEST_F(Messages, AMissingReceiverIsAnErrorOnlyWhenOneIsRequired) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    root->SendMessage("Nobody");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "SendMessage Nobody has no receiver!"));
    root->BroadcastMessage("Nobody", SendMessageOptions::DontRequireReceiver);
    // Hidden does have a Fire method, but an inactive object does not receive the message. The
    // option keeps that quiet, so the log still holds only the one error from the first call.
    hidden->SendMessage("Fire", SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Messages, AnArgumentOfTheWrongTypeOrNoneForAParameterIsAnError) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The first call holds a string where Hit takes an int32_t, the second holds nothing. Neither
    // runs the method, and each logs its own error.
    leaf->SendMessage("Hit", std::any(std::string("seven")));
    leaf->SendMessage("Hit");
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

}  // namespace
