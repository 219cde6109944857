// Independent readers of an exported DXF file: Debian's python3-ezdxf (the
// system interpreter's) audits it and checks the units, the layers, the
// entity kinds, the miter's outline against its closed form and the footer's
// texts; LibreCAD prints it at scale 1 for its size on paper.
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

// LibreCAD's dxf2pdf at a scale (1: true size) draws the file's External layer (the other
// layers are left out of a copy first, so that texts do not widen it) onto
// its PDF page; the ink is measured on the page rasterised by pdftoppm.
// Sizes in millimetres on paper; a side that reaches the page edge was cut by the page.
struct PrintedSize {
    bool available = false;  // false when /usr/bin/librecad is not installed
    bool ok = false;
    double widthMm = 0, heightMm = 0;
    bool widthCut = false, heightCut = false;
    std::string output;
};
PrintedSize librecad_external_size(const std::string& file, double scale, const std::string& scriptFolder);
