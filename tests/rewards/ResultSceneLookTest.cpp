#include <string>

#include "ResultSceneFixture.h"
#include "kit/ModalLayer.h"
#include "kit/RewardIcon.h"
#include "tests/support/PictureProbe.h"

namespace {

class ResultLookTest : public ResultSceneTest {
  protected:
    // What the player sees now, kept as <m_screenshotStem><name>.png for a person to look at.
    PictureProbe look(const std::string& name) {
        keepScreenshot(name);
        return PictureProbe(renderer(), m_driver);
    }
    // The reward icon composition of picture and attr, centred on box.
    static PictureProbe::Drawing rewardIcon(const engine::Rect& box, const std::string& picture, int attr) {
        return [box, picture, attr](engine::Node* scene) {
            RewardIcon::addTo(scene, engine::Vec2(box.getMidX(), box.getMidY()), picture, attr);
        };
    }
    // Where the picture, drawn alone on the node's box, is opaque, the screen shows exactly that picture.
    static void expectShowsPicture(const PictureProbe& screen, const std::string& name,
                                   const std::string& picture) {
        const engine::Rect area = screen.box(name);
        screen.expectExactly(area, PictureProbe::placed(picture, area.origin), 0, name + " shows " + picture);
    }
    // The same for the reward icon composition of picture and attr, centred on the node.
    static void expectShowsRewardIcon(const PictureProbe& screen, const std::string& name,
                                      const std::string& picture, int attr) {
        const engine::Rect area = screen.box(name);
        screen.expectExactly(area, rewardIcon(area, picture, attr), 0,
                             name + " shows the icon of " + picture);
    }
    static int pixelsOf(const PictureProbe& screen, const std::string& name, const engine::Color3B& colour) {
        return screen.count(screen.box(name), colour);
    }
};

// Each step of a visit, kept as a picture for a person to look at, shows its pictures where the nodes
// stand, its colours in the labels' own pixels and the window's shade over the rest.
TEST_F(ResultLookTest, EachStepShowsItsPicturesColoursAndShade) {
    data()->addMoney(5000);
    data()->addNewGear({GearKind::Weapon, 1, 2, 5});
    startResult({money(1234567), weapon(1, 0, 2), weapon(2, 1, 3)});
    const PictureProbe fresh = look("fresh");
    for (int i = 0; i < ResultScene::kBoxCount; ++i)
        expectShowsPicture(fresh, "TreasureBox0" + std::to_string(i), "Result/treasure_icon.png");
    const engine::Rect header = fresh.box("HeaderBg");

    result()->addKeyNum(2);
    openBoxOf(money(1234567));
    const PictureProbe gold = look("gold");
    expectShowsRewardIcon(gold, "RewardImage", "ItemIcon/gold.png", 0);
    expectShowsPicture(gold, "CloseBtn", "x_btn.png");
    EXPECT_GT(pixelsOf(gold, "BalanceAfterLabel", engine::Color3B::GREEN), 50) << "the new balance is green";
    EXPECT_EQ(pixelsOf(gold, "BalanceBeforeLabel", engine::Color3B::GREEN), 0);

    tap("CloseBtn");
    expectShowsPicture(look("video-offer"), "MovieBtn", "Result/ad_btn.png");

    openBoxOf(weapon(1, 0, 2));
    const PictureProbe owned = look("owned-weapon");
    expectShowsPicture(owned, "ChangeBtn", "Result/change_btn.png");
    expectShowsPicture(owned, "NotChangeBtn", "Result/n_change_btn.png");
    EXPECT_GT(pixelsOf(owned, "SwapPlusLabel", engine::Color3B::RED), 10) << "the lower plus value is red";
    EXPECT_EQ(pixelsOf(owned, "PlusLabel", engine::Color3B::RED), 0);

    tap("NotChangeBtn");
    openBoxOf(weapon(2, 1, 3));
    const PictureProbe newWeapon = look("new-weapon");
    expectShowsRewardIcon(newWeapon, "RewardImage", "EquipIcon/axe_03.png", 1);
    expectShowsPicture(newWeapon, "EquipBtn", "Equip/equipment_btn.png");
    EXPECT_GT(pixelsOf(newWeapon, "EquipCompareLabel", engine::Color3B::GREEN), 10)
        << "stronger than the stick";

    tap("CloseBtn");
    keepScreenshot("spent");

    const DropList potion = item(0, 3);
    startResult({potion, money(1), money(2)}, ResultScene::kReviewDungeon);
    openBoxOf(potion);
    const PictureProbe potionShot = look("item");
    expectShowsRewardIcon(potionShot, "RewardImage", "ItemIcon/potion_s.png", 0);
    EXPECT_GT(pixelsOf(potionShot, "ItemCompareLabel", engine::Color3B::GREEN), 10);

    tap("CloseBtn");
    wait(0.4);
    const PictureProbe review = look("review");
    expectShowsPicture(review, "ReviewBtn", "Result/w_review_btn.png");
    expectShowsPicture(review, "CloseBtn", "x_btn.png");

    setTutorialStep(2);
    startResult({money(70), money(1), money(2)});
    const PictureProbe tutorial = look("tutorial");
    expectShowsPicture(tutorial, "TutorialOkBtn", "DungeonSelect/ok_btn.png");
    EXPECT_GT(pixelsOf(tutorial, "TutorialText", engine::Color3B::WHITE), 500) << "the text is drawn";
    // Outside the frame the screen is the fresh one under the shade's black.
    EXPECT_NEAR(tutorial.brightness(header), fresh.brightness(header) * (1.0 - ModalLayer::kOpacity / 255.0),
                2.0);
}

// The opened box shows the reward icon the right way up: inside the frame it matches the same icon
// drawn from plain sprites, and not that icon turned upside down.
TEST_F(ResultLookTest, TheOpenedBoxShowsTheRewardIconUpright) {
    startResult({money(1), money(2), money(3)});
    tap(boxButton(1));
    wait(kOpenSeconds);
    result()->removeChildByTag(ResultScene::kWindowTag);
    m_driver.step();
    const PictureProbe screen(renderer(), m_driver);
    const engine::Rect box = screen.box("TreasureBox01");
    // The frame's inside.
    const float half = 60;
    const engine::Rect inside(box.getMidX() - half, box.getMidY() - half, 2 * half, 2 * half);
    const PictureProbe::Drawing icon = rewardIcon(box, "ItemIcon/gold.png", 0);
    screen.expectShows(inside, icon, PictureProbe::upsideDown(icon, box), {}, "the icon upright");
}

}  // namespace
