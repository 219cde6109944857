// Whole-turn moves of a coordinate or angle. The usual case, a turn or two,
// takes single steps so results are exactly those of the plain loop; a value
// many turns away jumps there at once, since one turn per step would take
// forever (or, once a turn is below the value's precision, never arrive). A
// value that is not finite is left as it is.
#pragma once

#include <cmath>

namespace turn_wrap_detail {
inline constexpr int kStepLimit = 64;
}

// Moves v by whole periods while above(v) or below(v) holds; lo is the lower
// end of the wanted range, used only for the direct jump. Returns the number
// of periods added (negative when taken away).
template <class Above, class Below>
double wrap_turns(float& v, float lo, float period, Above above, Below below)
{
    using turn_wrap_detail::kStepLimit;
    // Already in range (or not a number), as most values asked are: no turn
    // moves it.
    if (!above(v) && !below(v))
        return 0.0;
    if (!std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(period) || !(period > 0.0f))
        return 0.0;
    const double start = v;
    double turns = 0.0;
    for (int round = 0; round < 2; ++round) {
        int steps = 0;
        while (steps < kStepLimit && above(v)) {
            v -= period;
            turns -= 1.0;
            ++steps;
        }
        while (steps < kStepLimit && below(v)) {
            v += period;
            turns += 1.0;
            ++steps;
        }
        if (steps < kStepLimit || round == 1)
            break;
        // fmod is exact, so even a value far beyond a turn's precision lands
        // in [lo, lo + period); the second round fixes rounding at the ends.
        // The jump starts from the value as given: the steps taken so far
        // may have rounded it, or (a turn below its precision) not moved it.
        double d = std::fmod(start - lo, static_cast<double>(period));
        if (d < 0.0)
            d += period;
        v = static_cast<float>(lo + d);
        turns = std::round((static_cast<double>(v) - start) / period);
    }
    return turns;
}

// Adds turns times step to v, one step at a time for a few turns, so that
// a value moved alongside a wrap_turns result changes exactly as it would in
// the plain loop.
inline void add_turns(float& v, double turns, float step)
{
    using turn_wrap_detail::kStepLimit;
    if (std::fabs(turns) <= kStepLimit) {
        for (double k = turns; k >= 1.0; k -= 1.0)
            v += step;
        for (double k = turns; k <= -1.0; k += 1.0)
            v -= step;
        return;
    }
    v = static_cast<float>(v + turns * step);
}
