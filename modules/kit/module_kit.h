// The shared behaviour of the built-in joint modules: free helpers and small
// value types that a module's own functions call with its fixed data. A
// module describes itself once in a ModuleFrame (parameters, components,
// dialog controls, keyword tables, construction lookup) and hands that to
// the helpers; nothing here keeps state between calls but each joint's
// parameter record (kit_record), which the joint holds.
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <vector>

#include "app/params/param.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class JointWindow;
class ParamMap;
class PrintLayout;
class ShapeParams;
struct CutPoint;
struct ScenePart;

// --- Descriptor --------------------------------------------------------------

struct InfoEntry {
    const char* key;
    const char* answer;  // static text: the host reads it after the call
};

// The answer of the entry whose key equals key as a whole (case matters);
// "" for an unknown or null key.
const char* kit_info(const InfoEntry* table, int count, const char* key);
template <std::size_t N>
const char* kit_info(const InfoEntry (&table)[N], const char* key)
{
    return kit_info(table, static_cast<int>(N), key);
}

// --- Parameters ----------------------------------------------------------------

struct ParamDecl {
    const char* name;
    int controlId;            // -1, or a number no control has, for none
    const char* defaultText;  // value and original value
    int type;                 // PV_INT, PV_TEXT, PV_REAL
    int flags;                // PF_LENGTH on diameters and walls
    int controlKind;          // CK_EDIT, CK_SIZECOMBO, CK_KEYCOMBO, CK_NONE
};

// Declares the parameters in table order (changed 0, dirty 1); a name
// already in the map gets the new record.
void kit_declare_params(ParamMap* params, const ParamDecl* decls, int count);
// The same for records made again while the joint is open: a record of the
// name is reset in place (value, original, type, flags and control as
// declared, unbound, changed 0, dirty 1), so whoever holds it keeps a good
// pointer; a missing one is added.
void kit_reset_params(ParamMap* params, const ParamDecl* decls, int count);

// --- Parameter record ------------------------------------------------------------
//
// A module reads its parameters by name in one function of its own, into one
// value of its own (copyable) type, and all its functions take that value
// through kit_record instead of reading by name:
//
//     struct MiterParams { float theta; float od; ... };
//     MiterParams miter_read_params(JointWindow* joint);  // the only reads by name
//     const MiterParams& miter_params(JointWindow* joint)
//     {
//         return kit_record(joint, miter_read_params);
//     }
//
// The value is kept on the joint and read again only after the parameter
// revision has moved (a parameter set, made or dropped), so the functions
// called per point parse no text. The reference holds until kit_record
// reads that joint's record again.

// Where the joint keeps its module's record.
std::any& kit_record_slot(JointWindow* joint);

template <class T>
const T& kit_record(JointWindow* joint, T (*read)(JointWindow*))
{
    struct Kept {
        T (*reader)(JointWindow*);
        unsigned long long revision;
        T value;
    };
    std::any& slot = kit_record_slot(joint);
    const unsigned long long revision = param_revision();
    Kept* kept = std::any_cast<Kept>(&slot);
    if (!kept || kept->reader != read || kept->revision != revision)
        kept = &slot.emplace<Kept>(Kept{read, revision, read(joint)});
    return kept->value;
}

// --- Keyword combos ------------------------------------------------------------

// One keyword combo: keywords and their display texts in the same order.
struct KeywordTable {
    int controlId;
    const char* const* keywords;
    const char* const* displays;
    int count;
};

// The bevel-kind display texts, in the order of BEVEL_KEYWORDS:
// "Bevel Cut", "Perpendicular Cut", "Hand Beveled".
extern const char* const BEVEL_DISPLAY_TEXTS[BEVEL_KIND_COUNT];
// The bevel-kind table of a combo with that control id.
KeywordTable bevel_keyword_table(int controlId);

// WM_USER_GET_KEYWORD: the display text in buffer becomes its keyword (the
// first keyword when none matches); for a control that is no keyword combo
// the buffer becomes "". buffer holds ANSWER_TEXT_SIZE bytes.
void kit_keyword_of(const KeywordTable* tables, int count, int controlId, char* buffer);
// The same, the display text compared without regard to letter case.
void kit_keyword_of_any_case(const KeywordTable* tables, int count, int controlId, char* buffer);
// WM_USER_GET_DISPLAYTEXT: the keyword in buffer becomes its display text
// (the first display text when none matches); for a control that is no
// keyword combo the buffer is left as it was.
void kit_display_of(const KeywordTable* tables, int count, int controlId, char* buffer);

// --- The module's description ----------------------------------------------------

// One component as the frame's answers name it.
struct KitComponent {
    const char* name;         // WM_USER_GET_COMPONENTNAME
    int type;                 // WM_USER_GET_COMPONENTTYPE (COMPONENT_PIPE ...)
    int pathMode;             // WM_USER_GET_PATHMODE: the cut type (PM_ENDCUT ...)
    int hasTemplate;          // WM_USER_HASTEMPLATE
    const char* odParam;      // WM_USER_GET_ODPARAM; the shape's diameter
    const char* insideParam;  // WM_USER_GET_WALLPARAM; a computed OD - 2 wall
    const char* wallParam;    // the wall thickness parameter
};

// A diameter combo and the wall combo it fills.
struct SizeCombo {
    const char* diameterParam;
    const char* wallParam;
};

struct ModuleFrame {
    const ParamDecl* params;  // declaration order: shown in this order
    int paramCount;
    const KitComponent* components;
    int componentCount;
    int nameEditId;  // the joint-name edit
    const SizeCombo* sizeCombos;
    int sizeComboCount;
    const KeywordTable* keywords;
    int keywordCount;
    const int* unitLabels;  // controls that show the "Units" text
    int unitLabelCount;
    const char* const* lengths;  // converted on a unit change, in this order
    int lengthCount;
    int iconId, thumbnailId, pictureId;  // WM_USER_GET_BITMAPID 1, 2, 10
    ConstructionLookup construction;
    // The path declarations leave out a component that has an error listed
    // for it as a whole or for all components, and the render declaration
    // declares nothing while the message list's error flag is set.
    bool templatesNeedNoError = false;
};

// --- Dialog --------------------------------------------------------------------

// Fills the dialog: size lists (inches only; all of them in one pass, size
// by size), keyword lists, the name limit, every parameter shown in
// declaration order, the unit labels, then each diameter selected by prefix
// with its walls filled or emptied.
void kit_initgui(JointWindow* joint, HWND dialog, const ModuleFrame& frame);
// WM_COMMAND: 1 when the control is the module's own, else 0.
int kit_command(JointWindow* joint, HWND dialog, const ModuleFrame& frame, WPARAM wParam);
// WM_USER_SETUNITS (2022 inches, anything else millimetres): nothing when
// "Units" already matches; else the lengths converted, "Units" set and the
// dialog filled again.
void kit_setunits(JointWindow* joint, HWND dialog, const ModuleFrame& frame, WPARAM wParam);

// --- Answers ------------------------------------------------------------------------

// The frame's answers to the host messages (initgui, unit change, both path
// declarations, names, types, modes, bitmaps, tabs, computed parameters,
// keywords, shapes, WM_COMMAND). Validation, report and 3D build are the
// module's: it answers those itself before calling this. Returns the
// WM_COMMAND result, 0 for every other message.
INT_PTR kit_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                 const ModuleFrame& frame);

// WM_USER_GET_PARAM: a component's insideParam answers OD - 2 wall, "zero"
// answers "0"; returns 0 (answer "") for any other name. out holds
// ANSWER_TEXT_SIZE bytes.
int kit_computed_param(JointWindow* joint, const ModuleFrame& frame, const char* name, char* out);

// WM_USER_GET_SHAPEPARAMS of a pipe: radius1 = od / 2, thickness = wall,
// then the joint and component; nothing for a null shape.
void kit_pipe_shape(ShapeParams* shape, JointWindow* joint, int component, float od, float wall);
// An answer through lParam: an int, or a text cut to size bytes; nothing for
// a null lParam.
void kit_answer_int(LPARAM lParam, int value);
void kit_answer_text(LPARAM lParam, const char* text, int size);
// Makes a filled pipe shape a plain cylinder of no set length: radiusMin =
// radiusMax = radius1, length 0, axial offset 0; nothing for a null shape.
void kit_plain_cylinder(ShapeParams* shape);
// A module that is one end-cut pipe "MainOD" / "MainID" whatever component
// number it is asked about: answers WM_USER_GET_PATHMODE, WM_USER_GET_ODPARAM,
// WM_USER_GET_WALLPARAM and WM_USER_GET_SHAPEPARAMS (the frame's shape made
// a plain cylinder). False, with nothing done, for any other message.
bool kit_answer_one_pipe(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         const ModuleFrame& frame);

// --- Path declarations ------------------------------------------------------------

// WM_USER_DECLAREPRINTPATHS for the print or display set: nothing when every
// component is already declared; else each component's view group is
// emptied and refilled from its entry of end 0 (one view when printKind2
// equals printKind1 or the wall is 0).
void kit_declare_print(JointWindow* joint, const ModuleFrame& frame, int set);
// WM_USER_DECLARERENDERPATHS: rows 0 and 1 of each component's column.
void kit_declare_render(JointWindow* joint, const ModuleFrame& frame);

// One component end a module prints: its entry is looked up for its own
// end, its views go into the component's view group with this tag.
struct KitPrintEnd {
    int component;
    int end;
    int tag;
};
// kit_declare_print for a module with several cut ends, declared in the
// order given (kit_declare_print declares end 0 of each component, tag =
// component): nothing when every component is already declared; else every
// component's view group is emptied and each end with a template and a
// construction entry is declared with the frame's roles, styles and path mode.
void kit_declare_print_ends(JointWindow* joint, const ModuleFrame& frame, int set, const KitPrintEnd* ends,
                            int count);

// One component end a module renders: its lines go into rows 0 and 1 of the
// column (the 3D component they trim) with this tag.
struct KitRenderEnd {
    int column;
    int component;
    int end;
    int tag;
};
// WM_USER_DECLARERENDERPATHS of a module whose one entry (entryComponent,
// end 0) decides the lines of several ends: nothing when entryComponent's
// render paths are valid; else rows 0 and 1 of columns 0 .. columnCount - 1
// are emptied, each end's views added in the order given (none when the
// entry's printKind1 is PRINTKIND_NONE or the lookup fails), and those
// columns marked valid.
void kit_declare_render_ends(JointWindow* joint, const ModuleFrame& frame, int entryComponent, int columnCount,
                             const KitRenderEnd* ends, int count);

// --- Numbers and report ------------------------------------------------------------

// Report numbers: general notation, 4 significant digits (12.3456 -> "12.35").
std::string kit_number(double value);
// Computed-parameter numbers: general notation, 6 significant digits.
std::string kit_number6(double value);

// Display text of a "MeasureFrom" keyword (exact match); "" when unknown.
const char* measure_from_display(const char* keyword);
// The ordinate lines of the report from the settings; none when
// "LineStyleMeasure" or "MeasureFrom" is "none" (any case) or "MeasureValue"
// is 0. unknownAsKeyword shows a "MeasureFrom" that has no display text as
// it is stored instead of "".
std::vector<std::string> kit_ordinate_lines(bool unknownAsKeyword = false);

// Empties the layout's labels and appends "Joint Type: " and "Component: ".
void kit_report_begin(JointWindow* joint, PrintLayout* layout, int component);
// Appends the template thickness line and the ordinate lines.
void kit_report_end(PrintLayout* layout);
// The two halves of kit_report_end, for a module with lines of its own
// between them.
void kit_report_thickness(PrintLayout* layout);
void kit_report_ordinates(PrintLayout* layout, bool unknownAsKeyword = false);
// label + number + " " + units.
std::string kit_length_line(const char* label, float value, const char* units);
// The display text the joint's dialog gives for a keyword of a combo
// (WM_USER_GET_DISPLAYTEXT sent with a copy of the keyword).
std::string kit_display_text(JointWindow* joint, int controlId, const char* keyword);

// --- Validation ----------------------------------------------------------------------

// One validation: every check runs; the answer is the bitwise OR of the codes
// of the checks that fail (ML_ERROR_ALL for the standard checks, or a rule's
// own code), and each posts its message under its code unless wParam carries
// VALIDATE_QUIET.
class KitValidation {
public:
    KitValidation(JointWindow* joint, WPARAM wParam);
    // A standard check: when failed, ML_ERROR_ALL joins the answer and text is posted.
    void check(bool failed, const char* text);
    // A rule of its own code: when failed, code joins the answer and
    // (code, text) is posted; answers failed.
    bool rule(bool failed, int code, const char* text);
    // A further message of a failing rule: posted unless quiet, the answer unchanged.
    void post(int code, const char* text);
    // Joins code to the answer without a message.
    void add(int code) { result_ |= code; }
    int result() const { return result_; }
    bool quiet() const { return quiet_; }
    JointWindow* joint() const { return joint_; }

private:
    JointWindow* joint_;
    bool quiet_;
    int result_ = 0;
};

// The construction check: lookupResult != 0 fails with
// "Joint Construction parameters not valid".
void kit_check_construction(KitValidation& v, int lookupResult);
// The four checks of one pipe (template thickness, wall against diameter,
// diameter bound, wall bound) with its word ("Pipe", "Cap", "Branch", ...);
// templateWord names it in the template-thickness text (word when null).
void kit_check_pipe(KitValidation& v, JointWindow* joint, float od, float wall, const char* word,
                    const char* templateWord = nullptr);
// The same four checks one by one, for a module that interleaves the
// checks of its pipes; word as above ("Pipe", "Cap", ...).
// t <= -(od / 2): "Template Thickness is negative and more than the radius of the <word>."
void kit_check_template_thickness(KitValidation& v, JointWindow* joint, float od, const char* word);
// 2 wall >= od: "<word> Thickness must be less than half the <word> Diameter"
void kit_check_wall_against_diameter(KitValidation& v, float od, float wall, const char* word);
// od below a thousandth of an inch (too small to draw), beyond 999999
// inches or not a number: "<word> Diameter must be a positive number of reasonable size."
void kit_check_diameter_bound(KitValidation& v, JointWindow* joint, float od, const char* word);
// wall < 0, beyond 999999 inches or not a number: "<word> wall thickness must be a positive number of reasonable size."
void kit_check_wall_bound(KitValidation& v, JointWindow* joint, float wall, const char* word);
// The same bound with a text of the module's own.
void kit_check_wall_bound_text(KitValidation& v, JointWindow* joint, float wall, const char* text);
// 2 wall >= od with a text of the module's own.
void kit_check_wall_against_diameter_text(KitValidation& v, float od, float wall, const char* text);
// The template-thickness check with a text of the module's own.
void kit_check_template_thickness_text(KitValidation& v, JointWindow* joint, float od, const char* text);
// The bound of a reasonable number: 999999 inches in the joint's units.
float kit_length_bound(JointWindow* joint);
// A length of either sign (an offset, a length along an axis) beyond that
// bound, infinite or not a number fails with the text.
void kit_check_reasonable_length(KitValidation& v, JointWindow* joint, float value, const char* text);
// A length that must be positive, below a thousandth of an inch (too
// small to draw), beyond the bound or not a number, fails with the text.
void kit_check_positive_length(KitValidation& v, JointWindow* joint, float value, const char* text);
// A value (an angle) that is infinite or not a number fails with the text.
void kit_check_finite(KitValidation& v, float value, const char* text);

// --- Geometry entry points ---------------------------------------------------------

// Brings the lines an outline of one component is built against up to
// date: the 3D cut lines of components 0 and 1 and the template lines of
// the partner (each only where not valid already; display sets at the
// display resolution, the print set at its own count). False when an error
// is listed for component 0 or 1 as a whole or for all components.
bool kit_partner_lines_ready(JointWindow* joint, int set, int partner);

using GenPath3DFn = int (*)(JointWindow* joint, int component, int set, int count);
using GenPath2DFn = int (*)(JointWindow* joint, int component, int set);
// GP_3D runs the 3D stage only, GP_BOTH the 3D then the 2D stage, any other
// request the 2D stage; the result is the OR of the stages run.
int kit_genpath(JointWindow* joint, int what, int component, int set, int count, GenPath3DFn stage3d,
                GenPath2DFn stage2d);
// MapTo3D of a pipe component: z = flat x, a = flat y / flatRadius,
// x = radius sin a, y = radius cos a; param copied, tag kept.
int kit_pipe_mapto3d(CutPoint* p3d, const CutPoint* flat, float flatRadius, float radius);

// --- 3D build ---------------------------------------------------------------------

// 1 when the setting "Annotate" read as an integer is 1.
int kit_annotate();
// The colour of the 3D component labels.
inline constexpr int KIT_LABEL_COLOUR = static_cast<int>(0xFF0A0A5Au);

// Builds the wall of a pipe or cone component into the mesh of its number
// at the display resolution; start and end are the axial limits, given and
// written back as the builder used them.
int kit_build_wall(JointWindow* joint, WPARAM wParam, int component, float* start, float* end, int startOption,
                   int endOption);
// A solid part showing the joint's mesh in the joint's units; explode (or
// null) is the direction it moves in when the view is exploded.
ScenePart* kit_add_part(JointWindow* joint, int mesh, const CutPoint* explode);

// One component label of the 3D view: text at origin in the plane of u (the
// reading direction) and v.
struct KitLabel {
    const char* text;
    float origin[3];
    float u[3];
    float v[3];
    float size;
    int align;  // Text3D alignment flags
};
// When "Annotate" is 1, writes the labels into the mesh in the label colour
// (second size 0: a fifth of the size); otherwise nothing.
void kit_annotate_labels(JointWindow* joint, int mesh, const KitLabel* labels, int count);
