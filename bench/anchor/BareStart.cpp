// The least a program can do to show the game's first picture: SDL2 and SDL2_image only, the same
// 768 x 1024 offscreen surface and software renderer as the headless game, one PNG of that size decoded,
// uploaded, copied and presented. It writes one byte to the descriptor it is given once the frame is
// presented, so the start-up benchmark can time it exactly as it times the game.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[noreturn]] void fail(int code) {
    std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) fail(64);
    const int fd = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(2);
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) fail(3);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* picture = renderer ? IMG_Load(argv[1]) : nullptr;
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (texture == nullptr) fail(4);
    SDL_FreeSurface(picture);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const char presented = 'S';
    if (::write(fd, &presented, 1) != 1) fail(5);
    std::_Exit(0);
}
