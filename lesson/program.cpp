#include "program.h"

tmouse m;
