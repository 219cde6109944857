// Window classes: those the program registers and those the layer supplies.
#include "platform/window/internal_window.h"
#include "platform/window/predefined_classes.h"
#include "platform/resource_registry.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tubrix_platform {

namespace {
// Keeps two lists of window classes, the program's own and the predefined ones, and finds a class
// by name without regard to case, or by ordinal. findWindowClass tries the program's list first,
// so a program class hides a predefined one of the same name. Entries are shared pointers to const
// objects: a window holds its own reference, so its class outlives removal from the list.
bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct Classes {
    std::vector<std::shared_ptr<const WindowClass>> program;
    std::vector<std::shared_ptr<const WindowClass>> predefined;
};
// Built on first use, so a caller running during static initialisation finds it ready.
Classes& classes()
{
    static Classes c;
    return c;
}

std::shared_ptr<const WindowClass> findIn(const std::vector<std::shared_ptr<const WindowClass>>& list,
                                          LPCSTR nameOrOrdinal)
{
    // An ordinal travels in the pointer itself, so it must be told apart before the argument is
    // read as a string.
    if (IS_INTRESOURCE(nameOrOrdinal)) {
        WORD ordinal = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(nameOrOrdinal));
        // A class whose ordinal is 0 can be found only by name.
        for (auto& c : list)
            if (c->ordinal != 0 && c->ordinal == ordinal)
                return c;
        return nullptr;
    }
    std::string name = nameOrOrdinal;
    for (auto& c : list)
        if (sameName(c->name, name))
            return c;
    return nullptr;
}
}  // namespace

void registerPredefinedClass(WindowClass cls)
{
    cls.predefined = true;
    auto& list = classes().predefined;
    // A second registration under the same name replaces the first; windows already made keep the
    // old object.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return sameName(c->name, cls.name); }),
               list.end());
    list.push_back(std::make_shared<const WindowClass>(std::move(cls)));
}

std::shared_ptr<const WindowClass> findWindowClass(LPCSTR nameOrOrdinal)
{
    if (!nameOrOrdinal)
        return nullptr;
    ensurePredefinedClasses();
    if (auto c = findIn(classes().program, nameOrOrdinal))
        return c;
    return findIn(classes().predefined, nameOrOrdinal);
}

void unregisterProgramClasses() { classes().program.clear(); }

}  // namespace tubrix_platform

using namespace tubrix_platform;

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName || !wc->lpfnWndProc)
        return 0;
    auto& list = classes().program;
    // Only the program's list is checked, so a program may register a name that a predefined class
    // already has and take it over for later lookups.
    if (findIn(list, wc->lpszClassName))
        return 0;  // already registered
    WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    c.windowExtraBytes = wc->cbWndExtra;
    // The list size below already counts this class, so the first one registered gets 0xC001.
    list.push_back(std::make_shared<const WindowClass>(std::move(c)));
    // Atoms of program classes start above the template ordinals.
    return static_cast<ATOM>(0xC000 + list.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    auto& list = classes().program;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return sameName(c->name, className); });
    if (it == list.end())
        return FALSE;
    list.erase(it);
    return TRUE;
}

// Finds predefined classes too. The name handed back points into the stored class and is good only
// while that object lives.
BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* wc)
{
    auto c = findWindowClass(className);
    if (!c || !wc)
        return FALSE;
    *wc = WNDCLASSA{c->style, c->proc, 0, c->windowExtraBytes, c->instance, c->icon, c->cursor, c->background,
                    nullptr, c->name.c_str()};
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int capacity)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return 0;
    return copyTextToBuffer(w->cls->name, buffer, capacity);
}
