#include "tutorial/tutorial_controller.h"
