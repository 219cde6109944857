// The file a PDF print job writes, readied before its first page.
#include "platform/gdi/internal_print_file.h"

#include "platform/win_kernel.h"
#include "platform/win_shell.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tubrix_platform {

// Acts only when the file lies directly in the documents folder. For any other folder, even one
// below it, nothing is created.
void makeDocumentsFolderFor(const QString& file)
{
    char documents[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents) != S_OK)
        return;
    if (QFileInfo(file).absolutePath() != QFileInfo(QString::fromUtf8(documents)).absoluteFilePath())
        return;
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, documents);
}

// Turns an errno value into the matching Windows error code; anything not listed, such as a full
// disk, counts as a write fault.
DWORD printFileError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    default: return ERROR_WRITE_FAULT;
    }
}

bool readyPrintFile(const QString& file, const QString& part)
{
    makeDocumentsFolderFor(file);
    const QByteArray finalName = file.toLocal8Bit();
    struct stat status {};
    // The final name is only examined, so a file already there stays as it was. A failed stat is
    // no obstacle, since the file need not exist yet.
    if (::stat(finalName.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);  // a folder stands where the file goes
        return false;
    }
    const QByteArray partName = part.toLocal8Bit();
    // Opening the part file shows that it can be written, and leaves it empty for the job, cutting
    // off any earlier content.
    const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetLastError(printFileError(errno));
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace tubrix_platform
