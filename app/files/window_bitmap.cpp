/*
 * Takes a picture of a window's client area and stores it as a BMP file. save_windowbitmap first
 * copies the pixels through GDI, then settles the file name, asks before replacing a file the user
 * did not name, and hands the encoded bytes to write_file_replacing. A step that fails shows its
 * message and ends the save.
 */
#include "app/files/window_bitmap.h"

#include "app/files/bmp_file.h"
#include "app/files/file_paths.h"
#include "app/files/file_replace.h"

#include <cstring>
#include <vector>

namespace {

// The title of the image file dialog, for the messages about its file.
constexpr const char* IMAGE_CAPTION = "Save image to file";

void report_failure(HWND window, const char* text)
{
    MessageBoxA(window, text, "Failed", MB_OK);
}

// Folds ASCII letters alone, so "VIEW.BMP" passes and bitmap_file_name keeps its spelling.
bool has_bmp_extension(const std::string& name)
{
    // Without this the start index of the substr below would wrap round for a short name.
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".bmp";
}

// The pixels of the client area, bottom row first; false after a reported failure.
bool copy_client_area(HWND window, int width, int height, std::vector<unsigned char>& pixels)
{
    HDC windowDc = GetDC(window);
    HDC memoryDc = windowDc ? CreateCompatibleDC(windowDc) : nullptr;
    if (!memoryDc) {
        if (windowDc)
            ReleaseDC(window, windowDc);
        report_failure(window, "CreateCompatibleDC has failed");
        return false;
    }
    bool ok = false;
    // Made to match the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    if (!bitmap) {
        report_failure(window, "CreateCompatibleBitmap Failed");
    } else {
        HGDIOBJ previous = SelectObject(memoryDc, bitmap);
        const BOOL copied = BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
        SelectObject(memoryDc, previous);  // the pixels are read out of an unselected bitmap
        if (!copied) {
            report_failure(window, "BitBlt has failed");
        } else {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            // At 32 bits a row needs no padding, so 3 by 2 pixels take 24 bytes. The factors are
            // widened first so that the product is not computed in int.
            pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
            // GetDIBits returns the number of rows it copied, so any other count than height is a
            // failure.
            ok = GetDIBits(windowDc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) ==
                 height;
            if (!ok)
                report_failure(window, "GetDIBits has failed");
        }
        DeleteObject(bitmap);
    }
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return ok;
}

}  // namespace

// A dot counts as the start of an extension only after the last slash: "view.png" becomes
// "view.bmp", while "shots/a.b/view" keeps its folder and becomes "shots/a.b/view.bmp".
std::string bitmap_file_name(const char* path)
{
    std::string name = path ? path : "";
    if (!has_bmp_extension(name)) {
        const auto slash = name.find_last_of('/');
        const auto dot = name.find_last_of('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            name.erase(dot);
        name += ".bmp";
    }
    return name.size() < PATH_BUFFER_SIZE ? name : std::string();
}

int save_windowbitmap(HWND window, const char* path)
{
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    std::vector<unsigned char> pixels;
    // The pixels are taken before the question below opens, so its box cannot appear in the image.
    if (!copy_client_area(window, width, height, pixels))
        return 0;
    const std::string name = bitmap_file_name(path);
    // The name the user chose was answered by the save dialog's own
    // question; the .bmp name beside it was not.
    const bool renamed = !name.empty() && name != (path ? path : "");
    if (renamed && file_exists(name.c_str())) {
        const std::string question = name + " already exists.\nThe image is a BMP file, so it is saved under that name "
                                            "rather than " + path + ".\nDo you want to replace it?";
        if (MessageBoxA(window, question.c_str(), IMAGE_CAPTION, MB_YESNO | MB_ICONWARNING) != IDYES)
            return 0;
    }
    // The empty name is tested first, so no write is tried when the name was too long.
    if (name.empty() || write_file_replacing(name.c_str(), bmp_file_bytes(width, height, pixels.data())) != 0) {
        const std::string text = "The image could not be written to " + (name.empty() ? std::string(path) : name);
        report_failure(window, text.c_str());
        return 0;
    }
    if (renamed) {
        const std::string text = "The image was saved as a BMP file:\n" + name;
        MessageBoxA(window, text.c_str(), IMAGE_CAPTION, MB_OK | MB_ICONINFORMATION);
    }
    return 0;
}
