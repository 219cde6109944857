// The cone miter's end-to-end cut line. Both cones are cut along one 3D
// line, swept on the secondary and copied onto the primary; here the four
// lines of pass 0 are checked (enough points, no jump back round the
// axis, a start at the seam), truncated where they run away from the
// joint, pruned where the primary's template turns back, closed, and
// refined wherever two neighbours lie too far apart in space or in angle.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);

float dist(const CutPoint* a, const CutPoint* b)
{
    return std::sqrt((a->x - b->x) * (a->x - b->x) + (a->y - b->y) * (a->y - b->y) + (a->z - b->z) * (a->z - b->z));
}

void erase(CutPath* line, int i)
{
    delete line->points[static_cast<size_t>(i)];
    line->points.erase(line->points.begin() + i);
    line->cachedLength = -1.0f;
}

void insertBefore(CutPath* line, int i, const CutPoint& p)
{
    line->points.insert(line->points.begin() + i, new CutPoint(p));
    line->cachedLength = -1.0f;
}

// Drops the points of the pair where the primary's template runs back:
// forward over the first half of the sweep, backward from the end over
// the second.
void prunePair(JointWindow* joint, CutPath* primary, CutPath* secondary, const ShapeParams& S0)
{
    int i = 0, s = 1;
    for (int guard = 0; guard < 4 * primary->count() + 4; ++guard) {
        const int n = primary->count();
        int j = i + s;
        if (i < 0 || i >= n || j < 0 || j >= n)
            return;
        CutPoint P, Q;
        conebranch_mappoint(joint, primary->wrapAt(i), &P, 0);
        conebranch_mappoint(joint, primary->wrapAt(j), &Q, 0);
        seam_near_point(S0, &Q, &P);
        if ((s > 0 && P.angle > Q.angle) || (s < 0 && Q.angle > P.angle)) {
            erase(primary, j);
            if (j < secondary->count())
                erase(secondary, j);
            j = i;
        }
        if (j >= primary->count())
            return;
        if (s > 0) {
            if (primary->wrapAt(j)->param <= 0.0f) {
                i = j;
            } else {
                s = -1;
                i = primary->count() - 1;
            }
        } else {
            if (primary->wrapAt(j)->param >= 0.0f || j == primary->count() - 1)
                i = j;
            else
                return;
        }
    }
}

// Whole turns the line makes round its component's axis, point to point,
// by the angles of its points on the component's template.
int turnsRound(JointWindow* joint, const CutPath* line, int component)
{
    double total = 0.0;
    float previous = 0.0f;
    for (int i = 0; i < line->count(); ++i) {
        CutPoint flat;
        conebranch_mappoint(joint, line->at(i), &flat, component);
        if (i > 0)
            total += seam_angle_into_turn(flat.angle - previous);
        previous = flat.angle;
    }
    return static_cast<int>(std::lround(total / (2.0 * GEOM_PI_D)));
}

void refine(JointWindow* joint, CutPath* L, int component, const ShapeParams& S, int set, const char* units)
{
    if (L->count() == 0)
        return;
    const int N = set == 0 ? print_steps(GEOM_TWO_PI * S.radiusMax, units) : settings_resolution();
    double dA = 1.1 * GEOM_TWO_PI / N, dL = 1.3 * GEOM_TWO_PI * S.radiusMax / N;
    if (L->count() <= 12) {
        dA *= 0.5;
        dL *= 0.5;
    }
    for (int i = 0; i < L->count();) {
        const CutPoint* Pi = L->wrapAt(i);
        const CutPoint* Pj = L->wrapAt(i + 1);
        const double d = dist(Pi, Pj);
        const float aj = seam_angle_step_near(Pj->angle, Pi->angle);
        const double delta = std::fabs(Pi->angle - aj);
        const bool split = (d > 0.0 && ((d > dL && delta > dA) || d > 1.5 * dL)) || delta > 1.5 * dA;
        if (!split) {
            ++i;
            continue;
        }
        int m = std::max(2 * static_cast<int>(d / dL), 2 * static_cast<int>(delta / dA));
        if (component == 0 && delta > dA)
            m = static_cast<int>(3.2 * std::max(m, 3));
        CutPoint A, B;
        conebranch_mappoint(joint, Pi, &A, component);
        conebranch_mappoint(joint, Pj, &B, component);
        if (A.angle > B.angle)
            S.rotate(&B, GEOM_TWO_PI);
        for (int s = 0; s < m; ++s) {
            const double u = 0.5 - std::cos(GEOM_PI_D * (s + 1) / (m + 1)) / 2.0001;
            CutPoint F;
            F.x = static_cast<float>(A.x + u * (B.x - A.x));
            F.y = static_cast<float>(A.y + u * (B.y - A.y));
            F.param = static_cast<float>(A.param + u * (B.param - A.param));
            F.radius = static_cast<float>(A.radius + u * (B.radius - A.radius));
            F.z = 0.0f;
            F.angle = S.flatAngle(&F, 0);
            F.tag = A.tag | 0x400000;
            CutPoint P3;
            conebranch_mapto3d(joint, &P3, &F, component, S.radius1, F.radius, 0);
            P3.param = P3.angle;
            insertBefore(L, i + 1 + s, P3);
        }
        i += m + 1;
    }
}

}  // namespace

int conebranch_genmiterpath(JointWindow* joint, int set)
{
    PathSet& paths = joint->paths;
    CutPath* L[2][2] = {{paths.cutLine(set, 0, 0, 0), paths.cutLine(set, 0, 0, 1)},
                        {paths.cutLine(set, 1, 0, 0), paths.cutLine(set, 1, 0, 1)}};
    auto clearAll = [&] {
        for (auto& c : L)
            for (CutPath* line : c)
                line->clear();
    };
    for (int k = 0; k < 2; ++k) {
        if (L[0][k]->count() < 4 || L[1][k]->count() < 4 || L[0][k]->count() != L[1][k]->count()) {
            clearAll();
            return 255;
        }
    }
    for (auto& c : L) {
        for (CutPath* line : c) {
            for (int i = 0; i + 1 < line->count(); ++i) {
                const float a = line->at(i)->angle, b = line->at(i + 1)->angle;
                if (b > a && static_cast<double>(b - a) > 2.8) {
                    clearAll();
                    joint->addMessage(255, "Cones do not intersect enough, Not a valid end to end orientation.");
                    return 255;
                }
            }
        }
    }
    if (L[0][0]->at(0)->param != -3.1415927f) {
        joint->addMessage(255, "Secondary cone passes by tip of primary cone.");
        return 255;
    }
    const ShapeParams* S0 = joint->shape(0);
    const ShapeParams* S1 = joint->shape(1);
    if (!S0 || !S1)
        return 255;
    const double lambda = 40.0 * (S0->radiusMax + S1->radiusMax) * (S0->radiusMax + S1->radiusMax) +
                          std::fabs(S0->length) * (std::fabs(S0->axialOffset) + std::fabs(S0->length)) +
                          std::fabs(S0->axialOffset);
    bool truncated = false;
    for (auto& c : L) {
        for (CutPath* line : c) {
            for (int i = line->count() - 1; i >= 0; --i) {
                const CutPoint* q = line->at(i);
                if (static_cast<double>(q->x) * q->x + static_cast<double>(q->y) * q->y +
                        static_cast<double>(q->z) * q->z >
                    lambda) {
                    erase(line, i);
                    truncated = true;
                }
            }
        }
    }
    if (truncated)
        joint->addMessage(WARN_ALL, "Very long cutpath truncated: result may not be valid.");
    const float closeTolerance = static_cast<float>(1e-05 * (S0->radius1 + S0->radius2));
    for (int k = 0; k < 2; ++k) {
        prunePair(joint, L[0][k], L[1][k], *S0);
        for (CutPath* line : {L[0][k], L[1][k]}) {
            if (line->count() > 0 && dist(line->at(0), line->at(line->count() - 1)) > closeTolerance) {
                const CutPoint first = *line->at(0);
                line->push(&first);
            }
        }
    }
    const char* units = joint->getS("Units");
    for (int c = 0; c < 2; ++c) {
        const ShapeParams* S = joint->shape(c);
        if (!S)
            continue;
        for (int k = 0; k < 2; ++k)
            refine(joint, L[c][k], c, *S, set, units);
    }
    // An end-to-end cut goes once round the primary. Where the primary's
    // template still steps back after the pruning (the secondary passing
    // close by the primary's tip), the refinement takes the step for a turn
    // forward and the line goes round twice: no one template can be cut
    // along it. (The secondary's line is swept round its own axis.)
    for (CutPath* line : L[0]) {
        if (std::abs(turnsRound(joint, line, 0)) != 1) {
            clearAll();
            joint->addMessage(255, "Cones do not intersect enough, Not a valid end to end orientation.");
            return 255;
        }
    }
    return 0;
}
