/*
 * Serves fixed descriptor texts through plain function pointers, one per module. placeholder_info
 * picks the pointer for a module; each pointer is an instance of the info template with the module
 * number built in, so the caller passes only a variant and a key and gets one text back. The
 * remaining entry points ignore their arguments and return 0.
 */
#include "app/catalog/placeholder_modules.h"

#include <cstring>
#include <string>

namespace {

struct Variant {
    const char* className;
    const char* name;
    const char* menu;
    const char* dlgname;
};

// Slots beyond count hold null pointers, so count, not the array size, must bound every access. A
// module with a fourth variant needs a larger array.
struct Descriptor {
    Variant variants[3];
    int count;
};

// Variant numbers are the modules' own (variant 1 of bevel is the cone bevel).
const Descriptor descriptors[PH_MODULE_COUNT] = {
    /* bevel */ {{{"bevel", "Bevel", "&Bevel", ""}, {"conebevel", "Cone Bevel", "&Cone Bevel", ""}}, 2},
    /* endcap */ {{{"endcap", "Dead End Cap", "&Dead End Cap", ""}}, 1},
    /* miter */ {{{"miter", "Miter", "&Miter", ""}}, 1},
    /* offset */ {{{"offset", "Rolling Offset", "&Rolling Offset", ""}}, 1},
    /* segturn */
    {{{"segturn", "Segmented Turn", "&Segmented Turn", ""}, {"helix", "Segmented Helix", "Segmented &Helix", ""}}, 2},
    /* branch */
    {{{"branch", "Branch", "&Branch", ""}, {"interference", "Interference", "&Interference", ""}}, 2},
    /* elbowbranch */
    {{{"elbowbranch", "Elbow Branch", "&Elbow Branch", ""},
      {"elbowsidebranch", "Elbow Side Branch", "Elbow &Side Branch", ""},
      {"elbowinsidebranch", "Elbow Inside Branch", "Elbow &Inside Branch", ""}},
     3},
    /* repad */ {{{"repad", "Reinforcing Pad", "&Reinforcing Pad", ""}}, 1},
    /* wye */ {{{"wye", "Wye", "&Wye", ""}, {"cross", "Cross", "&Cross", ""}}, 2},
    /* conebranch */
    {{{"conebranch", "Cone Branch", "&Cone Branch", ""}, {"conemiter", "Cone Miter", "&Cone Miter", ""}}, 2},
    /* node */
    {{{"node", "Node", "&Node", "DYNAMIC_ASK"}, {"miterednode", "Mitered Node", "&Mitered Node", "DYNAMIC_ASK"}},
     2},
    /* union */ {{{"union", "Union", "&Union", "DYNAMIC_ASK"}}, 1},
};

// M indexes descriptors directly, so the rows of that table must stay in the order of
// PlaceholderModule.
template <int M>
const char* info(int variant, const char* key)
{
    const Descriptor& d = descriptors[M];
    if (!key)
        return "";
    // Answered before the variant is checked, so the count can be asked for with any variant
    // number, even -1.
    if (std::strcmp(key, "num") == 0) {
        // Each instance of the template has its own static string, so the returned pointer stays
        // valid after the call and modules do not share a count. For bevel it reads "2".
        static const std::string count = std::to_string(d.count);
        return count.c_str();
    }
    // For elbowbranch, with count 3, variant 2 passes and variant 3 gives an empty text. Unknown
    // variants and keys get "" rather than null.
    if (variant < 0 || variant >= d.count)
        return "";
    const Variant& v = d.variants[variant];
    if (std::strcmp(key, "class") == 0)
        return v.className;
    if (std::strcmp(key, "name") == 0)
        return v.name;
    if (std::strcmp(key, "menu") == 0)
        return v.menu;
    if (std::strcmp(key, "dlgname") == 0)
        return v.dlgname;
    return "";
}

// Turns a run-time module number into a compile-time one: the sequence 0, 1, 2... expands to
// &info<0>, &info<1>, &info<2>... and module picks from that array. It does no range check;
// placeholder_info does that first.
template <int... M>
constexpr ModuleInfoFn infoOf(int module, std::integer_sequence<int, M...>)
{
    constexpr ModuleInfoFn all[] = {&info<M>...};
    return all[module];
}

}  // namespace

ModuleInfoFn placeholder_info(PlaceholderModule module)
{
    if (module < 0 || module >= PH_MODULE_COUNT)
        return nullptr;
    return infoOf(module, std::make_integer_sequence<int, PH_MODULE_COUNT>{});
}

INT_PTR placeholder_proc(JointWindow*, HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

int placeholder_getgui(ParamMap*, const char*)
{
    return 0;
}

int placeholder_getdlg(void*, const char*, int, int)
{
    return 0;
}

int placeholder_dopoint(JointWindow*, CutPoint*, float, float, float, int, int, unsigned)
{
    return 0;
}

int placeholder_do3dpoint(JointWindow*, CutPoint*, int, float, float, float)
{
    return 0;
}

int placeholder_mappoint(JointWindow*, const CutPoint*, CutPoint*, int)
{
    return 0;
}

int placeholder_genpath(JointWindow*, int, int, int, int)
{
    return 0;
}

int placeholder_mapto3d(JointWindow*, CutPoint*, const CutPoint*, int, float, float, unsigned)
{
    return 0;
}
