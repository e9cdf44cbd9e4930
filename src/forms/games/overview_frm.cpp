/*
 * Shows the games as an icon-view list with one picture and a two-line caption each, refreshed by
 * a timer about once a second. ShowGamesOverview keeps a single window in g_window and either
 * reopens it or builds it from the settings and the command callbacks. Follow asks
 * commands_.items() for the current items, writes picture slot i in pictures_ and list row i, and
 * keeps those items in shown_. Enter, a double click and the context menu all act through shown_,
 * so they reach the item the player sees. Placement and the on-top choice come from Settings on
 * first load and go back on unload.
 */
#include "forms/games/overview_frm.h"

#include <commctrl.h>

#include <algorithm>

#include "base/handles.h"
#include "base/lang.h"
#include "base/product.h"
#include "forms/shared/settings_messages.h"
#include "ui/form.h"
#include "ui/window_picture.h"

namespace {

using namespace overview_frm;

// The pictures' size in twips (192 x 144 pixels at 96 DPI), and the margins.
constexpr int kPictureWidth = 2880, kPictureHeight = 2160;
constexpr int kMargin = 120, kCheckHeight = 255;
// The window's first size: two rows of two games.
constexpr int kWidth = 9000, kHeight = 7200;
// How often the window follows what runs.
constexpr UINT kFollowMs = 1000;
// The timer id that WM_TIMER checks before calling Follow.
constexpr UINT_PTR kFollowTimer = 1;

// The list's height leaves three margins and the check box row, e.g. 7200 - 3 * 120 - 255 = 6585
// twips; LayOut recomputes both boxes from the real client size.
constexpr ui::ControlSpec kControls[] = {
    {GamesLst, ui::Kind::kListView, nullptr, kMargin, kMargin, kWidth - 2 * kMargin,
     kHeight - 3 * kMargin - kCheckHeight},
    {OnTopChk, ui::Kind::kCheckBox, L"overview/on_top", kMargin, kHeight - kMargin - kCheckHeight, 5000, kCheckHeight},
};

// Any value outside the four cases gives an empty state line.
std::wstring StateText(OverviewItem::State state) {
    switch (state) {
        case OverviewItem::State::kLoggedIn: return LangText(L"overview", L"logged_in");
        case OverviewItem::State::kLoggingIn: return LangText(L"overview", L"logging_in");
        case OverviewItem::State::kNotStarted: return LangText(L"overview", L"not_started");
        case OverviewItem::State::kFailed: return LangText(L"overview", L"failed");
    }
    return {};
}

class OverviewFrm : public ui::Form {
public:
    // Settings is held by reference, so it must outlive the window; the commands are moved in and
    // kept for the window's lifetime.
    OverviewFrm(Settings& settings, OverviewCommands commands)
        : Form({ProductTitle(LangText(L"overview", L"caption")),
                kWidth,
                kHeight,
                {L"Trebuchet MS", 825},
                false,
                false,
                true},
               kControls),
          settings_(settings),
          commands_(std::move(commands)) {}

    // Place and on-top are applied only on the first load, so reopening a loaded window leaves it
    // where the player has moved it since.
    void Open() {
        const bool wasLoaded = Loaded();
        Load();
        if (!wasLoaded) {
            // Where the player closed it, when that is on a monitor today.
            if (const std::optional<RECT> place = settings_.OverviewPlace();
                place && MonitorFromRect(&*place, MONITOR_DEFAULTTONULL))
                SetWindowPos(hwnd(), nullptr, place->left, place->top, place->right - place->left,
                             place->bottom - place->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // The box is checked before KeepOnTop because KeepOnTop reads the box, not the
            // settings.
            CheckItem(OnTopChk, settings_.OverviewOnTop());
            KeepOnTop();
        }
        Show();
        SetFocus(Item(GamesLst));
    }

protected:
    // Only the LVS_TYPEMASK bits are replaced, so the list's other styles stay.
    void Form_Load() override {
        HWND list = Item(GamesLst);
        // Large pictures with their captions below: the icon view.
        SetWindowLongPtrW(list, GWL_STYLE,
                          (GetWindowLongPtrW(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_ICON | LVS_AUTOARRANGE);
        // The slots have the picture size that Follow asks ShownWindowPicture and IconPicture for;
        // the list starts with 8 slots and grows by 8.
        pictures_ = ImageList_Create(Px(kPictureWidth), Px(kPictureHeight), ILC_COLOR24, 8, 8);
        ListView_SetImageList(list, pictures_, LVSIL_NORMAL);  // the list view does not own it
        // Each cell is two margins wider than a picture and five margins taller, which leaves room
        // for the two caption lines.
        ListView_SetIconSpacing(list, Px(kPictureWidth + 2 * kMargin), Px(kPictureHeight + 5 * kMargin));
        // One Follow right away, so the list is not empty for the timer's first second.
        Follow();
        SetTimer(hwnd(), kFollowTimer, kFollowMs, nullptr);
        LayOut();
    }

    void Form_Unload() override {
        // The timer stops first, so no Follow runs while the image list is taken down.
        KillTimer(hwnd(), kFollowTimer);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(hwnd(), &placement)) {
            // rcNormalPosition is the restored rectangle, so a window closed while minimised or
            // maximised still stores a usable place; a failed save is shown but the unload goes
            // on.
            const SaveResult saved = settings_.StoreOverview(placement.rcNormalPosition, IsItemChecked(OnTopChk));
            if (!saved.ok()) ShowError(WriteFailedText(saved));
        }
        // The list view is detached before the list is destroyed, because it does not own it and
        // would otherwise keep a destroyed handle.
        ListView_SetImageList(Item(GamesLst), nullptr, LVSIL_NORMAL);
        // std::exchange clears pictures_ as it is destroyed, so a second unload does not destroy
        // it again.
        if (pictures_) ImageList_Destroy(std::exchange(pictures_, nullptr));
    }

    // Chosen may give -1, which Activate ignores.
    void OnCommand(int id, int code) override {
        // Enter: the dialog's default command, for the chosen game.
        if (id == IDOK) Activate(Chosen());
        if (id == OnTopChk && code == BN_CLICKED) KeepOnTop();
    }

    LRESULT OnNotify(NMHDR& header) override {
        if (header.idFrom == GamesLst && header.code == NM_DBLCLK)
            Activate(reinterpret_cast<NMITEMACTIVATE&>(header).iItem);
        return 0;
    }

    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override {
        // Set up front for the handled cases and cleared at the end for everything passed on,
        // including a context menu from another window.
        handled = true;
        switch (msg) {
            case WM_TIMER:
                // Minimised, nobody sees the pictures: none is taken.
                if (wParam == kFollowTimer && !IsIconic(hwnd())) Follow();
                return 0;
            case WM_SIZE: LayOut(); return 0;
            case WM_GETMINMAXINFO:
                // The smallest size still fits one picture: 2880 + 8 * 120 = 3840 twips wide and
                // 2160 + 12 * 120 = 3600 high.
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {Px(kPictureWidth + 8 * kMargin),
                                                                         Px(kPictureHeight + 12 * kMargin)};
                return 0;
            case WM_CONTEXTMENU:
                if (reinterpret_cast<HWND>(wParam) == Item(GamesLst)) {
                    ShowContextMenu(lParam);
                    return 0;
                }
                break;
            default: break;
        }
        handled = false;
        return 0;
    }

private:
    // The first selected row, or -1 when none is selected.
    int Chosen() const { return ListView_GetNextItem(Item(GamesLst), -1, LVNI_SELECTED); }

    void KeepOnTop() const {
        // Only the Z order changes: SWP_NOMOVE, SWP_NOSIZE and SWP_NOACTIVATE keep the place, size
        // and focus.
        SetWindowPos(hwnd(), IsItemChecked(OnTopChk) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // The list fills the window above the check box.
    void LayOut() const {
        RECT client{};
        GetClientRect(hwnd(), &client);
        const int margin = Px(kMargin), check = Px(kCheckHeight);
        // std::max keeps sizes at zero when the client area is smaller than the margins, as a
        // minimised window's 0 x 0 client is.
        MoveWindow(Item(GamesLst), margin, margin, std::max(0, static_cast<int>(client.right) - 2 * margin),
                   std::max(0, static_cast<int>(client.bottom) - 3 * margin - check), TRUE);
        MoveWindow(Item(OnTopChk), margin, client.bottom - margin - check, Px(5000), check, TRUE);
    }

    // Reads what runs and shows it: the items as they are now, each with a fresh picture.
    void Follow() {
        const std::vector<OverviewItem> items = commands_.items();
        HWND list = Item(GamesLst);
        // The chosen row's item is taken from shown_ before anything changes, so it can be found
        // again in the new order.
        const int chosen = Chosen();
        const OverviewItem chosenItem = chosen >= 0 && static_cast<size_t>(chosen) < shown_.size()
                                            ? shown_[static_cast<size_t>(chosen)]
                                            : OverviewItem{};
        // A game that shows uncovered gets a fresh picture; one covered keeps the picture it had;
        // one minimised, not yet seen or not running shows its icon.
        const int width = Px(kPictureWidth), height = Px(kPictureHeight);
        std::vector<HWND> pictured(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const HWND window = items[i].window;
            base::ScopedBitmap picture(ShownWindowPicture(window, width, height));
            // A window that was pictured at the same index last time and is not minimised keeps
            // its old slot untouched when no new picture comes.
            if (picture)
                pictured[i] = window;
            else if (window && !IsIconic(window) && i < pictured_.size() && pictured_[i] == window)
                pictured[i] = window;  // its last picture stays
            else
                picture.reset(IconPicture(window, width, height));
            // With no picture at all, the slot keeps whatever image it held before.
            if (!picture) continue;
            // Slots below the current count are replaced in place; later ones are appended.
            if (static_cast<int>(i) < ImageList_GetImageCount(pictures_))
                ImageList_Replace(pictures_, static_cast<int>(i), picture.get(), nullptr);
            else
                ImageList_Add(pictures_, picture.get(), nullptr);
        }
        pictured_ = std::move(pictured);
        // When fewer items run, surplus slots go from the end.
        while (ImageList_GetImageCount(pictures_) > static_cast<int>(items.size()))
            ImageList_Remove(pictures_, ImageList_GetImageCount(pictures_) - 1);
        // Drawing is off while rows are deleted and rewritten, so the list does not repaint row by
        // row; it is switched back on and a repaint is asked for at the end.
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        while (ListView_GetItemCount(list) > static_cast<int>(items.size()))
            ListView_DeleteItem(list, ListView_GetItemCount(list) - 1);
        for (size_t i = 0; i < items.size(); ++i) {
            std::wstring text =
                GameWindowCaption(QuickLoginEntry::FromText(items[i].entry)) + L"\r\n" + StateText(items[i].state);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = static_cast<int>(i);
            item.iImage = static_cast<int>(i);
            // The list view copies the text during the message, so the buffer only has to live
            // until SendMessageW returns.
            item.pszText = text.data();
            if (static_cast<int>(i) < ListView_GetItemCount(list))
                SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            else
                SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        // The game chosen before stays chosen, wherever it stands now; else the first.
        int choose = items.empty() ? -1 : 0;
        // Both the entry and the window must match, so two windows of one entry stay apart; the
        // last match wins. Example: row 2 was chosen and a game before it closed, so its item is
        // now at 1 and row 1 is chosen.
        for (size_t i = 0; i < items.size(); ++i)
            if (QuickLoginEntry::Same(items[i].entry, chosenItem.entry) && items[i].window == chosenItem.window)
                choose = static_cast<int>(i);
        // The selection is only sent when it moved, so a steady selection is not re-set every
        // second.
        if (choose >= 0 && choose != chosen) {
            ListView_SetItemState(list, choose, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, FALSE);
        // shown_ changes last, so during Follow the row indices still refer to the previous items.
        shown_ = items;
    }

    void Activate(int index) {
        if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
        const OverviewItem item = shown_[static_cast<size_t>(index)];
        // A game without a window is started unless it is logging in already, so a second start is
        // not sent while one runs.
        if (item.window)
            commands_.front(item.window);
        else if (item.state != OverviewItem::State::kLoggingIn)
            commands_.start(item.entry);
    }

    // At the pointer, or below the chosen game when the keyboard asked (Shift+F10).
    void ShowContextMenu(LPARAM at) {
        // The menu acts on the selected row, not on the row under the pointer.
        const int index = Chosen();
        if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
        const OverviewItem item = shown_[static_cast<size_t>(index)];
        // Casting to short keeps negative coordinates from monitors left of or above the primary.
        POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        // lParam is -1 when the keyboard opened the menu; the point becomes the chosen icon's
        // middle, turned from list to screen coordinates.
        if (at == -1) {
            RECT rect{};
            ListView_GetItemRect(Item(GamesLst), index, &rect, LVIR_ICON);
            point = {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
            ClientToScreen(Item(GamesLst), &point);
        }
        // The menu is destroyed when this method returns.
        const base::ScopedMenu menu(CreatePopupMenu());
        if (item.window) {
            AppendMenuW(menu.get(), MF_STRING, kFront, LangText(L"overview", L"front").c_str());
            AppendMenuW(menu.get(), MF_STRING, kSwap, LangText(L"overview", L"swap").c_str());
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
            AppendMenuW(menu.get(), MF_STRING, kClose, LangText(L"overview", L"close").c_str());
            SetMenuDefaultItem(menu.get(), kFront, FALSE);
        } else {
            // Starting is greyed out while the member logs in, matching Activate.
            AppendMenuW(menu.get(),
                        MF_STRING | (item.state == OverviewItem::State::kLoggingIn ? MF_GRAYED : MF_ENABLED), kStart,
                        LangText(L"overview", L"start").c_str());
            SetMenuDefaultItem(menu.get(), kStart, FALSE);
        }
        // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, so kFront, which
        // equals IDOK, never reaches OnCommand; a dismissed menu returns 0 and hits the default
        // case.
        const UINT command = static_cast<UINT>(
            TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, hwnd(), nullptr));
        switch (command) {
            case kFront: commands_.front(item.window); break;
            case kSwap: commands_.swap(item.window); break;
            case kClose: commands_.close(item.window); break;
            case kStart: commands_.start(item.entry); break;
            default: break;
        }
    }

    Settings& settings_;
    OverviewCommands commands_;
    HIMAGELIST pictures_ = nullptr;
    // The items behind the rows, indexed like them, as of the last Follow.
    std::vector<OverviewItem> shown_;
    std::vector<HWND> pictured_;  // by item: the window its picture was taken of (null: its icon)
};

ui::SingleWindow<OverviewFrm> g_window;

}  // namespace

void ShowGamesOverview(Settings& settings, OverviewCommands commands) {
    // An open window keeps the commands it was built with; those passed now are dropped.
    if (OverviewFrm* open = g_window.IfLoaded()) {
        open->Open();
        return;
    }
    g_window.Get(settings, std::move(commands)).Open();
}
