#include "core/level.h"
