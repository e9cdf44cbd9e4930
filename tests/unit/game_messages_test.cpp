// Messages to the game's windows: a window that goes while a message to it waits is gone, not a
// refusal (a launcher closes as its game starts, while the driver repeats its click on Play).
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "login/game_windows.h"

namespace {

TEST(GameMessages, AWindowThatGoesWhileAClickWaitsIsNoRefusal) {
    HWND window = nullptr;
    HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The window's thread is busy while the click waits, then destroys the window without
    // handling it, as a launcher that hands over to its game.
    std::thread owner([&] {
        window = CreateWindowExW(0, L"BUTTON", L"Spielen", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        SetEvent(made);
        Sleep(500);
        DestroyWindow(window);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    });
    WaitForSingleObject(made, 5000);
    ASSERT_TRUE(window);
    EXPECT_EQ(ClickWindow(window), SendResult::kNoAnswer);
    owner.join();
    CloseHandle(made);
}

}  // namespace
