// Param operations on the editable size and wall-thickness combo boxes.
#include "app/params/param.h"

#include "app/params/param_control.h"
#include "app/params/pipe_schedule.h"
#include "app/common/text_utils.h"
#include "platform/win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace param_control;

namespace {

// Rewrites the control with a converted length and stores it.
float storeLength(Param& param, double length, const char* format)
{
    char text[TEXT_SIZE];
    std::snprintf(text, sizeof text, format, static_cast<double>(static_cast<float>(length)));
    send(param, CB_RESETCONTENT, 0, 0);
    writeText(param, text);
    param.set(text, 0);
    return static_cast<float>(std::atof(text));
}

// The number the control shows; a parameter without a control (unbound, or
// in a dialog laid out without it) leaves the stored value to convert.
double typedNumber(const Param& param)
{
    char text[TEXT_SIZE];
    if (!param.hwndDialog || !GetDlgItem(param.hwndDialog, param.controlId))
        copy_field(text, sizeof text, param.value);
    else
        readText(param, text);
    strip_number(text);
    return std::atof(text);
}

}  // namespace

float Param::readNumber()
{
    char text[TEXT_SIZE];
    readText(*this, text);
    clean(*this, text);
    return static_cast<float>(std::atof(text));
}

void Param::takeNumber()
{
    readNumber();
    char text[60];
    readText(*this, text, sizeof text);
    set(text, 0);
}

int Param::takeSelection()
{
    int index = static_cast<int>(send(*this, CB_GETCURSEL, 0, 0));
    char text[TEXT_SIZE];
    // No selection, or an entry that cannot be read: nothing to store.
    if (index == CB_ERR || !readEntry(*this, index, text))
        return CB_ERR;
    set(text, 0);
    return index;
}

int Param::selectExact()
{
    char typed[TEXT_SIZE];
    readText(*this, typed);
    int index = static_cast<int>(send(*this, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(typed)));
    // Selecting replaced the edit text by the entry; the typed text stays.
    writeText(*this, typed);
    char entry[TEXT_SIZE];
    if (index != CB_ERR && readEntry(*this, index, entry) && std::strcmp(entry, typed) == 0)
        return index;
    return -1;
}

void Param::clearList()
{
    readNumber();
    char text[TEXT_SIZE];
    readText(*this, text);
    send(*this, CB_RESETCONTENT, 0, 0);
    writeText(*this, text);
    set(text, 0);
}

int Param::fillWalls(int row, const char* units)
{
    if (!hwndDialog)
        return -1;
    char text[TEXT_SIZE];
    readText(*this, text);
    send(*this, CB_RESETCONTENT, 0, 0);
    if (units && std::strcmp(units, "in") == 0) {
        PipeSchedule schedule;
        char entry[TEXT_SIZE];
        for (int column = 0; column < schedule.numSchedules(); ++column)
            if (schedule.wallText(entry, row, column))
                send(*this, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    }
    writeText(*this, text);
    int index = selectExact();
    if (index == -1)
        strip_number(text);
    set(text, 0);
    writeText(*this, text);
    return index;
}

float Param::toInches()
{
    return storeLength(*this, typedNumber(*this) / 25.4, "%.3f");
}

float Param::toMillimeters()
{
    return storeLength(*this, typedNumber(*this) * 25.4, "%.2f");
}
