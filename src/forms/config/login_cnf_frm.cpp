// The QuickLogin configuration window: its layout table of some thirty controls, the rows and
// fields and their saving. Its teams (login_cnf_team.cpp) and its hotkeys and shortcut
// (login_cnf_hotkeys.cpp) are sections of their own; what the handlers work on lives in files
// of its own: the draft of rows, ticks and hotkeys (config_draft.h), the server list
// (server_choice.h), the tick boxes and the hotkey field (ui/controls.h).
#include "forms/config/login_cnf_frm.h"

#include "forms/config/login_cnf_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/lang.h"
#include "base/product.h"
#include "forms/config/add_acc_frm.h"
#include "forms/config/add_client_frm.h"
#include "forms/config/autostart.h"
#include "forms/config/config_draft.h"
#include "forms/config/input_rules.h"
#include "forms/config/language_choice.h"
#include "forms/config/server_choice.h"
#include "forms/config/server_frm.h"
#include "forms/config/settings_transfer_frm.h"
#include "forms/shared/settings_messages.h"
#include "store/ini_handling.h"
#include "store/settings.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace {

using namespace login_cnf_frm;

const ui::Font kVerdana{L"Verdana", 825};

// In keyboard tab order, which follows the window's reading order: the left column from top to
// bottom, each label right before its field (a screen reader names a field by the label before
// it, and a label's underlined letter reaches the field after it) and each ".." right after its
// list; then the buttons beside the list, the list, the team row and the bottom row. Drop-down
// lists get room for their open list below the box.
constexpr ui::ControlSpec kControls[] = {
    {DescrLbl[0], ui::Kind::kLabel, L"config/account", 120, 120, 975, 255},
    {LgnCmb[0], ui::Kind::kDropDownList, nullptr, 120, 360, 2895, 2000},
    {NewCmd[0], ui::Kind::kButton, L"..", 3120, 360, 375, 315},
    {DescrLbl[2], ui::Kind::kLabel, L"config/character", 120, 720, 975, 255},
    {LgnTxt[0], ui::Kind::kTextBox, nullptr, 120, 960, 2895, 300},
    {DescrLbl[3], ui::Kind::kLabel, L"config/server", 120, 1320, 975, 255},
    {LgnCmb[1], ui::Kind::kDropDownList, nullptr, 120, 1560, 2895, 2000},
    {NewCmd[2], ui::Kind::kButton, L"..", 3120, 1560, 375, 315},
    {DescrLbl[4], ui::Kind::kLabel, L"config/realm", 120, 1935, 975, 255},
    {LgnCmb[2], ui::Kind::kDropDownList, nullptr, 120, 2160, 2895, 1200},
    {DescrLbl[5], ui::Kind::kLabel, L"config/client", 120, 2520, 975, 255},
    {LgnCmb[3], ui::Kind::kDropDownList, nullptr, 120, 2760, 2895, 2000},
    {NewCmd[1], ui::Kind::kButton, L"..", 3120, 2760, 375, 315},
    {AddCmd, ui::Kind::kDefaultButton, L"config/add", 120, 3240, 3375, 375},
    {ChgCmd, ui::Kind::kButton, L"config/change", 120, 3700, 3375, 375},
    {ChgPosCmd[0], ui::Kind::kButton, L"^", 3600, 480, 375, 375},
    {DelCmd, ui::Kind::kButton, L"x", 3600, 1920, 375, 375},
    {ChgPosCmd[1], ui::Kind::kButton, L"v", 3600, 3360, 375, 375},
    {ChrLstVw, ui::Kind::kListView, nullptr, 4080, 120, 5655, 3955, nullptr, LVS_OWNERDATA},
    {Line1[0], ui::Kind::kEtchedLine, nullptr, 120, 4200, 9600, 30},
    {WinStartChk, ui::Kind::kCheckBox, L"config/autostart", 120, 4440, 3615, 255},
    {ProtectChk, ui::Kind::kCheckBox, L"config/protect", 3840, 4440, 4395, 255},
    {SaveCmd, ui::Kind::kButton, L"config/save", 8400, 4320, 1335, 375},
    {TeamLbl, ui::Kind::kLabel, L"config/team_label", 120, 4920, 3615, 255},
    {TeamTxt, ui::Kind::kTextBox, nullptr, 3840, 4860, 2175, 300},
    {TeamCmd, ui::Kind::kButton, L"config/team_save", 6120, 4830, 2175, 375},
    {TeamCmbLbl, ui::Kind::kLabel, L"config/team_list", 120, 5400, 3615, 255},
    {TeamCmb, ui::Kind::kDropDownList, nullptr, 3840, 5340, 2175, 2000},
    {TeamDelCmd, ui::Kind::kButton, L"config/team_remove", 6120, 5310, 2175, 375},
    {TeamLayoutLbl, ui::Kind::kLabel, L"config/team_layout", 120, 5880, 3615, 255},
    {TeamLayoutCmb, ui::Kind::kDropDownList, nullptr, 3840, 5820, 3735, 1500},
    {LangLbl, ui::Kind::kLabel, L"config/language", 120, 6360, 3615, 255},
    {LangCmb, ui::Kind::kDropDownList, nullptr, 3840, 6300, 2175, 1200},
    {HotkeyLbl, ui::Kind::kLabel, L"config/hotkey", 120, 6840, 3615, 255},
    {HotkeyTxt, ui::Kind::kHotkey, nullptr, 3840, 6780, 2175, 300},
    {HotkeyFor, ui::Kind::kLabel, L"config/hotkey_none", 6120, 6840, 3615, 255, nullptr, SS_ENDELLIPSIS | SS_NOPREFIX},
    {RenameChk, ui::Kind::kCheckBox, L"config/rename", 120, 7320, 6000, 255},
    {ShortcutCmd, ui::Kind::kButton, L"config/shortcut", 6240, 7260, 3495, 375},
    {StartGapLbl, ui::Kind::kLabel, L"config/start_spacing", 120, 7800, 3615, 255},
    {StartGapTxt, ui::Kind::kTextBox, nullptr, 3840, 7740, 600, 300, nullptr, ES_NUMBER},
    {AtOnceLbl, ui::Kind::kLabel, L"config/at_once", 4680, 7800, 2775, 255},
    {AtOnceTxt, ui::Kind::kTextBox, nullptr, 7560, 7740, 600, 300, nullptr, ES_NUMBER},
    {GamesLbl, ui::Kind::kLabel, L"config/games_hotkey", 120, 8280, 3615, 255},
    // The commands' names are long: the list takes the row, its hotkey the row below.
    {GamesCmb, ui::Kind::kDropDownList, nullptr, 3840, 8220, 4455, 1600},
    {GamesKeyTxt, ui::Kind::kHotkey, nullptr, 3840, 8700, 2175, 300},
    {ExportCmd, ui::Kind::kButton, L"transfer/export_button", 8400, 7710, 1335, 375},
    {ImportCmd, ui::Kind::kButton, L"transfer/import_button", 8400, 8190, 1335, 375},
};

// The list's columns, and where each stored field is shown.
constexpr ui::ListColumn kColumns[] = {
    {L"config/col_server", 1200},  {L"config/col_realm", 900},        {L"config/col_character", 1400},
    {L"config/col_account", 1200}, {L"config/col_client", 700, true},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// The field of an entry that column `column` shows.
const std::wstring& ColumnText(const QuickLoginEntry& e, int column) {
    const std::wstring* fields[] = {&e.server, &e.realm, &e.character, &e.account, &e.client};
    return *fields[std::clamp(column, 0, kColumnCount - 1)];
}

// Fills the box anew after its window changed the list: an entry just added is chosen, else the
// one chosen before while it is still there, else the first.
void RefillCombo(HWND combo, const std::vector<std::wstring>& before, const std::vector<std::wstring>& now) {
    const std::wstring chosen = ui::GetText(combo);
    FillCombo(combo, now);
    int select = now.empty() ? -1 : 0;
    for (size_t i = 0; i < now.size(); ++i) {
        if (std::find(before.begin(), before.end(), now[i]) == before.end()) {
            select = static_cast<int>(i);
            break;
        }
        if (now[i] == chosen) select = static_cast<int>(i);
    }
    ui::ComboSelect(combo, select);
}

}  // namespace

namespace login_cnf_frm {

void FillCombo(HWND combo, const std::vector<std::wstring>& items) {
    ui::ComboClear(combo);
    for (const std::wstring& item : items) ui::ComboAdd(combo, item);
}

LoginCnfFrm::LoginCnfFrm(Settings& settings)
    : Form({ProductTitle(LangText(L"config", L"caption")), 9855, 9165, kVerdana, true}, kControls),
      settings_(settings) {}

// The account and client boxes follow their windows' changes, keeping a choice.
void LoginCnfFrm::FillAccountCombo() {
    std::vector<std::wstring> names = settings_.AccountNames();
    RefillCombo(Item(LgnCmb[0]), accountNames_, names);
    accountNames_ = std::move(names);
}

void LoginCnfFrm::FillClientCombo() {
    std::vector<std::wstring> names = settings_.ListSettingKeys(section::kClients);
    RefillCombo(Item(LgnCmb[3]), clientNames_, names);
    clientNames_ = std::move(names);
}

void LoginCnfFrm::Form_Load() {
    HWND list = Item(ChrLstVw);
    // Ticked rows make a team; the draft keeps the ticks.
    ui::KeepTickBoxes(list, [this](int row) { ToggleTick(row); });
    ui::TakeOnlyCtrlCombinations(Item(HotkeyTxt));
    ui::TakeOnlyCtrlCombinations(Item(GamesKeyTxt));
    AddListColumns(ChrLstVw, kColumns);
    accountNames_ = settings_.AccountNames();
    clientNames_ = settings_.ListSettingKeys(section::kClients);
    FillCombo(Item(LgnCmb[0]), accountNames_);
    FillCombo(Item(LgnCmb[3]), clientNames_);
    FillServerCombo();
    for (int id : {LgnCmb[0], LgnCmb[3]}) ChooseItem(id, 0);
    for (const wchar_t* realm : kRealms) ui::ComboAdd(Item(LgnCmb[2]), realm);
    ChooseItem(LgnCmb[2], 0);
    autostartRead_ = AutostartExists();
    CheckItem(WinStartChk, autostartRead_);
    const TeamPacing pacing = settings_.Pacing();
    const ConfigSwitches switches{settings_.PasswordsProtected(), settings_.RenamesGameWindows(), SelectedLanguage(),
                                  pacing.spacingSeconds, pacing.atOnce};
    CheckItem(ProtectChk, switches.protect);
    CheckItem(RenameChk, switches.rename);
    SetItemText(StartGapTxt, std::to_wstring(switches.spacingSeconds));
    SetItemText(AtOnceTxt, std::to_wstring(switches.atOnce));
    for (int id : {StartGapTxt, AtOnceTxt}) SendMessageW(Item(id), EM_LIMITTEXT, 3, 0);
    languages_ = AvailableLanguages();
    FillLanguageCombo(Item(LangCmb), languages_, switches.language);
    std::vector<QuickLoginEntry> entries;
    for (const std::wstring& text : settings_.ReadQuickLoginTexts()) entries.push_back(QuickLoginEntry::FromText(text));
    draft_.Read(std::move(entries), settings_.Hotkeys(), switches);
    ShowGamesCommands();
    ShowStoredHotkey(GamesKeyTxt);
    for (const wchar_t* key : {L"config/layout_none", L"config/layout_grid", L"config/layout_main",
                               L"config/layout_grid_all", L"config/layout_main_all"})
        ui::ComboAdd(Item(TeamLayoutCmb), LangTextAt(key));
    ShowTeamLayout({});
    EnableItem(TeamLayoutCmb, false);
    ShowRowCount();
    FillTeamCombo();
    // The symbol buttons say what they do.
    ui::AddToolTip(hwnd(), Item(ChgPosCmd[0]), LangText(L"config", L"tip_up"));
    ui::AddToolTip(hwnd(), Item(ChgPosCmd[1]), LangText(L"config", L"tip_down"));
    ui::AddToolTip(hwnd(), Item(DelCmd), LangText(L"config", L"tip_remove"));
    ui::AddToolTip(hwnd(), Item(NewCmd[0]), LangText(L"config", L"tip_accounts"));
    ui::AddToolTip(hwnd(), Item(NewCmd[1]), LangText(L"config", L"tip_clients"));
    ui::AddToolTip(hwnd(), Item(NewCmd[2]), LangText(L"config", L"tip_servers"));
}

void LoginCnfFrm::OnCommand(int id, int code) {
    // Enter in the team's name box saves the team: its button is the default one meanwhile.
    if (id == TeamTxt && (code == EN_SETFOCUS || code == EN_KILLFOCUS))
        SendMessageW(hwnd(), DM_SETDEFID, code == EN_SETFOCUS ? TeamCmd : AddCmd, 0);
    if (id == TeamCmb && code == CBN_SELCHANGE) TeamCmb_Click();
    // The layout belongs to a team: greyed until one is named or chosen.
    if (id == TeamTxt && code == EN_CHANGE) EnableItem(TeamLayoutCmb, !ItemText(TeamTxt).empty());
    if (id == GamesCmb && code == CBN_SELCHANGE) GamesCmb_Click();
    if (id == HotkeyTxt || id == GamesKeyTxt) {
        if (code == EN_CHANGE) HotkeyField_Change(id);
        if (code == ui::kHotkeyCleared) HotkeyField_Cleared(id);
        if (code == ui::kHotkeyIncomplete) ShowStoredHotkey(id);
    }
    if (code != BN_CLICKED) return;
    if (id == AddCmd) AddCmd_Click();
    if (id == ChgPosCmd[0] || id == ChgPosCmd[1]) ChgPosCmd_Click(id == ChgPosCmd[0] ? 0 : 1);
    if (id == DelCmd) DelCmd_Click();
    for (int index = 0; index < 3; ++index)
        if (id == NewCmd[index]) NewCmd_Click(index);
    if (id == SaveCmd) SaveCmd_Click();
    if (id == TeamCmd) TeamCmd_Click();
    if (id == ChgCmd) ChgCmd_Click();
    if (id == TeamDelCmd) TeamDelCmd_Click();
    if (id == ShortcutCmd) ShortcutCmd_Click();
    if (id == ExportCmd) ExportSettingsAsked(hwnd(), settings_);
    if (id == ImportCmd) ImportCmd_Click();
}

LRESULT LoginCnfFrm::OnNotify(NMHDR& header) {
    if (header.idFrom != static_cast<UINT_PTR>(ChrLstVw)) return 0;
    if (header.code == LVN_GETDISPINFOW) ChrLstVw_GetDispInfo(reinterpret_cast<NMLVDISPINFOW&>(header).item);
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) ChrLstVw_Click(change.iItem);
    }
    return 0;
}

// What the list shows of a row: a column's text, and whether its box is ticked.
void LoginCnfFrm::ChrLstVw_GetDispInfo(LVITEMW& item) const {
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= draft_.rows().size()) return;
    const ConfigDraft::Row& row = draft_.rows()[static_cast<size_t>(item.iItem)];
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        lstrcpynW(item.pszText, ColumnText(row.entry, item.iSubItem).c_str(), item.cchTextMax);
    if (item.mask & LVIF_STATE) {
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(row.ticked ? 2 : 1);
        item.stateMask |= LVIS_STATEIMAGEMASK;
    }
}

void LoginCnfFrm::ToggleTick(int index) {
    if (index < 0) return;
    draft_.ToggleTick(static_cast<size_t>(index));
    ListView_RedrawItems(Item(ChrLstVw), index, index);
}

// The list learns how many rows there are, keeping its scroll place; nothing stays selected.
void LoginCnfFrm::ShowRowCount() {
    HWND list = Item(ChrLstVw);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(list, static_cast<int>(draft_.rows().size()), LVSICF_NOSCROLL);
    InvalidateRect(list, nullptr, FALSE);
}

// Index 0 opens the account window, 1 the client window, 2 the server window.
void LoginCnfFrm::NewCmd_Click(int index) {
    if (index == 0) ShowAccountWindow(hwnd(), settings_, [this] { FillAccountCombo(); });
    if (index == 1) ShowClientWindow(hwnd(), settings_, [this] { FillClientCombo(); });
    if (index == 2) ShowServerWindow(hwnd(), settings_, [this] { FillServerCombo(); });
}

// The QuickLogin that the fields describe, or nothing (after saying why) when it could not
// log in or the file could not hold it.
std::optional<QuickLoginEntry> LoginCnfFrm::EntryFromFields() {
    const QuickLoginEntry entry{ItemText(LgnTxt[0]), ChosenServer(), ItemText(LgnCmb[2]), ItemText(LgnCmb[0]),
                                ItemText(LgnCmb[3])};
    // A row without character, server, account or client could never log in.
    const std::pair<int, std::wstring> empty =
        entry.character.empty() ? std::pair{LgnTxt[0], LangText(L"config", L"no_character")}
        : entry.server.empty()  ? std::pair{LgnCmb[1], LangText(L"config", L"no_server")}
        : entry.account.empty() ? std::pair{LgnCmb[0], LangText(L"config", L"no_account")}
        : entry.client.empty()  ? std::pair{LgnCmb[3], LangText(L"config", L"no_client")}
                                : std::pair{0, std::wstring()};
    if (!empty.second.empty()) {
        ShowError(empty.second);
        SetFocus(Item(empty.first));
        return std::nullopt;
    }
    if (auto refusal = RefuseQuickLogin(entry)) {
        ShowError(*refusal);
        return std::nullopt;
    }
    return entry;
}

void LoginCnfFrm::AddCmd_Click() {
    const std::optional<QuickLoginEntry> entry = EntryFromFields();
    if (!entry) return;
    draft_.Add(*entry);
    ListView_SetItemCountEx(Item(ChrLstVw), static_cast<int>(draft_.rows().size()),
                            LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
}

// The selected row takes the fields' values; saved, the teams that hold it follow it.
std::optional<size_t> LoginCnfFrm::ChosenRow(const std::wstring& chooseFirst) {
    const int selected = ui::ListViewSelection(Item(ChrLstVw));
    if (selected >= 0) return static_cast<size_t>(selected);
    ui::MsgBox(chooseFirst, MB_OK | MB_ICONINFORMATION);
    return std::nullopt;
}

void LoginCnfFrm::ChgCmd_Click() {
    const std::optional<size_t> row = ChosenRow(LangText(L"config", L"choose_to_change"));
    if (!row) return;
    const std::optional<QuickLoginEntry> entry = EntryFromFields();
    if (!entry) return;
    // The row's hotkey goes with it, and the hotkey field speaks for the row as it is now.
    draft_.Change(*row, *entry);
    ShowHotkeyOf({Hotkey::Kind::kQuickLogin, entry->ToText()});
    HWND list = Item(ChrLstVw);
    ListView_RedrawItems(list, static_cast<int>(*row), static_cast<int>(*row));
    SetFocus(list);
}

// A row chosen in the list fills the fields, to change it or to make a similar one.
void LoginCnfFrm::ChrLstVw_Click(int row) {
    if (row < 0 || static_cast<size_t>(row) >= draft_.rows().size()) return;
    const QuickLoginEntry entry = draft_.rows()[static_cast<size_t>(row)].entry;
    SetItemText(LgnTxt[0], entry.character);
    SelectExactly(Item(LgnCmb[0]), entry.account);
    SelectExactly(Item(LgnCmb[2]), entry.realm);
    SelectExactly(Item(LgnCmb[3]), entry.client);
    servers_.Choose(Item(LgnCmb[1]), entry.server);
    ShowHotkeyOf({Hotkey::Kind::kQuickLogin, entry.ToText()});
}

void LoginCnfFrm::SelectExactly(HWND combo, const std::wstring& text) {
    ui::ComboSelect(combo, static_cast<int>(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>(text.c_str()))));
}

// Index 0 moves the selected row up, 1 down.
void LoginCnfFrm::ChgPosCmd_Click(int index) {
    const int step = index == 0 ? -1 : +1;
    HWND list = Item(ChrLstVw);
    const int from = ui::ListViewSelection(list);
    SetFocus(list);
    if (from < 0) return;
    const int to = from + step;
    if (!draft_.Move(static_cast<size_t>(from), step)) {
        ui::ListViewSelect(list, from);
        return;
    }
    ListView_RedrawItems(list, std::min(from, to), std::max(from, to));
    ui::ListViewSelect(list, to);
}

void LoginCnfFrm::DelCmd_Click() {
    const std::optional<size_t> row = ChosenRow(LangText(L"config", L"choose_to_remove"));
    if (!row) return;
    const QuickLoginEntry entry = draft_.rows()[*row].entry;
    if (ui::MsgBox(LangFormat(L"config", L"remove_row", {entry.Caption()}), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    draft_.Remove(*row);
    ShowRowCount();
    if (hotkeyTarget_ && hotkeyTarget_->kind == Hotkey::Kind::kQuickLogin &&
        QuickLoginEntry::Same(hotkeyTarget_->target, entry.ToText()))
        ShowNoHotkeyTarget();
}

// The switches as the window shows them now.
// The pacing fields take digits only; an empty one stands for its default, and a number out
// of range for the nearest one allowed.
ConfigSwitches LoginCnfFrm::Switches() const {
    return {IsItemChecked(ProtectChk), IsItemChecked(RenameChk), ChosenLanguage(Item(LangCmb), languages_),
            TeamPacing::SpacingFrom(ItemText(StartGapTxt)), TeamPacing::AtOnceFrom(ItemText(AtOnceTxt))};
}

// What a save would change against what the window read, the chosen team's layout included.
ConfigurationChange LoginCnfFrm::PendingChange() const {
    ConfigurationChange change = draft_.PendingChange(Switches());
    change.teamLayout = TeamLayoutChange();
    return change;
}

bool LoginCnfFrm::HasUnsavedChanges() const {
    return draft_.HasUnsavedChanges(Switches()) || IsItemChecked(WinStartChk) != autostartRead_ || TeamLayoutChange();
}

// The file now holds what the change wrote: later saves compare with that.
void LoginCnfFrm::Saved(const ConfigurationChange& change) {
    const ConfigSwitches now = Switches();
    draft_.Saved(change, settings_.Hotkeys(), now);
    // The pacing fields show what was saved: a number out of range became the nearest allowed.
    SetItemText(StartGapTxt, std::to_wstring(now.spacingSeconds));
    SetItemText(AtOnceTxt, std::to_wstring(now.atOnce));
    // The menu and every window opened from now on speak the chosen language.
    if (change.language) SelectLanguage(*change.language);
    FillTeamCombo();
    if (saved_) saved_();  // the tray lists the QuickLogins and teams
}

// Writes the rows that changed and the protection switch, in one transaction.
void LoginCnfFrm::SaveCmd_Click() {
    const ConfigurationChange change = PendingChange();
    SaveResult saved;
    {
        const ui::DisabledWhile busy(Item(SaveCmd));
        saved = settings_.SaveConfiguration(change);
    }
    if (!saved.ok()) {
        ShowError(WriteFailedText(saved));  // the rows stay in the window
        return;
    }
    ReportMissingBackup(saved);
    Saved(change);
    const bool autostart = IsItemChecked(WinStartChk);
    if (autostart && !CreateAutostart()) {
        ShowError(LangText(L"config", L"autostart_failed"));
        return;
    }
    if (!autostart) RemoveAutostart();
    Unload();
}

// The imported settings take the place of everything the window read: it closes, and the
// tray lists what the file holds now.
void LoginCnfFrm::ImportCmd_Click() {
    if (!ImportSettingsAsked(hwnd(), settings_)) return;
    SelectLanguage(settings_.Language());
    if (saved_) saved_();
    Unload();
}

// The close box or Escape: unsaved changes are not dropped without a question.
void LoginCnfFrm::OnClose() {
    if (!HasUnsavedChanges()) {
        Unload();
        return;
    }
    switch (ui::MsgBox(LangText(L"config", L"save_changes"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: SaveCmd_Click(); break;
        case IDNO: Unload(); break;
        default: break;
    }
}

}  // namespace login_cnf_frm

namespace {

using login_cnf_frm::LoginCnfFrm;

ui::SingleWindow<LoginCnfFrm> g_window;

// The window built ahead of its next opening, hidden and empty, with the language and the
// settings it was built for. Under Wine each drop-down list makes a window of the X server,
// which takes most of an opening's time: built ahead, an opening only fills the window.
struct KeptWindow {
    std::unique_ptr<LoginCnfFrm> window;
    std::wstring language;
    const Settings* settings = nullptr;

    // Its texts are set as it is built: one built for another language is built anew.
    bool Fits(const Settings& current) const {
        return window && window->hwnd() && language == SelectedLanguage() && settings == &current;
    }
};
KeptWindow g_kept;

}  // namespace

void KeepLoginConfigReady(Settings& settings) {
    if (!g_kept.Fits(settings)) g_kept = {};
    if (g_window.IsLoaded() || g_kept.window) return;
    auto window = std::make_unique<LoginCnfFrm>(settings);
    window->Build();
    if (window->hwnd()) g_kept = {std::move(window), SelectedLanguage(), &settings};
}

void ShowLoginConfig(Settings& settings, std::function<void()> saved) {
    if (!g_window.IsLoaded()) {
        if (!CheckSettingsBeforeUse(settings)) return;
        KeptWindow kept = std::exchange(g_kept, {});
        if (kept.Fits(settings)) g_window.Take(std::move(kept.window));
    }
    LoginCnfFrm& window = g_window.Get(settings);
    window.SetSaved(std::move(saved));
    const bool opening = !window.Loaded();
    window.Show();
    // A file that another program took hold of while the window read it was not read whole.
    if (const ReadProblem problem = opening ? settings.CheckReadable(0) : ReadProblem{}; !problem.ok()) {
        window.Unload();
        ShowReadProblem(settings, problem);
    }
}
