/* A program in the classic Win32 style, in C: it starts in WinMain and reports what it was
   given, one line each, and ends with 42. The tests build it through Velvik::windows (and
   pkg-config velvik-windows) on Linux and with mingw-w64 for Windows, run it with the same
   arguments, and compare what it reports. */
#include <windows.h>
#include <stdio.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    printf("command line: [%s]\n", lpCmdLine);
    printf("show: %d\n", nCmdShow);
    printf("previous instance: %s\n", hPrevInstance == NULL ? "none" : "some");
    printf("instance: %s\n", hInstance == GetModuleHandle(NULL) ? "the module" : "another");
    fflush(stdout);
    return 42;
}
