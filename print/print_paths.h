// The ordinate lines of one layout: copies of the template lines that get
// measuring lines, one record per copy with its reference, base and tip,
// angular range and the circumferential positions of its ordinates, and the
// crossings found while drawing them.
#pragma once

#include "platform/win.h"

#include <vector>

struct Bounds;
class CutPath;
class DashPen;
class PrintLayout;
class ShapeParams;

// One template line's ordinate data. Axial positions are the part's true
// axial coordinate at radius1; positions are arc lengths at radius1 (raw
// angles on a plate).
struct OrdinateRecord {
    float reference = 0;  // NaN: no reference
    float base = 0;
    float tip = 0;
    float spacing = 0;
    float first = 0;      // NaN while not chosen
    int count = 0;        // the size of positions once built
    float angleMin = 0;
    float angleMax = 0;
    int lineRole = 0;
    std::vector<float> positions;
};

inline constexpr int ORDINATE_LINES_MAX = 2000;

class PrintPaths {
public:
    // Reads "MeasureValue", "MeasureUnits" and "MeasureFrom" from the settings.
    PrintPaths(HDC hdc, ShapeParams* part, PrintLayout* layout);
    ~PrintPaths();
    PrintPaths(const PrintPaths&) = delete;
    PrintPaths& operator=(const PrintPaths&) = delete;

    // Releases the lines, records and crossings and resets the end extremes;
    // the reference and the settings stay.
    void clear();
    // Whether the settings ask for ordinates: a "MeasureFrom" other than
    // "none" and a spacing other than 0. Without them no line is measured.
    bool measuring() const;
    // Copies the layout's template lines, builds one record per copy and
    // chooses the reference. Expects a cleared object.
    void buildOrdinates();
    // End flags, hole extremes and the tips and bases of the end cuts.
    void findEnds();
    // Grows box over the ordinate picture; 0 when there is none.
    int measureExtents(Bounds* box);
    // The ordinate lines, ticks, numbers and rings; 0 when the measure line
    // style is none.
    int draw();
    // One circumferential line at an axial position across the seam.
    int drawRing(ShapeParams* shape, float from, float to, float step, float axial, DashPen* pen, int ticks);

    float holeMin = 1e9f;
    float holeMax = -1e9f;
    float tipFirst;
    float tipSecond;
    float baseFirst;
    float baseSecond;
    float surfaceAxial = 0;
    int hasFirstEnd = 0;
    int hasSecondEnd = 0;
    int hasHole = 0;
    int hasSurface = 0;
    float measureValue = 0;
    const char* measureUnits = "";  // the setting's current text
    const char* measureFrom = "";   // the setting's current text
    HDC hdc = nullptr;              // not owned
    float reference;
    ShapeParams* part = nullptr;    // not owned
    PrintLayout* layout = nullptr;  // not owned
    std::vector<CutPath*> lines;    // owned
    std::vector<OrdinateRecord> records;
    std::vector<CutPath*> crossings[4];  // owned

private:
    void resetExtremes();
    void chooseReference();
    void buildPositions(OrdinateRecord& rec, const CutPath& line, ShapeParams* shape);
};
