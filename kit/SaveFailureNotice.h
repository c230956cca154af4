#pragma once
#include <string>

#include "kit/SharedTags.h"
#include "state/DataManager.h"

// The message that the player's progress is not being kept: a window on the running scene itself (tag and
// z-order 207), above the screen, its windows and its exit confirmation, that swallows every touch and
// closes with its OK button or the back key. Until it is closed it follows the player from scene to scene,
// so a save that fails right before a screen change (or during the splash) is still read. At most one is
// open: a message asked for while one is open is dropped, since the open one already says that progress
// is not being kept. Game-loop thread only.
class SaveFailureNotice {
  public:
    static constexpr int kTag = SharedTags::kSaveFailureNotice;
    static constexpr const char* kName = "SaveFailureNotice";
    static constexpr const char* kTextName = "NoticeText";
    static constexpr const char* kOkName = "NoticeOkBtn";
    static constexpr const char* kOkPicture = "DungeonSelect/ok_btn.png";
    static constexpr const char* kSaveFailedText =
        "データを保存できませんでした。\n空き容量や書き込み権限を確認してください。\n"
        "次の保存でもう一度試します。";

    static constexpr const char* kPreviousSaveText =
        "セーブデータの一部が壊れていたため、\n前回のデータから復元しました。";
    static constexpr const char* kFileByFileText =
        "セーブデータの一部が壊れていたため、\n読み取れた部分から復元しました。\n"
        "進行状況の一部が戻っている場合があります。";
    static constexpr const char* kValuesHeldText =
        "セーブデータにありえない値があったため、\n正しい範囲に直して読み込みました。";

    // The text telling what start-up had to do to the save; "" when it only read it.
    static std::string recoveryText(DataManager::Recovery recovery);

    // The text of the start-up check: which directory, and that the game goes on without saving.
    static std::string unwritableDirectoryText(const std::string& directory);

    // A save has just failed.
    static void showSaveFailure();
    // At start-up: the save had to be recovered (nothing when it did not).
    static void showRecovery(DataManager::Recovery recovery);
    // At start-up: nothing can be written in directory.
    static void showUnwritableDirectory(const std::string& directory);
    static void show(const std::string& text);
    static bool isOpen();
    // Closes the open notice, if any (its OK button and the back key do this).
    static void close();
};
