// The floor for the login's processor share: a program that does nothing but run a 15 ms timer
// in its message loop, as the login driver's timer does, until it is ended.
#include <windows.h>

namespace {

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    SetTimer(nullptr, 0, 15, OnTick);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
