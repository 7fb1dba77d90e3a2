// The frame, which may include no feature.
#include "reader/reader_part.h"
