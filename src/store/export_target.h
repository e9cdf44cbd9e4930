// Where an export may be written: never over a file that Corvalink or a game reads. The rule
// goes by what the path names, however it is spelled (case, "/" or "\", "." and "..", a short
// 8.3 name, a trailing dot, a stream after ":", another link to the same file).
#pragma once
#include <string>
#include <utility>
#include <vector>

// The files an export must not take the place of.
struct OwnFiles {
    std::wstring settingsFile;  // in the program folder; its backups lie beside it
    std::wstring logFile;
    // The clients as (name, DAoC folder): nothing inside those folders is written.
    std::vector<std::pair<std::wstring, std::wstring>> clients;
};

struct ExportTarget {
    enum class Kind {
        kNew,           // no file there yet
        kReplaces,      // a file of another kind: replaced only after the player says so
        kTooLong,       // MAX_PATH characters or more
        kNoFolder,      // its folder does not exist
        kFolder,        // the path names a folder
        kSettingsFile,  // the settings file itself
        kBackup,        // a backup copy of the settings file
        kLog,           // the log
        kLanguageFile,  // a language file of the program folder
        kProgram,       // a program of the program folder (Corvalink, the companion)
        kClientFile,    // a file in a client's DAoC folder (`client` names the client)
    } kind = Kind::kNew;
    std::wstring client = {};
    bool allowed() const { return kind == Kind::kNew || kind == Kind::kReplaces; }
};

ExportTarget CheckExportTarget(const std::wstring& target, const OwnFiles& own);
