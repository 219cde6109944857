// The drawing of one component's templates for one job: a paint of a
// template tab, a printed template, a report or a DXF export. It turns
// template coordinates into device or DXF coordinates and holds the pens
// and text settings of the five line kinds.
//
// Every drawing call takes (arc, axial) pairs: the circumference runs
// horizontally on the page, the component's axis vertically.
#pragma once

#include "geometry/cone_params.h"
#include "geometry/cut_point.h"
#include "geometry/layout_face.h"
#include "platform/win.h"

#include <string>
#include <vector>

class CutPath;
class DashPen;
class DxfOutput;
class JointWindow;
class PrintPaths;
class ShapeParams;

inline constexpr int LF_PLATE = 0x02;
inline constexpr int LF_WRAPSEAM = 0x08;
inline constexpr int LF_FULLDIAM = 0x10;
// The names the template views use for the same flags.
inline constexpr int PLF_PLATE = LF_PLATE;
inline constexpr int PLF_WRAP_NEAR_ZERO = LF_WRAPSEAM;
inline constexpr int PLF_FULL_DIAMETER = LF_FULLDIAM;

// Line kinds: they index the style and colour settings, the pens and the DXF layers.
inline constexpr int LK_EXTERNAL = 0;
inline constexpr int LK_INTERNAL = 1;
inline constexpr int LK_GUIDELINES = 2;
inline constexpr int LK_AXIS = 3;
inline constexpr int LK_MEASURE = 4;
inline constexpr int PEN_PAGEGRID = 6;
inline constexpr int LAYOUT_PEN_COUNT = 9;

inline constexpr int LS_NONE = 0;
inline constexpr int LS_SOLID = 1;
inline constexpr int LS_DASHED = 2;
inline constexpr int LS_DOTTED = 3;

inline constexpr int DXF_RENDER_DRAWN = 0;
inline constexpr int DXF_RENDER_NOTHING = 1;

inline constexpr int DXF_JUSTIFY_LEFT = 0x300;
inline constexpr int DXF_JUSTIFY_CENTER = 0x301;
inline constexpr int DXF_JUSTIFY_RIGHT = 0x302;

// Style of line kind 0..4 from its style setting, without regard to case.
int print_linestyle(int kind);

// The template views measure themselves for a layout through its LayoutFace.
class PrintLayout : public LayoutFace {
public:
    explicit PrintLayout(JointWindow* joint);
    ~PrintLayout();
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    // The layout owns a context handed over here and deletes it at its end.
    // Contexts a drawing pass writes into hdc itself stay the pass's own.
    void setDC(HDC dc);
    void setup(float radius, int flags, int part, int onScreen, int zoom, int panX, int panY);

    float toUnits(float inches) const;
    float fromUnits(float value) const;
    ShapeParams* partParams() const override;
    // The joint's "Units" ("" without a joint).
    const char* layoutUnits() const override;
    COLORREF lineColor(int kind) const;
    void createPens(float widthInches);

    // Wrap transform: from the part's surface to the template material on it.
    void wrapXY(float* arc, float* axial) const;
    void wrapPoint(CutPoint* pt, float* arc) const override;
    // PLF_WRAP_NEAR_ZERO is set.
    bool wrapsNearZero() const override;
    // As wrapPoint, for code that may hold no layout (then nothing changes).
    static void wrapPoint(PrintLayout* layout, CutPoint* pt, float* arc);

    // Drawing space (joint units); a null hdc draws into dxfOut.
    void moveTo(HDC dc, float arc, float axial);
    void lineTo(HDC dc, float arc, float axial);
    void textOut(HDC dc, const char* text, float arc, float axial);
    void moveToFlat(HDC dc, float arc, float axial);
    void lineToFlat(HDC dc, float arc, float axial);
    void textOutFlat(HDC dc, const char* text, float arc, float axial);

    void dashMoveTo(DashPen* pen, float arc, float axial);
    void dashLineTo(DashPen* pen, float arc, float axial);
    void dashMoveToFlat(DashPen* pen, float arc, float axial);
    void dashLineToFlat(DashPen* pen, float arc, float axial);

    // Page space (inches from the page origin px, py).
    void pageMoveTo(HDC dc, float x, float y, float px, float py);
    void pageLineTo(HDC dc, float x, float y, float px, float py);
    void pageTextOut(HDC dc, const char* text, float x, float y, float px, float py);
    void pageMoveToFlat(HDC dc, float x, float y, float px, float py);
    void pageLineToFlat(HDC dc, float x, float y, float px, float py);
    void pageTextOutFlat(HDC dc, const char* text, float x, float y, float px, float py);

    // Measures what will be drawn into extents and rebuilds the ordinate
    // lines; 1 when there is nothing to draw.
    int preparePaths(int skipMeasure);
    // The template lines, hatch marks and reference marks on dc, or into
    // dxfOut when dc is null.
    void drawTemplate(HDC dc);
    void drawPath(DashPen* pen, CutPath* path);
    // Scales and guidelines around the template: type 0 one printed tile,
    // 1 the screen page view, 2 the report's overview page.
    void drawPage(HDC dc, int col, int row, float scaleX, float scaleY, int type);
    // The page grid with the template, fitted into rect (window pixels).
    void drawPageView(HDC dc, RECT rect);

    // Page placement and scale: run after preparePaths, before the drawing.
    // chooseScale reads box's first four words (minX, minY, maxX, maxY) only.
    float chooseScale(CutPoint box);
    void placeOnPages(float* outX, float* outY);
    // 0 when the template can be printed, 1 when refused (message added).
    int checkPageCount();

    // Prints the chosen page tiles full size on the printer in hdc (Print
    // command): after it the layout has no device context.
    void printPages();

    // The measurement report on a printer chosen in the print dialog (Report
    // command): the overview page, then the measured lines' texts and tables.
    void printReport();
    // One report line at x device pixels on reportCurrentLine, turning the
    // page and wrapping at spaces as needed.
    void reportLine(int x, const char* text);

    // The page's identification block (a null dc writes into dxfOut);
    // refY is the reference line in inches, NaN for none; report 1 gives the
    // report's form. On a context: the y where a further label line would go.
    int drawFooter(HDC dc, int column, int row, float refY, int report);
    // The whole template as one sheet at scale 1 into dxf, flushed at the
    // end; DXF_RENDER_NOTHING (the output untouched) when nothing is drawn.
    int renderDxf(DxfOutput* dxf);

    HFONT selectFont(HDC dc, float heightInches, LOGFONTA* lf);
    void setTextAlign(HDC dc, int align);
    void drawPageMarks(HDC dc, int col, int row, int cols, int rows);
    // Appends the text as one new label line, unchanged (an empty text too).
    void addLabel(const char* text);

    int part = 0;
    float radius = 0;
    int flags = 0;
    int panX = 5000, panY = 5000;
    int zoom = 1000;
    float wrapFactor = 1;
    int cancelled = 0;
    HWND progressDialog = nullptr;
    int partKind = 0;
    ConeParams offsetCone{nullptr, 0};
    PrintPaths* printPaths = nullptr;  // owned
    int reportPageHeight = 0, reportPageWidth = 0;
    int reportOriginX = 0, reportOriginY = 0;
    int reportLineHeight = 0;
    int reportPage = 0;
    int reportLastLine = 0;
    int reportCurrentLine = 0;
    short dxfJustify = DXF_JUSTIFY_LEFT;
    std::vector<std::string> labels;
    DxfOutput* dxfOut = nullptr;  // not owned
    int onScreen = 0;
    JointWindow* joint = nullptr;
    HDC hdc = nullptr;
    CutPoint extents{};  // x least arc, y least axial, z greatest arc, param greatest axial
    int pageDivisor = 1;
    float placedX = 0, placedY = 0;
    HPEN pens[LAYOUT_PEN_COUNT] = {};
    int pageCols = 0, pageRows = 0;
    float originX = 0, originY = 0;
    float scale = 1000;
    int viewExtX = 0, viewExtY = 0;
    float devScaleX = 0, devScaleY = 0;
    std::vector<POINT> pagePoints;

private:
    void deletePens();
    bool toDevice(HDC dc) const { return dc != nullptr; }
    POINT drawingPoint(float arc, float axial) const;
    POINT pagePoint(float x, float y, float px, float py) const;
    void wrapInches(float* x, float* y) const;
    void dashPoint(DashPen* pen, float arc, float axial, bool draw);

    HDC ownedDc_ = nullptr;  // the context handed over by setDC
};

// The layout the print command is preparing, read by the page selection.
extern PrintLayout* currentPrintLayout;

// One alignment mark (a cross and a box) in device units with the current pen.
void print_drawmark(HDC dc, int a, int b, int x, int y);
// Text formatted from format with value and extra, ending at device x = right.
void print_numbertext(HDC dc, const char* format, float value, int extra, int right, int y);
// A convenient tick count near *count and its number of subdivisions.
void print_nicecount(int* count, int* divisions);
