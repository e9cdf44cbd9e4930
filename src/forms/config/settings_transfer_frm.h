// Moving the settings to another computer, as the player meets it: a file chosen in a Save or
// Open dialog (or named on the command line), a passphrase asked for in a window of its own
// (twice for an export), and one message that says what happened.
#pragma once
#include <windows.h>

#include <string>

#include "store/settings.h"

// The passphrase window's controls, as the tests find them too.
namespace settings_transfer_frm {
inline constexpr int IntroLbl = 100;
inline constexpr int PassLbl[2] = {110, 111};
inline constexpr int PassTxt[2] = {120, 121};  // the passphrase, and (export) its repetition
inline constexpr int OkCmd = 130;
inline constexpr int CancelCmd = 131;
inline constexpr int WorkLbl = 140;  // "One moment …" while the key is derived
}  // namespace settings_transfer_frm

// Asks for the file (unless `file` names it) and a passphrase twice, then exports. True when the
// export was written.
bool ExportSettingsAsked(HWND owner, const Settings& settings, std::wstring file = {});
// Asks for the file (unless `file` names it) and its passphrase, then imports; where client
// folders do not exist here, offers the client window. True when the settings file was replaced.
bool ImportSettingsAsked(HWND owner, Settings& settings, std::wstring file = {});
