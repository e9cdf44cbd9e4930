// A form's controls as its layout table gives them: each kind's window class and styles, their
// texts in the player's language, their groups, and a list view's columns.
#include "ui/form.h"

#include <commctrl.h>

#include "base/lang.h"
#include "ui/controls.h"
#include "ui/program_icon.h"

namespace ui {

namespace {

// The window class, the kind's own styles and its extended styles; CreateControls adds WS_CHILD,
// WS_VISIBLE and the table's extra style to `style`.
struct ClassAndStyle {
    const wchar_t* cls;
    DWORD style;
    DWORD exStyle;
};

// Labels, images and etched lines get no WS_TABSTOP, so Tab passes over them and visits the other
// kinds in table order.
ClassAndStyle ClassFor(Kind kind) {
    switch (kind) {
        case Kind::kLabel: return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
        case Kind::kButton: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case Kind::kDefaultButton: return {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
        case Kind::kTextBox: return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 0};
        case Kind::kPasswordBox: return {L"EDIT", ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER, 0};
        case Kind::kMultilineTextBox:
            return {L"EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case Kind::kDropDownList: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::kListBox: return {L"LISTBOX", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case Kind::kListView:
            return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case Kind::kCheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case Kind::kImage: return {L"STATIC", SS_ICON | SS_REALSIZECONTROL, 0};
        case Kind::kEtchedLine: return {L"STATIC", SS_ETCHEDHORZ, 0};
        case Kind::kHotkey: return {HOTKEY_CLASSW, WS_TABSTOP | WS_BORDER, 0};
    }
    // Reached only for a value outside the enumerators, which then becomes a static with no style
    // of its own.
    return {L"STATIC", 0, 0};
}

}  // namespace

// Runs from WM_INITDIALOG, so hwnd_ is already set and Px scales at the window's DPI (1440 twips
// at 96 DPI give 96 pixels); each control's font comes from FontFor's cache, so controls with
// equal fonts share one handle.
void Form::CreateControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& c : controls_) {
        ClassAndStyle cs = ClassFor(c.kind);
        const std::wstring text = c.text ? LangTextAt(c.text) : std::wstring();
        // A label shows its text as it is (it may be a path with "&"), unless the window's design
        // gives it an underlined letter ("&Server:"), which moves the focus to the next field.
        if (c.kind == Kind::kLabel && text.find(L'&') != std::wstring::npos)
            cs.style &= ~static_cast<DWORD>(SS_NOPREFIX);
        HWND control = CreateWindowExW(cs.exStyle, cs.cls, text.c_str(), WS_CHILD | WS_VISIBLE | cs.style | c.style,
                                       Px(c.left), Px(c.top), Px(c.width), Px(c.height), hwnd_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        // A control that fails is skipped and the rest are still made; Item then returns null for
        // its id.
        if (!control) continue;
        // FALSE: no repaint now, as the window is still hidden.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c.font)), FALSE);
        if (c.limit > 0) SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        if (c.kind == Kind::kListView)
            SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        if (c.kind == Kind::kImage) SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(ProgramIcon(false)), 0);
        // Enter presses this button; with several default buttons in a table, the last one is the
        // default.
        if (c.kind == Kind::kDefaultButton) SendMessageW(hwnd_, DM_SETDEFID, static_cast<WPARAM>(c.id), 0);
    }
}

// Column i of the span becomes column i of the list view; its header is looked up in the language
// file at the time of the call.
void Form::AddListColumns(int listView, std::span<const ListColumn> columns) const {
    for (size_t i = 0; i < columns.size(); ++i)
        ListViewAddColumn(Item(listView), static_cast<int>(i), LangTextAt(columns[i].header), Px(columns[i].widthTwips),
                          columns[i].rightAligned);
}

// Controls whose text is null keep what they show, and the window's caption is left alone.
void Form::ApplyTexts() const {
    for (const ControlSpec& c : controls_)
        if (c.text) SetDlgItemTextW(hwnd_, c.id, LangTextAt(c.text).c_str());
}

// SW_SHOWNA shows without activating, so the focus stays put; group 0 matches every control that
// belongs to no group.
void Form::SetGroupVisible(int group, bool visible) {
    for (const ControlSpec& c : controls_)
        if (c.group == group) ShowWindow(Item(c.id), visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace ui
