#include "map/level_controller.h"
