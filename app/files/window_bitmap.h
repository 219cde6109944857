// Saving what a window's client area shows as a 32-bit BMP file.
#pragma once

#include "platform/win.h"

#include <string>

// The name the image is written under: path with its extension made ".bmp"
// (the file is a BMP whatever the user typed); empty when that name would be
// longer than 259 characters.
std::string bitmap_file_name(const char* path);

// Copies the client area and writes it to bitmap_file_name(path). When that
// is not the path itself, an existing file of that name is replaced only
// after the user agrees, and the user is told where the image went. Every
// failure is reported with a "Failed" message owned by the window. Returns 0.
int save_windowbitmap(HWND window, const char* path);
