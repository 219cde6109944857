// The eccentric reducer's brake lines on its template: one line per
// interior ruling of a braked plate, about two dozen of a rolled one, drawn
// with the guideline pen on a device and on the "Guidelines" layer of a DXF
// drawing, while the outline stays on "External".
#include "eccrdcr_fixture.h"

#include <cmath>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "platform/win.h"
#include "print/dxf_capture.h"
#include "print/layout_flags.h"
#include "print/print_layout.h"

namespace {

using Polyline = std::vector<std::pair<double, double>>;

double lengthOf(const Polyline& line)
{
    double length = 0;
    for (size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].first - line[i - 1].first, line[i].second - line[i - 1].second);
    return length;
}

class EccrdcrExtras : public EccrdcrTest {
protected:
    // The layout of a DXF export of the plate, its lines declared as the
    // Export DXF command declares them.
    std::unique_ptr<PrintLayout> exportLayout()
    {
        EXPECT_EQ(pull(PS_PRINT), 0);
        SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
        auto layout = std::make_unique<PrintLayout>(joint);
        layout->setup(joint->odOf(0) * 0.5f, print_layoutflags(joint, 0), 0, 0, 1000, 5000, 5000);
        return layout;
    }
};

TEST_F(EccrdcrExtras, OneGuidelinePerInteriorRulingOrEveryFewRolled)
{
    set("MainOD", "0.5");
    set("MainOD2", "0.5");
    set("MainThick", "0");
    struct Case {
        const char* breaks;
        std::vector<int> rulings;  // the flat rulings drawn
    } cases[] = {
        {"3", {1, 2, 3}},      // N = 2: 5 points per end curve
        {"6", {1, 2, 3, 4, 5}},
        {"0", {}},             // rolled, 41 points: rulings 1 to 39
    };
    for (int i = 1; i <= 39; ++i)
        cases[2].rulings.push_back(i);
    for (const Case& c : cases) {
        set("NumberOfBreaks", c.breaks);
        std::unique_ptr<PrintLayout> layout = exportLayout();
        CapturedDxf dxf(layout.get());
        layout->dxfOut = &dxf.out;
        dxf.out.setLayer(4);
        SendMessage(joint->hwndDialog, WM_USER_DRAWPRINTEXTRAS, 0, reinterpret_cast<LPARAM>(layout.get()));
        // Nothing stays selected or buffered.
        EXPECT_EQ(dxf.out.layerIndex, DXF_LAYER_NONE) << c.breaks;
        EXPECT_EQ(dxf.out.points.count(), 0) << c.breaks;
        std::vector<Polyline> lines;
        for (const CapturedEntity& e : dxf.entities()) {
            EXPECT_EQ(e.layer, "Guidelines") << c.breaks;
            lines.push_back(e.points);
        }
        ASSERT_EQ(lines.size(), c.rulings.size()) << c.breaks;
        for (size_t i = 0; i < lines.size(); ++i) {
            const unsigned k = static_cast<unsigned>(c.rulings[i]);
            ASSERT_EQ(lines[i].size(), 2u);
            // Each is the flat ruling k, from the first end to the second.
            EXPECT_NEAR(lengthOf(lines[i]), distance2(*flatFirst()->at(k), *flatSecond()->at(k)), 1e-4) << k;
        }
    }
}

TEST_F(EccrdcrExtras, TheExportPutsBrakesOnGuidelinesAndTheOutlineOnExternal)
{
    set("NumberOfBreaks", "5");  // N = 3: five brake lines
    std::unique_ptr<PrintLayout> layout = exportLayout();
    CapturedDxf dxf(layout.get());
    ASSERT_NE(layout->renderDxf(&dxf.out), DXF_RENDER_NOTHING);
    std::vector<double> brakes;
    for (unsigned k = 1; k <= 5; ++k)
        brakes.push_back(distance3(*rulingFirst(PS_PRINT)->at(k), *rulingSecond(PS_PRINT)->at(k)));
    int guideBrakes = 0, externalBrakes = 0;
    size_t outlinePoints = 0;
    for (const CapturedEntity& e : dxf.entities()) {
        if (e.kind != DXF_POLYLINE)
            continue;
        if (e.layer == "External")
            outlinePoints += e.points.size();
        if (e.points.size() != 2)
            continue;
        for (double brake : brakes)
            if (std::fabs(lengthOf(e.points) - brake) < 1e-4) {
                guideBrakes += e.layer == "Guidelines";
                externalBrakes += e.layer == "External";
            }
    }
    EXPECT_EQ(guideBrakes, 5);
    EXPECT_EQ(externalBrakes, 0);
    EXPECT_GE(outlinePoints, static_cast<size_t>(4 * 3 + 3));
}

TEST_F(EccrdcrExtras, OnADeviceTheGuidelinePenDrawsAndThePenIsGivenBack)
{
    set("NumberOfBreaks", "3");
    std::unique_ptr<PrintLayout> layout = exportLayout();
    layout->createPens(0.02f);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HPEN mine = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ original = SelectObject(dc, mine);
    SetBkMode(dc, OPAQUE);
    SendMessage(joint->hwndDialog, WM_USER_DRAWPRINTEXTRAS, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(layout.get()));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), mine);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    SelectObject(dc, original);
    DeleteObject(mine);
    DeleteDC(dc);
}

}  // namespace
