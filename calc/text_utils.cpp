#include "calc/text_utils.h"
