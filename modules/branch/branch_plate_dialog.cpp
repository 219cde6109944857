// The branch plate class's dialog, written in memory for its plate type:
// name and plate type, the header's (and, for the bent types, the branch's)
// size rows, the angle and plate lengths on a grid of 15 dialog units, the
// rows the plate type uses, and the construction group with the three
// bevel combos. The class key and the third argument are not read.
#include "modules/branch/branch.h"

#include <cstring>

#include "app/host/dlgtemplate.h"
#include "platform/win.h"

namespace {

constexpr DWORD LABEL = 0x50000100;      // static, notifying
constexpr DWORD NAME_EDIT = 0x50814080;  // bordered tab stop, scrolling sideways
constexpr DWORD ROW_EDIT = 0x50814000;
constexpr DWORD SIZE_COMBO = 0x50210302;  // editable, sorted
constexpr DWORD LIST_COMBO = 0x50210003;  // drop-down list
constexpr DWORD FRAME = 0x50000012;       // etched frame
constexpr WORD NO_ID = 0xFFFF;

const char* ordinal(WORD cls)
{
    return MAKEINTRESOURCE(cls);
}

// Measures or writes the items one after another; counts them.
class Writer {
public:
    explicit Writer(unsigned char* buffer) : buffer_(buffer) {}

    void item(const char* cls, const char* text, WORD id, short x, short y, short cx, short cy, DWORD style)
    {
        size_ += dlgtemplate_item(buffer_ ? buffer_ + size_ : nullptr, text, style, x, y, cx, cy, id, cls,
                                  nullptr, 0);
        ++count_;
    }
    void label(const char* text, WORD id, short x, short y, short cx, short cy)
    {
        item(ordinal(DLG_CLASS_STATIC), text, id, x, y, cx, cy, LABEL);
    }
    // A size row: caption, editable sorted combo and units label.
    void sizeRow(const char* caption, WORD comboId, WORD unitsId, short labelY, short comboY)
    {
        label(caption, 0, 4, labelY, 40, 12);
        item(ordinal(DLG_CLASS_COMBOBOX), "", comboId, 46, comboY, 80, 35, SIZE_COMBO);
        label("in", unitsId, 127, labelY, 11, 8);
    }
    // A row k of the grid: caption, edit and units label.
    void gridRow(int k, const char* caption, short width, WORD editId, const char* text, WORD unitsId,
                 const char* units = "in", short unitsWidth = 11)
    {
        const short y = static_cast<short>(15 * k);
        label(caption, 0, 4, static_cast<short>(y + 5), width, 12);
        item(ordinal(DLG_CLASS_EDIT), text, editId, 65, static_cast<short>(y + 3), 30, 12, ROW_EDIT);
        label(units, unitsId, 99, static_cast<short>(y + 5), unitsWidth, 8);
    }
    int size() const { return size_; }
    int count() const { return count_; }

    void start(int headerSize) { size_ = headerSize; }

private:
    unsigned char* buffer_;
    int size_ = 0;
    int count_ = 0;
};

}  // namespace

int branch_getdlg(void* buffer, const char*, int, int n)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    Writer w(bytes);
    w.start(dlgtemplate_header(bytes, "My Dialog", 0x40000040, 2, 2, 144, 352, nullptr, nullptr, "MS Sans Serif", 8));
    w.label("Joint Name", 0, 4, 7, 40, 12);
    w.item(ordinal(DLG_CLASS_EDIT), "", BRANCH_IDC_NAME, 50, 3, 85, 12, NAME_EDIT);
    w.label("Plate Type", 0, 4, 20, 40, 12);
    w.item(ordinal(DLG_CLASS_COMBOBOX), "", BRANCH_IDC_PLATE_TYPE, 46, 18, 80, 35, SIZE_COMBO);
    w.sizeRow("Header OD", BRANCH_IDC_MAIN_OD, 1204, 35, 33);
    w.sizeRow("Header Wall", BRANCH_IDC_MAIN_WALL, 1205, 50, 48);
    const bool bent = n <= 1;
    if (bent) {
        // The straight types have no branch sizes: their branch follows the header.
        w.sizeRow("Branch OD", BRANCH_IDC_BRANCH_OD, 1206, 65, 63);
        w.sizeRow("Branch Wall", BRANCH_IDC_BRANCH_WALL, 1207, 80, 78);
    }
    const int k0 = bent ? 6 : 4;
    w.gridRow(k0, "Branch Angle", 50, BRANCH_IDC_THETA, "90", 0, "deg", 14);
    w.gridRow(k0 + 1, "Plate Thick", 50, BRANCH_IDC_PLATE_THICK, "0", 1208);
    w.gridRow(k0 + 2, "Plate A Length", 55, BRANCH_IDC_PLATE_A, "0", 1227);
    w.gridRow(k0 + 3, "Plate B Length", 55, BRANCH_IDC_PLATE_B, "0", 1228);
    w.gridRow(k0 + 4, "Plate Width", 50, BRANCH_IDC_PLATE_WIDTH, "0", 1229);
    w.gridRow(k0 + 5, "Plate Radius", 50, BRANCH_IDC_PLATE_RADIUS, "0", 1230);
    int next = k0 + 6;  // the row after the last written
    if (n == 3) {
        w.gridRow(k0 + 6, "Post Diam", 50, BRANCH_IDC_POST_DIAM, "0", 1231);
        w.gridRow(k0 + 7, "Saddle Gap", 50, BRANCH_IDC_SADDLE_GAP, "0", 1232);
        next = k0 + 8;
    }
    if (n == 1)
        w.gridRow(k0 + 6, "Form Pad", 40, BRANCH_IDC_FORM_PAD, "0", 1233);
    if (bent) {
        const int a = n == 1 ? k0 + 7 : k0 + 6;
        w.gridRow(a, "Form A Flat", 40, BRANCH_IDC_FORM_FLAT_A, "0", 1234);
        w.gridRow(a + 1, "Form B Flat", 40, BRANCH_IDC_FORM_FLAT_B, "0", 1235);
        next = a + 2;
    }
    const short M = static_cast<short>(15 * next);
    w.item(ordinal(DLG_CLASS_STATIC), "", 0, 0, static_cast<short>(M + 10), 141, 108, FRAME);
    w.label("Joint Construction", 0, 4, static_cast<short>(M + 15), 90, 12);
    w.item("static", "Header pipe bevel type", 0, 10, static_cast<short>(M + 28), 90, 12, LABEL);
    w.item(ordinal(DLG_CLASS_COMBOBOX), "", BRANCH_IDC_PRIMARY_BEVEL, 10, static_cast<short>(M + 39), 120, 55,
           LIST_COMBO);
    w.item("static", "Branch pipe bevel type", 0, 10, static_cast<short>(M + 56), 90, 12, LABEL);
    w.item(ordinal(DLG_CLASS_COMBOBOX), "", BRANCH_IDC_SECONDARY_BEVEL, 10, static_cast<short>(M + 67), 120, 55,
           LIST_COMBO);
    w.item("static", "Plate hole bevel type", NO_ID, 10, static_cast<short>(M + 84), 90, 12, LABEL);
    w.item(ordinal(DLG_CLASS_COMBOBOX), "", BRANCH_IDC_PLATE_BEVEL, 10, static_cast<short>(M + 95), 120, 55,
           LIST_COMBO);
    if (bytes) {
        // The header's item count (cdit), after its style and extended style.
        const WORD count = static_cast<WORD>(w.count());
        std::memcpy(bytes + 8, &count, sizeof count);
    }
    return w.size();
}
