/*
 * Defines the one program-wide VelboState and restores its start values.
 */
#include "formbind/Xdb2Globals.h"

TVelboState VelboState;

void Reset_VelboState() { VelboState = TVelboState{}; }
