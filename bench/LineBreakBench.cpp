// Every label wraps through TextLayout::breakLines when its text changes: a tutorial window's paragraph,
// a story line per tap. This measures one such layout, and a long text to show how it grows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/media/TextLayout.h"

namespace {

constexpr const char* kTutorial =
    "宝箱発見！\nダンジョンをクリアで必ず鍵を一つ手に入れることができるんだ。\n"
    "たまに出現する動画広告を見れば鍵をもう一つGETできるらしいぜ？\nさぁ宝箱を選んで報酬を手に入れよう！";

float fullWidth(char32_t c) {
    return c < 0x80 ? 14.0f : 28.0f;
}

void wrap(benchmark::State& state, const std::u32string& text, float width) {
    for (auto _ : state) {
        auto lines = engine::TextLayout::breakLines(text, fullWidth, width);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_TutorialWindowText(benchmark::State& state) {
    wrap(state, engine::TextLayout::decodeUtf8(kTutorial), 518.0f);
}
BENCHMARK(BM_TutorialWindowText);

void BM_TextThatFitsOnOneLine(benchmark::State& state) {
    wrap(state, engine::TextLayout::decodeUtf8("所持金:1,234,567G"), 518.0f);
}
BENCHMARK(BM_TextThatFitsOnOneLine);

// One paragraph of state.range(0) copies of a sentence, no newline in it.
void BM_LongParagraph(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "しょうがない、モンスター退治してゴールドを稼ぐか。";
    wrap(state, engine::TextLayout::decodeUtf8(text), 518.0f);
}
BENCHMARK(BM_LongParagraph)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
