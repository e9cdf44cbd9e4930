// FileCheckBas: Existence test for files and folders.
#pragma once
#include <windows.h>

#include <string>

// True when a directory search for the path finds an entry: an existing file, or a folder
// given without trailing backslash. False for the empty path and a path ending in "\";
// wildcards match any entry.
bool FileExists(const std::wstring& path);

// 0 when the file can be read or does not exist; otherwise the system's error (another
// program holds it, access is denied, ...).
unsigned long ProbeReadable(const std::wstring& path);

// The folder's identity (volume serial and file index), the same however its path is spelled;
// false when the folder cannot be opened.
bool FolderIdentity(const std::wstring& folder, BY_HANDLE_FILE_INFORMATION& info);
