// An independent look at the cutting outline of an exported DXF file:
// Debian's python3-ezdxf reads it and chains the polylines of the External
// layer end to end. A flat development must give closed loops only, so that
// a cutting machine can follow its outline all round; and no line of the
// External or Internal layer may be a crumb, which it would take as a
// contour of its own.
#pragma once

#include <string>

struct ExternalLoops {
    bool read = false;   // the reader ran and answered
    int polylines = 0;   // External polylines of two or more vertices
    int loops = 0;       // closed chains they form
    int openEnds = 0;    // polyline ends that meet no other end
    int crumbs = 0;      // External or Internal polylines shorter than the tolerance
    std::string output;  // the reader's report, for a failure message
};

// Ends meet when they lie within `tolerance` (joint units) of each other; a
// polyline shorter than it is a crumb. acrossSeam: the file is a wrap-around
// template, whose two edges (the least and the greatest x of its External
// lines) are one place on the part, so ends facing each other across it
// meet too.
ExternalLoops dxf_external_loops(const std::string& file, double tolerance, const std::string& scriptFolder,
                                 bool acrossSeam = false);

class JointWindow;
// Exports one component as the Export DXF command does (into a folder of
// its own) and chains its External layer, ends meeting to a thousandth of a
// millimetre.
ExternalLoops dxf_exported_loops(JointWindow* joint, int component, const std::string& name,
                                 bool acrossSeam = false);
