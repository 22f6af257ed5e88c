#pragma once
// Small fakes the shell's tests share: a settable server clock,
// a section provider that serves a held record and a feature-unlock tutorial queue.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/FeatureUnlocks.h"

namespace Brask::Tezra::ShellTests {

template <class T>
class HeldSection final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The queued and seen feature-unlock tutorials, held in memory.
class QueuedTutorials final : public Saga::IFeatureUnlockTutorialController {
public:
    using Feature = FeatureUnlock::FeatureUnlock;
    std::optional<Feature> TryGetQueuedTutorial() override {
        if (queue.empty()) return std::nullopt;
        return queue.front();
    }
    bool QueueTutorialForFeature(Feature feature) override {
        queue.push_back(feature);
        return true;
    }
    bool SetTutorialSeen(Feature feature) override {
        std::erase(queue, feature);
        seen.push_back(feature);
        return true;
    }
    bool IsTutorialQueuedForFeature(Feature feature) override {
        return std::find(queue.begin(), queue.end(), feature) != queue.end();
    }
    std::vector<Feature> queue, seen;
};

}  // namespace Brask::Tezra::ShellTests
