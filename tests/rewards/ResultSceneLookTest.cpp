#include <cstdlib>

#include "ResultSceneFixture.h"
#include "kit/RewardIcon.h"

namespace {

class ResultLookTest : public ResultSceneTest {
  protected:
    // The share of pixels in the box's rectangle that differ from the same rectangle of before.
    static double changedShare(const engine::RgbaImage& before, const engine::RgbaImage& after,
                               const engine::Rect& area) {
        int changed = 0;
        int total = 0;
        for (int y = static_cast<int>(kHeight - area.getMaxY());
             y < static_cast<int>(kHeight - area.getMinY()); ++y) {
            for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * before.width + x) * 4;
                int difference = 0;
                for (int c = 0; c < 3; ++c)
                    difference += std::abs(before.pixels[at + c] - after.pixels[at + c]);
                changed += difference > 30;
                ++total;
            }
        }
        return total ? static_cast<double>(changed) / total : 0.0;
    }
    engine::RgbaImage shot() { return m_renderer->screenshot(*director()->getRunningScene()); }
};

TEST_F(ResultLookTest, Screens) {
    data()->addMoney(5000);
    data()->addNewWeapon(1, 2, 5);
    startResult({money(1234567), weapon(1, 0, 2), weapon(2, 1, 3)});
    keepScreenshot("fresh");
    result()->addKeyNum(2);
    openBoxOf(money(1234567));
    keepScreenshot("gold");
    tap("CloseBtn");
    keepScreenshot("video-offer");
    openBoxOf(weapon(1, 0, 2));
    keepScreenshot("owned-weapon");
    tap("NotChangeBtn");
    openBoxOf(weapon(2, 1, 3));
    keepScreenshot("new-weapon");
    tap("CloseBtn");
    keepScreenshot("spent");

    const DropList potion = item(0, 3);
    startResult({potion, money(1), money(2)}, ResultScene::kReviewDungeon);
    openBoxOf(potion);
    keepScreenshot("item");
    tap("CloseBtn");
    wait(0.4);
    keepScreenshot("review");

    setTutorialStep(2);
    startResult({money(70), money(1), money(2)});
    keepScreenshot("tutorial");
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
