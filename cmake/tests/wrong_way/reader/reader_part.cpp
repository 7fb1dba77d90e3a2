// A feature that reaches into another feature's part.
#include "browser/browser_part.h"
