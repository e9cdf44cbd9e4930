// The configuration window's class, for the files that hold its parts: the rows, fields and
// saving (login_cnf_frm.cpp), the teams (login_cnf_team.cpp), and the hotkeys and the desktop
// shortcut (login_cnf_hotkeys.cpp).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/config/config_draft.h"
#include "forms/config/language_choice.h"
#include "forms/config/login_cnf_frm.h"
#include "forms/config/server_choice.h"
#include "store/settings.h"
#include "ui/form.h"

namespace login_cnf_frm {

// A drop-down list with exactly these entries, none chosen.
void FillCombo(HWND combo, const std::vector<std::wstring>& items);

class LoginCnfFrm : public ui::Form {
public:
    explicit LoginCnfFrm(Settings& settings);

    void SetSaved(std::function<void()> saved) { saved_ = std::move(saved); }
    // The account and client boxes follow their windows' changes, keeping a choice.
    void FillAccountCombo();
    void FillClientCombo();
    // The servers, those with a placeholder address marked; the chosen server stays chosen (or
    // the first with a real address is, or the first), so that a new row always has one.
    void FillServerCombo() { servers_.Fill(Item(LgnCmb[1]), settings_, ServerChoice::Fallback::kFirstReal); }
    // The server chosen in the Server box, by its name (without the placeholder mark).
    std::wstring ChosenServer() const { return servers_.Chosen(Item(LgnCmb[1])); }

protected:
    void Form_Load() override;

    void OnCommand(int id, int code) override;

    LRESULT OnNotify(NMHDR& header) override;

private:
    // What the list shows of a row: a column's text, and whether its box is ticked.
    void ChrLstVw_GetDispInfo(LVITEMW& item) const;
    void ToggleTick(int index);
    // The list learns how many rows there are, keeping its scroll place; nothing stays selected.
    void ShowRowCount();

    // The ticked QuickLogins become the team named in the box (replacing one of that name);
    // with none ticked, the team of that name is removed after a question. The rows and the
    // switch are saved with the team, so that the team never names a row that is not saved.
    void TeamCmd_Click();

    // Saves (or, without members, removes) a team together with the rows and the switch, so
    // that the team never names a row that is not saved.
    void SaveTeam(ConfigurationChange::Team team, HWND button);

    // Index 0 opens the account window, 1 the client window, 2 the server window.
    void NewCmd_Click(int index);

    // The QuickLogin that the fields describe, or nothing (after saying why) when it could not
    // log in or the file could not hold it.
    std::optional<QuickLoginEntry> EntryFromFields();

    void AddCmd_Click();

    // The selected row takes the fields' values; saved, the teams that hold it follow it.
    void ChgCmd_Click();
    // The row chosen in the list; nothing after telling the player to choose one.
    std::optional<size_t> ChosenRow(const std::wstring& chooseFirst);

    // A row chosen in the list fills the fields, to change it or to make a similar one.
    void ChrLstVw_Click(int row);

    // The hotkey field speaks for the QuickLogin or team chosen last.
    struct HotkeyTarget {
        Hotkey::Kind kind;
        std::wstring target;
    };
    void ShowHotkeyOf(const HotkeyTarget& target);

    // The commands for all running games, each with its hotkey as the draft holds it; the one
    // chosen stays chosen, the first at the start.
    void ShowGamesCommands();
    // The command for all running games chosen in GamesCmb, which GamesKeyTxt speaks for.
    std::optional<HotkeyTarget> GamesTarget() const;
    void GamesCmb_Click() { ShowStoredHotkey(GamesKeyTxt); }

    // A shortcut on the desktop for the chosen QuickLogin or team, as the file holds it: the
    // shortcut names it, so it must be saved and its name must be its own.
    void ShortcutCmd_Click();

    // The hotkey field speaks for nothing until a row or team is chosen.
    void ShowNoHotkeyTarget();

    // What a hotkey field speaks for: the chosen QuickLogin or team, or the chosen command for
    // all games.
    std::optional<HotkeyTarget> TargetOf(int field) const;
    // A key combination typed into a hotkey field belongs to what the field speaks for from now
    // on (and to nothing else). Modifier keys alone change nothing: Alt held for an underlined
    // letter leaves the hotkey as it was.
    void HotkeyField_Change(int field);
    // Backspace or Delete in a hotkey field takes the hotkey away, on purpose.
    void HotkeyField_Cleared(int field);
    // The field shows the hotkey of what it speaks for again (after modifier keys alone were let
    // go, or another target was chosen).
    void ShowStoredHotkey(int field);
    static void SelectExactly(HWND combo, const std::wstring& text);

    // The saved teams, for choosing one.
    void FillTeamCombo();

    // The team layout box: "Keine" (as the games come), then each of kTeamLayouts.
    void ShowTeamLayout(const std::wstring& layout);
    std::wstring ChosenTeamLayout() const;

    // A saved team chosen: its name goes into the box and its members are ticked.
    void TeamCmb_Click();

    // Removes the team named in the box, after a question.
    void TeamDelCmd_Click();

    // Index 0 moves the selected row up, 1 down.
    void ChgPosCmd_Click(int index);

    void DelCmd_Click();

    // The switches as the window shows them now.
    // The pacing fields take digits only; an empty one stands for its default, and a number out
    // of range for the nearest one allowed.
    ConfigSwitches Switches() const;
    // What a save would change against what the window read, the chosen team's layout included.
    ConfigurationChange PendingChange() const;
    bool HasUnsavedChanges() const;
    // The layout chosen for the saved team named in the box, where it differs from the stored one.
    std::optional<std::pair<std::wstring, std::wstring>> TeamLayoutChange() const;

    // The file now holds what the change wrote: later saves compare with that.
    void Saved(const ConfigurationChange& change);

    // Writes the rows that changed and the protection switch, in one transaction.
    void SaveCmd_Click();

    // The imported settings take the place of everything the window read: it closes, and the
    // tray lists what the file holds now.
    void ImportCmd_Click();

    // The close box or Escape: unsaved changes are not dropped without a question.
    void OnClose() override;

    Settings& settings_;
    ServerChoice servers_;                                  // the Server box
    std::vector<std::wstring> accountNames_, clientNames_;  // the Account and Client boxes' items
    ConfigDraft draft_;                    // the rows, ticks, hotkeys and switches, and what a save would change
    std::vector<std::wstring> teamNames_;  // the Team box's teams, in its order
    std::vector<Language> languages_;      // the Language box's languages, in its order
    std::optional<HotkeyTarget> hotkeyTarget_;
    bool showingHotkey_ = false;  // the field is being set to a stored hotkey: that is no change
    bool autostartRead_ = false;
    std::function<void()> saved_;
};

}  // namespace login_cnf_frm
