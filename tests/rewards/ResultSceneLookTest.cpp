#include <cstdlib>
#include <functional>
#include <string>

#include "PictureProbe.h"
#include "ResultSceneFixture.h"
#include "engine/media/Sprite.h"
#include "kit/ModalLayer.h"
#include "kit/RewardIcon.h"

namespace {

class ResultLookTest : public ResultSceneTest {
  protected:
    engine::RgbaImage shot() { return renderer().screenshot(*director()->getRunningScene()); }
    engine::Rect box(const std::string& name) const {
        const engine::Node* node = find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->getWorldBoundingBox() : engine::Rect();
    }
    // Where the picture, drawn alone on the node's box, is opaque, the screen shows exactly that picture.
    void expectShowsPicture(const engine::RgbaImage& screen, const std::string& name,
                            const std::string& picture) {
        const engine::Rect area = box(name);
        expectShows(screen, area, name + " shows " + picture, [&](engine::Node* scene) {
            auto* sprite = engine::Sprite::create(picture);
            sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            sprite->setPosition(area.origin);
            scene->addChild(sprite);
        });
    }
    // The same for the reward icon composition of picture and attr, centred on the node.
    void expectShowsRewardIcon(const engine::RgbaImage& screen, const std::string& name,
                               const std::string& picture, int attr) {
        const engine::Rect area = box(name);
        expectShows(screen, area, name + " shows the icon of " + picture, [&](engine::Node* scene) {
            RewardIcon::addTo(scene, engine::Vec2(area.getMidX(), area.getMidY()), picture, attr);
        });
    }
    void expectShows(const engine::RgbaImage& screen, const engine::Rect& area, const std::string& what,
                     const std::function<void(engine::Node*)>& draw) {
        PictureProbe::expectShows(renderer(), screen, area, draw, 0, what);
    }
    int pixelsOf(const engine::RgbaImage& screen, const std::string& name,
                 const engine::Color3B& colour) const {
        return PictureProbe::count(screen, box(name), colour);
    }
};

// Each step of a visit, kept as a picture for a person to look at, shows its pictures where the nodes
// stand, its colours in the labels' own pixels and the window's shade over the rest.
TEST_F(ResultLookTest, EachStepShowsItsPicturesColoursAndShade) {
    data()->addMoney(5000);
    data()->addNewWeapon(1, 2, 5);
    startResult({money(1234567), weapon(1, 0, 2), weapon(2, 1, 3)});
    keepScreenshot("fresh");
    const engine::RgbaImage fresh = shot();
    for (int i = 0; i < ResultScene::kBoxCount; ++i)
        expectShowsPicture(fresh, "TreasureBox0" + std::to_string(i), "Result/treasure_icon.png");
    const engine::Rect header = box("HeaderBg");

    result()->addKeyNum(2);
    openBoxOf(money(1234567));
    keepScreenshot("gold");
    const engine::RgbaImage gold = shot();
    expectShowsRewardIcon(gold, "RewardImage", "ItemIcon/gold.png", 0);
    expectShowsPicture(gold, "CloseBtn", "x_btn.png");
    EXPECT_GT(pixelsOf(gold, "BalanceAfterLabel", engine::Color3B::GREEN), 50) << "the new balance is green";
    EXPECT_EQ(pixelsOf(gold, "BalanceBeforeLabel", engine::Color3B::GREEN), 0);

    tap("CloseBtn");
    keepScreenshot("video-offer");
    expectShowsPicture(shot(), "MovieBtn", "Result/ad_btn.png");

    openBoxOf(weapon(1, 0, 2));
    keepScreenshot("owned-weapon");
    const engine::RgbaImage owned = shot();
    expectShowsPicture(owned, "ChangeBtn", "Result/change_btn.png");
    expectShowsPicture(owned, "NotChangeBtn", "Result/n_change_btn.png");
    EXPECT_GT(pixelsOf(owned, "SwapPlusLabel", engine::Color3B::RED), 10) << "the lower plus value is red";
    EXPECT_EQ(pixelsOf(owned, "PlusLabel", engine::Color3B::RED), 0);

    tap("NotChangeBtn");
    openBoxOf(weapon(2, 1, 3));
    keepScreenshot("new-weapon");
    const engine::RgbaImage newWeapon = shot();
    expectShowsRewardIcon(newWeapon, "RewardImage", "EquipIcon/axe_03.png", 1);
    expectShowsPicture(newWeapon, "EquipBtn", "Equip/equipment_btn.png");
    EXPECT_GT(pixelsOf(newWeapon, "EquipCompareLabel", engine::Color3B::GREEN), 10)
        << "stronger than the stick";

    tap("CloseBtn");
    keepScreenshot("spent");

    const DropList potion = item(0, 3);
    startResult({potion, money(1), money(2)}, ResultScene::kReviewDungeon);
    openBoxOf(potion);
    keepScreenshot("item");
    const engine::RgbaImage potionShot = shot();
    expectShowsRewardIcon(potionShot, "RewardImage", "ItemIcon/potion_s.png", 0);
    EXPECT_GT(pixelsOf(potionShot, "ItemCompareLabel", engine::Color3B::GREEN), 10);

    tap("CloseBtn");
    wait(0.4);
    keepScreenshot("review");
    const engine::RgbaImage review = shot();
    expectShowsPicture(review, "ReviewBtn", "Result/w_review_btn.png");
    expectShowsPicture(review, "CloseBtn", "x_btn.png");

    setTutorialStep(2);
    startResult({money(70), money(1), money(2)});
    keepScreenshot("tutorial");
    const engine::RgbaImage tutorial = shot();
    expectShowsPicture(tutorial, "TutorialOkBtn", "DungeonSelect/ok_btn.png");
    EXPECT_GT(pixelsOf(tutorial, "TutorialText", engine::Color3B::WHITE), 500) << "the text is drawn";
    // Outside the frame the screen is the fresh one under the shade's black.
    EXPECT_NEAR(PictureProbe::brightness(tutorial, header),
                PictureProbe::brightness(fresh, header) * (1.0 - ModalLayer::kOpacity / 255.0), 2.0);
}

// The opened box shows the reward icon the right way up: inside the frame it matches the same icon
// drawn from plain sprites, and not that icon turned upside down.
TEST_F(ResultLookTest, TheOpenedBoxShowsTheRewardIconUpright) {
    startResult({money(1), money(2), money(3)});
    tap(boxButton(1));
    wait(kOpenSeconds);
    result()->removeChildByTag(ResultScene::kWindowTag);
    m_driver.step();
    const engine::RgbaImage screen = m_renderer->screenshot(*director()->getRunningScene());
    const engine::Rect box = find("TreasureBox01")->getWorldBoundingBox();

    engine::Scene* reference = engine::Scene::create();
    RewardIcon::addTo(reference, engine::Vec2(box.getMidX(), box.getMidY()), "ItemIcon/gold.png", 0);
    const engine::RgbaImage drawn = m_renderer->screenshot(*reference);

    // Mean channel difference over the frame's inside, straight and mirrored top to bottom.
    const int half = 60;
    const int cx = static_cast<int>(box.getMidX());
    const int cy = kHeight - static_cast<int>(box.getMidY());
    auto channel = [](const engine::RgbaImage& image, int x, int y, int c) {
        return static_cast<int>(image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]);
    };
    double straight = 0;
    double mirrored = 0;
    int count = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            for (int c = 0; c < 3; ++c) {
                straight += std::abs(channel(screen, x, y, c) - channel(drawn, x, y, c));
                mirrored += std::abs(channel(screen, x, y, c) - channel(drawn, x, 2 * cy - y - 1, c));
                ++count;
            }
        }
    }
    straight /= count;
    mirrored /= count;
    EXPECT_LT(straight, 4.0);
    EXPECT_GT(mirrored, straight + 10.0);
}

}  // namespace
