// Report lines: the frame lines around a module's own lines, the number
// formats and the ordinate-line description.
#include "modules/kit/module_kit.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "print/print_layout.h"

namespace {

// A text stream in general notation with the given significant digits.
std::string general(double value, int digits)
{
    std::ostringstream out;
    out.precision(digits);
    out << value;
    return out.str();
}

bool equalsNoCase(const char* a, const char* b)
{
    // The cast to unsigned char matters because tolower is undefined for negative char values
    // other than EOF.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop stops at the shorter text's end, so equality needs both to end together: "none"
    // against "nonex" is false.
    return *a == *b;
}

struct MeasureFrom {
    const char* keyword;
    const char* display;
};

const MeasureFrom MEASURE_FROM[] = {
    {"none", "none"},
    {"tipline", "tip of each line"},
    {"baseline", "base of each line"},
    {"endfirst", "first end of component"},
    {"tipfirst", "tip of first end cut"},
    {"basefirst", "base of first end cut"},
    {"endsecond", "second end of component"},
    {"tipsecond", "tip of second end cut"},
    {"basesecond", "base of second end cut"},
    {"zero", "axial intersect (zero)"},
    {"surface", "surface intersect"},
};

}  // namespace

std::string kit_number(double value)
{
    // Four significant digits, not four decimals: 12.3456 gives 12.35, and 12345.6 turns to
    // exponent form, 1.235e+04.
    return general(value, 4);
}

std::string kit_number6(double value)
{
    // Six significant digits keep 12345.6 as it is, where kit_number would shorten it.
    return general(value, 6);
}

const char* measure_from_display(const char* keyword)
{
    // The match is exact, letter case included, and an unknown keyword gives an empty text that
    // kit_ordinate_lines tests for.
    for (const MeasureFrom& m : MEASURE_FROM)
        if (std::strcmp(m.keyword, keyword) == 0)
            return m.display;
    return "";
}

std::vector<std::string> kit_ordinate_lines(bool unknownAsKeyword)
{
    const char* from = settings_text("MeasureFrom");
    const char* value = settings_text("MeasureValue");
    // No lines at all when the line style or the origin is "none" in any letter case, or when the
    // spacing is zero.
    if (equalsNoCase(settings_text("LineStyleMeasure"), "none") || equalsNoCase(from, "none") ||
        parse_float(value) == 0.0f)
        return {};
    const char* units = settings_text("MeasureUnits");
    // Points read as a count and other units as a spacing: "using 8 points" but "every 2 in".
    const char* how = std::strcmp(units, "points") == 0 ? "using" : "every";
    const char* display = measure_from_display(from);
    // Without the flag an unknown keyword leaves the quotes in the second line empty.
    if (unknownAsKeyword && !*display)
        display = from;
    return {std::string("Ordinate lines ") + how + " " + value + " " + units, std::string("from '") + display + "'"};
}

void kit_report_begin(JointWindow* joint, PrintLayout* layout, int component)
{
    // Clears whatever the layout held, so this must run before a module adds its own lines, with
    // kit_report_end after them.
    layout->labels.clear();
    layout->addLabel((std::string("Joint Type: ") + joint->moduleName()).c_str());
    layout->addLabel((std::string("Component: ") + joint->componentName(component)).c_str());
}

void kit_report_end(PrintLayout* layout)
{
    kit_report_thickness(layout);
    kit_report_ordinates(layout);
}

void kit_report_thickness(PrintLayout* layout)
{
    // The thickness is printed in its own units setting, not converted to the joint's units.
    const std::string thickness = std::string("Template Thickness: ") +
                                  kit_number(parse_float(settings_text("TemplateThickness"))) + " " +
                                  settings_text("TemplateThicknessUnits");
    layout->addLabel(thickness.c_str());
}

void kit_report_ordinates(PrintLayout* layout, bool unknownAsKeyword)
{
    for (const std::string& line : kit_ordinate_lines(unknownAsKeyword))
        layout->addLabel(line.c_str());
}

std::string kit_length_line(const char* label, float value, const char* units)
{
    return std::string(label) + kit_number(value) + " " + units;
}

std::string kit_display_text(JointWindow* joint, int controlId, const char* keyword)
{
    // One buffer serves both ways: the keyword goes in, and the dialog's answer is read back from
    // the same place. SendMessage returns only after the message is handled, so a local array
    // lives long enough.
    char text[ANSWER_TEXT_SIZE] = {};
    copy_field(text, sizeof text, keyword);
    SendMessage(joint->hwndDialog, WM_USER_GET_DISPLAYTEXT, static_cast<WPARAM>(controlId),
                reinterpret_cast<LPARAM>(text));
    // Ends the text within the array whatever the handler wrote there.
    text[sizeof text - 1] = '\0';
    return text;
}
