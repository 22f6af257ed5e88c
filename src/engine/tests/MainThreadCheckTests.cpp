// The engine's entry points refuse other threads where checks are on.
#include <gtest/gtest.h>

#include <thread>

#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "runtime/Check.h"

namespace {

#if TEZRA_CHECKS

// Runs the work on a second thread and waits for it. The join is required, because destroying a
// std::thread that is still joinable ends the program by itself.
template <class Work>
void OnWorker(Work work) {
    std::thread worker(work);
    worker.join();
}

class MainThreadCheckTests : public ::testing::Test {
protected:
    // This style runs the test binary again for each death test instead of only forking, which is
    // the dependable choice when threads are involved.
    MainThreadCheckTests() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    Engine::EngineLoop loop;
};

TEST_F(MainThreadCheckTests, CreatingAnObjectOnAWorkerStopsWithTheFunctionAndHowToPost) {
    EXPECT_DEATH(OnWorker([] { Engine::GameObject::Create("worker"); }),
                 "GameObject::Create.* is main thread only and was called on another thread\\. Post the work to the "
                 "main thread with Runtime::MainThreadDispatcher::Post");
}

TEST_F(MainThreadCheckTests, EveryEntryPointChecks) {
    // Made on the main thread, so only the calls inside the workers can trip a check. Each death
    // statement runs in a child process, so the destroy calls below leave this object alive here.
    Engine::GameObject* object = Engine::GameObject::Create("main");
    Engine::Ref<Engine::GameObject> ref(object);
    EXPECT_DEATH(OnWorker([object] { object->AddComponent<Engine::Transform>(); }), "AddComponent");
    EXPECT_DEATH(OnWorker([object] { Engine::Object::Destroy(object); }), "Object::Destroy");
    EXPECT_DEATH(OnWorker([object] { Engine::Object::DestroyImmediate(object); }), "Object::DestroyImmediate");
    EXPECT_DEATH(OnWorker([object] { Engine::Object::Instantiate(object); }), "Object::Instantiate");
    // The Ref is captured by copy, and it is the dereference on the worker that stops the program.
    EXPECT_DEATH(OnWorker([ref] { (void)ref->Name(); }), "Ref<.*operator->");
    EXPECT_DEATH(OnWorker([this] { loop.Step(0.02); }), "EngineLoop::Step");
    EXPECT_DEATH(OnWorker([] { (void)Engine::Time::DeltaTime(); }), "Time::DeltaTime");
    EXPECT_DEATH(OnWorker([] { Engine::PlayerPrefs::SetInt("k", 1); }), "PlayerPrefs::SetInt");
    // On the main thread every one of them goes through.
    EXPECT_EQ(ref->Name(), "main");
    loop.Step(0.02);
    EXPECT_GT(Engine::Time::DeltaTime(), 0.0f);
}

#endif

}  // namespace
