// A module library for the loader tests. It answers a few messages so a test
// can tell its code ran, and leaves every other answer alone.
#include "app/host/module_messages.h"
#include "app/host/module_entry_points.h"
#include "app/params/param_map.h"
#include "platform/module_resources.h"
#include "platform/resource_bitmap.h"

#include <cstring>

// The variant count answered; a library built with TEST_MODULE_NUM=<word>
// answers that word instead.
#define TEST_MODULE_TEXT_OF(x) #x
// The extra level lets the argument expand before # turns it into text. With TEST_MODULE_NUM=5
// this gives "5"; using TEST_MODULE_TEXT_OF directly would give "TEST_MODULE_NUM".
#define TEST_MODULE_TEXT(x) TEST_MODULE_TEXT_OF(x)
#ifdef TEST_MODULE_NUM
#define TEST_MODULE_NUM_TEXT TEST_MODULE_TEXT(TEST_MODULE_NUM)
#else
#define TEST_MODULE_NUM_TEXT "2"
#endif

namespace {

// One count for the whole loaded library, shared by every window and variant that calls GenPath.
int genPathCalls = 0;

const std::uint32_t THUMBNAIL_PIXELS[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
// Static storage keeps the address handed to the sink valid after TubrixRegisterResources has
// returned.
tubrix_platform::BitmapResource thumbnail{nullptr, 0, 2, 2, THUMBNAIL_PIXELS};

}  // namespace

extern "C" {

// Keys match exactly, case included, and key must not be null because strcmp reads it. The answers
// are literals inside the library, so a caller must not free them or use them after unloading it.
// Only name, class and thumb depend on the variant, and every variant other than 0 gets the second
// answer.
__attribute__((visibility("default"))) const char* Info(int variant, const char* key)
{
    if (std::strcmp(key, "name") == 0)
        return variant == 0 ? "Test Joint" : "Test Joint B";
    if (std::strcmp(key, "class") == 0)
        return variant == 0 ? "testjoint" : "testjointb";
    if (std::strcmp(key, "category") == 0)
        return "Tests";
    if (std::strcmp(key, "menu") == 0)
        return "&Test Joint";
    if (std::strcmp(key, "description") == 0)
        return "A joint made by the loader tests.";
    if (std::strcmp(key, "version") == 0)
        return "2.5";
    if (std::strcmp(key, "dlgname") == 0)
        return "STATIC_ASK";
    if (std::strcmp(key, "num") == 0)
        return TEST_MODULE_NUM_TEXT;
    if (std::strcmp(key, "thumb") == 0)
        return variant == 0 ? "105" : "65641";  // 65641 & 0xFFFF is 105 as well
    // An unknown key gets an empty string, not null, so the caller can read the answer without a
    // check.
    return "";
}

// Answers go through lParam, which must point to an int for the view tabs and to at least 10 chars
// for "Main Pipe". The result is 0 whether or not the message was handled, so only the storage
// shows an answer.
__attribute__((visibility("default"))) INT_PTR Proc(JointWindow*, HWND, UINT message, WPARAM wParam,
                                                    LPARAM lParam)
{
    if (message == WM_USER_GET_VIEWTABS)
        *reinterpret_cast<int*>(lParam) = VT_PROMPT | VT_TEMPLATES | VT_3D;
    else if (message == WM_USER_GET_COMPONENTNAME && wParam == 0)
        std::strcpy(reinterpret_cast<char*>(lParam), "Main Pipe");
    return 0;
}

__attribute__((visibility("default"))) int GetGui(ParamMap* params, const char* classKey)
{
    // Only inline parts of the host's types: the library links to nothing.
    Param* size = new Param;
    std::strcpy(size->name, "MainOD");
    // Echoing the class key lets a test see which key the host passed in.
    std::strcpy(size->value, classKey);
    params->emplace(size->name, size);
    return 0;
}

#ifndef TEST_MODULE_WITHOUT_GETDLG
// A null buffer is accepted and nothing is written. Otherwise it needs room for 15 chars, and the
// name written shows whether number was 1.
__attribute__((visibility("default"))) int GetDlg(void* buffer, const char*, int, int number)
{
    if (buffer)
        std::strcpy(static_cast<char*>(buffer), number == 1 ? "IDD_TEST_FIRST" : "IDD_TEST_AGAIN");
    return 0;
}
#endif

// The constant 7 sets this apart from the entry points that return 0.
__attribute__((visibility("default"))) int DoPoint(JointWindow*, CutPoint*, float, float, float, int, int,
                                                   unsigned)
{
    return 7;
}

__attribute__((visibility("default"))) int MapPoint(JointWindow*, const CutPoint*, CutPoint*, int)
{
    return 0;
}

// The first call returns 1 and the second 2, so a result also tells how many calls reached this
// copy of the library.
__attribute__((visibility("default"))) int GenPath(JointWindow*, int, int, int, int)
{
    return ++genPathCalls;
}

__attribute__((visibility("default"))) int Do3DPoint(JointWindow*, CutPoint*, int, float, float, float)
{
    return 0;
}

#ifndef TEST_MODULE_WITHOUT_MAPTO3D
// Building with TEST_MODULE_WITHOUT_MAPTO3D drops this export, so looking it up by name fails.
__attribute__((visibility("default"))) int MapTo3D(JointWindow*, CutPoint*, const CutPoint*, int, float,
                                                   float, unsigned)
{
    return 0;
}
#endif

// The id 105 has to agree with the "thumb" answers of Info, whose low word is 105 for both
// variants.
__attribute__((visibility("default"))) void TubrixRegisterResources(HINSTANCE self, TubrixResourceSink sink)
{
    sink(self, static_cast<int>(tubrix_platform::ResourceKind::Bitmap), MAKEINTRESOURCE(105), &thumbnail);
}

}  // extern "C"
