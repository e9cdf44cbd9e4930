#include "ui/form.h"

#include <commctrl.h>

#include <cstring>
#include <cwchar>

#include "base/handles.h"
#include "base/lang.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/program_icon.h"

namespace ui {

namespace {

int g_loadedCount = 0;

// The form whose window is being created: its first messages arrive before CreateDialog returns.
thread_local Form* g_creating = nullptr;

UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = (getDpi && hwnd) ? getDpi(hwnd) : 0;
    if (dpi == 0) {
        const base::ScopedDc screen(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSX));
    }
    return dpi ? dpi : 96;
}

}  // namespace

Form::Form(FormSpec design, std::span<const ControlSpec> controls)
    : spec_(std::move(design)), controls_(controls.begin(), controls.end()) {}

Form::~Form() {
    if (!hwnd_) return;
    // The window goes without its handlers: the derived part of this object is gone already.
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    if (loaded_) --g_loadedCount;
    DestroyWindow(std::exchange(hwnd_, nullptr));
}

Form* Form::FromHwnd(HWND hwnd) {
    // Only windows of this class keep a Form in their user data; a message box does not.
    if (!hwnd || GetWindowLongPtrW(hwnd, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&DialogProc)) return nullptr;
    return reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

int Form::LoadedCount() { return g_loadedCount; }

std::wstring Form::ItemText(int id) const { return GetText(Item(id)); }

int Form::Px(int twips) const { return MulDiv(twips, static_cast<int>(WindowDpi(hwnd_)), 1440); }

void Form::Load() {
    Build();
    if (!hwnd_ || loaded_) return;
    loaded_ = true;
    ++g_loadedCount;
    // Placed where the player is now: a window built ahead may have waited a while.
    SizeAndCentre();
    SetWindowTextW(hwnd_, spec_.caption.c_str());
    Form_Load();
}

void Form::Build() {
    if (hwnd_) return;
    // An empty dialog template: the controls come from the layout table.
    struct alignas(4) EmptyTemplate {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } tmpl{};
    tmpl.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | (spec_.minimizeBox ? WS_MINIMIZEBOX : 0) |
                        (spec_.resizable ? WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX : 0);
    tmpl.header.dwExtendedStyle = WS_EX_CONTROLPARENT;
    g_creating = this;
    HWND created = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tmpl.header, nullptr, DialogProc,
                                              reinterpret_cast<LPARAM>(this));
    g_creating = nullptr;
    if (!created) hwnd_ = nullptr;
}

void Form::Show() {
    Load();
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

void Form::ShowModal(HWND owner) {
    Load();
    if (!hwnd_) return;
    modalOwner_ = owner;
    if (owner) {
        SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        EnableWindow(owner, FALSE);
    }
    Show();
    RunMessageLoopWhile([this] { return hwnd_ != nullptr; });
}

void Form::Hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void Form::Unload() {
    if (!hwnd_) return;
    // Re-enable the owner first, so that the activation goes back to it and not elsewhere.
    if (modalOwner_) {
        EnableWindow(modalOwner_, TRUE);
        SetActiveWindow(modalOwner_);
        modalOwner_ = nullptr;
    }
    DestroyWindow(hwnd_);
    // A modal loop waits for a message before it looks whether its window is gone: in a process
    // where nothing else happens (a command at start, before any other window) none would come.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void Form::SetCaption(const std::wstring& caption) {
    spec_.caption = caption;
    if (hwnd_) SetWindowTextW(hwnd_, caption.c_str());
}

HFONT Form::FontFor(const Font* font) {
    const Font& f = font ? *font : spec_.font;
    for (auto& [known, handle] : fontCache_)
        if (known.face == f.face && known.centiPoints == f.centiPoints && known.bold == f.bold &&
            known.underline == f.underline && known.fixedPitch == f.fixedPitch)
            return handle;
    const int height = -MulDiv(f.centiPoints, static_cast<int>(WindowDpi(hwnd_)), 7200);
    HFONT handle = CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, f.underline, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                               f.fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE, f.face);
    fonts_.emplace_back(handle);
    fontCache_.emplace_back(f, handle);
    return handle;
}

void Form::SizeAndCentre() {
    RECT rect{0, 0, Px(spec_.width), Px(spec_.height)};
    if (!spec_.outerSize)
        AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    MONITORINFO info{sizeof(info), {}, {}, 0};
    POINT cursor{};
    GetCursorPos(&cursor);
    GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &info);
    const RECT& work = info.rcWork;
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Form::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // `this` lives in the dialog's user data from its first message on.
    Form* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!form && g_creating) {
        form = std::exchange(g_creating, nullptr);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(form));
    }
    if (!form) return FALSE;
    try {
        return form->Dispatch(msg, wParam, lParam);
    } catch (const std::exception& e) {
        MsgBox(LangFormat(L"general", L"internal_error", {std::wstring(e.what(), e.what() + strlen(e.what()))}),
               MB_ICONERROR);
    } catch (...) {
        MsgBox(LangFormat(L"general", L"internal_error", {L"?"}), MB_ICONERROR);
    }
    return FALSE;
}

INT_PTR Form::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            // Without its caption until it is loaded: a window built ahead is no open window.
            SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(false)));
            SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(true)));
            CreateControls();
            return FALSE;  // the focus is set by Show
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
                OnClose();  // Escape
                return TRUE;
            }
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_NOTIFY:
            SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, OnNotify(*reinterpret_cast<NMHDR*>(lParam)));
            return TRUE;
        case WM_CLOSE:
            if (loaded_) OnClose();  // a window built ahead is not open: nothing to close
            return TRUE;
        case WM_DESTROY:
            if (loaded_) Form_Unload();
            return TRUE;
        case WM_NCDESTROY: {
            SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
            if (std::exchange(loaded_, false)) --g_loadedCount;
            hwnd_ = nullptr;
            fontCache_.clear();
            fonts_.clear();
            return TRUE;
        }
        default: {
            bool handled = false;
            INT_PTR result = OnMessage(msg, wParam, lParam, handled);
            return handled ? result : FALSE;
        }
    }
}

}  // namespace ui
