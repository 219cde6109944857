// Open and save file dialogs on QFileDialog.
#include "platform/dialogs/internal_commdlg.h"

#include <QFileDialog>
#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

using namespace tubrix_platform;

namespace {
// One entry of the dialog's type list; the pattern may hold several masks parted by semicolons,
// such as "*.txt;*.doc".
struct Filter {
    std::string description;
    std::string pattern;
};

// The double-NUL list of description and pattern pairs.
std::vector<Filter> parseFilters(LPCSTR list)
{
    std::vector<Filter> filters;
    if (!list)
        return filters;
    const char* at = list;
    // Each pass steps over two strings and their NULs, and an empty description ends the list.
    // "Text\0*.txt\0All\0*.*\0\0" gives two filters.
    while (*at) {
        Filter f;
        f.description = at;
        at += f.description.size() + 1;
        // A description with no pattern after it is dropped and ends the list, which keeps the
        // scan from running past the closing NUL.
        if (!*at)
            break;
        f.pattern = at;
        at += f.pattern.size() + 1;
        filters.push_back(f);
    }
    return filters;
}

// Looks for a dot only in the part after the last slash, so a dotted folder does not count as an
// extension. With "txt", "/a.b/report" becomes "/a.b/report.txt", while "report.old" stays as it
// is. The extension is given without its dot.
std::string withDefaultExtension(std::string path, LPCSTR extension)
{
    if (!extension || !*extension || path.empty())
        return path;
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.find('.') == std::string::npos)
        path += std::string(".") + extension;
    return path;
}

// Writes the chosen path into the caller's buffer; refuses a path that does not fit.
BOOL deliver(OPENFILENAMEA* request, const std::string& path)
{
    // The extra one is for the closing NUL: a path of 10 characters needs nMaxFile of at least 11.
    // The test comes before any write, so a refused path leaves the caller's buffer unchanged.
    if (!request->lpstrFile || request->nMaxFile == 0 || path.size() + 1 > request->nMaxFile) {
        setExtendedError(FNERR_BUFFERTOOSMALL);
        return FALSE;
    }
    std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
    std::size_t slash = path.find_last_of('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.find_last_of('.');
    request->nFileOffset = static_cast<WORD>(nameStart);
    // A dot before the name belongs to a folder and is passed over. "/docs/a.txt" gives offset 6
    // and extension 8; "/a.b/report" has no extension, so the value is 11, the place of the
    // closing NUL.
    request->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameStart ? dot + 1 : path.size());
    if (request->lpstrFileTitle && request->nMaxFileTitle > 0) {
        std::string title = path.substr(nameStart);
        // Unlike the full path, a title that is too long is cut to fit rather than refused.
        std::size_t n = std::min<std::size_t>(title.size(), request->nMaxFileTitle - 1);
        std::memcpy(request->lpstrFileTitle, title.c_str(), n);
        request->lpstrFileTitle[n] = '\0';
    }
    return TRUE;
}

// Joins the descriptions for the script to see: "Text" and "All" become "Text; All".
std::string filterText(const std::vector<Filter>& filters)
{
    std::string text;
    for (const Filter& f : filters)
        text += (text.empty() ? "" : "; ") + f.description;
    return text;
}

// Qt filters by the patterns in the last parentheses of the text, separated
// by blanks; a description that ends with its own patterns has them once.
QString nameFilter(const Filter& f)
{
    // Both "Text" and "Text (*.txt;*.doc)", given the pattern "*.txt;*.doc", come out as "Text
    // (*.txt *.doc)".
    QString description = QString::fromStdString(f.description);
    const QString given = "(" + QString::fromStdString(f.pattern) + ")";
    if (description.endsWith(given))
        description.chop(given.size());
    else
        description += " ";
    return description + "(" + QString::fromStdString(f.pattern).replace(';', ' ') + ")";
}

// Serves both the open and the save call. A scripted path and one picked in the dialog end in the
// same two steps, withDefaultExtension and deliver, so extension and buffer rules are the same for
// both. The scripted way leaves nFilterIndex alone.
BOOL runFileDialog(OPENFILENAMEA* request, bool save)
{
    setExtendedError(0);
    if (!request)
        return FALSE;
    std::vector<Filter> filters = parseFilters(request->lpstrFilter);
    std::string title = request->lpstrTitle ? request->lpstrTitle : (save ? "Save As" : "Open");

    ModalEvent event;
    event.kind = save ? "GetSaveFileName" : "GetOpenFileName";
    event.caption = title;
    event.text = filterText(filters);
    event.flags = request->Flags;
    event.owner = request->hwndOwner;
    ModalAnswer answer;
    switch (askScript(event, answer)) {
    case ScriptOutcome::Accepted:
        return deliver(request, withDefaultExtension(answer.path, request->lpstrDefExt));
    case ScriptOutcome::Failed:
    case ScriptOutcome::Cancelled:
        return FALSE;
    case ScriptOutcome::NoScript:
        break;
    }

    QFileDialog dialog(ownerWidget(request->hwndOwner), QString::fromStdString(title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without OFN_FILEMUSTEXIST an Open dialog accepts a name that does not exist.
    dialog.setFileMode(save || !(request->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !(request->Flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList nameFilters;
    for (const Filter& f : filters)
        nameFilters << nameFilter(f);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // nFilterIndex counts from 1 and 0 means no choice, so 0 and 1 both select the first
        // filter. With three filters a value of 5 gives index 4, which the size test skips.
        int index = request->nFilterIndex > 0 ? static_cast<int>(request->nFilterIndex) - 1 : 0;
        if (index < nameFilters.size())
            dialog.selectNameFilter(nameFilters[index]);
    }
    if (request->lpstrDefExt && *request->lpstrDefExt)
        dialog.setDefaultSuffix(request->lpstrDefExt);
    if (request->lpstrInitialDir && *request->lpstrInitialDir)
        dialog.setDirectory(QString::fromUtf8(request->lpstrInitialDir));
    if (request->lpstrFile && *request->lpstrFile)
        dialog.selectFile(QString::fromUtf8(request->lpstrFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FALSE;
    // Looked up in the rewritten texts, since those are what the dialog was given. Without filters
    // the result is -1 and the caller's index stays. The index is stored before deliver, so it
    // changes even when the path turns out too long.
    int chosenFilter = static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter()));
    if (chosenFilter >= 0)
        request->nFilterIndex = static_cast<DWORD>(chosenFilter + 1);
    return deliver(request, withDefaultExtension(dialog.selectedFiles().first().toStdString(), request->lpstrDefExt));
}
}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* request) { return runFileDialog(request, false); }
BOOL GetSaveFileNameA(OPENFILENAMEA* request) { return runFileDialog(request, true); }
