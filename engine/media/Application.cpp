#include "engine/media/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
}

Application::Application() {
    if (g_instance != nullptr) log("Application: a second application object replaces the first");
    g_instance = this;
}

Application::~Application() {
    // A replaced object must not clear the registration of its successor.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

void Application::quit() {
    // Once the loop is ending, by quit() or endLoop(), the save callback is not run again.
    if (m_loopEnding) return;
    applicationWillQuit();
    m_loopEnding = true;
}

void Application::enterBackground() {
    if (m_inBackground) return;
    m_inBackground = true;
    applicationDidEnterBackground();
    // The phone may end a program in the background without a word; what it logged so far is kept.
    flushLog();
}

void Application::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    applicationWillEnterForeground();
}

}  // namespace engine
