/*
 * Routes each random request to one process-wide source that can be swapped at run time. The
 * static methods of Random fetch it through current() on every call, so a replacement takes effect
 * at once.
 */
#include "platform/Random.h"

#include <cstdlib>

namespace platform {
namespace {

class SystemRandomSource : public RandomSource {
  public:
#ifdef __EMSCRIPTEN__
    // The browser's C library has no arc4random; its random device is the page's crypto generator.
    std::uint32_t next32() override {
        return m_device();
    }
#else
    std::uint32_t next32() override {
        return ::arc4random();
    }
#endif
    std::uint32_t deviceSeed() override {
        return m_device();
    }

  private:
    std::random_device m_device;
};

std::shared_ptr<RandomSource>& current() {
    // Built on first use, so a caller running during static initialisation still finds a source.
    static std::shared_ptr<RandomSource> source = std::make_shared<SystemRandomSource>();
    return source;
}

}  // namespace

std::uint32_t Random::arc4random() {
    return current()->next32();
}

std::uint32_t Random::randomDevice() {
    return current()->deviceSeed();
}

std::mt19937 Random::freshMt19937() {
    return std::mt19937(randomDevice());
}

void Random::setSource(std::shared_ptr<RandomSource> source) {
    // current() returns a reference, so this assignment replaces the shared pointer itself.
    current() = source ? std::move(source) : std::make_shared<SystemRandomSource>();
}

RandomSource& Random::source() {
    // The reference does not keep the source alive; do not hold it across setSource().
    return *current();
}

}  // namespace platform
