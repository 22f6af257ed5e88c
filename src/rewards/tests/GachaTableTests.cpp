/*
 * Drives the gacha card table through opening, picking, repicking and closing, and checks it
 * against cards that record what they are told. The fixture builds the table from bare engine
 * objects and hands it its services; Open then initialises it with a prepared chest, starts its
 * routine and runs past the opening, after which a test can press a card. Frames last 0.1 s, so
 * waits are measured as frame counts. The time scale and the service locator are shared state, so
 * changes to them are undone when a test ends.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScriptedInput.h"
#include "player/document/Wallet.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/ports/game/TimeScaleState.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/screens/gacha/GUIGachaRewardVisualization.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/tests/FakeGameData.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "rewards/ui/FeathersConfiguration.h"
#include "ui/testing/OperationFrames.h"

namespace {

using namespace HandoutTesting;
using GachaTable = Screens::GUIGachaRewardVisualization;
using Screens::GachaType;
namespace TableTower = ::Brask::Tezra::RezidEdUrereru;

// A card that records what the table did to it.
class TableCard final : public TableTower::GUIMadnessCard {
public:
    // The card starts inactive under the parent it is given. The button sits on a child object and
    // goes when the card's object is destroyed; the engine references then read null, while the
    // shared pointer a test holds stays usable.
    explicit TableCard(Engine::Transform* parent) : m_object(Engine::GameObject::Create("card")) {
        m_object->Transform()->SetParent(parent, false);
        m_object->SetActive(false);
        Engine::GameObject* button = Engine::GameObject::Create("button");
        button->Transform()->SetParent(m_object->Transform(), false);
        m_button = button->AddComponent<Brask::Tezra::UI::GUI::Button>();
    }
    Engine::GameObject* GameObject() override { return m_object.Get(); }
    Engine::GameObject* Button() override { return m_button.Get() != nullptr ? m_button->GameObject() : nullptr; }
    Engine::GameObject* ButtonA() override { return nullptr; }
    void Init(int32_t queue, std::optional<Engine::Color> color) override {
        renderQueue = queue;
        backColor = color;
    }
    void CaptureScale() override {}
    void ResetAndShowBack() override {}
    void ScaleUpBack(float) override {}
    // Both forms of the move record the same values and end without waiting, so a test need not
    // know which one the table uses. The card does not travel and the callback is not called: only
    // the target, the focus and the reward to show are kept.
    Engine::Routine Move(Engine::Transform* to, float, std::function<void()>, bool focus,
                         TableTower::GachaCardContent content, Models::Rewards::RewardRarity) override {
        target = to;
        inFocus = focus;
        front = content.Reward();
        co_return;
    }
    Runtime::Task<void> MoveAsync(Engine::Transform* to, float, std::function<void()>, bool focus,
                                  TableTower::GachaCardContent content, Models::Rewards::RewardRarity) override {
        target = to;
        inFocus = focus;
        front = content.Reward();
        return Runtime::CompletedTask();
    }
    void FlipCardFront() override {}
    void ShowFront() override {}
    void SpawnCardFrontForReward(int32_t, RewardPtr, bool, const Rewards::RewardDisplayContext&) override {}
    void SetDuplicateTextActive(bool, const std::string&) override {}
    void AddToRenderQueue(int32_t delta) override { renderQueue += delta; }
    void SetRenderQueue(int32_t queue) override { renderQueue = queue; }
    // The field stays null on a card that was never replaced, which tells a plain card from an
    // owned costume. Neither form takes any time, so time that passes around a replacement is the
    // table's own wait.
    Engine::Routine ReplaceDuplicateCostume(RewardPtr replacement, float) override {
        replaced = replacement;
        co_return;
    }
    Runtime::Task<bool> ReplaceDuplicateCostumeAsync(RewardPtr replacement, float, bool) override {
        replaced = replacement;
        return Runtime::FromResult(true);
    }
    void HideRevealEffect() override {}
    // Only the presence of food is kept; a null reward clears the flag again.
    void SetExtraFoodReward(Rewards::RewardPtr reward) override { food = reward != nullptr; }

    bool ButtonEnabled() const { return m_button.Get() != nullptr && m_button->IsEnabled(); }

    int32_t renderQueue = 0;
    std::optional<Engine::Color> backColor;
    Engine::Transform* target = nullptr;
    bool inFocus = false;
    bool food = false;
    RewardPtr front;
    RewardPtr replaced;

private:
    Engine::Ref<Engine::GameObject> m_object;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_button;
};

// Keeps the cards under their own type, since the recorded fields cannot be read through the
// GUIMadnessCard pointers the table holds. The list also keeps a card alive after the table has
// let go of it.
class TableCards final : public TableTower::IGUIMadnessCardFactory {
public:
    std::shared_ptr<TableTower::GUIMadnessCard> Create(Engine::Transform* parent) override {
        auto card = std::make_shared<TableCard>(parent);
        made.push_back(card);
        return card;
    }
    std::vector<std::shared_ptr<TableCard>> made;
};

// The time manager's part: a request sets the scale, the end gives back the one before.
class TableTimeScale final : public ::Brask::Tezra::Game::IHandoutTimeScaleState {
public:
    bool IsFastForward() const override { return false; }
    void RequestCardDealSpeedUp(float scale) override {
        // The old scale is noted for the first request only. With a scale of 1 and two requests
        // for 2, noting it again would store 2, and the end would leave the game running fast.
        if (!active) before = Engine::Time::TimeScale();
        active = true;
        requests.push_back(scale);
        Engine::Time::SetTimeScale(scale);
    }
    void EndCardDealSpeedUp() override {
        // A call is counted even when no speed-up is active, so ending twice shows in the count
        // although the scale is given back just once.
        ++ends;
        if (active) Engine::Time::SetTimeScale(before);
        active = false;
    }
    std::vector<float> requests;
    int ends = 0;
    bool active = false;
    float before = 1.0f;
};

class TableFood final : public Screens::IGachaOpeningFood {
public:
    RewardPtr FoodDrop() const override { return food; }
    RewardPtr food;
};

class TableFeatherColours final : public Rewards::UI::IFeatherBonusConfigurationProvider {
public:
    // Three clearly different colours show which one the table takes; the card backs are expected
    // to use the first, red.
    Rewards::UI::FeatherBonusConfiguration Get(const std::string& bird) override {
        return {bird, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    }
};

// The wallet is the real class, so the price of a repick can be read from its gems. Consumed
// feathers are ignored.
class TablePlayer final : public ::Brask::Tezra::Player::IRewardPlayerController {
public:
    std::shared_ptr<::Brask::Tezra::Player::IWallet> GetWallet() override { return wallet; }
    int32_t GetMaxCardLevel() override { return 1; }
    void ConsumeFeathers(int32_t, const std::string&, RewardSource, RewardType,
                         const std::optional<Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>&) override {}
    std::shared_ptr<::Brask::Tezra::Player::Wallet> wallet = std::make_shared<::Brask::Tezra::Player::Wallet>();
};

// Every card an owned hat that turns into black pearls.
class OwnedHats final : public Screens::IGachaController {
public:
    explicit OwnedHats(RewardPtr replacement) : m_replacement(std::move(replacement)) {}
    // The costume is new for a card, while the replacement is one shared object, so the test can
    // compare pointers.
    Screens::GachaCard GenerateNewGachaRewardWithTier(GachaType, RewardSource) override {
        auto costume = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
        costume->SetReplacementReward(m_replacement);
        return {3, costume};
    }
    std::vector<Screens::GachaCard> GenerateFeatherBonusGachaRewards(const std::string&, RewardSource) override {
        return {};
    }
    bool IsCostumeIdAvailableInAnyGacha(const ::Brask::Tezra::Costumes::CostumePartId&) override { return false; }

private:
    RewardPtr m_replacement;
};

// One clip of 0.6 s that plays once from the default state. It gives the deal a length, so a test
// can act while the cards are still being dealt.
constexpr const char* kTableDealController = R"({
  "clips": [{"name": "Deal", "length": 0.6, "loop": false}],
  "layers": [{"name": "Base Layer", "defaultState": "Deal", "states": [{"name": "Deal", "clip": "Deal"}]}]
})";

// A table with layouts for 2, 3 and 4 cards (each placed at x = 30 in its template), a box for
// the free and premium chests, a two-slot pile and the repick panel.
class GachaTableTest : public HandoutTest {
protected:
    // The fields declared further down are built before this body runs, so their values can be
    // changed here. Taps are ignored unless a test turns them on, and of the 100 gems one repick
    // at a cost of 10 leaves 90.
    GachaTableTest() {
        Engine::Templates::PrototypeText(R"({"name": "Box"})", "Test/GachaBox");
        data->gacha->NumberOfCards = {{"Free", 3}, {"Premium", 4}, {"BlackBox", 3}, {"Custom", 3}};
        data->gacha->ReactToTapWhenOpening = false;
        player->wallet->Gems = 100;

        Engine::GameObject* root = Engine::GameObject::Create("table");
        table = root->AddComponent<GachaTable>();
        // The smallest layout holds two cards, so a chest with a single reward left has none that
        // fits. The order of the transforms counts: index i is the place of card i.
        for (int32_t count : {2, 3, 4}) {
            Engine::GameObject* layout = Engine::GameObject::Create("layout" + std::to_string(count));
            layout->Transform()->SetLocalPosition(Engine::Vector3(30.0f, 0.0f, 0.0f));
            auto* container = layout->AddComponent<Screens::GachaCardContainer>();
            // The animator gets no controller here; the test that needs the deal to last sets one
            // itself.
            layout->AddComponent<Engine::Animator>();
            container->animator = layout->GetComponent<Engine::Animator>();
            for (int32_t i = 0; i < count; ++i) {
                container->normalCardTransforms.emplace_back(Child(layout, "normal" + std::to_string(i)));
                container->loweredCardTransforms.emplace_back(Child(layout, "lowered" + std::to_string(i)));
            }
            // Layouts start switched off, so an active container shows that the table has begun to
            // deal.
            layout->SetActive(false);
            table->m_cardContainerConfiguration.gachaCardContainers.push_back(
                {count, Engine::Ref<Screens::GachaCardContainer>(container)});
        }
        table->m_middleSlot = Child(root, "middle");
        table->m_gachaContainer = Child(root, "box")->GameObject();
        for (const char* slot : {"pile0", "pile1"}) table->pickedCardTransforms.emplace_back(Child(root, slot));
        panel = Child(root, "panel")->GameObject();
        panel->SetActive(false);
        table->m_repickButtonsParent = panel;
        // Black box and custom chests have no template here, so GachaBoxRoot stays null for them
        // and the cards are dealt without waiting for a box.
        table->m_gachaTemplates = {{GachaType::Free, "Test/GachaBox"}, {GachaType::Premium, "Test/GachaBox"}};
        table->SetServices(
            {cards, data, timeScale, std::make_shared<TableFeatherColours>(), nullptr, player, food, nullptr});
    }
    ~GachaTableTest() override {
        // One test destroys the table itself and sets the pointer to null, hence both checks. The
        // scale is static: a test that stopped the clock would otherwise leave it stopped for the
        // next one.
        if (table != nullptr && table->GameObject() != nullptr) Engine::Object::DestroyImmediate(table->GameObject());
        Engine::Time::SetTimeScale(1.0f);
    }

    static Engine::Transform* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child->Transform();
    }
    // Returns the chest under its own type, so a test can go on reading its content. The source
    // matters to the table as well, which compares it with the blocked repick sources.
    template <class Chest>
    std::shared_ptr<Chest> Prepared(std::shared_ptr<Chest> chest, RewardSource source = RewardSource::GachaShop) {
        EXPECT_TRUE(chest->PreVisualizeAsync(Source(source), {}).IsCompletedSuccessfully());
        return chest;
    }
    std::shared_ptr<Gacha::FreeGachaReward> FreeChest(int32_t cards = 3) {
        return Prepared(std::make_shared<Gacha::FreeGachaReward>(1, std::vector<int32_t>{10}, gacha, cards));
    }
    // Initialises the table with the chest and runs its routine past the opening.
    Runtime::Task<bool> Open(RewardPtr chest) {
        table->Initialize(nullptr, std::move(chest), 1000);
        Runtime::Task<bool> shown =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(table->Visualize()));
        // 13 frames are 1.3 s, longer than the 1.1 s of the box, so the cards are ready for a
        // pick. The task returned is still running and ends when the table closes.
        Frames(13);
        return shown;
    }
    // Looks up the recording card at a place in the table's current deal by comparing pointers,
    // and gives null past the end. The deal shrinks after a pick, for a free chest from three
    // cards to two, so an index can mean another card later; tests that need the first cards fetch
    // them before the press.
    std::shared_ptr<TableCard> Card(size_t index) const {
        for (const auto& made : cards->made) {
            if (table->GetCards().size() > index && table->GetCards()[index] == made) return made;
        }
        return nullptr;
    }
    // Needs a table that is initialised and not yet closed, because closing it sets the container
    // to null.
    Engine::Transform* Lowered(size_t slot) const {
        return table->CardContainer()->LoweredCardTransforms()[slot].Get();
    }

    std::shared_ptr<RewardTesting::FakeGameData> data = std::make_shared<RewardTesting::FakeGameData>();
    std::shared_ptr<TableCards> cards = std::make_shared<TableCards>();
    std::shared_ptr<TableTimeScale> timeScale = std::make_shared<TableTimeScale>();
    std::shared_ptr<TablePlayer> player = std::make_shared<TablePlayer>();
    std::shared_ptr<TableFood> food = std::make_shared<TableFood>();
    GachaTable* table = nullptr;
    Engine::GameObject* panel = nullptr;
};

TEST_F(GachaTableTest, AFreeChestTurnsThePickedCardInTheMiddleAndTheOthersBelowInSlotOrder) {
    food->food = Tagged("apples", Kind::Food, 2);
    auto chest = FreeChest();
    Runtime::Task<bool> shown = Open(chest);
    ASSERT_NE(table->GachaBoxRoot(), nullptr);
    ASSERT_EQ(table->GetCards().size(), 3u);
    EXPECT_TRUE(table->CardContainer()->GameObject()->ActiveSelf()) << "dealt after the box opened";
    EXPECT_FLOAT_EQ(table->CardContainer()->Transform()->LocalPosition().x, 0.0f) << "three cards lie at the origin";
    std::vector<std::shared_ptr<TableCard>> dealt = {Card(0), Card(1), Card(2)};
    // 1000 is the base that Open passes to Initialize; the card's own offsets are added to it.
    EXPECT_EQ(dealt[2]->renderQueue, 1000 + 14 + 100);

    auto operation = table->OnCardPressed(1);
    Frames(2);
    EXPECT_EQ(dealt[1]->target, table->m_middleSlot.Get());
    EXPECT_TRUE(dealt[1]->inFocus);
    EXPECT_EQ(dealt[1]->front, chest->ConsumedContent().back().second);
    EXPECT_TRUE(dealt[1]->food);
    ASSERT_EQ(chest->Content().size(), 2u);
    // The content now holds just the two rewards not picked, and they go to the remaining cards in
    // order: Content()[0] to card 0 and Content()[1] to card 2. The cards keep their own slots, so
    // card 2 goes to lowered slot 2 and slot 1, where the picked card lay, stays free.
    EXPECT_EQ(dealt[0]->front, chest->Content()[0].second);
    EXPECT_EQ(dealt[0]->target, Lowered(0));
    EXPECT_EQ(dealt[2]->front, chest->Content()[1].second);
    EXPECT_EQ(dealt[2]->target, Lowered(2));
    EXPECT_FALSE(dealt[0]->inFocus || dealt[0]->food || dealt[2]->food);
    EXPECT_FALSE(table->GachaBoxRoot()->ActiveSelf());
    EXPECT_FALSE(operation->HasFinished()) << "the layer stays blocked while the cards turn";

    // Repicks are allowed: the picked card goes onto the pile, the two rewards left lie face up.
    Frames(28);
    // 30 frames, or 3 s, have passed since the press, which is more than the 2.5 s of the turn.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(dealt[1]->GameObject()->Transform()->Parent(), table->pickedCardTransforms[0].Get());
    EXPECT_EQ(dealt[1]->renderQueue, 1000 + 10);
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_EQ(table->GetCards().size(), 2u);
    EXPECT_EQ(Card(0)->front, chest->Content()[0].second);
    EXPECT_EQ(Card(1)->front, chest->Content()[1].second);
    // The rewards left are only shown at this point; an enabled button would allow a further pick
    // without paying for a repick.
    EXPECT_FALSE(Card(0)->ButtonEnabled() || Card(1)->ButtonEnabled());
    EXPECT_FALSE(shown.IsCompleted()) << "the player leaves through the close button";

    table->OnCloseButtonPressed();
    Frames(1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(table->CardContainer(), nullptr);
    EXPECT_FALSE(dealt[1]->GameObject()) << "the pile is cleared at the reset";
}

TEST_F(GachaTableTest, ARepickShowsNoFoodAndFewerRewardsThanTheSmallestLayoutEndTheTable) {
    food->food = Tagged("apples", Kind::Food, 2);
    auto chest = FreeChest();
    Runtime::Task<bool> shown = Open(chest);
    table->OnCardPressed(0);
    Frames(30);
    ASSERT_TRUE(panel->ActiveSelf());

    // The repick takes 10 of the 100 gems, hides the panel and deals the two remaining rewards
    // again.
    auto repick = table->OnRepickButtonPressed();
    Frames(5);
    ASSERT_TRUE(repick->HasFinished());
    EXPECT_EQ(player->wallet->Gems, 90);
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_EQ(table->GetCards().size(), 2u) << "the two rewards left, face down";
    // The card is fetched before the press, since the deal changes once a card is picked.
    std::shared_ptr<TableCard> second = Card(1);
    table->OnCardPressed(1);
    Frames(1);
    EXPECT_FALSE(second->food) << "the food shows on the first pick only";
    ASSERT_EQ(chest->Content().size(), 1u);

    // One reward is left, the smallest layout deals two: the table ends instead of dealing past it.
    Frames(35);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "fewer rewards than the smallest card table"));
}

TEST_F(GachaTableTest, BlackBoxAndFeatherBonusChestsOpenWithoutABoxAndAFeatherBonusTintsItsCards) {
    struct Case {
        GachaType type;
        RewardPtr chest;
    };
    auto blackBox = Prepared(std::make_shared<Gacha::BlackBoxReward>(1, std::vector<int32_t>{10}, gacha, 3));
    auto feathers =
        Prepared(std::make_shared<Gacha::FeatherBonusGachaReward>("Zipp", 1, std::vector<int32_t>{10}, gacha, 3),
                 RewardSource::FeatherBonus);
    // Both chests use the same table, so closing it at the end of the first round also has to
    // leave it ready for the next Initialize.
    for (const Case& entry : {Case{GachaType::BlackBox, blackBox}, Case{GachaType::Custom, feathers}}) {
        SCOPED_TRACE(Runtime::EnumToString(entry.type));
        cards->made.clear();
        table->Initialize(nullptr, entry.chest, 1000);
        EXPECT_EQ(table->GachaBoxRoot(), nullptr);
        ASSERT_EQ(table->GetCards().size(), 3u);
        const bool tinted = entry.type == GachaType::Custom;
        EXPECT_EQ(Card(0)->backColor.has_value(), tinted);
        if (tinted) {
            EXPECT_EQ(*Card(0)->backColor, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
        // No box to watch open: the deal shows at once, not after the box's 1.1 s.
        Runtime::Task<bool> shown =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(table->Visualize()));
        Frames(2);
        EXPECT_TRUE(table->CardContainer()->GameObject()->ActiveSelf());
        table->OnCloseButtonPressed();
        Frames(1);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
    }
}

TEST_F(GachaTableTest, FourCardsShiftTheLayoutByTwoHundred) {
    auto chest = Prepared(std::make_shared<Gacha::PremiumGachaReward>(1, std::vector<int32_t>{10}, gacha, 4));
    table->Initialize(nullptr, chest, 1000);
    ASSERT_EQ(table->GetCards().size(), 4u);
    // The template stands at 30 and four cards add 200, which gives 230. Three cards end at 0 from
    // the same 30, so the position depends on the number of cards. Initialize alone sets it,
    // before a frame has run.
    EXPECT_FLOAT_EQ(table->CardContainer()->Transform()->LocalPosition().x, 230.0f);
}

TEST_F(GachaTableTest, AnOwnedHatAddsASecondOfRealTimeBeforeThePause) {
    RewardPtr pearls = Tagged("pearls", Kind::BlackPearl, 25);
    // Without repicks the table closes by itself after the turn, so the second run can open the
    // same table again.
    data->tweak->AllowGachaCardRepick = false;
    // Frames of 0.1 s until the turn-over lets the layer go.
    auto framesToTurn = [&](std::shared_ptr<Screens::IGachaController> controller) {
        Open(Prepared(std::make_shared<Gacha::FreeGachaReward>(1, std::vector<int32_t>{10}, controller, 3)));
        std::shared_ptr<TableCard> picked = Card(0);
        auto operation = table->OnCardPressed(0);
        int frames = 0;
        // The limit of 100 frames keeps a turn that does not end from hanging the test.
        Brask::Tezra::UI::Testing::FramesUntilFinished(*operation, 100, [&] {
            Frames(1);
            ++frames;
        });
        Frames(2);
        return std::make_pair(frames, picked->replaced);
    };
    const auto [plain, none] = framesToTurn(gacha);
    const auto [owned, replacement] = framesToTurn(std::make_shared<OwnedHats>(pearls));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(replacement, pearls);
    EXPECT_GE(plain, 25) << "2.5 s of game time";
    // Ten frames of 0.1 s are the extra second. Comparing two runs leaves the length of the turn
    // itself out of this check.
    EXPECT_EQ(owned - plain, 10);
}

TEST_F(GachaTableTest, WithoutRepicksTheTableClosesByItselfAfterTheTurn) {
    struct Case {
        const char* name;
        bool allowed;
        std::vector<RewardSource> blocked;
        bool closes;
    };
    // FreeChest prepares its chest with GachaShop as the source. Blocking FreeGacha therefore
    // changes nothing, although the chest is a free one: the source decides, not the type of
    // chest.
    for (const Case& entry :
         {Case{"repicks off", false, {}, true}, Case{"source blocked", true, {RewardSource::GachaShop}, true},
          Case{"other source blocked", true, {RewardSource::FreeGacha}, false}}) {
        SCOPED_TRACE(entry.name);
        data->tweak->AllowGachaCardRepick = entry.allowed;
        data->tweak->BlockedGachaRepickSources = entry.blocked;
        Runtime::Task<bool> shown = Open(FreeChest());
        table->OnCardPressed(2);
        Frames(30);
        EXPECT_EQ(shown.IsCompleted(), entry.closes);
        EXPECT_EQ(panel->ActiveSelf(), !entry.closes);
        // The case that shows the panel waits for the player, so it is closed by hand before the
        // next round initialises the same table.
        if (!shown.IsCompleted()) table->OnCloseButtonPressed();
        Frames(2);
    }
}

TEST_F(GachaTableTest, TheBackKeyClosesTheTableOnlyWhileTheRepickPanelShows) {
    Runtime::Task<bool> shown = Open(FreeChest());
    // This key press comes before a pick and the next one while the cards turn. Both must be
    // dropped and not kept for later, as the table is still open 3 s after them; the third meets
    // the panel and closes the table.
    events->Send(::Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs{});
    table->OnCardPressed(0);
    events->Send(::Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs{});
    Frames(30);
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_TRUE(panel->ActiveSelf());
    events->Send(::Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs{});
    Frames(1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(GachaTableTest, WhenTapsCountTheTurnOverWaitsInRealTimeAndMarksTheCardsTurnedAtOnce) {
    data->gacha->ReactToTapWhenOpening = true;
    auto chest = FreeChest();
    Open(chest);
    std::vector<std::shared_ptr<TableCard>> dealt = {Card(0), Card(1), Card(2)};
    // The game's clock stands still: only real-time waits can end.
    Engine::Time::SetTimeScale(0.0f);
    auto operation = table->OnCardPressed(2);
    // The selection is marked inside the press itself, before a frame has run.
    EXPECT_TRUE(table->GetIsSelect());
    Frames(2);
    EXPECT_EQ(dealt[2]->target, table->m_middleSlot.Get());
    // The last card is the picked one, so the two rewards left belong to cards 0 and 1 in the
    // order of the content.
    EXPECT_EQ(dealt[0]->front, chest->Content()[0].second);
    EXPECT_EQ(dealt[1]->target, Lowered(1));
    // With the two frames above this makes 3 s of real time, past the wait of 2.5 s. A wait in
    // game time could not end at a scale of 0.
    Frames(28);
    EXPECT_TRUE(operation->HasFinished()) << "2.5 s of real time without a tap";
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(GachaTableTest, ATapWhileTheBoxOpensDoublesTheScaleUntilTheDealEndsOrTheTableGoes) {
    data->gacha->ReactToTapWhenOpening = true;
    Engine::ScriptedInput input;
    enum class End { Dealt, Hidden, Destroyed };
    // Destroyed has to stay the last round, because it sets the table pointer to null. The other
    // two rounds leave a closed table that can be initialised again.
    for (End end : {End::Dealt, End::Hidden, End::Destroyed}) {
        SCOPED_TRACE(end == End::Dealt    ? "dealt to the end"
                     : end == End::Hidden ? "hidden mid-deal"
                                          : "closed mid-deal");
        timeScale->requests.clear();
        timeScale->ends = 0;
        table->Initialize(nullptr, FreeChest(), 1000);
        // The container exists only after Initialize, so the controller is set here, before
        // Visualize starts the deal that uses it.
        table->CardContainer()->Animator()->SetController(
            Engine::RuntimeAnimatorController::Parse(kTableDealController, "Deal"));
        Runtime::Task<bool> shown =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(table->Visualize()));
        Frames(2);
        input.Tap(Engine::ScriptedInput::NextFrame(), Engine::Vector2(10.0f, 10.0f));
        Frames(2);
        // One tap makes exactly one request, although another frame has run since the tap.
        ASSERT_EQ(timeScale->requests, std::vector<float>{2.0f});
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.0f);
        // Now 13 frames, or 1.3 s, have run: the box with its 1.1 s is done, while the deal's clip
        // of 0.6 s is still playing.
        Frames(9);
        ASSERT_TRUE(table->CardContainer()->GameObject()->ActiveSelf()) << "the deal has begun";
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.0f) << "the deal runs fast too";
        if (end == End::Destroyed) {
            // No frame runs after this, so the table has to give the scale back while it is being
            // destroyed.
            Engine::Object::DestroyImmediate(table->GameObject());
            table = nullptr;
        } else if (end == End::Hidden) {
            // The screen switches the table off: its routines end with it.
            table->GameObject()->SetActive(false);
            Frames(5);
        } else {
            // At double scale five frames are 1 s of game time, enough for the clip of 0.6 s to
            // end.
            Frames(5);
        }
        EXPECT_EQ(timeScale->ends, 1);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        if (table != nullptr) {
            // A hidden table is switched on again so that it can be closed like a dealt one; for
            // the dealt table this changes nothing.
            table->GameObject()->SetActive(true);
            table->OnCloseButtonPressed();
            Frames(1);
            EXPECT_TRUE(shown.IsCompletedSuccessfully());
        }
    }
}

// The application binds the table's food through the service locator: the gacha controller
// answers the food of the chest being opened.
TEST_F(GachaTableTest, TheFirstCardShowsTheFoodTheGachaControllerHolds) {
    // The locator is cleared in a destructor because a failing ASSERT leaves the test early, and
    // the controller would then stay bound for later tests.
    struct Bound {
        ~Bound() { ::ServiceLocator<Screens::IGachaOpeningFood>::SetService(nullptr); }
    } bound;
    auto controller =
        std::make_shared<::Brask::Tezra::Gachas::GachaController>(::Brask::Tezra::Gachas::GachaControllerServices{});
    controller->SetFoodDrop(Tagged("apples", Kind::Food, 2));
    ::ServiceLocator<Screens::IGachaOpeningFood>::SetService(controller);
    // The services are those of the fixture except for the food, which is null here, so the table
    // has to get it through the service locator.
    table->SetServices(
        {cards, data, timeScale, std::make_shared<TableFeatherColours>(), nullptr, player, nullptr, nullptr});

    Runtime::Task<bool> shown = Open(FreeChest());
    std::shared_ptr<TableCard> first = Card(0);
    ASSERT_NE(first, nullptr);
    table->OnCardPressed(0);
    Frames(2);
    EXPECT_TRUE(first->food) << "the controller's food drop shows on the first pick";
}

}  // namespace
