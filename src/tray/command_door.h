// The door through which a second start hands its command to the Corvalink that runs on the
// same settings file: a message-only window whose class is named for that file, so that no
// other window (a message box titled "Corvalink", another Corvalink's tray) is ever offered a
// command, and no window list shows it.
#pragma once
#include <functional>
#include <string>

#include <windows.h>

// The door's class for the Corvalink named `instance` (the name of its single-instance lock).
std::wstring CommandDoorClass(const std::wstring& instance);

// The mark a handed command carries in WM_COPYDATA.
constexpr ULONG_PTR kHandedCommandMark = 0x4B4C5643;  // "CVLK"
// The most a second start may hand over; more is no command of ours.
constexpr DWORD kHandedLimit = 64 * 1024;

// The door's answer to a handed text, as WM_COPYDATA returns it.
enum class DoorAnswer : LRESULT {
    kRefused = FALSE,  // no command of ours, or none for this settings file
    kTaken = TRUE,     // it will be carried out (or the same one is under way already)
    kFull = 2,         // the queue of waiting commands is full: it was not taken
};

class CommandDoor {
public:
    // `take` gets each handed text that is ours in form (marked, whole characters ending with
    // their terminating zero, within the limit) and answers it.
    using Take = std::function<DoorAnswer(const std::wstring& handed)>;
    CommandDoor() = default;
    CommandDoor(const CommandDoor&) = delete;
    CommandDoor& operator=(const CommandDoor&) = delete;
    ~CommandDoor() { Close(); }

    // Opens the door for `instance`; an empty name closes it.
    void Open(const std::wstring& instance, Take take);
    void Close();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    std::wstring class_;
    Take take_;
};
