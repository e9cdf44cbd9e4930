/*
 * A function-local static gives the program its one WhatRuns, built on the first call.
 */
#include "login/what_runs.h"

WhatRuns& Room() {
    static WhatRuns room;
    return room;
}
