// The drawing of one component's templates for one print, report, export or
// paint. The layout engine comes with the print subsystem; the host builds
// layouts, hands them a device context and asks them to print.
#pragma once

#include "platform/wintypes.h"

class JointWindow;
class ShapeParams;
struct CutPoint;

// Layout flags the shell passes to setup.
inline constexpr int PLF_PLATE = 0x02;
inline constexpr int PLF_WRAP_NEAR_ZERO = 0x08;  // bring points near angle 0, re-wrap seams
inline constexpr int PLF_FULL_DIAMETER = 0x10;

class PrintLayout {
public:
    explicit PrintLayout(JointWindow* joint);
    ~PrintLayout();
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    // The layout owns dc from then on.
    void setDC(HDC dc);
    void setup(float radius, int flags, int component, int onScreen, float zoom, float panX, float panY);
    // 1 when there is nothing to print.
    int preparePaths(int mode);
    void placeOnPages(float offsetX, float offsetY);
    // Non-zero (with an error listed for the component) when the template is
    // too large or needs too many pages.
    int checkPageCount();
    void printPages();
    void printReport();
    ShapeParams* partParams();

    static void wrapPoint(PrintLayout* layout, CutPoint* point, float* y);

    JointWindow* joint = nullptr;
    int part = 0;
    int flags = 0;
    int scale = 1000;
    int pageColumns = 0;
    int pageRows = 0;
    HDC dc = nullptr;
};

// The layout the print command is preparing, read by the page selection.
extern PrintLayout* currentPrintLayout;
