#include "app/hand_over.h"

#include <windows.h>

#include "tray/command_door.h"

namespace {

constexpr UINT kAnswerTimeoutMs = 5000;
// How long a start waits for the door of a Corvalink that is starting itself.
constexpr ULONGLONG kDoorWaitMs = 5000;

}  // namespace

HandOver HandOverCommand(const ProgramCommand& command, const std::wstring& instance) {
    // Only the door of the Corvalink of this settings file is asked.
    const std::wstring doorClass = CommandDoorClass(instance);
    HWND door = FindWindowExW(HWND_MESSAGE, nullptr, doorClass.c_str(), nullptr);
    for (const ULONGLONG since = GetTickCount64(); !door && GetTickCount64() - since < kDoorWaitMs;) {
        Sleep(50);
        door = FindWindowExW(HWND_MESSAGE, nullptr, doorClass.c_str(), nullptr);
    }
    if (!door) return HandOver::kNoDoor;
    const std::wstring handed = command.Handed(instance);
    // With its terminating zero, so that the door can tell a whole text from a cut one.
    COPYDATASTRUCT data{kHandedCommandMark, static_cast<DWORD>((handed.size() + 1) * sizeof(wchar_t)),
                        const_cast<wchar_t*>(handed.c_str())};
    // The running Corvalink may bring a window to the front for the command (a game, the
    // configuration window): this start, which the player just made, lets it.
    AllowSetForegroundWindow(ASFW_ANY);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(door, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                             &answer))
        return HandOver::kNoDoor;
    if (answer == static_cast<DWORD_PTR>(DoorAnswer::kTaken)) return HandOver::kTaken;
    if (answer == static_cast<DWORD_PTR>(DoorAnswer::kFull)) return HandOver::kFull;
    return HandOver::kNoDoor;
}
