# Settings of the build: one place, written into generated/BuildSettings.h.
set(QUILLMOOR_PACKAGE_ID "com.quillmoor.game" CACHE STRING "Application package id")
set(QUILLMOOR_STORE_URL "market://details?id=com.quillmoor.game" CACHE STRING "Store page of the game")
set(QUILLMOOR_STORE_WEB_URL "https://play.google.com/store/apps/details?id=" CACHE STRING "Web page that a market link opens on the desktop (package id appended)")
set(QUILLMOOR_REVIEW_URL "https://play.google.com/store/apps/details?id=com.quillmoor.game" CACHE STRING "The game's page that the review button opens on the desktop")
set(QUILLMOOR_WEB_URL "https://quillmoor.example.com/" CACHE STRING "Web page of the game")
set(QUILLMOOR_INFO_URL "" CACHE STRING "Scheme, host and port of the information endpoint (empty: requests fail)")
set(QUILLMOOR_IMOBILE_PUBLISHER_ID "0" CACHE STRING "i-mobile publisher id")
set(QUILLMOOR_IMOBILE_MEDIA_ID "0" CACHE STRING "i-mobile media id")
set(QUILLMOOR_IMOBILE_SPOT_ID "0" CACHE STRING "i-mobile spot id")
set(QUILLMOOR_ACTIVITY_CLASS "org/quillmoor/game/AppActivity" CACHE STRING "Class path of the activity")
set(QUILLMOOR_TEXTURE_KEY "0x2f7c1a93,0x8d4e0b65,0xc3a19f27,0x5be6d80c" CACHE STRING "Texture key, four 32-bit parts")

# The commit the build was configured from, for the first line of every run's log ("unknown" outside git).
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE QUILLMOOR_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE commit_found)
if(NOT commit_found EQUAL 0 OR QUILLMOOR_COMMIT STREQUAL "")
  set(QUILLMOOR_COMMIT "unknown")
endif()
string(TIMESTAMP QUILLMOOR_BUILD_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
