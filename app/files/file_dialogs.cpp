/*
 * Shows the Windows open or save dialog with the filter, default extension and title for one kind
 * of file. The choose functions hand these texts to one shared function, which fills in the
 * request, runs the dialog and returns its answer. The caller's buffer carries the path back and
 * is empty whenever no file was chosen. Filters are written with tildes and converted just before
 * the call.
 */
#include "app/files/file_dialogs.h"

#include "app/files/file_paths.h"
#include "app/files/joint_file_extension.h"
#include "app/common/product_identity.h"
#include "platform/win_commdlg.h"

#include <algorithm>
#include <string>

namespace {

enum class DialogKind { Open, Save };

// "~" separates the items of a filter text and "~~" ends it; the dialog
// wants NUL characters in their place.
std::string filter_list(std::string filter)
{
    // The string keeps its length, so the NULs stay inside it: "A~*.a~~" becomes "A", NUL, "*.a",
    // NUL, NUL. No label or pattern may itself contain a tilde, as it would be split there.
    std::replace(filter.begin(), filter.end(), '~', '\0');
    return filter;
}

std::string joint_filter()
{
    // With the extension "kxj" the first pair reads " Files (*.kxj)" after the product name, then
    // the pattern "*.kxj".
    return std::string(productName) + " Files (*." + jointFileExtension + ")~*." + jointFileExtension +
           "~All Files (*.*)~*.*~~";
}

int run_file_dialog(DialogKind kind, HWND owner, const char* initialFolder, char* result, const std::string& filter,
                    const char* defaultExtension, const char* title)
{
    // The dialog also reads this buffer, as the file name to start with, so leftover bytes would
    // show up as a suggestion.
    result[0] = '\0';
    // The request holds only a pointer to this text, so the converted copy must live until the
    // dialog returns.
    const std::string filters = filter_list(filter);
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filters.c_str();
    request.lpstrFile = result;
    // The size is a promise about the caller's buffer: a smaller one would be overrun by a long
    // path.
    request.nMaxFile = PATH_BUFFER_SIZE;
    request.lpstrInitialDir = initialFolder;
    request.lpstrTitle = title;
    request.lpstrDefExt = defaultExtension;
    request.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
    if (kind == DialogKind::Save)
        request.Flags |= OFN_OVERWRITEPROMPT;
    const BOOL chosen = kind == DialogKind::Save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    if (chosen)
        return chosen;
    // The dialog refuses a path longer than the buffer; without a word the
    // user would take it for a save or open that happened.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        MessageBoxA(owner, "The chosen path is too long. A path can have at most 259 characters.", "Error",
                    MB_OK | MB_ICONINFORMATION);
    // When the path does not fit, the dialog writes the size it needs into the first bytes of the
    // buffer, which must not be read as a name.
    result[0] = '\0';
    return 0;
}

const char* SETTINGS_FILTER = "Settings Files (*.kxs)~*.kxs~All Files (*.*)~*.*~~";

}  // namespace

int choose_dxffile(HWND owner, const char* initialFolder, char* result)
{
    // A null title leaves the dialog its standard one.
    return run_file_dialog(DialogKind::Save, owner, initialFolder, result,
                           "DXF Files (*.dxf)~*.dxf~All Files (*.*)~*.*~~", "dxf", nullptr);
}

int choose_csvfile(HWND owner, const char* initialFolder, char* result)
{
    return run_file_dialog(DialogKind::Save, owner, initialFolder, result,
                           "Spreadsheet Files (*.csv)~*.csv~Text Files (*.txt)~*.txt~All Files (*.*)~*.*~~", "csv",
                           nullptr);
}

int choose_imagefile(HWND owner, const char* initialFolder, char* result)
{
    return run_file_dialog(DialogKind::Save, owner, initialFolder, result,
                           "jpg image (.jpg)~*.jpg~png image (.png)~*.png~bmp image (.bmp)~*.bmp~~", "jpg",
                           "Save image to file");
}

int choose_settingsfile_save(HWND owner, const char* initialFolder, char* result)
{
    return run_file_dialog(DialogKind::Save, owner, initialFolder, result, SETTINGS_FILTER, "kxs",
                           "Save Settings to file");
}

int choose_settingsfile_open(HWND owner, const char* initialFolder, char* result)
{
    return run_file_dialog(DialogKind::Open, owner, initialFolder, result, SETTINGS_FILTER, "kxs",
                           "Open a Settings file");
}

int choose_jointfile_save(HWND owner, const char* initialFolder, char* result, const char* title)
{
    // The title comes from the caller here, unlike in the other choosers.
    return run_file_dialog(DialogKind::Save, owner, initialFolder, result, joint_filter(), jointFileExtension, title);
}

int choose_jointfile_open(HWND owner, const char* initialFolder, char* result)
{
    return run_file_dialog(DialogKind::Open, owner, initialFolder, result, joint_filter(), jointFileExtension,
                           "Open a joint from a file");
}

int choose_schedulefile(HWND owner, const char* initialFolder, char* result)
{
    // The extension its own filter names.
    return run_file_dialog(DialogKind::Open, owner, initialFolder, result,
                           std::string(productName) + " Schedules Files (*.kxp)~*.kxp~All Files (*.*)~*.*~~", "kxp",
                           "Open a Pipe Size Schedule file");
}
