// How a cone branch, cone miter or cone interference is cut: the entry of a
// component and pass chosen by where the branch ends (the branch class
// only) and the bevel kind of each component. An entry that makes nothing
// still carries its row's last pass in field 4.
#include "modules/cone/conebranch.h"

#include "modules/kit/kit_keyword_tables.h"

namespace {

// Nothing made, in a one-pass and a two-pass surface row.
constexpr ConstructionEntry E0{6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0};
constexpr ConstructionEntry E1{6, 6, 6, 6, 1, 0, 0, 0, 0, 0, 0};
// The "through" branch: no printed line, but both 3D cut lines.
constexpr ConstructionEntry TB{6, 6, 6, 6, 1, 6, 1, 6, 2, 1, 1};

}  // namespace

const ConstructionEntry CONEBRANCH_CONSTRUCTION[7][3][2][2] = {
    // surface
    {{{{2, 3, 6, 6, 0, 1, 2, 2, 2, 12, 11}, E0}, {{0, 1, 6, 6, 0, 1, 1, 1, 2, 12, 11}, E0}},
     {{{2, 2, 6, 6, 0, 1, 2, 1, 2, 11, 11}, E0}, {{0, 0, 6, 6, 0, 1, 1, 1, 2, 4, 11}, E0}},
     {{{2, 2, 6, 6, 0, 1, 2, 2, 2, 6, 11}, E0}, {{0, 0, 6, 6, 0, 1, 1, 1, 2, 3, 11}, E0}}},
    // insidewall
    {{{{2, 3, 6, 6, 0, 1, 1, 2, 1, 13, 11}, E0}, {{0, 1, 6, 6, 0, 2, 1, 2, 2, 12, 11}, E0}},
     {{{2, 2, 6, 6, 0, 1, 1, 2, 1, 8, 11}, E0}, {{0, 0, 6, 6, 0, 2, 1, 2, 2, 4, 11}, E0}},
     {{{2, 2, 6, 6, 0, 1, 1, 2, 1, 14, 11}, E0}, {{0, 0, 6, 6, 0, 2, 1, 2, 2, 3, 11}, E0}}},
    // insidepipe
    {{{{2, 3, 6, 6, 0, 1, 1, 2, 1, 12, 11}, E0}, {{0, 0, 6, 6, 0, 3, 1, 3, 2, 11, 11}, E0}},
     {{{2, 2, 6, 6, 0, 1, 1, 2, 1, 7, 11}, E0}, {{0, 0, 6, 6, 0, 3, 1, 3, 2, 11, 1}, E0}},
     {{{2, 2, 6, 6, 0, 1, 1, 2, 1, 6, 11}, E0}, {{0, 0, 6, 6, 0, 3, 1, 3, 2, 11, 11}, E0}}},
    // farinsidewall
    {{{{2, 3, 6, 6, 1, 1, 1, 2, 1, 12, 11}, {2, 3, 6, 6, 1, 4, 2, 5, 2, 12, 11}},
      {E1, {0, 1, 6, 6, 1, 5, 1, 5, 2, 12, 11}}},
     {{{2, 2, 6, 6, 1, 1, 1, 2, 1, 7, 11}, {2, 2, 6, 6, 1, 5, 2, 0, 0, 11, 11}},
      {E1, {0, 0, 6, 6, 1, 5, 1, 5, 2, 4, 11}}},
     {{{2, 2, 6, 6, 1, 1, 1, 2, 1, 6, 11}, {2, 2, 6, 6, 1, 4, 2, 5, 2, 6, 11}},
      {E1, {0, 0, 6, 6, 1, 5, 1, 5, 2, 3, 11}}}},
    // faroutsidewall
    {{{{2, 3, 6, 6, 1, 1, 1, 2, 1, 12, 1}, {2, 3, 6, 6, 1, 4, 1, 5, 1, 15, 1}},
      {E1, {0, 1, 6, 6, 1, 4, 1, 4, 2, 12, 11}}},
     {{{2, 2, 6, 6, 1, 1, 1, 2, 1, 7, 11}, {2, 2, 6, 6, 1, 4, 1, 5, 1, 9, 11}},
      {E1, {0, 0, 6, 6, 1, 4, 1, 4, 2, 4, 11}}},
     {{{2, 2, 6, 6, 1, 1, 1, 2, 1, 6, 11}, {2, 2, 6, 6, 1, 4, 1, 5, 1, 16, 11}},
      {E1, {0, 0, 6, 6, 1, 4, 1, 4, 2, 3, 11}}}},
    // through
    {{{{2, 3, 6, 6, 1, 1, 1, 2, 1, 12, 11}, {2, 3, 6, 6, 1, 4, 1, 5, 1, 12, 1}}, {E1, TB}},
     {{{2, 2, 6, 6, 1, 1, 1, 2, 1, 7, 11}, {2, 2, 6, 6, 1, 4, 1, 5, 1, 7, 11}}, {E1, TB}},
     {{{2, 2, 6, 6, 1, 1, 1, 2, 1, 6, 11}, {2, 2, 6, 6, 1, 4, 1, 5, 1, 6, 11}}, {E1, TB}}},
    // aligned
    {{{{0, 1, 6, 6, 0, 1, 1, 2, 2, 12, 1}, E0}, {{2, 3, 6, 6, 0, 1, 1, 2, 2, 12, 1}, E0}},
     {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 11}, E0}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 11}, E0}},
     {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 11}, E0}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 11}, E0}}},
};

const ConstructionEntry CONEMITER_CONSTRUCTION[3][2][2] = {
    {{{0, 1, 6, 6, 0, 1, 1, 2, 2, 12, 1}, E0}, {{2, 3, 6, 6, 0, 1, 1, 2, 2, 12, 1}, E0}},
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 8, 11}, E0}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 11}, E0}},
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 11}, E0}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 11}, E0}},
};

int conebranch_construction(JointWindow* joint, ConstructionEntry* out, int component, int pass)
{
    const ConeBranchParams& p = conebranch_params(joint);
    const int s = p.cls == ConeClass::Branch ? p.surface : 0;
    // "No Cut" of the header takes the bevel-cut rows where it is allowed.
    int b0 = keyword_index(p.primaryKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    if (p.primaryNone && (p.cls == ConeClass::Interference || p.surfaceKeyword == "surface"))
        b0 = 0;
    const int b1 = keyword_index(p.secondaryKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    if (b1 < 0 || b0 < 0 || s < 0)
        return 1;
    if (component < 0 || component > 1 || pass < 0 || pass > 1)
        return 1;
    const int b = component == 0 ? b0 : b1;
    if (out)
        *out = p.cls == ConeClass::Miter ? CONEMITER_CONSTRUCTION[b][component][pass]
                                         : CONEBRANCH_CONSTRUCTION[s][b][component][pass];
    return 0;
}
