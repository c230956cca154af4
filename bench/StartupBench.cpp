// Start-up as the player waits for it: a fresh process of the game, headless, until its first frame is
// drawn (the splash) and until the title's first frame, against a bare SDL program that opens the same
// offscreen surface and draws one frame. Each start is its own process (this program run again with
// --child), timed from the fork to the byte the child writes once the frame is drawn.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "GameBench.h"
#include "engine/media/Driver.h"
#include "engine/media/HttpClient.h"
#include "shell/AppDelegate.h"

namespace {

// Path of this very executable, which spawn passes to execl. main must fill it before a benchmark
// runs.
std::string g_self;

// Sends one byte per milestone. The parent goes by the order of the bytes and ignores the letter;
// a failed write ends the child with status 3.
void tell(int fd, char what) {
    if (::write(fd, &what, 1) != 1) std::_Exit(3);
}

// The headless program's start: system, director, offscreen surface, seams, launch, frames.
[[noreturn]] void childGame(int fd) {
    engine::setLogSink(&bench::quiet, nullptr);
    engine::ApplicationWindow::startSystem(false);
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30.0);
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    engine::HttpClient::getInstance().attachToDirector();
    auto renderer = engine::Renderer::createOffscreen(768, 1024);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths(bench::shippedAssets());
    files.setWritablePath(bench::makeTempDir("quillmoor-start"));
    // The same seed in each child keeps differing random draws out of the timings.
    platform::Random::setSource(std::make_shared<platform::SeededRandom>(1));
    GameScreens::registerAll();
    AppDelegate application;
    if (!application.applicationDidFinishLaunching()) std::_Exit(2);
    director->stepFrame();
    // No render callback is set here, so stepFrame alone is not relied on to draw; the byte leaves
    // only after this call returns.
    renderer->renderFrame(*director->getRunningScene());
    tell(fd, 'S');
    engine::Driver driver;
    // The cap is 1800 steps, 60 s of game time at 1/30 s each, so a start that never reaches the
    // title still ends. Steps are neither paced nor drawn here.
    for (int frame = 0; frame < 30 * 60 && driver.screenName() != "TitleScene"; ++frame)
        director->stepFrame();
    renderer->renderFrame(*director->getRunningScene());
    tell(fd, 'T');
    // Must be done by hand before _Exit, which runs no destructors or exit handlers.
    std::filesystem::remove_all(files.getWritablePath());
    std::_Exit(0);
}

[[noreturn]] void childBare(int fd) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::_Exit(2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 200, 200, 200, 255);
    const SDL_Rect box{100, 100, 568, 824};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    tell(fd, 'S');
    // There is no title here; the second byte only satisfies the parent's second read.
    tell(fd, 'T');
    std::_Exit(0);
}

// Seconds counted from just before the fork; a field stays 0.0 when its byte never arrived.
struct Start {
    double firstFrame = 0.0;
    double title = 0.0;
};

Start spawn(const char* mode) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    // Taken before the fork, so process creation, exec and library loading all count.
    const auto start = bench::Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // A pipe descriptor stays open across exec under the same number, so passing that number
        // as text is enough.
        const std::string fd = std::to_string(pipeFds[1]);
        ::execl(g_self.c_str(), g_self.c_str(), "--child", mode, fd.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    Start times;
    char what = 0;
    // The parent has closed its own write end, so a child that dies early makes this read return 0
    // instead of blocking.
    if (::read(pipeFds[0], &what, 1) == 1) times.firstFrame = bench::secondsSince(start);
    if (::read(pipeFds[0], &what, 1) == 1) times.title = bench::secondsSince(start);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return times;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    std::vector<double> games, titles, bares;
    // Game and bare starts alternate, so a slow spell of the machine tends to hit both sides of
    // the ratio.
    for (auto _ : state) {
        const Start game = spawn("game");
        const Start bare = spawn("bare");
        games.push_back(game.firstFrame);
        titles.push_back(game.title);
        bares.push_back(bare.firstFrame);
        // Only the game's first frame is the reported time; the bare start and the wait for the
        // title are left out.
        state.SetIterationTime(game.firstFrame);
    }
    const double game = bench::median(games), bare = bench::median(bares);
    state.counters["first_frame_ms"] = game * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["vs_bare"] = game / bare;
    state.counters["title_ms"] = bench::median(titles) * 1e3;
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    // Checked before the benchmark library sees the arguments, since it would report --child as
    // unrecognized. The four are program, flag, mode and descriptor.
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        const int fd = std::atoi(argv[3]);
        if (std::strcmp(argv[2], "game") == 0) childGame(fd);
        childBare(fd);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
