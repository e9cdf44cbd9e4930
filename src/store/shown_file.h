// A text file read to be shown to the player (the game's agreement texts): its text in whatever
// encoding it carries, up to a size, or why it cannot be shown.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct ShownFile {
    enum class Problem { kNone, kMissing, kFolder, kHeld, kDenied, kEmpty, kUnreadable };
    Problem problem = Problem::kNone;
    unsigned long error = 0;      // the system's error where it says why
    std::wstring text;            // the file's first `shownBytes` bytes as text
    unsigned long long size = 0;  // the file's size in bytes
    size_t shownBytes = 0;
};

// Reads up to `limit` bytes of the file (cut at a character's end) and decodes them.
ShownFile ReadFileToShow(const std::wstring& path, size_t limit);

// The text of a file's bytes: UTF-8 or UTF-16 by their mark, UTF-16 little-endian without one
// where every other byte is zero as in Western text, UTF-8 without one where every byte above
// 127 belongs to a valid sequence, and the ANSI code page otherwise. A byte that is no character
// of its encoding becomes U+FFFD or the code page's own character; nothing is dropped.
std::wstring DecodeAnyText(std::string_view bytes);
