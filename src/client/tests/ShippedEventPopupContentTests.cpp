#include <gtest/gtest.h>

#include <memory>

#include "commons/assets/ResourcesAssetLoader.h"
#include "engine/Resources.h"
#include "events/core/controller/EventPopupContent.h"
#include "server/model/events/EventType.h"
#include "tezra/BuildPaths.h"

namespace {

using Brask::Tezra::GameServer::Common::Models::Events::EventType;

class ShippedEventPopupContentTests : public ::testing::Test {
protected:
    ShippedEventPopupContentTests() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
    ~ShippedEventPopupContentTests() override { Engine::Resources::SetRoot(""); }
};

// An event kind counts as bringing a popup, and so gets its start-screen button, only through the
// shipped content map: the bracket tournament's sign-up and tabs popups are its own, as is the
// costume chest's full-screen chest, so each must be listed among the custom ones, or a scheduled
// event of the kind never shows.
TEST_F(ShippedEventPopupContentTests, TheBracketTournamentAndTheCostumeChestBringPopupsOfTheirOwn) {
    Brask::Tezra::Events::EventPopupContentTemplateProvider content(
        std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>());
    EXPECT_TRUE(content.HasCustomTemplate(EventType::BracketTournament));
    EXPECT_TRUE(content.HasCustomTemplate(EventType::CostumeChestEvent));
    EXPECT_FALSE(content.HasCustomTemplate(EventType::GameplaySingleBirdEvent))
        << "the gameplay events open the generic popup with a content template";
}

}  // namespace
