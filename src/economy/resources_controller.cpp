#include "economy/resources_controller.h"
