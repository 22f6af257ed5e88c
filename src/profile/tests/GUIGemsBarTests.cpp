/*
 * Runs a table of three operations against a gems bar and checks that each one switches it off
 * while its owner stays listed. Every case goes through the same steps: create, add an owner,
 * operate, check, destroy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "profile/info_bars/GUIGemsBar.h"

namespace {

using namespace Brask::Tezra;
using Profile::InfoBars::GUIGemsBar;

// The gems bar shows no amount in this edition: only an owner brings it in, and any of its
// operations switches it off again.
TEST(GemsBarTest, OnlyAnOwnerSwitchesItOnAndEachOperationSwitchesItOff) {
    // Must exist before the first object is created, and outlives all the cases.
    Engine::EngineLoop loop;
    struct Case {
        std::string name;
        std::function<void(GUIGemsBar&)> operation;
    };
    const std::vector<Case> cases = {
        {"particles", [](GUIGemsBar& bar) { bar.SendGemsParticles(Engine::Vector3(1, 1, 0), 5, 0.2f); }},
        {"get-more button", [](GUIGemsBar& bar) { bar.SetGetMoreButtonActive(true); }},
        {"amount", [](GUIGemsBar& bar) { bar.UpdateGems(10, 20, true); }},
    };
    for (const Case& c : cases) {
        // A fresh bar is needed for each case, since an operation leaves the previous one switched
        // off with an owner still listed.
        GUIGemsBar* bar = Engine::GameObject::Create("gems")->AddComponent<GUIGemsBar>();
        EXPECT_FALSE(bar->GameObject()->ActiveSelf()) << c.name << ": off when created";
        Engine::GameObject* owner = Engine::GameObject::Create("owner");
        bar->AddDependency(owner, false);
        EXPECT_TRUE(bar->GameObject()->ActiveSelf()) << c.name;
        c.operation(*bar);
        EXPECT_FALSE(bar->GameObject()->ActiveSelf()) << c.name;
        EXPECT_TRUE(bar->HasDependency(owner)) << c.name << ": the owner stays listed";
        // Destroyed at once, so no bar or owner carries over into the next case.
        Engine::Object::DestroyImmediate(bar->GameObject());
        Engine::Object::DestroyImmediate(owner);
    }
}

}  // namespace
