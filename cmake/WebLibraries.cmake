# The browser build's libraries: static emscripten builds of the same Debian sources the desktop links,
# made by scripts/web-deps under QUILLMOOR_WEB_PREFIX. They get the desktop build's target names, so every
# folder's CMakeLists.txt links the same targets in both builds.
set(QUILLMOOR_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
  "Prefix of the emscripten builds of the libraries (scripts/web-deps)")

function(quillmoor_web_library target)
  set(archives)
  foreach(name ${ARGN})
    set(archive "${QUILLMOOR_WEB_PREFIX}/lib/lib${name}.a")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "${archive} is missing: scripts/web builds the browser libraries first")
    endif()
    list(APPEND archives "${archive}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QUILLMOOR_WEB_PREFIX}/include;${QUILLMOOR_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

quillmoor_web_library(ZLIB::ZLIB z)
quillmoor_web_library(pugixml::pugixml pugixml)
quillmoor_web_library(SDL2::SDL2 SDL2)
quillmoor_web_library(SDL2_image::SDL2_image SDL2_image png16 jpeg z)
quillmoor_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf freetype z)
quillmoor_web_library(SDL2_mixer::SDL2_mixer SDL2_mixer)
quillmoor_web_library(ICU::uc icuuc)
quillmoor_web_library(ICU::data icudata)
# The browser has neither: HTTP goes through its fetch, and there is one thread.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
