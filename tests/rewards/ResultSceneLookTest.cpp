#include "ResultSceneFixture.h"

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

}  // namespace
