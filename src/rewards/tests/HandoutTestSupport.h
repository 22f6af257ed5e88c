#pragma once
// Shared pieces of the handout tests: a handout screen that records what it
// is asked and can act as the player while a reward is shown, rewards that
// record their consumption, a gacha controller that deals numbered cards, and
// a reward system over a real reward factory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/routines/Routine.h"
#include "rewards/factory/RewardFactory.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/gacha/GachaRewards.h"
#include "rewards/system/RewardSystem.h"
#include "rewards/tests/RewardTestSupport.h"

namespace HandoutTesting {

using namespace RewardTesting;
namespace Screens = Rewards::Screens;
namespace Gacha = Rewards::Gacha;

// What happened, in order, as short texts ("show", "hide", "consume:A", ...).
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(entries.begin(), entries.end(), entry));
    }
};

// A reward named by its data's "Identifier"; consuming it writes
// "consume:<tag>" and throws when the tag is "boom".
class TaggedReward final : public Rewards::BaseReward, public Rewards::IRewardConsumableBySystem {
public:
    TaggedReward(Kind type, int32_t amount, std::string tag, std::shared_ptr<Journal> journal)
        : BaseReward(type, amount, tag, "", "art"), m_tag(std::move(tag)), m_journal(std::move(journal)) {}

    RewardData ToDictionary() const override {
        RewardData data = BaseReward::ToDictionary();
        data.insert_or_assign("Identifier", Box(m_tag));
        return data;
    }
    void Consume(Rewards::RewardSourceInfoPtr info, std::function<void(RewardPtr, bool)>) override {
        m_journal->Add("consume:" + m_tag + "@" + Runtime::EnumToString(info->Source()) +
                       (info->Context().empty() ? "" : "/" + info->Context()) +
                       (info->Details().empty() ? "" : "#" + info->Details()));
        if (m_tag == "boom") throw Runtime::InvalidOperationException("the reward broke");
    }
    const std::string& Tag() const { return m_tag; }

private:
    std::string m_tag;
    std::shared_ptr<Journal> m_journal;
};

// Deals cards "card0", "card1", ... of the type asked (feathers for the
// feather bonus).
class NumberedGachaController final : public Screens::IGachaController {
public:
    explicit NumberedGachaController(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    Screens::GachaCard GenerateNewGachaRewardWithTier(Screens::GachaType, RewardSource) override {
        return {1, std::make_shared<TaggedReward>(Kind::HardCurrency, 5, "card" + std::to_string(m_next++), m_journal)};
    }
    std::vector<Screens::GachaCard> GenerateFeatherBonusGachaRewards(const std::string& bird, RewardSource) override {
        std::vector<Screens::GachaCard> cards;
        for (int i = 0; i < featherCards; ++i)
            cards.push_back(
                {0, std::make_shared<TaggedReward>(Kind::Feathers, 10, bird + std::to_string(i), m_journal)});
        return cards;
    }
    bool IsCostumeIdAvailableInAnyGacha(const ::Brask::Tezra::Costumes::CostumePartId&) override { return false; }
    int featherCards = 2;

private:
    std::shared_ptr<Journal> m_journal;
    int m_next = 0;
};

// Builds tagged rewards, and real chests for the chest types.
class HandoutInnerFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    HandoutInnerFactory(std::shared_ptr<Journal> journal, std::shared_ptr<Screens::IGachaController> gacha)
        : m_journal(std::move(journal)), m_gacha(std::move(gacha)) {}

    std::vector<RewardType> RewardTypes() override {
        return {Kind::HardCurrency, Kind::Feathers, Kind::PremiumGacha, Kind::FreeGacha, Kind::CustomGacha};
    }
    RewardPtr Create(RewardType type, int32_t amount, const RewardData& data, RewardSource,
                     Rewards::IRewardMultiplierProvider&, Rewards::IRewardFactory&) override {
        std::string tag;
        if (auto found = data.find("Identifier"); found != data.end()) tag = Rewards::ValueText(found->second);
        switch (type) {
            case Kind::PremiumGacha:
                return std::make_shared<Gacha::PremiumGachaReward>(amount, std::vector<int32_t>{10}, m_gacha, 4);
            case Kind::FreeGacha:
                return std::make_shared<Gacha::FreeGachaReward>(amount, std::vector<int32_t>{10}, m_gacha, 3);
            case Kind::CustomGacha:
                return std::make_shared<Gacha::FeatherBonusGachaReward>(tag, amount, std::vector<int32_t>{10}, m_gacha,
                                                                        2);
            default:
                if (tag == "none") return nullptr;
                return std::make_shared<TaggedReward>(type, amount, tag, m_journal);
        }
    }

private:
    std::shared_ptr<Journal> m_journal;
    std::shared_ptr<Screens::IGachaController> m_gacha;
};

// Opens and closes at once (the hide takes one frame); shows a reward in one
// frame. `whileShowing` runs as the player while a reward is shown; a chest
// with no other instruction gets its first card picked.
class FakeScreen final : public Screens::IRewardHandoutScreen {
public:
    explicit FakeScreen(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}

    bool IsOpen() const override { return open; }
    void Show() override {
        open = true;
        m_journal->Add("show");
    }
    Engine::Routine HideAfterTween() override {
        co_yield nullptr;
        open = false;
        m_journal->Add("hide");
    }
    void PrepareRenderQueue(int32_t renderQueue) override { renderQueues.push_back(renderQueue); }
    Engine::Routine VisualizeReward(RewardPtr reward, const Rewards::RewardCallbackData* callbackData) override {
        if (!open) throw Runtime::InvalidOperationException("Open the screen before trying to handout the flow!");
        m_journal->Add("show:" + reward->RewardName() + (callbackData ? "+callbacks" : ""));
        co_yield nullptr;
        if (whileShowing) {
            whileShowing(reward);
        } else if (auto* chest = dynamic_cast<Gacha::IGachaReward*>(reward.get())) {
            chest->OnUserPickCard(0);
        }
    }

    bool open = false;
    std::vector<int32_t> renderQueues;
    std::function<void(RewardPtr)> whileShowing;

private:
    std::shared_ptr<Journal> m_journal;
};

class FakeScreenProvider final : public Screens::IRewardHandoutScreenProvider {
public:
    explicit FakeScreenProvider(std::shared_ptr<FakeScreen> screen) : m_screen(std::move(screen)) {}
    Screens::IRewardHandoutScreen& GetOrSpawnRewardVisualizationScreen() override { return *m_screen; }

private:
    std::shared_ptr<FakeScreen> m_screen;
};

class SectionProvider final : public Rewards::RewardSystem::PersistentRewardDataProvider {
public:
    std::shared_ptr<Screens::PersistentRewardData> Value() const override { return data; }
    std::shared_ptr<Screens::PersistentRewardData> data = std::make_shared<Screens::PersistentRewardData>();
};

class NoFeatherBonus final : public Screens::IFeatherBonusController {
public:
    bool CanGiveFeatherBonusForCard(const Brask::Tezra::Cards::Card&) override { return give; }
    bool give = false;
};

// The quest report of a reward that counts for a quest: counts the reports, answers each with
// `failure` when one is set.
class HandoutQuests final : public Brask::Tezra::SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string, std::string, int32_t, Runtime::CancellationToken) override {
        ++reports;
        if (failure) return Runtime::FromException<void>(failure);
        return Runtime::CompletedTask();
    }
    std::exception_ptr failure;
    int reports = 0;
};

// A loop, the bus, and a registered reward system over a real factory.
class HandoutTest : public ::testing::Test {
protected:
    HandoutTest() {
        journal = std::make_shared<Journal>();
        gacha = std::make_shared<NumberedGachaController>(journal);
        screen = std::make_shared<FakeScreen>(journal);
        factory =
            std::make_shared<Rewards::RewardFactory>(std::make_shared<RecordingReplacementController>(),
                                                     std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>>{
                                                         std::make_shared<HandoutInnerFactory>(journal, gacha)});
        system = MakeSystem(section);
        ServiceLocator<Rewards::IRewardSystem>::SetService(system);
        ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(events);
    }
    ~HandoutTest() override {
        ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
        ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<Rewards::RewardSystem> MakeSystem(std::shared_ptr<SectionProvider> provider) {
        return std::make_shared<Rewards::RewardSystem>(provider, featherBonus, events, factory,
                                                       std::make_shared<FakeScreenProvider>(screen));
    }
    // The next start: a new reward system over what the device saved, registered in the old one's
    // place, with the journal emptied.
    void StartOver(std::vector<Runtime::Json::JsonValue> saved) {
        section = std::make_shared<SectionProvider>();
        section->data->UnclaimedRewards = std::move(saved);
        system = MakeSystem(section);
        ServiceLocator<Rewards::IRewardSystem>::SetService(system);
        journal->entries.clear();
    }

    RewardPtr Tagged(const std::string& tag, Kind type = Kind::HardCurrency, int32_t amount = 1) {
        return std::make_shared<TaggedReward>(type, amount, tag, journal);
    }
    static Rewards::RewardSourceInfoPtr Source(RewardSource source, std::string context = "") {
        return std::make_shared<Rewards::DefaultRewardSource>(source, "", std::move(context));
    }

    // Steps frames until the task has completed (at most `frames`).
    template <class T>
    void RunUntilDone(const Runtime::Task<T>& task, int frames = 100) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) loop.Step(0.1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(0.1);
    }
    Runtime::Task<void> Give(Rewards::RewardList rewards, RewardSource source = RewardSource::GiftReward,
                             Rewards::RewardCallbackData callbacks = {}, Rewards::RewardSourceInfoPtr info = nullptr) {
        return system->GiveRewardsAsync(std::move(rewards), source, std::move(callbacks), -1, std::move(info), true);
    }

    // The message of a faulted task's error (empty when it has not faulted);
    // reading it observes the error.
    template <class T>
    static std::string FaultOf(const Runtime::Task<T>& task) {
        if (!task.IsFaulted()) return {};
        try {
            std::rethrow_exception(task.Exception());
        } catch (const Runtime::AggregateException& error) {
            return Runtime::MessageOf(error.InnerExceptions().at(0));
        }
    }

    // The persisted entries: "<Identifier or type>@<RewardSource>".
    std::vector<std::string> Persisted() const { return PersistedIn(*section); }
    static std::vector<std::string> PersistedIn(const SectionProvider& provider) {
        std::vector<std::string> entries;
        for (const auto& json : provider.data->UnclaimedRewards) {
            RewardData data = Rewards::RewardDataJson::FromJson(json);
            auto id = data.find("Identifier");
            std::string name = id != data.end() && !Rewards::ValueText(id->second).empty()
                                   ? Rewards::ValueText(id->second)
                                   : Rewards::ValueText(data.at("RewardType"));
            entries.push_back(name + "@" + Rewards::ValueText(data.at("RewardSource")));
        }
        return entries;
    }
    // The journal's entries that start with `prefix`.
    std::vector<std::string> Entries(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : journal->entries)
            if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
        return found;
    }

    Engine::EngineLoop loop;
    LogCapture log;
    std::shared_ptr<Journal> journal;
    std::shared_ptr<NumberedGachaController> gacha;
    std::shared_ptr<FakeScreen> screen;
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<NoFeatherBonus> featherBonus = std::make_shared<NoFeatherBonus>();
    std::shared_ptr<SectionProvider> section = std::make_shared<SectionProvider>();
    std::shared_ptr<Rewards::RewardFactory> factory;
    std::shared_ptr<Rewards::RewardSystem> system;
};

}  // namespace HandoutTesting
