// Libraries, files and folders, process information, movable memory and the
// thread's last-error code.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

using HANDLE = void*;
using FARPROC = void (*)();
using SIZE_T = std::size_t;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

constexpr UINT MAX_PATH = 260;

// Error codes (GetLastError, and the registry calls' results).
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr LONG ERROR_NO_MORE_FILES = 18;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MOD_NOT_FOUND = 126;
constexpr LONG ERROR_PROC_NOT_FOUND = 127;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_KEY_DELETED = 1018;

DWORD GetLastError();
void SetLastError(DWORD code);

// Libraries. A library is loaded only by an absolute path: a relative name
// is refused, so neither the current folder nor the loader's search path can
// slip a foreign library in. Backslashes count as path separators.
HMODULE LoadLibraryA(LPCSTR path);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Null module: the running program's own file. The text is cut to the
// capacity (always terminated); returns its length, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD capacity);
// The program path as started (quoted when it holds a blank), then the
// arguments.
LPSTR GetCommandLineA();

// Milliseconds since an arbitrary start (wraps after 49.7 days).
DWORD GetTickCount();

// Finding files. The pattern's last component may hold '*' and '?', matched
// without regard to letter case; the folder part is taken as it is. Entries
// come in name order; "." and ".." are not reported.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; };

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// Folders. The security argument is ignored (default permissions).
BOOL CreateDirectoryA(LPCSTR path, void* security);

// Files through the kernel (binary, no translation).
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, void* security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* written, void* overlapped);
BOOL ReadFile(HANDLE file, void* data, DWORD count, DWORD* read, void* overlapped);
BOOL CloseHandle(HANDLE object);

// Mutexes. A named one is shared by every process of this user on the
// machine (a lock on a file in the user's runtime folder): the way two
// instances of the program take turns at what they both rewrite. Ownership
// is the process's and counts: each successful wait needs one release.
// CloseHandle releases what the handle still owns.
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

// Null on failure. A null name makes a mutex of this process alone.
HANDLE CreateMutexA(void* security, BOOL initialOwner, LPCSTR name);
// WAIT_OBJECT_0 once owned, WAIT_TIMEOUT after `milliseconds`, WAIT_FAILED
// for a handle that is no mutex.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL ReleaseMutex(HANDLE mutex);

// Movable global memory, as plain heap blocks behind checked handles: a
// stale or foreign handle is refused, never dereferenced.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Keeps the handle; new bytes are zero under GMEM_ZEROINIT. Null on failure
// (the block is then unchanged).
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null on success, the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// String resources: each string is registered on its own, under its id as
// the ordinal, with ResourceKind::String and a `const char*` (UTF-8) as the
// data. Copies at most capacity - 1 bytes (never splitting a UTF-8
// sequence), terminated; returns the bytes copied, 0 for a missing string.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);
#define LoadString LoadStringA
