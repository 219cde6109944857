// An independent look at the cutting outline of an exported DXF file:
// Debian's python3-ezdxf reads it and chains the polylines of the External
// layer end to end. A flat development must give closed loops only, so that
// a cutting machine can follow its outline all round.
#pragma once

#include <string>

struct ExternalLoops {
    bool read = false;   // the reader ran and answered
    int polylines = 0;   // External polylines of two or more vertices
    int loops = 0;       // closed chains they form
    int openEnds = 0;    // polyline ends that meet no other end
    std::string output;  // the reader's report, for a failure message
};

// Ends meet when they lie within `tolerance` (joint units) of each other.
ExternalLoops dxf_external_loops(const std::string& file, double tolerance, const std::string& scriptFolder);
