#include "platform/drawing/font_list.h"

AppFontList appFontList;
