#pragma once
// The picture one frame is composed on, as the window hands it over for that frame:
// the surface, and whether it holds pixels no frame was composed on (a surface made
// anew, or the picture moved to another one), in which case the frame is painted
// whole. A frame can be composed only on what the window handed over for it, so the
// window has always taken up its surface before anything is drawn.

#include "gfx/Surface.h"

struct FrameTarget {
    Surface& picture;
    bool fresh = false;
};
