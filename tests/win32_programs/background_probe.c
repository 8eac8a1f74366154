/* A program in the classic Win32 style, in C, whose windows are painted by nothing but
   their classes' backgrounds: a backdrop of (HBRUSH)(COLOR_HIGHLIGHT + 1) and, over it,
   one window for each way a classic program names a system colour as a class background.
   Each is a pop-up window at a place of its own, its title the case's name. For each it
   prints "NAME at X,Y SIZExSIZE: RRGGBB", the colour GetSysColor gives for the colour
   the background names, then "shown" once all are painted. A click in any of them ends
   it with 0. */
#include <windows.h>
#include <stdio.h>

static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

struct Case {
    const char *name;
    HBRUSH background;
    int colour; /* the system colour it paints */
    int x, y, width, height;
};

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    struct Case cases[5];
    char className[32];
    MSG msg;
    int i;

    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;
    cases[0].name = "Backdrop";
    cases[0].background = (HBRUSH)(COLOR_HIGHLIGHT + 1);
    cases[0].colour = COLOR_HIGHLIGHT;
    cases[1].name = "Window";
    cases[1].background = (HBRUSH)(COLOR_WINDOW + 1);
    cases[1].colour = COLOR_WINDOW;
    /* One step of the handle's struct (an int) past COLOR_WINDOW: COLOR_WINDOWTEXT + 1. */
    cases[2].name = "Classic";
    cases[2].background = (HBRUSH)COLOR_WINDOW + 1;
    cases[2].colour = COLOR_WINDOWTEXT;
    cases[3].name = "Info";
    cases[3].background = (HBRUSH)(COLOR_INFOBK + 1);
    cases[3].colour = COLOR_INFOBK;
    cases[4].name = "Face brush";
    cases[4].background = GetSysColorBrush(COLOR_BTNFACE);
    cases[4].colour = COLOR_BTNFACE;
    cases[0].x = 20;
    cases[0].y = 20;
    cases[0].width = 570;
    cases[0].height = 150;
    for (i = 1; i < 5; ++i) {
        cases[i].x = 40 + (i - 1) * 135;
        cases[i].y = 45;
        cases[i].width = cases[i].height = 100;
    }

    for (i = 0; i < 5; ++i) {
        WNDCLASS wc;
        HWND hWnd;
        DWORD rgb = GetSysColor(cases[i].colour);
        ZeroMemory(&wc, sizeof wc);
        sprintf(className, "Background%d", i);
        wc.lpfnWndProc = WndProc;
        wc.hInstance = hInstance;
        wc.hCursor = LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = cases[i].background;
        wc.lpszClassName = className;
        if (!RegisterClass(&wc)) return 1;
        hWnd = CreateWindowEx(0, className, cases[i].name, WS_POPUP, cases[i].x, cases[i].y, cases[i].width,
                              cases[i].height, NULL, NULL, hInstance, NULL);
        if (!hWnd) return 2;
        ShowWindow(hWnd, SW_SHOW);
        UpdateWindow(hWnd);
        printf("%s at %d,%d %dx%d: %02X%02X%02X\n", cases[i].name, cases[i].x, cases[i].y, cases[i].width,
               cases[i].height, (unsigned)GetRValue(rgb), (unsigned)GetGValue(rgb), (unsigned)GetBValue(rgb));
    }
    printf("shown\n");
    fflush(stdout);
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
