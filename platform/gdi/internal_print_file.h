// The file a PDF print job writes: readied before the first page, so a job
// that cannot write it fails at its start with the reason in the last error.
#pragma once

#include "platform/wintypes.h"

#include <QString>

namespace tubrix_platform {

// The user's documents folder, made when the file lies in it and it is
// missing (the file printer's default file does, and a print dialog refuses
// a file whose folder is missing).
void makeDocumentsFolderFor(const QString& file);

// The documents folder made as above; then `part` (the file the job writes
// before it takes the final name) is made empty. False, with the last error set (ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED or ERROR_WRITE_FAULT), when the file cannot be written.
bool readyPrintFile(const QString& file, const QString& part);

// The last error for a print file write that failed with errno `error`.
DWORD printFileError(int error);

}  // namespace tubrix_platform
