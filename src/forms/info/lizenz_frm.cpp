#include "forms/info/lizenz_frm.h"

#include <algorithm>
#include <memory>

#include "base/lang.h"
#include "base/product.h"
#include "base/shown_text.h"
#include "store/shown_file.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

using namespace lizenz_frm;

const ui::Font kFixedFont{.face = L"Fixedsys", .centiPoints = 900, .fixedPitch = true};

constexpr ui::ControlSpec kControls[] = {
    {Descr, ui::Kind::kLabel, nullptr, 120, 120, 8895, 255},
    {LizenzTxt, ui::Kind::kMultilineTextBox, nullptr, 120, 480, 8895, 5775, &kFixedFont},
};

class LizenzFrm : public ui::Form {
public:
    LizenzFrm()
        : Form({ProductTitle(LangText(L"agreement", L"caption")), 9150, 6390, {L"Trebuchet MS", 825}, true},
               kControls) {}

    void ShowText(const std::wstring& sourceLine, const std::wstring& text) {
        Load();
        SetItemText(Descr, sourceLine);
        // Without a limit the edit control would cut a long agreement at 32 K characters.
        SendMessageW(Item(LizenzTxt), EM_SETLIMITTEXT, 0, 0);
        SetItemText(LizenzTxt, ViewerText(text));
        Show();
        SetFocus(Item(LizenzTxt));
        // The dialog manager selects all of a focused edit's text: start unselected at the top.
        SendMessageW(Item(LizenzTxt), EM_SETSEL, 0, 0);
        SendMessageW(Item(LizenzTxt), EM_SCROLLCARET, 0, 0);
    }
};

ui::SingleWindow<LizenzFrm> g_window;

// Agreement texts are some 50 KB; an edit control with tens of megabytes keeps the program
// busy for minutes, so a bigger file is shown up to this size.
constexpr size_t kShownBytes = 1 << 20;

// The file's text, up to kShownBytes and a line that says where it was cut; for a file that
// cannot be shown, which file it is and why.
std::wstring ReadAgreementFile(const std::wstring& path) {
    const ShownFile file = ReadFileToShow(path, kShownBytes);
    using Problem = ShownFile::Problem;
    switch (file.problem) {
        case Problem::kNone: break;
        case Problem::kMissing: return LangFormat(L"agreement", L"missing", {path});
        case Problem::kFolder: return LangFormat(L"agreement", L"folder", {path});
        case Problem::kEmpty: return LangFormat(L"agreement", L"empty", {path});
        case Problem::kHeld: return LangFormat(L"agreement", L"unreadable", {path, LangText(L"rules", L"read_held")});
        case Problem::kDenied:
            return LangFormat(L"agreement", L"unreadable", {path, LangText(L"rules", L"read_denied")});
        case Problem::kUnreadable:
            return LangFormat(L"agreement", L"unreadable",
                              {path, LangFormat(L"rules", L"windows_error", {std::to_wstring(file.error)})});
    }
    std::wstring text = file.text;
    if (file.shownBytes < file.size)
        text += L"\r\n\r\n" + LangFormat(L"agreement", L"cut",
                                         {std::to_wstring(file.size / 1024), std::to_wstring(file.shownBytes / 1024)});
    return text;
}

}  // namespace

void ShowAgreementFile(const std::wstring& path) {
    g_window.Get().ShowText(LangFormat(L"agreement", L"source", {path}), ReadAgreementFile(path));
}
