/*
 * Keeps the program's paths in one function-local static that InitPaths fills from an executable's
 * path. The getters return references into it, so they give empty strings until InitPaths or
 * InitPathsFromModule has run, and a later InitPaths changes what references taken earlier read.
 */
#include "base/paths.h"

#include <windows.h>

namespace {

struct Paths {
    std::wstring executable, dir, settings, lang, log, games;
};

Paths& Current() {
    static Paths paths;
    return paths;
}

}  // namespace

void InitPaths(const std::wstring& executablePath) {
    Paths& p = Current();
    p.executable = executablePath;
    // With no slash the folder is empty and each file becomes "\<name>.dat". For example,
    // C:\Games\Corvalink.exe gives C:\Games and C:\Games\Corvalink.dat.
    const size_t slash = executablePath.find_last_of(L"\\/");
    p.dir = slash == std::wstring::npos ? std::wstring() : executablePath.substr(0, slash);
    std::wstring name = slash == std::wstring::npos ? executablePath : executablePath.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    p.settings = p.dir + L"\\" + name + L".dat";
    p.lang = p.dir + L"\\" + name + L".lng";
    p.log = p.dir + L"\\" + name + L".log";
    p.games = p.dir + L"\\" + name + L".games";
}

void InitPathsFromModule() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A full buffer means the path may have been cut off, so the buffer doubles (260, then
        // 520, and so on) and the path is read again.
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    InitPaths(buffer);
}

const std::wstring& ProgramDir() { return Current().dir; }
const std::wstring& ExecutablePath() { return Current().executable; }
const std::wstring& SettingsFile() { return Current().settings; }
const std::wstring& LangFile() { return Current().lang; }
const std::wstring& LogFile() { return Current().log; }
const std::wstring& GamesFile() { return Current().games; }
