#include "store/export_target.h"

#include <windows.h>

#include <optional>

#include "store/file_check.h"

namespace {

using Kind = ExportTarget::Kind;

// The identity of an existing file or folder (FolderIdentity opens either): the same however
// the path is spelled.
struct Identity {
    DWORD volume, high, low;
    bool operator==(const Identity&) const = default;
};
std::optional<Identity> IdentityOf(const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (path.empty() || !FolderIdentity(path, info)) return std::nullopt;
    return Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}
bool SameEntry(const std::wstring& a, const std::wstring& b) {
    const std::optional<Identity> first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && SameText(text.substr(text.size() - end.size()), end);
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}
std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// The full path as the file system takes it: the name without a trailing dot or blank (which
// Windows drops) and without a stream after ":" (which belongs to the file before it).
std::optional<std::wstring> FullPath(const std::wstring& target) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(target.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    std::wstring path(full, length);
    const size_t nameAt = path.find_last_of(L'\\') + 1;
    if (const size_t stream = path.find(L':', nameAt); stream != std::wstring::npos) path.erase(stream);
    while (path.size() > nameAt && (path.back() == L'.' || path.back() == L' ')) path.pop_back();
    return path;
}

// The name as the folder lists it: an 8.3 short name becomes the long one.
std::wstring LongName(const std::wstring& path) {
    wchar_t found[MAX_PATH];
    const DWORD length = GetLongPathNameW(path.c_str(), found, MAX_PATH);
    return NameOf(length && length < MAX_PATH ? std::wstring(found, length) : path);
}

// What a name in the program folder is to Corvalink.
std::optional<Kind> ProgramFolderFile(const std::wstring& name, const OwnFiles& own) {
    const std::wstring settings = NameOf(own.settingsFile);
    if (SameText(name, settings)) return Kind::kSettingsFile;
    if (name.size() > settings.size() + 1 && SameText(name.substr(0, settings.size() + 1), settings + L".") &&
        EndsWith(name, L".bak"))
        return Kind::kBackup;
    if (!own.logFile.empty() && SameText(name, NameOf(own.logFile))) return Kind::kLog;
    if (EndsWith(name, L".lng")) return Kind::kLanguageFile;
    for (const wchar_t* program : {L".exe", L".dll", L".com", L".bat", L".cmd"})
        if (EndsWith(name, program)) return Kind::kProgram;
    return std::nullopt;
}

}  // namespace

ExportTarget CheckExportTarget(const std::wstring& target, const OwnFiles& own) {
    if (target.size() >= MAX_PATH) return {Kind::kTooLong};
    const std::optional<std::wstring> path = FullPath(target);
    if (!path) return {Kind::kTooLong};
    const std::wstring folder = FolderOf(*path), name = NameOf(*path);
    const DWORD attributes = GetFileAttributesW(path->c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (name.empty() || (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))) return {Kind::kFolder};
    const DWORD folderAttributes = GetFileAttributesW((folder + L"\\").c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {Kind::kNoFolder};

    // Another name (a link) of the settings file or the log.
    if (exists && SameEntry(*path, own.settingsFile)) return {Kind::kSettingsFile};
    if (exists && SameEntry(*path, own.logFile)) return {Kind::kLog};
    const std::wstring programFolder = FolderOf(own.settingsFile);
    if (SameEntry(folder, programFolder) || SameText(folder, programFolder))
        if (const std::optional<Kind> kind = ProgramFolderFile(exists ? LongName(*path) : name, own)) return {*kind};

    // Inside a client's folder, at any depth.
    std::vector<std::pair<std::wstring, Identity>> clients;
    for (const auto& [client, dir] : own.clients)
        if (const std::optional<Identity> identity = IdentityOf(dir)) clients.emplace_back(client, *identity);
    for (std::wstring above = folder; !clients.empty() && !above.empty(); above = FolderOf(above)) {
        const std::optional<Identity> identity = IdentityOf(above + L"\\");
        for (const auto& [client, clientIdentity] : clients)
            if (identity == clientIdentity) return {Kind::kClientFile, client};
        if (above.size() <= 3) break;  // "C:\" or "C:": the drive's root was the last
    }
    return {exists ? Kind::kReplaces : Kind::kNew};
}
