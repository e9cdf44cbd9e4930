/*
 * Opens a hidden message-only window under a class named after an instance name. Each well-formed
 * WM_COPYDATA text the window receives goes to the stored take callback, whose answer is returned.
 * Open registers the class and stores this in the window's user data, which Proc reads back. Close
 * destroys the window and unregisters the class, and Open calls it first, so a door holds at most
 * one window.
 */
#include "tray/command_door.h"

std::wstring CommandDoorClass(const std::wstring& instance) {
    // The lock's name is "Local\<name>": a class name takes no backslash.
    const size_t slash = instance.find_last_of(L'\\');
    // Only the part after the last backslash names the class; "Local\name" gives the prefix plus
    // "name", and a name without a backslash is used whole.
    return L"Corvalink.Commands." + (slash == std::wstring::npos ? instance : instance.substr(slash + 1));
}

void CommandDoor::Open(const std::wstring& instance, Take take) {
    Close();
    // Close has already run, so an empty name leaves the door closed.
    if (instance.empty()) return;
    take_ = std::move(take);
    class_ = CommandDoorClass(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = class_.c_str();
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, class_.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // Proc finds the door through this pointer; before it is set, Proc reads null and refuses.
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void CommandDoor::Close() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    if (!class_.empty()) UnregisterClassW(class_.c_str(), GetModuleHandleW(nullptr));
    class_.clear();
    take_ = nullptr;
}

LRESULT CALLBACK CommandDoor::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COPYDATA) return DefWindowProcW(window, msg, wParam, lParam);
    auto* door = reinterpret_cast<CommandDoor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!door || !door->take_ || !data || data->dwData != kHandedCommandMark || !data->lpData || data->cbData == 0 ||
        data->cbData > kHandedLimit || data->cbData % sizeof(wchar_t))
        return FALSE;
    // A handed text ends with its terminating zero: one without it was cut short, or is not ours.
    const auto* text = static_cast<const wchar_t*>(data->lpData);
    const size_t length = data->cbData / sizeof(wchar_t);
    // The checks above make cbData nonzero and even, so at least one character exists: 8 bytes
    // give 4 characters, the last must be zero, and 3 are handed on.
    if (text[length - 1] != L'\0') return FALSE;
    const std::wstring handed(text, length - 1);
    return static_cast<LRESULT>(door->take_(handed));
}
