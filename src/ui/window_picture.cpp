#include "ui/window_picture.h"

#include <algorithm>

#include "ui/program_icon.h"

namespace {

// Whether the window shows on the screen now, with no other window above it.
bool ShowsUncovered(HWND window, RECT& rect) {
    if (!window || !IsWindowVisible(window) || IsIconic(window) || !GetWindowRect(window, &rect)) return false;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return false;
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT other{}, both{};
        if (IsWindowVisible(above) && !IsIconic(above) && GetWindowRect(above, &other) &&
            IntersectRect(&both, &rect, &other))
            return false;
    }
    return true;
}

// A bitmap to draw on, filled with the ground colour; the caller selects it out again.
struct Canvas {
    Canvas(int width, int height, int ground)
        : screen(GetDC(nullptr)),
          dc(CreateCompatibleDC(screen)),
          bitmap(CreateCompatibleBitmap(screen, width, height)),
          old(SelectObject(dc, bitmap)) {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, GetSysColorBrush(ground));
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC screen, dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

}  // namespace

HBITMAP ShownWindowPicture(HWND window, int width, int height) {
    RECT rect{};
    if (!ShowsUncovered(window, rect)) return nullptr;
    Canvas canvas(width, height, COLOR_3DDKSHADOW);
    // The window's whole picture, as large as fits and in its own proportions.
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const double scale = std::min(static_cast<double>(width) / w, static_cast<double>(height) / h);
    const int sw = std::max(1, static_cast<int>(w * scale)), sh = std::max(1, static_cast<int>(h * scale));
    SetStretchBltMode(canvas.dc, HALFTONE);
    SetBrushOrgEx(canvas.dc, 0, 0, nullptr);
    StretchBlt(canvas.dc, (width - sw) / 2, (height - sh) / 2, sw, sh, canvas.screen, rect.left, rect.top, w, h,
               SRCCOPY | CAPTUREBLT);
    return canvas.bitmap;
}

HBITMAP IconPicture(HWND window, int width, int height) {
    Canvas canvas(width, height, COLOR_3DFACE);
    // Read without a message to the game: its class's icon, else the program's own.
    HICON icon = window ? reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)) : nullptr;
    if (!icon) icon = ui::ProgramIcon(false);
    const int size = std::min({width, height, GetSystemMetrics(SM_CXICON) * 2});
    DrawIconEx(canvas.dc, (width - size) / 2, (height - size) / 2, icon, size, size, 0, nullptr, DI_NORMAL);
    return canvas.bitmap;
}
