/*
 * Passes fullscreen questions and requests to the installed pair of handlers, and answers false or
 * does nothing while either is empty.
 */
#include "engine/media/WindowControl.h"

namespace engine {

WindowControl::Handlers& WindowControl::handlers() {
    static Handlers installed;
    return installed;
}

void WindowControl::install(const Handlers& given) {
    handlers() = given;
}

void WindowControl::uninstall() {
    handlers() = Handlers();
}

bool WindowControl::available() {
    return handlers().isFullscreen && handlers().setFullscreen;
}

bool WindowControl::isFullscreen() {
    // Calling an empty std::function throws, so available() is asked first.
    return available() && handlers().isFullscreen();
}

void WindowControl::setFullscreen(bool fullscreen) {
    if (available()) handlers().setFullscreen(fullscreen);
}

}  // namespace engine
