/*
 * Checks the avatar preview in its two modes: three stacked sprites for body, armor and weapon, or
 * one sprite showing poses composed from the same parts. A test that needs certain equipment sets
 * it in DataManager before open, because the scene reads it when it is created and again on the
 * way back from animation mode. Choices made in the menus change the preview only. Names and
 * positions are checked on the nodes; pictures are checked by drawing the expected frames alone in
 * the same place and comparing pixels with the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Animate.h"
#include "engine/media/MenuItem.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Sprite.h"
#include "rewards/TestAvatarScene.h"
#include "state/DataTable.h"
#include "tests/support/PictureProbe.h"
#include "tests/support/ScreenTestBase.h"

namespace {

// The preview over the shipped tables and the generated avatar atlases, with a fresh save.
class TestAvatarSceneTest : public ScreenTestBase {
  protected:
    // File paths and the texture key are set before the atlases are loaded through them. A fatal
    // failure inside createRenderer only leaves that helper, so the macro around it is what ends
    // SetUp; the frame check then stops a test whose atlases did not load.
    void SetUp() override {
        resetDirector();
        ASSERT_NO_FATAL_FAILURE(createRenderer());
        makeBuildDataDir("test-avatar-tests", testName());
        useFiles({builtAssets(), sourceAssets()}, m_root.string() + "/");
        useTextureKey();
        loadAvatarAtlases();
        ASSERT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("chara00.png"), nullptr)
            << "the avatar atlases are built";
        resetSingletons();
        DataManager::getInstance()->load();
    }

    // The table holds only a stem. Poses add _0, _1 or _2 and the menu picture adds icon_ in
    // front, so expected names follow the table's rows instead of being written out here.
    static std::string weaponStem(int row) {
        return DataTable::field("data/Weapon.plist", row, "FileName").asString();
    }
    static std::string armorStem(int row) {
        return DataTable::field("data/Armor.plist", row, "FileName").asString();
    }

    // One frame is stepped before the lookup. The result is null when the running scene has no
    // child of that name and type, so callers that use the pointer check it or rely on the scene
    // having opened.
    TestAvatarScene* open() {
        director()->runWithScene(TestAvatarScene::createScene());
        m_driver.step();
        return dynamic_cast<TestAvatarScene*>(m_driver.scene()->getChildByName("TestAvatarScene"));
    }
    engine::Sprite* sprite(const std::string& name) const {
        return dynamic_cast<engine::Sprite*>(m_driver.find(name));
    }
    // A missing sprite yields a readable text, so a comparison fails with the node's name instead
    // of reading through a null pointer.
    std::string frameOf(const std::string& name) const {
        engine::Sprite* found = sprite(name);
        return found ? found->getPictureName() : "(missing " + name + ")";
    }
    PictureProbe look() const { return PictureProbe(*m_renderer, m_driver); }
    // What the player sees now, also kept as /tmp/quillmoor-avatar-<name>.png for a person to look at.
    PictureProbe keep(const std::string& name) const {
        // The same capture is saved and returned, so the picture on disk is the one the test
        // judged. A failed save marks the test as failed but still returns the probe.
        const PictureProbe screen = look();
        EXPECT_TRUE(engine::Image::saveFile(screen.image(), "/tmp/quillmoor-avatar-" + name + ".png"));
        return screen;
    }

    // Blending the parts onto a clear canvas first rounds a little differently from blending them on white.
    static constexpr int kComposedTolerance = 8;

    // The avatar's canvas on screen.
    static engine::Rect avatarArea() {
        // The y axis runs upwards, so the origin is the lower left corner: the canvas hangs 30
        // below the top edge and is centred across. A canvas 156 wide would start 78 left of the
        // centre.
        return engine::Rect(kWidth / 2.0f - TestAvatarScene::kCanvasWidth / 2.0f,
                            kHeight - 30.0f - TestAvatarScene::kCanvasHeight, TestAvatarScene::kCanvasWidth,
                            TestAvatarScene::kCanvasHeight);
    }
    // The frames drawn alone, one over another on the avatar's centre.
    static PictureProbe::Drawing avatarOf(const std::vector<std::string>& frames) {
        // The names are captured by value, because the drawing runs after this function has
        // returned and its argument may be gone. List order is the order in which the parts are
        // added, so the body comes first.
        return [frames](engine::Node* scene) {
            const engine::Rect area = avatarArea();
            for (const std::string& frame : frames) {
                engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
                // A fatal assertion leaves only this lambda: the remaining parts stay undrawn and
                // the caller carries on, with the failure recorded.
                ASSERT_NE(part, nullptr) << frame;
                part->setPosition(area.getMidX(), area.getMidY());
                scene->addChild(part);
            }
        };
    }
    // Every row's choice shows the row's icon frame on its own box.
    void expectChoiceIcons(const PictureProbe& screen, const std::string& table) const {
        for (int row = 0; row < DataTable::rowCount(table); ++row) {
            const engine::Rect area = screen.box("Choice" + std::to_string(row));
            const std::string icon = "icon_" + DataTable::field(table, row, "FileName").asString() + ".png";
            screen.expectExactly(
                area,
                [&](engine::Node* scene) {
                    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon);
                    ASSERT_NE(sprite, nullptr) << icon;
                    // Anchored at its lower left corner, the icon starts on the very pixel where
                    // the choice's box starts, which a comparison with tolerance 0 needs.
                    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
                    sprite->setPosition(area.origin);
                    scene->addChild(sprite);
                },
                0, "choice " + std::to_string(row) + " shows " + icon);
        }
    }

    // How many of the avatar canvas's pixels are not the white background (to know the avatar is drawn).
    static int drawnPixels(const PictureProbe& screen) {
        // Near-white pixels inside the avatar also count as background, so the result is a lower
        // bound on what is drawn.
        const engine::Rect area = avatarArea();
        return static_cast<int>(area.size.width * area.size.height) -
               screen.count(area, engine::Color3B::WHITE, kBackgroundTolerance);
    }
    // The largest channel difference between two moments inside the avatar's canvas.
    static int largestDifference(const PictureProbe& a, const PictureProbe& b) {
        // A single pixel that differs is enough to raise this, so it suits both a strict match and
        // a proof that two poses are not the same.
        return a.from(avatarArea(), b).largest;
    }
    // How far a pixel may stray from pure white and still be background. It may stand below its
    // use, since member function bodies see the whole class.
    static constexpr int kBackgroundTolerance = 15;
};

TEST_F(TestAvatarSceneTest, TheLayeredAvatarWearsTheSavedEquipmentBodyArmorWeaponAtOneCentre) {
    // Set before open, which reads it. Rows 3 and 2 differ from each other and from the default 0,
    // so neither a mix-up of the two nor a fallback to the default could pass.
    DataManager::getInstance()->setWeapon(3);
    DataManager::getInstance()->setArmor(2);
    TestAvatarScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getWeaponNo(), 3);
    EXPECT_EQ(scene->getArmorNo(), 2);
    EXPECT_EQ(scene->getWeaponFileName(), weaponStem(3));
    EXPECT_EQ(scene->getArmorFileName(), armorStem(2));
    EXPECT_FALSE(scene->getIsAnimationMode());
    EXPECT_EQ(frameOf("AvatarBody"), "chara00.png");
    EXPECT_EQ(frameOf("AvatarArmor"), armorStem(2) + "_0.png");
    EXPECT_EQ(frameOf("AvatarWeapon"), weaponStem(3) + "_0.png");

    engine::Sprite* body = sprite("AvatarBody");
    ASSERT_NE(body, nullptr);
    const engine::Rect box = body->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxY(), kHeight - 30.0f);
    EXPECT_FLOAT_EQ(box.getMidX(), kWidth / 2.0f);
    // The parts line up only because they share one centre; the drawing order checked next keeps
    // the armor over the body and the weapon over the armor.
    for (const char* part : {"AvatarArmor", "AvatarWeapon"}) {
        EXPECT_EQ(sprite(part)->getPosition(), body->getPosition()) << part;
    }
    EXPECT_LT(body->getLocalZOrder(), sprite("AvatarArmor")->getLocalZOrder());
    EXPECT_LT(sprite("AvatarArmor")->getLocalZOrder(), sprite("AvatarWeapon")->getLocalZOrder());
    EXPECT_EQ(m_driver.find("WaitSprite"), nullptr);
}

TEST_F(TestAvatarSceneTest, TheModeButtonsSitAboveTheBottomEitherSideOfTheCentre) {
    open();
    // layered and animation say whether the button is enabled in that mode; place and size must be
    // the same in both.
    struct Case {
        const char* name;
        float left, width;
        bool layered, animation;
    };
    const float centre = kWidth / 2.0f;
    // Gaps are 10 wide, with the centre in the middle of one. From left to right the buttons start
    // at centre - 215, centre - 105, centre + 5 and centre + 115, and the last ends at centre +
    // 235.
    const Case cases[] = {
        {"WeaponBtn", centre - 5 - 100 - 10 - 100, 100, true, false},
        {"ArmorBtn", centre - 5 - 100, 100, true, false},
        {"AvatarBtn", centre + 5, 100, false, true},
        {"AnimationBtn", centre + 5 + 100 + 10, 120, true, true},
    };
    // The layered round has to run first: the tap switches the mode, and nothing here switches it
    // back.
    for (bool animation : {false, true}) {
        if (animation) {
            ASSERT_TRUE(m_driver.tap("AnimationBtn"));
        }
        for (const Case& c : cases) {
            engine::Node* button = m_driver.find(c.name);
            ASSERT_NE(button, nullptr) << c.name;
            const engine::Rect box = button->getBoundingBox();
            EXPECT_FLOAT_EQ(box.getMinX(), c.left) << c.name;
            EXPECT_FLOAT_EQ(box.size.width, c.width) << c.name;
            EXPECT_FLOAT_EQ(box.size.height, 100) << c.name;
            EXPECT_FLOAT_EQ(box.getMinY(), 10) << c.name;
            const bool enabled = animation ? c.animation : c.layered;
            EXPECT_EQ(engine::Driver::isEnabled(button), enabled) << c.name << " animation " << animation;
            EXPECT_EQ(engine::Driver::tint(button) == engine::Color3B::WHITE, enabled) << c.name;
        }
    }
}

TEST_F(TestAvatarSceneTest, ChoosingAWeaponOrArmorChangesOnlyItsLayer) {
    TestAvatarScene* scene = open();
    ASSERT_TRUE(m_driver.tap("WeaponBtn"));
    ASSERT_NE(m_driver.find("WeaponMenu"), nullptr);
    // The menu carries the window tag, so looking up either the tag or the name gives the same
    // node.
    EXPECT_EQ(m_driver.findByTag(TestAvatarScene::kWindowTag), m_driver.find("WeaponMenu"));
    ASSERT_TRUE(m_driver.tap("Choice5"));
    EXPECT_EQ(m_driver.find("WeaponMenu"), nullptr) << "the menu closes";
    EXPECT_EQ(scene->getWeaponNo(), 5);
    EXPECT_EQ(frameOf("AvatarWeapon"), weaponStem(5) + "_0.png");
    // The untouched layers are read after each choice, so a choice that rebuilt the whole avatar
    // from the save would be caught: after the armor choice the weapon must still be row 5.
    EXPECT_EQ(frameOf("AvatarArmor"), armorStem(0) + "_0.png");
    EXPECT_EQ(frameOf("AvatarBody"), "chara00.png");

    ASSERT_TRUE(m_driver.tap("ArmorBtn"));
    ASSERT_NE(m_driver.find("ArmorMenu"), nullptr);
    ASSERT_TRUE(m_driver.tap("Choice4"));
    EXPECT_EQ(scene->getArmorNo(), 4);
    EXPECT_EQ(frameOf("AvatarArmor"), armorStem(4) + "_0.png");
    EXPECT_EQ(frameOf("AvatarWeapon"), weaponStem(5) + "_0.png");
    EXPECT_EQ(DataManager::getInstance()->getWeapon(), 0) << "a preview, not an equip";
}

TEST_F(TestAvatarSceneTest, TheChoiceMenuShowsEveryRowsIconInTableOrderFromTheLeft) {
    open();
    ASSERT_TRUE(m_driver.tap("WeaponBtn"));
    const int rows = DataTable::rowCount("data/Weapon.plist");
    ASSERT_GT(rows, 7) << "the shipped table is wider than the screen";
    // Both the first icon's left edge and the start of each later line. A screen 720 wide would
    // give (720 - 600) / 6 = 20.
    const float left = (kWidth - 600) / 6.0f;
    float expectedX = left;
    float expectedTop = kHeight - 100.0f;
    for (int row = 0; row < rows; ++row) {
        engine::Node* choice = m_driver.find("Choice" + std::to_string(row));
        ASSERT_NE(choice, nullptr) << row;
        const engine::Rect box = choice->getBoundingBox();
        // An icon that would pass the right edge starts a new line, while one that ends exactly on
        // it stays. With a margin of 20 and icons 100 wide, seven would end at 720 and fit a
        // screen of that width; the eighth would go back to 20, one icon height lower.
        if (expectedX + box.size.width > kWidth) {
            expectedX = left;
            expectedTop -= box.size.height;
        }
        EXPECT_FLOAT_EQ(box.getMinX(), expectedX) << row;
        EXPECT_FLOAT_EQ(box.getMaxY(), expectedTop) << row;
        auto* item = dynamic_cast<engine::MenuItemSprite*>(choice);
        ASSERT_NE(item, nullptr);
        // The name ties the position to the row, so icons in the right places but in the wrong
        // order still fail.
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(item->getNormalImage())->getPictureName(),
                  "icon_" + weaponStem(row) + ".png");
        expectedX += box.size.width;
    }
    // A row past the first line of icons is on screen and can be picked like any other.
    ASSERT_TRUE(m_driver.tap("Choice" + std::to_string(rows - 1)));
    EXPECT_EQ(frameOf("AvatarWeapon"), weaponStem(rows - 1) + "_0.png");
}

TEST_F(TestAvatarSceneTest, AnimationModeShowsTheStandingCompositionUntilTheNextPress) {
    TestAvatarScene* scene = open();
    ASSERT_TRUE(m_driver.tap("WeaponBtn"));
    ASSERT_TRUE(m_driver.tap("Choice2"));
    // Captured before the mode changes, because the three layers are removed by the next tap.
    const PictureProbe layered = look();

    ASSERT_TRUE(m_driver.tap("AnimationBtn"));
    EXPECT_TRUE(scene->getIsAnimationMode());
    for (const char* part : {"AvatarBody", "AvatarArmor", "AvatarWeapon"}) {
        EXPECT_EQ(m_driver.find(part), nullptr) << part << " is removed";
    }
    engine::Sprite* wait = scene->getWaitSprite();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(m_driver.find("WaitSprite"), wait);
    EXPECT_EQ(wait->getContentSize(), engine::Size(156, 230));
    EXPECT_EQ(wait->getBoundingBox().getMaxY(), kHeight - 30.0f);
    // The attack's frames are ready as soon as the mode starts, though no attack is running yet.
    EXPECT_EQ(scene->getAnimFrames().size(), 3u);
    EXPECT_EQ(wait->getActionByTag(TestAvatarScene::kAttackActionTag), nullptr) << "no attack yet";

    // The composition is the layered avatar drawn upright in one picture (of the chosen weapon).
    EXPECT_GT(drawnPixels(layered), 2000);
    // Two empty canvases would match as well, which is why the count of drawn pixels is checked
    // first.
    EXPECT_LE(largestDifference(layered, look()), kComposedTolerance);
}

TEST_F(TestAvatarSceneTest, EachGreenPressPlaysTheThreeFrameAttackThenStandsAgain) {
    TestAvatarScene* scene = open();
    ASSERT_TRUE(m_driver.tap("AnimationBtn"));
    engine::Sprite* wait = scene->getWaitSprite();
    ASSERT_NE(wait, nullptr);
    // Remembered before the first attack, so the end of each press can be compared with the very
    // frame that stood at the start.
    engine::SpriteFrame* standing = wait->getSpriteFrame();
    const PictureProbe stand = look();

    // The second round shows that a finished attack leaves the sprite ready for another one.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(m_driver.tap("AnimationBtn"));
        ASSERT_NE(wait->getActionByTag(TestAvatarScene::kAttackActionTag), nullptr) << "press " << press;
        // The attack starts on the finger's release and shows its first frame from the next frame on.
        m_driver.step();
        std::vector<PictureProbe> frames;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_TRUE(wait->isFrameDisplayed(scene->getAnimFrames()[frame].get())) << press << "/" << frame;
            // Pictures are kept because the poses are compared with each other after the attack
            // has ended.
            frames.push_back(look());
            m_driver.advance(TestAvatarScene::kFrameSeconds);
        }
        // The three frame times are already over; this margin lets the action finish, so that its
        // tag is gone and the standing frame is back.
        m_driver.advance(0.1);
        EXPECT_EQ(wait->getActionByTag(TestAvatarScene::kAttackActionTag), nullptr);
        EXPECT_TRUE(wait->isFrameDisplayed(standing)) << "standing again after press " << press;
        EXPECT_GT(largestDifference(stand, frames[0]), 50) << "the wind-up differs from standing";
        EXPECT_GT(largestDifference(frames[1], frames[2]), 50) << "only the strike has the slash";
    }
}

TEST_F(TestAvatarSceneTest, BackToTheLayeredAvatarShowsTheSavedEquipmentNotTheLastChoice) {
    // The save holds row 1 and the preview goes to row 6, so the value after the return tells the
    // save apart from both the last choice and the default 0.
    DataManager::getInstance()->setWeapon(1);
    TestAvatarScene* scene = open();
    ASSERT_TRUE(m_driver.tap("WeaponBtn"));
    ASSERT_TRUE(m_driver.tap("Choice6"));
    ASSERT_TRUE(m_driver.tap("AnimationBtn"));
    // Whether the tap reports success does not matter, only that no menu opens; the menu is looked
    // up only if the tap went through.
    EXPECT_FALSE(m_driver.tap("WeaponBtn") && m_driver.find("WeaponMenu"))
        << "choices wait in animation mode";
    ASSERT_TRUE(m_driver.tap("AvatarBtn"));
    EXPECT_FALSE(scene->getIsAnimationMode());
    EXPECT_EQ(scene->getWaitSprite(), nullptr);
    EXPECT_EQ(m_driver.find("WaitSprite"), nullptr);
    EXPECT_EQ(scene->getWeaponNo(), 1);
    EXPECT_EQ(frameOf("AvatarWeapon"), weaponStem(1) + "_0.png");
    EXPECT_EQ(frameOf("AvatarBody"), "chara00.png");
    ASSERT_TRUE(m_driver.tap("WeaponBtn"));
    EXPECT_NE(m_driver.find("WeaponMenu"), nullptr) << "choices open again";
}

// Each step, kept as /tmp/quillmoor-avatar-*.png for a person to look at, shows the frames of the
// atlases it is made of: the layered parts exactly, the choice icons exactly, the composed poses within
// the rounding of blending onto a clear canvas first.
TEST_F(TestAvatarSceneTest, EachStepShowsTheAtlasFramesItIsMadeOf) {
    TestAvatarScene* scene = open();
    // A fresh save wears row 0 of both tables. The layers are drawn straight onto the screen, just
    // as in the expected drawing, so no tolerance is needed.
    keep("layered").expectExactly(
        avatarArea(), avatarOf({"chara00.png", armorStem(0) + "_0.png", weaponStem(0) + "_0.png"}), 0,
        "the layered avatar");

    ASSERT_TRUE(m_driver.tap("WeaponBtn"));
    expectChoiceIcons(keep("weapons"), "data/Weapon.plist");
    // Rows 12 and 9 are away from the default, so the composed poses further down must be built
    // from the choices and not from the saved equipment.
    ASSERT_TRUE(m_driver.tap("Choice12"));
    ASSERT_TRUE(m_driver.tap("ArmorBtn"));
    expectChoiceIcons(keep("armors"), "data/Armor.plist");
    ASSERT_TRUE(m_driver.tap("Choice9"));

    ASSERT_TRUE(m_driver.tap("AnimationBtn"));
    keep("standing")
        .expectExactly(avatarArea(),
                       avatarOf({"chara00.png", armorStem(9) + "_0.png", weaponStem(12) + "_0.png"}),
                       kComposedTolerance, "the standing composition");

    ASSERT_TRUE(m_driver.tap("AnimationBtn"));
    // One frame time after the press the attack has moved from its first frame to its second,
    // index 1. The checks that follow confirm this before any pixels are compared.
    m_driver.advance(TestAvatarScene::kFrameSeconds);
    ASSERT_NE(scene->getWaitSprite(), nullptr);
    ASSERT_TRUE(scene->getWaitSprite()->isFrameDisplayed(scene->getAnimFrames()[1].get()));
    // The second frame is made of the parts numbered 2, so the place in the animation and the
    // number in the name differ. The slash is listed last because it lies over everything else.
    keep("strike").expectExactly(
        avatarArea(),
        avatarOf({"chara02.png", armorStem(9) + "_2.png", weaponStem(12) + "_2.png", "weapon00_e.png"}),
        kComposedTolerance, "the strike with its slash");
}

}  // namespace
