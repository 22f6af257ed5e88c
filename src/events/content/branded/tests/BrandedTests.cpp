// The branded campaign's image providers and popups.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "engine/Application.h"
#include "engine/rendering/TextureSprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "events/content/branded/AssetProviders.h"
#include "events/content/branded/BrandedPopups.h"
#include "game/ports/profile_screens/OutOfEnergyPopup.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Branded::Testing {
namespace {

using BrandedTestsMap = std::unordered_map<std::string, std::string>;

// Answers inside the DownloadAssets call itself, so a test can check the result on its next line
// without waiting. A test sets either downloaded or error beforehand, and one call runs exactly
// one of the two callbacks.
class BrandedTestsCloud final : public Platform::ICloudAssetLoader {
public:
    // Reports no file as cached, so a path that the manager gives out has to come from the
    // download's answer.
    std::optional<std::string> GetCachedAssetPath(const std::string&) override { return std::nullopt; }
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>& names,
                        std::function<void(const std::unordered_map<std::string, std::string>&)> onSuccess,
                        std::function<void(const Platform::CloudAssetError&)> onError,
                        std::function<void(float)>) override {
        // Recorded before the answer and replaced on each call, so it holds the names of the
        // latest request, failed ones included.
        requested = names;
        // An error that is set wins over downloaded and stays in force for later calls until a
        // test clears it.
        if (error) onError(*error);
        else onSuccess(downloaded);
    }
    std::vector<std::string> requested;
    BrandedTestsMap downloaded;
    std::optional<Platform::CloudAssetError> error;
};

// A PNG of the given size written to a file of the test's own folder.
std::string BrandedTestsWritePng(const std::string& name, int32_t side) {
    // The process id keeps test processes that run side by side out of each other's files. Within
    // one process the same name gives the same path, so a second call overwrites the first image;
    // the reload test relies on that.
    const auto folder = std::filesystem::temp_directory_path() / ("branded-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::Texture2D texture(side, side);
    // One colour for each pixel: a side of 4 needs 16 entries.
    texture.SetPixels(std::vector<Engine::Color>(static_cast<size_t>(side * side), Engine::Color{1, 0, 0, 1}));
    const std::vector<uint8_t> bytes = Engine::ImageEncoding::EncodeToPNG(texture);
    const std::string path = (folder / name).string();
    // The stream is a temporary that closes at the end of this statement, so the whole PNG is on
    // disk before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Three assets name two different files, so the request must hold two names, and both assets of
// banner.png must resolve to the one downloaded path.
TEST(AdAssetManager, DownloadsEachFileOnceAndGivesEveryAssetOfAFileItsPath) {
    auto cloud = std::make_shared<BrandedTestsCloud>();
    cloud->downloaded = {{"banner.png", "/cache/banner.png"}};
    AdAssetManager manager(cloud);
    std::vector<bool> done;
    // Maps an asset's name to the file that holds it; the lookups below use the asset's name, the
    // request the file's.
    const BrandedTestsMap assets{{"Header", "banner.png"}, {"Footer", "banner.png"}, {"Card", "card.png"}};
    manager.DownloadAssets(&assets, [&](bool ok) { done.push_back(ok); });
    EXPECT_EQ(cloud->requested.size(), 2u);
    EXPECT_EQ(manager.GetAssetPath("Header"), "/cache/banner.png");
    EXPECT_EQ(manager.GetAssetPath("Footer"), "/cache/banner.png");
    // The answer left card.png out. The asset then has an empty path, although the download as a
    // whole still reported true.
    EXPECT_EQ(manager.GetAssetPath("Card"), "");

    // The error carries the names of the files that were not found, and the logged message is
    // expected to list them.
    cloud->error = Platform::CloudAssetError{Platform::CloudAssetErrorCode::AssetNotFound, {"card.png"}};
    {
        // The expectation lives only in this block, so it covers the failing download and not the
        // call with a null map after it.
        TestSupport::ExpectLoggedErrors expected("AdsAssetManager: missing assets card.png");
        manager.DownloadAssets(&assets, [&](bool ok) { done.push_back(ok); });
    }
    // A null asset map is answered through the callback too, with false; it gives the third entry
    // of done.
    manager.DownloadAssets(nullptr, [&](bool ok) { done.push_back(ok); });
    EXPECT_EQ(done, (std::vector<bool>{true, false, false}));
}

// The image's width tells which version of the file was read: 4 for the first one, 8 for the one
// written over it.
TEST(AdAssetManager, KeepsImagesWeaklyAndReadsACollectedOneAgainFromItsFile) {
    EngineTests::LogCapture log;
    auto cloud = std::make_shared<BrandedTestsCloud>();
    const std::string path = BrandedTestsWritePng("banner.png", 4);
    // This file exists and has a path, so the lookup succeeds and only the decoding can fail.
    std::ofstream(path + ".bad") << "not an image";
    cloud->downloaded = {{"banner.png", path}, {"bad.png", path + ".bad"}};
    AdAssetManager manager(cloud);
    const BrandedTestsMap assets{{"Banner", "banner.png"}, {"Broken", "bad.png"}};
    // No completion callback is given here; the manager has to accept that.
    manager.DownloadAssets(&assets, nullptr);

    // The test holds the strong reference. The manager keeps only a weak one, so the next lookup
    // returns the same object just because this pointer is still alive.
    std::shared_ptr<Engine::Texture2D> first = manager.GetTexture("Banner");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 4);
    EXPECT_EQ(manager.GetTexture("Banner"), first);  // alive: the cached one
    auto sprite = std::static_pointer_cast<Engine::TextureSprite>(manager.GetSprite("Banner"));
    ASSERT_TRUE(sprite);
    // The sprite is built on the cached texture, not on a second decoded copy, and its pivot of
    // 0.5 on both axes is the centre.
    EXPECT_EQ(sprite->Texture(), first);
    EXPECT_FLOAT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->Pivot().y, 0.5f);

    // The sprite refers to the same texture, so both pointers are dropped before the file changes.
    // A texture still alive would come back from the cache with its old width of 4.
    sprite.reset();
    first.reset();
    BrandedTestsWritePng("banner.png", 8);  // collected: the file is read again
    std::shared_ptr<Engine::Texture2D> again = manager.GetTexture("Banner");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Width(), 8);

    // Three ways to get no texture: a file that cannot be decoded, which also logs a warning, a
    // name outside the asset map, and an empty name.
    EXPECT_EQ(manager.GetTexture("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "could not be decoded"));
    EXPECT_EQ(manager.GetTexture("Unknown"), nullptr);
    EXPECT_EQ(manager.GetTexture(""), nullptr);
    EXPECT_EQ(ResourcesAssetProvider().GetTexture("Banner"), nullptr);  // not prepared: none
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// Stands in for the opener of the out-of-energy popup. It records the free-refill flag of each
// call and returns an operation that stays unfinished until the test marks it, which plays the
// part of the popup's exit.
class BrandedTestsEnergy final : public Profile::IOutOfEnergyPopupOpener {
public:
    std::shared_ptr<UI::UIOperation> OpenOutOfEnergyPopup(bool freeRefillEnabled) override {
        opened.push_back(freeRefillEnabled);
        return exited;
    }
    std::vector<bool> opened;
    // Every call returns this one operation, so once it is finished, later calls would get a
    // finished one.
    std::shared_ptr<UI::AsyncOperation> exited = std::make_shared<UI::AsyncOperation>();
};

class BrandedPopupsTest : public EngineTests::EngineTest {
protected:
    // The list of opened URLs belongs to the application and not to a test, so it is emptied
    // before and after each test to keep the tests independent.
    BrandedPopupsTest() { Engine::Application::ClearOpenedURLs(); }
    ~BrandedPopupsTest() override { Engine::Application::ClearOpenedURLs(); }

    // Makes a game object of the given name and returns the new component on it, ready to be wired
    // into a popup's scene field.
    template <class T>
    T* Field(const char* name) {
        return Make(name)->AddComponent<T>();
    }

    // Declared before the stack because members are initialised in this order and the stack's
    // initialiser uses it.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The callback yields no transform, so the stack has no parent to offer its popups.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

// Fills a popup's fields in place of a loaded scene. SceneFields calls it with the name and a
// reference for each field, and the field's type picks the overload.
struct BrandedTestsPayOffWire {
    Engine::Widgets::Texture* background;
    UI::GUI::Button* gfx;
    // Checks the name, so any other texture field stays as it was.
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Texture>& field) {
        if (std::string(name) == "m_backgroundTexture") field = background;
    }
    // Ignores the name: every button field the popup visits gets the same button.
    void operator()(const char*, Engine::Ref<UI::GUI::Button>& field) { field = gfx; }
    // Takes the field types that the test does not care about. The overloads above win for their
    // exact types because a plain function is preferred to an equally good template.
    template <class U>
    void operator()(const char*, U&) {}
};

// Each case uses a new popup, and the expected list covers both presses together. Only the https
// link is opened; a link with another scheme and an empty one open nothing.
TEST_F(BrandedPopupsTest, ThePayOffShowsAFaintBackgroundWithoutTileAndOpensItsLinkOnlyOnce) {
    struct Case {
        const char* url;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{"https://brand.example/offer", {"https://brand.example/offer"}},
                          Case{"javascript:alert(1)", {}}, Case{"", {}}}) {
        SCOPED_TRACE(c.url);
        Engine::Application::ClearOpenedURLs();
        auto* popup = MakeWith<GUIBrandedPayOffPopup>("PayOff");
        BrandedTestsPayOffWire wire{Field<Engine::Widgets::Texture>("Background"), Field<UI::GUI::Button>("Gfx")};
        // The fields are wired before Init so that Init already finds the background whose alpha
        // is checked below.
        GUIBrandedPayOffPopup::SceneFields(wire, *popup);
        auto context = std::make_shared<GUIBrandedPayOffPopup::InitContext>();
        // Only the link is set on the data, which leaves the popup without a tile image and leads
        // to the faint background.
        context->Data = std::make_shared<UI::CustomisedPopupData>();
        context->Data->url = c.url;
        popup->SetUICoordinator(coordinator);
        popup->Init(context, *stack);
        EXPECT_FLOAT_EQ(wire.background->Alpha(), GUIBrandedPayOffPopup::kUntiledBackgroundAlpha);

        // The second press would add a second URL if the popup did not remember the first. Both
        // presses return a finished operation, so nothing waits on them.
        for (int press = 0; press < 2; ++press) EXPECT_TRUE(popup->OnPayOffGFXPressed()->HasFinished());
        // True in all three cases: it tells that the banner was pressed, not that a link was
        // opened.
        EXPECT_TRUE(popup->BannerClicked());
        EXPECT_EQ(Engine::Application::OpenedURLs(), c.opened);
    }
}

// Tells the two buttons apart by name, since the test checks which of them becomes the back
// button. The play area is given to any game object field.
struct BrandedTestsEventWire {
    UI::GUI::Button* play;
    UI::GUI::Button* optionalBack;
    Engine::GameObject* playArea;
    void operator()(const char* name, Engine::Ref<UI::GUI::Button>& field) {
        const std::string n = name;
        if (n == "m_playButton") field = play;
        if (n == "m_optionalBackButton") field = optionalBack;
    }
    void operator()(const char*, Engine::Ref<Engine::GameObject>& field) { field = playArea; }
    template <class U>
    void operator()(const char*, U&) {}
};

// The order of the two passes matters because they share one opener: the pass without energy
// records one call, and the pass with energy must leave the count at one.
TEST_F(BrandedPopupsTest, AStartWithoutEnergyOffersARefillAndKeepsTheAnnouncementWhileEnergyPlays) {
    auto energy = std::make_shared<BrandedTestsEnergy>();
    for (const bool hasEnergy : {false, true}) {
        SCOPED_TRACE(hasEnergy ? "energy left" : "no energy");
        auto* popup = MakeWith<GUIBrandedEventPopup>("Announcement");
        BrandedTestsEventWire wire{Field<UI::GUI::Button>("Play"), Field<UI::GUI::Button>("OptionalBack"),
                                   Make("PlayArea")};
        GUIBrandedEventPopup::SceneFields(wire, *popup);
        // The flag lookup answers true for a single key, so the true recorded by the opener shows
        // that the popup asked for exactly that key.
        popup->SetServices({[hasEnergy] { return hasEnergy; },
                            [](const std::string& key) { return key == "freeRefillEnabled"; }, energy, nullptr});
        int played = 0;
        popup->OptionalEventAction = [&played] { ++played; };
        auto context = std::make_shared<GUIBrandedEventPopup::InitContext>();
        // This layout has to switch the play area on and make the optional back button the popup's
        // back button.
        context->layout = GUIBrandedEventPopup::Layout::LevelEventStart;
        popup->SetUICoordinator(coordinator);
        popup->Init(context, *stack);
        EXPECT_TRUE(wire.playArea->ActiveSelf());
        EXPECT_EQ(popup->BackButton(), wire.optionalBack);

        std::shared_ptr<UI::UIOperation> pressed = popup->PlayButtonPressed();
        if (!hasEnergy) {
            EXPECT_EQ(energy->opened, std::vector<bool>{true});
            EXPECT_EQ(played, 0);
            EXPECT_FALSE(pressed->HasFinished());  // until the out-of-energy popup has exited
            // The press ends with the operation of the refill popup: finishing the one must finish
            // the other at once.
            energy->exited->MarkAsFinished();
            EXPECT_TRUE(pressed->HasFinished());
        } else {
            // Still the single call of the first pass, so no refill was offered while energy was
            // left.
            EXPECT_EQ(energy->opened.size(), 1u);
            EXPECT_EQ(played, 1);
        }
    }
}

// Knows a single card and notes every request as identifier@level/tokens, so one string shows all
// the arguments: a request for BrandedSpell at level 9 with 0 tokens becomes "BrandedSpell@9/0".
class BrandedTestsCards final : public Cards::ICardProvider {
public:
    std::shared_ptr<Cards::Card> CreateCard(const std::string& identifier, int32_t maximumLevel,
                                            int32_t tokens) override {
        // Noted before the identifier is checked, so a request for an unknown card is listed as
        // well.
        asked.push_back(identifier + "@" + std::to_string(maximumLevel) + "/" + std::to_string(tokens));
        if (identifier != "BrandedSpell") return nullptr;
        auto cardTemplate = std::make_shared<Cards::CardTemplate>();
        cardTemplate->Identifier = identifier;
        return std::make_shared<Cards::Card>(cardTemplate, maximumLevel, tokens,
                                             std::make_shared<const Flock::CardsConfiguration>());
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    std::vector<std::string> asked;
};

// Gives the card's parent to any transform field and a recognisable render queue to the field of
// that name.
struct BrandedTestsInfoWire {
    Engine::Transform* cardParent;
    void operator()(const char*, Engine::Ref<Engine::Transform>& field) { field = cardParent; }
    // The name is checked because other integer fields must keep their own values.
    void operator()(const char* name, int32_t& field) {
        if (std::string(name) == "m_renderQueue") field = 3100;
    }
    template <class U>
    void operator()(const char*, U&) {}
};

// The level, multiplier and render queue are different numbers (9, 250 and 3100), so a value that
// ends up in the wrong place makes a check fail.
TEST_F(BrandedPopupsTest, TheSpellInfoShowsTheSpellsCardAtTheMaximumLevelUnlockedAndWithTheMultiplier) {
    auto* popup = MakeWith<GUIBrandedSpellInfoPopup>("SpellInfo");
    BrandedTestsInfoWire wire{Make("CardParent")->Transform()};
    GUIBrandedSpellInfoPopup::SceneFields(wire, *popup);
    auto cards = std::make_shared<BrandedTestsCards>();
    std::vector<Engine::Transform*> parents;
    popup->SetServices({cards, [] { return 9; }, [](const std::shared_ptr<Cards::Card>&) { return 250; },
                        [&](Engine::Transform* parent) {
                            // The list shows both where a visual was put and how many were made,
                            // which the lookup of an unknown card uses below.
                            parents.push_back(parent);
                            Engine::GameObject* object = Make("Card");
                            object->Transform()->SetParent(parent);
                            return object->AddComponent<Run::CardVisual>();
                        }});

    Run::CardVisual* visual = popup->CreateCardVisual("BrandedSpell");
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(parents, std::vector<Engine::Transform*>{wire.cardParent});
    ASSERT_TRUE(visual->CurrentContext().Card);
    EXPECT_EQ(visual->CurrentContext().Card->CardTemplateIdentifier(), "BrandedSpell");
    EXPECT_EQ(visual->CurrentContext().BonusScoreMultiplier, 250);
    EXPECT_EQ(visual->CurrentContext().RenderQueue, 3100);
    EXPECT_FALSE(visual->CurrentContext().Locked);
    EXPECT_TRUE(visual->CurrentContext().CostumeData.empty());

    // Lasts to the end of the test, so the successful lookup above runs without any expected
    // error.
    TestSupport::ExpectLoggedErrors expected("found no card of Unknown");
    EXPECT_EQ(popup->CreateCardVisual("Unknown"), nullptr);
    EXPECT_EQ(parents.size(), 1u);  // no visual without a card
    // Both lookups ask for the maximum level of 9 with no tokens, in the order they were made.
    EXPECT_EQ(cards->asked, (std::vector<std::string>{"BrandedSpell@9/0", "Unknown@9/0"}));
}

}  // namespace
}  // namespace Brask::Tezra::Events::Branded::Testing
