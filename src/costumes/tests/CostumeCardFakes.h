/*
 * Lets a test read back, as plain text lines, what a card screen did and in what order.
 * JournalCards hands its one journal to every card it makes, so the lines of several cards stand
 * together in call order and do not name their card. Calls that a card does not journal do nothing
 * or answer at once with a fixed value, so a screen runs on without real animation.
 */
#pragma once
// Fakes for the screens that deal the tower's big card: a card that journals what it is asked
// (with a star row inside it), its factory, a reward factory that records the hat rewards it is
// asked for, a recording audio poster and a service-locator slot that is cleared again.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/math/Vector.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardRecords.h"
#include "platform/widgets/CostumeStars.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Costumes::CardTesting {

namespace CardModels = GameServer::Common::Models;
using Rewards::RewardData;
using Rewards::RewardPtr;

// Sets the service for T while the object lives. The destructor sets null and does not restore an
// earlier service, so two slots of the same T must not overlap: when the first ends, the other is
// left without its service.
template <class T>
class CardLocatorSlot {
public:
    explicit CardLocatorSlot(std::shared_ptr<T> service) { ::ServiceLocator<T>::SetService(std::move(service)); }
    ~CardLocatorSlot() { ::ServiceLocator<T>::SetService(nullptr); }
    // A copy would clear the slot when it ended, while the original was still in use.
    CardLocatorSlot(const CardLocatorSlot&) = delete;
    CardLocatorSlot& operator=(const CardLocatorSlot&) = delete;
};

// A reward that only knows its type, amount and data.
class CardTestReward final : public Rewards::IReward {
public:
    CardTestReward(CardModels::Rewards::RewardType type, int32_t amount, RewardData data)
        : m_type(type), m_amount(amount), m_data(std::move(data)) {}
    CardModels::Rewards::RewardType RewardType() const override { return m_type; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return "hat"; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return {}; }
    // Returns the data exactly as the typed call gave it, so a test can check what the screen put
    // into the reward.
    RewardData ToDictionary() const override { return m_data; }

private:
    CardModels::Rewards::RewardType m_type;
    int32_t m_amount;
    RewardData m_data;
};

// Builds a card test reward of each typed call and nothing for a description.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> CardRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> RewardPtr {
        // Any other kind of call gets null, so a screen that builds rewards from descriptions
        // receives none here.
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) return nullptr;
        return std::make_shared<CardTestReward>(call.type, call.amount, call.data);
    };
    return factory;
}

// Journals each call as a short line; the duplicate replacement lasts its duration in game time.
class JournalCard final : public RezidEdUrereru::GUIMadnessCard {
public:
    JournalCard(Engine::Transform* parent, std::shared_ptr<std::vector<std::string>> journal)
        : m_object(Engine::GameObject::Create("card")), m_journal(std::move(journal)) {
        m_object->Transform()->SetParent(parent, false);
        Engine::GameObject* starObject = Engine::GameObject::Create("stars");
        starObject->Transform()->SetParent(m_object->Transform(), false);
        // The star row starts inactive, so a test that finds it active knows the code under test
        // switched it on.
        starObject->SetActive(false);
        m_stars = starObject->AddComponent<Platform::Widgets::CostumeStars>();
    }
    Engine::GameObject* GameObject() override { return m_object.Get(); }
    // Both buttons are null, so a screen given this card has to manage without them.
    Engine::GameObject* Button() override { return nullptr; }
    Engine::GameObject* ButtonA() override { return nullptr; }
    void Init(int32_t renderQueue, std::optional<Engine::Color> backColor) override {
        // Init with queue 3000 and a colour writes "init 3000 colour"; without a colour it writes
        // "init 3000". The colour's value is not recorded.
        Log("init " + std::to_string(renderQueue) + (backColor ? " colour" : ""));
    }
    void CaptureScale() override {
        const Engine::Vector3 scale = m_object->Transform()->LocalScale();
        // Only x is written, in tenths and cut to a whole number: a scale of 0.5 gives "capture
        // 5", 1 gives "capture 10" and 0.25 gives "capture 2".
        Log("capture " + std::to_string(static_cast<int>(scale.x * 10)));
    }
    void ResetAndShowBack() override { Log("back"); }
    void ScaleUpBack(float) override {}
    Engine::Routine Move(Engine::Transform*, float, std::function<void()>, bool, RezidEdUrereru::GachaCardContent,
                         CardModels::Rewards::RewardRarity) override {
        // Makes the method a coroutine that ends at once. The callback passed in is not called and
        // nothing is journaled.
        co_return;
    }
    Runtime::Task<void> MoveAsync(Engine::Transform*, float, std::function<void()>, bool,
                                  RezidEdUrereru::GachaCardContent, CardModels::Rewards::RewardRarity) override {
        // Already complete when returned; here too the callback is never called.
        return Runtime::CompletedTask();
    }
    void FlipCardFront() override {}
    void ShowFront() override { Log("front"); }
    void SpawnCardFrontForReward(int32_t, RewardPtr reward, bool,
                                 const Rewards::RewardDisplayContext& context) override {
        // Only the latest reward and context are kept, so a second spawn overwrites the first. The
        // context stays empty until a first spawn.
        front = reward;
        displayContext = context;
        Log("spawn");
    }
    void SetDuplicateTextActive(bool, const std::string&) override {}
    void AddToRenderQueue(int32_t) override {}
    void SetRenderQueue(int32_t) override {}
    Engine::Routine ReplaceDuplicateCostume(RewardPtr replacement, float duration) override {
        replacedWith = replacement;
        // The duration is cut to its first three characters: 0.5 is printed as "0.500000" and
        // gives "replace 0.5", while 12.5 would give "replace 12.".
        Log("replace " + std::to_string(duration).substr(0, 3));
        // The wait stands between the two journal lines, so a test can tell a replacement that has
        // begun from one that has finished.
        co_yield Engine::WaitForSeconds(duration);
        Log("replaced");
    }
    Runtime::Task<bool> ReplaceDuplicateCostumeAsync(RewardPtr, float, bool) override {
        // Unlike the routine above, this form journals nothing and leaves replacedWith unset.
        return Runtime::FromResult(false);
    }
    void HideRevealEffect() override {}
    void SetExtraFoodReward(Rewards::RewardPtr) override {}

    Platform::Widgets::CostumeStars* Stars() const { return m_stars.Get(); }

    RewardPtr front;
    RewardPtr replacedWith;
    std::optional<Rewards::RewardDisplayContext> displayContext;

private:
    // The journal is used without a null test, so a card made directly needs a real one.
    void Log(const std::string& line) { m_journal->push_back(line); }

    Engine::Ref<Engine::GameObject> m_object;
    Engine::Ref<Platform::Widgets::CostumeStars> m_stars;
    std::shared_ptr<std::vector<std::string>> m_journal;
};

class JournalCards final : public RezidEdUrereru::IGUIMadnessCardFactory {
public:
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> Create(Engine::Transform* parent) override {
        auto card = std::make_shared<JournalCard>(parent, journal);
        // Keeps a reference to every card in the order made, so a test can still inspect a card
        // after the screen has dropped it.
        made.push_back(card);
        return card;
    }
    // Exists from the start, so a test can hold the journal before the first card is made.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<JournalCard>> made;
};

// Records "<action> <event>" for every post: "post", "stop all", "ignore".
class CardRecordingAudio final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { posts.push_back("post " + eventName); }
    void PostEventAction(const std::string& eventName, Audio::AudioEventAction action) override {
        switch (action) {
            case Audio::AudioEventAction::Play:
                // The same text as PostEvent writes, so a test cannot tell the two ways of playing
                // an event apart.
                posts.push_back("post " + eventName);
                break;
            case Audio::AudioEventAction::StopAll:
                posts.push_back("stop all " + eventName);
                break;
            case Audio::AudioEventAction::Ignore:
                posts.push_back("ignore " + eventName);
                break;
            default:
                posts.push_back("other " + eventName);
                break;
        }
    }
    std::vector<std::string> posts;
};

}  // namespace Brask::Tezra::Costumes::CardTesting
