#include "base/shown_text.h"

#include <windows.h>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Wine's edit control lays out a line as a whole each time it wraps it: a line of a megabyte keeps
// the program busy for minutes. Longer lines are broken, which the wrapping shows the same way.
constexpr size_t kLongestLine = 1000;

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsSpacingModifier(wchar_t c) { return c >= 0x02B0 && c <= 0x02FF; }

// A look-alike of the modifier letter outside its block: for the two that the Western code page
// holds ("ˆ" and "˜") their ASCII accents, for the others their compatibility form (a letter, or a
// blank with a combining mark), U+FFFD where there is none.
std::wstring LookAlike(wchar_t c) {
    if (c == 0x02C6) return L"^";
    if (c == 0x02DC) return L"~";
    wchar_t form[8];
    const int n = NormalizeString(NormalizationKC, &c, 1, form, 8);
    if (n <= 0) return std::wstring(1, kReplacement);
    for (int i = 0; i < n; ++i)
        if (IsSpacingModifier(form[i])) return std::wstring(1, kReplacement);
    return std::wstring(form, static_cast<size_t>(n));
}

}  // namespace

std::wstring ShownText(std::wstring_view text) {
    std::wstring shown(text);
    for (size_t i = 0; i < shown.size(); ++i) {
        const wchar_t c = shown[i];
        if (IsHighSurrogate(c) && i + 1 < shown.size() && IsLowSurrogate(shown[i + 1])) {
            ++i;  // a whole pair
            continue;
        }
        const bool control = (c < 0x20 && c != L'\r' && c != L'\n' && c != L'\t') || c == 0x7F;
        if (control || IsHighSurrogate(c) || IsLowSurrogate(c)) shown[i] = kReplacement;
    }
    return shown;
}

std::wstring ViewerText(std::wstring_view text) {
    const std::wstring shown = ShownText(text);
    std::wstring out;
    out.reserve(shown.size() + shown.size() / 16);
    size_t lineStart = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const wchar_t c = shown[i];
        if (c == L'\r' || c == L'\n') {
            out += L"\r\n";
            lineStart = out.size();
            if (c == L'\r' && i + 1 < shown.size() && shown[i + 1] == L'\n') ++i;
            continue;
        }
        if (out.size() - lineStart >= kLongestLine) {
            // At the line's last blank, where a wrapped line would break too; mid-word without one.
            size_t at = out.size();
            while (at > lineStart + 1 && out[at - 1] != L' ') --at;
            if (at == lineStart + 1) at = IsHighSurrogate(out.back()) ? out.size() - 1 : out.size();
            out.insert(at, L"\r\n");
            lineStart = at + 2;
        }
        if (IsSpacingModifier(c))
            out += LookAlike(c);
        else
            out += c;
    }
    return out;
}
