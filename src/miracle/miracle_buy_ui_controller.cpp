#include "miracle/miracle_buy_ui_controller.h"
