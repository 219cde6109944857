// The build watch's question as the stop tests ask it: count every poll a
// build makes, or stop the build at a chosen poll.
#pragma once

namespace tubrix_test {

inline int buildPolls = 0;   // polls since the test last set it to 0
inline int buildStopAt = 0;  // the poll at which stopBuildAtTheMark says stop

inline bool countBuildPolls()
{
    ++buildPolls;
    return false;
}

inline bool stopBuildAtTheMark() { return ++buildPolls >= buildStopAt; }

}  // namespace tubrix_test
