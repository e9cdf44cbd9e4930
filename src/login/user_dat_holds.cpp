/*
 * Derives one key for each installation folder and keeps at most one holder for each key in a map.
 * A second login asking for a held key is refused.
 */
#include "login/user_dat_holds.h"

#include <windows.h>

#include <cwchar>

#include "store/file_check.h"

std::wstring InstallationKey(const std::wstring& clientDir) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (FolderIdentity(clientDir, info)) {
        wchar_t key[64];
        // Writes the volume serial and both file-index halves as fixed-width hex, so every
        // spelling of one folder gives one key.
        swprintf(key, 64, L"%08lx:%08lx%08lx", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
        return key;
    }
    wchar_t full[MAX_PATH * 4] = {};
    // The fallback trims trailing slashes, but never below three characters (a root such as
    // "C:\"), and upper-cases the path.
    std::wstring path = GetFullPathNameW(clientDir.c_str(), MAX_PATH * 4, full, nullptr) ? full : clientDir;
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    return path;
}

bool UserDatHolds::Hold(const std::wstring& installation, int holder) {
    // emplace leaves an existing holder in place. Holding again by the same holder returns true.
    const auto [at, added] = holders_.emplace(installation, holder);
    return added || at->second == holder;
}

void UserDatHolds::Release(int holder) {
    // Releases every installation this holder has, not only one.
    std::erase_if(holders_, [holder](const auto& h) { return h.second == holder; });
}

int UserDatHolds::HolderOf(const std::wstring& installation) const {
    const auto at = holders_.find(installation);
    return at == holders_.end() ? 0 : at->second;
}
