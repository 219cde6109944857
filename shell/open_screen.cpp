// The start screen's places: filled once when it is made, then clicks and
// pointer moves over them.
#include "shell/open_screen.h"

#include "app/common/frame_windows.h"
#include "app/common/text_utils.h"
#include "app/files/file_paths.h"
#include "app/files/joint_files.h"
#include "app/host/module_table.h"
#include "app/settings/registry_access.h"
#include "app/settings/recent_files.h"
#include "shell/frame_commands.h"
#include "platform/win.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>

// Fills the start screen with the best-ranked joint types and the recent files that still exist,
// then turns clicks into commands and pointer moves into status texts. This array links a recent
// place to the number of its registry entry; places count from 1, and 0 marks an empty one. It is
// cleared and refilled when the dialog is initialised, and clicks and descriptions read it later.
// Type places keep no such link: their module is found again from the label's text. Clicks on the
// pictures and labels are passed on as WM_COMMAND, so both ways of choosing share one path.
int openscreen_slots[OPENSCREEN_PLACES + 1] = {};

namespace {

constexpr int MORE_BUTTON = 10;
// Type places count from 0, so the first picture is 100 and its label 110. The procedure takes the
// place as id % 10, which needs both bases to stay multiples of ten.
constexpr int TYPE_PICTURE = 100, TYPE_LABEL = 110;
constexpr int RECENT_PICTURE = 119, RECENT_LABEL = 129;  // + place 1 to 5
constexpr int TEXT_FIELD = 260;
// A name of 19 characters is shown whole; one of 20 is cut to 17 and gets three dots.
constexpr std::size_t LABEL_WHOLE_MAX = 19;
constexpr std::size_t LABEL_KEPT = 17;

// The three pictures of the program's own, loaded once for each start
// screen and freed with it (a picture static does not own its bitmap).
struct OwnPictures {
    HBITMAP blank = nullptr, project = nullptr, unknown = nullptr;
    void load()
    {
        // Bitmaps from an earlier load are freed first, so loading again does not leak them.
        release();
        blank = LoadBitmapA(programInstance, "IDB_THUMB_BLANK");
        project = LoadBitmapA(programInstance, "IDB_THUMB_PROJECT");
        unknown = LoadBitmapA(programInstance, "IDB_THUMB_UNKNOWN");
    }
    void release()
    {
        // The loop runs over pointers to the members so that it can null them, which makes a
        // second release harmless.
        for (HBITMAP* bitmap : {&blank, &project, &unknown}) {
            if (*bitmap)
                DeleteObject(*bitmap);
            *bitmap = nullptr;
        }
    }
};
OwnPictures ownPictures;

// Starting score of a class that has no count of its own yet; it decides the order of the types on
// first use. Classes not in the list get 0.
int seed(const char* className)
{
    struct Seed {
        const char* className;
        int score;
    };
    static const Seed seeds[] = {{"branch", 5}, {"miter", 4}, {"bevel", 3}, {"node", 2}, {"elbowbranch", 1}};
    for (const Seed& s : seeds)
        if (std::strcmp(className, s.className) == 0)
            return s.score;
    return 0;
}

// The last record of the table whose field (name or class) equals text.
const JointModule* lastWith(const char* text, bool byName, int* index = nullptr)
{
    // The search does not stop at a match, so a later record replaces an earlier one with the same
    // text. Without a match index is left untouched, and the caller has to preset it.
    const JointModule* found = nullptr;
    for (int i = 0; i < moduleCount; ++i) {
        const JointModule* module = moduleTable[i];
        if (std::strcmp(byName ? module->name : module->className, text) == 0) {
            found = module;
            if (index)
                *index = i;
        }
    }
    return found;
}

std::string recentFile(int n)
{
    char path[TEXT_FIELD] = {};
    reg_read("Recent", ("FILE" + std::to_string(n)).c_str(), "", path, sizeof path);
    return path;
}

// The text after the last separator; this system's paths use "/", files
// named in Windows form "\\".
std::string fileName(const char* path)
{
    const std::string text = path;
    // A path with both kinds of separator is cut at whichever comes last; one with neither is
    // returned whole.
    const std::size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

void setPicture(HWND dialog, int id, HBITMAP bitmap)
{
    SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void fillTypes(HWND dialog)
{
    const std::vector<std::string> ranking = openscreen_ranking();
    for (std::size_t p = 0; p < ranking.size() && p < OPENSCREEN_PLACES; ++p) {
        // Entries have the form score, colon, class, so the class is what follows the first colon.
        const std::string className = ranking[p].substr(ranking[p].find(':') + 1);
        const JointModule* module = lastWith(className.c_str(), false);
        if (!module)
            continue;
        setPicture(dialog, TYPE_PICTURE + static_cast<int>(p), module->thumbnail);
        SetDlgItemTextA(dialog, TYPE_LABEL + static_cast<int>(p), module->name);
    }
}

void fillRecent(HWND dialog)
{
    // The places are blanked first because fewer files than places may be found below.
    for (int j = 1; j <= OPENSCREEN_PLACES; ++j) {
        setPicture(dialog, RECENT_PICTURE + j, ownPictures.blank);
        SetDlgItemTextA(dialog, RECENT_LABEL + j, "");
    }
    int j = 0;
    for (int n = 1; n <= RECENT_FILE_COUNT && j < OPENSCREEN_PLACES; ++n) {
        const std::string path = recentFile(n);
        // An entry that is empty or whose file is gone takes no place. If files 1 and 3 exist but
        // 2 does not, places 1 and 2 stand for entries 1 and 3, which is why the entry number is
        // stored for each place.
        if (path.empty() || !file_exists(path.c_str()))
            continue;
        ++j;
        char className[TEXT_FIELD] = {};
        int children = 0;
        probe_docfile(path.c_str(), className, &children);
        const bool project = std::strcmp(className, "project") == 0;
        HBITMAP picture = nullptr;
        if (project) {
            picture = ownPictures.project;
        } else {
            // A file whose class is empty or not in the module table still gets its place, with
            // the picture for unknown files.
            const JointModule* module = className[0] ? lastWith(className, false) : nullptr;
            picture = module ? module->thumbnail : ownPictures.unknown;
        }
        setPicture(dialog, RECENT_PICTURE + j, picture);
        SetDlgItemTextA(dialog, RECENT_LABEL + j, openscreen_label(path.c_str(), project).c_str());
        openscreen_slots[j] = n;
    }
}

// The module index of a type place's label; -1 when no record has that name.
int typeModule(HWND dialog, int place)
{
    char name[TEXT_FIELD] = {};
    GetDlgItemTextA(dialog, TYPE_LABEL + place, name, sizeof name);
    int index = -1;
    // Clicks go by the displayed name, so of two modules with the same name the last in the table
    // is the one opened. The -1 above survives when nothing matches.
    lastWith(name, true, &index);
    return index;
}

void clickRecent(int place)
{
    const int n = openscreen_slots[place];
    if (n == 0)
        return;
    // The path is read and checked again because the file may have been removed since the screen
    // was filled.
    const std::string path = recentFile(n);
    if (path.empty() || !file_exists(path.c_str()))
        return;
    command_openrecent(frameWindow, n);
}

void showStatus(const std::string& text)
{
    if (!statusBar)
        return;
    char shown[TEXT_FIELD] = {};
    // SB_GETTEXTA takes no buffer size, so the length is asked for first. Up to 259 characters fit
    // with the terminator; a longer text is not fetched and shown stays empty.
    if (LOWORD(SendMessageA(statusBar, SB_GETTEXTLENGTHA, 0, 0)) < sizeof shown)
        SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(shown));
    // Pointer moves come in quick succession; leaving an unchanged text alone spares the status
    // bar the redraws.
    if (text != shown)
        SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The place's description for the status bar; empty over anything else.
std::string describe(HWND dialog, int id)
{
    // A label is mapped to its picture, so 112 becomes 102 and the two share one description
    // below. The recent labels are treated the same way, 131 becoming 121.
    if (id >= TYPE_LABEL && id < TYPE_LABEL + OPENSCREEN_PLACES)
        id -= TYPE_LABEL - TYPE_PICTURE;
    if (id >= RECENT_LABEL + 1 && id <= RECENT_LABEL + OPENSCREEN_PLACES)
        id -= RECENT_LABEL - RECENT_PICTURE;
    if (id >= TYPE_PICTURE && id < TYPE_PICTURE + OPENSCREEN_PLACES) {
        const int index = typeModule(dialog, id - TYPE_PICTURE);
        return index >= 0 ? std::string("Open default: ") + moduleTable[index]->name : std::string();
    }
    if (id >= RECENT_PICTURE + 1 && id <= RECENT_PICTURE + OPENSCREEN_PLACES) {
        const int n = openscreen_slots[id - RECENT_PICTURE];
        // Slot 0 means an empty place, and no registry entry is read for it.
        const std::string path = n ? recentFile(n) : std::string();
        return !path.empty() && file_exists(path.c_str()) ? "Open: " + path : std::string();
    }
    return {};
}

int controlUnder(HWND dialog, LPARAM lParam)
{
    // The coordinates are signed 16-bit values; without the casts a negative one would turn into a
    // large positive one.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HWND child = RealChildWindowFromPoint(dialog, point);
    // A point on the dialog's own surface returns the dialog itself and gives 0, an id that
    // belongs to no place.
    return child && child != dialog ? GetDlgCtrlID(child) : 0;
}

}  // namespace

std::vector<std::string> openscreen_ranking()
{
    std::vector<std::string> ranking;
    for (int i = 0; i < moduleCount; ++i) {
        const JointModule* module = moduleTable[i];
        char text[TEXT_FIELD] = {};
        reg_read("Recent", (std::string("class_") + module->className).c_str(), "", text, sizeof text);
        int score = std::atoi(text);
        // A missing entry reads as empty text, which atoi turns into 0, so the starting score
        // applies. A stored count replaces it entirely: "node" with 6 ranks above "branch" with
        // its initial 5, and "branch" with a stored 1 counts as 1.
        if (score == 0)
            score = seed(module->className);
        // The entries are compared as text, so the scores need a common width: unpadded, "9" would
        // rank above "10".
        ranking.push_back(int_to_padded(score, 6) + ":" + module->className);
    }
    // The highest score comes first; equal scores fall in reverse alphabetical order of their
    // class.
    std::sort(ranking.begin(), ranking.end(), std::greater<>());
    return ranking;
}

std::string openscreen_label(const char* path, bool project)
{
    // Only the last part of the path is shown. A project's name is never shortened, however long
    // it is.
    std::string name = fileName(path);
    // Counted and cut in characters, so that a name in any script keeps
    // whole characters.
    if (!project && utf8_length(name) > LABEL_WHOLE_MAX)
        name = utf8_prefix(name, LABEL_KEPT) + "...";
    return name;
}

INT_PTR openscreen_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The slots are cleared before fillRecent, which writes only the ones it finds a file for;
        // an old number left in the rest would make an empty place open something.
        std::fill(std::begin(openscreen_slots), std::end(openscreen_slots), 0);
        ownPictures.load();
        fillTypes(dialog);
        fillRecent(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == MORE_BUTTON) {
            SendMessageA(frameWindow, WM_COMMAND, 2099, 0);
        } else if ((id >= TYPE_PICTURE && id < TYPE_PICTURE + OPENSCREEN_PLACES) ||
                   (id >= TYPE_LABEL && id < TYPE_LABEL + OPENSCREEN_PLACES)) {
            // Picture 103 and label 113 both give place 3.
            const int index = typeModule(dialog, id % 10);
            if (index >= 0)
                command_newjoint(frameWindow, index);
        } else if (id >= RECENT_PICTURE + 1 && id <= RECENT_PICTURE + OPENSCREEN_PLACES) {
            clickRecent(id - RECENT_PICTURE);
        } else if (id >= RECENT_LABEL + 1 && id <= RECENT_LABEL + OPENSCREEN_PLACES) {
            clickRecent(id - RECENT_LABEL);
        }
        return FALSE;
    }
    case WM_LBUTTONDOWN: {
        const int id = controlUnder(dialog, lParam);
        // The range also takes in ids between the groups, such as 107; WM_COMMAND finds no place
        // for them and does nothing.
        if (id >= TYPE_PICTURE && id <= RECENT_LABEL + OPENSCREEN_PLACES)
            SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return TRUE;
    }
    case WM_MOUSEMOVE:
        showStatus(describe(dialog, controlUnder(dialog, lParam)));
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, -1);
        return TRUE;
    case WM_DESTROY:
        // The bitmaps stay loaded until the dialog goes, since its picture controls show them
        // without owning them.
        ownPictures.release();
        return FALSE;
    default:
        return FALSE;
    }
}
