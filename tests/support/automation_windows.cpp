// The helpers that find, read and drive another program's windows: focus and keys, windows of a
// process, message boxes, texts, list views and combo boxes.
#include "support/automation.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <sstream>
#include <thread>

#include "support/remote_memory.h"

namespace uia {

// Focus is kept per thread, so the question goes to the GUI thread that owns `window`; any window
// of that thread gives the same answer, and null comes back when the thread has no focus or the
// call fails.
HWND FocusIn(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

void FocusControl(HWND dialog, HWND control) {
    // With lParam TRUE, wParam is the control's handle rather than a direction, and the dialog
    // manager moves the focus and the default button as Tab would; the 2-second abort-if-hung
    // bound keeps a stuck program from stopping the test.
    SendMessageTimeoutW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE, SMTO_ABORTIFHUNG, 2000,
                        nullptr);
}

namespace {

// Waits until the window's program has handled what was posted to it (a sent message alone
// would be answered before the posted ones): until it waits for input again with nothing left.
void Settle(HWND window) {
    // When the process cannot be opened, only the WM_NULL round trip below is left to settle it.
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        // The short pause lets the posted messages be taken up first: WaitForInputIdle returns as
        // soon as the program is found waiting for input, which may still be before it saw them.
        Sleep(20);
        WaitForInputIdle(process, 2000);
        CloseHandle(process);
    }
    DWORD_PTR ignored = 0;
    // The reply to this sent WM_NULL comes only once the window's thread is back in its message
    // loop, up to 2 seconds.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
}

}  // namespace

void PressKey(HWND window, WORD key) {
    HWND focus = FocusIn(window);
    if (!focus) focus = window;
    // Posted to the focused control, not to `window`, so that the control gets the key as it would
    // from the keyboard; lParam 1 is a repeat count of one.
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    // 0xC0000001 sets bit 31 (key going up) and bit 30 (it was down) with a repeat count of one,
    // as a real release carries.
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    Settle(window);
}

void TypeText(HWND window, const std::wstring& text) {
    HWND focus = FocusIn(window);
    if (!focus) focus = window;
    // Only WM_CHAR is posted, one per character, so the control sees the characters without key
    // presses; the single Settle after all of them waits for the whole text.
    for (wchar_t c : text) PostMessageW(focus, WM_CHAR, c, 1);
    Settle(window);
}

namespace {

struct WindowSearch {
    DWORD pid;
    std::vector<HWND> found;
};

// A window procedure's calling convention, which a lambda lacks in the 32-bit build.
BOOL CALLBACK CollectWindowOf(HWND hwnd, LPARAM param) {
    // Returning TRUE keeps the enumeration going, so every top-level window is checked against the
    // pid.
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->pid) search->found.push_back(hwnd);
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD pid) {
    WindowSearch search{pid, {}};
    // EnumWindows lists top-level windows only, hidden ones included, in the system's z-order, so
    // child controls never appear here.
    EnumWindows(CollectWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindWindowOf(DWORD pid, const wchar_t* windowClass, const wchar_t* title) {
    // The first match in WindowsOf order wins; the title test is exact and case-sensitive.
    for (HWND hwnd : WindowsOf(pid)) {
        if (windowClass && ClassOf(hwnd) != windowClass) continue;
        if (title && TextOf(hwnd) != title) continue;
        return hwnd;
    }
    return nullptr;
}

HWND WaitForWindow(DWORD pid, const wchar_t* windowClass, const wchar_t* title, std::chrono::milliseconds bound) {
    HWND found = nullptr;
    // `found` is set on every attempt, so after a bound that passed it holds the last attempt's
    // null.
    WaitUntil([&] { return (found = FindWindowOf(pid, windowClass, title)) != nullptr; }, bound);
    return found;
}

HWND WaitForMessageBox(DWORD pid, std::chrono::milliseconds bound) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND hwnd : WindowsOf(pid))
                if (ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd) && GetDlgItem(hwnd, 0xFFFF)) {
                    found = hwnd;
                    return true;
                }
            return false;
        },
        bound);
    return found;
}

MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.title = TextOf(box);
    info.text = TextOf(GetDlgItem(box, 0xFFFF));
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // A box counts as having an icon only when a shown Static of icon style really holds an
        // icon.
        if (ClassOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0)
            info.hasIcon = true;
    }
    return info;
}

MessageBoxInfo AnswerMessageBox(DWORD pid, int button, std::chrono::milliseconds bound) {
    HWND box = WaitForMessageBox(pid, bound);
    // The empty title and placeholder text make a caller's check on the text fail with a readable
    // value.
    if (!box) return {L"", L"<no message box>", false};
    MessageBoxInfo info = ReadMessageBox(box);
    PressButton(box, button);
    // The box is waited on with the default bound; the information read before the press comes
    // back either way.
    WaitUntil([&] { return !IsWindow(box); });
    return info;
}

void PressButton(HWND dialog, int buttonId) {
    // When the dialog has no such button, the WM_COMMAND below still goes out, with a null lParam.
    HWND button = GetDlgItem(dialog, buttonId);
    // Sent, so that what the test does next comes after the press; a press that opens a modal
    // box does not return until the box closes, so the wait is bounded.
    DWORD_PTR ignored = 0;
    // BN_CLICKED with the button's handle is what a click makes the dialog receive; after 500 ms
    // the call returns even if the press is still inside a modal box, which stays open for the
    // test to answer.
    SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                        SMTO_NORMAL, 500, &ignored);
}

std::wstring TextOf(HWND window) {
    if (!window) return {};
    DWORD_PTR length = 0;
    // A failing or hung length query gives an empty text rather than blocking the test.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    // One more character than the length, for the terminator WM_GETTEXT writes; the system carries
    // this buffer to the other process.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    // `copied` leaves out the terminator: for "OK" the length is 2, the buffer 3 and `copied` 2,
    // so the text ends as "OK"; a text that shrank in between is cut to what was copied.
    text.resize(copied);
    return text;
}

void SetTextOf(HWND control, const std::wstring& text) {
    DWORD_PTR result = 0;
    // WM_SETTEXT's string is carried to the other process by the system, so a local pointer serves
    // here, unlike the list view messages below.
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000,
                        &result);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    // A failed or overlong name leaves the zeroed buffer empty or cut at 255 characters.
    GetClassNameW(window, name, 256);
    return name;
}

namespace {

// Items of a list box or combo box: the system carries their texts between processes.
std::vector<std::wstring> ItemsOf(HWND control, UINT count, UINT length, UINT text) {
    std::vector<std::wstring> items;
    const LRESULT n = SendWithin(control, count, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        // Each item is asked for its length first, so the buffer fits it; one more character holds
        // the terminator, trimmed off afterwards.
        const LRESULT size = SendWithin(control, length, static_cast<WPARAM>(i), 0);
        std::wstring item(static_cast<size_t>(size) + 1, L'\0');
        SendWithin(control, text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<size_t>(size));
        items.push_back(item);
    }
    return items;
}

}  // namespace

std::vector<std::vector<std::wstring>> ListViewRowsOf(HWND listView, int columns) {
    std::vector<std::vector<std::wstring>> rows;
    // List view messages carry pointers the system does not carry across processes, so the LVITEMW
    // sits at the block's start and its text buffer right after it, both in the list's process.
    const LRESULT count = SendWithin(listView, LVM_GETITEMCOUNT, 0, 0);
    constexpr size_t kChars = 512;
    RemoteBlock block(listView, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    for (LRESULT row = 0; row < count; ++row) {
        std::vector<std::wstring> texts;
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = reinterpret_cast<wchar_t*>(block.at(sizeof(LVITEMW)));
            // With 512 characters including the terminator, a cell's text is cut at 511.
            item.cchTextMax = kChars;
            // The item is written again for every cell, since the list may change its fields while
            // answering.
            block.Write(0, &item, sizeof(item));
            const LRESULT n =
                SendWithin(listView, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.at(0)));
            // The reply is the number of characters copied without the terminator; 3 rows of 2
            // columns take 6 such calls.
            std::wstring text(static_cast<size_t>(n), L'\0');
            block.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
            texts.push_back(text);
        }
        rows.push_back(texts);
    }
    return rows;
}

void ListViewSelectIn(HWND listView, int index) {
    LVITEMW item{};
    // Only this row's selected and focused bits are set; other rows keep their state.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    RemoteBlock block(listView, sizeof(item));
    block.Write(0, &item, sizeof(item));
    SendWithin(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.at(0)));
}

bool ListViewTicked(HWND listView, int index) {
    // The mask in lParam limits the answer to the state-image bits; in a tick-box list image 2
    // (0x2000 once shifted) is ticked and 1 is not.
    return (SendWithin(listView, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) &
            LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

bool ListViewCheckIn(HWND listView, int index, bool checked) {
    // Already in the wanted state: nothing is clicked, and that counts as done.
    if (ListViewTicked(listView, index) == checked) return true;
    // As a user does: the row into view, and a click on its tick box, found by asking the list
    // what lies under points along the row's left end.
    SendWithin(listView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    // The block is sized for LVHITTESTINFO, which is larger than a RECT, so it serves for the
    // rectangle query and the hit tests alike.
    RemoteBlock block(listView, sizeof(LVHITTESTINFO));
    // LVM_GETITEMRECT reads the rectangle's `left` as the part wanted, so LVIR_BOUNDS is written
    // there before the call.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    block.Write(0, &bounds, sizeof(bounds));
    SendWithin(listView, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.at(0)));
    block.Read(0, &bounds, sizeof(bounds));
    const int y = (bounds.top + bounds.bottom) / 2;
    // A row from left 0, top 20, bottom 38 gives y 29 and tries x from 0 to 63; a row scrolled to
    // a negative left starts at 0.
    for (int x = std::max(0, static_cast<int>(bounds.left)); x < bounds.left + 64; ++x) {
        LVHITTESTINFO hit{};
        hit.pt = {x, y};
        block.Write(0, &hit, sizeof(hit));
        SendWithin(listView, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(block.at(0)));
        block.Read(0, &hit, sizeof(hit));
        // LVHT_ONITEM combines the icon, label and state-icon flags; only a point whose masked
        // flags are exactly the state icon, on this row, gets the click.
        if (hit.iItem != index || (hit.flags & LVHT_ONITEM) != LVHT_ONITEMSTATEICON) continue;
        PostMessageW(listView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(listView, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        // The click counts only when the tick really changes within the default bound.
        return WaitUntil([&] { return ListViewTicked(listView, index) == checked; });
    }
    // No tick box was found in the first 64 pixels, so nothing was clicked.
    return false;
}

bool PressOnXKeyboard(HWND window, const std::wstring& keys) {
    SetForegroundWindow(window);
    // X gives the focus a moment after Wine asked for it.
    WaitUntil([&] { return GetForegroundWindow() == window; }, std::chrono::seconds(5));
    Sleep(300);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // xdotool is reached through Z:, the drive that shows the Unix file system; `keys` is appended
    // as it stands, so several space-separated key names are pressed in turn.
    std::wstring line = L"Z:\\usr\\bin\\xdotool key " + keys;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    // The keys are sent once xdotool has ended; a busy machine may take its time to start it.
    // Wine may give a Linux program a handle that cannot be waited for: then a pause must do.
    const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hProcess);
    // An ended xdotool gets 200 ms for the program to handle the keys; a wait that failed gets 500
    // ms and still counts as success, and only a timeout returns false.
    Sleep(waited == WAIT_OBJECT_0 ? 200 : 500);
    return waited != WAIT_TIMEOUT;
}

void ListViewClickCell(HWND listView, int index, int column) {
    SendWithin(listView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    RemoteBlock block(listView, sizeof(RECT));
    // For LVM_GETSUBITEMRECT, `top` carries the column and `left` the part wanted on the way in.
    RECT cell{LVIR_BOUNDS, column, 0, 0};
    block.Write(0, &cell, sizeof(cell));
    SendWithin(listView, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.at(0)));
    block.Read(0, &cell, sizeof(cell));
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    PostMessageW(listView, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(listView, WM_LBUTTONUP, 0, at);
    Settle(listView);
}

namespace {

BOOL CALLBACK AddShownControl(HWND child, LPARAM into) {
    // EnumChildWindows reaches grandchildren too, so controls inside group windows are checked as
    // well.
    if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
    return TRUE;
}

// The letter after a single "&" of a control's text ("&&" is a "&" shown), or 0; a label that
// shows its "&" as it is has none.
wchar_t AccessKeyOf(HWND control) {
    const std::wstring cls = ClassOf(control);
    // Only buttons and labels are searched for access keys here; a Static with SS_NOPREFIX shows
    // its "&" as it is.
    if (cls != L"Button" && cls != L"Static") return 0;
    if (cls == L"Static" && (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX)) return 0;
    const std::wstring text = TextOf(control);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        // In "Save && &Quit" the pair at 5–6 is skipped and the "&" at 8 gives 'q'; lowercasing
        // makes "&A" and "&a" count as the same key, and a trailing "&" gives none.
        if (text[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(text[i + 1]));
        ++i;
    }
    return 0;
}

}  // namespace

::testing::AssertionResult HasOwnAccessKeys(HWND window) {
    if (!window) return ::testing::AssertionFailure() << "no window";
    std::vector<HWND> controls;
    EnumChildWindows(window, AddShownControl, reinterpret_cast<LPARAM>(&controls));
    std::map<wchar_t, std::wstring> owners;
    std::ostringstream twice;
    for (HWND control : controls) {
        const wchar_t key = AccessKeyOf(control);
        if (!key) continue;
        // The first control with a key owns it; each later one fails to insert and is reported
        // beside that first owner's text, so three controls sharing a key give two lines.
        const auto [at, fresh] = owners.emplace(key, TextOf(control));
        if (!fresh) twice << "\n  \"" << Ansi(at->second) << "\" and \"" << Ansi(TextOf(control)) << "\"";
    }
    if (twice.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "access keys used twice in \"" << Ansi(TextOf(window))
                                         << "\":" << twice.str();
}

std::vector<std::wstring> ComboItemsOf(HWND combo) {
    return ItemsOf(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::vector<std::wstring> ListBoxItemsOf(HWND list) { return ItemsOf(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

bool CloseAndWait(HWND window) {
    // Posted as the close box does; a program that keeps the window (asking first, say) makes the
    // wait run out and return false.
    PostMessageW(window, WM_CLOSE, 0, 0);
    return WaitUntil([&] { return !IsWindow(window); });
}

}  // namespace uia
