// The per-user store (keys holding named values), in two hives: the
// current user's settings and the file-type classes.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_kernel.h"  // ERROR_* results

using REGSAM = DWORD;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using PHKEY = HKEY*;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Key paths separate levels with '\'; names compare without regard to case.
// A null or empty value name is the key's default value. Every call returns
// ERROR_SUCCESS or an error code. A change that cannot be written to the
// store's file is kept in memory for the rest of the run. The store keeps to
// the limits of the registry: a key name of at most 255 characters, 512
// levels, a value name of at most 16383 characters and 1 MB of data; beyond
// them a key or value is refused with ERROR_INVALID_PARAMETER.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                     REGSAM access, void* security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// `size` holds the buffer's capacity in bytes and receives the value's size.
// A value larger than the buffer fails with ERROR_MORE_DATA and writes
// nothing to the buffer. The bytes come as stored: no terminator is added.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueA(HKEY key, LPCSTR name);
// Deletes a subkey that has no subkeys of its own.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
LONG RegCloseKey(HKEY key);
