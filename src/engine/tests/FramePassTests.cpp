// The frame passes a component takes part in, and how the passes follow
// changes made while they run.
#include "engine/tests/EngineTestSupport.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace EngineTests;
using Engine::GameObject;
using ::testing::ElementsAre;

namespace {

class Plain : public Engine::Behaviour {};

class UpdatesOnly : public Engine::Behaviour {
protected:
    void Update() override { Record(Name() + ":Update"); }
};

class PublicLateUpdate : public Engine::Behaviour {
public:
    void LateUpdate() override { Record(Name() + ":LateUpdate"); }
};

class PrivateFixedUpdate : public Engine::Behaviour {
    void FixedUpdate() override { Record(Name() + ":FixedUpdate"); }
};

// Override nothing themselves: their bases do.
class InheritsUpdate : public UpdatesOnly {};
class InheritsLateUpdate : public PublicLateUpdate {};

TEST(FramePasses, AClassTakesPartInThePassesItOrABaseOverrides) {
    // Bits: 1 FixedUpdate, 2 Update, 4 LateUpdate.
    struct Case {
        const char* name;
        const Engine::ComponentType& type;
        unsigned passes;
    };
    const std::vector<Case> cases = {
        {"Plain", Engine::ComponentType::Of<Plain>(), 0u},
        {"UpdatesOnly", Engine::ComponentType::Of<UpdatesOnly>(), 2u},
        {"PublicLateUpdate", Engine::ComponentType::Of<PublicLateUpdate>(), 4u},
        {"PrivateFixedUpdate", Engine::ComponentType::Of<PrivateFixedUpdate>(), 1u},
        {"InheritsUpdate", Engine::ComponentType::Of<InheritsUpdate>(), 2u},
        {"InheritsLateUpdate", Engine::ComponentType::Of<InheritsLateUpdate>(), 4u},
        {"Recorder", Engine::ComponentType::Of<Recorder>(), 7u},
        {"Transform", Engine::ComponentType::Of<Engine::Transform>(), 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type.Passes(), c.passes) << c.name;
}

using FramePassLoop = EngineTest;

TEST_F(FramePassLoop, InheritedCallbacksAreCalledInCreationOrder) {
    MakeWith<InheritsLateUpdate>("L");
    MakeWith<Plain>("P");
    MakeWith<PrivateFixedUpdate>("F");
    MakeWith<InheritsUpdate>("U");
    MakeWith<Recorder>("R");
    TakeCalls();
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("R:Start", "F:FixedUpdate", "R:FixedUpdate", "U:Update", "R:Update",
                                         "L:LateUpdate", "R:LateUpdate"));
}

// Runs `onUpdate` from its Update.
class Meddler : public Engine::Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

TEST_F(FramePassLoop, APassFollowsWhatAnEarlierCallChangesAndDefersWhatItAdds) {
    auto* meddler = MakeWith<Meddler>("M");
    auto* disabled = MakeWith<Recorder>("Disabled");
    auto* reenabled = MakeWith<Recorder>("Reenabled");
    auto* destroyed = MakeWith<Recorder>("Destroyed");
    MakeWith<Recorder>("Kept");
    loop.Step(kFrame);
    reenabled->SetEnabled(false);
    TakeCalls();

    meddler->onUpdate = [&] {
        disabled->SetEnabled(false);
        // Started before: it runs again from its slot on, in this pass.
        reenabled->SetEnabled(true);
        GameObject::DestroyImmediate(destroyed->GameObject());
        for (int i = 0; i < 40; ++i) Make("Added" + std::to_string(i))->AddComponent<Recorder>();
        // Added and gone within the pass: never called.
        GameObject::DestroyImmediate(Make("Gone")->AddComponent<Recorder>()->GameObject());
        meddler->onUpdate = nullptr;
    };
    loop.Step(kFrame);
    std::vector<std::string> calls = TakeCalls();
    std::vector<std::string> updates;
    for (const std::string& call : calls) {
        if (call.ends_with(":Update") || call.ends_with(":LateUpdate")) updates.push_back(call);
    }
    // Those added (their slots appended, the lists grown, during the pass)
    // wait for their Start, at the next frame.
    EXPECT_THAT(updates, ElementsAre("Reenabled:Update", "Kept:Update", "Reenabled:LateUpdate", "Kept:LateUpdate"));

    disabled->SetEnabled(true);
    TakeCalls();
    loop.Step(kFrame);
    calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Disabled:Update"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Added39:Update"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Destroyed:Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Gone:Update"), 0);
}

// Notes its index in the pass's order, then runs `onUpdate`.
std::vector<int>& FramePassTestsOrder() {
    static std::vector<int> order;
    return order;
}
class FramePassTestsCounter : public Engine::Behaviour {
public:
    int index = 0;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        FramePassTestsOrder().push_back(index);
        if (onUpdate) onUpdate();
    }
};

// A pass long enough to fetch components ahead of the one it calls: what a call
// changes a few slots on is followed all the same, in the middle of the pass and
// in its last slots.
TEST_F(FramePassLoop, ALongPassCallsEachRunningComponentOnceInOrderAndFollowsChangesJustAhead) {
    constexpr int kCount = 17000;
    std::vector<FramePassTestsCounter*> counters;
    for (int i = 0; i < kCount; ++i) {
        counters.push_back(MakeWith<FramePassTestsCounter>("C"));
        counters.back()->index = i;
    }
    auto all = [&] {
        std::vector<int> order(kCount);
        for (int i = 0; i < kCount; ++i) order[static_cast<size_t>(i)] = i;
        return order;
    };
    FramePassTestsOrder().clear();
    loop.Step(kFrame);
    EXPECT_TRUE(FramePassTestsOrder() == all());

    // Each meddler disables the next slot, re-enables the one after, destroys
    // the third and deactivates the object of the 40th on.
    std::vector<int> gone;
    for (int meddler : {1000, kCount - 49, kCount - 5}) {
        const auto at = [&](int offset) { return counters[static_cast<size_t>(meddler + offset)]; };
        at(2)->SetEnabled(false);
        FramePassTestsCounter* disabled = at(1);
        FramePassTestsCounter* reenabled = at(2);
        Engine::GameObject* destroyed = at(3)->GameObject();
        Engine::GameObject* deactivated = meddler + 40 < kCount ? at(40)->GameObject() : nullptr;
        at(0)->onUpdate = [=] {
            disabled->SetEnabled(false);
            reenabled->SetEnabled(true);
            GameObject::DestroyImmediate(destroyed);
            if (deactivated != nullptr) deactivated->SetActive(false);
        };
        gone.push_back(meddler + 1);
        gone.push_back(meddler + 3);
        if (deactivated != nullptr) gone.push_back(meddler + 40);
    }
    std::vector<int> expected;
    for (int i : all()) {
        if (std::find(gone.begin(), gone.end(), i) == gone.end()) expected.push_back(i);
    }
    FramePassTestsOrder().clear();
    loop.Step(kFrame);
    const std::vector<int> order = FramePassTestsOrder();
    const auto differs = std::mismatch(order.begin(), order.end(), expected.begin(), expected.end());
    EXPECT_TRUE(order == expected) << "called " << order.size() << " of " << expected.size() << ", first difference at "
                                   << (differs.first - order.begin());
}

std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->Name());
    return names;
}

using SceneRoots = EngineTest;

TEST_F(SceneRoots, KeepTheirOrderAndPlacesAsRootsComeAndGo) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 12; ++i) roots.push_back(Make(std::to_string(i)));
    // Enough removals from the front and the middle that the gaps are closed
    // on the way.
    for (int i : {0, 1, 2, 4, 6, 7, 8}) GameObject::DestroyImmediate(roots[static_cast<size_t>(i)]);
    EXPECT_THAT(RootNames(), ElementsAre("3", "5", "9", "10", "11"));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().RootCount(), 5);
    EXPECT_EQ(roots[9]->Transform()->GetSiblingIndex(), 2);

    roots[11]->Transform()->SetAsFirstSibling();
    GameObject::DestroyImmediate(roots[5]);
    roots[3]->Transform()->SetParent(roots[10]->Transform());
    EXPECT_THAT(RootNames(), ElementsAre("11", "9", "10"));
    GameObject::DestroyImmediate(roots[9]);
    GameObject* last = Make("last");
    EXPECT_THAT(RootNames(), ElementsAre("11", "10", "last"));
    EXPECT_EQ(last->Transform()->GetSiblingIndex(), 2);
    roots[3]->Transform()->SetParent(nullptr);
    EXPECT_THAT(RootNames(), ElementsAre("11", "10", "last", "3"));
}

}  // namespace
