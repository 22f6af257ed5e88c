/*
 * Instantiates an object tree from template text and checks that the components come back by their
 * C++ type, on the root and on its child, with the field values the text gave them.
 */
#include "engine/content/Templates.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/objects/cameras/ClassicGameCamera.h"
#include "game/objects/cameras/Cutscenes.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class ObjectsSceneComponentsTest : public LevelVisualsTest {};

TEST_F(ObjectsSceneComponentsTest, ATemplateBuildsARigWithItsCameraAndACutsceneManagerByName) {
    // Must come before the template is built, because the text names its component types by
    // string.
    Gameplay::RegisterObjectsSceneComponents();
    Engine::GameObject* rig = Engine::Templates::InstantiateText(R"({"name": "Rig", "components": [
        {"type": "ClassicGameCamera", "fields": {"m_roomIntroLength": 1.5, "m_extraZoomAllowed": 0.25}},
        {"type": "CameraRotation", "fields": {"m_xAngleLimit": -5}}],
        "children": [{"name": "Cutscenes", "components": [
            {"type": "CutsceneManager", "fields": {"m_autoInitialize": true}}]}]})",
                                                                 "Rig");
    ASSERT_NE(rig, nullptr);
    auto* camera = rig->GetComponent<ClassicGameCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->m_roomIntroLength, 1.5f);
    EXPECT_FLOAT_EQ(camera->m_extraZoomAllowed, 0.25f);
    // The text writes this limit as the integer -5, yet it has to arrive in a float field.
    EXPECT_FLOAT_EQ(rig->GetComponent<CameraRotation>()->m_xAngleLimit, -5.0f);
    // The manager sits on the Cutscenes child, hence the search through children.
    auto* manager = rig->GetComponentInChildren<CutsceneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->m_autoInitialize);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
