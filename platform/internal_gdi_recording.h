// Recording device contexts: every drawing call is kept with its logical and
// device coordinates and the state in force, so tests can check what was
// drawn without comparing pixels. A recording context may also paint on an
// image of its own, which GetPixel then reads.
#pragma once

#include "platform/internal_gdi_record.h"

#include <vector>

namespace tubrix_platform {

struct RecordingOptions {
    int width = 800;   // device pixels
    int height = 600;
    int dpiX = 96;
    int dpiY = 96;
    bool withImage = true;  // white image the calls also paint on
};

HDC createRecordingDC(const RecordingOptions& options = {});
// The records of a recording context, a metafile context, or null.
const std::vector<DrawRecord>* recordsOf(HDC dc);
void clearRecords(HDC dc);
// The records of a closed enhanced metafile, or null.
const std::vector<DrawRecord>* recordsOf(HENHMETAFILE metafile);

}  // namespace tubrix_platform
