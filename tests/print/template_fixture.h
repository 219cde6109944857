// A layout with template lines and views on one component, drawn on a
// recording context or into a captured DXF drawing, and the drawn lines read
// back in template coordinates.
#pragma once

#include "dxf_capture.h"
#include "layout_fixture.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "platform/gdi/internal_gdi_recording.h"

#include <cmath>
#include <functional>
#include <vector>

// A drawn polyline in template page coordinates (arc, axial), with the pen
// it was drawn with.
struct DrawnLine {
    std::vector<std::pair<double, double>> points;
    tubrix_platform::RecordedPen pen;
    double length() const
    {
        double sum = 0;
        for (size_t i = 1; i < points.size(); ++i)
            sum += std::hypot(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second);
        return sum;
    }
};

class TemplateOn : public LayoutOn {
public:
    TemplateOn(ComponentAnswer part, std::map<std::string, std::string> values, const char* units = "in")
        : LayoutOn(part, units, withDefaults(std::move(values)))
    {
    }

    ~TemplateOn()
    {
        layout.reset();
        if (dc)
            DeleteDC(dc);
    }

    ShapeParams* shape() { return test.joint.shape(0); }
    PathSet& store() { return test.joint.paths; }

    // A template line in slot `slot` of component 0 end `end`: n + 1 points
    // at angles a0..a1 with the axial position axial(angle), and its view.
    TemplateView* addLine(int slot, int kind, int reversed, int pen, int viewFlags, float a0, float a1, int n,
                          std::function<float(float)> axial, int role = 0, int end = 0)
    {
        CutPath* line = store().templatePath(PS_DISP, 0, end, slot);
        const float r = shape()->radius1;
        for (int i = 0; i <= n; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            line->pushXYZ(axial(a), a * r, 0, a, r, a, 0);
        }
        line->kind = kind;
        line->reversed = reversed;
        store().templatePath(PS_PRINT, 0, end, slot)->copyFrom(line);
        noQuadrantsYet(end);
        return store().addView(role, 0, &store(), 0, end, slot, 0, test.joint.getS("Units"), 0, pen, viewFlags, 0, 0,
                               0);
    }

    // Template line with explicit (axial, arc) points.
    TemplateView* addPoints(int slot, int kind, int reversed, int pen, int viewFlags,
                            const std::vector<std::pair<float, float>>& xy, int role = 0)
    {
        CutPath* line = store().templatePath(PS_DISP, 0, 0, slot);
        const float r = shape()->radius1;
        for (auto [x, y] : xy)
            line->pushXYZ(x, y, 0, y / r, r, y / r, 0);
        line->kind = kind;
        line->reversed = reversed;
        store().templatePath(PS_PRINT, 0, 0, slot)->copyFrom(line);
        noQuadrantsYet(0);
        return store().addView(role, 0, &store(), 0, 0, slot, 0, test.joint.getS("Units"), 0, pen, viewFlags, 0, 0,
                               0);
    }

    // Quadrant point i of end `end` at (axial, angle) on the part's radius1.
    void setQuadrant(int i, float axial, float angle, int tag = 0, int end = 0)
    {
        const float r = shape()->radius1;
        CutPoint p{};
        p.x = axial;
        p.y = angle * r;
        p.param = angle;
        p.radius = r;
        p.angle = angle;
        p.tag = tag;
        noQuadrantsYet(end);
        store().setFlatQuadrant(&p, 0, end, i);
    }

    // Every quadrant point of the end missing, unless set before: a slot
    // never written would read as a point at 0.
    void noQuadrantsYet(int end)
    {
        if (end < static_cast<int>(quadrantsSet.size()) && quadrantsSet[static_cast<size_t>(end)])
            return;
        quadrantsSet.resize(static_cast<size_t>(end) + 1, false);
        quadrantsSet[static_cast<size_t>(end)] = true;
        const CutPoint missing = missing_cutpoint();
        for (int i = 0; i < QUADRANT_POINTS; ++i)
            store().setFlatQuadrant(&missing, 0, end, i);
    }

    void setup(int flags, int onScreen = 0, float radius = 0)
    {
        layout->setup(radius != 0 ? radius : shape()->radius1, flags, 0, onScreen, 1000, 5000, 5000);
        layout->createPens(0.01f);
        layout->devScaleX = layout->devScaleY = 600;
    }

    // Draws the template on a fresh recording context, origin at 0.
    const std::vector<tubrix_platform::DrawRecord>& drawOnDc()
    {
        if (!dc)
            dc = tubrix_platform::createRecordingDC({4000, 4000, 600, 600, false});
        tubrix_platform::clearRecords(dc);
        layout->hdc = dc;
        layout->drawTemplate(dc);
        return *tubrix_platform::recordsOf(dc);
    }

    // The polylines of the records (MoveTo starts one, LineTo extends it),
    // in joint units (inches here) from the layout's origin and scale.
    std::vector<DrawnLine> drawnLines() const
    {
        std::vector<DrawnLine> lines;
        const auto& records = *tubrix_platform::recordsOf(dc);
        bool open = false;
        std::pair<double, double> at{0, 0};
        for (const auto& r : records) {
            if (r.logical.empty())
                continue;
            const std::pair<double, double> p{r.logical.back().x / layout->scale + layout->originX,
                                              r.logical.back().y / layout->scale + layout->originY};
            if (r.op == tubrix_platform::DrawOp::MoveTo) {
                at = p;
                open = false;
            } else if (r.op == tubrix_platform::DrawOp::LineTo) {
                if (!open || lines.back().pen.color != r.pen.color || lines.back().pen.width != r.pen.width) {
                    lines.push_back({{at}, r.pen});
                    open = true;
                }
                lines.back().points.push_back(p);
                at = p;
            }
        }
        return lines;
    }

    std::vector<DrawnLine> drawnIn(COLORREF color) const
    {
        std::vector<DrawnLine> out;
        for (const DrawnLine& l : drawnLines())
            if (l.pen.color == color)
                out.push_back(l);
        return out;
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& r : *tubrix_platform::recordsOf(dc))
            if (r.op == tubrix_platform::DrawOp::Text)
                out.push_back(r.text);
        return out;
    }

    HDC dc = nullptr;
    std::vector<bool> quadrantsSet;  // per end

    // The colours of the settings below, as COLORREF (0x00BBGGRR).
    static constexpr COLORREF kExternal = 0x0000FF;
    static constexpr COLORREF kInternal = 0xFF0000;
    static constexpr COLORREF kGuidelines = 0x008000;

private:
    static std::map<std::string, std::string> withDefaults(std::map<std::string, std::string> values)
    {
        const std::pair<const char*, const char*> defaults[] = {
            {"LineColorExternal", "FF0000"}, {"LineColorInternal", "0000FF"}, {"LineColorGuidelines", "008000"},
            {"LineColorAxis", "000000"},     {"LineColorMeasure", "808080"},  {"MeasureFrom", "none"},
            {"LineStyleMeasure", "NONE"},
        };
        for (auto [key, value] : defaults)
            values.emplace(key, value);
        return values;
    }
};
