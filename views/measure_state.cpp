/*
 * Defines the shared measurement record, which starts with no measurement active.
 */
#include "views/measure_state.h"

MeasureState measureState;
