#pragma once

// The data directory of the browser build. The page's files live in memory (emscripten's file system);
// what lasts is the copy in IndexedDB (IDBFS). That copy is read in before the game reads its saved state,
// and brought up to date after every frame in which a write became durable on the desktop (a directory
// flush: every committed save, every settings write). A save completes within one frame, so each copy
// taken between frames holds whole saves only; a reload, a closed tab or a killed browser finds the last
// copy that completed, IndexedDB's transaction making each copy all or nothing.
class BrowserStorage {
  public:
    static constexpr const char* kDataDir = "/data/";

    // Mounts the directory, starts reading the lasting copy, and asks the browser to keep it
    // (navigator.storage.persist()). Call once, before the main loop.
    static void mount();
    // True once the lasting copy has been read in (or found missing or unreadable, which is logged).
    static bool isLoaded();
    // Called on every directory flush: the next call to syncIfChanged() copies the directory out.
    static void markChanged();
    // Between frames: starts a copy when something changed and no copy is under way; a change during a
    // copy is copied by the next call after that one finishes.
    static void syncIfChanged();
    // Copies completed since mount(), for tests and the page.
    static int completedSyncs();
};
