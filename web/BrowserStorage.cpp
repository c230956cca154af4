/*
 * Keeps the game's data directory in memory and copies it to and from IndexedDB through
 * emscripten's file system. Mounting creates the state object on Module that the other JavaScript
 * functions read, so it must come first. Copies run asynchronously: their callbacks update that
 * state, and the C++ side polls it.
 */
#include "web/BrowserStorage.h"

#include <emscripten.h>

namespace {

bool g_changed = false;

}  // namespace

// The state the JavaScript side keeps lives on Module, so the page's test can read it too.
// clang-format off
EM_JS(void, quillmoor_mount_data, (const char* directory), {
    const given = UTF8ToString(directory);
    const path = given.endsWith("/") ? given.slice(0, -1) : given;
    const state = Module.quillmoorData = {loaded: false, busy: false, syncs: 0, failures: 0};
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) err("data: the saved data could not be read from the browser's storage (" + error + ")");
        // Set after a failed read too, because the main loop launches the game only once this is
        // true.
        state.loaded = true;
    });
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function(kept) {
            state.persistent = kept;
            if (!kept) out("data: the browser may clear the saved data when space runs low");
        });
    }
});
// clang-format on

// clang-format off
EM_JS(int, quillmoor_data_loaded, (), { return Module.quillmoorData.loaded ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(int, quillmoor_data_busy, (), { return Module.quillmoorData.busy ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, quillmoor_sync_data, (), {
    const state = Module.quillmoorData;
    state.busy = true;
    FS.syncfs(
        false, function(error) {
            // Cleared on failure as well, or no later copy could ever start.
            state.busy = false;
            if (error) {
                state.failures++;
                err("data: the save could not be copied to the browser's storage (" + error + ")");
                return;
            }
            state.syncs++;
        });
});
// clang-format on

// clang-format off
EM_JS(int, quillmoor_data_syncs, (), { return Module.quillmoorData.syncs; });
// clang-format on

void BrowserStorage::mount() {
    quillmoor_mount_data(kDataDir);
}

bool BrowserStorage::isLoaded() {
    return quillmoor_data_loaded() != 0;
}

void BrowserStorage::markChanged() {
    g_changed = true;
}

void BrowserStorage::syncIfChanged() {
    // When a copy is under way the flag stays set, so the change waits for a later call.
    if (!g_changed || quillmoor_data_busy() != 0) return;
    // Cleared before the copy starts, so a change marked while it runs sets the flag again and
    // gets its own copy.
    g_changed = false;
    quillmoor_sync_data();
}

int BrowserStorage::completedSyncs() {
    return quillmoor_data_syncs();
}
