// Text for a message box, a caption or a viewer as it can be shown: a NUL would cut the rest of
// the message off, and other control characters or half surrogate pairs show as garbage. Each
// becomes U+FFFD; line breaks and tabs stay.
#pragma once
#include <string>
#include <string_view>

std::wstring ShownText(std::wstring_view text);

// A file's text for a multi-line edit control, as ShownText makes it and more:
// - every line break (CR LF, a bare LF or CR) becomes CR LF, the only one an edit control breaks at;
// - a line of more than 1000 characters is broken at its last blank before that (mid-word without
//   one): Wine's edit control takes minutes for a line of a megabyte;
// - a spacing modifier letter (U+02B0 to U+02FF, such as "˜") becomes a look-alike outside its
//   block ("~").
//   Wine's edit control lays out each run of one script through its own OpenType code, which
//   reads before the run's first glyph when that glyph is such a letter and the font positions
//   marks on ligatures (DejaVu Sans, which Wine gives for a face it lacks): a page fault that
//   takes the program down. Such a letter starts a run after a tab, a digit, most punctuation
//   and any letter outside the Latin script, so it never reaches the control.
std::wstring ViewerText(std::wstring_view text);
