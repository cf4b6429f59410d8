#include "platform/outline.h"
