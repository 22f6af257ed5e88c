/*
 * Builds a real quests controller over in-memory data that holds a single fake quest.
 * Configuration, factory and availability provider must agree on the type string "Fake" for the
 * quest to be found. Its completion lives in one shared bool that the test flips from outside.
 */
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "shell/map_menu/tests/MapMenuFakes.h"

namespace Brask::Tezra::StartScreen::MapMenuTesting {

namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

struct QuestsData final : Commons::Persistence::IPersistentDataProvider<Saga::SagaQuestsPersistentData> {
    std::shared_ptr<Saga::SagaQuestsPersistentData> value = std::make_shared<Saga::SagaQuestsPersistentData>();
    std::shared_ptr<Saga::SagaQuestsPersistentData> Value() const override { return value; }
};

struct Factory final : Saga::Quests::ISagaQuestFactory {
    std::shared_ptr<bool> completed;
    int32_t chapter = 1;
    bool CanCreate(const std::string& type) const override { return type == "Fake"; }
    // Each call returns a new quest over the same flag, so flipping the flag also changes quests
    // handed out earlier.
    std::shared_ptr<Saga::Quests::ISagaQuest> Create() override {
        auto quest = std::make_shared<Quest>(completed);
        quest->SetChapter(chapter);
        return quest;
    }
};

struct Available final : Saga::Quests::ISagaQuestAvailabilityProvider {
    bool CanProvideAvailability(const std::string& type) const override { return type == "Fake"; }
    bool IsAvailable() override { return true; }
};

}  // namespace

// The completed flag has its default value before this body runs, so the factory always receives a
// valid pointer.
Quests::Quests(int32_t chapter) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<Saga::SagaQuestsConfiguration>>();
    configuration->value.IsEnabled = true;
    Saga::Quests::Configuration::SagaChapterQuestsConfiguration chapterQuests;
    chapterQuests.ChapterId = chapter;
    Saga::Quests::Configuration::SagaQuestConfiguration quest;
    quest.Type = "Fake";
    quest.TargetAmount = 1;
    chapterQuests.MainQuest = quest;
    configuration->value.Chapters.push_back(chapterQuests);
    auto factory = std::make_shared<Factory>();
    factory->completed = completed;
    factory->chapter = chapter;
    Saga::Quests::SagaQuestsController::Services services;
    services.Configuration = configuration;
    services.Data = std::make_shared<QuestsData>();
    services.Factories = {factory};
    // The provider claims only "Fake" and always reports it available, so completion alone decides
    // whether the quest is open.
    services.AvailabilityProviders = {std::make_shared<Available>()};
    controller = std::make_shared<Saga::Quests::SagaQuestsController>(std::move(services));
}

}  // namespace Brask::Tezra::StartScreen::MapMenuTesting
