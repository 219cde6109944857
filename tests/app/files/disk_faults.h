// A disk that refuses the saves of one folder on demand, as a full disk or a
// read-only file system does, whoever runs the tests (root included): while
// a DiskFault lives, the process's calls on files in its folder fail with its
// error before they reach the disk. Other files are not touched.
#pragma once

#include <string>

class DiskFault {
public:
    enum Kind {
        FULL,       // writing bytes fails: ENOSPC
        READ_ONLY,  // opening for writing, making a file or asking to write: EROFS
    };
    DiskFault(std::string folder, Kind kind);
    ~DiskFault();
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;
};
