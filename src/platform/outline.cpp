// The class lives in its header; this file puts it in the engine library, so that its type registers
// for scene files even where no other code includes the header.
#include "platform/outline.h"
