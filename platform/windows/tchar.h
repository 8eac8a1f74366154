// tchar.h: the generic-text names as they are without _UNICODE, where a TCHAR is a char
// and each _t name is the C library's char function.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#ifndef _TCHAR_DEFINED
#define _TCHAR_DEFINED
// The _TCHAR_DEFINED guard keeps this typedef from clashing with a header that already gave TCHAR.
typedef char TCHAR, *PTCHAR;
#endif
typedef char _TCHAR;
typedef signed char _TSCHAR;
typedef unsigned char _TUCHAR;
typedef char _TXCHAR;
typedef int _TINT;

// A text literal stays narrow with no L prefix, since without _UNICODE a TCHAR is a char.
#define _T(text) text
#define _TEXT(text) text
#define __T(text) text
#define _TEOF EOF

#define _tmain main
// This maps to the WinMain that windows.h declares.
#define _tWinMain WinMain

#define _tcslen strlen
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscat strcat
#define _tcsncat strncat
#define _tcscmp strcmp
#define _tcsncmp strncmp
// The case-blind compares become POSIX strcasecmp and strncasecmp from strings.h.
#define _tcsicmp strcasecmp
#define _tcsnicmp strncasecmp
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcstok strtok
#define _tcsdup strdup
#define _tcstol strtol
#define _tcstoul strtoul
#define _tcstod strtod
#define _ttoi atoi
#define _ttol atol
#define _ttof atof
#define _tstoi atoi
#define _tstof atof

#define _tprintf printf
#define _ftprintf fprintf
#define _stprintf sprintf
#define _sntprintf snprintf
#define _vtprintf vprintf
#define _vftprintf vfprintf
#define _vstprintf vsprintf
#define _vsntprintf vsnprintf
#define _tscanf scanf
#define _ftscanf fscanf
#define _stscanf sscanf
// This is plain fopen, without the Windows name lookup that OpenWindowsFile does.
#define _tfopen fopen
#define _fgetts fgets
#define _fputts fputs
#define _puttc putc
#define _puttchar putchar
#define _gettc getc
#define _gettchar getchar
#define _tgetenv getenv
