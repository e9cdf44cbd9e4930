#include "base/lang.h"

#include "base/shown_text.h"

#include <windows.h>

#include "base/paths.h"
#include "base/product.h"
#include "base/quit.h"

namespace {

// Texts of the shipped language files are shorter than this; a longer one is read whole.
constexpr DWORD kLanguageBufferSize = 512;

std::wstring& Selected() {
    static std::wstring code;
    return code;
}

// <name>.<code>.lng beside the German <name>.lng.
std::wstring LangFileOf(const std::wstring& code) {
    const std::wstring& german = LangFile();
    if (code.empty()) return german;
    const size_t dot = german.find_last_of(L'.');
    return german.substr(0, dot) + L"." + code + german.substr(dot);
}

std::wstring ActiveLangFile() { return LangFileOf(Selected()); }

std::wstring LanguageName(const std::wstring& code) {
    wchar_t name[64] = {};
    GetPrivateProfileStringW(L"general", L"language", code.c_str(), name, 64, LangFileOf(code).c_str());
    return name;
}

// A fallback that no text of a language file can be: tells a missing key from an empty text.
const std::wstring kNoText(1, L'\n');

// Whether another program holds the file without letting others read it.
bool HeldByAnotherProgram(const std::wstring& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// The text of section/key in the file, empty when it has none. A file that another program
// holds (a virus scanner, an editor) is waited for a while; `held` says whether it still was.
std::wstring ReadLangText(const std::wstring& file, const std::wstring& section, const std::wstring& key, bool& held) {
    constexpr int kWaitMs = 5000, kStepMs = 100;
    // A file that stayed held through one whole wait is not waited for again until it reads.
    static std::wstring stillHeld;
    held = false;
    for (int waited = 0;; waited += kStepMs) {
        std::wstring text;
        // A text that fills the buffer may be longer (a translator's file): read again, larger.
        for (DWORD size = kLanguageBufferSize;; size *= 4) {
            text.assign(size, L'\0');
            text.resize(GetPrivateProfileStringW(section.c_str(), key.c_str(), kNoText.c_str(), text.data(), size,
                                                 file.c_str()));
            if (text.size() + 1 < size) break;
        }
        held = (text == kNoText || text.empty()) && HeldByAnotherProgram(file);
        if (!held && file == stillHeld) stillHeld.clear();
        if (text != kNoText && !text.empty()) return text;
        if (!held) return {};
        if (waited >= kWaitMs || file == stillHeld) {
            stillHeld = file;
            return {};
        }
        Sleep(kStepMs);
    }
}

// Says that the language file cannot give its texts, then ends the program.
[[noreturn]] void EndForLanguageFile(const std::wstring& file, bool held) {
    // The language file speaks in none of its own texts here: these are in German.
    const std::wstring text =
        held ? L"Die Sprachdatei „" + file + L"“ wird von einem anderen Programm gehalten, das Programm wird beendet"
        : file.size() >= MAX_PATH
            ? L"Der Ordner von Corvalink hat einen zu langen Pfad: Windows liest „" + file +
                  L"“ nicht (260 Zeichen und mehr). Bitte legen Sie Corvalink in einen Ordner mit kürzerem Pfad."
                  L" Das Programm wird beendet"
            : L"Die Sprachdatei ist fehlerhaft, das Programm wird beendet";
    MessageBoxW(nullptr, text.c_str(), kProductName, MB_OK | MB_SETFOREGROUND);
    QuitProgram();
}

}  // namespace

bool LanguageFileHeld() { return HeldByAnotherProgram(ActiveLangFile()) || HeldByAnotherProgram(LangFile()); }

std::wstring LangText(const std::wstring& section, const std::wstring& key, const std::wstring& fallback) {
    if (section.empty() || key.empty()) return {};
    bool held = false;
    std::wstring text = ReadLangText(ActiveLangFile(), section, key, held);
    // A text that another language lacks (or a file of it that stays held) comes in German.
    if (text.empty() && !Selected().empty()) text = ReadLangText(LangFile(), section, key, held);
    if (text.empty()) text = fallback;
    if (!text.empty()) return text;
    // Said once: the box's own message loop may ask for more texts before the program ends.
    static bool ending = false;
    if (ending) return key;
    ending = true;
    EndForLanguageFile(LangFile(), held);
}

std::wstring LangFormat(const std::wstring& section, const std::wstring& key,
                        std::initializer_list<std::wstring> values) {
    const std::wstring pattern = LangText(section, key);
    std::wstring text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        const size_t index = static_cast<size_t>(next - L'1');
        if (pattern[i] == L'%' && next >= L'1' && next <= L'9' && index < values.size()) {
            text += values.begin()[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::wstring LangCount(const std::wstring& section, const std::wstring& key, size_t count,
                       std::initializer_list<std::wstring> values) {
    return LangFormat(section, count == 1 ? key + L"_one" : key, values);
}

std::wstring LangTextAt(const std::wstring& name) {
    const size_t slash = name.find(L'/');
    return slash == std::wstring::npos ? name : LangText(name.substr(0, slash), name.substr(slash + 1));
}

void SelectLanguage(const std::wstring& code) {
    Selected() = code == L"de" ? std::wstring() : code;
    if (!Selected().empty() && GetFileAttributesW(ActiveLangFile().c_str()) == INVALID_FILE_ATTRIBUTES)
        Selected().clear();
}

const std::wstring& SelectedLanguage() { return Selected(); }

std::vector<Language> AvailableLanguages() {
    std::vector<Language> languages{{L"", LanguageName(L"")}};
    // <name>.*.lng: the part between the dots is the code.
    const std::wstring pattern = LangFileOf(L"*");
    const size_t folderEnd = pattern.find_last_of(L'\\') + 1;
    const size_t codeStart = pattern.find(L'*') - folderEnd;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return languages;
    do {
        const std::wstring file = found.cFileName;
        const size_t codeEnd = file.find_last_of(L'.');
        if (codeEnd <= codeStart) continue;
        const std::wstring code = file.substr(codeStart, codeEnd - codeStart);
        if (!code.empty() && code.find(L'.') == std::wstring::npos) languages.push_back({code, LanguageName(code)});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return languages;
}

void ShowError(const std::wstring& text) {
    const std::wstring title = ProductTitle(LangText(L"general", L"err"));
    MessageBoxW(nullptr, ShownText(text).c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

namespace {

// The boxes that ShowErrorClosing shows, by the timer that closes each: a box is noted as it is
// made, as the first dialog window that this thread makes after its call began. Other windows
// open at the time (a login's help page, the passphrase window of a command, a box of a login
// that goes on) stay.
struct ClosingBox {
    UINT_PTR timer = 0;
    HWND box = nullptr;
    HHOOK hook = nullptr;
};
thread_local std::vector<ClosingBox> t_closingBoxes;

LRESULT CALLBACK NoteClosingBox(int code, WPARAM wParam, LPARAM lParam) {
    ClosingBox& newest = t_closingBoxes.back();
    if (code == HCBT_CREATEWND && !newest.box) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t cls[8] = {};
        if (GetClassNameW(window, cls, 8) && lstrcmpW(cls, L"#32770") == 0) newest.box = window;
    }
    return CallNextHookEx(newest.hook, code, wParam, lParam);
}

// Asks the timer's box to close, as its OK button would; the timer runs in the box's own loop.
void CALLBACK CloseNotedBox(HWND, UINT, UINT_PTR timer, DWORD) {
    for (const ClosingBox& noted : t_closingBoxes)
        if (noted.timer == timer && noted.box) PostMessageW(noted.box, WM_CLOSE, 0, 0);
}

}  // namespace

void ShowErrorClosing(const std::wstring& text, unsigned closeAfterMs) {
    t_closingBoxes.push_back({SetTimer(nullptr, 0, closeAfterMs, CloseNotedBox), nullptr,
                              SetWindowsHookExW(WH_CBT, NoteClosingBox, nullptr, GetCurrentThreadId())});
    ShowError(text);
    const ClosingBox done = t_closingBoxes.back();
    t_closingBoxes.pop_back();
    if (done.timer) KillTimer(nullptr, done.timer);
    if (done.hook) UnhookWindowsHookEx(done.hook);
}
