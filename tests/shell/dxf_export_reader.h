// An independent reader of an exported DXF file: Debian's python3-ezdxf
// (the system interpreter's) audits it and checks the layers, the entity
// kinds, the miter's outline against its closed form and the footer's texts.
#pragma once

#include <string>

struct MiterExportCheck {
    std::string file;
    std::string units;     // "in" or "mm"
    double radius = 0;     // joint units
    double thetaDegrees = 0;
    std::string jointName;
};

// The reader's findings: "audit: 0 errors" and no "PROBLEM:" line when the
// file holds what an export of the miter must. status is the exit status.
struct ReaderResult {
    int status = -1;
    std::string output;
};

ReaderResult read_miter_export(const MiterExportCheck& check, const std::string& scriptFolder);
