// Result codes, message numbers and Type values: the control's public contract.
#pragma once

#include <linepak/contract.h>
