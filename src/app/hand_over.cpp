#include "app/hand_over.h"

#include <windows.h>

#include "tray/command_door.h"

namespace {

constexpr UINT kAnswerTimeoutMs = 5000;

}  // namespace

bool HandOverCommand(const ProgramCommand& command, const std::wstring& instance) {
    // Only the door of the Corvalink of this settings file is asked.
    HWND door = FindWindowExW(HWND_MESSAGE, nullptr, CommandDoorClass(instance).c_str(), nullptr);
    if (!door) return false;
    const std::wstring handed = command.Handed(instance);
    // With its terminating zero, so that the door can tell a whole text from a cut one.
    COPYDATASTRUCT data{kHandedCommandMark, static_cast<DWORD>((handed.size() + 1) * sizeof(wchar_t)),
                        const_cast<wchar_t*>(handed.c_str())};
    // The running Corvalink may bring a window to the front for the command (a game, the
    // configuration window): this start, which the player just made, lets it.
    AllowSetForegroundWindow(ASFW_ANY);
    DWORD_PTR taken = FALSE;
    return SendMessageTimeoutW(door, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                               kAnswerTimeoutMs, &taken) &&
           taken == TRUE;
}
