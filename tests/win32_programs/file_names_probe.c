/* A program in the classic Win32 style, in C, that names its files as Windows programs do:
   with `\` between names and in whatever case it likes. Run in a folder that holds
   Data/Notes.TXT ("hello, windows!"), Data/Sub/Deep.txt ("deep"), Data/Picture.BMP (3 x 2)
   and Data/Gone.TXT, it reads, makes, overwrites and deletes files through kernel32 and
   loads the bitmap through LoadImage, one line each, and ends with 0. The tests build it
   both ways and compare what it reports and leaves. */
#include <windows.h>
#include <stdio.h>

/* The whole file, or "error N". */
static void Report(const char *what, LPCSTR name)
{
    char text[64];
    DWORD size, done = 0;
    HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        printf("%s: error %u\n", what, (unsigned)GetLastError());
        return;
    }
    size = GetFileSize(file, NULL);
    if (size < sizeof text && ReadFile(file, text, size, &done, NULL)) {
        text[done] = '\0';
        printf("%s: %u bytes [%s]\n", what, (unsigned)size, text);
    }
    CloseHandle(file);
}

/* What CreateFile makes of `name`: "ok" and the error it leaves, or "error N". */
static HANDLE Open(const char *what, LPCSTR name, DWORD access, DWORD disposition)
{
    HANDLE file = CreateFile(name, access, 0, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        printf("%s: error %u\n", what, (unsigned)GetLastError());
    else
        printf("%s: ok, error %u\n", what, (unsigned)GetLastError());
    return file;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    char tail[8] = {0};
    DWORD done = 0, attributes;
    HANDLE file;
    HANDLE bitmap;
    BITMAP bm;
    (void)hInstance;
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;

    Report("notes", "data\\NOTES.txt");
    Report("deep", "DATA/sub\\DEEP.TXT");

    file = CreateFile("Data\\notes.txt", GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        printf("end at %u\n", (unsigned)SetFilePointer(file, -4, NULL, FILE_END));
        if (ReadFile(file, tail, 7, &done, NULL)) printf("tail: %u bytes [%s]\n", (unsigned)done, tail);
        if (ReadFile(file, tail, 7, &done, NULL)) printf("past the end: %u bytes\n", (unsigned)done);
        printf("before the start: %s\n", SetFilePointer(file, -100, NULL, FILE_CURRENT) == INVALID_SET_FILE_POINTER ? "refused" : "moved");
        CloseHandle(file);
    }

    bitmap = LoadImage(NULL, "data\\picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (bitmap && GetObject(bitmap, sizeof bm, &bm) == sizeof bm) {
        printf("bitmap: %d x %d\n", (int)bm.bmWidth, (int)bm.bmHeight);
        DeleteObject(bitmap);
    } else {
        printf("bitmap: not loaded\n");
    }

    attributes = GetFileAttributes("DATA");
    printf("DATA: %s\n", attributes == INVALID_FILE_ATTRIBUTES ? "missing" : (attributes & FILE_ATTRIBUTE_DIRECTORY) ? "folder" : "file");
    attributes = GetFileAttributes("data\\sub\\deep.TXT");
    printf("deep.TXT: %s\n", attributes == INVALID_FILE_ATTRIBUTES ? "missing" : (attributes & FILE_ATTRIBUTE_DIRECTORY) ? "folder" : "file");

    Report("missing file", "Data\\missing.txt");
    Report("missing folder", "Nowhere\\notes.txt");
    Report("a folder", "data\\SUB");
    Open("new over notes", "DATA\\NOTES.TXT", GENERIC_WRITE, CREATE_NEW);

    file = Open("made", "data\\Made.txt", GENERIC_WRITE, CREATE_NEW);
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, "made", 4, &done, NULL);
        CloseHandle(file);
    }
    file = Open("made again", "DATA\\made.TXT", GENERIC_WRITE, CREATE_ALWAYS);
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, "again", 5, &done, NULL);
        printf("wrote %u bytes\n", (unsigned)done);
        CloseHandle(file);
    }
    Report("made", "Data\\MADE.txt");

    printf("deleted: %s\n", DeleteFile("data\\gone.txt") ? "yes" : "no");
    Report("gone", "Data\\Gone.TXT");
    printf("closed twice: %s\n", file != INVALID_HANDLE_VALUE && CloseHandle(file) ? "yes" : "no");
    fflush(stdout);
    return 0;
}
