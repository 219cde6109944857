// The built-in table of standard pipe sizes (inches): 32 nominal sizes, each
// with its outside diameter and its wall in 14 schedules.
#pragma once

inline constexpr int PIPE_SIZE_COUNT = 32;
inline constexpr int PIPE_SCHEDULE_COUNT = 14;

struct PipeSize {
    const char* size;                  // nominal size, e.g. "1 1/2"
    float od;                          // outside diameter
    float walls[PIPE_SCHEDULE_COUNT];  // -1 where the size is not made in that schedule
};

extern const PipeSize PIPE_SIZES[PIPE_SIZE_COUNT];
extern const char* const SCHEDULE_NAMES[PIPE_SCHEDULE_COUNT];

// Stateless read access to the table. The entries it writes are combo-box
// texts with a label in front of the number; buffers of 260 bytes hold any.
// A row or column outside the table yields nothing (false, buffer untouched).
class PipeSchedule {
public:
    int numSizes() const { return PIPE_SIZE_COUNT; }
    int numSchedules() const { return PIPE_SCHEDULE_COUNT; }
    // "NPS <size>\" = <od>"
    bool sizeText(char* buffer, int row) const;
    // "<schedule> = <wall>"; false when the size is not made in that schedule.
    bool wallText(char* buffer, int row, int column) const;
    bool sizeOD(float& od, int row) const;
    const char* scheduleName(int column) const;
};
