/*
 * Reads the start of a file for display and turns its bytes into text. ReadFileToShow sorts
 * folders, open failures, empty files and read failures into ShownFile problems, and reads at most
 * limit bytes. It trims a read cut short by the limit back to a whole character with
 * WholeCharacters, then hands the bytes to DecodeAnyText. DecodeAnyText follows DetectEncoding and
 * strips a byte-order mark where one was found. Anything taken as ANSI is first tried as unmarked
 * UTF-16 little-endian.
 */
#include "store/shown_file.h"

#include <windows.h>

#include <algorithm>

#include "base/handles.h"
#include "store/ansi.h"
#include "store/file_encoding.h"

namespace {

std::wstring Utf16Text(std::string_view bytes, bool bigEndian) {
    // An odd trailing byte is dropped: 5 bytes give 2 characters.
    std::wstring text(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // bigEndian swaps which byte of each pair is the low one; for little-endian bytes 0x41
        // 0x00 the low byte is 0x41 and the high 0, giving U+0041.
        const auto low = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        text[i] = static_cast<wchar_t>(low | (high << 8));
    }
    return text;
}

// UTF-16 little-endian without a mark, as some editors write it: in Western text nearly every
// second byte is zero and nearly no first one.
bool LooksLikeUtf16Le(std::string_view bytes) {
    // Fewer than two bytes, or an odd count, never counts as UTF-16.
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    size_t zeroHigh = 0, zeroLow = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        zeroLow += bytes[i] == '\0';
        zeroHigh += bytes[i + 1] == '\0';
    }
    const size_t pairs = bytes.size() / 2;
    // At least half the pairs need a zero second byte and fewer than one in sixteen a zero first
    // byte; with 10 pairs that means 5 or more zero high bytes and no zero low byte.
    return zeroHigh * 2 >= pairs && zeroLow * 16 < pairs;
}

// Every error not listed becomes kUnreadable; the caller keeps the raw code in ShownFile::error.
ShownFile::Problem ProblemOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH: return ShownFile::Problem::kMissing;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return ShownFile::Problem::kHeld;
        case ERROR_ACCESS_DENIED: return ShownFile::Problem::kDenied;
        default: return ShownFile::Problem::kUnreadable;
    }
}

// How many of the bytes stay when a cut must not split a UTF-8 sequence or a UTF-16 unit.
size_t WholeCharacters(std::string_view bytes) {
    // For UTF-16, marked or guessed, only an odd final byte is cut: 7 bytes keep 6.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || LooksLikeUtf16Le(bytes))
        return bytes.size() & ~size_t{1};
    // Back over continuation bytes to the sequence's lead; an incomplete sequence goes.
    size_t end = bytes.size();
    size_t back = 0;
    while (back < 3 && end > back && (static_cast<unsigned char>(bytes[end - 1 - back]) & 0xC0) == 0x80) ++back;
    if (end > back) {
        const auto lead = static_cast<unsigned char>(bytes[end - 1 - back]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The tail goes only when fewer bytes follow the lead than its length needs: ending E2 82
        // gives back 1 and length 3, more than 2, so both bytes go; ending E2 82 AC gives back 2
        // and length 3, not more than 3, so all stay.
        if (length > 1 && length > back + 1) end -= back + 1;
    }
    return end;
}

}  // namespace

std::wstring DecodeAnyText(std::string_view bytes) {
    switch (DetectEncoding(bytes)) {
        case FileEncoding::kUtf8: return FromCodePage(bytes.substr(3), CP_UTF8);
        case FileEncoding::kUtf16Le: return Utf16Text(bytes.substr(2), false);
        case FileEncoding::kUtf16Be: return Utf16Text(bytes.substr(2), true);
        case FileEncoding::kUtf8NoMark: return FromCodePage(bytes, CP_UTF8);
        case FileEncoding::kAnsi: break;
    }
    // Bytes judged ANSI are still tested as unmarked UTF-16 little-endian before the code page
    // decodes them.
    return LooksLikeUtf16Le(bytes) ? Utf16Text(bytes, false) : FromAnsi(bytes);
}

ShownFile ReadFileToShow(const std::wstring& path, size_t limit) {
    ShownFile shown;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A folder is caught before opening; if the attributes cannot be read, the open below reports
    // why.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        shown.problem = ShownFile::Problem::kFolder;
        return shown;
    }
    // Sharing both reading and writing lets a file that another program holds open for writing
    // still be shown.
    const base::ScopedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) {
        shown.error = GetLastError();
        shown.problem = ProblemOf(shown.error);
        return shown;
    }
    shown.size = static_cast<unsigned long long>(size.QuadPart);
    if (shown.size == 0) {
        shown.problem = ShownFile::Problem::kEmpty;
        return shown;
    }
    // The minimum is taken in 64 bits before narrowing, so a file larger than limit allocates and
    // reads just limit bytes.
    std::string bytes(static_cast<size_t>(std::min<unsigned long long>(shown.size, limit)), '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        shown.error = GetLastError();
        shown.problem = ProblemOf(shown.error);
        return shown;
    }
    bytes.resize(read);
    // Only a read shorter than the file is trimmed; a read of the whole file keeps every byte.
    if (read < shown.size) bytes.resize(WholeCharacters(bytes));
    shown.shownBytes = bytes.size();
    shown.text = DecodeAnyText(bytes);
    return shown;
}
