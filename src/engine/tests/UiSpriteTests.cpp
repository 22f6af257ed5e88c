/*
 * Checks atlas lookup and loading, then how sprites, textures, animations and progress bars size
 * themselves and show their state. The fixture's atlas holds the walk frames out of order and a
 * bordered panel sprite, and many of the expected sizes come from those entries. One test reads an
 * atlas from a temporary resource folder instead, so it swaps the resource root and puts it back.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Resources.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/SpriteAnimation.h"
#include "engine/ui/widgets/Texture.h"
#include "runtime/Guid.h"
#include "testing/ExpectLoggedErrors.h"

using namespace UiTests;
using Engine::Vector4;
using Engine::Widgets::Atlas;
using Engine::Widgets::ProgressBar;
using Engine::Widgets::Sprite;
using Engine::Widgets::SpriteType;
using ::testing::ElementsAre;

namespace {

class UiSprite : public UiTest {
protected:
    UiSprite() : atlas(std::make_shared<Atlas>("UI")) {
        atlas->AddSprite({"walk_2", 0, 0, 20, 30});
        atlas->AddSprite({"idle", 0, 0, 10, 10});
        atlas->AddSprite({"walk_1", 0, 0, 20, 30});
        atlas->AddSprite({"walk_3", 0, 0, 22, 30});
        // The 6 is the top border and the 10 the bottom one, while Border() reports left, bottom,
        // right, top: (8, 10, 8, 6).
        atlas->AddSprite({"panel", 0, 0, 64, 64, 8, 8, 6, 10});
    }

    Sprite* MakeSprite(const std::string& name) {
        auto* sprite = MakeChild("Sprite")->AddComponent<Sprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name);
        return sprite;
    }

    std::shared_ptr<Atlas> atlas;
};

TEST_F(UiSprite, AnAtlasFindsSpritesByNameAndPrefix) {
    EXPECT_TRUE(atlas->HasSprite("idle"));
    EXPECT_FALSE(atlas->HasSprite("walk"));
    // Matches come in the order they were added; the sorting seen in the animation test is done by
    // SpriteAnimation.
    EXPECT_THAT(atlas->SpriteNamesWithPrefix("walk_"), ElementsAre("walk_2", "walk_1", "walk_3"));
    EXPECT_EQ(atlas->SpriteNamesWithPrefix("").size(), 5u);
    // Adding a name that exists replaces its entry: the width goes from 10 to 12 and the count
    // stays at 5.
    atlas->AddSprite({"idle", 0, 0, 12, 12});
    EXPECT_EQ(atlas->GetSprite("idle")->width, 12);
    EXPECT_EQ(atlas->Sprites().size(), 5u);
}

TEST_F(UiSprite, AnAtlasResourceIsReadOnceAndShared) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tezra-ui-atlas-" + Runtime::Guid::NewGuid().ToString("N"));
    std::filesystem::create_directories(folder / "Atlases");
    std::ofstream(folder / "Atlases" / "Icons.json")
        << R"({"name": "Icons", "sprites": [{"name": "gem", "x": 2, "y": 4, "width": 16, "height": 12,
             "border": [1, 2, 3, 4]}]})";
    // The resource root is shared by the whole program, so the old one is kept and restored before
    // the folder is removed.
    std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder.string());
    std::shared_ptr<Atlas> loaded = Atlas::Load("Atlases/Icons");
    ASSERT_NE(loaded, nullptr);
    // The pointers are equal, so the second call hands back the atlas read by the first.
    EXPECT_EQ(Atlas::Load("Atlases/Icons"), loaded);
    const Engine::Widgets::AtlasSprite* gem = loaded->GetSprite("gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->borderLeft, 1);
    EXPECT_EQ(gem->borderBottom, 2);
    EXPECT_EQ(gem->borderTop, 4);
    EXPECT_EQ(Atlas::Load("Atlases/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Atlases/Missing"));
    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(UiSprite, SlicedSpritesKeepTheirSizeAndAreNeverSmallerThanTheirBorders) {
    Sprite* sprite = MakeSprite("panel");
    sprite->SetType(SpriteType::Sliced);
    sprite->SetDimensions(200, 100);
    EXPECT_EQ(sprite->Border(), Vector4(8.0f, 10.0f, 8.0f, 6.0f));
    // A sliced sprite stretches, so this leaves its width at 200; as a Simple sprite further down
    // it takes the atlas width of 64.
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->Width(), 200);
    // The size is raised to the sums of the borders: 8 + 8 = 16 wide and 6 + 10 = 16 high.
    sprite->SetDimensions(3, 3);
    EXPECT_EQ(sprite->Width(), 16);
    EXPECT_EQ(sprite->Height(), 16);
    sprite->SetType(SpriteType::Simple);
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->Width(), 64);
    sprite->SetSpriteName("nothing");
    EXPECT_FALSE(sprite->IsValid());
    EXPECT_FALSE(sprite->HasGeometry());
}

TEST_F(UiSprite, ATextureTakesItsPixelSizeRoundedUpToEvenNumbers) {
    auto* texture = MakeChild("Texture")->AddComponent<Engine::Widgets::Texture>();
    texture->SetMainTexture(std::make_shared<Engine::Texture2D>(255, 128));
    texture->MakePixelPerfect();
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 128);
    texture->SetType(SpriteType::Tiled);
    texture->SetDimensions(40, 40);
    texture->MakePixelPerfect();
    EXPECT_EQ(texture->Width(), 40);
}

TEST_F(UiSprite, ASpriteAnimationStepsThroughItsSortedFramesAndAOneShotStops) {
    Sprite* sprite = MakeSprite("idle");
    auto* animation = sprite->GameObject()->AddComponent<Engine::Widgets::SpriteAnimation>();
    animation->SetNamePrefix("walk_");
    animation->SetFramesPerSecond(10);
    animation->SetLoop(false);
    EXPECT_THAT(animation->FrameNames(), ElementsAre("walk_1", "walk_2", "walk_3"));
    animation->ResetToBeginning();
    EXPECT_EQ(sprite->SpriteName(), "walk_1");
    // Ten frames a second is 0.1 s per frame. After 0.15 s the second frame shows, with 0.05 s
    // carried over; after 0.25 s the third; 0.35 s runs past the end, so the animation stops and
    // keeps its last frame.
    loop.Step(0.15);
    EXPECT_EQ(sprite->SpriteName(), "walk_2");
    loop.Step(0.1);
    EXPECT_EQ(sprite->SpriteName(), "walk_3");
    // The atlas gives walk_3 a width of 22 and the other walk frames 20, so the sprite has taken
    // the size of the frame it shows.
    EXPECT_EQ(sprite->Width(), 22);
    loop.Step(0.1);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(sprite->SpriteName(), "walk_3");
}

TEST_F(UiSprite, AProgressBarClampsSnapsAndShowsItsValue) {
    Sprite* fill = MakeSprite("panel");
    fill->SetType(SpriteType::Filled);
    fill->SetFillDirection(Engine::Widgets::FillDirection::Horizontal);
    auto* bar = fill->GameObject()->AddComponent<ProgressBar>();
    bar->SetForeground(fill);
    int32_t changes = 0;
    Runtime::Connection connection = bar->OnChange().Subscribe([&changes] { ++changes; });
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    bar->SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    bar->SetFillDirection(Engine::Widgets::ProgressFillDirection::RightToLeft);
    EXPECT_TRUE(fill->Invert());
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    bar->SetValue(0.33f);
    // Five steps lie 0.25 apart. The values 0.25, 1 and the snapped 0.3 make three changes; 0.33
    // also snaps to 0.25, so the value stays and no callback runs.
    EXPECT_EQ(changes, 3);

    auto* plain = MakeChild("Plain")->AddComponent<Engine::Widgets::Widget>();
    // A plain widget has no fill amount, so the bar shows its value by cutting the draw region:
    // full width, from the bottom up to 0.25.
    bar->SetForeground(plain);
    bar->SetFillDirection(Engine::Widgets::ProgressFillDirection::BottomToTop);
    EXPECT_EQ(plain->DrawRegion(), Vector4(0.0f, 0.0f, 1.0f, 0.25f));
}

}  // namespace
